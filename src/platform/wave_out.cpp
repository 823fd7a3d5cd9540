// The queue of written buffers both backends play from, and the optional WAV recording of
// everything the game queues.
#include "platform/wave_out.h"

#include <cstdio>
#include <cstring>
#include <mutex>

#include "platform/platform.h"
#include "platform/wav_writer.h"
#include "platform/wave_out_internal.h"

namespace {

struct QueuedBuffer {
    int16_t samples[WAVE_BUFFER_SAMPLES];
    int count;
};

// Guards the queue and the recording: the desktop device plays from its own thread.
std::mutex queueLock;
QueuedBuffer queue[WAVE_QUEUE_SIZE];
int queueHead = 0;   // the buffer playing now
int queueCount = 0;
int playOffset = 0;  // samples of the head buffer already played
int deviceOpen = 0;
int headlessDevice = 0;
WaveDoneProc doneProc = nullptr;

}  // namespace

int waveQueuePlay(int16_t* out, int count) {
    std::lock_guard<std::mutex> hold(queueLock);
    int finished = 0, filled = 0;
    while (filled < count && queueCount > 0) {
        QueuedBuffer& b = queue[queueHead];
        int n = b.count - playOffset;
        if (n > count - filled) n = count - filled;
        memcpy(out + filled, b.samples + playOffset, sizeof(int16_t) * (size_t)n);
        filled += n;
        playOffset += n;
        if (playOffset >= b.count) {
            queueHead = (queueHead + 1) % WAVE_QUEUE_SIZE;
            queueCount--;
            playOffset = 0;
            finished++;
        }
    }
    memset(out + filled, 0, sizeof(int16_t) * (size_t)(count - filled));
    return finished;
}

void waveReportDone(int finished) {
    for (int i = 0; i < finished; i++)
        if (doneProc) doneProc();
}

int waveOutOpenDevice(WaveDoneProc done) {
    if (deviceOpen) return WAVE_ERR_ALLOCATED;
    {
        std::lock_guard<std::mutex> hold(queueLock);
        queueHead = queueCount = playOffset = 0;
    }
    doneProc = done;  // set before the device's thread exists
    headlessDevice = platformOptions.headless;
    int result = headlessDevice ? headlessWaveOpen() : sdlWaveOpen();
    if (result != WAVE_OK) {
        doneProc = nullptr;
        return result;
    }
    std::lock_guard<std::mutex> hold(queueLock);
    deviceOpen = 1;
    if (platformOptions.wavPath && !wavWriterOpen(platformOptions.wavPath, WAVE_RATE))
        fprintf(stderr, "zapblok: cannot write %s\n", platformOptions.wavPath);
    return WAVE_OK;
}

const char* waveOutErrorText() { return platformOptions.headless ? "" : sdlWaveError(); }

int waveOutWriteBuffer(const int16_t* samples, int count) {
    std::lock_guard<std::mutex> hold(queueLock);
    if (!deviceOpen) return WAVE_ERR_NODEVICE;
    if (count < 1 || count > WAVE_BUFFER_SAMPLES) return WAVE_ERR_NODEVICE;
    if (queueCount >= WAVE_QUEUE_SIZE) return WAVE_ERR_FULL;
    QueuedBuffer& b = queue[(queueHead + queueCount) % WAVE_QUEUE_SIZE];
    memcpy(b.samples, samples, sizeof(int16_t) * (size_t)count);
    b.count = count;
    queueCount++;
    wavWriterAppend(samples, count);
    return WAVE_OK;
}

void waveOutCloseDevice() {
    if (!deviceOpen) return;
    // The backend stops first: after this no notification runs.
    if (headlessDevice) headlessWaveClose();
    else sdlWaveClose();
    std::lock_guard<std::mutex> hold(queueLock);
    deviceOpen = 0;
    queueHead = queueCount = playOffset = 0;
    doneProc = nullptr;
    wavWriterClose();
}
