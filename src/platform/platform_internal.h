// Shared state of the platform layer and the hooks each backend provides.
#pragma once

#include "platform/platform.h"
#include "platform/script.h"

enum { SCREEN_W = 240, SCREEN_H = 320 };

struct PlatformState {
    int initialized;
    WindowProc windowProc;
    int windowCreated;
    int windowX, windowY, windowW, windowH;  // the game window on the emulated screen
    int taskbarShown;
    int foreground;                          // headless: set by the script's blur / focus
    int gxSuspended;
    int deviceIpaq;                          // --device ipaq3800
    int64_t startCounter;
    ShotHandler shotHandler;
    Script script;
    int nextScriptEvent;
    int closeSent;                           // headless: the end-of-run close was posted
    uint16_t frameBuffer[SCREEN_W * SCREEN_H];  // GX frame buffer memory, in the device's layout
    uint16_t gdiScreen[SCREEN_W * SCREEN_H];    // the paused window as drawn through GDI
    int gdiDirty;
};

extern PlatformState platform;

// Message queue.
void queueMessage(int message, uint32_t wParam, int32_t lParam);

// Posts the script events whose time has come.
void playDueScriptEvents(int64_t nowMs);

// Backend hooks (desktop and headless).
int sdlInit();
int sdlCreateWindow();
void sdlShutdown();
void sdlPumpEvents();
int64_t sdlCounter();
void sdlSleep(int milliseconds);
void sdlShowFrame();
void sdlShowRows(const uint16_t* rowMajor);
// The next present waits until this counter reading (where presenting does not wait itself).
void sdlPaceTo(int64_t counter);
int sdlMessageBox(const char* text, const char* caption, int buttons);

void headlessPumpEvents();
int64_t headlessCounter();
void headlessSleep(int milliseconds);

// Frame-buffer layout of the selected device: pitches in pixels and pixel (0, 0).
int deviceXPitch();
int deviceYPitch();
uint16_t* deviceOrigin();

// Single-instance handshake: 1 when the running copy was asked to come to the front.
int singleInstancePoll();

// Browser: passes are skipped for this long, in place of a sleep.
void webSkipPasses(int milliseconds);
// Browser: the player's folder is the page's lasting storage.
void webUseSaveFolder();
// Browser: the page goes full screen, or back.
void webToggleFullscreen();
// Browser only: during a pass, the pass's clock in microseconds (1); elsewhere 0.
int webPassClock(int64_t* now);
