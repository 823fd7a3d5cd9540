#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/platform.h"
#include "platform/wave_out.h"
#include "shell/main_loop.h"
#include "sound/mixer.h"
#include "sound/sample_bank.h"
#include "test_support.h"

namespace {

uint32_t le(const std::vector<unsigned char>& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; i--) v = (v << 8) | b[at + i];
    return v;
}

void expectWavHeader(const std::vector<unsigned char>& b, uint32_t dataBytes) {
    ASSERT_EQ(b.size(), 44 + dataBytes);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
    EXPECT_EQ(le(b, 4, 4), 36 + dataBytes);
    EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(le(b, 16, 4), 16u);
    EXPECT_EQ(le(b, 20, 2), 1u);       // PCM
    EXPECT_EQ(le(b, 22, 2), 1u);       // mono
    EXPECT_EQ(le(b, 24, 4), 22050u);
    EXPECT_EQ(le(b, 28, 4), 44100u);
    EXPECT_EQ(le(b, 32, 2), 2u);
    EXPECT_EQ(le(b, 34, 2), 16u);
    EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
    EXPECT_EQ(le(b, 40, 4), dataBytes);
}

}  // namespace

TEST(SoundWaveOut, HeadlessDeviceFinishesBuffersOnTheVirtualClock) {
    resetGameForTest();
    headlessSetCounter(0);
    startTiming();
    ASSERT_EQ(openSound(), 1);
    mixingEnabled = 1;
    startSound();
    EXPECT_EQ(writeIndex, 3);
    // Buffer n is done at n * 1024 / 22050 s: 46439.9 us, 92879.8 us, ...
    struct Step {
        int64_t counter;
        int writeIndex;
    } steps[] = {{46439, 3}, {46440, 4}, {92879, 4}, {92880, 5}, {500000, 13}};
    for (const Step& s : steps) {
        headlessSetCounter(s.counter);
        waveOutHeadlessAdvance();
        EXPECT_EQ(writeIndex, s.writeIndex) << s.counter;
    }
    closeSound();
}

TEST(SoundWaveOut, WavRecordsEveryQueuedBufferWithAValidHeader) {
    resetGameForTest();
    std::string dir = makeTempDir("wav_record");
    std::string path = dir + "out.wav";
    platformOptions.wavPath = path.c_str();
    headlessSetCounter(0);
    startTiming();
    appActive = 1;
    ASSERT_EQ(openSound(), 1);
    mixingEnabled = 1;
    startSound();
    SampleSlot& s = sampleSlots[1];
    s.data = new int16_t[3000];
    for (int i = 0; i < 3000; i++) s.data[i] = (int16_t)(i % 2 ? -1000 : 1000);
    s.length = 3000;
    s.group = GROUP_EFFECTS;

    // One pass per virtual millisecond, as the headless main loop does; the sound is asked for
    // at 100 ms, 7 ms after the mix at 93 ms.
    for (int ms = 1; ms <= 200; ms++) {
        headlessSetCounter(ms * 1000);
        waveOutHeadlessAdvance();
        if (ms == 100) playSample(1);
    }
    // Three silent start buffers and four mixed ones; the header is already complete.
    std::vector<unsigned char> b = readFileBytes(path);
    expectWavHeader(b, 7 * 2048);
    closeSound();
    b = readFileBytes(path);
    expectWavHeader(b, 7 * 2048);
    if (b.size() != 44 + 7 * 2048) return;

    std::vector<int> samples;
    for (size_t at = 44; at < b.size(); at += 2) samples.push_back((int16_t)le(b, at, 2));
    int start = 5 * 1024 + 154;  // (93000 - 100000) * 22050 / 1000000 = -154
    for (int i = 0; i < start; i++) ASSERT_EQ(samples[i], 0) << i;
    EXPECT_EQ(samples[start], (1000 * 255) >> 9);
    EXPECT_EQ(samples[start + 1], (-1000 * 255) >> 9);  // low byte first, sign kept
    EXPECT_EQ(samples[7 * 1024 - 1], (-1000 * 255) >> 9);
}

TEST(SoundWaveOut, DesktopDevicePlaysQueuedBuffersAndReportsThem) {
    resetGameForTest();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    platformOptions.headless = 0;
    static std::atomic<int> finished;
    finished = 0;
    int opened = waveOutOpenDevice([] { finished++; });
    ASSERT_EQ(opened, WAVE_OK);
    std::vector<int16_t> silence(1024, 0);
    for (int i = 0; i < 3; i++) EXPECT_EQ(waveOutWriteBuffer(silence.data(), 1024), WAVE_OK);
    // The device plays in real time; nothing here fails for being slow, only for never finishing.
    for (int wait = 0; wait < 1000 && finished < 3; wait++) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    waveOutCloseDevice();
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(finished.load(), 3);  // silence played after the queue ran dry is not reported
    EXPECT_EQ(waveOutWriteBuffer(silence.data(), 1024), WAVE_ERR_NODEVICE);
    platformOptions.headless = 1;
}

TEST(SoundWaveOut, NoAudioDeviceMeansSilentGame) {
    resetGameForTest();
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    platformOptions.headless = 0;
    EXPECT_EQ(openSound(), 0);
    unsetenv("SDL_AUDIODRIVER");
    platformOptions.headless = 1;
    EXPECT_EQ(mixingEnabled, 0);
    // Voices are still recorded, and never mixed.
    playSample(1);
    EXPECT_EQ(voiceCount, 1);
}
