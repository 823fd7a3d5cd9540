#include "sound_synth.h"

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
    float v = (float)std::sin(TWO_PI * phase);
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

void Svf::run(float x, float cutoff, float q, float rate) {
    if (cutoff > rate * 0.45f) cutoff = rate * 0.45f;
    if (cutoff < 10) cutoff = 10;
    float g = (float)std::tan(3.141592653589793 * cutoff / rate);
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
    float a = 1.0f - (float)std::exp(-TWO_PI * cutoff / rate);
    z += a * (x - z);
    return z;
}

float adsr(float t, float attack, float decay, float sustain, float release, float gateSeconds) {
    auto held = [&](float u) {
        if (u < attack) return u / attack;
        return sustain + (1.0f - sustain) * (float)std::exp(-(u - attack) / (decay > 1e-4f ? decay : 1e-4f));
    };
    if (t < 0) return 0;
    if (t < gateSeconds) return held(t);
    float r = t - gateSeconds;
    if (r >= release * 6) return 0;
    return held(gateSeconds) * (float)std::exp(-r / (release > 1e-4f ? release : 1e-4f));
}

float expDecay(float t, float halfLife, float attack) {
    if (t < 0) return 0;
    float a = t < attack ? t / attack : 1.0f;
    return a * (float)std::exp2(-t / halfLife);
}

double noteHz(double note) { return 440.0 * std::exp2((note - 69.0) / 12.0); }

void normalize(Wave& w, float peak) {
    float m = 0;
    for (float v : w) m = std::fabs(v) > m ? std::fabs(v) : m;
    if (m <= 0) return;
    float k = peak / m;
    for (float& v : w) v *= k;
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

int writeRaw(const std::string& path, const Wave& w) {
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) {
        fprintf(stderr, "datagen: cannot write %s\n", path.c_str());
        return 0;
    }
    std::vector<unsigned char> bytes(w.size() * 2);
    for (size_t i = 0; i < w.size(); i++) {
        float v = w[i] * 32767.0f;
        if (v > 32767.0f) v = 32767.0f;
        if (v < -32768.0f) v = -32768.0f;
        int s = (int)std::lround(v);
        bytes[2 * i] = (unsigned char)(s & 0xFF);
        bytes[2 * i + 1] = (unsigned char)((s >> 8) & 0xFF);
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
