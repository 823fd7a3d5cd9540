// High scores and name entry.
#pragma once

extern int highScoreHighlight;  // rank to highlight on the table, -1 for none

void resetHighScores();
