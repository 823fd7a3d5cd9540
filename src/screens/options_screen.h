// The options window over the scrolling background: hints on or off, the effects and music
// volume sliders, the difficulty and the button to the control configuration.
#pragma once

#include <cstdint>

struct Surface;

// Size of the window picture when "optionsWin.png" did not load, so the lines and the hit areas
// keep their usual places on the screen.
enum { OPTIONS_FALLBACK_W = 200, OPTIONS_FALLBACK_H = 198, OPTIONS_KNOB_W = 6, OPTIONS_KNOB_H = 18 };

extern Surface* optionsWindow;  // "optionsWin.png": the window, then the knob in its last 18 rows

void resetOptionsScreen();
void enterOptions();
void leaveOptions();
void updateOptions();
void renderOptions();
// key is the sign-extended key code for key messages, the message's lParam for the stylus.
void optionsInput(int message, int32_t key);
// Top-left corner of the window on the screen: centred across, its middle at y = 150.
void optionsWindowOrigin(int* wx, int* wy);
