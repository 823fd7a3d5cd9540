// Small synthesis kit for the game's sounds: oscillators, envelopes, filters, noise and the
// writer of headerless 16-bit files. Everything is deterministic: the same bytes on every run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sound_math.h"

typedef std::vector<float> Wave;

const double TWO_PI = 6.283185307179586;

// A small xorshift generator, so the noise never depends on the C library.
struct Rng {
    uint32_t state;
    explicit Rng(uint32_t seed) : state(seed ? seed : 1u) {}
    uint32_t next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    float bipolar() { return (float)((next() >> 8) * (2.0 / 16777216.0) - 1.0); }  // -1 .. 1
    float unit() { return (float)((next() >> 8) * (1.0 / 16777216.0)); }           // 0 .. 1
    int below(int n) { return (int)(next() % (uint32_t)n); }
};

// Band-limited oscillators: phase in cycles (0..1), step = frequency / rate.
struct Osc {
    double phase = 0;
    float sine(double step);
    float saw(double step);
    float square(double step, double width = 0.5);
    float triangle(double step);
    // Additive forms: every harmonic below the Nyquist limit and none above, so nothing folds
    // back however high the note. No DC: a narrow pulse swings around zero.
    float additiveSquare(double step) { return additivePulse(step, 0.5); }
    float additivePulse(double step, double width);
    float additiveTriangle(double step);
};

// Topology-preserving state-variable filter: stable at every cutoff below half the rate.
struct Svf {
    float ic1 = 0, ic2 = 0;
    float low = 0, band = 0, high = 0;
    void run(float x, float cutoff, float q, float rate);
};

struct OnePole {
    float z = 0;
    float lowpass(float x, float cutoff, float rate);
    float highpass(float x, float cutoff, float rate) { return x - lowpass(x, cutoff, rate); }
};

// Attack, exponential decay to sustain, release after gateSeconds.
float adsr(float t, float attack, float decay, float sustain, float release, float gateSeconds);
// 1 at t = 0 falling by half every halfLife seconds, with a short fade-in against clicks.
float expDecay(float t, float halfLife, float attack = 0.002f);
// Frequency of a MIDI note number.
double noteHz(double note);

// Removes DC from a one-shot: a 5 Hz high-pass from silence, then whatever mean is left taken
// out under a raised-cosine bump, so the first and last samples stay where they were.
void removeDc(Wave& w, int rate);
// The same for a loop: the high-pass runs round the loop until its state settles, so the
// seam stays seamless.
void removeDcLoop(Wave& w, int rate);
// Root mean square level (0..1 of full scale).
double rmsLevel(const Wave& w);
// Brings a loop to the given RMS level with no sample above ceiling: a look-ahead peak limiter
// (2 ms ahead, 80 ms release, running round the loop) takes off what sticks out.
void levelLoop(Wave& w, int rate, float rms, float ceiling);
// The root mean square of the loudest stretch of the given length (0..1 of full scale): how
// loud a short sound is heard, which its peak does not tell.
double loudestWindow(const Wave& w, int rate, float seconds = 0.4f);
// Brings a one-shot's loudest 400 ms to the given level with no sample above ceiling, the same
// limiter taking off what sticks out (sounds with high peaks and little body come out denser).
void levelEffect(Wave& w, int rate, float loudness, float ceiling);
// Short fades at both ends so a one-shot starts and stops without a click.
void fadeEdges(Wave& w, int rate, float seconds = 0.004f);
// The wave as 16-bit signed samples, rounded and clipped to full scale.
std::vector<int16_t> toSamples(const Wave& w);
// Writes 16-bit signed mono samples, low byte first. Returns 1, or 0 after printing why.
int writeRaw(const std::string& path, const std::vector<int16_t>& samples);

// Formant voice for the cartoon voices: a glottal buzz through three band-pass formants.
struct Voice3 {
    Osc glottis;
    Svf f1, f2, f3;
    float sample(double pitchHz, const float formants[3], float breath, Rng& rng, float rate);
};
