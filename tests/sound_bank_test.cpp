#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "shell/main_loop.h"
#include "sound/mixer.h"
#include "sound/sample_bank.h"
#include "test_support.h"

namespace {

// An empty list still creates the file, with zero length. A failed open ends only this helper, not
// the calling test.
void writeFile(const std::string& path, const std::vector<unsigned char>& bytes) {
    FILE* f = fopen(path.c_str(), "wb");
    ASSERT_TRUE(f);
    if (!bytes.empty()) fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
}

// Tests the pointer and not the length, because a freed slot keeps its length and would otherwise
// be read through null.
std::vector<int> slotValues(int slot) {
    const SampleSlot& s = sampleSlots[slot];
    return s.data ? std::vector<int>(s.data, s.data + s.length) : std::vector<int>();
}

class SampleBank : public ::testing::Test {
protected:
    std::string dir;
    void SetUp() override {
        resetGameForTest();
        dir = makeTempDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        snprintf(SoundDir, sizeof SoundDir, "%s", dir.c_str());
    }
};

}  // namespace

TEST_F(SampleBank, LoadersReadLowByteFirstAndIgnoreAnOddByte) {
    // -32768, 32767, 0x1234, and a stray byte.
    writeFile(dir + "seven.raw", {0x00, 0x80, 0xFF, 0x7F, 0x34, 0x12, 0x99});
    loadSample("seven.raw", 4, GROUP_EFFECTS);
    EXPECT_EQ(slotValues(4), (std::vector<int>{-32768, 32767, 0x1234}));
    EXPECT_EQ(sampleSlots[4].group, GROUP_EFFECTS);
    EXPECT_EQ(sampleSlots[4].loopStart, 0);
    EXPECT_EQ(sampleSlots[4].loopEnd, 0);

    // Three inputs become six values; the fourth is (32767 + 4660) / 2 = 18713.
    loadSampleDoubled("seven.raw", 18, GROUP_MUSIC);
    // Every other value is the mean of its neighbours, truncated toward zero (-1 / 2 is 0);
    // the last repeats the final input.
    EXPECT_EQ(slotValues(18), (std::vector<int>{-32768, 0, 32767, (32767 + 0x1234) / 2, 0x1234, 0x1234}));
    EXPECT_EQ(sampleSlots[18].group, GROUP_MUSIC);
    setLoopToEnd(18);
    // The loop end is the doubled length, one past the last value.
    EXPECT_EQ(sampleSlots[18].loopEnd, 6);
}

// Doubling widens the samples inside one block, a stretch at a time: every value must come out
// as the rule says for a single sample, for lengths on both sides of a stretch's end.
TEST_F(SampleBank, DoubledSampleMatchesTheRuleAtEveryLength) {
    for (int count : {1, 2, 2047, 2048, 2049, 2050, 4097, 10000}) {
        SCOPED_TRACE(count);
        std::vector<unsigned char> bytes;
        std::vector<int> in;
        for (int k = 0; k < count; k++) {
            int v = (int)(int16_t)(k * 7919 + (k % 3) * 20011);
            in.push_back(v);
            bytes.push_back((unsigned char)(v & 255));
            bytes.push_back((unsigned char)((v >> 8) & 255));
        }
        writeFile(dir + "ramp.raw", bytes);
        loadSampleDoubled("ramp.raw", 18, GROUP_MUSIC);
        std::vector<int> want;
        for (int k = 0; k + 1 < count; k++) {
            want.push_back(in[k]);
            want.push_back((in[k] + in[k + 1]) / 2);
        }
        want.push_back(in[count - 1]);
        want.push_back(in[count - 1]);
        ASSERT_EQ(slotValues(18), want);
        freeSample(18);
    }
}

TEST_F(SampleBank, UnusableFileLeavesTheSlotAlone) {
    writeFile(dir + "empty.raw", {});
    writeFile(dir + "one.raw", {0x42});
    writeFile(dir + "good.raw", {1, 0, 2, 0});
    const char* names[] = {"empty.raw", "one.raw", "missing.raw"};
    for (const char* name : names) {
        // Reloaded on each pass so every bad file meets a filled slot. The bad loads ask for the
        // other group, so even a change of group alone would show.
        loadSample("good.raw", 5, GROUP_EFFECTS);
        int16_t* before = sampleSlots[5].data;
        loadSample(name, 5, GROUP_MUSIC);
        loadSampleDoubled(name, 5, GROUP_MUSIC);
        // The same pointer shows that the old data was neither freed nor replaced.
        EXPECT_EQ(sampleSlots[5].data, before) << name;
        EXPECT_EQ(sampleSlots[5].length, 2) << name;
        EXPECT_EQ(sampleSlots[5].group, GROUP_EFFECTS) << name;
        freeSample(5);
    }
}

// Sounds that cannot be used are told on stderr once per file: missing, empty, not a regular
// file (a FIFO once made the loader wait for ever), and larger than the 16 MB cap (a sparse
// 500 MB file once took a gigabyte and a half of memory).
TEST_F(SampleBank, UnusableSoundsAreToldOnceAndLargeOnesRefused) {
    writeFile(dir + "empty.raw", {});
    ASSERT_EQ(mkfifo((dir + "fifo.raw").c_str(), 0644), 0);
    FILE* f = fopen((dir + "huge.raw").c_str(), "wb");
    ASSERT_TRUE(f);
    fclose(f);
    ASSERT_EQ(truncate((dir + "huge.raw").c_str(), (16 << 20) + 2), 0);  // sparse
    writeFile(dir + "limit.raw", std::vector<unsigned char>(16 << 20, 0));
    struct Case {
        const char* name;
        const char* told;
    } cases[] = {{"missing.raw", "missing sound"},
                 {"empty.raw", "empty sound"},
                 {"fifo.raw", "not a regular file"},
                 {"huge.raw", "sound larger than 16 MB, not loaded"}};
    testing::internal::CaptureStderr();
    for (int i = 0; i < 2; i++)
        for (const Case& c : cases) {
            loadSample(c.name, 5, GROUP_EFFECTS);
            loadSampleDoubled(c.name, 6, GROUP_MUSIC);
            EXPECT_EQ(sampleSlots[5].data, nullptr) << c.name;
            EXPECT_EQ(sampleSlots[6].data, nullptr) << c.name;
        }
    std::string err = testing::internal::GetCapturedStderr();
    for (const Case& c : cases)
        EXPECT_EQ(countOccurrences(err, "zapblok: " + dir + c.name + ": " + c.told + "\n"), 1) << err;
    EXPECT_EQ(countOccurrences(err, "\n"), 4) << err;
    loadSample("limit.raw", 5, GROUP_EFFECTS);  // exactly at the cap: loaded
    EXPECT_EQ(sampleSlots[5].length, 8 << 20);
    freeSample(5);
}

// Freeing slot 7 turns the list 7, 8, 7, 7 into 7, 8, 7, then 7, 8, then 8. Stepping past index 0
// after the first removal would leave a voice on freed data.
TEST_F(SampleBank, FreeSampleStopsEveryVoiceOfTheSlot) {
    writeFile(dir + "a.raw", std::vector<unsigned char>(200, 1));
    loadSample("a.raw", 7, GROUP_EFFECTS);
    loadSample("a.raw", 8, GROUP_EFFECTS);
    // Voices 7, 8, 7, 7: removal moves the last voice forward, so each index is looked at again.
    startVoiceExtra(7, 0);
    startVoiceExtra(8, 0);
    startVoiceExtra(7, 0);
    startVoiceExtra(7, 0);
    freeSample(7);
    ASSERT_EQ(voiceCount, 1);
    EXPECT_EQ(voices[0].slot, 8);
    EXPECT_EQ(sampleSlots[7].data, nullptr);
    EXPECT_EQ(sampleSlots[7].length, 100);  // length and loop points stay
}

// After a volume is set, the expected gain is volume * volume / 512 rounded down: 220 gives 48400
// / 512 = 94, and 1 gives 0. Volumes are first clamped to 0..255, so 300 acts as 255.
TEST_F(SampleBank, GroupVolumeSetsSquaredGain) {
    initSoundGroups();
    EXPECT_EQ(groupVolume[0], 255);
    EXPECT_EQ(groupGain[1], 255);  // the open-time value, not the formula
    struct Case {
        int group, volume, storedVolume, gain;
    } cases[] = {
        {1, 255, 255, 127}, {1, 220, 220, 94}, {0, 128, 128, 32}, {0, 64, 64, 8},
        {1, 300, 255, 127}, {0, -5, 0, 0},     {1, 1, 1, 0},
    };
    for (const Case& c : cases) {
        setGroupVolume(c.group, c.volume);
        EXPECT_EQ(getGroupVolume(c.group), c.storedVolume) << c.volume;
        EXPECT_EQ(groupGain[c.group], c.gain) << c.volume;
    }
    // Groups 5 and -1 are ignored when set, and reading group 5 gives 0.
    setGroupVolume(5, 100);
    setGroupVolume(-1, 100);
    for (int g = 2; g < MAX_GROUPS; g++) EXPECT_EQ(groupVolume[g], 0);
    EXPECT_EQ(getGroupVolume(5), 0);

    // A group already set keeps its volume when the device opens.
    setGroupVolume(1, 220);
    initSoundGroups();
    EXPECT_EQ(groupVolume[1], 220);
    EXPECT_EQ(groupGain[1], 94);
}
