// The input state every layer reads: the stylus as the last message left it, and the two
// switches of what the shell draws over each frame.
#pragma once

extern int stylusX;
extern int stylusY;
extern int stylusDown;
extern int stylusCursorEnabled;  // the cross-hair is drawn at the stylus
extern int overlayDisabled;      // the developer overlay neither draws nor takes input

void resetSharedInputState();
