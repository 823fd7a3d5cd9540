#include "sound/mixer.h"

Voice voices[MAX_VOICES];
int voiceCount = 0;
int mixingEnabled = 0;
int64_t lastMixTime = 0;

void resetMixer() { voiceCount = 0; }
int openSound() { return 0; }
void startSound() {}
void startVoice(int, int) {}
void playSample(int) {}
void startVoiceExtra(int, int) {}
void removeVoice(int) {}
void waveCallback() {}
void mixBuffer() {}
