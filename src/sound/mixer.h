// Wave output and the software mixer: one mono 16-bit stream at 22050 Hz, mixed from voices.
#pragma once

#include <cstdint>

enum {
    SAMPLE_RATE = 22050,
    WAVE_BUFFER_COUNT = 16,
    MIX_BUFFER_SAMPLES = 1024,
    MAX_VOICES = 10,
    PLAIN_VOICE_LIMIT = 5,
};

struct Voice {
    int slot;      // sample slot being played
    int position;  // next sample; negative delays the start
    int loop;      // 0 or 1
};

extern Voice voices[MAX_VOICES];
extern int voiceCount;
extern int mixingEnabled;
extern int64_t lastMixTime;

void resetMixer();
// Opens the sound device; 1 on success, 0 when the game must run silent.
int openSound();
// Queues the first three buffers when mixing is enabled.
void startSound();
void startVoice(int slot, int loop);  // at most 5 voices
void playSample(int slot);            // a one-shot startVoice
void startVoiceExtra(int slot, int loop);  // at most 10 voices
void removeVoice(int index);
// The device finished a buffer: mix and queue the next one.
void waveCallback();
void mixBuffer();
