// The run report: one JSON object on standard output at exit (--report). Besides the game's
// state it gives what the run cost: levelsCleared (levels finished in this run, the last one
// included), livesLost, ballsLost, powerUpsCaught, peakParticles, and for the last cleared level
// clearTicks (updates from its start to its end) and clearSand (sand pixels left at its end),
// gameOvers (games lost) and longestStall (the longest stretch of play without a breakable
// block destroyed, in milliseconds of game time).
#pragma once

#include <cstdio>

void writeRunReport(FILE* out);
