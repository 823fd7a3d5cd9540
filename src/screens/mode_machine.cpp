#include "screens/mode_machine.h"

#include "gfx/blit.h"
#include "gfx/display.h"
#include "gfx/image.h"
#include "gfx/surface.h"
#include "platform/platform.h"
#include "shell/input.h"
#include "shell/main_loop.h"

int updateTick;

namespace {
Surface* loadingPicture = nullptr;
}

void resetModeMachine() {
    updateTick = 0;
    if (loadingPicture) destroySurface(&loadingPicture);
}

// Until the screens exist the first mode shows the loading picture.
void enterMode(int mode) {
    switch (mode) {
        case MODE_LOGO_INTRO: loadImage("loading.png", &loadingPicture); break;
        default: break;
    }
}

void leaveMode(int mode) {
    switch (mode) {
        case MODE_LOGO_INTRO:
            if (loadingPicture) destroySurface(&loadingPicture);
            break;
        default: break;
    }
}

int updateMode(int mode) {
    updateTick++;
    switch (mode) {
        default: return mode;
    }
}

int renderMode(int mode, int) {
    switch (mode) {
        case MODE_LOGO_INTRO:
            fillSurface(backBuffer, 0);
            if (loadingPicture)
                blit(backBuffer, backBuffer->centerX - loadingPicture->centerX,
                     backBuffer->centerY - loadingPicture->centerY - 30, loadingPicture->width, loadingPicture->height,
                     loadingPicture, 0, 0, BLIT_COPY);
            return mode;
        default: return mode;
    }
}

void modeInput(int message, uint32_t, int32_t key) {
    switch (nextMode) {
        case MODE_LOGO_INTRO:
            if (message == WM_KEYUP && key == VK_ESCAPE) platformPostMessage(WM_CLOSE, 0, 0);
            break;
        default: break;
    }
}

void initGame() {
    overlayDisabled = 1;
    nextMode = MODE_LOGO_INTRO;
}

void shutdownGame() {}
