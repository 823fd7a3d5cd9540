// Name entry for a new high score: a 12 x 8 grid of characters tapped with the stylus,
// "ERASE" and "DONE" along the bottom.
#pragma once

#include <cstdint>

enum { NAME_GRID_COLUMNS = 12, NAME_GRID_ROWS = 8, PLAYER_NAME_MAX = 10 };

extern char playerName[PLAYER_NAME_MAX + 1];  // NUL-terminated
extern int playerNameLength;

void resetNameEntry();
// The character of the grid cell whose 10 x 11 tap area holds (x, y); 0 when none does.
int nameGridCharAt(int x, int y);
void enterNameEntry();
void leaveNameEntry();
int updateNameEntry();
void renderNameEntry();
void nameEntryInput(int message, int32_t key);
