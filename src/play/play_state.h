// The play state: the loaded level and the counters of the game in progress (their own headers),
// and what only play reads: the phase countdown and the hint box's place.
#pragma once

#include "core/game_progress.h"
#include "level/level_state.h"

// The phase countdown of a level in play: Get Ready above 0, play down to -200, then the lost
// ball's "Doh!" down to -400.
extern int stateTimer;
// The hint box shown during Get Ready.
extern int hintBoxX, hintBoxY, hintBoxWidth, hintBoxHeight;
extern int hintDismissed;
// The stylus went down on the hint box and has not been lifted: the paddle ignores it.
extern int stylusHeldFromTap;

// Resets the level state, the game's counters and play's own.
void resetPlayState();
