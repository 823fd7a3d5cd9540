/*
 * Holds play's own timer, hint box and stylus flag; the reset clears level and game progress
 * before these.
 */
#include "play/play_state.h"

int stateTimer;
int hintBoxX, hintBoxY, hintBoxWidth = 200, hintBoxHeight = 100;
int hintDismissed;
int stylusHeldFromTap;

void resetPlayState() {
    resetLevelState();
    resetGameProgress();
    stateTimer = 0;
    hintBoxX = hintBoxY = 0;
    hintBoxWidth = 200;
    hintBoxHeight = 100;
    hintDismissed = 0;
    stylusHeldFromTap = 0;
}
