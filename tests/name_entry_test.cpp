/*
 * Checks the end of a game across three screens: game over, name entry and the high-score table
 * they lead to. The tests call the screens' own functions directly, without the main loop: they
 * set the global score, stylus and sound state, send input messages, then read back nextMode, the
 * highlighted row, the sound in voices[0] and the bytes of the table file. The fixture gives a
 * test its own data folder and leaves the screens afterwards. A test that depends on the table's
 * contents writes the file before the score is ranked.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/flow_state.h"
#include "gfx/color.h"
#include "gfx/font.h"
#include "gfx/image.h"
#include "gfx/surface.h"
#include "level_fixtures.h"
#include "platform/platform.h"
#include "play/play_state.h"
#include "screens/game_over.h"
#include "screens/high_scores.h"
#include "screens/mode_machine.h"
#include "screens/name_entry.h"
#include "shell/input.h"
#include "sound/mixer.h"
#include "sound/sample_bank.h"

namespace {

std::string asText(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// One 20-byte record: name 10, "..", score 8, each filled up with '.'.
std::string record(const std::string& name, const std::string& scoreText) {
    // Both lengths are preconditions: a name over 10 or a score over 8 characters would wrap the
    // unsigned subtraction and make the string constructor throw. ANN with 500 gives 3 letters and
    // 7 dots, the 2 fixed dots, then 5 dots and 3 digits: 20 bytes.
    return name + std::string(10 - name.size(), '.') + ".." + std::string(8 - scoreText.size(), '.') + scoreText;
}

// The end of a game against a data folder that holds only what a test writes into it.
class EndOfGame : public ::testing::Test {
protected:
    std::string dir;
    void SetUp() override {
        resetGameForTest();
        dir = useTempDataDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        backBuffer = createSurface(240, 320);
        // The tests keep their table in Zapblok1.dat, which goes with this setting.
        difficulty = 1;
    }
    void TearDown() override {
        // All three are left whichever the test entered, so a leave function has to put up with a
        // screen that was never entered or was already left.
        leaveGameOverScreen();
        leaveNameEntry();
        leaveHighScores();
    }
    std::string tableFile() { return dir + "Zapblok1.dat"; }
    // A table whose first record holds 500 and the rest are empty.
    void writeOneScoreTable() { writeText(tableFile(), record("ANN", "500") + std::string(480, '.')); }
    // 25 records of 500.
    void writeFullTable() {
        // 25 records of 20 bytes make 500 bytes, the same size that writeOneScoreTable() reaches
        // with 20 + 480.
        std::string full;
        for (int k = 0; k < 25; k++) full += record("ANN", "500");
        writeText(tableFile(), full);
    }
    // Sends the release alone, with the globals already showing the stylus lifted. Clearing
    // voiceCount first lets soundPlayed() report this tap's sound and no earlier one.
    void tap(int x, int y) {
        stylusX = x;
        stylusY = y;
        stylusDown = 0;
        voiceCount = 0;
        nameEntryInput(WM_LBUTTONUP, makeStylusParam(x, y));
    }
    // The centre of the tap area of the cell that holds c.
    void tapChar(char c) { tap(7 + 20 * ((c - 32) % 12), 157 + 14 * ((c - 32) / 12)); }
    // Gives -1 for silence and also for two or more voices, so a matching slot proves that exactly
    // one sound started.
    int soundPlayed() { return voiceCount == 1 ? voices[0].slot : -1; }
    void gameOverInput(int message, int32_t key) {
        voiceCount = 0;
        // Mode and track go back to known values before the message, so that a call is judged
        // alone: pendingTrack keeps -1 if the screen requests no track.
        nextMode = currentMode = MODE_GAME_OVER;
        pendingTrack = -1;
        gameOverScreenInput(message, key);
    }
};

TEST_F(EndOfGame, GridCellsAnswerInsideTheirTenByElevenAreas) {
    struct Case {
        // Cells lie 20 apart across and 14 down. The first, the space, answers at x 3..12 and y
        // 152..162. (127, 213) is column 6 of row 4, so 32 + 4 * 12 + 6 = 86, 'V'. Column 11 of
        // row 7 is the last cell, 127. The gaps between cells give 0.
        int x, y, code;  // 0: no cell
    } cases[] = {
        {7, 157, ' '},  {3, 152, ' '},  {12, 162, ' '}, {2, 157, 0},   {13, 157, 0},  {7, 151, 0},
        {7, 163, 0},    {27, 157, '!'}, {7, 171, ','},  {47, 171, '.'}, {227, 255, 127}, {233, 255, 0},
        {227, 261, 0},  {227, 265, 0},  {17, 157, 0},   {127, 213, 'V'}, {-5, 157, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(nameGridCharAt(c.x, c.y), c.code) << c.x << "," << c.y;
}

TEST_F(EndOfGame, TypingEraseAndTheTenCharacterLimitAllClick) {
    enterNameEntry();
    // Set by hand so that a later check can show that neither typing nor erasing moved on to
    // another screen.
    nextMode = MODE_ENTER_NAME;
    tap(30, 300);  // ERASE on an empty name
    EXPECT_EQ(playerNameLength, 0);
    EXPECT_EQ(soundPlayed(), SAMPLE_CLICK);
    tap(120, 120);  // no cell
    EXPECT_EQ(soundPlayed(), SAMPLE_CLICK);
    EXPECT_EQ(playerNameLength, 0);

    for (const char* c = "ABCDEFGHIJK"; *c; c++) {
        tapChar(*c);
        EXPECT_EQ(soundPlayed(), SAMPLE_CLICK);
    }
    EXPECT_EQ(std::string(playerName), "ABCDEFGHIJ");  // the eleventh is ignored
    EXPECT_EQ(playerNameLength, 10);
    // Two erases take the name from ten letters to eight. The second taps y 281, just one row
    // below the tap at 280 that erases nothing.
    tap(30, 300);
    tap(119, 281);
    EXPECT_EQ(std::string(playerName), "ABCDEFGH");
    tap(30, 280);  // above the bottom band: neither ERASE nor a cell
    EXPECT_EQ(playerNameLength, 8);
    EXPECT_EQ(nextMode, MODE_ENTER_NAME);

    // Stylus down, moves and keys do nothing.
    nameEntryInput(WM_LBUTTONDOWN, makeStylusParam(30, 300));
    nameEntryInput(WM_KEYUP, 'A');
    EXPECT_EQ(playerNameLength, 8);

    enterNameEntry();  // a new entry starts empty
    EXPECT_EQ(playerNameLength, 0);
    EXPECT_EQ(std::string(playerName), "");
}

TEST_F(EndOfGame, DoneSavesTheNameAndShowsTheTable) {
    writeOneScoreTable();
    score = 700;
    // The row the name goes into. 700 beats the table's 500, so it is row 0, the rank the
    // game-over screen works out for such a score.
    highScoreHighlight = 0;
    enterNameEntry();
    nextMode = MODE_ENTER_NAME;
    tapChar('A');
    // The dot is also the byte that fills up short names, so this checks that one typed inside a
    // name is stored like a letter.
    tapChar('.');
    tapChar('L');
    EXPECT_EQ(std::string(playerName), "A.L");
    tap(200, 300);
    EXPECT_EQ(nextMode, MODE_HIGH_SCORES);
    EXPECT_EQ(soundPlayed(), SAMPLE_CLICK);
    // 40 bytes are the first two records: the new one in front and the old best moved down a row
    // unchanged.
    EXPECT_EQ(asText(readBytes(tableFile())).substr(0, 40), record("A.L", "700") + record("ANN", "500"));

    enterHighScores();
    EXPECT_EQ(highScoreHighlight, 0);
    EXPECT_EQ(parseHighScore(0), 700);
}

TEST_F(EndOfGame, DoneWithAnEmptyNameSavesNothingAndHighlightsNoRow) {
    writeOneScoreTable();
    // Taken before the tap, so that the comparison at the end covers the whole file.
    std::string before = asText(readBytes(tableFile()));
    score = 700;
    highScoreHighlight = 0;
    enterNameEntry();
    // The bottom right pixel of the 240 x 320 screen still counts as DONE.
    tap(239, 319);
    EXPECT_EQ(nextMode, MODE_HIGH_SCORES);
    EXPECT_EQ(highScoreHighlight, -1);
    EXPECT_EQ(asText(readBytes(tableFile())), before);
}

TEST_F(EndOfGame, EnteringUnloadsTheLevelAndRanksTheScore) {
    struct Case {
        // A score ranks below those it equals: against a single 500, 700 ranks 0 and 500 ranks 1.
        // Against 25 records of 500, a score of 0 ranks 25, one past the last row, which means no
        // place and brings the other sample.
        int score, levelLoaded, rank, sample;
    } cases[] = {{700, 1, 0, 1}, {500, 0, 1, 1}, {0, 1, 25, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        if (c.rank == 25) writeFullTable();
        else writeOneScoreTable();
        score = c.score;
        gameInProgress = (int16_t)c.levelLoaded;
        stylusCursorEnabled = 0;
        if (c.levelLoaded) {
            // Tiny surfaces are enough, as the test looks only at whether the pointers end up
            // null.
            collisionMap = createSurface(4, 4);
            backgroundImage = createSurface(4, 4);
            pristineBackground = createSurface(4, 4);
            blockSheet = createSurface(4, 4);
            playfieldImage = createSurface(4, 4);
        }
        voiceCount = 0;
        enterGameOverScreen();
        EXPECT_EQ(gameInProgress, 0);
        EXPECT_EQ(collisionMap, nullptr);
        EXPECT_EQ(playfieldImage, nullptr);
        // The flag starts at 0 in all cases, so this shows that the stylus cursor comes on when a
        // level was unloaded and stays off when there was none.
        EXPECT_EQ(stylusCursorEnabled, c.levelLoaded);
        EXPECT_EQ(highScoreHighlight, c.rank);
        EXPECT_EQ(soundPlayed(), c.sample);
        leaveGameOverScreen();
    }
}

TEST_F(EndOfGame, ATapLeadsToTheNameEntryOnlyForAHighScore) {
    writeOneScoreTable();
    const int keys[KEY_COUNT] = {'U', 'D', 'L', 'R', 'A', 'E', 'S', 'P'};
    // Distinct codes, so that a steering key cannot pass for an action key; the 'Z' used below is
    // bound to nothing.
    for (int k = 0; k < KEY_COUNT; k++) keyBindings[k] = keys[k];
    score = 501;
    enterGameOverScreen();
    // The steering keys and key-downs do nothing; any other key release continues.
    for (int k : {KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT}) {
        gameOverInput(WM_KEYUP, keyBindings[k]);
        EXPECT_EQ(nextMode, MODE_GAME_OVER) << k;
    }
    gameOverInput(WM_KEYDOWN, 'Z');
    gameOverInput(WM_LBUTTONDOWN, makeStylusParam(10, 10));
    EXPECT_EQ(nextMode, MODE_GAME_OVER);
    EXPECT_EQ(pendingTrack, -1);
    gameOverInput(WM_KEYUP, keyBindings[KEY_ACTION1]);
    EXPECT_EQ(nextMode, MODE_ENTER_NAME);
    EXPECT_EQ(soundPlayed(), 1);
    EXPECT_EQ(pendingTrack, 0);
    EXPECT_EQ(highScoreHighlight, 0);

    score = 500;  // ties the best only: rank 1 still enters
    gameOverInput(WM_LBUTTONUP, makeStylusParam(10, 10));
    EXPECT_EQ(nextMode, MODE_ENTER_NAME);
    EXPECT_EQ(highScoreHighlight, 1);

    // 24 of the 25 records are still empty, yet a score of 0 does not enter. The screen has not
    // been entered again since the score was 501, so the rank must be worked out anew at the tap.
    score = 0;
    gameOverInput(WM_LBUTTONUP, makeStylusParam(10, 10));
    EXPECT_EQ(nextMode, MODE_MAIN_MENU);
    EXPECT_EQ(soundPlayed(), 2);
    EXPECT_EQ(pendingTrack, 0);
}

TEST_F(EndOfGame, AStylusStillDownFromPlayDoesNotCountAsATap) {
    // No table file is written here, and a score of 10 still gets a place.
    score = 10;
    stylusDown = 1;
    enterGameOverScreen();
    gameOverInput(WM_LBUTTONUP, makeStylusParam(10, 10));  // the release of the held stylus
    EXPECT_EQ(nextMode, MODE_GAME_OVER);
    // Just one release is swallowed after entering: the same message now counts as a tap.
    gameOverInput(WM_LBUTTONUP, makeStylusParam(10, 10));
    EXPECT_EQ(nextMode, MODE_ENTER_NAME);
    leaveGameOverScreen();

    // The flag was left set by a release that arrived before this screen was entered: the
    // stylus is up, so the first tap counts.
    stylusHeldFromTap = 1;
    stylusDown = 0;
    enterGameOverScreen();
    gameOverInput(WM_LBUTTONUP, makeStylusParam(10, 10));
    EXPECT_EQ(nextMode, MODE_ENTER_NAME);
}

TEST_F(EndOfGame, TheScreensDrawWithoutTheirPictures) {
    score = 42;
    struct Screen {
        void (*enter)();
        int (*update)();
        void (*render)();
        void (*leave)();
        int mode;
    } screens[] = {
        {enterGameOverScreen, updateGameOverScreen, renderGameOverScreen, leaveGameOverScreen, MODE_GAME_OVER},
        {enterNameEntry, updateNameEntry, renderNameEntry, leaveNameEntry, MODE_ENTER_NAME},
    };
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.mode);
        backgroundPhase = -3;
        s.enter();
        // A white row as an earlier frame might leave it. Rendering must turn it black although
        // there is no picture to cover it.
        for (int x = 0; x < 240; x++) setPixel(backBuffer, x, 5, 0xFFFF);
        for (updateTick = 0; updateTick < 8; updateTick++) EXPECT_EQ(s.update(), s.mode);
        EXPECT_EQ(backgroundPhase, -3);  // no picture, no phase to creep through
        s.render();
        EXPECT_EQ(getPixel(backBuffer, 100, 5), 0);
        s.leave();
    }
}

// With the real fonts the notice shows in cyan exactly while the score enters the table.
TEST_F(EndOfGame, TheHighScoreNoticeFollowsTheFileOnEveryFrame) {
    Surface* sheet = nullptr;
    // The font picture lies in the built data folder and the table in the test's own, so DataDir
    // points at the first only while the picture loads.
    snprintf(DataDir, sizeof DataDir, "%s", buildDataDir().c_str());
    loadImage("c_neopolitical.png", &sheet);
    ASSERT_NE(sheet, nullptr);
    loadFont(sheet, FONT_NEOPOLITICAL, 18);
    snprintf(DataDir, sizeof DataDir, "%s", dir.c_str());

    writeOneScoreTable();
    score = 400;
    enterGameOverScreen();
    auto cyanPixels = [this]() {
        renderGameOverScreen();
        int n = 0;
        for (int y = 140; y < 175; y++)
            for (int x = 0; x < 240; x++) {
                int r, g, b;
                unpackColor(getPixel(backBuffer, x, y), &r, &g, &b);
                // Cyan has no red, which rules out white text. Asking for more than 8 of green and
                // blue leaves out black and very dark pixels.
                if (r == 0 && g > 8 && b > 8) n++;
            }
        return n;
    };
    EXPECT_GT(cyanPixels(), 0);
    // 400 fits in below the single 500 but finds no room under 25 of them. The screen is not
    // entered again, so the notice can vanish only if rendering looks at the file anew.
    writeFullTable();
    EXPECT_EQ(cyanPixels(), 0);
    destroySurface(&sheet);
}

}  // namespace
