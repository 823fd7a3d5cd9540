// The game's one window: its messages, the running (full screen) and paused (windowed) states,
// and the scaled preview of the last frame shown while paused.
#pragma once

#include <cstdint>

enum { MENU_ABOUT = 40003, MENU_EXIT = 40005, MENU_RESUME = 40006 };

extern int screenWidth;
extern int screenHeight;

// Creates the window titled title; returns 1, or 0 when no window could be made. A second copy
// of the game brings the running one to the front and exits with code 1.
int createMainWindow(const char* title);
int windowProc(int message, uint32_t wParam, int32_t lParam);
void goFullScreen();
void goWindowed();
void paintPausedPreview();
// The bilinear preview of backBuffer, w x h pixels row-major (part of paintPausedPreview).
void buildPausedPreview(uint16_t* out, int w, int h);
