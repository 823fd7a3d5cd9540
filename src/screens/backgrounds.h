// Pieces several screens share: the corner back button and the bg.png backgrounds.
#pragma once

struct Surface;

enum { BACK_BUTTON_W = 56, BACK_BUTTON_H = 52 };

// 1 when (x, y) lies in the bottom-right corner that the back button answers to.
int inBackButtonCorner(int x, int y);
// Advances the press animation from the last stylus position and draws the button.
void drawBackButton();
// bg.png as an endless vertical strip at backgroundPhase (black when the picture is missing).
void drawScrollingBackground(Surface* background);
// Every fourth update the strip creeps down by one pixel.
void stepBackgroundPhase(Surface* background);
// Dragging a page: a stylus press anchors it, a move while pressed shifts scrollX and scrollY.
void dragPage(int message);
// bg.png tiled over the screen, moving at half the speed of the page (black when missing).
void drawTiledBackground(Surface* background);
