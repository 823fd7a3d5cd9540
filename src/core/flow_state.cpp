/*
 * Defines the state shared between screens, and resetFlowState returns most of it to its starting
 * values.
 */
#include "core/flow_state.h"

#include <cstring>

int updateTick;
int keyBindings[KEY_COUNT];
int difficulty = 1;
int hintsEnabled = 1;
int unlockedLevels[DIFFICULTY_COUNT][LEVEL_COUNT];
int16_t gameInProgress;
int cheatUnlimitedLives;
int cheatUnlockAllLevels;
int cheatMaxPowerUp;
int cheatSeePowerUps;
int cheatDisableDebris;
int cheatFatPaddle;
int scrollX;
int scrollY;
int dragAnchorX;
int dragAnchorY;
int backgroundPhase;
int backButtonPress;
// Both tables are zero at start and again after resetFlowState, so they must be filled before use.
int sinTable[360];
int cosTable[360];

Surface* spriteSheet;
Surface* iconSheet;
Surface* powerUpSheet;

// updateTick and the three sheet pointers are left as they are, so a reset neither restarts the
// clock nor loses a loaded sheet.
void resetFlowState() {
    memset(keyBindings, 0, sizeof keyBindings);
    difficulty = 1;
    hintsEnabled = 1;
    memset(unlockedLevels, 0, sizeof unlockedLevels);
    gameInProgress = 0;
    cheatUnlimitedLives = cheatUnlockAllLevels = cheatMaxPowerUp = cheatSeePowerUps = cheatDisableDebris = 0;
    cheatFatPaddle = 0;
    scrollX = scrollY = dragAnchorX = dragAnchorY = 0;
    backgroundPhase = 0;
    backButtonPress = 0;
    memset(sinTable, 0, sizeof sinTable);
    memset(cosTable, 0, sizeof cosTable);
}
