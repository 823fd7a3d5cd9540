/*
 * Lets the player spell a name by tapping letters on a grid, then saves it with the score and
 * moves on to the high scores. Taps change playerName and playerNameLength, which must be kept in
 * step, and rendering shows the name as it stands. The grid is drawn and hit-tested by separate
 * sums but both get their letters from cellChar, so a change of layout must be made in both
 * places.
 */
#include "screens/name_entry.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/flow_state.h"
#include "core/input_state.h"
#include "core/loop_state.h"
#include "core/mode_request.h"
#include "core/random.h"
#include "gfx/color.h"
#include "gfx/display.h"
#include "gfx/font.h"
#include "gfx/image.h"
#include "gfx/surface.h"
#include "platform/platform.h"
#include "play/play_state.h"
#include "screens/backgrounds.h"
#include "screens/high_scores.h"
#include "screens/mode_machine.h"
#include "sound/mixer.h"
#include "sound/sample_bank.h"

// Ends with a 0 at index playerNameLength after each change; the extra byte holds it when the name
// is full.
char playerName[PLAYER_NAME_MAX + 1];
int playerNameLength;

namespace {

Surface* nameBackground;  // "bg.png"

enum { GRID_X = 5, GRID_Y = 160, CELL_W = 20, CELL_H = 14, FIRST_CODE = 32, BUTTON_BAND = 320 - 40 };

// Letters follow their character codes row by row: column 0 of row 0 is the space, column 3 is 32
// + 3 = 35, '#'.
int cellChar(int col, int row) { return FIRST_CODE + col + NAME_GRID_COLUMNS * row; }

void drawCentred(const char* text, int y, int slot) {
    drawText(backBuffer, text, 120 - textWidth(text, slot) / 2, y, slot);
}

}  // namespace

void resetNameEntry() {
    memset(playerName, 0, sizeof playerName);
    playerNameLength = 0;
    if (nameBackground) destroySurface(&nameBackground);
}

int nameGridCharAt(int x, int y) {
    for (int row = 0; row < NAME_GRID_ROWS; row++)
        for (int col = 0; col < NAME_GRID_COLUMNS; col++)
            if (x > 2 + CELL_W * col && x < 13 + CELL_W * col && y > 151 + CELL_H * row && y < 163 + CELL_H * row)
                return cellChar(col, row);
    return 0;
}

void enterNameEntry() {
    // Each visit starts with an empty name; the last one entered is not offered again.
    playerNameLength = 0;
    playerName[0] = 0;
    loadImage("bg.png", &nameBackground);
}

void leaveNameEntry() {
    if (nameBackground) destroySurface(&nameBackground);
}

int updateNameEntry() {
    stepBackgroundPhase(nameBackground);
    return MODE_ENTER_NAME;
}

void renderNameEntry() {
    drawScrollingBackground(nameBackground);
    drawCentred("Congratulations!", 20, FONT_TICKERTAPE);
    char text[32];
    snprintf(text, sizeof text, "Score %d", score);
    drawSmallText(backBuffer, text, 120 - 3 * (int)strlen(text), 32, packColor(31, 31, 0));
    drawCentred("Enter your name:", 50, FONT_NEOPOLITICAL);

    // Every text shimmers by a fresh random pixel in x and in y.
    drawText(backBuffer, "DONE", 240 - textWidth("DONE", FONT_TICKERTAPE) - 5 + (gameRand() & 1), 320 - 10 + (gameRand() & 1),
             FONT_TICKERTAPE);
    drawText(backBuffer, "ERASE", 5 + (gameRand() & 1), 320 - 10 + (gameRand() & 1), FONT_TICKERTAPE);
    drawCentred(playerName, 80, FONT_TICKERTAPE);
    for (int row = 0; row < NAME_GRID_ROWS; row++)
        for (int col = 0; col < NAME_GRID_COLUMNS; col++) {
            // drawText takes a string, so each letter gets its own terminator.
            char cell[2] = {(char)cellChar(col, row), 0};
            drawText(backBuffer, cell, GRID_X + CELL_W * col + (gameRand() & 1), GRID_Y + CELL_H * row + (gameRand() & 1),
                     FONT_NEOPOLITICAL);
        }
}

void nameEntryInput(int message, int32_t) {
    if (message != WM_LBUTTONUP) return;
    if (stylusY > BUTTON_BAND) {
        // Below y 280 the left half erases and the right half finishes. Erasing an empty name does
        // nothing.
        if (stylusX < 120) {
            if (playerNameLength > 0) playerName[--playerNameLength] = 0;
        } else {
            // An empty name saves nothing; a score that was not saved has no row to highlight.
            if (playerNameLength == 0 || !saveHighScore(playerName, score, difficulty)) highScoreHighlight = -1;
            // Once this is set, modeInput drops further taps until the high scores are entered, so
            // a quick second tap cannot save the score twice.
            nextMode = MODE_HIGH_SCORES;
        }
    }
    playSample(SAMPLE_CLICK);
    int c = nameGridCharAt(stylusX, stylusY);
    // Letters beyond PLAYER_NAME_MAX are ignored, which keeps the terminator inside the array.
    if (c != 0 && playerNameLength < PLAYER_NAME_MAX) {
        playerName[playerNameLength++] = (char)c;
        playerName[playerNameLength] = 0;
    }
}
