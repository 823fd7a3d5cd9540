/*
 * Holds the shared stylus state; a reset leaves just the cursor switched on.
 */
#include "core/input_state.h"

int stylusX;
int stylusY;
int stylusDown;
int stylusCursorEnabled = 1;
int overlayDisabled;

void resetSharedInputState() {
    stylusX = stylusY = stylusDown = 0;
    overlayDisabled = 0;
    stylusCursorEnabled = 1;
}
