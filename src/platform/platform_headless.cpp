// Headless backend: no window and no audio device. A virtual clock advances one millisecond per
// main-loop pass (each drain of the message queue) and by every Sleep, so runs repeat exactly.
#include "platform/platform_internal.h"
#include "platform/wave_out.h"

namespace {
int64_t virtualCounter = 0;
}

int64_t headlessCounter() { return virtualCounter; }
void headlessSleep(int milliseconds) { virtualCounter += (int64_t)milliseconds * 1000; }
void headlessSetCounter(int64_t counter) { virtualCounter = counter; }

void headlessPumpEvents() {
    virtualCounter += 1000;
    waveOutHeadlessAdvance();
    int64_t nowMs = (virtualCounter - platform.startCounter) / 1000;
    playDueScriptEvents(nowMs);
    if (!platform.closeSent && nowMs >= platformOptions.maxMs) {
        platform.closeSent = 1;
        queueMessage(WM_CLOSE, 0, 0);
    }
}


void headlessSetForeground(int foreground) { platform.foreground = foreground; }
