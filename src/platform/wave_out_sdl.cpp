// The desktop wave-output device: an SDL audio device that plays our queue from its own thread.
// The browser has a device of its own (wave_out_web.cpp).
#ifndef __EMSCRIPTEN__
#include <SDL.h>

#include <dlfcn.h>

#include <cctype>
#include <cstdio>
#include <cstring>

#include "platform/output_gain.h"
#include "platform/wave_out.h"
#include "platform/wave_out_internal.h"

namespace {

SDL_AudioDeviceID device = 0;
char errorText[256];

// The ALSA library prints its own diagnostics on stderr (eight lines when there is no sound
// card) before SDL can report the failure. SDL loads it at run time; we load the same library
// first and give it a handler that says nothing, so the game's one line is all the player sees.
extern "C" void quietAlsaError(const char*, int, const char*, int, const char*, ...) {}

void silenceAlsa() {
    static int done = 0;
    if (done) return;
    done = 1;
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);  // kept open for the run
    if (!alsa) return;
    typedef int (*SetHandler)(void (*)(const char*, int, const char*, int, const char*, ...));
    SetHandler setHandler = (SetHandler)dlsym(alsa, "snd_lib_error_set_handler");
    if (setHandler) setHandler(quietAlsaError);
}

void keepError(const char* what) { snprintf(errorText, sizeof errorText, "%s", what ? what : ""); }

void SDLCALL audioCallback(void*, Uint8* stream, int len) {
    int finished = waveQueuePlay((int16_t*)stream, len / 2);
    applyOutputGain((int16_t*)stream, len / 2, OUTPUT_GAIN_Q8);
    waveReportDone(finished);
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

const char* sdlWaveError() { return errorText; }

int sdlWaveOpen() {
    errorText[0] = 0;
    silenceAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        keepError(SDL_GetError());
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
        keepError(error);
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

#endif
