// Full screen on the desktop. Where a window manager takes the request, SDL's desktop full
// screen; on an X display without one nothing would change the window while SDL believed it
// screen-sized (the picture drawn for the screen's size into the old window, and SDL's idea of
// the size still wrong after leaving), so there the window itself is moved over the whole screen
// and put back afterwards.
#include "platform/sdl_fullscreen.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstring>

namespace {

int byHand = 0;  // the window was moved over the screen by us, not by the window manager
SDL_Rect before = {0, 0, 0, 0};

#if defined(SDL_VIDEO_DRIVER_X11)
// 1 when the root window says a window manager runs that handles _NET_WM_STATE_FULLSCREEN.
// Xlib is reached through the library SDL itself has loaded, so the game links nothing more.
int x11ManagerDoesFullscreen(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 1;
    static void* xlib = SDL_LoadObject("libX11.so.6");
    if (!xlib) return 1;
    typedef Atom (*InternAtom)(Display*, const char*, Bool);
    typedef int (*GetWindowProperty)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*, unsigned long*,
                                     unsigned long*, unsigned char**);
    typedef int (*Free)(void*);
    InternAtom internAtom = (InternAtom)SDL_LoadFunction(xlib, "XInternAtom");
    GetWindowProperty getProperty = (GetWindowProperty)SDL_LoadFunction(xlib, "XGetWindowProperty");
    Free release = (Free)SDL_LoadFunction(xlib, "XFree");
    if (!internAtom || !getProperty || !release) return 1;
    Display* display = info.info.x11.display;
    Atom supported = internAtom(display, "_NET_SUPPORTED", False);
    Atom fullscreen = internAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    int found = 0;
    if (getProperty(display, DefaultRootWindow(display), supported, 0, 4096, False, XA_ATOM, &type, &format, &count,
                    &after, &data) == Success &&
        data && format == 32) {
        const Atom* atoms = (const Atom*)data;
        for (unsigned long i = 0; i < count; i++) found |= atoms[i] == fullscreen;
    }
    if (data) release(data);
    return found;
}
#endif

int managerDoesFullscreen(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && strcmp(driver, "x11") == 0) return x11ManagerDoesFullscreen(window);
#endif
    (void)window;
    return 1;
}

}  // namespace

void toggleDesktopFullscreen(SDL_Window* window) {
    if (byHand) {
        byHand = 0;
        SDL_SetWindowSize(window, before.w, before.h);
        SDL_SetWindowPosition(window, before.x, before.y);
        return;
    }
    if (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) {
        SDL_SetWindowFullscreen(window, 0);
        return;
    }
    if (managerDoesFullscreen(window)) {
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    SDL_Rect screen;
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &screen) != 0) return;
    SDL_GetWindowPosition(window, &before.x, &before.y);
    SDL_GetWindowSize(window, &before.w, &before.h);
    byHand = 1;
    SDL_SetWindowPosition(window, screen.x, screen.y);
    SDL_SetWindowSize(window, screen.w, screen.h);
}
