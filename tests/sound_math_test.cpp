// The generator's own mathematical functions against the C library's, over the arguments the
// sounds use: the same values to within rounding, so the sounds are what they were meant to be.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "sound_math.h"

namespace {

struct Case {
    const char* name;
    double (*ours)(double);
    double (*theirs)(double);
    double from, to;
    double tolerance;  // relative to max(1, |value|)
};

TEST(SoundMath, AgreesWithTheLibraryOverTheRangesTheSoundsUse) {
    const Case cases[] = {
        {"exp", [](double x) { return sm::exp(x); }, [](double x) { return std::exp(x); }, -700, 700, 1e-14},
        {"exp2", [](double x) { return sm::exp2(x); }, [](double x) { return std::exp2(x); }, -1000, 1000, 1e-14},
        // Phases of additive oscillators and vibratos reach a few thousand radians.
        {"sin", [](double x) { return sm::sin(x); }, [](double x) { return std::sin(x); }, -5000, 5000, 1e-12},
        {"cos", [](double x) { return sm::cos(x); }, [](double x) { return std::cos(x); }, -5000, 5000, 1e-12},
        {"tan", [](double x) { return sm::tan(x); }, [](double x) { return std::tan(x); }, -1.57, 1.57, 1e-13},
        {"tanh", [](double x) { return sm::tanh(x); }, [](double x) { return std::tanh(x); }, -30, 30, 1e-14},
    };
    for (const Case& c : cases) {
        const int steps = 200001;
        double worst = 0, at = 0;
        for (int i = 0; i < steps; i++) {
            double x = c.from + (c.to - c.from) * i / (steps - 1);
            double want = c.theirs(x);
            double error = std::fabs(c.ours(x) - want) / std::fmax(1.0, std::fabs(want));
            if (error > worst) worst = error, at = x;
        }
        EXPECT_LE(worst, c.tolerance) << c.name << " is off by " << worst << " at " << at;
    }
}

TEST(SoundMath, FloatArgumentsRoundOnceFromDouble) {
    const float xs[] = {-3.5f, -0.001f, 0.0f, 0.25f, 1.0f, 7.75f};
    for (float x : xs) {
        EXPECT_EQ(sm::exp(x), (float)std::exp((double)x)) << x;
        EXPECT_EQ(sm::sin(x), (float)std::sin((double)x)) << x;
        EXPECT_EQ(sm::tanh(x), (float)std::tanh((double)x)) << x;
    }
}

}  // namespace
