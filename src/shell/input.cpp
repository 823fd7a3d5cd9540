#include "shell/input.h"

#include <cstdlib>
#include <cstring>

#include "core/flow_state.h"
#include "core/game_clock.h"
#include "core/random.h"
#include "gfx/surface.h"
#include "platform/platform.h"
#include "play/paddle.h"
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

namespace {

// Every key code that is down, one bit each: messages carry 16-bit codes.
uint8_t keysDown[65536 / 8];
int resumeStylusHeld;  // the press that resumed is still down: its moves and release are dropped
int resumeKeyHeld;     // the key whose press resumed is still down: its release is dropped
int resumeKey;

int keyIsDown(int key) {
    if (key < -32768 || key > 32767) return 0;  // a binding no message can carry
    unsigned code = (unsigned)key & 0xFFFF;
    return (keysDown[code >> 3] >> (code & 7)) & 1;
}

// The four direction flags follow the keys that are down, whichever screen saw the press or
// the release.
void markKey(int key, int down) {
    unsigned code = (unsigned)key & 0xFFFF;
    if (down) keysDown[code >> 3] = (uint8_t)(keysDown[code >> 3] | (1u << (code & 7)));
    else keysDown[code >> 3] = (uint8_t)(keysDown[code >> 3] & ~(1u << (code & 7)));
    heldUp = keyIsDown(keyBindings[KEY_UP]);
    heldDown = keyIsDown(keyBindings[KEY_DOWN]);
    heldLeft = keyIsDown(keyBindings[KEY_LEFT]);
    heldRight = keyIsDown(keyBindings[KEY_RIGHT]);
}

// While paused a press of the stylus or of any key resumes and goes no further; so do its
// release and the moves in between, and everything else that arrives while paused. Returns 1
// when the message is taken here.
int pausedInput(int message, int key) {
    if (!appActive) {
        if (message == WM_LBUTTONDOWN || message == WM_KEYDOWN) {
            if (message == WM_LBUTTONDOWN) resumeStylusHeld = 1;
            else {
                resumeKeyHeld = 1;
                resumeKey = key;
            }
            appActive = 1;
            goFullScreen();
        }
        return 1;
    }
    if (resumeStylusHeld && (message == WM_MOUSEMOVE || message == WM_LBUTTONUP)) {
        if (message == WM_LBUTTONUP) resumeStylusHeld = 0;
        return 1;
    }
    if (resumeStylusHeld && message == WM_LBUTTONDOWN) resumeStylusHeld = 0;  // its release was lost
    if (resumeKeyHeld && message == WM_KEYUP && key == resumeKey) {
        resumeKeyHeld = 0;
        return 1;
    }
    return 0;
}

}  // namespace

void resetInputState() {
    resetSharedInputState();
    reservedKeyCode = 0;
    reservedKeyConsumed = 0;
    frameCounter = 0;
    quickTap = 0;
    lastDownTime = lastUpTime = 0;
    memset(keysDown, 0, sizeof keysDown);
    resumeStylusHeld = resumeKeyHeld = resumeKey = 0;
}

void setDefaultKeyCodes() { reservedKeyCode = RESERVED_KEY_CODE; }

int handleInput(int message, uint32_t wParam, int32_t lParam) {
    int key = (int16_t)(wParam & 0xFFFF);
    // Letting go always counts, paused or not and while a screen change is pending, so nothing
    // stays held that is not.
    if (message == WM_KEYUP) markKey(key, 0);
    if (message == WM_LBUTTONUP) stylusDown = 0;
    if (pausedInput(message, key)) return 0;
    if (message == WM_KEYDOWN) markKey(key, 1);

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
    if (message == WM_KEYUP && key == reservedKeyCode) {
        reservedKeyConsumed = 1;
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
