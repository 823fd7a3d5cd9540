// Wave-output device: queued buffers of 16-bit mono samples at 22050 Hz, and a notification for
// each buffer the device has finished playing.
#pragma once

#include <cstdint>

typedef void (*WaveDoneProc)();

enum { WAVE_OK = 0, WAVE_ERR_NODEVICE = 2, WAVE_ERR_ALLOCATED = 4, WAVE_ERR_FULL = 33 };

enum {
    WAVE_RATE = 22050,
    WAVE_BUFFER_SAMPLES = 1024,  // one device period
    WAVE_QUEUE_SIZE = 16,        // buffers written and not yet played
};

// Opens the device; done runs once for every finished buffer. Returns WAVE_OK or an error code.
// Headless runs open a virtual device on the virtual clock; desktop runs an SDL audio device.
// With platformOptions.wavPath every queued buffer is also recorded into that WAV file.
int waveOutOpenDevice(WaveDoneProc done);
// Why the last open failed, in the sound library's words ("" when it did not say).
const char* waveOutErrorText();
// Queues one buffer (copied, at most WAVE_BUFFER_SAMPLES). Returns WAVE_OK or an error code.
int waveOutWriteBuffer(const int16_t* samples, int count);
// Stops playback, drops the queue and finishes the WAV recording.
void waveOutCloseDevice();
// Headless runs: finishes the buffers whose play time has passed on the virtual clock.
void waveOutHeadlessAdvance();
