#include "screens/high_scores.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/flow_state.h"
#include "core/input_state.h"
#include "core/loop_state.h"
#include "core/mode_request.h"
#include "core/paths.h"
#include "core/random.h"
#include "gfx/color.h"
#include "gfx/display.h"
#include "gfx/font.h"
#include "gfx/image.h"
#include "gfx/surface.h"
#include "level/file_replace.h"
#include "level/player_files.h"
#include "platform/platform.h"
#include "screens/backgrounds.h"
#include "screens/mode_machine.h"
#include "sound/mixer.h"
#include "sound/sample_bank.h"

uint8_t highScoreTable[HIGH_SCORE_TABLE_SIZE];
int highScoreHighlight = -1;
HighScoreTapListener highScoreTapListener;

namespace {
int tapDownX, tapDownY;  // where the stylus went down: a release near it is a tap, not a drag
}

namespace {

Surface* tableBackground;  // "bg.png"

const char gameTitle[] = "Zapblok";

// Bytes [from, from + count) of record rank, with '.' shown as a space, as a C string.
void recordText(int rank, int from, int count, char* out) {
    // out needs count + 1 bytes. A zero byte in the record ends the text early.
    const uint8_t* record = highScoreTable + HIGH_SCORE_RECORD * rank;
    for (int i = 0; i < count; i++) out[i] = record[from + i] == '.' ? ' ' : (char)record[from + i];
    out[count] = 0;
}

// A table text with its one-pixel shimmer, in the highlight colour on the highlighted rank.
void drawTableText(const char* text, int x, int y, int highlighted) {
    // The shift is 0 or 1 pixel each way, drawn anew for each text on each frame.
    x += gameRand() & 1;
    y += gameRand() & 1;
    if (highlighted) drawTextColored(backBuffer, text, x, y, FONT_TICKERTAPE, packColor(31, 31, updateTick & 31));
    else drawText(backBuffer, text, x, y, FONT_TICKERTAPE);
}

}  // namespace

void resetHighScores() {
    highScoreHighlight = -1;
    memset(highScoreTable, '.', sizeof highScoreTable);
    if (tableBackground) destroySurface(&tableBackground);
}

// Difficulty 2 gives a name ending in "2.dat". The 32 bytes callers add to the directory size hold
// the title, any int and the extension.
void highScorePath(int d, char* path, int size) { snprintf(path, size, "%s%s%d.dat", UserDataDir, gameTitle, d); }

void loadHighScores(int d) {
    memset(highScoreTable, '.', sizeof highScoreTable);
    char path[sizeof UserDataDir + 32];
    highScorePath(d, path, sizeof path);
    std::vector<uint8_t> bytes;
    int longer = 0;
    int result = loadPlayerFile(PLAYER_HIGH_SCORES, path, HIGH_SCORE_TABLE_SIZE, &bytes, &longer);
    if (result == PLAYER_FILE_MISSING) {
        char empty[HIGH_SCORE_FILE_SIZE];
        memset(empty, '.', sizeof empty);
        replaceFile(path, empty, sizeof empty);
        return;
    }
    if (result != PLAYER_FILE_READ) return;  // shown empty, the file left as it is
    if (bytes.size() != HIGH_SCORE_FILE_SIZE)
        keepDamagedFile(PLAYER_HIGH_SCORES, path,
                        bytes.size() < HIGH_SCORE_FILE_SIZE ? "it is cut short" : "it is longer than a table");
    // As a byte-by-byte read fills it: the read that meets the end of the file leaves its 255,
    // and every byte after that is 0.
    size_t n = bytes.size();
    memcpy(highScoreTable, bytes.data(), n);
    if (n < HIGH_SCORE_TABLE_SIZE) {
        highScoreTable[n] = 255;
        memset(highScoreTable + n + 1, 0, HIGH_SCORE_TABLE_SIZE - n - 1);
    }
}

int parseHighScore(int rank) {
    if (rank < 0 || rank >= HIGH_SCORE_RANKS) return 0;
    const uint8_t* field = highScoreTable + HIGH_SCORE_RECORD * rank + HIGH_SCORE_NAME;
    char digits[HIGH_SCORE_RECORD - HIGH_SCORE_NAME + 1];
    int n = 0;
    // Dots are dropped wherever they stand, so ".....12500" gives 12500 and "......-200" gives
    // -200. A blank field leaves an empty string, which strtoll reads as 0.
    for (int i = 0; i < HIGH_SCORE_RECORD - HIGH_SCORE_NAME && field[i] != 0; i++)
        if (field[i] != '.') digits[n++] = (char)field[i];
    digits[n] = 0;
    // Ten characters of a damaged file can hold more than an int: the value is held to its range.
    long long value = strtoll(digits, nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return (int)value;
}

int findScoreRank(int score, int d) {
    // This replaces highScoreTable, so afterwards it holds the records of difficulty d, whatever
    // was there before.
    loadHighScores(d);
    // The comparison is strict, so a tie ranks below the older score, and a score of 0 does not
    // enter a blank table.
    for (int rank = 0; rank < HIGH_SCORE_RANKS; rank++)
        if (score > parseHighScore(rank)) return rank;
    return HIGH_SCORE_RANKS;
}

void formatScoreField(int score, char field[HIGH_SCORE_FIELD]) {
    // Limited first because %8d grows for longer numbers, while the loop copies only
    // HIGH_SCORE_FIELD characters.
    if (score > HIGH_SCORE_MAX) score = HIGH_SCORE_MAX;
    if (score < HIGH_SCORE_MIN) score = HIGH_SCORE_MIN;
    char text[16];
    snprintf(text, sizeof text, "%8d", score);
    // The result has no closing zero. For example, -200 becomes "....-200".
    for (int i = 0; i < HIGH_SCORE_FIELD; i++) field[i] = text[i] == ' ' ? '.' : text[i];
}

int saveHighScore(const char* name, int score, int d) {
    char field[HIGH_SCORE_FIELD];
    formatScoreField(score, field);
    // Must come before the copies below, which take their records from the table this call loads.
    int rank = findScoreRank(score, d);
    if (rank >= HIGH_SCORE_RANKS) return 0;

    uint8_t record[HIGH_SCORE_RECORD];
    memset(record, '.', sizeof record);
    // Longer names are cut at HIGH_SCORE_NAME. A shorter, empty or null name leaves dots in the
    // rest.
    for (int i = 0; i < HIGH_SCORE_NAME && name && name[i]; i++) record[i] = (uint8_t)name[i];
    // The two bytes skipped here stay dots, which parseHighScore drops.
    memcpy(record + HIGH_SCORE_NAME + 2, field, HIGH_SCORE_FIELD);

    // Records before the rank, the new one, then the rest moved down: the last one falls out.
    uint8_t file[HIGH_SCORE_FILE_SIZE];
    int at = HIGH_SCORE_RECORD * rank;
    // At rank 0 this copies nothing and the whole old list moves down one record.
    memcpy(file, highScoreTable, at);
    memcpy(file + at, record, HIGH_SCORE_RECORD);
    memcpy(file + at + HIGH_SCORE_RECORD, highScoreTable + at, HIGH_SCORE_FILE_SIZE - HIGH_SCORE_RECORD - at);

    char path[sizeof UserDataDir + 32];
    highScorePath(d, path, sizeof path);
    return savePlayerFile(PLAYER_HIGH_SCORES, path, file, sizeof file);
}

void enterHighScores() {
    scrollX = scrollY = 0;
    // The table may still hold another difficulty from an earlier ranking, so it is read again
    // here.
    loadHighScores(difficulty);
    loadImage("bg.png", &tableBackground);
}

void leaveHighScores() {
    if (tableBackground) destroySurface(&tableBackground);
}

void renderHighScores() {
    int sx = scrollX, sy = scrollY;
    drawTiledBackground(tableBackground);

    const char* title = "High Scores";
    drawText(backBuffer, title, 120 - textWidth(title, FONT_TICKERTAPE) / 2 - sx, 20 - sy, FONT_TICKERTAPE);
    int pitch = lineHeight(FONT_TICKERTAPE) + 5;
    for (int k = 0; k < HIGH_SCORE_RANKS; k++) {
        // Row 0 sits two line pitches below y 20, which leaves room for the title and the
        // difficulty line.
        int y = (k + 2) * pitch + 20 - sy;
        if (highScoreTable[HIGH_SCORE_RECORD * k] == 0) {
            drawText(backBuffer, "...", 120 - textWidth("...", FONT_TICKERTAPE) / 2 - sx, y, FONT_TICKERTAPE);
            continue;
        }
        int lit = k == highScoreHighlight;
        char text[HIGH_SCORE_RECORD + 1];
        snprintf(text, sizeof text, "%2d", k + 1);
        drawTableText(text, 5 - sx, y, lit);
        recordText(k, 0, HIGH_SCORE_NAME, text);
        drawTableText(text, 35 - sx, y, lit);
        // The last seven characters of the score field.
        recordText(k, HIGH_SCORE_NAME + 3, HIGH_SCORE_FIELD - 1, text);
        drawTableText(text, 240 - textWidth(text, FONT_TICKERTAPE) - 5 - sx, y, lit);
    }

    static const char* const names[DIFFICULTY_COUNT] = {"Difficulty: EASY", "Difficulty: MEDIUM",
                                                        "Difficulty: HARD", "Difficulty: INSANE"};
    // Difficulty counts from 1, so 1 picks the first name. A value outside the range draws no
    // line.
    if (difficulty >= 1 && difficulty <= DIFFICULTY_COUNT) {
        const char* line = names[difficulty - 1];
        drawConsoleText(line, 120 - 3 * (int)strlen(line) - sx, lineHeight(FONT_TICKERTAPE) + 12 - sy, 1);
    }
}

// The rank whose line holds the screen row y (text stands on its baseline), or -1 for the
// title above the table, or HIGH_SCORE_RANKS below it.
int highScoreRankAt(int y) {
    int pitch = lineHeight(FONT_TICKERTAPE) + 5;
    int v = y + scrollY - 20;
    if (v <= pitch) return -1;
    int k = (v + pitch - 1) / pitch - 2;
    return k < HIGH_SCORE_RANKS ? k : HIGH_SCORE_RANKS;
}

void highScoresInput(int message, int32_t) {
    switch (message) {
        case WM_LBUTTONDOWN:
            tapDownX = stylusX;
            tapDownY = stylusY;
            dragPage(message);
            break;
        case WM_MOUSEMOVE: dragPage(message); break;
        case WM_KEYUP: nextMode = MODE_MAIN_MENU; break;
        case WM_LBUTTONUP:
            playSample(SAMPLE_CLICK);
            if (highScoreTapListener && abs(stylusX - tapDownX) < 8 && abs(stylusY - tapDownY) < 8)
                highScoreTapListener(difficulty, highScoreRankAt(stylusY));
            break;
        default: break;
    }
}
