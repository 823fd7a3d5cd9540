// The present log, for measuring how evenly frames carry the loop's steps: with the environment
// variable ZAPBLOK_PRESENT_LOG naming a file, every presented frame adds one line to it: the
// counter in microseconds, the update count and the first ball's position in pixels (-1 -1
// with no ball in play).
#pragma once

void resetPresentLog();
// Called after each present; opens the file on the first call.
void logPresent();
