// The flow state every screen shares: the animation clock, key bindings, difficulty, unlocks,
// cheats, page offsets and the sprite sheets that stay loaded for the whole run.
#pragma once

#include <cstdint>

struct Surface;

enum {
    KEY_UP = 0,
    KEY_DOWN = 1,
    KEY_LEFT = 2,
    KEY_RIGHT = 3,
    KEY_ACTION1 = 4,
    KEY_ESCAPE = 5,
    KEY_SCREENSHOT = 6,
    KEY_SUSPEND = 7,
    KEY_COUNT = 8,
};

enum { DIFFICULTY_COUNT = 4, LEVEL_COUNT = 100 };

// The animation clock: one count per update step (reset with the mode machine).
extern int updateTick;
extern int keyBindings[KEY_COUNT];
extern int difficulty;  // 1 EASY, 2 MEDIUM, 3 HARD, 4 INSANE
extern int hintsEnabled;
extern int unlockedLevels[DIFFICULTY_COUNT][LEVEL_COUNT];
extern int16_t gameInProgress;
extern int cheatUnlimitedLives;
extern int cheatUnlockAllLevels;
extern int cheatMaxPowerUp;
extern int cheatSeePowerUps;
extern int cheatDisableDebris;
extern int cheatFatPaddle;  // 0 or 40
extern int scrollX;
extern int scrollY;
extern int dragAnchorX;
extern int dragAnchorY;
extern int backgroundPhase;
extern int backButtonPress;
extern int sinTable[360];
extern int cosTable[360];

// Loaded once by the second intro and kept; the intro screens' reset destroys them.
extern Surface* spriteSheet;   // "sprites.png"
extern Surface* iconSheet;     // "icons.png"
extern Surface* powerUpSheet;  // "power-ups.png"

void resetFlowState();
