// Game controllers on the desktop: buttons and the left stick arrive as the handheld's key
// codes, so the control configuration can bind them like any key.
#pragma once

#include <cstdint>

union SDL_Event;

// Starts SDL's game-controller support. Controllers already plugged in, and any plugged in
// later, are opened as their arrival events come in.
void gamepadInit();
void gamepadShutdown();
// Handles one SDL event if it belongs to a controller (posting key messages); 1 when it did.
int gamepadHandleEvent(const SDL_Event& event);
// The right stick moves a pointer over the screen and the right trigger presses it like the
// stylus, so the menus can be tapped from the controller too. Call once per event pump with the
// milliseconds since the last call: posts the stylus messages and returns 1 when the pointer
// moved, with its screen position in x, y (the desktop shows it with the mouse pointer).
int gamepadPointerStep(int elapsedMs, int* x, int* y);
enum { GAMEPAD_GAME_KEYS = 8 };
// The codes the game keys are bound to: up, down, left, right, Action, Escape, Screenshot,
// Suspend (the control configuration's order). The d-pad and the left stick send the first four,
// A, B, Back and Start the others; 0 keeps a key's default code.
void gamepadBindKeys(const int codes[GAMEPAD_GAME_KEYS]);
// The key code a controller button stands for (an SDL_GameControllerButton), or 0.
int vkFromGamepadButton(int button);
// Forgets held directions and the bindings and closes every controller (tests start clean).
void resetGamepads();
