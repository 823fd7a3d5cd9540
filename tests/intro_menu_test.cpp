/*
 * Drives the intro screens, the main menu and a few others through enterMode, updateMode,
 * renderMode and leaveMode, the calls a running game makes, but with a clock that the test moves
 * by hand. That makes it possible to count the updates until a screen asks for another mode. Taps
 * and keys go through handleInput, which answers by changing nextMode. As no file can be loaded,
 * each attempt leaves a console line, and the tests count those lines to see how often a screen
 * loads.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/console.h"
#include "core/flow_state.h"
#include "gfx/surface.h"
#include "platform/platform.h"
#include "screens/intro_screens.h"
#include "screens/main_menu.h"
#include "screens/mode_machine.h"
#include "shell/input.h"
#include "shell/main_loop.h"
#include "shell/window.h"
#include "sound/sample_bank.h"
#include "test_support.h"

namespace {

// The screens run against an empty data folder: every picture and sound is missing.
class Screens : public ::testing::Test {
protected:
    void SetUp() override {
        resetGameForTest();
        std::string dir = makeTempDir("empty");
        snprintf(DataDir, sizeof DataDir, "%s", dir.c_str());
        snprintf(SoundDir, sizeof SoundDir, "%s", dir.c_str());
        backBuffer = createSurface(240, 320);
        headlessSetCounter(0);
        ASSERT_EQ(startTiming(), 1);
        initGame();
        platformCreateWindow("Zapblok", windowProc);
        appActive = 1;
    }
    // Runs a mode's updates one step (1/60 s) apart until it asks for another mode.
    int updatesUntilNext(int mode) {
        // Returns the number of updates, counting the one that asked for another mode. The clock
        // moves after each update, so update n runs at (n - 1) * updateInterval. If the mode never
        // changes, the loop ends at 10000, which no caller expects.
        enterMode(mode);
        int updates = 0;
        int64_t now = 0;
        while (updates < 10000) {
            headlessSetCounter(now);
            updates++;
            if (updateMode(mode) != mode) break;
            renderMode(mode, updates);
            now += updateInterval;
        }
        leaveMode(mode);
        return updates;
    }
};

TEST_F(Screens, IntrosWaitTwoSecondsOrHurryWhileTheStylusIsHeld) {
    // The first counting update after the wait comes once two whole seconds have passed
    // since the first update; 27 updates later the counter passes the end.
    int firstAfterWait = 1;
    while ((int64_t)(firstAfterWait - 1) * updateInterval < 2 * ticksPerSecond) firstAfterWait++;
    // With 1000 ticks a second and an interval of 16, firstAfterWait would be 126, as 125 * 16 =
    // 2000. That update is itself the first of the 27 that count, hence + 26. A held stylus skips
    // the wait, so its 56 does not depend on the clock.
    for (int mode : {MODE_LOGO_INTRO, MODE_IMAGE_INTRO, MODE_MONKEY_INTRO}) {
        SCOPED_TRACE(mode);
        stylusDown = 0;
        EXPECT_EQ(updatesUntilNext(mode), firstAfterWait + 26);
        stylusDown = 1;
        EXPECT_EQ(updatesUntilNext(mode), 56);
    }
}

TEST_F(Screens, EachIntroLoadsExactlyOnce) {
    consoleLevel = 2;
    for (int held : {0, 1}) {
        SCOPED_TRACE(held);
        resetConsole();
        // Set after resetConsole, so that logging is on whatever the reset does to the level.
        consoleLevel = 2;
        stylusDown = held;
        updatesUntilNext(MODE_LOGO_INTRO);
        EXPECT_EQ(countOccurrences(consoleTranscript(), "Unable to load settings"), 1);
        // Clears the lines of the logo intro, so the counts below belong to the image intro alone.
        resetConsole();
        consoleLevel = 2;
        updatesUntilNext(MODE_IMAGE_INTRO);
        std::string log = consoleTranscript();
        EXPECT_EQ(countOccurrences(log, "c_tickertape.png"), 1);
        EXPECT_EQ(countOccurrences(log, "sprites.png"), 1);
    }
}

TEST_F(Screens, TheIntrosLeadToTheMenuWithTheTitleTrack) {
    EXPECT_EQ(pendingTrack, -1);
    // The index is in degrees and the scale is 256, but just cosTable[0] reaches it here; the
    // other peaks are 255 and -255, so code using the tables must not rely on an exact 256.
    EXPECT_EQ(sinTable[90], 255);
    EXPECT_EQ(cosTable[0], 256);
    EXPECT_EQ(cosTable[180], -255);
    EXPECT_EQ(sinTable[0], 0);
    stylusDown = 1;
    enterMode(MODE_MONKEY_INTRO);
    int next = MODE_MONKEY_INTRO;
    // The clock stands still here, which is enough because a held stylus needs no waiting time.
    // The 56th update is the one that returns the menu.
    for (int i = 0; i < 56; i++) next = updateMode(MODE_MONKEY_INTRO);
    EXPECT_EQ(next, MODE_MAIN_MENU);
    EXPECT_EQ(pendingTrack, 0);
}

// Rows are 24 pixels high, and the 23 pixels above the first count as part of it: with a game in
// progress 111 to 157 is 23 + 24 pixels. Without one, everything sits 12 pixels higher and the
// first row does nothing.
TEST_F(Screens, MenuRowsCountFromTheBandsAboveTheFirst) {
    struct Case {
        int inProgress, y, mode;
    } cases[] = {
        {0, 98, MODE_MAIN_MENU},  {0, 99, MODE_MAIN_MENU},      {0, 145, MODE_MAIN_MENU},
        {0, 146, MODE_LEVEL_SELECT}, {0, 170, MODE_OPTIONS},    {0, 194, MODE_SCROLL_PAGE},
        {0, 218, MODE_HIGH_SCORES}, {0, 265, MODE_EXIT},        {0, 266, MODE_MAIN_MENU},
        {1, 110, MODE_MAIN_MENU}, {1, 111, MODE_PLAY},          {1, 157, MODE_PLAY},
        {1, 158, MODE_LEVEL_SELECT}, {1, 277, MODE_EXIT},       {1, 278, MODE_MAIN_MENU},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.inProgress << " y=" << c.y);
        gameInProgress = (int16_t)c.inProgress;
        // Both must be equal, or handleInput drops the tap as meant for a screen not yet entered.
        currentMode = nextMode = MODE_MAIN_MENU;
        // x = 5 keeps the tap away from the back-button corner at the lower right.
        handleInput(WM_LBUTTONDOWN, 1, makeStylusParam(5, c.y));
        handleInput(WM_LBUTTONUP, 0, makeStylusParam(5, c.y));
        EXPECT_EQ(nextMode, c.mode);
    }
    gameInProgress = 0;
}

TEST_F(Screens, PlatformEscapeOpensTheExitScreenWhateverTheBinding) {
    keyBindings[KEY_ESCAPE] = 'Q';
    currentMode = nextMode = MODE_MAIN_MENU;
    handleInput(WM_KEYUP, VK_ESCAPE, 0);
    EXPECT_EQ(nextMode, MODE_EXIT);
}

TEST_F(Screens, APressedRowLightsUpInSevenUpdates) {
    enterMode(MODE_MAIN_MENU);
    // -31 is fully dark and 0 fully lit. Rising by 5 gives -1 after six updates, and the seventh
    // stops at 0 instead of 4.
    for (int& h : menuHighlight) h = -31;
    stylusDown = 1;
    stylusY = menuRowTop(2) + 10;
    for (int i = 0; i < 6; i++) updateMode(MODE_MAIN_MENU);
    EXPECT_EQ(menuHighlight[2], -1);
    updateMode(MODE_MAIN_MENU);
    EXPECT_EQ(menuHighlight[2], 0);
    EXPECT_EQ(menuHighlight[3], -31);  // the others stay dark
    stylusDown = 0;
    // Fading takes 31 steps of one, and at two updates a step that makes 62.
    for (int i = 0; i < 62; i++) updateMode(MODE_MAIN_MENU);
    EXPECT_EQ(menuHighlight[2], -31);  // one step every other update
    leaveMode(MODE_MAIN_MENU);
}

TEST_F(Screens, EveryScreenWorksWithItsPicturesMissing) {
    for (int mode : {MODE_LOGO_INTRO, MODE_IMAGE_INTRO, MODE_MONKEY_INTRO, MODE_MAIN_MENU, MODE_EXIT, MODE_OPTIONS}) {
        SCOPED_TRACE(mode);
        // Undoes the mode change that the previous screen's tap may have asked for, so this
        // screen's tap is accepted.
        currentMode = nextMode = mode;
        enterMode(mode);
        for (int i = 0; i < 3; i++) updateMode(mode);
        renderFrame(mode);
        handleInput(WM_LBUTTONDOWN, 1, makeStylusParam(120, 200));
        handleInput(WM_LBUTTONUP, 0, makeStylusParam(120, 200));
        leaveMode(mode);
    }
    EXPECT_EQ(quitRequested, 1);  // the tap on the exit screen closed the game
}

}  // namespace
