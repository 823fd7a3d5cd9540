/*
 * Holds the running game's counters and clears them together; zeroing ballCount and particleCount
 * empties those lists without touching their entries.
 */
#include "core/game_progress.h"

#include <cstring>

int currentLevel;
int lives;
int score;
int ballCount;
int particleCount;
int shakeAmount;
int shakeX;
int shakeY;
int16_t powerCount[POWERUP_KINDS];

void resetGameProgress() {
    currentLevel = 0;
    lives = 0;
    score = 0;
    ballCount = 0;
    particleCount = 0;
    shakeAmount = shakeX = shakeY = 0;
    memset(powerCount, 0, sizeof powerCount);
}
