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
// A headless run of the game: nothing reads the frame buffer back (shots are taken from the back
// buffer), so presenting only counts the frame.
extern int frameBufferUnread;
// A window or a page: the platform shows a back buffer of plain rows itself, and the frame buffer
// is written only for a layout it cannot read as rows.
extern int framesShownFromRows;
// Besides, no frame is ever looked at (no script to take a shot, press a key or blur the window,
// no overlay): a drawing may leave out what only its pixels need, never what moves the game on.
extern int framesUnseen;
// Drawing into this surface changes nothing anyone will see: the back buffer of such a run.
// Drawing calls that only write pixels return at once; those that draw random numbers do not.
inline int unseenFrame(const Surface* s) { return framesUnseen && s == backBuffer; }

// Clears the flags and the frequency; the back buffer is its creator's to destroy.
void resetLoopState();
