// The headless wave-output device: it plays one buffer every 1024 / 22050 s of virtual time, on
// the main thread, so that runs with sound repeat exactly.
#include "platform/platform.h"
#include "platform/wave_out.h"
#include "platform/wave_out_internal.h"

namespace {
int virtualOpen = 0;
int64_t virtualStart = 0;   // counter value when playback began
int64_t periodsPlayed = 0;  // device periods finished since then
int16_t scratch[WAVE_BUFFER_SAMPLES];
}

int headlessWaveOpen() {
    virtualOpen = 1;
    virtualStart = platformQueryPerformanceCounter();
    periodsPlayed = 0;
    return WAVE_OK;
}

void headlessWaveClose() { virtualOpen = 0; }

void waveOutHeadlessAdvance() {
    if (!virtualOpen) return;
    int64_t frequency = 0;
    platformQueryPerformanceFrequency(&frequency);
    int64_t now = platformQueryPerformanceCounter();
    for (;;) {
        // Period n ends at start + n * 1024 / 22050 s, rounded up to the next counter tick.
        int64_t end = virtualStart +
                      ((periodsPlayed + 1) * WAVE_BUFFER_SAMPLES * frequency + WAVE_RATE - 1) / WAVE_RATE;
        if (now < end) break;
        periodsPlayed++;
        waveReportDone(waveQueuePlay(scratch, WAVE_BUFFER_SAMPLES));
        if (!virtualOpen) break;  // a notification closed the device
    }
}
