// The desktop's sound output: the master gain, and a quiet failure without a sound card.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/output_gain.h"
#include "platform/platform.h"
#include "platform/wave_out.h"
#include "test_support.h"

namespace {

TEST(OutputGain, RaisesAndSaturatesWithoutWrappingRound) {
    struct Case {
        int16_t in;
        int gainQ8;
        int16_t out;
    } cases[] = {
        {1000, 1536, 6000},     {-1000, 1536, -6000},   {0, 1536, 0},
        {5461, 1536, 32766},    {5462, 1536, 32767},    {20000, 1536, 32767},  // held at full scale
        {-5461, 1536, -32766},  {-5462, 1536, -32768},  {-32768, 1536, -32768},
        {32767, 256, 32767},    {-32768, 256, -32768},  {100, 128, 50},  // unity and below
    };
    for (const Case& c : cases) {
        int16_t s = c.in;
        applyOutputGain(&s, 1, c.gainQ8);
        EXPECT_EQ(s, c.out) << c.in << " x " << c.gainQ8;
    }
}

// Without a sound card the sound library must not print on its own: the game's message is the
// only line the player sees.
TEST(SoundOutput, FailingToOpenPrintsNothingOfItsOwn) {
    resetGameForTest();
    platformOptions.headless = 0;
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    std::string log = makeTempDir("stderr") + "err.txt";
    fflush(stderr);
    int saved = dup(2);
    int to = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(to, 2);
    close(to);
    int result = waveOutOpenDevice(nullptr);
    fflush(stderr);
    dup2(saved, 2);
    close(saved);
    unsetenv("SDL_AUDIODRIVER");
    if (result == WAVE_OK) {
        waveOutCloseDevice();
        platformOptions.headless = 1;
        GTEST_SKIP() << "this machine has a sound card";
    }
    EXPECT_STRNE(waveOutErrorText(), "");  // kept for the game's own line
    platformOptions.headless = 1;
    std::vector<unsigned char> printed = readFileBytes(log);
    EXPECT_EQ(std::string(printed.begin(), printed.end()), "");
}

}  // namespace
