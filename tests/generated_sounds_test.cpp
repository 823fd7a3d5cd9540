// The generated sounds, measured as files: no DC offset, peaks within the headroom the mixer
// needs for its sum of voices, effects as loud as their part in the mix, nothing folded back from
// above the top of the band, and the music tracks equally loud.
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
    "chime.raw",
};
const char* const tracks[] = {"coolcat.raw",      "claudioa.raw",      "percmysterya.raw",
                              "burningloveb.raw", "slowbassorgan.raw", "spacemonkey.raw"};

struct Levels {
    size_t samples = 0;
    double mean = 0, peak = 0, rms = 0;  // parts of full scale (32768)
};

std::vector<double> readSound(const std::string& name) {
    std::vector<unsigned char> bytes = readFileBytes(std::string(ZAPBLOK_BUILD_DIR) + "/Sound/" + name);
    std::vector<double> w(bytes.size() / 2);
    for (size_t i = 0; i < w.size(); i++) w[i] = (int16_t)(bytes[2 * i] | bytes[2 * i + 1] << 8) / 32768.0;
    return w;
}

Levels measure(const std::string& name) {
    std::vector<double> w = readSound(name);
    Levels l;
    l.samples = w.size();
    double sum = 0, squares = 0;
    for (double v : w) {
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

// Short-term loudness: the RMS of the loudest 400 ms, a sound shorter than that measured over
// the whole 400 ms, in dB of full scale.
double loudestWindowDb(const std::vector<double>& w, int rate) {
    size_t span = (size_t)(0.4 * rate);
    double sum = 0, best = 0;
    for (size_t i = 0; i < w.size(); i++) {
        sum += w[i] * w[i];
        if (i >= span) sum -= w[i - span] * w[i - span];
        best = std::max(best, sum);
    }
    return 10 * std::log10(best / span);
}

// The share of a sound's energy above a frequency, in dB: Hann-windowed frames of 512 samples,
// each bin by direct summation.
double energyAboveDb(const std::vector<double>& w, int rate, double hz) {
    const int N = 512;
    const double PI = 3.141592653589793;
    double above = 0, total = 0;
    for (size_t start = 0; start + N <= w.size(); start += N / 2)
        for (int k = 1; k < N / 2; k++) {
            double re = 0, im = 0;
            for (int n = 0; n < N; n++) {
                double x = w[start + n] * (0.5 - 0.5 * std::cos(2 * PI * n / N));
                re += x * std::cos(2 * PI * k * n / N);
                im -= x * std::sin(2 * PI * k * n / N);
            }
            double e = re * re + im * im;
            total += e;
            if (k * (double)rate / N >= hz) above += e;
        }
    return 10 * std::log10(above / total + 1e-30);
}

int rateOf(const std::string& name) { return name == "scream.raw" || name == "monkey.raw" ? 11025 : 22050; }

double musicRmsDb() {
    double sum = 0;
    for (const char* name : tracks) sum += decibels(measure(name).rms);
    return sum / (sizeof tracks / sizeof tracks[0]);
}

TEST(GeneratedSounds, EffectsHaveNoDcAndStayInTheHeadroom) {
    for (const char* name : effects) {
        SCOPED_TRACE(name);
        Levels l = measure(name);
        ASSERT_GT(l.samples, 1000u);
        EXPECT_LT(std::fabs(l.mean), 0.001);  // 33 of 32768
        EXPECT_LE(l.peak, EFFECT_PEAK + 1 / 32768.0);
    }
}

// Heard by their loudest 400 ms against the music: the menu click under a ball's hit, the hit
// well under the music it repeats over, catches and losses clearly over it, the blasts and the
// big voices loudest of all.
TEST(GeneratedSounds, EffectsAreAsLoudAsTheirPartInTheMix) {
    enum Role { INTERFACE, HIT, EVENT, BIG };
    const struct {
        const char* name;
        Role role;
    } cases[] = {
        {"cleep2.raw", INTERFACE},   {"electron.raw", HIT},      {"generalsfx8.raw", EVENT}, {"generalsfx48.raw", EVENT},
        {"maximize03.raw", EVENT},   {"minimize3.raw", EVENT},   {"zwiff.raw", EVENT},       {"fizz.raw", EVENT},
        {"chomp.raw", EVENT},        {"doh.raw", EVENT},         {"scoreup.raw", EVENT},     {"monkey.raw", EVENT},
        {"chime.raw", EVENT},
        {"DESTROY.raw", BIG},        {"scream.raw", BIG},        {"fearme1.raw", BIG},
    };
    double lowest[4] = {0, 0, 0, 0}, highest[4] = {-100, -100, -100, -100};
    for (const auto& c : cases) {
        double db = loudestWindowDb(readSound(c.name), rateOf(c.name));
        lowest[c.role] = std::min(lowest[c.role], db);
        highest[c.role] = std::max(highest[c.role], db);
    }
    double music = musicRmsDb();
    EXPECT_LT(highest[INTERFACE], lowest[HIT]);
    EXPECT_LE(highest[HIT], music - 6.0);
    EXPECT_GE(lowest[EVENT], music + 2.0);
    EXPECT_GE(lowest[BIG], highest[EVENT] + 2.0);
}

// A ball's hit fires up to fifteen times a second at one pitch, five copies at most at a time:
// it is short, starts softly, and carries little of its energy low, where copies pile up.
TEST(GeneratedSounds, TheHitSoundIsMadeForRepetition) {
    std::vector<double> hit = readSound("electron.raw");
    EXPECT_LE(hit.size(), (size_t)(0.08 * 22050));
    // Stacked as busy play stacks them: the sum moves no faster than one copy does, so the
    // copies' starts make no click.
    std::vector<double> sum(22050 * 2, 0.0);
    for (size_t start = 0; start < sum.size(); start += 22050 / 15)
        for (size_t i = 0; i < hit.size() && start + i < sum.size(); i++) sum[start + i] += hit[i];
    auto biggestStep = [](const std::vector<double>& w) {
        double step = 0;
        for (size_t i = 1; i < w.size(); i++) step = std::max(step, std::fabs(w[i] - w[i - 1]));
        return step;
    };
    EXPECT_LT(biggestStep(sum), 1.3 * biggestStep(hit));
    double peak = 0, attack = 0;
    for (size_t i = 0; i < hit.size(); i++) {
        peak = std::max(peak, std::fabs(hit[i]));
        if (i < 22050 / 1000) attack = std::max(attack, std::fabs(hit[i]));
    }
    EXPECT_LT(attack, 0.1 * peak);  // its first millisecond
    double shareBelow1kHz = 1.0 - std::pow(10.0, energyAboveDb(hit, 22050, 1000.0) / 10.0);
    EXPECT_LT(shareBelow1kHz, 0.05);
}

// The effects built from oscillators keep their partials under 0.45 of the rate, as the synthesis
// kit's band-limited oscillators do; a naive waveform swept high folds partials back all over
// the band, the top of it included. (The noises have their own air up there.)
TEST(GeneratedSounds, TonalEffectsFoldNothingBackFromAboveTheBand) {
    const char* const tonal[] = {"zwiff.raw",       "maximize03.raw",   "minimize3.raw", "generalsfx8.raw",
                                 "generalsfx48.raw", "scoreup.raw",      "cleep2.raw",    "electron.raw"};
    for (const char* name : tonal) {
        SCOPED_TRACE(name);
        EXPECT_LT(energyAboveDb(readSound(name), 22050, 10000.0), -40.0);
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
