// The number of every screen, and the mode request: the mode asked for and the mode running.
#pragma once

enum GameMode {
    MODE_MAIN_MENU = 1,
    MODE_OPTIONS = 40,
    MODE_CONTROLS = 41,
    MODE_HIGH_SCORES = 50,
    MODE_ENTER_NAME = 51,
    MODE_EXIT = 60,
    MODE_SCROLL_PAGE = 70,
    MODE_LEVEL_SELECT = 109,
    MODE_PLAY = 110,
    MODE_LEVEL_START = 112,
    MODE_LEVEL_DONE = 113,
    MODE_NEW_GAME = 114,
    MODE_GAME_OVER = 115,
    MODE_EDITOR = 200,
    MODE_LOGO_INTRO = 500,
    MODE_MONKEY_INTRO = 501,
    MODE_IMAGE_INTRO = 502,
};

extern int nextMode;     // the mode asked for; the loop enters it at the start of its next pass
extern int currentMode;  // the mode last entered, 0 before the first

void resetModeRequest();
