// The counters of a game in progress that every layer reads: the level, lives and score, the
// sizes of the ball and particle lists, the screen shake and the power-up counters.
#pragma once

#include <cstdint>

enum { POWERUP_KINDS = 22, PU_REVEAL = 19 };

extern int currentLevel;
extern int lives;
extern int score;
extern int ballCount;
extern int particleCount;
extern int shakeAmount;
extern int shakeX;
extern int shakeY;
extern int16_t powerCount[POWERUP_KINDS];

void resetGameProgress();
