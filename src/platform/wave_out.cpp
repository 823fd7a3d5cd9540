#include "platform/wave_out.h"

// No audio device yet: every open fails, so the game runs silent.
int waveOutOpenDevice(WaveDoneProc) { return WAVE_ERR_NODEVICE; }
int waveOutWriteBuffer(const int16_t*, int) { return WAVE_ERR_NODEVICE; }
void waveOutCloseDevice() {}
void waveOutHeadlessAdvance() {}
