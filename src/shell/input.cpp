#include "shell/input.h"

#include <cstdlib>

#include "core/game_clock.h"
#include "core/random.h"
#include "gfx/surface.h"
#include "platform/platform.h"
#include "screens/mode_machine.h"
#include "shell/main_loop.h"
#include "shell/overlay.h"
#include "shell/window.h"

int reservedKeyCode;
int reservedKeyConsumed;
int frameCounter;
int quickTap;
int64_t lastDownTime;
int64_t lastUpTime;

void resetInputState() {
    resetSharedInputState();
    reservedKeyCode = 0;
    reservedKeyConsumed = 0;
    frameCounter = 0;
    quickTap = 0;
    lastDownTime = lastUpTime = 0;
}

void setDefaultKeyCodes() { reservedKeyCode = RESERVED_KEY_CODE; }

int handleInput(int message, uint32_t wParam, int32_t lParam) {
    int stylus = message == WM_LBUTTONDOWN || message == WM_LBUTTONUP || message == WM_MOUSEMOVE;
    if (stylus) {
        stylusX = stylusParamX(lParam);
        stylusY = stylusParamY(lParam);
        stylusDown = message != WM_LBUTTONUP;
    }
    quickTap = 0;
    if (message == WM_LBUTTONDOWN) lastDownTime = gameCounter();
    if (message == WM_LBUTTONUP) {
        lastUpTime = gameCounter();
        if (lastUpTime - lastDownTime < TAP_TIME) quickTap = 1;
    }
    int key = (int16_t)(wParam & 0xFFFF);
    if (message == WM_KEYUP && key == reservedKeyCode) {
        reservedKeyConsumed = 1;
        return 0;
    }
    if (message == WM_LBUTTONDOWN && appActive == 0) {
        appActive = 1;
        goFullScreen();
        return 0;
    }
    if (overlayDisabled == 1 || !overlayInput(message)) {
        modeInput(message, wParam, stylus ? lParam : key);
        // The Suspend key pauses the game right after the mode machine has seen it.
        if (suspendRequested) {
            suspendRequested = 0;
            goWindowed();
        }
    }
    return 0;
}

int renderFrame(int mode) {
    frameCounter++;
    int result = renderMode(mode, frameCounter);
    if (overlayDisabled == 0) overlayFrame();
    if (stylusCursorEnabled == 1) drawStylusCursor();
    return result;
}

void drawStylusCursor() {
    // While the stylus is down: a faint cross-hair one pixel right of and below it, cut at the
    // stylus and thinned by random dropouts, and a square outline open in each side's middle.
    // With the stylus up none of the tests can pass.
    int h = stylusDown == 1 ? 1 : 255;
    int w = backBuffer->width, ht = backBuffer->height;
    for (int x = -50; x <= w + 49; x++)
        if (abs(x - stylusX) > h && (gameRand() & 255) > h) brightenBackPixel(x + h, stylusY + h, 5);
    for (int y = -50; y <= ht + 49; y++)
        if (abs(y - stylusY) > h && (gameRand() & 255) > h) brightenBackPixel(stylusX + h, y + h, 5);
    int gap = (h >> 2) + 3;
    for (int i = -19; i <= 19; i++)
        if (abs(i) > gap) {
            brightenBackPixel(stylusX + i, stylusY - 20, 5);
            brightenBackPixel(stylusX + i, stylusY + 20, 5);
        }
    for (int j = -19; j <= 19; j++)
        if (abs(j) > gap) {
            brightenBackPixel(stylusX - 20, stylusY + j, 5);
            brightenBackPixel(stylusX + 20, stylusY + j, 5);
        }
}
