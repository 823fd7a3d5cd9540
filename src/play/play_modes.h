// The modes in which a game is played: a new game, the set-up of a level, the level in play,
// and a cleared level.
#pragma once

#include <cstdint>

int updateNewGame();
void enterLevelStart();
int updateLevelStart();
void enterPlay();
int updatePlay();
void renderPlay();
void playInput(int message, int32_t key);
void enterLevelDone();
int updateLevelDone();
// Serves a ball as at level start; used again after a lost life.
void serveBall();
// A lost life: a new ball and the paddle lifted out of the sand; MODE_GAME_OVER without lives.
int loseLife();
// The zone height the zone power-ups and the difficulty give.
int baseZoneHeight();
