#include "screens/scroll_page.h"

#include <cstdio>

#include "core/flow_state.h"
#include "core/input_state.h"
#include "core/loop_state.h"
#include "core/mode_request.h"
#include "gfx/blit.h"
#include "gfx/display.h"
#include "gfx/font.h"
#include "gfx/image.h"
#include "gfx/surface.h"
#include "level/playfield.h"
#include "platform/platform.h"
#include "play/paddle.h"
#include "screens/backgrounds.h"
#include "screens/mode_machine.h"
#include "sound/mixer.h"
#include "sound/sample_bank.h"

Surface* pageImage;
int cheatPanelOpen;
int cheatPanelAnim;

namespace {

Surface* backgroundTile;  // "bg.png"

enum { SAMPLE_ZWIFF = 5, ICON_ARROW_UP = 17, ICON_ARROW_DOWN = 18, EDITOR_ROW_OFFSET = 21 };

// The switches under the lid: text baseline below the spot's top, label, flag and its ON value.
struct CheatRow {
    int offset;
    const char* label;
    int* flag;
    int onValue;
};

const CheatRow cheatRows[] = {
    {44, "Unlimited Lives", &cheatUnlimitedLives, 1}, {57, "Unlock All Levels", &cheatUnlockAllLevels, 1},
    {70, "Fat Paddle", &cheatFatPaddle, 40},          {83, "Max Power-up", &cheatMaxPowerUp, 1},
    {96, "See Power-ups", &cheatSeePowerUps, 1},      {109, "Disable Debris", &cheatDisableDebris, 1},
};

int clampInt(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

void clampScroll() { scrollY = clampInt(scrollY, 0, scrollPageMaxScroll()); }

// The lid slides left and up by g as it starts to open, then lifts by o.
int lidShift() { return cheatPanelAnim / 4 < 5 ? cheatPanelAnim / 4 : 5; }
int lidLift() { return cheatPanelAnim - 35 > 0 ? cheatPanelAnim - 35 : 0; }

// Screen row of a panel text baseline.
int rowBaseline(int offset) { return SECRET_SPOT_Y - scrollY + offset; }

int onRowBand(int offset, int y) { return rowBaseline(offset) - 8 < y && y < rowBaseline(offset) + 3; }

void drawCentered(const char* text, int y) {
    drawText(backBuffer, text, 120 - textWidth(text, FONT_NEOPOLITICAL) / 2, y, FONT_NEOPOLITICAL);
}

void drawPanel() {
    int g = lidShift(), o = lidLift();
    int left = scrollPageLeft() + SECRET_SPOT_X, top = SECRET_SPOT_Y - scrollY + PAGE_TOP;

    // The hole under the lid; BLIT_FILL reads no source pixels, the back buffer only bounds it.
    blit(backBuffer, left, top, SECRET_SPOT_W, SECRET_SPOT_H, backBuffer, 0, 0, BLIT_FILL, 0);

    drawCentered("Level Editor", rowBaseline(EDITOR_ROW_OFFSET));
    for (const CheatRow& row : cheatRows) {
        char text[48];
        snprintf(text, sizeof text, "%s  %s", row.label, *row.flag ? "ON" : "OFF");
        drawCentered(text, rowBaseline(row.offset));
    }

    // The lid's shadow along its bottom and right edges, fading outwards.
    int lidX = left - g, lidY = top - o - g;
    for (int m = 1; m <= g - 1; m++) {
        int darkness = 20 - 4 * m;
        for (int x = lidX + m; x <= lidX + m + SECRET_SPOT_W - 1; x++)
            darkenPixel(backBuffer, x, lidY + SECRET_SPOT_H - 1 + m, darkness);
        for (int y = lidY + m; y <= lidY + m + SECRET_SPOT_H - 1; y++)
            darkenPixel(backBuffer, lidX + SECRET_SPOT_W - 1 + m, y, darkness);
    }

    if (pageImage)
        blit(backBuffer, lidX, lidY, SECRET_SPOT_W, SECRET_SPOT_H, pageImage, SECRET_SPOT_X, SECRET_SPOT_Y, BLIT_COPY);
}

void setHeldKeys(int key, int held) {
    // A key bound to two directions holds both.
    if (key == keyBindings[KEY_UP]) heldUp = held;
    if (key == keyBindings[KEY_DOWN]) heldDown = held;
    if (key == keyBindings[KEY_LEFT]) heldLeft = held;
    if (key == keyBindings[KEY_RIGHT]) heldRight = held;
}

void stylusUp() {
    playSample(SAMPLE_CLICK);
    if (onSecretSpot(stylusX, stylusY)) {
        cheatPanelOpen = 1 - cheatPanelOpen;
        playSample(SAMPLE_ZWIFF);
        return;
    }
    if (!cheatPanelOpen) return;
    // The rows answer across the whole width of the screen.
    if (onRowBand(EDITOR_ROW_OFFSET, stylusY)) nextMode = MODE_EDITOR;
    for (const CheatRow& row : cheatRows)
        if (onRowBand(row.offset, stylusY)) *row.flag = row.onValue - *row.flag;
}

}  // namespace

void resetScrollPage() {
    destroySurface(&pageImage);
    destroySurface(&backgroundTile);
    cheatPanelOpen = 0;
    cheatPanelAnim = 0;
}

int scrollPageLeft() { return 120 - (pageImage ? pageImage->width : 0) / 2; }

int scrollPageMaxScroll() {
    // A page shorter than the screen, or none at all, does not scroll.
    int maxScroll = (pageImage ? pageImage->height : 0) - 320 + 2 * PAGE_TOP;
    return maxScroll > 0 ? maxScroll : 0;
}

int onSecretSpot(int x, int y) {
    int g = lidShift(), o = lidLift();
    // In page coordinates, where the lid is drawn: the page's top is PAGE_TOP below the screen's.
    int px = x - scrollPageLeft(), py = y + scrollY - PAGE_TOP;
    return SECRET_SPOT_X - g < px && px < SECRET_SPOT_X - g + 188 && SECRET_SPOT_Y - o - g < py &&
           py < SECRET_SPOT_Y - o - g + 107;
}

void enterScrollPage() {
    // scrollY keeps the value it had; the first update brings it into range.
    loadImage("bg.png", &backgroundTile);
    loadImage("strider.png", &pageImage);
}

void leaveScrollPage() {
    destroySurface(&backgroundTile);
    destroySurface(&pageImage);
}

int updateScrollPage() {
    if (heldUp) keyRamp -= 1;
    else if (heldDown) keyRamp += 1;
    else if (keyRamp > 0) keyRamp -= 1;
    else if (keyRamp < 0) keyRamp += 1;
    // Play counts keyRamp without a limit; here it is a speed and stays within its range.
    keyRamp = clampInt(keyRamp, -SCROLL_SPEED_MAX, SCROLL_SPEED_MAX);

    scrollY += keyRamp >> 1;
    clampScroll();

    if (cheatPanelOpen) cheatPanelAnim = cheatPanelAnim < CHEAT_PANEL_ANIM_MAX ? cheatPanelAnim + 1 : CHEAT_PANEL_ANIM_MAX;
    else cheatPanelAnim = cheatPanelAnim > 0 ? cheatPanelAnim - 1 : 0;

    stepBackgroundPhase(backgroundTile);
    return MODE_SCROLL_PAGE;
}

void renderScrollPage() {
    drawTiledBackground(backgroundTile);

    if (pageImage)
        blit(backBuffer, scrollPageLeft(), PAGE_TOP - scrollY, pageImage->width, pageImage->height, pageImage, 0, 0,
             BLIT_COPY);

    if (cheatPanelAnim > 0) drawPanel();

    int maxScroll = scrollPageMaxScroll();
    if (scrollY > 0) drawPulsingPowerUpIcon(backBuffer, 0, 0, ICON_ARROW_UP);
    if (scrollY < maxScroll) drawPulsingPowerUpIcon(backBuffer, 0, 320 - ARROW_SIZE, ICON_ARROW_DOWN);

}

void scrollPageInput(int message, int32_t key) {
    switch (message) {
        case WM_KEYDOWN: setHeldKeys(key, 1); break;
        case WM_KEYUP: setHeldKeys(key, 0); break;
        case WM_LBUTTONDOWN:
            // The arrows' corners page even where the arrow is hidden; the result is clamped.
            if (stylusX < ARROW_SIZE) {
                if (stylusY < ARROW_SIZE) scrollY -= ARROW_PAGE_STEP;
                else if (stylusY > 320 - ARROW_SIZE) scrollY += ARROW_PAGE_STEP;
            }
            clampScroll();
            // Anchored to the clamped offset, so a drag that starts at either end follows the stylus at once.
            dragAnchorY = scrollY + stylusY;
            break;
        case WM_MOUSEMOVE:
            if (stylusDown != 1) break;
            scrollY = dragAnchorY - stylusY;
            clampScroll();
            break;
        case WM_LBUTTONUP: stylusUp(); break;
        default: break;
    }
}
