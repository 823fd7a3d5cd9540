// A simple built-in player for tests, benchmarks and level checks: it taps through the menus
// and steers the paddle under the lowest falling ball, feeding stylus messages through the
// normal input path as a player's hand would.
#pragma once

void resetAutoplay();
// Called once per main-loop pass; acts at most once per update step.
void autoplayStep();
