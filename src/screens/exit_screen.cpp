/*
 * Shows a centred picture and answers a tap or key release by sending WM_CLOSE.
 */
#include "screens/exit_screen.h"

#include "core/loop_state.h"
#include "gfx/blit.h"
#include "gfx/display.h"
#include "gfx/image.h"
#include "gfx/surface.h"
#include "platform/platform.h"

namespace {
Surface* wallPicture;
}

void resetExitScreen() {
    if (wallPicture) destroySurface(&wallPicture);
}

void enterExitScreen() { loadImage("zvwall.png", &wallPicture); }

void leaveExitScreen() {
    if (wallPicture) destroySurface(&wallPicture);
}

void renderExitScreen() {
    // Clearing first gives an empty screen when there is no picture, and clean borders around one
    // smaller than the buffer.
    clearSurface(backBuffer);
    if (wallPicture) blitCentered(backBuffer, wallPicture);
}

void exitScreenInput(int message) {
    if (message == WM_LBUTTONUP || message == WM_KEYUP) platformSendMessage(WM_CLOSE, 0, 0);
}
