/*
 * Holds the main loop's shared flags and counters; the reset zeroes them but leaves backBuffer as
 * it is.
 */
#include "core/loop_state.h"

SharedInt appActive;
int quitRequested;
int64_t ticksPerSecond;
Surface* backBuffer;
int frameBufferUnread;
int framesShownFromRows;
int framesUnseen;

void resetLoopState() {
    appActive = 0;
    quitRequested = 0;
    ticksPerSecond = 0;
    frameBufferUnread = 0;
    framesShownFromRows = 0;
    framesUnseen = 0;
}
