#include "sound_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Removes the step discontinuity of a naive saw or square at the wrap.
double polyBlep(double t, double dt) {
    if (dt <= 0) return 0;
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0;
}

void advance(double& phase, double step) {
    phase += step;
    phase -= std::floor(phase);
}

}  // namespace

float Osc::sine(double step) {
    float v = (float)sm::sin(TWO_PI * phase);
    advance(phase, step);
    return v;
}

float Osc::saw(double step) {
    double v = 2.0 * phase - 1.0 - polyBlep(phase, step);
    advance(phase, step);
    return (float)v;
}

float Osc::square(double step, double width) {
    double v = phase < width ? 1.0 : -1.0;
    v += polyBlep(phase, step);
    double shifted = phase - width;
    shifted -= std::floor(shifted);
    v -= polyBlep(shifted, step);
    advance(phase, step);
    return (float)v;
}

float Osc::triangle(double step) {
    double v = phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
    advance(phase, step);
    return (float)v;
}

namespace {
// Harmonics kept: those below 0.45 of the rate, a little under the Nyquist limit.
int harmonicsBelowNyquist(double step) { return step > 0 ? (int)(0.45 / step) : 0; }
}  // namespace

// Fourier series of a pulse that is +1 for the first width of the cycle and -1 after it,
// without its mean: sum of 4 / (n pi) sin(n pi width) cos(2 pi n (phase - width / 2)).
float Osc::additivePulse(double step, double width) {
    const double PI = TWO_PI / 2;
    double v = 0, centre = phase - width / 2;
    for (int n = 1, top = harmonicsBelowNyquist(step); n <= top; n++)
        v += 4.0 / (n * PI) * sm::sin(n * PI * width) * sm::cos(TWO_PI * n * centre);
    advance(phase, step);
    return (float)v;
}

// Odd harmonics falling as 1 / n squared, in the phase of triangle(): -1 at phase 0, +1 at 0.5.
float Osc::additiveTriangle(double step) {
    const double PI = TWO_PI / 2;
    double v = 0;
    for (int n = 1, top = harmonicsBelowNyquist(step); n <= top; n += 2) v -= sm::cos(TWO_PI * n * phase) / (n * n);
    advance(phase, step);
    return (float)(v * 8.0 / (PI * PI));
}

void Svf::run(float x, float cutoff, float q, float rate) {
    if (cutoff > rate * 0.45f) cutoff = rate * 0.45f;
    if (cutoff < 10) cutoff = 10;
    float g = (float)sm::tan(3.141592653589793 * cutoff / rate);
    float k = 1.0f / (q > 0.05f ? q : 0.05f);
    float a1 = 1.0f / (1.0f + g * (g + k)), a2 = g * a1, a3 = g * a2;
    float v3 = x - ic2;
    float v1 = a1 * ic1 + a2 * v3;
    float v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2 * v1 - ic1;
    ic2 = 2 * v2 - ic2;
    low = v2;
    band = v1;
    high = x - k * v1 - v2;
}

float OnePole::lowpass(float x, float cutoff, float rate) {
    float a = 1.0f - (float)sm::exp(-TWO_PI * cutoff / rate);
    z += a * (x - z);
    return z;
}

float adsr(float t, float attack, float decay, float sustain, float release, float gateSeconds) {
    auto held = [&](float u) {
        if (u < attack) return u / attack;
        return sustain + (1.0f - sustain) * (float)sm::exp(-(u - attack) / (decay > 1e-4f ? decay : 1e-4f));
    };
    if (t < 0) return 0;
    if (t < gateSeconds) return held(t);
    float r = t - gateSeconds;
    if (r >= release * 6) return 0;
    return held(gateSeconds) * (float)sm::exp(-r / (release > 1e-4f ? release : 1e-4f));
}

float expDecay(float t, float halfLife, float attack) {
    if (t < 0) return 0;
    float a = t < attack ? t / attack : 1.0f;
    return a * (float)sm::exp2(-t / halfLife);
}

double noteHz(double note) { return 440.0 * sm::exp2((note - 69.0) / 12.0); }

namespace {
// One pass of a one-pole high-pass at 5 Hz; state carries over between calls.
struct DcBlocker {
    double a, lastIn = 0, lastOut = 0;
    explicit DcBlocker(int rate) : a(sm::exp(-TWO_PI * 5.0 / rate)) {}
    void run(Wave& w, const Wave& in) {
        for (size_t i = 0; i < in.size(); i++) {
            lastOut = a * (lastOut + in[i] - lastIn);
            lastIn = in[i];
            w[i] = (float)lastOut;
        }
    }
};

double mean(const Wave& w) {
    double sum = 0;
    for (float v : w) sum += v;
    return w.empty() ? 0 : sum / w.size();
}
}  // namespace

void removeDc(Wave& w, int rate) {
    if (w.size() < 3) return;
    DcBlocker hp(rate);
    Wave in = w;
    hp.run(w, in);
    size_t n = w.size();
    double bumpSum = 0;
    for (size_t i = 0; i < n; i++) bumpSum += 0.5 - 0.5 * sm::cos(TWO_PI * i / (n - 1));
    double k = mean(w) * n / bumpSum;
    for (size_t i = 0; i < n; i++) w[i] -= (float)(k * (0.5 - 0.5 * sm::cos(TWO_PI * i / (n - 1))));
}

void removeDcLoop(Wave& w, int rate) {
    DcBlocker hp(rate);
    Wave in = w;
    for (int pass = 0; pass < 3; pass++) hp.run(w, in);
    float m = (float)mean(w);
    for (float& v : w) v -= m;
}

double rmsLevel(const Wave& w) {
    double sum = 0;
    for (float v : w) sum += (double)v * v;
    return w.empty() ? 0 : std::sqrt(sum / w.size());
}

namespace {
// The gain that keeps every sample at or under ceiling, changing smoothly: the gain each sample
// needs, its minimum over +-ahead samples, averaged over the same span (so the gain never exceeds
// what any sample needs and ramps over 2 * ahead), and a slow recovery after. A loop's ends meet;
// a one-shot's samples outside it count as silence.
void limitPeaks(Wave& w, int rate, float ceiling, int loops) {
    int n = (int)w.size(), ahead = rate / 500;
    if (n == 0) return;
    auto wrap = [n, loops](int i) { return loops ? (i % n + n) % n : i < 0 ? 0 : i >= n ? n - 1 : i; };
    std::vector<float> held(n, 1.0f), gain(n);
    // Few samples stick out, so each spreads its need over its neighbours.
    for (int i = 0; i < n; i++) {
        if (std::fabs(w[i]) <= ceiling) continue;
        float need = ceiling / std::fabs(w[i]);
        for (int j = -ahead; j <= ahead; j++) held[wrap(i + j)] = std::min(held[wrap(i + j)], need);
    }
    double sum = 0;
    for (int j = -ahead; j <= ahead; j++) sum += held[wrap(j)];
    for (int i = 0; i < n; i++) {
        gain[i] = (float)(sum / (2 * ahead + 1));
        sum += held[wrap(i + ahead + 1)] - held[wrap(i - ahead)];
    }
    double recover = 1.0 - sm::exp(-1.0 / (0.08 * rate)), env = 1.0;
    for (int pass = loops ? 0 : 1; pass < 2; pass++)
        for (int i = 0; i < n; i++) {
            env = std::min((double)gain[i], env + (1.0 - env) * recover);
            if (pass == 1) w[i] *= (float)env;
        }
    for (float& v : w) v = std::max(-ceiling, std::min(ceiling, v));  // rounding only
}
}  // namespace

namespace {
// Scales the wave until measure says it is at target with no sample above ceiling: limiting
// lowers the level a little, so a few rounds bring it back.
void levelWith(Wave& w, int rate, double target, float ceiling, int loops, int rounds,
               double (*measure)(const Wave& w, int rate)) {
    double level = measure(w, rate);
    if (level <= 0) return;
    double gain = target / level;
    Wave out;
    for (int round = 0; round < rounds; round++) {
        out = w;
        for (float& v : out) v *= (float)gain;
        limitPeaks(out, rate, ceiling, loops);
        gain *= target / measure(out, rate);
    }
    w = out;
}
}  // namespace

void levelLoop(Wave& w, int rate, float rms, float ceiling) {
    levelWith(w, rate, rms, ceiling, 1, 6, [](const Wave& x, int) { return rmsLevel(x); });
}

double loudestWindow(const Wave& w, int rate, float seconds) {
    size_t span = (size_t)(seconds * rate);
    if (span == 0 || w.empty()) return 0;
    // Running sum of squares; a sound shorter than the window is measured over the whole window.
    double sum = 0, best = 0;
    for (size_t i = 0; i < w.size(); i++) {
        sum += (double)w[i] * w[i];
        if (i >= span) sum -= (double)w[i - span] * w[i - span];
        best = std::max(best, sum);
    }
    return std::sqrt(best / span);
}

void levelEffect(Wave& w, int rate, float loudness, float ceiling) {
    levelWith(w, rate, loudness, ceiling, 0, 8, [](const Wave& x, int r) { return loudestWindow(x, r); });
}

void fadeEdges(Wave& w, int rate, float seconds) {
    int n = (int)(seconds * rate);
    if (n * 2 > (int)w.size()) n = (int)w.size() / 2;
    for (int i = 0; i < n; i++) {
        float g = (float)i / n;
        w[i] *= g;
        w[w.size() - 1 - i] *= g;
    }
}

std::vector<int16_t> toSamples(const Wave& w) {
    std::vector<int16_t> samples(w.size());
    for (size_t i = 0; i < w.size(); i++) {
        float v = w[i] * 32767.0f;
        if (v > 32767.0f) v = 32767.0f;
        if (v < -32768.0f) v = -32768.0f;
        samples[i] = (int16_t)std::lround(v);
    }
    return samples;
}

int writeRaw(const std::string& path, const std::vector<int16_t>& samples) {
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) {
        fprintf(stderr, "datagen: cannot write %s\n", path.c_str());
        return 0;
    }
    std::vector<unsigned char> bytes(samples.size() * 2);
    for (size_t i = 0; i < samples.size(); i++) {
        bytes[2 * i] = (unsigned char)(samples[i] & 0xFF);
        bytes[2 * i + 1] = (unsigned char)((samples[i] >> 8) & 0xFF);
    }
    size_t written = fwrite(bytes.data(), 1, bytes.size(), f);
    int ok = fclose(f) == 0 && written == bytes.size();
    if (!ok) fprintf(stderr, "datagen: cannot write %s\n", path.c_str());
    return ok;
}

float Voice3::sample(double pitchHz, const float formants[3], float breath, Rng& rng, float rate) {
    // A saw is rich in harmonics like a glottal pulse; a little noise makes it breathy.
    float src = glottis.saw(pitchHz / rate) * (1.0f - breath) + rng.bipolar() * breath;
    f1.run(src, formants[0], 6.0f, rate);
    f2.run(src, formants[1], 8.0f, rate);
    f3.run(src, formants[2], 10.0f, rate);
    return f1.band + 0.6f * f2.band + 0.3f * f3.band;
}
