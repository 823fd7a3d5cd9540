/*
 * Drives the level choice screen through its enter, input, update and render calls, with no
 * pictures or level files on disk. A test sets unlock flags, the difficulty or the cheat, enters
 * the screen, then sends taps and keys or steps updateTick by hand. Outcomes are read from
 * nextMode and currentLevel, from levelSelectImage, and from the thumbnail and highlight counters.
 */
#include <gtest/gtest.h>

#include "core/flow_state.h"
#include "gfx/color.h"
#include "level/level_file.h"
#include "level_fixtures.h"
#include "platform/platform.h"
#include "play/play_state.h"
#include "screens/level_select.h"
#include "screens/mode_machine.h"

namespace {

class LevelSelectTest : public ::testing::Test {
protected:
    std::string dir;
    void SetUp() override {
        resetGameForTest();
        backBuffer = createSurface(240, 320);
        // No "choose.png" and no level files: the screen must cope with both.
        dir = useTempDataDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        nextMode = MODE_LEVEL_SELECT;
    }
    // Each test enters the screen, so leaving it here completes the pair.
    void TearDown() override { leaveLevelSelect(); }
};

// The grid starts at y 80 with 24-pixel rows, and (y - 80) / 24 rounds toward zero. So y 57 to 79
// still gives row 0, while 56 gives -1 and is refused; x 240 and y 320 give column and row 10,
// past the grid.
TEST_F(LevelSelectTest, TapRowsFollowTheTruncatingDivision) {
    cheatUnlockAllLevels = 1;
    enterLevelSelect();
    struct Case {
        int x, y, level;  // -1: the tap does nothing
    } cases[] = {
        {5, 56, -1}, {5, 57, 0}, {5, 79, 0}, {5, 80, 0}, {5, 103, 0}, {5, 104, 10}, {30, 60, 1},
        {239, 319, 99}, {235, 300, 99}, {240, 100, -1}, {5, 320, -1},
    };
    for (const Case& c : cases) {
        nextMode = MODE_LEVEL_SELECT;
        // No tap can produce -7, so an ignored tap is told from one that chose level 0.
        currentLevel = -7;
        levelSelectInput(WM_LBUTTONUP, makeStylusParam(c.x, c.y));
        if (c.level < 0) {
            EXPECT_EQ(nextMode, MODE_LEVEL_SELECT) << c.x << "," << c.y;
            EXPECT_EQ(currentLevel, -7) << c.x << "," << c.y;
        } else {
            EXPECT_EQ(nextMode, MODE_NEW_GAME) << c.x << "," << c.y;
            EXPECT_EQ(currentLevel, c.level) << c.x << "," << c.y;
        }
    }
    EXPECT_EQ(unlockedLevels[0][99], 0);  // the cheat shows every level without unlocking it
}

TEST_F(LevelSelectTest, OnlyUnlockedLevelsStartAndAnyKeyLeaves) {
    difficulty = 2;
    unlockedLevels[1][12] = 1;
    enterLevelSelect();
    // Entering opens level 0, but just for the current difficulty: difficulty 2 uses table 1.
    EXPECT_EQ(unlockedLevels[1][0], 1);
    EXPECT_EQ(unlockedLevels[0][0], 0);
    struct Case {
        int level, starts;
    } cases[] = {{0, 1}, {12, 1}, {1, 0}, {13, 0}};
    for (const Case& c : cases) {
        nextMode = MODE_LEVEL_SELECT;
        // Three pixels inside the cell; level 13 is tapped at (75, 107).
        levelSelectInput(WM_LBUTTONUP, makeStylusParam(24 * (c.level % 10) + 3, 80 + 24 * (c.level / 10) + 3));
        EXPECT_EQ(nextMode, c.starts ? MODE_NEW_GAME : MODE_LEVEL_SELECT) << c.level;
    }
    nextMode = MODE_LEVEL_SELECT;
    // This is the open cell of level 0, so the press is ignored because starting waits for the
    // release.
    levelSelectInput(WM_LBUTTONDOWN, makeStylusParam(3, 83));
    EXPECT_EQ(nextMode, MODE_LEVEL_SELECT);
    levelSelectInput(WM_KEYUP, 'Q');
    EXPECT_EQ(nextMode, MODE_MAIN_MENU);
}

TEST_F(LevelSelectTest, LockedCellsShowTheirPatternAndAGameInProgressEnds) {
    unlockedLevels[0][5] = 1;
    gameInProgress = 1;
    collisionMap = createSurface(4, 4);
    backgroundImage = createSurface(4, 4);
    pristineBackground = createSurface(4, 4);
    blockSheet = createSurface(4, 4);
    playfieldImage = createSurface(4, 4);
    enterLevelSelect();
    // Entering ends the game and frees its surfaces, including the playfield picture.
    EXPECT_EQ(gameInProgress, 0);
    EXPECT_EQ(collisionMap, nullptr);
    EXPECT_EQ(playfieldImage, nullptr);
    ASSERT_NE(levelSelectImage, nullptr);
    // Level 37 is locked: red runs with the column, blue with the row.
    EXPECT_EQ(getPixel(levelSelectImage, 24 * 7 + 5, 24 * 3 + 9), packColor(5, 0, 9));
    EXPECT_EQ(getPixel(levelSelectImage, 24 * 7 + 23, 24 * 3 + 23), packColor(23, 0, 23));
    // Levels 0 and 5 are open and stay black until their thumbnails arrive.
    EXPECT_EQ(getPixel(levelSelectImage, 24 * 5 + 5, 9), 0);
    EXPECT_EQ(getPixel(levelSelectImage, 23, 23), 0);
}

TEST_F(LevelSelectTest, ThumbnailsComeOneEveryFourUpdatesWhileTheRunMovesOnTheOthers) {
    enterLevelSelect();
    for (int step = 0; step < 8; step++) {
        updateTick = step;
        updateLevelSelect();
    }
    EXPECT_EQ(thumbnailIndex, 2);
    // Ticks 0 and 4 build thumbnails; the other six move the run.
    EXPECT_EQ(highlightRun, 75);  // 69 plus the six updates that built no thumbnail
    // 392 more updates: 98 thumbnails bring the index to 100, and 294 moves bring the total to
    // 300.
    for (int step = 8; step < 400; step++) {
        updateTick = step;
        updateLevelSelect();
        renderLevelSelect();
    }
    EXPECT_EQ(thumbnailIndex, 100);
    updateTick = 400;
    updateLevelSelect();
    EXPECT_EQ(thumbnailIndex, 101);  // counting goes on past the grid
    // With no thumbnail left to build, tick 400 moves the run as well, the 301st move; it wraps at
    // 100 and stands at 70.
    EXPECT_EQ(highlightRun, (69 + 301) % 100);
    // Rendering has to cope with an index beyond the last cell.
    renderLevelSelect();
}

}  // namespace
