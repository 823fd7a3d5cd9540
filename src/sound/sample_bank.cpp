#include "sound/sample_bank.h"

SampleSlot sampleSlots[MAX_SLOTS];
int groupVolume[MAX_GROUPS];
int groupGain[MAX_GROUPS];
int numGroups = 2;
const char* musicTracks[MUSIC_TRACK_COUNT];
int currentTrack = -1;
int requestedTrack = -1;
int pendingTrack = -1;
int musicLevel = 255;
int musicVolume = 255;
int musicSlot = 15;
int slotReleaseCountdown = 0;

void resetSampleBank() {}
void loadSample(const char*, int, int) {}
void loadSampleDoubled(const char*, int, int) {}
void freeSample(int) {}
void setLoopToEnd(int) {}
void initSoundGroups() {}
void setGroupVolume(int group, int volume) {
    if (group >= 0 && group < MAX_GROUPS) groupVolume[group] = volume;
}
int getGroupVolume(int group) { return group >= 0 && group < MAX_GROUPS ? groupVolume[group] : 0; }
void updateMusic(int) {}
