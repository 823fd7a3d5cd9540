// What the main loop shares with every subsystem: the foreground and quit flags, the counter
// frequency all timing is done in, and the back buffer every frame is drawn into.
#pragma once

#include <cstdint>

#include "core/shared_flag.h"

struct Surface;

extern SharedInt appActive;  // 1 while the game runs full screen in the foreground; read by the mixer
extern int quitRequested;    // the loop ends after the pass in which it becomes 1
extern int64_t ticksPerSecond;
extern Surface* backBuffer;

// Clears the flags and the frequency; the back buffer is its creator's to destroy.
void resetLoopState();
