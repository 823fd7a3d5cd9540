// The scroll page: the tall "strider.png" page, scrolled by dragging, by the corner arrows or by
// the Up and Down keys. A tap on the secret spot lifts that piece of the page like a lid and
// uncovers the cheat panel and the entry to the level editor.
#pragma once

#include <cstdint>

struct Surface;

enum {
    SECRET_SPOT_X = 31,
    SECRET_SPOT_Y = 1864,
    SECRET_SPOT_W = 191,
    SECRET_SPOT_H = 106,
    PAGE_TOP = 10,          // screen row of the page's top at scrollY 0
    CHEAT_PANEL_ANIM_MAX = 150,
    SCROLL_SPEED_MAX = 40,  // keyRamp on this page runs from -40 to 40
    ARROW_SIZE = 30,        // the corner square each arrow answers to
    ARROW_PAGE_STEP = 100,
};

extern Surface* pageImage;  // "strider.png"
// The panel keeps its state between visits; only the game's start resets it.
extern int cheatPanelOpen;
extern int cheatPanelAnim;  // 0 shut .. 150 fully lifted

void resetScrollPage();
void enterScrollPage();
void leaveScrollPage();
// One update step: key speed, scrolling, panel animation and the background phase.
int updateScrollPage();
void renderScrollPage();
// Reads stylusX, stylusY and stylusDown; key is the sign-extended key code for key messages.
void scrollPageInput(int message, int32_t key);

// Left edge of the page on screen: the page is centred horizontally.
int scrollPageLeft();
// The largest scrollY: the page's bottom then sits 10 pixels above the screen's bottom.
int scrollPageMaxScroll();
// 1 when a screen point lies on the lid's hit area at the current scroll and lift.
int onSecretSpot(int x, int y);
