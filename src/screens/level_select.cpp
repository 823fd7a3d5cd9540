/*
 * Lets the player pick a level from a grid and hands the choice on through currentLevel and
 * nextMode. Entering the screen ends a game in progress and paints the locked cells into
 * levelSelectImage; the updates then add one level's thumbnail at a time, paced by thumbnailIndex.
 * Rendering copies that image to the back buffer and lays the moving lights and numbers over it.
 * Drawing, thumbnails and taps all ask choosable, so they agree on which levels are open.
 */
#include "screens/level_select.h"

#include <cstdio>
#include <cstring>

#include "core/flow_state.h"
#include "core/input_state.h"
#include "core/loop_state.h"
#include "core/mode_request.h"
#include "gfx/blit.h"
#include "gfx/color.h"
#include "gfx/font.h"
#include "gfx/image.h"
#include "gfx/surface.h"
#include "level/level_file.h"
#include "platform/platform.h"
#include "play/play_state.h"
#include "screens/mode_machine.h"
#include "sound/mixer.h"
#include "sound/sample_bank.h"

int thumbnailIndex;
int highlightRun = 69;

namespace {

Surface* choosePicture;  // "choose.png"

enum { GRID_TOP = LEVEL_GRID_TOP, CELL = LEVEL_CELL_SIZE };

// The table row of the current difficulty; a damaged difficulty reads the Easy row.
int* unlockRow() {
    // Difficulties count from 1 and rows from 0, so difficulty 2 reads row 1.
    int d = difficulty >= 1 && difficulty <= DIFFICULTY_COUNT ? difficulty : 1;
    return unlockedLevels[d - 1];
}

int choosable(int level) { return cheatUnlockAllLevels == 1 || unlockRow()[level] != 0; }

// The number with a black outline: nine blended black copies, then white on top.
void drawCellNumber(int level) {
    char text[16];
    snprintf(text, sizeof text, "%d", level + 1);
    int c = level % 10, r = level / 10;
    // Level 41 shows "42" in column 1, row 4: x = 24 + 12 - 6 = 30 and y = 80 + 96 + 10 = 186.
    int x = CELL * c + 12 - 3 * (int)strlen(text), y = GRID_TOP + CELL * r + 10;
    for (int dx = -1; dx <= 1; dx++)
        for (int dy = -1; dy <= 1; dy++) drawSmallTextBlended(backBuffer, text, x + dx, y + dy, 0, 48);
    drawSmallText(backBuffer, text, x, y, packColor(31, 31, 31));
}

}  // namespace

void resetLevelSelect() {
    destroySurface(&choosePicture);
    destroySurface(&levelSelectImage);
    thumbnailIndex = 0;
    highlightRun = 69;
}

// Both outputs are written even when the result is 0, so callers must test the result before using
// them. The same truncation applies to x: -23 to -1 count as column 0. At the far edges 239 gives
// column 9 and 240 is off the grid.
int levelSelectCell(int x, int y, int* column, int* row) {
    // Division truncates toward zero, so the 23 pixels above the grid still count as row 0.
    int c = (x - 0) / CELL, r = (y - GRID_TOP) / CELL;
    *column = c;
    *row = r;
    return c >= 0 && c < 10 && r >= 0 && r < 10;
}

void levelCellCentre(int level, int* x, int* y) {
    *x = CELL * (level % 10) + CELL / 2;
    *y = GRID_TOP + CELL * (level / 10) + CELL / 2;
}

void enterLevelSelect() {
    highlightRun = 69;
    // Picking a level gives up the paused game, so its level and playfield picture are released
    // before the flag that stands for them is cleared.
    if (gameInProgress == 1) {
        unloadLevel();
        destroySurface(&playfieldImage);
        gameInProgress = 0;
    }
    // The first level of a difficulty can be chosen from the start. This must come before the loop
    // below, or its cell would be painted as locked.
    unlockRow()[0] = 1;
    loadImage("choose.png", &choosePicture);
    destroySurface(&levelSelectImage);
    levelSelectImage = createSurface(240, 240);
    for (int level = 0; level < LEVEL_COUNT; level++) {
        if (choosable(level)) continue;
        int c = level % 10, r = level / 10;
        // Red grows to the right and blue downwards. The image starts at the grid's own corner, so
        // GRID_TOP is not added here.
        for (int i = 0; i < CELL; i++)
            for (int j = 0; j < CELL; j++) setPixel(levelSelectImage, CELL * c + i, CELL * r + j, packColor(i, 0, j));
    }
    thumbnailIndex = 0;
}

void leaveLevelSelect() {
    destroySurface(&choosePicture);
    destroySurface(&levelSelectImage);
}

int updateLevelSelect() {
    // A locked level uses up its turn without drawing, so the pace does not depend on how many are
    // open.
    if ((updateTick & 3) == 0 && thumbnailIndex < LEVEL_COUNT) {
        if (choosable(thumbnailIndex)) drawLevelThumbnail(thumbnailIndex);
        thumbnailIndex++;
    } else {
        highlightRun = (highlightRun + 1) % 100;
        // The index goes on past LEVEL_COUNT: at LEVEL_COUNT the last level's number still shows,
        // and one step later renderLevelSelect stops drawing it.
        if ((updateTick & 3) == 0) thumbnailIndex++;
    }
    return MODE_LEVEL_SELECT;
}

void renderLevelSelect() {
    if (choosePicture) blitCentered(backBuffer, choosePicture);
    if (levelSelectImage) blit(backBuffer, 0, GRID_TOP, 240, 240, levelSelectImage, 0, 0, BLIT_COPY);

    int c, r;
    if (levelSelectCell(stylusX, stylusY, &c, &r) && stylusDown == 1) {
        // Diagonal bands 4 pixels wide move one pixel per tick towards the lower right. A locked
        // cell lights up and shows its number too, though a tap on it is ignored.
        for (int i = 0; i < CELL; i++)
            for (int j = 0; j < CELL; j++)
                brightenPixel(backBuffer, CELL * c + i, GRID_TOP + CELL * r + j, ((i + j - updateTick) >> 2) & 15);
        drawCellNumber(10 * r + c);
    }
    if (thumbnailIndex >= 1 && thumbnailIndex <= LEVEL_COUNT) drawCellNumber(thumbnailIndex - 1);

    // The first cell's border is lit until the second level of this difficulty opens, and also
    // while the cheat is on.
    if (unlockRow()[1] == 0 || cheatUnlockAllLevels == 1)
        for (int i = 0; i < CELL; i++)
            for (int j = 0; j < CELL; j++)
                if (i == 0 || j == 0 || i == CELL - 1 || j == CELL - 1)
                    brightenPixel(backBuffer, i, GRID_TOP + j, (i + j - updateTick) & 31);

    if (thumbnailIndex >= LEVEL_COUNT)
        for (int k = 0; k <= 30; k++) {
            int n = (highlightRun + k) % 100;
            if (!choosable(n)) continue;
            int col = n % 10, top = GRID_TOP + CELL * (n / 10), centerY = top + 12;
            for (int l = -12; l <= 11; l++) {
                int v = (l + updateTick / 16) % (k + 1);
                brightenPixel(backBuffer, CELL * col + 12 + l, top, v);
                brightenPixel(backBuffer, CELL * col + 12 + l, top + 23, v);
                brightenPixel(backBuffer, CELL * col, centerY + l, v);
                brightenPixel(backBuffer, CELL * col + 23, centerY + l, v);
            }
        }
}

void levelSelectInput(int message, int32_t key) {
    if (message == WM_KEYUP) {
        nextMode = MODE_MAIN_MENU;
        return;
    }
    if (message != WM_LBUTTONUP) return;
    int c, r;
    if (!levelSelectCell(stylusParamX(key), stylusParamY(key), &c, &r)) return;
    int level = 10 * r + c;
    // A tap on a locked cell ends here, without a click sound.
    if (!choosable(level)) return;
    currentLevel = level;
    nextMode = MODE_NEW_GAME;
    playSample(SAMPLE_CLICK);
}
