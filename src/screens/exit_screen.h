// The closing screen: the next tap or key release ends the game.
#pragma once

#include <cstdint>

void resetExitScreen();
void enterExitScreen();
void leaveExitScreen();
void renderExitScreen();
void exitScreenInput(int message);
