/*
 * Holds the requested and the running mode, both 0 after a reset.
 */
#include "core/mode_request.h"

int nextMode;
int currentMode;

void resetModeRequest() { nextMode = currentMode = 0; }
