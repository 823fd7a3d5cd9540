// Full screen on the desktop, with or without a window manager (see sdl_fullscreen.cpp).
#pragma once

struct SDL_Window;

// Into full screen, or back to the window as it was.
void toggleDesktopFullscreen(SDL_Window* window);
