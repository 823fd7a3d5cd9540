/*
 * Runs the title screen: entering it saves the settings and composes one title picture, with the
 * row labels painted in, so that each frame only adds the glows and two small text lines. Row
 * geometry comes from menuRowTop for drawing and the glow, and from its inverse menuRowAt for
 * taps, so the two must change together. Both shift with gameInProgress, which also decides
 * whether row 0 exists. Input leaves the screen only by setting nextMode.
 */
#include "screens/main_menu.h"

#include <cstdio>
#include <cstring>

#include "core/console.h"
#include "core/flow_state.h"
#include "core/input_state.h"
#include "core/loop_state.h"
#include "core/mode_request.h"
#include "gfx/blit.h"
#include "gfx/color.h"
#include "gfx/display.h"
#include "gfx/font.h"
#include "gfx/image.h"
#include "gfx/surface.h"
#include "level/playfield.h"
#include "level/settings.h"
#include "platform/platform.h"
#include "play/play_state.h"
#include "screens/high_scores.h"
#include "screens/mode_machine.h"
#include "sound/mixer.h"
#include "sound/sample_bank.h"

int menuHighlight[MENU_ROWS];

namespace {

Surface* titlePicture;
Surface* menuSheet;

const double gameVersion = 1.04;

// Relies on gameInProgress being 0 or 1: row 0 is skipped without a game and included with one.
int firstShownRow() { return 1 - gameInProgress; }

}  // namespace

void resetMainMenu() {
    memset(menuHighlight, 0, sizeof menuHighlight);
    if (titlePicture) destroySurface(&titlePicture);
    if (menuSheet) destroySurface(&menuSheet);
}

int menuRowTop(int row) { return 122 + 12 * gameInProgress + 24 * row; }

// Inverts menuRowTop: with a game in progress, y = 160 gives (160 - 12 - 122) / 24 = 1. The result
// is not bounded, so callers must expect values outside the rows.
int menuRowAt(int y) { return (y - 12 * gameInProgress - 122) / 24; }

void drawMenuLabel(Surface* surface, int x, int y, int row) {
    if (menuSheet) blit(surface, x, y, menuSheet->width, 24, menuSheet, 0, 150 + 24 * row, BLIT_ADD, 0);
}

void drawMenuHighlight(Surface* surface, int x, int y, int row, int level) {
    if (menuSheet) blit(surface, x, y, menuSheet->width, 24, menuSheet, 0, 2 + 24 * row, BLIT_ADD, level);
}

void enterMainMenu() {
    stylusCursorEnabled = 1;
    highScoreHighlight = -1;
    if (!saveSettings()) consoleLog(1, "[WARNING] Unable to save settings.\n");
    loadImage("titleBack.png", &titlePicture);
    loadImage("mainMenu.png", &menuSheet);
    if (!titlePicture) return;
    // Must run before the labels are painted, since it fills only pixels that are still black.
    if (gameInProgress == 1 && playfieldImage) {
        // The paused game shows dimmed through the black parts of the title art.
        for (int y = 0; y < playfieldImage->height; y++)
            for (int x = 0; x < playfieldImage->width; x++) {
                if (getPixel(titlePicture, x, y) != 0) continue;
                int r, g, b;
                unpackColor(getPixel(playfieldImage, x, y), &r, &g, &b);
                setPixel(titlePicture, x, y, packColor(r >> 1, g >> 1, b >> 1));
            }
    }
    for (int r = firstShownRow(); r < MENU_ROWS; r++) drawMenuLabel(titlePicture, MENU_LABEL_X, menuRowTop(r), r);
}

void leaveMainMenu() {
    if (menuSheet) destroySurface(&menuSheet);
    if (titlePicture) destroySurface(&titlePicture);
}

// Only the stylus height counts, not its column. A held row goes from -31 to 0 in 7 updates; a
// released one loses 1 every second update, so it takes about 62 to go dark.
void updateMainMenu() {
    for (int r = firstShownRow(); r < MENU_ROWS; r++) {
        int top = menuRowTop(r);
        if (stylusDown == 1 && stylusY >= top && stylusY <= top + 23) {
            menuHighlight[r] += 5;
            if (menuHighlight[r] > 0) menuHighlight[r] = 0;
        } else if (updateTick % 2 == 0) {
            menuHighlight[r] -= 1;
            if (menuHighlight[r] < -31) menuHighlight[r] = -31;
        }
    }
}

void renderMainMenu() {
    if (titlePicture) blitCentered(backBuffer, titlePicture);
    else clearSurface(backBuffer);
    for (int r = firstShownRow(); r < MENU_ROWS; r++)
        drawMenuHighlight(backBuffer, MENU_LABEL_X, menuRowTop(r), r, menuHighlight[r]);
    int color = packColor(25, 10, 31);
    drawSmallTextBlended(backBuffer, "By Velmorin", 148, 320 - 14, color, 180);
    char version[32];
    snprintf(version, sizeof version, "RETAIL V%1.2f", gameVersion);
    // Right-aligned at x = 238, counting 6 pixels a character: "RETAIL V1.04" has 12, so it starts
    // at 166.
    drawSmallTextBlended(backBuffer, version, 238 - 6 * (int)strlen(version), 320 - 8, color, 220);
}

void mainMenuInput(int message, int32_t key) {
    if (message == WM_KEYUP && key == VK_ESCAPE) {
        nextMode = MODE_EXIT;
        return;
    }
    if (message != WM_LBUTTONUP) return;
    playSample(SAMPLE_CLICK);
    switch (menuRowAt(stylusY)) {
        case 0:
            // Without a game the hidden row's area still maps to row 0, so this test keeps a tap
            // there from resuming.
            if (gameInProgress == 1) {
                drawPlayfield();
                nextMode = MODE_PLAY;
            }
            break;
        case 1: nextMode = MODE_LEVEL_SELECT; break;
        case 2: nextMode = MODE_OPTIONS; break;
        case 3: nextMode = MODE_SCROLL_PAGE; break;
        case 4: nextMode = MODE_HIGH_SCORES; break;
        case 5: nextMode = MODE_EXIT; break;
        // Taps above or below the rows land here: they click but change nothing.
        default: break;
    }
}
