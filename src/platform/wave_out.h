// Wave-output device: queued buffers of 16-bit mono samples at 22050 Hz, and a notification for
// each buffer the device has finished playing.
#pragma once

#include <cstdint>

typedef void (*WaveDoneProc)();

enum { WAVE_OK = 0, WAVE_ERR_NODEVICE = 2, WAVE_ERR_ALLOCATED = 4 };

// Opens the device; done runs once for every finished buffer. Returns WAVE_OK or an error code.
int waveOutOpenDevice(WaveDoneProc done);
// Queues one buffer (copied). Returns WAVE_OK or an error code.
int waveOutWriteBuffer(const int16_t* samples, int count);
void waveOutCloseDevice();
// Headless runs: finishes the buffers whose play time has passed on the virtual clock.
void waveOutHeadlessAdvance();
