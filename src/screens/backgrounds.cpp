/*
 * Draws the back button and the two kinds of background, and turns stylus drags into page
 * scrolling. The scrolling strip depends on backgroundPhase, which stepBackgroundPhase advances
 * between draws; the tiled one follows scrollX and scrollY, which dragPage sets.
 */
#include "screens/backgrounds.h"

#include "core/flow_state.h"
#include "core/input_state.h"
#include "core/loop_state.h"
#include "gfx/blit.h"
#include "gfx/display.h"
#include "gfx/surface.h"
#include "platform/platform.h"
#include "screens/mode_machine.h"

int inBackButtonCorner(int x, int y) {
    return x > backBuffer->width - BACK_BUTTON_W && y > backBuffer->height - BACK_BUTTON_H;
}

void drawBackButton() {
    // The last known stylus position counts, pressed or not.
    if (inBackButtonCorner(stylusX, stylusY)) backButtonPress = backButtonPress + 1 > 5 ? 5 : backButtonPress + 1;
    else backButtonPress = 0;
    if (!iconSheet) return;
    int x = backBuffer->width - BACK_BUTTON_W, y = backBuffer->height - BACK_BUTTON_H;
    // The last argument climbs from -10 at rest to 0 after five frames in the corner.
    blit(backBuffer, x - 3, y - 4, 60, 56, iconSheet, 103, 1, BLIT_ADD, (backButtonPress - 5) * 2);
    blitMasked(backBuffer, x, y, 51, 47, iconSheet, 1, 0, iconSheet, 52, 1);
    if (backButtonPress > 0) blit(backBuffer, x, y, 51, 47, iconSheet, 1, 0, BLIT_SPARKLE, 3);
}

void drawScrollingBackground(Surface* background) {
    if (!background) {
        clearSurface(backBuffer);  // no earlier screen shows through a missing picture
        return;
    }
    int h = background->height, p = backgroundPhase;
    // The phase runs from 0 down to 1 - h, so the copy at -p starts at or below the top and this
    // one fills the gap above it.
    blit(backBuffer, 0, -h - p, background->width, h, background, 0, 0, BLIT_COPY);
    blit(backBuffer, 0, -p, background->width, h, background, 0, 0, BLIT_COPY);
    // Needed only when the copy at h - p would start above row 320.
    if (h < 320 + p) blit(backBuffer, 0, h - p, background->width, h, background, 0, 0, BLIT_COPY);
}

void stepBackgroundPhase(Surface* background) {
    if (!background || background->height <= 0) return;
    // The remainder keeps the sign: at height 200 the phase goes 0, -1, down to -199, then back to
    // 0.
    if (updateTick % 4 == 0) backgroundPhase = (backgroundPhase - 1) % background->height;
}

void drawTiledBackground(Surface* background) {
    if (!background) {
        clearSurface(backBuffer);
        return;
    }
    tileSurface(backBuffer, 0, 0, backBuffer->width, backBuffer->height, background, scrollX >> 1, scrollY >> 1);
}

void dragPage(int message) {
    if (message == WM_LBUTTONDOWN) {
        // The anchor is the page point under the stylus. Pressing at y 200 with no scroll and
        // moving to 150 gives scrollY 50, so that point stays under the stylus.
        dragAnchorX = scrollX + stylusX;
        dragAnchorY = scrollY + stylusY;
    } else if (message == WM_MOUSEMOVE && stylusDown == 1) {
        scrollX = dragAnchorX - stylusX;
        scrollY = dragAnchorY - stylusY;
    }
}
