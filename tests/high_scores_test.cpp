#include <gtest/gtest.h>

#include <sys/stat.h>

#include <climits>
#include <string>
#include <vector>

#include "core/flow_state.h"
#include "gfx/color.h"
#include "gfx/font.h"
#include "gfx/image.h"
#include "gfx/surface.h"
#include "level_fixtures.h"
#include "platform/platform.h"
#include "screens/high_scores.h"
#include "screens/mode_machine.h"
#include "shell/input.h"
#include "sound/mixer.h"
#include "sound/sample_bank.h"

namespace {

// One 20-byte record: the name filled up with '.', "..", the score text right-aligned with '.'.
std::string record(const std::string& name, const std::string& scoreText) {
    // The name may have at most 10 characters and the score text at most 8; a longer one would
    // wrap the unsigned subtraction and make std::string throw. ANN with 500 gives ANN, 7 dots,
    // the 2 fixed dots, 5 dots and 500: 20 bytes.
    return name + std::string(10 - name.size(), '.') + ".." + std::string(8 - scoreText.size(), '.') + scoreText;
}

const std::string emptyRecord(20, '.');

// A 500-byte table of the given records, the rest empty.
std::string table(const std::vector<std::string>& records) {
    // The padding goes in steps of 20, so the result is exactly 500 bytes only if the records
    // passed in add up to a multiple of 20 and to no more than 500.
    std::string all;
    for (const std::string& r : records) all += r;
    while (all.size() < 500) all += emptyRecord;
    return all;
}

std::string asText(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Gives each test a reset game and a data folder named after the test, so tables written by one
// test are not read by another.
class HighScoreFile : public ::testing::Test {
protected:
    std::string dir;
    void SetUp() override {
        resetGameForTest();
        dir = useTempDataDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    std::string fileOf(int d) { return dir + "Zapblok" + std::to_string(d) + ".dat"; }
    void writeTable(int d, const std::string& bytes) { writeText(fileOf(d), bytes); }
    std::string readTable(int d) { return asText(readBytes(fileOf(d))); }
};

TEST_F(HighScoreFile, AMissingFileIsCreatedEmptyAndACompleteOneEndsWithTheFailedRead) {
    loadHighScores(2);
    EXPECT_EQ(readTable(2), std::string(500, '.'));
    EXPECT_EQ(asText(readBytes(fileOf(1))), "");  // each difficulty has its own file
    for (int i = 0; i < 504; i++) ASSERT_EQ(highScoreTable[i], '.') << i;
    EXPECT_EQ(findScoreRank(0, 2), 25);  // 0 never enters, not even an empty table
    EXPECT_EQ(findScoreRank(-3, 2), 25);
    EXPECT_EQ(findScoreRank(1, 2), 0);

    loadHighScores(2);  // now from the complete file
    EXPECT_EQ(highScoreTable[499], '.');
    // The file stops at byte 499 but loading goes on to 503: the read that fails stores -1, which
    // is 255 as a byte, and the bytes after it are 0. A table just created has dots there instead.
    EXPECT_EQ(highScoreTable[500], 255);
    EXPECT_EQ(highScoreTable[501], 0);
    EXPECT_EQ(highScoreTable[503], 0);

    // A folder that cannot hold the file: the all-'.' table is used.
    snprintf(DataDir, sizeof DataDir, "%s", (dir + "missing/").c_str());
    // A marker: finding '.' here after the load proves the table was filled again, not left over
    // from the load before.
    highScoreTable[40] = 'X';
    loadHighScores(1);
    EXPECT_EQ(highScoreTable[40], '.');
    EXPECT_EQ(highScoreTable[503], '.');
    EXPECT_EQ(findScoreRank(5, 1), 0);
}

TEST_F(HighScoreFile, ScoresParseFromTheFieldWithTheirDotsDropped) {
    struct Case {
        const char* field;  // offsets 10..19
        int value;
    } cases[] = {
        {"..........", 0},        {".....12345", 12345}, {"..99999999", 99999999}, {"...1.2...3", 123},
        {"........-5", -5},       {"9999999999", INT_MAX},      {"..abc.....", 0},        {"12......34", 1234},
    };
    std::string bytes;
    // "NAME......" is 10 bytes long, so the field lands at offsets 10 to 19. The eight records are
    // joined into one string of 160 bytes, which table() fills up to 500.
    for (const Case& c : cases) bytes += std::string("NAME......") + c.field;
    writeTable(1, table({bytes}));
    loadHighScores(1);
    for (int i = 0; i < (int)(sizeof cases / sizeof cases[0]); i++)
        EXPECT_EQ(parseHighScore(i), cases[i].value) << cases[i].field;
    EXPECT_EQ(parseHighScore(25), 0);  // past the table
    EXPECT_EQ(parseHighScore(-1), 0);
}

TEST_F(HighScoreFile, TheScoreFieldIsHeldToItsEightCharacters) {
    // Scores too long for the field become the nearest value that fits: 123456789 is held to eight
    // nines, and -123456789 to a minus sign and seven nines.
    struct Case {
        int score;
        const char* field;
    } cases[] = {
        {0, ".......0"},          {42, "......42"},         {9999999, ".9999999"},      {12345678, "12345678"},
        {123456789, "99999999"}, {INT_MAX, "99999999"},    {-5, "......-5"},       {-123456789, "-9999999"},
        {INT_MIN, "-9999999"},
    };
    for (const Case& c : cases) {
        // The '#' characters would show up in the comparison if a place were left unwritten. The
        // literal's own terminator is the ninth byte, and the string below ends there.
        char field[9] = "########";
        formatScoreField(c.score, field);
        EXPECT_EQ(std::string(field), c.field) << c.score;  // the ninth byte stays untouched
    }
}

TEST_F(HighScoreFile, SavingWritesTheRecordAtItsRankAndTiesGoBelow) {
    writeTable(1, table({record("ANN", "500"), record("BEN", "300"), record("CAT", "300"), record("DAN", "100")}));
    struct Case {
        int score, rank;
    } ranks[] = {{501, 0}, {500, 1}, {301, 1}, {300, 3}, {299, 3}, {101, 3}, {100, 4}, {1, 4}, {0, 25}};
    for (const Case& c : ranks) EXPECT_EQ(findScoreRank(c.score, 1), c.rank) << c.score;

    EXPECT_EQ(saveHighScore("TIE", 300, 1), 1);
    EXPECT_EQ(readTable(1), table({record("ANN", "500"), record("BEN", "300"), record("CAT", "300"),
                                   record("TIE", "300"), record("DAN", "100")}));
    EXPECT_EQ(saveHighScore("TOP", 12345678, 1), 1);
    EXPECT_EQ(readTable(1).substr(0, 40), record("TOP", "12345678") + record("ANN", "500"));
    EXPECT_EQ(countOccurrences(testing::PrintToString(folderEntries(dir)), ".tmp"), 0);  // renamed, nothing left

    std::string before = readTable(1);
    EXPECT_EQ(saveHighScore("ZERO", 0, 1), 0);
    EXPECT_EQ(readTable(1), before);
}

TEST_F(HighScoreFile, AFullTableDropsItsLastRecordAndALowScoreChangesNothing) {
    std::vector<std::string> records;
    // Scores run from 2500 for P0 down to 100 for P24, so all 25 places are taken.
    for (int k = 0; k < 25; k++) records.push_back(record("P" + std::to_string(k), std::to_string(2500 - 100 * k)));
    writeTable(3, table(records));
    EXPECT_EQ(saveHighScore("LOW", 100, 3), 0);  // ties the last one: no place
    EXPECT_EQ(readTable(3), table(records));

    EXPECT_EQ(saveHighScore("NEW", 2450, 3), 1);
    std::vector<std::string> expected = records;
    // 2450 lies between P0 with 2500 and P1 with 2400, so it goes in at index 1, the others move
    // down one and P24 falls off the end.
    expected.insert(expected.begin() + 1, record("NEW", "2450"));
    expected.pop_back();
    EXPECT_EQ(readTable(3), table(expected));
}

TEST_F(HighScoreFile, NamesFillUpWithDotsAndNeverReachTheScore) {
    struct Case {
        const char* name;
        const char* stored;  // the first 10 bytes
    } cases[] = {
        {"AL", "AL........"},
        {"A.B", "A.B......."},  // a typed '.' is stored as '.'
        {"ABCDEFGHIJ", "ABCDEFGHIJ"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJ"},
        {"", ".........."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting again from an empty table puts each case at rank 0, so the whole file can be
        // compared. Even the empty name gets a record.
        writeTable(4, table({}));
        ASSERT_EQ(saveHighScore(c.name, 77, 4), 1);
        EXPECT_EQ(readTable(4), table({std::string(c.stored) + ".." + "......77"}));
    }
}

TEST_F(HighScoreFile, AShortOrDamagedFileReadsAsZerosAfterItsEnd) {
    // These are 20 + 10 = 30 bytes, so the file ends just where the score field of record 1
    // begins. That field then holds 255 and zeros, without a digit, and parses as 0.
    writeTable(1, record("ANN", "900") + "BEN.......");  // a record and a half
    loadHighScores(1);
    EXPECT_EQ(highScoreTable[20], 'B');
    EXPECT_EQ(highScoreTable[30], 255);  // the failed read
    for (int i = 31; i < 504; i++) ASSERT_EQ(highScoreTable[i], 0) << i;
    EXPECT_EQ(parseHighScore(0), 900);
    EXPECT_EQ(parseHighScore(1), 0);
    EXPECT_EQ(findScoreRank(899, 1), 1);

    // Longer than the table: only the first 504 bytes count.
    writeTable(2, std::string(600, '7'));
    loadHighScores(2);
    EXPECT_EQ(highScoreTable[503], '7');
    // The field is ten sevens, which is more than an int holds, so it parses as INT_MAX. As a tie
    // goes below, even a new INT_MAX finds no place in this table.
    EXPECT_EQ(parseHighScore(24), INT_MAX);
    EXPECT_EQ(findScoreRank(INT_MAX, 2), 25);

    // An empty file: a 255 and then nothing.
    writeTable(3, "");
    loadHighScores(3);
    EXPECT_EQ(highScoreTable[0], 255);
    EXPECT_EQ(highScoreTable[1], 0);
    EXPECT_EQ(findScoreRank(1, 3), 0);
}

TEST_F(HighScoreFile, AFailedSaveLeavesTheOldTableWhole) {
    std::string old = table({record("ANN", "500")});
    writeTable(1, old);
    {
        FileSizeCap cap(100);  // the new table cannot be written whole
        EXPECT_EQ(saveHighScore("BEN", 900, 1), 0);
    }
    EXPECT_EQ(readTable(1), old);
}

// The high-score screen, here with no pictures, fonts or sounds in the data folder.
class HighScoreScreen : public HighScoreFile {
protected:
    void SetUp() override {
        HighScoreFile::SetUp();
        backBuffer = createSurface(240, 320);
        nextMode = currentMode = MODE_HIGH_SCORES;
    }
    void TearDown() override { leaveHighScores(); }
    // The table's font from the generated data; the caller keeps the sheet.
    Surface* loadTableFont() {
        Surface* sheet = nullptr;
        snprintf(DataDir, sizeof DataDir, "%s", buildDataDir().c_str());
        loadImage("c_tickertape.png", &sheet);
        if (sheet) loadFont(sheet, FONT_TICKERTAPE, 30);
        snprintf(DataDir, sizeof DataDir, "%s", dir.c_str());
        return sheet;
    }
};

TEST_F(HighScoreScreen, DrawsWithoutItsPicturesAndDragsThePage) {
    scrollX = 33;
    scrollY = -9;
    enterHighScores();
    EXPECT_EQ(scrollX, 0);
    EXPECT_EQ(scrollY, 0);
    EXPECT_EQ(readTable(1), std::string(500, '.'));  // the screen made the missing table
    // With no background picture to cover it, this white row disappears only if rendering clears
    // the back buffer itself.
    for (int x = 0; x < 240; x++) setPixel(backBuffer, x, 7, 0xFFFF);
    renderHighScores();
    EXPECT_EQ(getPixel(backBuffer, 100, 7), 0);

    // The messages go directly to the screen's handler, so the test keeps the stylus globals in
    // step by hand. Dragging from (100, 100) to (80, 40) scrolls by start minus present position:
    // 20 across and 60 down.
    stylusX = 100;
    stylusY = 100;
    highScoresInput(WM_LBUTTONDOWN, makeStylusParam(100, 100));
    stylusDown = 1;
    stylusX = 80;
    stylusY = 40;
    highScoresInput(WM_MOUSEMOVE, makeStylusParam(80, 40));
    EXPECT_EQ(scrollX, 20);
    EXPECT_EQ(scrollY, 60);
    // With stylusDown at 0 the jump to (0, 0) must not count as a drag, which would have scrolled
    // the page to 100.
    stylusDown = 0;
    stylusX = 0;
    stylusY = 0;
    highScoresInput(WM_MOUSEMOVE, makeStylusParam(0, 0));  // lifted: the page stays
    EXPECT_EQ(scrollX, 20);
    renderHighScores();

    voiceCount = 0;
    highScoresInput(WM_LBUTTONUP, makeStylusParam(0, 0));
    ASSERT_EQ(voiceCount, 1);
    EXPECT_EQ(voices[0].slot, SAMPLE_CLICK);
    EXPECT_EQ(nextMode, MODE_HIGH_SCORES);
    // Pressing a key changes nothing; its release is what asks for the main menu. Lifting the
    // stylus only plays the click.
    highScoresInput(WM_KEYDOWN, 'Q');
    EXPECT_EQ(nextMode, MODE_HIGH_SCORES);
    highScoresInput(WM_KEYUP, 'Q');
    EXPECT_EQ(nextMode, MODE_MAIN_MENU);
}

TEST_F(HighScoreScreen, ShowsTheTableOfTheCurrentDifficulty) {
    writeTable(2, table({record("MEDIUM", "20")}));
    writeTable(3, table({record("HARD", "30")}));
    for (int d : {2, 3}) {
        // The scores 20 and 30 are ten times the difficulty, so reading the wrong file would show
        // up as a wrong number.
        difficulty = d;
        enterHighScores();
        EXPECT_EQ(parseHighScore(0), 10 * d);
        leaveHighScores();
    }
    difficulty = 9;  // a damaged difficulty draws no difficulty line
    enterHighScores();
    renderHighScores();
}

// The highlighted rank is drawn in its yellow; every other rank in plain white.
TEST_F(HighScoreScreen, OnlyTheHighlightedRankIsColoured) {
    Surface* sheet = loadTableFont();
    ASSERT_NE(sheet, nullptr);

    std::vector<std::string> records;
    for (int k = 0; k < 5; k++) records.push_back(record("HHHH", std::to_string(900 - k)));
    writeTable(1, table(records));
    enterHighScores();
    highScoreHighlight = 2;
    updateTick = 64;  // highlight colour (31, 31, 0)
    renderHighScores();

    int pitch = lineHeight(FONT_TICKERTAPE) + 5;
    for (int k = 0; k < 5; k++) {
        SCOPED_TRACE(k);
        int baseline = (k + 2) * pitch + 20;
        int yellow = 0, white = 0;
        for (int y = baseline - pitch + 4; y <= baseline + 1; y++)
            for (int x = 0; x < 240; x++) {
                int r, g, b;
                unpackColor(getPixel(backBuffer, x, y), &r, &g, &b);
                if (r > 8 && b == 0) yellow++;
                if (r > 8 && b == r) white++;
            }
        EXPECT_EQ(yellow > 0, k == 2);
        EXPECT_EQ(white > 0, k != 2);
    }
    destroySurface(&sheet);
}

}  // namespace

// A tap tells the listener the rank under it (-1 on the title); a drag tells it nothing.
TEST_F(HighScoreScreen, ATapOnTheTableTellsItsRank) {
    resetFonts();  // another test may have loaded the font already
    Surface* sheet = loadTableFont();
    ASSERT_NE(sheet, nullptr);
    enterHighScores();
    static std::vector<int> told;
    told.clear();
    highScoreTapListener = [](int, int rank) { told.push_back(rank); };
    int pitch = lineHeight(FONT_TICKERTAPE) + 5;
    struct Case {
        int downY, upY, rank;  // rank -2: nothing told
    } cases[] = {
        {(3 + 2) * pitch + 20 - 2, (3 + 2) * pitch + 20 - 2, 3},  // on rank 3's line
        {(0 + 2) * pitch + 20 - pitch + 2, (0 + 2) * pitch + 20 - pitch + 2, 0},
        {10, 12, -1},                                            // the title
        {(3 + 2) * pitch + 20, (3 + 2) * pitch + 60, -2},         // a drag
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.downY);
        told.clear();
        stylusX = 120;
        stylusY = c.downY;
        highScoresInput(WM_LBUTTONDOWN, makeStylusParam(120, c.downY));
        scrollY = 0;  // the drag moved the page; the rank is read where the page was tapped
        stylusY = c.upY;
        highScoresInput(WM_LBUTTONUP, makeStylusParam(120, c.upY));
        if (c.rank == -2) EXPECT_TRUE(told.empty());
        else EXPECT_EQ(told, std::vector<int>{c.rank});
    }
    highScoreTapListener = nullptr;
    resetFonts();  // the font does not own its sheet
    destroySurface(&sheet);
}
