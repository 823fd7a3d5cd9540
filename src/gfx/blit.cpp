#include "gfx/blit.h"
#include "core/random.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include "core/console.h"
#include "core/loop_state.h"
#include "gfx/color.h"
#include "gfx/surface.h"

namespace {

inline int addColor(int d, int s, int offset) {
    int sr, sg, sb, dr, dg, db;
    unpackColor(s, &sr, &sg, &sb);
    unpackColor(d, &dr, &dg, &db);
    sr += offset;
    sg += offset;
    sb += offset;
    if (sr < 0) sr = 0;
    if (sg < 0) sg = 0;
    if (sb < 0) sb = 0;
    return packClampedColor(dr + sr, dg + sg, db + sb);
}

// The modes' rules pixel by pixel, in walk order: for a surface drawn onto itself, where source
// and destination may share memory, and for parameters outside the ranges the loops below take.
void plainRun(uint16_t* d, const uint16_t* s, int n, int mode, int param) {
    switch (mode) {
        case BLIT_COPY: memmove(d, s, (size_t)n * 2); break;
        case BLIT_KEYED:
            for (int k = 0; k < n; k++)
                if (s[k]) d[k] = s[k];
            break;
        case BLIT_ALPHA:
            for (int k = 0; k < n; k++)
                if (s[k]) d[k] = (uint16_t)blendColors(s[k], d[k], param);
            break;
        case BLIT_SILHOUETTE:
            for (int k = 0; k < n; k++)
                if (s[k]) d[k] = (uint16_t)param;
            break;
        case BLIT_ADD:
            for (int k = 0; k < n; k++)
                if (s[k]) d[k] = (uint16_t)addColor(d[k], s[k], param);
            break;
        case BLIT_SPARKLE:
            for (int k = 0; k < n; k++)
                if (s[k]) d[k] = (uint16_t)brightenColor(d[k], gameRand() & param);
            break;
        case BLIT_FILL:
            for (int k = 0; k < n; k++) d[k] = (uint16_t)param;
            break;
        default: break;
    }
}

// The same rules over rows that do not overlap, written for the vectoriser: restrict rows and,
// in place of a branch per pixel, a select that keeps the old destination value wherever the
// source is empty. Every destination pixel is read and written back, changed or not.

inline __attribute__((always_inline)) void keyedRun(uint16_t* __restrict d, const uint16_t* __restrict s, int n) {
    for (int k = 0; k < n; k++) d[k] = s[k] ? s[k] : d[k];
}

inline __attribute__((always_inline)) void silhouetteRun(uint16_t* __restrict d, const uint16_t* __restrict s, int n,
                                                         uint16_t colour) {
    for (int k = 0; k < n; k++) d[k] = s[k] ? colour : d[k];
}

inline __attribute__((always_inline)) void fillRun(uint16_t* __restrict d, int n, uint16_t colour) {
    for (int k = 0; k < n; k++) d[k] = colour;
}

// The colour rules of color.h in 16-bit arithmetic, which the vectoriser packs eight pixels to a
// register. Exact for the operand ranges the loops take: weight 0..255 (every product stays
// below 31 x 255) and offset -31..31.
inline __attribute__((always_inline)) uint16_t blendLanes(uint16_t s, uint16_t d, uint16_t weight, uint16_t rest) {
    uint16_t r = (uint16_t)((uint16_t)((s >> 11) * weight) + (uint16_t)((d >> 11) * rest)) >> 8;
    uint16_t g = (uint16_t)((uint16_t)(((s >> 6) & 31) * weight) + (uint16_t)(((d >> 6) & 31) * rest)) >> 8;
    uint16_t b = (uint16_t)((uint16_t)((s & 31) * weight) + (uint16_t)((d & 31) * rest)) >> 8;
    return (uint16_t)((r << 11) | (g << 6) | b);
}

inline __attribute__((always_inline)) int16_t atLeastZero(int16_t v) { return v < 0 ? 0 : v; }
inline __attribute__((always_inline)) int16_t atMost31(int16_t v) { return v > 31 ? 31 : v; }

inline __attribute__((always_inline)) uint16_t addLanes(uint16_t d, uint16_t s, int16_t offset) {
    int16_t r = atMost31((int16_t)((d >> 11) + atLeastZero((int16_t)((s >> 11) + offset))));
    int16_t g = atMost31((int16_t)(((d >> 6) & 31) + atLeastZero((int16_t)(((s >> 6) & 31) + offset))));
    int16_t b = atMost31((int16_t)((d & 31) + atLeastZero((int16_t)((s & 31) + offset))));
    return (uint16_t)((r << 11) | (g << 6) | b);
}

inline __attribute__((always_inline)) void alphaRun(uint16_t* __restrict d, const uint16_t* __restrict s, int n,
                                                   int weight) {
    const uint16_t a = (uint16_t)weight, rest = (uint16_t)(255 - weight);
    for (int k = 0; k < n; k++) d[k] = s[k] ? blendLanes(s[k], d[k], a, rest) : d[k];
}

inline __attribute__((always_inline)) void addRun(uint16_t* __restrict d, const uint16_t* __restrict s, int n,
                                                 int offset) {
    const int16_t o = (int16_t)offset;
    for (int k = 0; k < n; k++) d[k] = s[k] ? addLanes(d[k], s[k], o) : d[k];
}

// A rectangle of runs in walk order: run r starts at d + r * dStride and s + r * sStride. Each
// mode has its own loop over the runs, so nothing but the two row pointers changes between runs.
struct Runs {
    uint16_t* d;
    const uint16_t* s;
    ptrdiff_t dStride, sStride;
    int count, length;
};

inline __attribute__((always_inline)) void keyedRunsBody(const Runs& R, int) {
    for (int r = 0; r < R.count; r++) keyedRun(R.d + r * R.dStride, R.s + r * R.sStride, R.length);
}

inline __attribute__((always_inline)) void silhouetteRunsBody(const Runs& R, int colour) {
    for (int r = 0; r < R.count; r++)
        silhouetteRun(R.d + r * R.dStride, R.s + r * R.sStride, R.length, (uint16_t)colour);
}

inline __attribute__((always_inline)) void fillRunsBody(const Runs& R, int colour) {
    for (int r = 0; r < R.count; r++) fillRun(R.d + r * R.dStride, R.length, (uint16_t)colour);
}

inline __attribute__((always_inline)) void alphaRunsBody(const Runs& R, int weight) {
    for (int r = 0; r < R.count; r++) alphaRun(R.d + r * R.dStride, R.s + r * R.sStride, R.length, weight);
}

inline __attribute__((always_inline)) void addRunsBody(const Runs& R, int offset) {
    for (int r = 0; r < R.count; r++) addRun(R.d + r * R.dStride, R.s + r * R.sStride, R.length, offset);
}

// One fresh draw per inked pixel in walk order. The generator x -> a x + c jumps k steps as
// x -> A_k x + C_k, so 32 lanes, each stepping 32 draws at a time, make the same sequence
// without one long chain of multiplies. A chunk's inked pixels are counted, their draws made into
// a buffer, handed out to the pixels by a running count of ink, and applied in 16-bit lanes.
enum { DRAW_LANES = 32 };  // four independent vectors of eight lanes hide the multiply's latency
enum { SPARKLE_CHUNK = 512 };

// mul[k] x + add[k] is the state k steps after x, for every number of steps a chunk can take.
struct Jump {
    uint32_t mul[SPARKLE_CHUNK + 1], add[SPARKLE_CHUNK + 1];
};

Jump makeJump() {
    Jump j;
    j.mul[0] = 1;
    j.add[0] = 0;
    for (int k = 1; k <= SPARKLE_CHUNK; k++) {
        j.mul[k] = j.mul[k - 1] * 1103515245u;
        j.add[k] = j.add[k - 1] * 1103515245u + 12345u;
    }
    return j;
}

const Jump jump = makeJump();

// The next DRAW_LANES amounts from the lanes, which then step on by as many draws: lane k holds
// the state after draw k of the block. brightenColor caps every sum at 31 anyway.
inline __attribute__((always_inline)) void nextDraws(uint32_t* __restrict lane, uint16_t* __restrict draws, int param) {
    const uint32_t mulN = jump.mul[DRAW_LANES], addN = jump.add[DRAW_LANES];
    for (int k = 0; k < DRAW_LANES; k++) {
        uint32_t a = ((lane[k] >> 16) & GAME_RAND_MAX) & (uint32_t)param;
        draws[k] = (uint16_t)(a > 31 ? 31 : a);
    }
    for (int k = 0; k < DRAW_LANES; k++) lane[k] = lane[k] * mulN + addN;
}

// brightenColor(d, amount) for amounts 0..31, in 16-bit arithmetic.
inline __attribute__((always_inline)) uint16_t brightenLanes(uint16_t v, uint16_t a) {
    uint16_t r = (uint16_t)((v >> 11) + a), g = (uint16_t)(((v >> 6) & 31) + a), b = (uint16_t)((v & 31) + a);
    r = r > 31 ? 31 : r;
    g = g > 31 ? 31 : g;
    b = b > 31 ? 31 : b;
    return (uint16_t)((r << 11) | (g << 6) | b);
}

// Pixels from k on, each inked one taking the next of draws; returns the index of the next draw.
inline __attribute__((always_inline)) int sparklePixels(uint16_t* __restrict d, const uint16_t* __restrict s, int k,
                                                        int n, const uint16_t* draws, int next) {
    uint16_t amounts[SPARKLE_CHUNK];
    for (int i = k; i < n; i++) {
        amounts[i - k] = draws[next];
        next += s[i] != 0;
    }
    for (int i = k; i < n; i++) d[i] = s[i] ? brightenLanes(d[i], amounts[i - k]) : d[i];
    return next;
}

// The inked pixels of runs r0 .. r1 - 1 from pixel at on, len pixels each (len is at most a
// chunk, so a run's count fits the 16-bit lanes the vectoriser sums in).
inline __attribute__((always_inline)) int countInkBody(const Runs& R, int r0, int r1, int at, int len) {
    int inked = 0;
    for (int r = r0; r < r1; r++) {
        const uint16_t* __restrict sc = R.s + r * R.sStride + at;
        uint16_t run = 0;
        for (int k = 0; k < len; k++) run = (uint16_t)(run + (sc[k] != 0));
        inked += run;
    }
    return inked;
}

// The runs r0 .. r1 - 1 from pixel at on, len pixels each, taking draws in walk order.
inline __attribute__((always_inline)) void sparkleBatchBody(const Runs& R, int r0, int r1, int at, int len,
                                                            const uint16_t* draws) {
    int next = 0;
    for (int r = r0; r < r1; r++) next = sparklePixels(R.d + r * R.dStride + at, R.s + r * R.sStride + at, 0, len, draws, next);
}

#if defined(__x86_64__) || defined(__i386__)
// Eight pixels at a time: the ink of a group picks a byte shuffle that hands the group's inked
// pixels the next draws in order and the empty ones nothing.
struct InkShuffles {
    alignas(16) uint8_t control[256][16];
    uint8_t count[256];
};

InkShuffles makeInkShuffles() {
    InkShuffles t;
    for (int m = 0; m < 256; m++) {
        int p = 0;
        for (int j = 0; j < 8; j++) {
            int inked = (m >> j) & 1;
            t.control[m][2 * j] = inked ? (uint8_t)(2 * p) : 0x80;
            t.control[m][2 * j + 1] = inked ? (uint8_t)(2 * p + 1) : 0x80;
            p += inked;
        }
        t.count[m] = (uint8_t)p;
    }
    return t;
}

const InkShuffles inkShuffles = makeInkShuffles();

__attribute__((target("ssse3"))) inline int sparkleGroups(uint16_t* __restrict d, const uint16_t* __restrict s, int k,
                                                   int n, const uint16_t* draws, int* next) {
    const __m128i zero = _mm_setzero_si128(), five = _mm_set1_epi16(31);
    int at = *next;
    for (; k + 8 <= n; k += 8) {
        __m128i sv = _mm_loadu_si128((const __m128i*)(s + k));
        __m128i empty = _mm_cmpeq_epi16(sv, zero);
        int ink = ~_mm_movemask_epi8(_mm_packs_epi16(empty, empty)) & 0xFF;
        if (!ink) continue;
        __m128i a = _mm_shuffle_epi8(_mm_loadu_si128((const __m128i*)(draws + at)),
                                     _mm_load_si128((const __m128i*)inkShuffles.control[ink]));
        at += inkShuffles.count[ink];
        __m128i v = _mm_loadu_si128((const __m128i*)(d + k));
        __m128i r = _mm_min_epi16(_mm_add_epi16(_mm_srli_epi16(v, 11), a), five);
        __m128i g = _mm_min_epi16(_mm_add_epi16(_mm_and_si128(_mm_srli_epi16(v, 6), five), a), five);
        __m128i b = _mm_min_epi16(_mm_add_epi16(_mm_and_si128(v, five), a), five);
        __m128i lit = _mm_or_si128(_mm_or_si128(_mm_slli_epi16(r, 11), _mm_slli_epi16(g, 6)), b);
        _mm_storeu_si128((__m128i*)(d + k), _mm_or_si128(_mm_and_si128(empty, v), _mm_andnot_si128(empty, lit)));
    }
    *next = at;
    return k;
}

__attribute__((target("ssse3"))) void sparkleBatchSsse3(const Runs& R, int r0, int r1, int at, int len,
                                                        const uint16_t* draws) {
    int next = 0;
    for (int r = r0; r < r1; r++) {
        const uint16_t* __restrict sc = R.s + r * R.sStride + at;
        uint16_t* __restrict dc = R.d + r * R.dStride + at;
        int k = sparkleGroups(dc, sc, 0, len, draws, &next);
        if (k < len) next = sparklePixels(dc, sc, k, len, draws, next);
    }
}

// A batch without counting its ink first: draws are made a block of lanes ahead of the pixels
// that take them, and the state moves on by the number taken.
__attribute__((target("avx2,popcnt"))) void sparkleWholeAvx2(const Runs& R, int r0, int r1, int at, int len,
                                                      uint32_t* state, int param) {
    uint16_t draws[SPARKLE_CHUNK + 3 * DRAW_LANES];
    uint32_t lane[DRAW_LANES];
    for (int k = 0; k < DRAW_LANES; k++) lane[k] = jump.mul[k + 1] * *state + jump.add[k + 1];
    const __m256i zero = _mm256_setzero_si256(), five = _mm256_set1_epi16(31);
    int next = 0, made = 0;
    for (int r = r0; r < r1; r++) {
        const uint16_t* __restrict sc = R.s + r * R.sStride + at;
        uint16_t* __restrict dc = R.d + r * R.dStride + at;
        int k = 0;
        for (; k + 16 <= len; k += 16) {
            __m256i sv = _mm256_loadu_si256((const __m256i*)(sc + k));
            __m256i empty = _mm256_cmpeq_epi16(sv, zero);
            // Packed within each half: bits 0..7 are the lower group's emptiness, 16..23 the upper's.
            unsigned ink = ~(unsigned)_mm256_movemask_epi8(_mm256_packs_epi16(empty, empty));
            unsigned lo = ink & 0xFF, hi = (ink >> 16) & 0xFF;
            if (!(lo | hi)) continue;
            // Made well ahead, so the pixels seldom read draws still on their way to memory.
            if (next + 48 > made) {
                nextDraws(lane, draws + made, param);
                made += DRAW_LANES;
            }
            int nextHi = next + __builtin_popcount(lo);
            __m256i pool =
                _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_loadu_si128((const __m128i*)(draws + next))),
                                        _mm_loadu_si128((const __m128i*)(draws + nextHi)), 1);
            __m256i control =
                _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_load_si128((const __m128i*)inkShuffles.control[lo])),
                                        _mm_load_si128((const __m128i*)inkShuffles.control[hi]), 1);
            __m256i a = _mm256_shuffle_epi8(pool, control);
            next = nextHi + __builtin_popcount(hi);
            __m256i v = _mm256_loadu_si256((const __m256i*)(dc + k));
            __m256i rr = _mm256_min_epi16(_mm256_add_epi16(_mm256_srli_epi16(v, 11), a), five);
            __m256i g = _mm256_min_epi16(_mm256_add_epi16(_mm256_and_si256(_mm256_srli_epi16(v, 6), five), a), five);
            __m256i b = _mm256_min_epi16(_mm256_add_epi16(_mm256_and_si256(v, five), a), five);
            __m256i lit = _mm256_or_si256(_mm256_or_si256(_mm256_slli_epi16(rr, 11), _mm256_slli_epi16(g, 6)), b);
            _mm256_storeu_si256((__m256i*)(dc + k), _mm256_blendv_epi8(lit, v, empty));
        }
        if (k < len) {
            // At most fifteen pixels left, read eight draws at a time.
            while (made < next + 24) {
                nextDraws(lane, draws + made, param);
                made += DRAW_LANES;
            }
            k = sparkleGroups(dc, sc, k, len, draws, &next);
            if (k < len) next = sparklePixels(dc, sc, k, len, draws, next);
        }
    }
    *state = jump.mul[next] * *state + jump.add[next];
}
#endif

// The chunk's draws, amount by amount, and the state after the last one: lane k holds the state
// after draw i + k, and each block of lanes steps DRAW_LANES draws at once. The last block may
// write amounts past count, which are never applied.
inline __attribute__((always_inline)) uint32_t makeDrawsBody(uint16_t* __restrict draws, uint32_t state, int count,
                                                             int param) {
    uint32_t lane[DRAW_LANES];
    for (int k = 0; k < DRAW_LANES; k++) lane[k] = jump.mul[k + 1] * state + jump.add[k + 1];
    const uint32_t mulN = jump.mul[DRAW_LANES], addN = jump.add[DRAW_LANES];
    // The amount each draw brightens by; brightenColor caps every sum at 31 anyway.
    int i = 0;
    for (;; i += DRAW_LANES) {
        for (int k = 0; k < DRAW_LANES; k++) {
            uint32_t a = ((lane[k] >> 16) & GAME_RAND_MAX) & (uint32_t)param;
            draws[i + k] = (uint16_t)(a > 31 ? 31 : a);
        }
        if (i + DRAW_LANES >= count) break;
        for (int k = 0; k < DRAW_LANES; k++) lane[k] = lane[k] * mulN + addN;
    }
    return lane[count - 1 - i];
}

// Each vectorised loop once for the baseline processor and once more for wider vector units,
// from the same source; the set is picked once by what the processor has. A plain pointer chosen
// at start-up, not an ifunc: a resolver runs before the sanitizer runtimes are ready, and the
// thread sanitizer's build crashed in it.
struct RunLoops {
    void (*keyedRuns)(const Runs&, int unused);
    void (*silhouetteRuns)(const Runs&, int colour);
    void (*fillRuns)(const Runs&, int colour);
    void (*alphaRuns)(const Runs&, int weight);
    void (*addRuns)(const Runs&, int offset);
    int (*countInk)(const Runs&, int r0, int r1, int at, int len);
    uint32_t (*makeDraws)(uint16_t* __restrict draws, uint32_t state, int count, int param);
    void (*sparkleBatch)(const Runs&, int r0, int r1, int at, int len, const uint16_t* draws);
    // Or all of a batch in one: ink, draws and pixels, moving the state on.
    void (*sparkleWhole)(const Runs&, int r0, int r1, int at, int len, uint32_t* state, int param);
};

void keyedRunsPlain(const Runs& R, int unused) { keyedRunsBody(R, unused); }
void silhouetteRunsPlain(const Runs& R, int colour) { silhouetteRunsBody(R, colour); }
void fillRunsPlain(const Runs& R, int colour) { fillRunsBody(R, colour); }
void alphaRunsPlain(const Runs& R, int weight) { alphaRunsBody(R, weight); }
void addRunsPlain(const Runs& R, int offset) { addRunsBody(R, offset); }
int countInkPlain(const Runs& R, int r0, int r1, int at, int len) { return countInkBody(R, r0, r1, at, len); }
uint32_t makeDrawsPlain(uint16_t* __restrict draws, uint32_t state, int count, int param) {
    return makeDrawsBody(draws, state, count, param);
}
void sparkleBatchPlain(const Runs& R, int r0, int r1, int at, int len, const uint16_t* draws) {
    sparkleBatchBody(R, r0, r1, at, len, draws);
}

const RunLoops PLAIN_LOOPS = {keyedRunsPlain, silhouetteRunsPlain, fillRunsPlain,     alphaRunsPlain,
                              addRunsPlain,   countInkPlain,       makeDrawsPlain,    sparkleBatchPlain,
                              nullptr};

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
__attribute__((target("avx2"))) void keyedRunsAvx2(const Runs& R, int unused) { keyedRunsBody(R, unused); }
__attribute__((target("avx2"))) void silhouetteRunsAvx2(const Runs& R, int colour) { silhouetteRunsBody(R, colour); }
__attribute__((target("avx2"))) void fillRunsAvx2(const Runs& R, int colour) { fillRunsBody(R, colour); }
__attribute__((target("avx2"))) void alphaRunsAvx2(const Runs& R, int weight) { alphaRunsBody(R, weight); }
__attribute__((target("avx2"))) void addRunsAvx2(const Runs& R, int offset) { addRunsBody(R, offset); }
__attribute__((target("sse4.1"))) uint32_t makeDrawsSse41(uint16_t* __restrict draws, uint32_t state, int count,
                                                          int param) {
    return makeDrawsBody(draws, state, count, param);
}

RunLoops chooseRunLoops(int widest, int* chosen) {
    __builtin_cpu_init();
    RunLoops loops = PLAIN_LOOPS;
    *chosen = BLIT_LOOPS_PLAIN;
    if (widest < BLIT_LOOPS_128) return loops;
    if (__builtin_cpu_supports("sse4.1")) loops.makeDraws = makeDrawsSse41;
    if (__builtin_cpu_supports("ssse3")) {
        loops.sparkleBatch = sparkleBatchSsse3;
        *chosen = BLIT_LOOPS_128;
    }
    if (widest < BLIT_LOOPS_256 || !__builtin_cpu_supports("avx2")) return loops;
    loops.keyedRuns = keyedRunsAvx2;
    loops.silhouetteRuns = silhouetteRunsAvx2;
    loops.fillRuns = fillRunsAvx2;
    loops.alphaRuns = alphaRunsAvx2;
    loops.addRuns = addRunsAvx2;
    if (__builtin_cpu_supports("popcnt")) loops.sparkleWhole = sparkleWholeAvx2;
    *chosen = BLIT_LOOPS_256;
    return loops;
}
#elif defined(__x86_64__) || defined(__i386__)
RunLoops chooseRunLoops(int widest, int* chosen) {
    __builtin_cpu_init();
    RunLoops loops = PLAIN_LOOPS;
    *chosen = BLIT_LOOPS_PLAIN;
    if (widest >= BLIT_LOOPS_128 && __builtin_cpu_supports("ssse3")) {
        loops.sparkleBatch = sparkleBatchSsse3;
        *chosen = BLIT_LOOPS_128;
    }
    return loops;
}
#else
RunLoops chooseRunLoops(int, int* chosen) {
    *chosen = BLIT_LOOPS_PLAIN;
    return PLAIN_LOOPS;
}
#endif

int runLoopsChosen;
RunLoops runLoops = chooseRunLoops(BLIT_LOOPS_256, &runLoopsChosen);

// Sparkle over runs: the ink of as many whole runs as fit in a chunk is counted and their draws
// made in one go, then handed out run by run in walk order. Runs longer than a chunk take it in
// pieces, in the same order.
void sparkleRuns(const Runs& R, int param) {
    uint16_t draws[SPARKLE_CHUNK + DRAW_LANES];
    uint32_t state = gameRandState;
    const int n = R.length;
    const int piece = n < SPARKLE_CHUNK ? n : SPARKLE_CHUNK;
    const int perBatch = n < SPARKLE_CHUNK ? SPARKLE_CHUNK / n : 1;
    for (int r0 = 0; r0 < R.count; r0 += perBatch) {
        int r1 = R.count - r0 < perBatch ? R.count : r0 + perBatch;
        for (int at = 0; at < n; at += piece) {
            int len = n - at < piece ? n - at : piece;
            if (runLoops.sparkleWhole) {
                runLoops.sparkleWhole(R, r0, r1, at, len, &state, param);
                continue;
            }
            int inked = runLoops.countInk(R, r0, r1, at, len);
            if (inked == 0) continue;
            state = runLoops.makeDraws(draws, state, inked, param);
            for (int i = inked; i < inked + 8; i++) draws[i] = 0;  // read past the last draw, never applied
            runLoops.sparkleBatch(R, r0, r1, at, len, draws);
        }
    }
    gameRandState = state;
}

// Kept out of blit: inlined there, the fill and copy loops came out half as fast.
__attribute__((noinline)) void applyRuns(const Runs& R, int mode, int param) {
    const int n = R.length;
    switch (mode) {
        case BLIT_COPY:
            for (int r = 0; r < R.count; r++) memcpy(R.d + r * R.dStride, R.s + r * R.sStride, (size_t)n * 2);
            break;
        case BLIT_KEYED:
            runLoops.keyedRuns(R, 0);
            break;
        case BLIT_SILHOUETTE:
            runLoops.silhouetteRuns(R, param);
            break;
        case BLIT_FILL:
            runLoops.fillRuns(R, param);
            break;
        case BLIT_ALPHA:
            if (param >= 0 && param <= 255)
                runLoops.alphaRuns(R, param);
            else
                for (int r = 0; r < R.count; r++) plainRun(R.d + r * R.dStride, R.s + r * R.sStride, n, mode, param);
            break;
        case BLIT_ADD:
            // Beyond -31 every component is floored to 0, beyond 31 every sum is capped: the same
            // results as at the limits.
            runLoops.addRuns(R, param < -31 ? -31 : param > 31 ? 31 : param);
            break;
        case BLIT_SPARKLE: sparkleRuns(R, param); break;
        default: break;
    }
}

}  // namespace

int useBlitLoops(int widest) {
    runLoops = chooseRunLoops(widest, &runLoopsChosen);
    return runLoopsChosen;
}

void blit(Surface* dst, int dx, int dy, int w, int h, Surface* src, int sx, int sy, int mode, int param) {
    // Clip against the source, then against the destination.
    if (sx < 0) { w += sx; dx -= sx; sx = 0; }
    if (sy < 0) { h += sy; dy -= sy; sy = 0; }
    if (sx + w > src->width) w = src->width - sx;
    if (sy + h > src->height) h = src->height - sy;
    if (dx < 0) { w += dx; sx -= dx; dx = 0; }
    if (dy < 0) { h += dy; sy -= dy; dy = 0; }
    if (dx + w > dst->width) w = dst->width - dx;
    if (dy + h > dst->height) h = dst->height - dy;

    if (dst->orientation != src->orientation) {
        consolePrint(1, "Sprite Memory Orientation Mismatch\n", CONSOLE_RED);
        return;
    }
    if (w <= 0 || h <= 0) return;
    if (mode != BLIT_SPARKLE && unseenFrame(dst)) return;  // sparkle draws a number per ink pixel

    // Walk runs that are contiguous in memory, each from its lower-address end; both surfaces
    // share the display's pitch signs, so (sx + i, sy + j) always lands on (dx + i, dy + j).
    int vertical = dst->orientation == MEMORY_VERTICAL;
    int runs = vertical ? w : h;
    int length = vertical ? h : w;
    int srcStride = vertical ? src->xStep : src->yStep, dstStride = vertical ? dst->xStep : dst->yStep;
    int shared = src->pixelBlock == dst->pixelBlock;  // a surface drawn onto itself
    int first = 0;
    // Runs that lie end to end in both surfaces (whole rows or columns) are one run: one block
    // copy for an opaque blit. Sparkle draws its numbers in walk order, so it joins runs only
    // when the block's address order is that order.
    if (!shared && runs > 1 && abs(srcStride) == length && abs(dstStride) == length &&
        (mode != BLIT_SPARKLE || srcStride > 0)) {
        first = srcStride > 0 ? 0 : runs - 1;
        length *= runs;
        runs = 1;
    }
    int i0, j0;
    if (vertical) {
        i0 = first;
        j0 = src->yStep < 0 ? h - 1 : 0;
    } else {
        j0 = first;
        i0 = src->xStep < 0 ? w - 1 : 0;
    }
    Runs R;
    R.s = src->origin + (ptrdiff_t)(sx + i0) * src->xStep + (ptrdiff_t)(sy + j0) * src->yStep;
    R.d = dst->origin + (ptrdiff_t)(dx + i0) * dst->xStep + (ptrdiff_t)(dy + j0) * dst->yStep;
    R.sStride = srcStride;
    R.dStride = dstStride;
    R.count = runs;
    R.length = length;
    if (shared) {
        for (int r = 0; r < runs; r++) plainRun(R.d + r * R.dStride, R.s + r * R.sStride, length, mode, param);
        return;
    }
    applyRuns(R, mode, param);
}

void blitCentered(Surface* dst, Surface* src) {
    blit(dst, dst->centerX - src->centerX, dst->centerY - src->centerY, src->width, src->height, src, 0, 0, BLIT_COPY);
}

namespace {

int insideOf(const Surface* s, int x, int y, int w, int h) {
    return x >= 0 && y >= 0 && x + w <= s->width && y + h <= s->height;
}

// A run of pixels that lie next to each other in all three surfaces, each blended by its mask
// weight; where the weight is 0 the old pixel stays. The source and the mask may be one surface.
void maskedRun(uint16_t* __restrict d, const uint16_t* s, const uint16_t* mask, int n) {
    for (int k = 0; k < n; k++) {
        uint16_t m = (uint16_t)((mask[k] & 31) * 8);
        d[k] = m ? blendLanes(s[k], d[k], m, (uint16_t)(255 - m)) : d[k];
    }
}

}  // namespace

void blitMasked(Surface* dst, int dx, int dy, int w, int h, Surface* src, int sx, int sy, Surface* mask, int mx, int my) {
    if (unseenFrame(dst)) return;
    if (w > 0 && h > 0 && dst->pixelBlock != src->pixelBlock && dst->pixelBlock != mask->pixelBlock &&
        insideOf(dst, dx, dy, w, h) && insideOf(src, sx, sy, w, h) && insideOf(mask, mx, my, w, h)) {
        // Every pixel lies inside all three and the destination is neither of the others: no
        // bounds test per pixel, and the order of the pixels cannot matter.
        const uint16_t* s0 = src->origin + (ptrdiff_t)sx * src->xStep + (ptrdiff_t)sy * src->yStep;
        const uint16_t* m0 = mask->origin + (ptrdiff_t)mx * mask->xStep + (ptrdiff_t)my * mask->yStep;
        uint16_t* d0 = dst->origin + (ptrdiff_t)dx * dst->xStep + (ptrdiff_t)dy * dst->yStep;
        if (dst->xStep == 1 && src->xStep == 1 && mask->xStep == 1) {
            for (int j = 0; j < h; j++)
                maskedRun(d0 + (ptrdiff_t)j * dst->yStep, s0 + (ptrdiff_t)j * src->yStep, m0 + (ptrdiff_t)j * mask->yStep, w);
            return;
        }
        if (dst->yStep == 1 && src->yStep == 1 && mask->yStep == 1) {
            for (int i = 0; i < w; i++)
                maskedRun(d0 + (ptrdiff_t)i * dst->xStep, s0 + (ptrdiff_t)i * src->xStep, m0 + (ptrdiff_t)i * mask->xStep, h);
            return;
        }
        for (int j = 0; j < h; j++)
            for (int i = 0; i < w; i++) {
                int m = (m0[i * mask->xStep + j * mask->yStep] & 31) * 8;
                if (m == 0) continue;
                uint16_t* d = d0 + i * dst->xStep + j * dst->yStep;
                *d = (uint16_t)blendColors(s0[i * src->xStep + j * src->yStep], *d, m);
            }
        return;
    }
    for (int i = 0; i < w; i++)
        for (int j = 0; j < h; j++) {
            int m = (getPixel(mask, mx + i, my + j) & 31) * 8;
            if (m == 0) continue;
            int s = getPixel(src, sx + i, sy + j);
            int d = getPixel(dst, dx + i, dy + j);
            setPixel(dst, dx + i, dy + j, blendColors(s, d, m));
        }
}

void tileSurface(Surface* dst, int x, int y, int areaW, int areaH, Surface* tile, int offX, int offY) {
    int tw = tile->width, th = tile->height;
    if (tw <= 0 || th <= 0) return;
    int cols = areaW / tw, rows = areaH / th;
    for (int i = -1; i <= cols; i++)
        for (int j = -1; j <= rows + 1; j++)
            blit(dst, x + i * tw - (offX % tw), y + j * th - (offY % th), tw, th, tile, 0, 0, BLIT_COPY);
}
