// Input routing (every key and stylus message of the window) and the per-frame render entry
// with its stylus cross-hair.
#pragma once

#include <cstdint>

enum { RESERVED_KEY_CODE = 134 };

extern int stylusX;
extern int stylusY;
extern int stylusDown;
extern int reservedKeyCode;      // its key-up never reaches the game
extern int reservedKeyConsumed;  // set when it was consumed; cleared after the next render
extern int overlayDisabled;
extern int stylusCursorEnabled;
extern int frameCounter;         // renders since start; the first render passes 1
extern int quickTap;
extern int64_t lastDownTime;
extern int64_t lastUpTime;

void resetInputState();
void setDefaultKeyCodes();
int handleInput(int message, uint32_t wParam, int32_t lParam);
int renderFrame(int mode);
void drawStylusCursor();
