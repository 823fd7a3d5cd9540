// The game-over screen: the final score and whether it enters the table of the difficulty.
#pragma once

#include <cstdint>

void resetGameOverScreen();
void enterGameOverScreen();
void leaveGameOverScreen();
int updateGameOverScreen();
void renderGameOverScreen();
void gameOverScreenInput(int message, int32_t key);
