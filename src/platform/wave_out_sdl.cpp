// The desktop wave-output device: an SDL audio device that plays our queue from its own thread.
#include <SDL.h>

#include <cctype>
#include <cstdio>
#include <cstring>

#include "platform/wave_out.h"
#include "platform/wave_out_internal.h"

namespace {

SDL_AudioDeviceID device = 0;

void SDLCALL audioCallback(void*, Uint8* stream, int len) {
    waveReportDone(waveQueuePlay((int16_t*)stream, len / 2));
}

// SDL reports a device held by another program through its error text.
int reportsBusy(const char* error) {
    char lower[256];
    size_t n = 0;
    for (; error && error[n] && n + 1 < sizeof lower; n++) lower[n] = (char)tolower((unsigned char)error[n]);
    lower[n] = 0;
    return strstr(lower, "busy") != nullptr || strstr(lower, "in use") != nullptr;
}

}  // namespace

int sdlWaveOpen() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        fprintf(stderr, "zapblok: no audio: %s\n", SDL_GetError());
        return WAVE_ERR_NODEVICE;
    }
    SDL_AudioSpec want, have;
    SDL_zero(want);
    want.freq = WAVE_RATE;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = WAVE_BUFFER_SAMPLES;
    want.callback = audioCallback;
    // No changes allowed: SDL converts to whatever the hardware takes.
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        const char* error = SDL_GetError();
        int busy = reportsBusy(error);
        fprintf(stderr, "zapblok: cannot open audio: %s\n", error);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return busy ? WAVE_ERR_ALLOCATED : WAVE_ERR_NODEVICE;
    }
    SDL_PauseAudioDevice(device, 0);
    return WAVE_OK;
}

void sdlWaveClose() {
    if (device) SDL_CloseAudioDevice(device);  // waits for a running callback
    device = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}
