// Desktop backend: the handheld's 240 x 320 screen in an SDL2 window, scaled by a whole factor
// with its aspect kept, the mouse (or a touch) as the stylus and the keyboard as hardware keys.
#include <SDL.h>
#include <png.h>
#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#include <unistd.h>
#endif

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/gamepad.h"
#include "platform/gdi_font.h"
#include "platform/keymap.h"
#include "platform/platform_internal.h"
#include "platform/sdl_fullscreen.h"
#include "platform/sdl_present.h"

namespace {

SDL_Window* window = nullptr;
int sdlVideoReady = 0;
int sdlStarted = 0;
int leftHeld = 0;
int shownSincePump = 0;               // frames shown since the last event pump
uint32_t lastPumpTicks = 0;
uint32_t lastInstancePollTicks = 0;   // when a second copy was last looked for
uint16_t shown[SCREEN_W * SCREEN_H];  // the paused screen, or a frame turned row-major
int displayLost = 0;                  // message boxes can no longer be shown
void (*lostDisplayHook)() = nullptr;

enum { TASKBAR_H = 26 };

int64_t countToMicros(uint64_t count) {
    uint64_t f = SDL_GetPerformanceFrequency();
    return (int64_t)((count / f) * 1000000 + (count % f) * 1000000 / f);
}

// Window coordinates become screen pixels; the message carries them relative to the game
// window, as client coordinates.
int32_t stylusParam(int x, int y) {
    return makeStylusParam(presenterScreenX(x) - platform.windowX, presenterScreenY(y) - platform.windowY);
}

void presentShown(const uint16_t* frame) {
    if (!sdlVideoReady) return;
    presenterShow(frame);
    shownSincePump++;
}

// The paused handheld screen: the taskbar, the desktop behind, and the game's window as drawn.
void composePausedScreen() {
    const uint16_t desktop = 0x4A69, taskbar = 0x0010, white = 0xFFFF;
    for (int y = 0; y < SCREEN_H; y++)
        for (int x = 0; x < SCREEN_W; x++) {
            int inWindow = x >= platform.windowX && x < platform.windowX + platform.windowW &&
                           y >= platform.windowY && y < platform.windowY + platform.windowH;
            uint16_t c = inWindow ? platform.gdiScreen[y * SCREEN_W + x] : desktop;
            if (platform.taskbarShown && y < TASKBAR_H) c = taskbar;
            shown[y * SCREEN_W + x] = c;
        }
    if (platform.taskbarShown) {
        // The game's own drawing is covered by the preview: the strip says why it stands still.
        const char* title = "Paused: click to resume";
        int x0 = 6;
        for (const char* c = title; *c; c++, x0 += GDI_GLYPH_W + 1) {
            const uint8_t* rows = gdiGlyph(*c);
            for (int gy = 0; gy < GDI_GLYPH_H; gy++)
                for (int gx = 0; gx < GDI_GLYPH_W; gx++)
                    if (rows && (rows[gy] >> (GDI_GLYPH_W - 1 - gx)) & 1)
                        shown[(9 + gy) * SCREEN_W + x0 + gx] = white;
        }
    }
}

void toggleFullscreen() {
#ifdef __EMSCRIPTEN__
    webToggleFullscreen();  // the page's own full screen, as its button does
    return;
#endif
    toggleDesktopFullscreen(window);
}

void handleKey(const SDL_KeyboardEvent& key) {
    if (key.repeat) return;  // hardware keys do not repeat
    SDL_Keycode sym = key.keysym.sym;
    if (key.type == SDL_KEYDOWN &&
        (sym == SDLK_F11 || (sym == SDLK_RETURN && (key.keysym.mod & KMOD_ALT)))) {
        toggleFullscreen();
        return;
    }
    if (sym == SDLK_F11 || (sym == SDLK_RETURN && (key.keysym.mod & KMOD_ALT))) return;
    int vk = vkFromSdlKey(sym);
    if (vk == 0) return;
    if (key.type == SDL_KEYDOWN) queueMessage(WM_KEYDOWN, (uint32_t)vk, 1);
    else queueMessage(WM_KEYUP, (uint32_t)vk, (int32_t)0xC0000001);
}

#ifndef __EMSCRIPTEN__
// The generated icon on the window, for the task bar and the window switcher. Without the file
// the window keeps the desktop's default icon.
void setWindowIcon() {
    char dir[4096];
    platformGameDirectory(dir, sizeof dir);
    std::string path = std::string(dir) + "Data/window_icon.png";
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return;
    image.format = PNG_FORMAT_RGBA;
    if (image.width > 1024 || image.height > 1024) {
        png_image_free(&image);
        return;
    }
    std::string pixels(PNG_IMAGE_SIZE(image), '\0');
    if (!png_image_finish_read(&image, nullptr, &pixels[0], 0, nullptr)) return;
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(&pixels[0], (int)image.width, (int)image.height, 32,
                                                           (int)PNG_IMAGE_ROW_STRIDE(image), SDL_PIXELFORMAT_RGBA32);
    if (!icon) return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}
#endif

// The Wayland client library says on stderr that XDG_RUNTIME_DIR is not set whenever SDL tries
// it without one, although it could not connect anyway (its socket lives in that folder unless
// WAYLAND_DISPLAY is a full path). Then SDL is given every other driver, in its own order, so
// the game's own no-display message is the only line.
void skipUnreachableWayland() {
    if (SDL_getenv("SDL_VIDEODRIVER")) return;  // the user chose
    const char* runtime = SDL_getenv("XDG_RUNTIME_DIR");
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    if ((runtime && *runtime) || (wayland && wayland[0] == '/')) return;
    std::string drivers;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); i++) {
        const char* name = SDL_GetVideoDriver(i);
        if (!name || strcmp(name, "wayland") == 0) continue;
        if (!drivers.empty()) drivers += ",";
        drivers += name;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
}

// The window's class (X11) and app id (Wayland) are the menu entry's id, so the desktop pairs the
// window with org.zapblok.zapblok.desktop and its icon. A value the user set stays.
void nameWindowClass() {
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", "org.zapblok.zapblok", 0);
    SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", "org.zapblok.zapblok", 0);
}

#ifndef __EMSCRIPTEN__
// Losing the X display (the server gone, the connection cut) ends in Xlib's fatal-error handler,
// which would exit on its own. Ours saves what the exit sequence saves first. SDL opens libX11
// itself at run time, so the setter is looked up in the library already loaded, if it is.
typedef int (*XIOErrorHandler)(void* display);
typedef XIOErrorHandler (*SetXIOErrorHandler)(XIOErrorHandler);

int onDisplayLost(void*) {
    if (displayLost) _exit(1);  // lost again while saving: nothing more can be done
    displayLost = 1;
    fprintf(stderr, "zapblok: the connection to the display was lost; saving and ending\n");
    if (lostDisplayHook) lostDisplayHook();
    _exit(1);  // SDL's own clean-up would talk to the dead display again
}

void watchForDisplayLoss() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || strcmp(driver, "x11") != 0) return;
    void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (!x11) return;
    SetXIOErrorHandler set = (SetXIOErrorHandler)dlsym(x11, "XSetIOErrorHandler");
    if (set) set(onDisplayLost);
    dlclose(x11);  // still loaded by SDL: the handler stays in force
}
#endif

}  // namespace

void platformSetLostDisplayHook(void (*hook)()) { lostDisplayHook = hook; }

int sdlInit() {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // The click that gives the window the focus is the click that resumes a paused game: SDL
    // would otherwise drop a press that comes with the focus.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // The platform layer catches the ending signals itself, hang-up among them.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
#ifdef __EMSCRIPTEN__
    // The window surface: a 2D canvas, no GPU needed, and the page can read the pixels back.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    // Each pass reads the event queue to its end: no marker event pushed (and timed) per pass.
    SDL_SetHint(SDL_HINT_POLL_SENTINEL, "0");
    webUseSaveFolder();
#else
    skipUnreachableWayland();
    nameWindowClass();
#endif
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        fprintf(stderr, "zapblok: SDL could not start: %s\n", SDL_GetError());
        return 0;
    }
    // Without a display SDL falls back to a driver that shows nothing; unless that driver was
    // asked for by name, the game would run unseen for ever.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    int invisible = driver && (strcmp(driver, "offscreen") == 0 || strcmp(driver, "dummy") == 0);
    if (invisible && !(asked && strstr(asked, driver))) {
        const char* display = SDL_getenv("DISPLAY");
        const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
        if ((!display || !*display) && (!wayland || !*wayland))
            fprintf(stderr, "zapblok: no display found (DISPLAY and WAYLAND_DISPLAY are not set)\n");
        else
            fprintf(stderr, "zapblok: no display found (the display named by DISPLAY or WAYLAND_DISPLAY cannot be opened)\n");
        SDL_Quit();
        return 0;
    }
    sdlStarted = 1;
    gamepadInit();
    return 1;
}

// The window is made when the game asks for it, after the single-instance check, so a second
// copy never shows a window of its own.
int sdlCreateWindow() {
    if (!sdlStarted) return 0;
#ifdef __EMSCRIPTEN__
    // The page scales the 240 x 320 canvas itself.
    int scale = 1;
    Uint32 flags = 0;
#else
    // The largest whole scale that fits the desktop's usable area.
    int scale = 2;
    // Hidden until the way of presenting is settled, so no half-made window flashes.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        int sx = (usable.w - 40) / SCREEN_W, sy = (usable.h - 60) / SCREEN_H;
        scale = sx < sy ? sx : sy;
        if (scale < 1) scale = 1;
    }
#endif
    window = SDL_CreateWindow("Zapblok", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, SCREEN_W * scale,
                              SCREEN_H * scale, flags);
    if (!window) {
        fprintf(stderr, "zapblok: no window: %s\n", SDL_GetError());
        return 0;
    }
    if (!presenterOpen(window)) {
        fprintf(stderr, "zapblok: cannot draw into the window: %s\n", SDL_GetError());
        SDL_DestroyWindow(window);
        window = nullptr;
        return 0;
    }
    // After the presenter: a GL renderer makes the window anew, and the new one would not carry
    // the limit (or the icon) to the window manager.
    SDL_SetWindowMinimumSize(window, SCREEN_W, SCREEN_H);
#ifndef __EMSCRIPTEN__
    setWindowIcon();
#endif
    SDL_ShowWindow(window);
    sdlVideoReady = 1;
#ifndef __EMSCRIPTEN__
    watchForDisplayLoss();
#endif
    return 1;
}

void sdlShutdown() {
    gamepadShutdown();
    presenterClose();
    if (window) SDL_DestroyWindow(window);
    window = nullptr;
    sdlVideoReady = 0;
    sdlStarted = 0;
    SDL_Quit();
}

int64_t sdlCounter() {
#ifdef __EMSCRIPTEN__
    int64_t pass;
    if (webPassClock(&pass)) return pass;  // a pass in the browser runs on its frame's time
#endif
    return countToMicros(SDL_GetPerformanceCounter());
}

#ifdef __EMSCRIPTEN__
void sdlSleep(int milliseconds) { webSkipPasses(milliseconds); }  // a browser page never blocks
#else
void sdlSleep(int milliseconds) { SDL_Delay((Uint32)milliseconds); }
#endif

void sdlPumpEvents() {
#ifndef __EMSCRIPTEN__
    // A pass that showed nothing waits a moment for input instead of spinning the core.
    if (!shownSincePump && !platform.gxSuspended) SDL_Delay(1);
#endif
    shownSincePump = 0;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (gamepadHandleEvent(e)) continue;
        switch (e.type) {
            case SDL_QUIT: queueMessage(WM_CLOSE, 0, 0); break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) platform.foreground = 0;
                else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) platform.foreground = 1;
#ifdef __EMSCRIPTEN__
                else if (e.window.event == SDL_WINDOWEVENT_HIDDEN) platform.foreground = 0;  // page hidden
                else if (e.window.event == SDL_WINDOWEVENT_SHOWN) platform.foreground = 1;
#endif
                else if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    platform.gdiDirty = 1;
                    presenterRedrawAll();
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    // A press on the window brings it to the front. The window manager's focus
                    // news comes later (X11 holds it back a moment), and until then the window
                    // would count as behind and pause again at once.
                    platform.foreground = 1;
                    leftHeld = 1;
                    queueMessage(WM_LBUTTONDOWN, 1, stylusParam(e.button.x, e.button.y));
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && leftHeld) {
                    leftHeld = 0;
                    queueMessage(WM_LBUTTONUP, 0, stylusParam(e.button.x, e.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                // A stylus only moves while it touches the screen.
                if (leftHeld) queueMessage(WM_MOUSEMOVE, 1, stylusParam(e.motion.x, e.motion.y));
                break;
            case SDL_KEYDOWN:
                platform.foreground = 1;  // keys reach only the window that has the focus
                handleKey(e.key);
                break;
            case SDL_KEYUP: handleKey(e.key); break;
            default: break;
        }
    }
    uint32_t nowTicks = SDL_GetTicks();
    int pointerX = 0, pointerY = 0;
    if (gamepadPointerStep(lastPumpTicks ? (int)(nowTicks - lastPumpTicks) : 0, &pointerX, &pointerY) && window &&
        !leftHeld) {
        int wx = 0, wy = 0;
        presenterWindowPoint(pointerX, pointerY, &wx, &wy);
        SDL_WarpMouseInWindow(window, wx, wy);
    }
    lastPumpTicks = nowTicks;
    // A second copy asking for this window is looked for ten times a second rather than every
    // pass: the request is rare and each look is a system call.
    if (nowTicks - lastInstancePollTicks >= 100) {
        lastInstancePollTicks = nowTicks;
        if (singleInstancePoll() && window) {
            SDL_RestoreWindow(window);
            SDL_RaiseWindow(window);
        }
    }
    playDueScriptEvents(platformElapsedMs());
    if (platform.gxSuspended && platform.gdiDirty) {
        platform.gdiDirty = 0;
        composePausedScreen();
        presentShown(shown);
    }
#ifndef __EMSCRIPTEN__
    else if (platform.gxSuspended) SDL_Delay(1);
#endif
}

void sdlPaceTo(int64_t counter) { presenterPaceTo(counter); }

void sdlShowRows(const uint16_t* rowMajor) {
    if (platform.gxSuspended || !sdlVideoReady) return;
    presentShown(rowMajor);
}

void sdlShowFrame() {
    const uint16_t* origin = deviceOrigin();
    int xp = deviceXPitch(), yp = deviceYPitch();
    if (xp == 1 && yp == SCREEN_W) {
        sdlShowRows(origin);
        return;
    }
    if (platform.gxSuspended || !sdlVideoReady) return;
    for (int y = 0; y < SCREEN_H; y++)
        for (int x = 0; x < SCREEN_W; x++) shown[y * SCREEN_W + x] = origin[x * xp + y * yp];
    presentShown(shown);
}

// Desktop message boxes do not wrap long lines themselves: break them at spaces.
static std::string wrapText(const char* text, size_t width) {
    std::string out;
    size_t column = 0;
    for (const char* c = text; *c; c++) {
        if (*c == '\n') column = 0;
        else if (*c == ' ' && column >= width) {
            out += '\n';
            column = 0;
            continue;
        } else column++;
        out += *c;
    }
    return out;
}

int sdlMessageBox(const char* text, const char* caption, int buttons) {
    std::string wrapped = wrapText(text, 60);
    SDL_MessageBoxButtonData okButtons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDOK, "OK"}};
    SDL_MessageBoxButtonData retryButtons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, IDRETRY, "Retry"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDCANCEL, "Cancel"}};
    SDL_MessageBoxData data = SDL_MessageBoxData();
    data.flags = buttons == MB_RETRYCANCEL ? SDL_MESSAGEBOX_WARNING : SDL_MESSAGEBOX_ERROR;
    data.window = window;
    data.title = caption;
    data.message = wrapped.c_str();
    data.numbuttons = buttons == MB_RETRYCANCEL ? 2 : 1;
    data.buttons = buttons == MB_RETRYCANCEL ? retryButtons : okButtons;
    int answer = 0;
    if (displayLost || SDL_ShowMessageBox(&data, &answer) != 0 || answer < 0) {
        fprintf(stderr, "[%s] %s\n", caption, text);
        return buttons == MB_RETRYCANCEL ? IDCANCEL : IDOK;
    }
    return answer;
}
