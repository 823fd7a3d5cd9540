// High scores: the 500-byte table file of each difficulty, and the screen that shows it.
#pragma once

#include <cstdint>

enum {
    HIGH_SCORE_RANKS = 25,
    HIGH_SCORE_RECORD = 20,      // name 10, ".." 2, score 8
    HIGH_SCORE_NAME = 10,
    HIGH_SCORE_FIELD = 8,
    HIGH_SCORE_FILE_SIZE = 500,  // 25 records, no separators
    HIGH_SCORE_TABLE_SIZE = 504,
    // The largest and smallest scores whose "%8d" text fits the 8-character field.
    HIGH_SCORE_MAX = 99999999,
    HIGH_SCORE_MIN = -9999999,
};

extern uint8_t highScoreTable[HIGH_SCORE_TABLE_SIZE];  // the file last loaded, records at 20 x rank
extern int highScoreHighlight;  // rank to highlight on the table, -1 for none

void resetHighScores();

// DataDir + "Zapblok" + d + ".dat".
void highScorePath(int d, char* path, int size);
// Fills highScoreTable from the file of difficulty d: '.' where nothing was read, the failed
// read's 255 and then 0 after the end of a short file. A missing file is created empty.
void loadHighScores(int d);
// The score of record rank in highScoreTable: the field with its '.' dropped, read as a number.
int parseHighScore(int rank);
// Loads the table of d; the first rank whose score the given one beats, 25 when none.
int findScoreRank(int score, int d);
// The 8-character score field: "%8d" with '.' for the spaces; scores are held to the range the
// field can show.
void formatScoreField(int score, char field[HIGH_SCORE_FIELD]);
// Inserts name and score at their rank in the file of d, moving later records down one place.
// The file is replaced whole, so a failed write leaves the old table. 1 when the file was
// written; 0 when the score does not enter or the file cannot be written.
int saveHighScore(const char* name, int score, int d);

// A tap (not a drag) on the table: the difficulty shown and the rank tapped, -1 for the title
// above the table. The shell listens to offer an entry's replay; without a listener a tap only
// clicks.
typedef void (*HighScoreTapListener)(int d, int rank);
extern HighScoreTapListener highScoreTapListener;
int highScoreRankAt(int y);

// The high-score screen of the current difficulty.
void enterHighScores();
void leaveHighScores();
void renderHighScores();
void highScoresInput(int message, int32_t key);
