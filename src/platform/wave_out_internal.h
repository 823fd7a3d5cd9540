// Shared by the wave-output backends: the queue of written buffers they play from.
#pragma once

#include <cstdint>

// Plays count samples from the queue into out (silence where nothing is queued) and returns
// how many queued buffers were played to their end.
int waveQueuePlay(int16_t* out, int count);
// Runs the device's done notification once per finished buffer (never under the queue lock).
void waveReportDone(int finished);

// Backends: open returns WAVE_OK or an error code. The sdlWave ones are the SDL device on the
// desktop and the page's Web Audio output in the browser.
int sdlWaveOpen();
const char* sdlWaveError();
void sdlWaveClose();
int headlessWaveOpen();
void headlessWaveClose();
