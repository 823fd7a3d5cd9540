/*
 * Defines the loop's shared flags, counter frequency and buffer pointer, all zero until set.
 */
#include "core/loop_state.h"

SharedInt appActive;
int quitRequested;
int64_t ticksPerSecond;
Surface* backBuffer;

void resetLoopState() {
    appActive = 0;
    quitRequested = 0;
    ticksPerSecond = 0;
}
