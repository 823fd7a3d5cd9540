#include "sound/mixer.h"

#include <cstdio>
#include <cstring>

#include "core/console.h"
#include "core/loop_state.h"
#include "platform/platform.h"
#include "platform/wave_out.h"
#include "sound/sample_bank.h"

Voice voices[MAX_VOICES];
SharedInt voiceCount = 0;
int mixingEnabled = 0;
int64_t lastMixTime = 0;
int16_t waveBuffers[WAVE_BUFFER_COUNT][MIX_BUFFER_SAMPLES];
int writeIndex = 0;
std::mutex soundLock;

namespace {

int deviceOpen = 0;

void startVoiceLimited(int slot, int loop, int limit) {
    if (slot < 0 || slot >= MAX_SLOTS) return;
    int64_t now = platformQueryPerformanceCounter();
    std::lock_guard<std::mutex> hold(soundLock);
    if (voiceCount >= limit) return;
    Voice& v = voices[voiceCount];
    v.slot = slot;
    v.loop = loop;
    // Starts as many samples late as have passed since the last buffer was mixed, so the sound
    // begins when it was asked for rather than at the next buffer boundary.
    v.position = ticksPerSecond > 0 ? (int)(((lastMixTime - now) * SAMPLE_RATE) / ticksPerSecond) : 0;
    voiceCount++;
}

// Callers hold soundLock.
// Whether a voice loops: a slot with a loop inside its data.
inline int voiceLoops(const Voice& voice, const SampleSlot& s, int length) {
    return voice.loop && s.loopStart >= 0 && s.loopEnd > s.loopStart && s.loopEnd <= length;
}

void mixBufferLocked() {
    lastMixTime = platformQueryPerformanceCounter();
    int16_t* out = waveBuffers[writeIndex];
    uint16_t sum[MIX_BUFFER_SAMPLES];  // 16-bit and wrapping: the voices add up without clamping
    int i = 0;
    while (i < MIX_BUFFER_SAMPLES) {
        if (appActive != 1 || voiceCount == 0) {
            out[i++] = 0;  // paused voices keep their positions
            continue;
        }
        // Up to the sample on which the first voice ends, every voice plays on, and a wrapping sum
        // does not depend on their order: mix that span voice by voice.
        int count = voiceCount, span = MIX_BUFFER_SAMPLES - i;
        for (int v = 0; v < count; v++) {
            const SampleSlot& s = sampleSlots[voices[v].slot];
            int length = s.data ? s.length : 0;  // a slot without data is silent and ends at once
            if (voiceLoops(voices[v], s, length)) continue;
            int steps = length - voices[v].position;  // its last sample is the one that ends it
            if (steps < 1) steps = 1;
            if (steps < span) span = steps;
        }
        for (int k = 0; k < span; k++) sum[i + k] = 0;
        for (int v = 0; v < count; v++) {
            Voice& voice = voices[v];
            const SampleSlot& s = sampleSlots[voice.slot];
            int length = s.data ? s.length : 0;
            int loops = voiceLoops(voice, s, length), gain = groupGain[s.group], position = voice.position;
            for (int k = 0; k < span; k++) {
                if (position >= 0 && position < length) sum[i + k] = (uint16_t)(sum[i + k] + (uint16_t)((s.data[position] * gain) >> 9));
                position++;
                if (loops && position >= s.loopEnd) position = s.loopStart;
            }
            voice.position = position;
        }
        // The voices that ended on the span's last sample leave in table order, each replaced by
        // the last voice, as they would one sample at a time.
        int v = 0;
        while (v < voiceCount) {
            const SampleSlot& s = sampleSlots[voices[v].slot];
            int length = s.data ? s.length : 0;
            if (!voiceLoops(voices[v], s, length) && voices[v].position >= length) removeVoiceLocked(v);
            else v++;
        }
        for (int k = 0; k < span; k++) out[i + k] = (int16_t)sum[i + k];
        i += span;
    }
    if (waveOutWriteBuffer(out, MIX_BUFFER_SAMPLES) != WAVE_OK) {
        consolePrint(1, "[ERROR] Unable to play WAV_Buffer\n", CONSOLE_RED);
        return;  // the same buffer is refilled next time
    }
    writeIndex = (writeIndex + 1) % WAVE_BUFFER_COUNT;
}

}  // namespace

void removeVoiceLocked(int index) {
    if (voiceCount > 0 && index >= 0 && index < voiceCount) {
        voices[index] = voices[voiceCount - 1];
        voiceCount--;
    }
}

void resetMixer() {
    if (deviceOpen) waveOutCloseDevice();
    deviceOpen = 0;
    std::lock_guard<std::mutex> hold(soundLock);
    memset(voices, 0, sizeof voices);
    voiceCount = 0;
    mixingEnabled = 0;
    lastMixTime = 0;
    memset(waveBuffers, 0, sizeof waveBuffers);
    writeIndex = 0;
}

int openSound() {
    {
        std::lock_guard<std::mutex> hold(soundLock);
        lastMixTime = platformQueryPerformanceCounter();
    }
    initSoundGroups();
    for (;;) {
        int result = waveOutOpenDevice(waveCallback);
        if (result == WAVE_OK) break;
        if (result == WAVE_ERR_ALLOCATED) {
            int answer = platformMessageBox(
                "The sound hardware is in use by another program.\n\nSelect Retry to try to start sound again or "
                "Cancel to play without sound.",
                "Sound not available", MB_RETRYCANCEL);
            if (answer == IDRETRY) continue;
        } else {
            consoleLog(1, "waveOutOpen failed\n");
        }
        const char* why = waveOutErrorText();
        if (*why) fprintf(stderr, "zapblok: no sound device (%s); the game runs without sound\n", why);
        else fprintf(stderr, "zapblok: no sound device; the game runs without sound\n");
        return 0;
    }
    deviceOpen = 1;
    // The buffers are static memory, zeroed: the first three queued are silence.
    std::lock_guard<std::mutex> hold(soundLock);
    memset(waveBuffers, 0, sizeof waveBuffers);
    return 1;
}

void startSound() {
    std::lock_guard<std::mutex> hold(soundLock);
    if (!mixingEnabled) return;
    for (int i = 0; i < BUFFERS_IN_FLIGHT; i++) {
        if (waveOutWriteBuffer(waveBuffers[writeIndex], MIX_BUFFER_SAMPLES) != WAVE_OK) {
            consoleLog(1, "Unable to start sound.");
            return;
        }
        writeIndex = (writeIndex + 1) % WAVE_BUFFER_COUNT;
    }
}

void closeSound() {
    {
        std::lock_guard<std::mutex> hold(soundLock);
        mixingEnabled = 0;
    }
    // Not under the lock: closing waits for the device's thread, which may be waiting for it.
    if (deviceOpen) waveOutCloseDevice();
    deviceOpen = 0;
}

void startVoice(int slot, int loop) { startVoiceLimited(slot, loop, PLAIN_VOICE_LIMIT); }

void playSample(int slot) { startVoice(slot, 0); }

void startVoiceExtra(int slot, int loop) { startVoiceLimited(slot, loop, MAX_VOICES); }

void removeVoice(int index) {
    std::lock_guard<std::mutex> hold(soundLock);
    removeVoiceLocked(index);
}

void waveCallback() {
    std::lock_guard<std::mutex> hold(soundLock);
    if (mixingEnabled) mixBufferLocked();
}

void mixBuffer() {
    std::lock_guard<std::mutex> hold(soundLock);
    mixBufferLocked();
}
