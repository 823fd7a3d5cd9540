/*
 * Appends one line of measurements per call to a log file, opened on the first call after a reset;
 * logChecked remembers that attempt even if it failed, so the variable is read and an error
 * reported once.
 */
#include "shell/present_log.h"

#include <cstdio>
#include <cstdlib>

#include "core/flow_state.h"
#include "platform/platform.h"
#include "play/balls.h"
#include "play/play_state.h"

namespace {
FILE* logFile = nullptr;
int logChecked = 0;  // the variable has been read
}  // namespace

void resetPresentLog() {
    if (logFile) fclose(logFile);
    logFile = nullptr;
    logChecked = 0;
}

void logPresent() {
    if (!logChecked) {
        logChecked = 1;
        const char* path = getenv("ZAPBLOK_PRESENT_LOG");
        if (path && *path && !(logFile = fopen(path, "w")))
            fprintf(stderr, "zapblok: cannot write the present log %s\n", path);
        if (logFile) setvbuf(logFile, nullptr, _IOLBF, 0);  // whole lines, however the run ends
    }
    if (!logFile) return;
    // Positions carry ten fraction bits: 5120 >> 10 is pixel 5.
    int x = ballCount > 0 ? balls[0].x >> 10 : -1, y = ballCount > 0 ? balls[0].y >> 10 : -1;
    fprintf(logFile, "%lld %d %d %d\n", (long long)platformQueryPerformanceCounter(), updateTick, x, y);
}
