// Desktop presentation of the 240 x 320 screen: through a GPU renderer with vsync where a real
// GPU draws, or by scaling the frame ourselves into the window's own surface where only a
// software rasteriser exists (a software GL scales the texture on the CPU every frame and wakes
// a pool of threads for it, several times the work of a plain integer scale).
#include "platform/sdl_present.h"

#include <SDL.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <dirent.h>
#include <unistd.h>
#endif
#if (defined(__x86_64__) || defined(__i386__)) && !defined(__EMSCRIPTEN__)
#include <immintrin.h>
#define ZAPBLOK_X86 1
#endif

#include "platform/platform_internal.h"

namespace {

SDL_Window* window = nullptr;
SDL_Renderer* renderer = nullptr;  // null: the window-surface path
SDL_Texture* texture = nullptr;
int64_t lastPresentUs = 0;        // counter microseconds when the last present was done
int64_t stepDeadlineUs = 0;       // the loop's deadline for the next present, 0 when none
int vsynced = 0;                  // the renderer waits for the display
int surfaceW = 0, surfaceH = 0;    // size of the window surface last drawn into
const SDL_Surface* surfaceShown = nullptr;  // that surface, and its pixels
const void* surfacePixels = nullptr;
uint32_t colorTable[65536];        // RGB565 to the window surface's 32-bit format
uint32_t colorTableFormat = 0;
int colorTableIsXrgb = 0;          // the table is xrgbColor with the alpha bits below
uint32_t colorTableAlpha = 0;
uint16_t lastShown[SCREEN_W * SCREEN_H];  // the frame the window shows now
uint32_t rowGroups[SCREEN_H];             // the groups of columns of each row the last present changed
int lastShownValid = 0;
View view = {1, 0, 0, 1.0f};

// A GL renderer whose drawing is done by the CPU (Mesa's llvmpipe, softpipe, swrast).
int softwareGl() {
    typedef const unsigned char* (*GetString)(unsigned);
    GetString getString = (GetString)SDL_GL_GetProcAddress("glGetString");
    if (!getString) return 0;
    const char* name = (const char*)getString(0x1F01);  // GL_RENDERER
    if (!name) return 0;
    return strstr(name, "llvmpipe") || strstr(name, "softpipe") || strstr(name, "swrast") ||
           strstr(name, "Software Rasterizer");
}

int wantsSoftwareRenderer() {
    const char* hint = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (hint && *hint) return strcmp(hint, "software") == 0;  // a renderer named by the player
    return !gpuMayDraw(SDL_getenv("LIBGL_ALWAYS_SOFTWARE"), "/dev/dri", "/dev/nvidiactl");
}

void buildColorTable(const SDL_PixelFormat* format) {
    if (colorTableFormat == format->format) return;
    for (int p = 0; p < 65536; p++) {
        int r = (p >> 11) & 31, g = (p >> 5) & 63, b = p & 31;
        colorTable[p] = SDL_MapRGB(format, (Uint8)(r << 3 | r >> 2), (Uint8)(g << 2 | g >> 4), (Uint8)(b << 3 | b >> 2));
    }
    colorTableFormat = format->format;
    // The usual 32-bit formats put each component in its own byte: the scaler then works the
    // colours out itself, several at a time, instead of looking each one up.
    colorTableAlpha = format->Amask;
    colorTableIsXrgb = 1;
    for (int p = 0; p < 65536 && colorTableIsXrgb; p++) colorTableIsXrgb = colorTable[p] == xrgbColor((uint16_t)p, colorTableAlpha);
}

int64_t countToMicros(uint64_t count) {
    uint64_t f = SDL_GetPerformanceFrequency();
    return (int64_t)((count / f) * 1000000 + (count % f) * 1000000 / f);
}

// Sleeps for the given microseconds, to well under a millisecond.
void sleepMicros(int64_t micros) {
#ifdef __EMSCRIPTEN__
    (void)micros;
#else
    struct timespec wait = {(time_t)(micros / 1000000), (long)(micros % 1000000) * 1000};
    while (nanosleep(&wait, &wait) != 0 && errno == EINTR) {
    }
#endif
}

// Where presenting does not wait for the display (the window surface, or no vsync as under
// Xvfb), wait here so a running game takes a small part of a core instead of spinning it. The
// wait runs to an absolute deadline: half a step past the moment the loop's next step falls due,
// so the pass after it runs exactly one step however late it wakes (up to half a step). Without
// a deadline from the loop, or one out of reach, presents keep to the display's period.
void paceToDisplay() {
#ifdef __EMSCRIPTEN__
    return;  // the browser paces frames itself, one per animation frame
#endif
    int refresh = 60;
    SDL_DisplayMode mode;
    if (SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0) refresh = mode.refresh_rate;
    int64_t periodUs = 1000000 / refresh;
    int64_t now = countToMicros(SDL_GetPerformanceCounter());
    int64_t deadline = lastPresentUs + periodUs;
    if (stepDeadlineUs > 0 && stepDeadlineUs <= now + 2 * periodUs) deadline = stepDeadlineUs;
    stepDeadlineUs = 0;
    // A GPU present that waited for the display has nothing left to wait for.
    if (renderer && vsynced && now - lastPresentUs > periodUs / 2) deadline = now;
    if (lastPresentUs != 0 && deadline > now) sleepMicros(deadline - now);
    lastPresentUs = countToMicros(SDL_GetPerformanceCounter());
}

void presentThroughRenderer(const uint16_t* rowMajor) {
    SDL_UpdateTexture(texture, nullptr, rowMajor, SCREEN_W * 2);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
}

// Only what changed since the frame the window shows is scaled and sent to the display: in play
// a few bands of the screen (the ball, the paddle, falling grains), on the title and the menus
// nothing between their animation steps. A window uncovered or resized, or a surface SDL made
// anew, gets the whole frame and its bars.
void presentThroughSurface(const uint16_t* rowMajor) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface) return;
    int winW = 1, winH = 1;
    SDL_GetWindowSize(window, &winW, &winH);
    int whole = !lastShownValid || surface != surfaceShown || surface->pixels != surfacePixels ||
                surface->w != surfaceW || surface->h != surfaceH;
    FrameBand bands[MAX_FRAME_BANDS];
    const uint32_t* groups = nullptr;  // null: every group of the bands
    int count = 1;
    bands[0] = WHOLE_FRAME;
    if (whole) {
        memcpy(lastShown, rowMajor, sizeof lastShown);
    } else {
        count = changedBands(rowMajor, lastShown, rowGroups, bands, MAX_FRAME_BANDS, BAND_MERGE_GAP);
        groups = rowGroups;
    }
    if (count == 0) return;
    lastShownValid = 1;
    view = fitView(surface->w, surface->h, winW);
    if (surface->format->BytesPerPixel != 4) {
        // Rare formats: let SDL convert and scale the whole frame.
        count = 1;
        bands[0] = WHOLE_FRAME;
    }
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    if (whole) memset(surface->pixels, 0, (size_t)surface->pitch * surface->h);  // black bars
    if (surface->format->BytesPerPixel == 4) {
        buildColorTable(surface->format);
        uint32_t* at = (uint32_t*)((uint8_t*)surface->pixels + (size_t)view.y * surface->pitch) + view.x;
        int pitch = surface->pitch / 4;
        for (int i = 0; i < count; i++) {
            if (colorTableIsXrgb) scaleFrameXrgb(rowMajor, bands[i], groups, at, pitch, view.scale, colorTableAlpha);
            else scaleFrame(rowMajor, bands[i], at, pitch, view.scale, colorTable);
        }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (surface->format->BytesPerPixel != 4) {
        SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormatFrom((void*)rowMajor, SCREEN_W, SCREEN_H, 16, SCREEN_W * 2,
                                                                SDL_PIXELFORMAT_RGB565);
        SDL_Rect to = {view.x, view.y, SCREEN_W * view.scale, SCREEN_H * view.scale};
        if (frame) SDL_BlitScaled(frame, nullptr, surface, &to);
        SDL_FreeSurface(frame);
    }
    if (whole) {
        SDL_UpdateWindowSurface(window);
    } else {
        SDL_Rect rects[MAX_FRAME_BANDS];
        for (int i = 0; i < count; i++) {
            const FrameBand& b = bands[i];
            rects[i] = {view.x + b.x0 * view.scale, view.y + b.y0 * view.scale, (b.x1 - b.x0) * view.scale,
                        (b.y1 - b.y0) * view.scale};
        }
        SDL_UpdateWindowSurfaceRects(window, rects, count);
    }
    surfaceShown = surface;
    surfacePixels = surface->pixels;
    surfaceW = surface->w;
    surfaceH = surface->h;
}

#ifdef __EMSCRIPTEN__
// The browser's canvas: the changed pixels are converted in place in an RGBA copy of the frame
// kept in the module's memory, and the page puts the changed bands of that memory (the window's
// changedBands) straight into the canvas (an image data over the memory itself, no copy or
// per-pixel pass in script): in play the ball and the paddle far below an animated hint are two
// small bands, not the whole span between them. An unchanged frame is not put at all.
uint32_t canvasRgba[SCREEN_W * SCREEN_H];

void presentToCanvas(const uint16_t* rowMajor) {
    int all = !lastShownValid || surfaceW == 0;
    lastShownValid = 1;
    surfaceW = SCREEN_W;
    FrameBand bands[MAX_FRAME_BANDS];
    int count = updateCanvasFrame(rowMajor, lastShown, canvasRgba, all, bands);
    if (count == 0) return;
    EM_ASM(
        {
            var image = Module.zapblokImage;
            if (!image || image.data.buffer !== HEAPU8.buffer)  // memory grown: a new view
                image = Module.zapblokImage = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, $0, $1 * $2 * 4), $1, $2);
            // A low-latency canvas: its frames reach the screen without a pass of the page's
            // compositor each (in play a fifth of the renderer's time less); browsers without it
            // ignore the hint and draw as before.
            var context = Module.zapblokContext ||
                          (Module.zapblokContext = Module.canvas.getContext('2d', {desynchronized: true}));
            for (var i = 0; i < $4; i++) {  // each band: x0, y0, x1, y1
                var at = ($3 >> 2) + 4 * i;
                var x0 = HEAP32[at];
                var y0 = HEAP32[at + 1];
                context.putImageData(image, 0, 0, x0, y0, HEAP32[at + 2] - x0, HEAP32[at + 3] - y0);
            }
        },
        canvasRgba, SCREEN_W, SCREEN_H, bands, count);
}
#endif

}  // namespace

uint32_t canvasColor(uint16_t p) {
    uint32_t r = (p >> 11) & 31, g = (p >> 5) & 63, b = p & 31;
    return 0xFF000000u | (b << 3 | b >> 2) << 16 | (g << 2 | g >> 4) << 8 | (r << 3 | r >> 2);
}

uint32_t changedGroups(const uint16_t* row, const uint16_t* shownRow) {
    // A group of eight pixels is two 64-bit words; no branch per group, so the loop vectorises
    // (the browser's memcmp goes byte by byte, and most rows are unchanged).
    uint32_t groups = 0;
    for (int g = 0; g < SCREEN_W / 8; g++) {
        uint64_t now[2], before[2];
        memcpy(now, row + 8 * g, 16);
        memcpy(before, shownRow + 8 * g, 16);
        groups |= (uint32_t)(((now[0] ^ before[0]) | (now[1] ^ before[1])) != 0) << g;
    }
    return groups;
}

int changedBands(const uint16_t* rowMajor, uint16_t* shown, uint32_t* rowGroups, FrameBand* bands, int maxBands,
                 int mergeGap) {
    int count = 0;
    for (int y = 0; y < SCREEN_H; y++) {
        const uint16_t* row = rowMajor + y * SCREEN_W;
        uint32_t groups = rowGroups[y] = changedGroups(row, shown + y * SCREEN_W);
        if (!groups) continue;
        memcpy(shown + y * SCREEN_W, row, SCREEN_W * sizeof(uint16_t));
        int x0 = 8 * __builtin_ctz(groups), x1 = 8 * (32 - __builtin_clz(groups));
        FrameBand* last = count ? &bands[count - 1] : nullptr;
        if (!last || (y - last->y1 >= mergeGap && count < maxBands)) {
            bands[count++] = {x0, y, x1, y + 1};
            continue;
        }
        if (x0 < last->x0) last->x0 = x0;
        if (x1 > last->x1) last->x1 = x1;
        last->y1 = y + 1;
    }
    return count;
}

int updateCanvasFrame(const uint16_t* rowMajor, uint16_t* shown, uint32_t* rgba, int all, FrameBand* bands) {
    uint32_t groups[SCREEN_H];
    int count = 1;
    if (all) {
        memcpy(shown, rowMajor, SCREEN_W * SCREEN_H * sizeof(uint16_t));
        for (uint32_t& g : groups) g = ALL_GROUPS;
        bands[0] = WHOLE_FRAME;
    } else {
        count = changedBands(rowMajor, shown, groups, bands, MAX_FRAME_BANDS, BAND_MERGE_GAP);
    }
    for (int b = 0; b < count; b++)
        for (int y = bands[b].y0; y < bands[b].y1; y++)
            for (int g = 0; g < SCREEN_W / 8; g++)
                if (groups[y] >> g & 1)
                    for (int i = y * SCREEN_W + 8 * g; i < y * SCREEN_W + 8 * g + 8; i++) rgba[i] = canvasColor(rowMajor[i]);
    return count;
}

View fitView(int pixelW, int pixelH, int pointW) {
    View v;
    int sx = pixelW / SCREEN_W, sy = pixelH / SCREEN_H;
    v.scale = sx < sy ? sx : sy;
    if (v.scale < 1) v.scale = 1;
    v.x = (pixelW - SCREEN_W * v.scale) / 2;
    v.y = (pixelH - SCREEN_H * v.scale) / 2;
    if (v.x < 0) v.x = 0;
    if (v.y < 0) v.y = 0;
    v.pixelsPerPoint = pointW > 0 ? (float)pixelW / (float)pointW : 1.0f;
    return v;
}

namespace {

// Columns x0 to x1 of a screen row widened by a fixed factor (the common factors get loops the
// compiler unrolls).
template <int S>
void widenRow(const uint16_t* src, uint32_t* d, int x0, int x1, const uint32_t* table) {
    d += x0 * S;
    for (int x = x0; x < x1; x++, d += S) {
        uint32_t c = table[src[x]];
        for (int k = 0; k < S; k++) d[k] = c;
    }
}

void widenRowBy(const uint16_t* src, uint32_t* d, int x0, int x1, int scale, const uint32_t* table) {
    switch (scale) {
        case 1: widenRow<1>(src, d, x0, x1, table); break;
        case 2: widenRow<2>(src, d, x0, x1, table); break;
        case 3: widenRow<3>(src, d, x0, x1, table); break;
        case 4: widenRow<4>(src, d, x0, x1, table); break;
        default:
            d += x0 * scale;
            for (int x = x0; x < x1; x++) {
                uint32_t c = table[src[x]];
                for (int k = 0; k < scale; k++) *d++ = c;
            }
    }
}

}  // namespace

void scaleFrame(const uint16_t* rowMajor, const FrameBand& band, uint32_t* out, int outPitch, int scale,
                const uint32_t* table) {
    size_t width = sizeof(uint32_t) * (size_t)(band.x1 - band.x0) * scale;
    for (int y = band.y0; y < band.y1; y++) {
        uint32_t* row = out + (size_t)y * scale * outPitch;
        widenRowBy(rowMajor + y * SCREEN_W, row, band.x0, band.x1, scale, table);
        // The other rows of a scaled pixel row are copies of the first.
        uint32_t* from = row + (size_t)band.x0 * scale;
        for (int k = 1; k < scale; k++) memcpy(from + (size_t)k * outPitch, from, width);
    }
}

int gpuMayDraw(const char* alwaysSoftware, const char* driFolder, const char* nvidiaControl) {
    if (alwaysSoftware && *alwaysSoftware && strcmp(alwaysSoftware, "0") != 0) return 0;
#ifdef __EMSCRIPTEN__
    (void)driFolder;
    (void)nvidiaControl;
    return 0;
#else
    if (nvidiaControl && access(nvidiaControl, R_OK | W_OK) == 0) return 1;
    DIR* dir = driFolder ? opendir(driFolder) : nullptr;
    if (!dir) return 0;
    int found = 0;
    while (struct dirent* entry = readdir(dir)) {
        if (strncmp(entry->d_name, "renderD", 7) != 0 && strncmp(entry->d_name, "card", 4) != 0) continue;
        char path[512];
        snprintf(path, sizeof path, "%s/%s", driFolder, entry->d_name);
        if (access(path, R_OK | W_OK) == 0) found = 1;
    }
    closedir(dir);
    return found;
#endif
}

namespace {

#ifdef ZAPBLOK_X86
// Eight source pixels at a time become scale vectors of eight output pixels, output k showing
// source k / scale (a permutation each, for a factor of up to eight). S is the factor where it
// is known at compile time (the common ones), else 0 and scale says.
template <int S>
__attribute__((target("avx2"), always_inline)) inline void scaleXrgbAvx2Body(const uint16_t* rowMajor,
                                                                            const FrameBand& band,
                                                                            const uint32_t* rowGroups, uint32_t* out,
                                                                            int outPitch, int scale, uint32_t alpha) {
    if (S) scale = S;
    __m256i pick[8];
    for (int j = 0; j < scale; j++) {
        int index[8];
        for (int i = 0; i < 8; i++) index[i] = (8 * j + i) / scale;
        pick[j] = _mm256_loadu_si256((const __m256i*)index);
    }
    int aligned = !rowGroups && ((uintptr_t)out & 31) == 0 && ((size_t)outPitch * 4 & 31) == 0;
    const __m256i five = _mm256_set1_epi32(31), six = _mm256_set1_epi32(63), alphaBits = _mm256_set1_epi32((int)alpha);
    int x0 = band.x0 & ~7, x1 = (band.x1 + 7) & ~7;
    for (int y = band.y0; y < band.y1; y++) {
        const uint16_t* src = rowMajor + y * SCREEN_W;
        uint32_t* row = out + (size_t)y * scale * outPitch;
        uint32_t groups = rowGroups ? rowGroups[y] : ALL_GROUPS;
        for (int x = x0; x < x1; x += 8) {
            if (!(groups >> (x / 8) & 1)) continue;
            __m256i p = _mm256_cvtepu16_epi32(_mm_loadu_si128((const __m128i*)(src + x)));
            __m256i r = _mm256_and_si256(_mm256_srli_epi32(p, 11), five);
            __m256i g = _mm256_and_si256(_mm256_srli_epi32(p, 5), six);
            __m256i b = _mm256_and_si256(p, five);
            r = _mm256_or_si256(_mm256_slli_epi32(r, 3), _mm256_srli_epi32(r, 2));
            g = _mm256_or_si256(_mm256_slli_epi32(g, 2), _mm256_srli_epi32(g, 4));
            b = _mm256_or_si256(_mm256_slli_epi32(b, 3), _mm256_srli_epi32(b, 2));
            __m256i c = _mm256_or_si256(_mm256_or_si256(_mm256_slli_epi32(r, 16), _mm256_slli_epi32(g, 8)),
                                        _mm256_or_si256(b, alphaBits));
            uint32_t* d = row + x * scale;
            // Every vector goes straight into each of the scale rows: no row is read back. The
            // window's memory is only read again by the display server, so aligned rows are
            // written past the caches.
            for (int j = 0; j < scale; j++) {
                __m256i v = _mm256_permutevar8x32_epi32(c, pick[j]);
                if (aligned)
                    for (int k = 0; k < scale; k++) _mm256_stream_si256((__m256i*)(d + (size_t)k * outPitch + 8 * j), v);
                else
                    for (int k = 0; k < scale; k++) _mm256_storeu_si256((__m256i*)(d + (size_t)k * outPitch + 8 * j), v);
            }
        }
    }
    _mm_sfence();
}

__attribute__((target("avx2"))) void scaleFrameXrgbAvx2(const uint16_t* rowMajor, const FrameBand& band,
                                                        const uint32_t* rowGroups, uint32_t* out, int outPitch,
                                                        int scale, uint32_t alpha) {
    switch (scale) {
        case 2: scaleXrgbAvx2Body<2>(rowMajor, band, rowGroups, out, outPitch, scale, alpha); break;
        case 3: scaleXrgbAvx2Body<3>(rowMajor, band, rowGroups, out, outPitch, scale, alpha); break;
        case 4: scaleXrgbAvx2Body<4>(rowMajor, band, rowGroups, out, outPitch, scale, alpha); break;
        default: scaleXrgbAvx2Body<0>(rowMajor, band, rowGroups, out, outPitch, scale, alpha);
    }
}
#endif

}  // namespace

uint32_t xrgbColor(uint16_t p, uint32_t alpha) {
    uint32_t r = (p >> 11) & 31, g = (p >> 5) & 63, b = p & 31;
    return ((r << 3 | r >> 2) << 16) | ((g << 2 | g >> 4) << 8) | (b << 3 | b >> 2) | alpha;
}

void scaleFrameXrgb(const uint16_t* rowMajor, const FrameBand& band, const uint32_t* rowGroups, uint32_t* out,
                    int outPitch, int scale, uint32_t alpha) {
#ifdef ZAPBLOK_X86
    static const int avx2 = __builtin_cpu_supports("avx2");
    if (avx2 && scale <= 8) {
        scaleFrameXrgbAvx2(rowMajor, band, rowGroups, out, outPitch, scale, alpha);
        return;
    }
#endif
    for (int y = band.y0; y < band.y1; y++) {
        uint32_t groups = rowGroups ? rowGroups[y] : ALL_GROUPS;
        const uint16_t* src = rowMajor + y * SCREEN_W;
        for (int x0 = band.x0; x0 < band.x1;) {
            // A run of columns in changed groups, written out and then copied to the other rows.
            int x1 = x0;
            while (x1 < band.x1 && (groups >> (x1 / 8) & 1)) x1++;
            if (x1 == x0) {
                x0 = (x0 / 8 + 1) * 8;
                continue;
            }
            uint32_t* row = out + (size_t)y * scale * outPitch + (size_t)x0 * scale;
            uint32_t* d = row;
            for (int x = x0; x < x1; x++)
                for (int k = 0; k < scale; k++) *d++ = xrgbColor(src[x], alpha);
            size_t width = sizeof(uint32_t) * (size_t)(x1 - x0) * scale;
            for (int k = 1; k < scale; k++) memcpy(row + (size_t)k * outPitch, row, width);
            x0 = x1;
        }
    }
}

int viewToScreen(const View& v, int windowPoint, int offset) {
    int pixel = (int)((float)windowPoint * v.pixelsPerPoint) - offset;
    // Rounds toward minus infinity, so the bar left of the screen reads as negative.
    return pixel >= 0 ? pixel / v.scale : -((-pixel + v.scale - 1) / v.scale);
}

int presenterOpen(SDL_Window* gameWindow) {
    window = gameWindow;
    surfaceW = surfaceH = 0;
    surfaceShown = nullptr;
    surfacePixels = nullptr;
    lastShownValid = 0;
    lastPresentUs = stepDeadlineUs = 0;
    vsynced = 0;
    if (!wantsSoftwareRenderer()) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        SDL_RendererInfo info;
        if (renderer && (SDL_GetRendererInfo(renderer, &info) != 0 || strcmp(info.name, "software") == 0 ||
                         (strncmp(info.name, "opengl", 6) == 0 && softwareGl()))) {
            SDL_DestroyRenderer(renderer);
            renderer = nullptr;
        }
    }
    if (renderer) {
        SDL_RendererInfo info;
        vsynced = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
        SDL_RenderSetLogicalSize(renderer, SCREEN_W, SCREEN_H);
        SDL_RenderSetIntegerScale(renderer, SDL_TRUE);
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, SCREEN_W, SCREEN_H);
        if (texture) return 1;
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
    }
    // Left to itself SDL backs the window surface with a GPU texture, the very path given up
    // here: ask for the platform's plain framebuffer (shared memory on X11).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_GetWindowSurface(window) != nullptr;
}

void presenterClose() {
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    texture = nullptr;
    renderer = nullptr;
    window = nullptr;
}

void presenterPaceTo(int64_t counterMicros) { stepDeadlineUs = counterMicros; }

void presenterRedrawAll() { surfaceW = surfaceH = 0; }

void presenterShow(const uint16_t* rowMajor) {
    if (!window) return;
#ifdef __EMSCRIPTEN__
    presentToCanvas(rowMajor);
    return;  // the browser paces frames itself, one per animation frame
#endif
    if (renderer) presentThroughRenderer(rowMajor);
    else presentThroughSurface(rowMajor);
    paceToDisplay();  // an unchanged frame waits too: the loop's pace is the same either way
}

void presenterWindowPoint(int screenX, int screenY, int* windowX, int* windowY) {
    if (renderer) {
        SDL_RenderLogicalToWindow(renderer, screenX + 0.5f, screenY + 0.5f, windowX, windowY);
        return;
    }
    float perPoint = view.pixelsPerPoint > 0 ? view.pixelsPerPoint : 1.0f;
    *windowX = (int)((float)(view.x + screenX * view.scale + view.scale / 2) / perPoint);
    *windowY = (int)((float)(view.y + screenY * view.scale + view.scale / 2) / perPoint);
}

int presenterScreenX(int windowX) { return renderer ? windowX : viewToScreen(view, windowX, view.x); }
int presenterScreenY(int windowY) { return renderer ? windowY : viewToScreen(view, windowY, view.y); }
