#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/platform.h"
#include "shell/main_loop.h"
#include "sound/mixer.h"
#include "sound/sample_bank.h"
#include "test_support.h"

namespace {

// Puts the given samples into a slot of the effects group, as a loader would.
void fillSlot(int slot, const std::vector<int16_t>& samples) {
    SampleSlot& s = sampleSlots[slot];
    delete[] s.data;
    s.data = new int16_t[samples.size()];
    std::copy(samples.begin(), samples.end(), s.data);  // an empty slot copies nothing
    s.length = (int)samples.size();
    s.group = GROUP_EFFECTS;
    s.loopStart = s.loopEnd = 0;
}

// Mixes one buffer with no device open: the write fails, so the ring index stays and the
// buffer just mixed is waveBuffers[writeIndex].
std::vector<int16_t> mixOne() {
    mixBuffer();
    return std::vector<int16_t>(waveBuffers[writeIndex], waveBuffers[writeIndex] + MIX_BUFFER_SAMPLES);
}

class Mixer : public ::testing::Test {
protected:
    void SetUp() override {
        resetGameForTest();
        headlessSetCounter(5000000);
        startTiming();
        appActive = 1;
        groupGain[GROUP_EFFECTS] = 512;  // unity: (x * 512) >> 9 == x
        mixOne();                        // lastMixTime = now, so new voices start at once
    }
};

}  // namespace

TEST_F(Mixer, VoiceLimitsDropTheExtraRequest) {
    fillSlot(1, std::vector<int16_t>(100, 1));
    for (int i = 0; i < 6; i++) playSample(1);
    EXPECT_EQ(voiceCount, 5);
    for (int i = 0; i < 6; i++) startVoiceExtra(1, 0);
    EXPECT_EQ(voiceCount, 10);
    playSample(1);
    EXPECT_EQ(voiceCount, 10);
}

TEST_F(Mixer, VoiceStartsAsLateAsItWasRequested) {
    fillSlot(1, std::vector<int16_t>(2048, 1000));
    groupGain[GROUP_EFFECTS] = 255;
    headlessSetCounter(5000000 + 10000);  // 10 ms after the last mix
    playSample(1);
    EXPECT_EQ(voices[0].position, -220);
    std::vector<int16_t> out = mixOne();
    EXPECT_EQ(out[219], 0);
    EXPECT_EQ(out[220], (1000 * 255) >> 9);
    EXPECT_EQ(out[1023], (1000 * 255) >> 9);
}

TEST_F(Mixer, OneShotPlaysEachValueOnceAndEnds) {
    fillSlot(1, {100, -200, 300});
    playSample(1);
    std::vector<int16_t> out = mixOne();
    EXPECT_EQ(out[0], 100);
    EXPECT_EQ(out[1], -200);
    EXPECT_EQ(out[2], 300);
    for (int i = 3; i < MIX_BUFFER_SAMPLES; i++) ASSERT_EQ(out[i], 0) << i;
    EXPECT_EQ(voiceCount, 0);
}

TEST_F(Mixer, VoiceMovedIntoAnEndedOnesPlaceIsMixedInTheSameSample) {
    fillSlot(1, {10});
    fillSlot(2, {1000, 2000, 3000});
    playSample(1);
    playSample(2);
    std::vector<int16_t> out = mixOne();
    EXPECT_EQ(out[0], 1010);
    EXPECT_EQ(out[1], 2000);
    EXPECT_EQ(out[2], 3000);
    EXPECT_EQ(out[3], 0);
}

TEST_F(Mixer, LoopRepeatsItsRegionWithoutGapAcrossBuffers) {
    struct Case {
        std::vector<int16_t> samples;
        int loopStart;
        std::vector<int16_t> expected;  // the first values, repeating from the loop start
    } cases[] = {
        {{1, 2, 3}, 0, {1, 2, 3, 1, 2, 3, 1}},
        {{1, 2, 3, 4}, 1, {1, 2, 3, 4, 2, 3, 4, 2}},
    };
    for (const Case& c : cases) {
        SetUp();
        fillSlot(1, c.samples);
        sampleSlots[1].loopStart = c.loopStart;
        setLoopToEnd(1);
        startVoice(1, 1);
        std::vector<int16_t> out = mixOne(), next = mixOne();
        out.insert(out.end(), next.begin(), next.end());
        int period = (int)c.samples.size() - c.loopStart;
        for (size_t i = 0; i < c.expected.size(); i++) EXPECT_EQ(out[i], c.expected[i]) << i;
        for (size_t i = c.samples.size(); i < out.size(); i++)
            ASSERT_EQ(out[i], out[i - period]) << "sample " << i;
        EXPECT_EQ(voiceCount, 1);
    }
}

TEST_F(Mixer, PausedGameGetsSilenceAndVoicesKeepTheirPlace) {
    std::vector<int16_t> ramp(3000);
    for (int i = 0; i < 3000; i++) ramp[i] = (int16_t)i;
    fillSlot(1, ramp);
    ASSERT_EQ(openSound(), 1);
    groupGain[GROUP_EFFECTS] = 512;
    mixingEnabled = 1;
    playSample(1);
    waveCallback();
    int afterFirst = voices[0].position;
    EXPECT_EQ(afterFirst, MIX_BUFFER_SAMPLES);

    appActive = 0;
    int before = writeIndex;
    waveCallback();
    waveCallback();
    EXPECT_EQ(writeIndex, before + 2);  // the device keeps being fed
    for (int i = 0; i < MIX_BUFFER_SAMPLES; i++) ASSERT_EQ(waveBuffers[before][i], 0);
    EXPECT_EQ(voiceCount, 1);
    EXPECT_EQ(voices[0].position, afterFirst);

    appActive = 1;
    int resumed = writeIndex;
    waveCallback();
    EXPECT_EQ(waveBuffers[resumed][0], afterFirst);
}

TEST_F(Mixer, FullScaleVoicesWrapTheSixteenBitSum) {
    struct Case {
        int voiceCount;
        int16_t expected;
    } cases[] = {{1, 16319}, {2, 32638}, {3, (int16_t)(3 * 16319 - 65536)}};
    for (const Case& c : cases) {
        SetUp();
        fillSlot(1, std::vector<int16_t>(10, 32767));
        groupGain[GROUP_EFFECTS] = 255;
        for (int i = 0; i < c.voiceCount; i++) playSample(1);
        EXPECT_EQ(mixOne()[0], c.expected) << c.voiceCount << " voices";
    }
}

TEST_F(Mixer, VoiceOnSlotWithoutDataEndsSilently) {
    fillSlot(2, {5, 5, 5});
    freeSample(2);  // the length stays, the data is gone
    sampleSlots[3].length = 0;
    struct Case {
        int slot, loop;
    } cases[] = {{3, 0}, {2, 0}, {2, 1}};
    for (const Case& c : cases) {
        startVoice(c.slot, c.loop);
        std::vector<int16_t> out = mixOne();
        EXPECT_EQ(out[0], 0);
        EXPECT_EQ(voiceCount, 0) << "slot " << c.slot;
    }
}

TEST_F(Mixer, LoopingVoiceWithoutLoopRegionPlaysOnceAndEnds) {
    fillSlot(1, {7, 8});  // loop end still 0: no region to repeat
    startVoice(1, 1);
    std::vector<int16_t> out = mixOne();
    EXPECT_EQ(out[0], 7);
    EXPECT_EQ(out[1], 8);
    EXPECT_EQ(out[2], 0);
    EXPECT_EQ(voiceCount, 0);
}

TEST_F(Mixer, RemoveVoiceMovesTheLastIntoItsPlace) {
    fillSlot(1, std::vector<int16_t>(100, 1));
    fillSlot(2, std::vector<int16_t>(100, 1));
    fillSlot(3, std::vector<int16_t>(100, 1));
    playSample(1);
    playSample(2);
    playSample(3);
    removeVoice(0);
    ASSERT_EQ(voiceCount, 2);
    EXPECT_EQ(voices[0].slot, 3);
    EXPECT_EQ(voices[1].slot, 2);
    removeVoice(5);  // out of range: nothing happens
    EXPECT_EQ(voiceCount, 2);
}

// The device's thread mixes while the main thread starts voices, reloads and frees slots and
// changes gains: no mix may read freed data (run under ThreadSanitizer or AddressSanitizer).
// Under ThreadSanitizer this shows every piece of state the two threads share is guarded or atomic.
TEST_F(Mixer, MixingConcurrentWithSlotAndVoiceChanges) {
    fillSlot(1, std::vector<int16_t>(300, 100));
    mixingEnabled = 1;
    std::atomic<int> stop(0);
    // A device asks for a buffer now and then; asking back to back would keep the lock from the
    // main thread for seconds on a machine of two cores.
    std::thread device([&] {
        while (!stop.load()) {
            waveCallback();
            std::this_thread::sleep_for(std::chrono::microseconds(20));
        }
    });
    for (int i = 0; i < 3000; i++) {
        int16_t* data = new int16_t[200];
        for (int k = 0; k < 200; k++) data[k] = (int16_t)k;
        {
            std::lock_guard<std::mutex> hold(soundLock);
            sampleSlots[2].data = data;
            sampleSlots[2].length = 200;
            sampleSlots[2].loopEnd = 200;
        }
        startVoice(2, 1);
        startVoiceExtra(1, 0);
        setGroupVolume(GROUP_EFFECTS, i & 255);
        freeSample(2);
        // The main thread pauses and resumes, and screens look at the voice count, without the lock.
        appActive = i & 1;
        if (voiceCount > MAX_VOICES) ADD_FAILURE() << "voice count " << voiceCount;
    }
    stop = 1;
    device.join();
    for (int i = 0; i < voiceCount; i++) EXPECT_NE(voices[i].slot, 2);
}

// The mixer against the rule taken one sample at a time, over several buffers: voices ending on
// the same sample, voices ending mid-buffer with the last one moved into their place, late
// starts, loops and a slot without data. The output and the voice table must match throughout.
TEST_F(Mixer, MixMatchesTheSampleBySampleRule) {
    std::vector<int16_t> ramp;
    for (int k = 0; k < 700; k++) ramp.push_back((int16_t)(k * 37 - 9000));
    fillSlot(1, ramp);
    fillSlot(2, {30000, 30000, -5, 7});
    fillSlot(3, std::vector<int16_t>(ramp.begin(), ramp.begin() + 300));
    sampleSlots[3].loopStart = 40;
    sampleSlots[3].loopEnd = 170;
    fillSlot(4, {});
    delete[] sampleSlots[4].data;
    sampleSlots[4].data = nullptr;
    groupGain[GROUP_EFFECTS] = 300;
    Voice start[] = {{1, 0, 0}, {2, -3, 0}, {3, 0, 1}, {1, -MIX_BUFFER_SAMPLES - 100, 0}, {2, -3, 0}, {4, 0, 0},
                     {1, 250, 0},  {2, 0, 1}, {3, -20, 1}};
    voiceCount = 0;
    for (const Voice& v : start) voices[voiceCount++] = v;
    std::vector<Voice> model(std::begin(start), std::end(start));
    for (int buffer = 0; buffer < 4; buffer++) {
        SCOPED_TRACE(buffer);
        std::vector<int16_t> want;
        for (int i = 0; i < MIX_BUFFER_SAMPLES; i++) {
            uint16_t sum = 0;
            size_t v = 0;
            while (v < model.size()) {
                Voice& voice = model[v];
                const SampleSlot& s = sampleSlots[voice.slot];
                int length = s.data ? s.length : 0;
                if (voice.position >= 0 && voice.position < length)
                    sum = (uint16_t)(sum + (uint16_t)((s.data[voice.position] * groupGain[s.group]) >> 9));
                voice.position++;
                if (voice.loop && s.loopStart >= 0 && s.loopEnd > s.loopStart && s.loopEnd <= length) {
                    if (voice.position >= s.loopEnd) voice.position = s.loopStart;
                } else if (voice.position >= length) {
                    model[v] = model.back();
                    model.pop_back();
                    continue;
                }
                v++;
            }
            want.push_back((int16_t)sum);
        }
        ASSERT_EQ(mixOne(), want);
        ASSERT_EQ((int)voiceCount, (int)model.size());
        for (size_t v = 0; v < model.size(); v++) {
            EXPECT_EQ(voices[v].slot, model[v].slot) << v;
            EXPECT_EQ(voices[v].position, model[v].position) << v;
        }
    }
}
