// The control configuration: a draggable page listing the eight game keys with their codes; tap
// a row, then press the key to bind to it.
#pragma once

#include <cstdint>

extern int selectedControl;  // row waiting for a key, -1 for none; kept when the screen is left

void resetControlsScreen();
void enterControls();
void leaveControls();
void renderControls();
// key is the sign-extended key code for key messages, the message's lParam for the stylus.
void controlsInput(int message, int32_t key);
// The row whose band holds the page point, or -1 (the pixel row between two bands belongs to none).
int controlRowAt(int pageX, int pageY);
