#include "screens/high_scores.h"

int highScoreHighlight = -1;

void resetHighScores() { highScoreHighlight = -1; }
