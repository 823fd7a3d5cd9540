// The mode machine: every screen is a mode number with five operations, each a switch on it.
#pragma once

#include <cstdint>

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

extern int updateTick;

void resetModeMachine();
void enterMode(int mode);
void leaveMode(int mode);
int updateMode(int mode);
int renderMode(int mode, int frame);
// key is the sign-extended key code for key messages, the message's lParam for the stylus.
void modeInput(int message, uint32_t wParam, int32_t key);
void initGame();
void shutdownGame();
