// The browser's wave-output device: the page's own Web Audio output instead of SDL's. Its audio
// context runs at the game's rate, so nothing resamples in the page (the browser's audio thread
// brings the sound to the output's rate), and a script processor asks for one device period at
// a time, 22 times a second; each period is played from the queue, given the output gain and
// handed over as floats in one copy. A browser that will not run a context at the game's rate
// gets each period stretched to the context's rate here.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdio>
#include <cstring>

#include "platform/output_gain.h"
#include "platform/wave_out.h"
#include "platform/wave_out_internal.h"

namespace {

char errorText[256];
int deviceRate = WAVE_RATE;  // the context's rate
int16_t period[WAVE_BUFFER_SAMPLES];
float output[4 * WAVE_BUFFER_SAMPLES];  // one processor buffer, at the context's rate
int outputLength = WAVE_BUFFER_SAMPLES;

// Another rate: the game's samples read at a fractional step and interpolated linearly between
// the two around the read position, which carries on from one buffer to the next.
int16_t pending[WAVE_BUFFER_SAMPLES];
int pendingAt = WAVE_BUFFER_SAMPLES;
int16_t before = 0, after = 0;  // the samples on either side of the read position
double phase = 0.0;             // how far from before to after, 0 to 1

void playPeriod(int16_t* samples) {
    int finished = waveQueuePlay(samples, WAVE_BUFFER_SAMPLES);
    applyOutputGain(samples, WAVE_BUFFER_SAMPLES, OUTPUT_GAIN_Q8);
    waveReportDone(finished);
}

int16_t nextSample() {
    if (pendingAt == WAVE_BUFFER_SAMPLES) {
        playPeriod(pending);
        pendingAt = 0;
    }
    return pending[pendingAt++];
}

}  // namespace

// The script processor's callback: the next buffer of output, in floats.
extern "C" EMSCRIPTEN_KEEPALIVE float* zapblokAudioBuffer() {
    if (deviceRate == WAVE_RATE) {
        playPeriod(period);
        for (int i = 0; i < WAVE_BUFFER_SAMPLES; i++) output[i] = (float)period[i] * (1.0f / 32768.0f);
        return output;
    }
    double step = (double)WAVE_RATE / deviceRate;
    for (int i = 0; i < outputLength; i++) {
        output[i] = (float)(before + (after - before) * phase) * (1.0f / 32768.0f);
        for (phase += step; phase >= 1.0; phase -= 1.0) {
            before = after;
            after = nextSample();
        }
    }
    return output;
}

const char* sdlWaveError() { return errorText; }

int sdlWaveOpen() {
    errorText[0] = 0;
    // One context for the page's whole life: it starts on the player's first key, click or touch
    // and stays allowed to play, so sound closed and opened again needs no new gesture.
    int rate = EM_ASM_INT({
        var audio = Module.zapblokAudio || (Module.zapblokAudio = {});
        if (!audio.context) {
            var Context = window.AudioContext || window.webkitAudioContext;
            if (!Context) return 0;
            try {
                audio.context = new Context({sampleRate: $0});
            } catch (e) {
                try { audio.context = new Context(); } catch (e2) { return 0; }
            }
            autoResumeAudioContext(audio.context);
        }
        return audio.context.sampleRate | 0;
    }, WAVE_RATE);
    if (rate <= 0) {
        snprintf(errorText, sizeof errorText, "%s", "this browser has no Web Audio");
        return WAVE_ERR_NODEVICE;
    }
    deviceRate = rate;
    // The processor's buffer lasts as long as one period at the game's rate, to a power of two.
    outputLength = WAVE_BUFFER_SAMPLES;
    while (outputLength < 4 * WAVE_BUFFER_SAMPLES && (double)outputLength * WAVE_RATE < (double)WAVE_BUFFER_SAMPLES * rate * 0.75)
        outputLength *= 2;
    pendingAt = WAVE_BUFFER_SAMPLES;
    before = after = 0;
    phase = 0.0;
    EM_ASM({
        var audio = Module.zapblokAudio;
        var node = audio.context.createScriptProcessor($0, 0, 1);
        node.onaudioprocess = function (e) {
            var at = Module._zapblokAudioBuffer() >> 2;
            e.outputBuffer.getChannelData(0).set(HEAPF32.subarray(at, at + $0));
        };
        node.connect(audio.context.destination);
        audio.node = node;
        if (audio.context.state === 'suspended' && audio.started) audio.context.resume();
        audio.started = 1;
    }, outputLength);
    return WAVE_OK;
}

void sdlWaveClose() {
    EM_ASM({
        var audio = Module.zapblokAudio;
        if (!audio || !audio.node) return;
        audio.node.onaudioprocess = null;
        audio.node.disconnect();
        audio.node = null;
        if (audio.context.state === 'running') audio.context.suspend();
    });
}

#endif
