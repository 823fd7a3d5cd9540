// Desktop backend: the handheld's 240 x 320 screen in an SDL2 window, scaled by a whole factor
// with its aspect kept, the mouse (or a touch) as the stylus and the keyboard as hardware keys.
#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/gamepad.h"
#include "platform/gdi_font.h"
#include "platform/keymap.h"
#include "platform/platform_internal.h"
#include "platform/sdl_present.h"

namespace {

SDL_Window* window = nullptr;
int sdlVideoReady = 0;
int sdlStarted = 0;
int leftHeld = 0;
int shownSincePump = 0;               // frames shown since the last event pump
uint32_t lastPumpTicks = 0;
uint16_t shown[SCREEN_W * SCREEN_H];  // what the window shows, row-major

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

void presentShown() {
    if (!sdlVideoReady) return;
    presenterShow(shown);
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
    Uint32 flags = SDL_GetWindowFlags(window);
    SDL_SetWindowFullscreen(window, (flags & SDL_WINDOW_FULLSCREEN_DESKTOP) ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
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

}  // namespace

int sdlInit() {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
#ifdef __EMSCRIPTEN__
    // The window surface: a 2D canvas, no GPU needed, and the page can read the pixels back.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    webUseSaveFolder();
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
    SDL_SetWindowMinimumSize(window, SCREEN_W, SCREEN_H);
    if (!presenterOpen(window)) {
        fprintf(stderr, "zapblok: cannot draw into the window: %s\n", SDL_GetError());
        SDL_DestroyWindow(window);
        window = nullptr;
        return 0;
    }
    SDL_ShowWindow(window);
    sdlVideoReady = 1;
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
    if (singleInstancePoll() && window) {
        SDL_RestoreWindow(window);
        SDL_RaiseWindow(window);
    }
    playDueScriptEvents(platformElapsedMs());
    if (platform.gxSuspended && platform.gdiDirty) {
        platform.gdiDirty = 0;
        composePausedScreen();
        presentShown();
    }
#ifndef __EMSCRIPTEN__
    else if (platform.gxSuspended) SDL_Delay(1);
#endif
}

void sdlShowFrame() {
    if (platform.gxSuspended || !sdlVideoReady) return;
    const uint16_t* origin = deviceOrigin();
    int xp = deviceXPitch(), yp = deviceYPitch();
    if (xp == 1 && yp == SCREEN_W) {
        memcpy(shown, origin, sizeof shown);  // already row-major
    } else {
        for (int y = 0; y < SCREEN_H; y++)
            for (int x = 0; x < SCREEN_W; x++) shown[y * SCREEN_W + x] = origin[x * xp + y * yp];
    }
    presentShown();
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
    if (SDL_ShowMessageBox(&data, &answer) != 0 || answer < 0) {
        fprintf(stderr, "[%s] %s\n", caption, text);
        return buttons == MB_RETRYCANCEL ? IDCANCEL : IDOK;
    }
    return answer;
}
