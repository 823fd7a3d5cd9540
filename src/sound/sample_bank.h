// The sample bank (sounds in numbered slots), the group volumes and the music cross-fade.
#pragma once

#include <cstdint>

enum {
    MAX_SLOTS = 40,
    GROUP_EFFECTS = 0,
    GROUP_MUSIC = 1,
    MAX_GROUPS = 5,
    MUSIC_TRACK_COUNT = 6,
    SAMPLE_CLICK = 10,
};

struct SampleSlot {
    int32_t group;
    int32_t length;
    int32_t loopStart;
    int32_t loopEnd;  // exclusive
    int16_t* data;    // owned
};

extern SampleSlot sampleSlots[MAX_SLOTS];
extern int groupVolume[MAX_GROUPS];
extern int groupGain[MAX_GROUPS];
extern int numGroups;
extern const char* musicTracks[MUSIC_TRACK_COUNT];
extern int currentTrack;
extern int requestedTrack;
extern int pendingTrack;
extern int musicLevel;
extern int musicVolume;
extern int musicSlot;
extern int slotReleaseCountdown;

void resetSampleBank();
void loadSample(const char* name, int slot, int group);
void loadSampleDoubled(const char* name, int slot, int group);
void freeSample(int slot);
void setLoopToEnd(int slot);
// When the device opens: two groups, and volume and gain 255 for each group still at 0.
void initSoundGroups();
void setGroupVolume(int group, int volume);
int getGroupVolume(int group);
// One step of the music cross-fade; runs first in every update step.
void updateMusic(int mode);
