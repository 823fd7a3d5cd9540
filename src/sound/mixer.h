// Wave output and the software mixer: one mono 16-bit stream at 22050 Hz, mixed from voices.
#pragma once

#include <cstdint>
#include <mutex>

#include "core/shared_flag.h"

enum {
    SAMPLE_RATE = 22050,
    WAVE_BUFFER_COUNT = 16,
    MIX_BUFFER_SAMPLES = 1024,
    MAX_VOICES = 10,
    PLAIN_VOICE_LIMIT = 5,
    BUFFERS_IN_FLIGHT = 3,
};

struct Voice {
    int slot;      // sample slot being played
    int position;  // next sample; negative delays the start
    int loop;      // 0 or 1
};

extern Voice voices[MAX_VOICES];
extern SharedInt voiceCount;
extern int mixingEnabled;
extern int64_t lastMixTime;
// The ring of output buffers and the next one to fill and queue.
extern int16_t waveBuffers[WAVE_BUFFER_COUNT][MIX_BUFFER_SAMPLES];
extern int writeIndex;
// Held by the mixer for a whole buffer and by every change of the voices, slots and gains, so
// the device's thread never mixes from a table being changed or from sample data being freed.
extern std::mutex soundLock;

void resetMixer();
// Opens the sound device; 1 on success, 0 when the game must run silent.
int openSound();
// Queues the first three buffers when mixing is enabled.
void startSound();
// Stops mixing and closes the device (and finishes a --wav recording). Call once at exit.
void closeSound();
void startVoice(int slot, int loop);  // at most 5 voices
void playSample(int slot);            // a one-shot startVoice
void startVoiceExtra(int slot, int loop);  // at most 10 voices
void removeVoice(int index);
// removeVoice for callers that already hold soundLock.
void removeVoiceLocked(int index);
// The device finished a buffer: mix and queue the next one.
void waveCallback();
void mixBuffer();
