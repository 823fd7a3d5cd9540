// The generated sounds, measured as files: no DC offset, peaks within the headroom the mixer
// needs for its sum of voices, and the music tracks equally loud.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "test_support.h"

namespace {

// The headroom the generator leaves, as parts of full scale: ten effect voices and two music
// voices, each mixed at a quarter of its level, stay under full scale together.
const double EFFECT_PEAK = 0.3;
const double MUSIC_CEILING = 0.5;

const char* const effects[] = {
    "generalsfx8.raw", "generalsfx48.raw", "maximize03.raw", "minimize3.raw", "zwiff.raw",
    "DESTROY.raw",     "chomp.raw",        "fizz.raw",       "doh.raw",       "cleep2.raw",
    "scream.raw",      "scoreup.raw",      "fearme1.raw",    "electron.raw",  "monkey.raw",
};
const char* const tracks[] = {"coolcat.raw",      "claudioa.raw",      "percmysterya.raw",
                              "burningloveb.raw", "slowbassorgan.raw", "spacemonkey.raw"};

struct Levels {
    size_t samples = 0;
    double mean = 0, peak = 0, rms = 0;  // parts of full scale (32768)
};

Levels measure(const std::string& name) {
    std::vector<unsigned char> bytes = readFileBytes(std::string(ZAPBLOK_BUILD_DIR) + "/Sound/" + name);
    Levels l;
    l.samples = bytes.size() / 2;
    double sum = 0, squares = 0;
    for (size_t i = 0; i < l.samples; i++) {
        double v = (int16_t)(bytes[2 * i] | bytes[2 * i + 1] << 8) / 32768.0;
        sum += v;
        squares += v * v;
        l.peak = std::max(l.peak, std::fabs(v));
    }
    if (l.samples) {
        l.mean = sum / l.samples;
        l.rms = std::sqrt(squares / l.samples);
    }
    return l;
}

double decibels(double level) { return 20 * std::log10(level); }

TEST(GeneratedSounds, EffectsHaveNoDcAndOnePeakLevel) {
    for (const char* name : effects) {
        SCOPED_TRACE(name);
        Levels l = measure(name);
        ASSERT_GT(l.samples, 1000u);
        EXPECT_LT(std::fabs(l.mean), 0.001);  // 33 of 32768
        EXPECT_LE(l.peak, EFFECT_PEAK + 1 / 32768.0);
        EXPECT_GE(l.peak, EFFECT_PEAK * 0.99);  // normalised, not merely quiet
    }
}

TEST(GeneratedSounds, MusicTracksHaveNoDcStayUnderTheCeilingAndMatchInLoudness) {
    double loudest = -100, quietest = 0;
    for (const char* name : tracks) {
        SCOPED_TRACE(name);
        Levels l = measure(name);
        ASSERT_GT(l.samples, 11025u * 10);
        EXPECT_LT(std::fabs(l.mean), 0.001);
        EXPECT_LE(l.peak, MUSIC_CEILING + 1 / 32768.0);
        loudest = std::max(loudest, decibels(l.rms));
        quietest = std::min(quietest, decibels(l.rms));
    }
    EXPECT_LE(loudest - quietest, 1.0);
    EXPECT_GT(quietest, -30.0);
}

}  // namespace
