// The title screen with the main menu: resume, new game, options, scroll page, high scores, exit.
#pragma once

#include <cstdint>

struct Surface;

enum { MENU_ROWS = 6, MENU_LABEL_X = 82 };

extern int menuHighlight[MENU_ROWS];  // glow of each row, -31 (dark) .. 0 (full)

void resetMainMenu();
void enterMainMenu();
void leaveMainMenu();
void updateMainMenu();
void renderMainMenu();
void mainMenuInput(int message, int32_t key);
// Top of row r's 24-pixel band: the resume row shows only with a game in progress.
int menuRowTop(int row);
// The row a tap at y falls on (the 23 pixels above the first band count as row 0).
int menuRowAt(int y);

void drawMenuLabel(Surface* surface, int x, int y, int row);
void drawMenuHighlight(Surface* surface, int x, int y, int row, int level);
