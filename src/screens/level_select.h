// The level select: a 10 x 10 grid of the current difficulty's levels, locked cells patterned,
// unlocked ones showing thumbnails built one every fourth update.
#pragma once

#include <cstdint>

// The grid's place on the screen: cell (c, r) covers x 24c..24c + 23, y 80 + 24r..80 + 24r + 23.
enum { LEVEL_GRID_TOP = 80, LEVEL_CELL_SIZE = 24 };

extern int thumbnailIndex;  // the next level whose thumbnail is due
extern int highlightRun;    // first cell of the run of lit borders

void resetLevelSelect();
void enterLevelSelect();
void leaveLevelSelect();
// One update step; returns the mode to run next (the screen itself changes modes only on input).
int updateLevelSelect();
void renderLevelSelect();
// key is the sign-extended key code for key messages, the message's lParam for the stylus.
void levelSelectInput(int message, int32_t key);
// The grid cell under a screen point, as the screen's hit test sees it: 1 with the cell's
// column and row when the point lies on the grid, 0 otherwise.
int levelSelectCell(int x, int y, int* column, int* row);
// The screen point at the centre of a level's cell.
void levelCellCentre(int level, int* x, int* y);
