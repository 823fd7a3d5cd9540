// The mode machine: every screen is a mode number with five operations, each a switch on it.
#pragma once

#include <cstdint>

#include "core/flow_state.h"
#include "core/mode_request.h"

// Set by the Suspend key: the caller of modeInput pauses the game (goes windowed) and clears it.
extern int suspendRequested;

void resetModeMachine();
void enterMode(int mode);
void leaveMode(int mode);
int updateMode(int mode);
int renderMode(int mode, int frame);
// key is the sign-extended key code for key messages, the message's lParam for the stylus.
void modeInput(int message, uint32_t wParam, int32_t key);
void initGame();
void shutdownGame();
