#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "screens/mode_machine.h"
#include "shell/main_loop.h"
#include "sound/mixer.h"
#include "sound/sample_bank.h"
#include "test_support.h"

namespace {

// Six tiny tracks; track t holds the value 100 + t so a slot shows which track it has.
class Music : public ::testing::Test {
protected:
    void SetUp() override {
        resetGameForTest();
        std::string dir = makeTempDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        snprintf(SoundDir, sizeof SoundDir, "%s", dir.c_str());
        for (int t = 0; t < MUSIC_TRACK_COUNT; t++) {
            FILE* f = fopen((dir + musicTracks[t]).c_str(), "wb");
            ASSERT_TRUE(f);
            for (int i = 0; i < 50; i++) fputc(100 + t, f), fputc(0, f);
            fclose(f);
        }
        initSoundGroups();
        // As at the end of the intros: the title theme loops in slot 15, nothing requested yet.
        loadSampleDoubled(musicTracks[0], 15, GROUP_MUSIC);
        setLoopToEnd(15);
        startVoice(15, 1);
        musicVolume = 255;
    }

    // Runs update steps until the predicate holds; returns how many it took (-1 after 500).
    template <typename F> int stepsUntil(F done, int mode = MODE_MAIN_MENU) {
        for (int n = 1; n <= 500; n++) {
            updateMusic(mode);
            if (done()) return n;
        }
        return -1;
    }
};

int trackIn(int slot) { return sampleSlots[slot].data ? sampleSlots[slot].data[0] - 100 : -1; }

int voicesOn(int slot) {
    int n = 0;
    for (int i = 0; i < voiceCount; i++) n += voices[i].slot == slot;
    return n;
}

}  // namespace

TEST_F(Music, CrossFadeTimings) {
    pendingTrack = 2;
    updateMusic(MODE_MAIN_MENU);  // taken up at once: the music is at full level
    EXPECT_EQ(requestedTrack, 2);
    EXPECT_EQ(updateTick, 1);

    updateMusic(MODE_MAIN_MENU);
    EXPECT_EQ(musicLevel, 245);
    EXPECT_EQ(getGroupVolume(GROUP_MUSIC), 245);

    int fadeOut = 1 + stepsUntil([] { return currentTrack == 2; });
    EXPECT_EQ(fadeOut, 36);
    EXPECT_EQ(musicSlot, 18);
    EXPECT_EQ(trackIn(18), 2);
    EXPECT_EQ(sampleSlots[18].loopEnd, sampleSlots[18].length);
    EXPECT_EQ(voicesOn(18), 1);
    EXPECT_EQ(voices[voiceCount - 1].loop, 1);
    EXPECT_EQ(musicLevel, 0);
    EXPECT_EQ(getGroupVolume(GROUP_MUSIC), 0);

    // The old track keeps sounding until its slot is released, 18 steps after the switch.
    EXPECT_EQ(voicesOn(15), 1);
    EXPECT_EQ(stepsUntil([] { return sampleSlots[15].data == nullptr; }), 18);
    EXPECT_EQ(voicesOn(15), 0);
    EXPECT_EQ(musicLevel, 180);

    EXPECT_EQ(18 + stepsUntil([] { return musicLevel == 255; }), 26);
    EXPECT_EQ(getGroupVolume(GROUP_MUSIC), 255);
    EXPECT_EQ(updateTick, 1 + 36 + 26);
}

TEST_F(Music, RequestDuringFadeInWaitsForFullLevel) {
    pendingTrack = 1;
    stepsUntil([] { return currentTrack == 1; });
    pendingTrack = 3;
    int reachedFull = stepsUntil([] { return musicLevel == 255; });
    EXPECT_EQ(reachedFull, 26);
    EXPECT_EQ(requestedTrack, 1);
    updateMusic(MODE_MAIN_MENU);
    EXPECT_EQ(requestedTrack, 3);
    // The second switch goes back to slot 15, freed by then.
    stepsUntil([] { return currentTrack == 3; });
    EXPECT_EQ(musicSlot, 15);
    EXPECT_EQ(trackIn(15), 3);
}

TEST_F(Music, OptionsScreenBringsTheMusicToFullAtOnce) {
    pendingTrack = 4;
    stepsUntil([] { return currentTrack == 4; });
    musicVolume = 128;
    updateMusic(MODE_MAIN_MENU);
    EXPECT_EQ(musicLevel, 10);
    updateMusic(MODE_OPTIONS);
    EXPECT_EQ(musicLevel, 255);
    EXPECT_EQ(getGroupVolume(GROUP_MUSIC), 128);
}

TEST_F(Music, RequestOutsideTheTrackListFadesToSilence) {
    pendingTrack = 1;
    stepsUntil([] { return currentTrack == 1 && musicLevel == 255; });
    pendingTrack = -1;
    EXPECT_GT(stepsUntil([] { return currentTrack == -1; }), 0);
    stepsUntil([] { return slotReleaseCountdown == 0; });
    EXPECT_EQ(voiceCount, 0);
    EXPECT_EQ(sampleSlots[15].data, nullptr);
    EXPECT_EQ(sampleSlots[18].data, nullptr);
    // A real request afterwards plays again.
    stepsUntil([] { return musicLevel == 255; });
    pendingTrack = 5;
    stepsUntil([] { return currentTrack == 5; });
    EXPECT_EQ(trackIn(musicSlot), 5);
    EXPECT_EQ(voicesOn(musicSlot), 1);
}
