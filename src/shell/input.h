// Input routing (every key and stylus message of the window) and the per-frame render entry
// with its stylus cross-hair.
#pragma once

#include <cstdint>

#include "core/input_state.h"
#include "shell/main_loop.h"

enum { RESERVED_KEY_CODE = 134 };

extern int reservedKeyCode;      // its key-up never reaches the game
extern int reservedKeyConsumed;  // set when it was consumed; cleared after the next render
extern int frameCounter;         // renders since start; the first render passes 1
extern int quickTap;             // set on a release less than TAP_TIME after its press
extern int64_t lastDownTime;
extern int64_t lastUpTime;
// An eighth of a second in counter ticks. A release sooner than this after its press is a quick
// tap; one exactly this long after it is not.
#define TAP_TIME (ticksPerSecond >> 3)

void resetInputState();
void setDefaultKeyCodes();
int handleInput(int message, uint32_t wParam, int32_t lParam);
int renderFrame(int mode);
void drawStylusCursor();
