#include <gtest/gtest.h>
#include "core/random.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/flow_state.h"
#include "gfx/color.h"
#include "gfx/display.h"
#include "gfx/surface.h"
#include "platform/platform.h"
#include "screens/mode_machine.h"
#include "shell/input.h"
#include "shell/main_loop.h"
#include "shell/window.h"
#include "test_support.h"

namespace {

int screenshotTaken(const std::string& home, int n) {
    FILE* f = fopen((home + "Zapblok" + std::to_string(n) + ".BMP").c_str(), "rb");
    if (f) fclose(f);
    return f != nullptr;
}

class Input : public ::testing::Test {
protected:
    void SetUp() override {
        resetGameForTest();
        backBuffer = createSurface(240, 320);
        setDefaultKeyCodes();
        initGame();
        keyBindings[KEY_ESCAPE] = VK_ESCAPE;
        appActive = 1;
        currentMode = nextMode = MODE_OPTIONS;  // a screen whose own input does nothing yet
    }
};

TEST_F(Input, StylusStateFollowsTheMessages) {
    handleInput(WM_LBUTTONDOWN, 1, makeStylusParam(30, 40));
    EXPECT_EQ(stylusDown, 1);
    handleInput(WM_MOUSEMOVE, 1, makeStylusParam(31, 42));
    EXPECT_EQ(stylusDown, 1);
    EXPECT_EQ(stylusX, 31);
    EXPECT_EQ(stylusY, 42);
    handleInput(WM_LBUTTONUP, 0, makeStylusParam(33, 44));
    EXPECT_EQ(stylusDown, 0);
    EXPECT_EQ(stylusX, 33);
    handleInput(WM_KEYDOWN, VK_SPACE, 1);  // keys leave the stylus alone
    EXPECT_EQ(stylusX, 33);
}

TEST_F(Input, ReservedKeyUpNeverReachesTheGame) {
    keyBindings[KEY_ESCAPE] = RESERVED_KEY_CODE;
    handleInput(WM_KEYUP, RESERVED_KEY_CODE, 0);
    EXPECT_EQ(nextMode, MODE_OPTIONS);
    EXPECT_EQ(reservedKeyConsumed, 1);
    handleInput(WM_KEYDOWN, RESERVED_KEY_CODE, 0);  // its key-down does reach the game
    keyBindings[KEY_ESCAPE] = VK_ESCAPE;
}

// While paused one press resumes, of the stylus or of any key, and it acts on nothing: neither
// the press, nor its moves and release, nor what else arrives before it.
TEST_F(Input, WhilePausedOnePressResumesAndActsOnNothing) {
    struct Step {
        int message;
        int key;  // key code, or -1 for the stylus at the back button's corner
    };
    const Step stylusClick[] = {{WM_LBUTTONDOWN, -1}, {WM_MOUSEMOVE, -1}, {WM_LBUTTONUP, -1}};
    const Step escapeKey[] = {{WM_KEYDOWN, VK_ESCAPE}, {WM_KEYUP, VK_ESCAPE}};
    const Step releasesFirst[] = {{WM_KEYUP, VK_ESCAPE}, {WM_LBUTTONUP, -1}, {WM_KEYDOWN, 'Q'}, {WM_KEYUP, 'Q'}};
    struct Case {
        const char* name;
        int mode;
        const Step* steps;
        int count;
    } cases[] = {
        {"click on the back button", MODE_OPTIONS, stylusClick, 3},
        {"Escape on the title menu", MODE_MAIN_MENU, escapeKey, 2},
        {"releases, then another key", MODE_MAIN_MENU, releasesFirst, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        currentMode = nextMode = c.mode;
        appActive = 0;
        for (int i = 0; i < c.count; i++) {
            const Step& s = c.steps[i];
            if (s.key >= 0) handleInput(s.message, (uint32_t)s.key, 0);
            else handleInput(s.message, s.message == WM_LBUTTONUP ? 0 : 1, makeStylusParam(230, 310));
        }
        EXPECT_EQ(appActive, 1);
        EXPECT_EQ(nextMode, c.mode);
        EXPECT_EQ(stylusDown, 0);
    }
    // Once the resuming press is let go, input reaches the screen again.
    currentMode = nextMode = MODE_OPTIONS;
    handleInput(WM_LBUTTONDOWN, 1, makeStylusParam(230, 310));
    handleInput(WM_LBUTTONUP, 0, makeStylusParam(230, 310));
    EXPECT_EQ(nextMode, MODE_MAIN_MENU);
}

TEST_F(Input, GlobalRulesComeBeforeTheScreens) {
    struct Case {
        int mode;
        int message;
        int key;  // key code, or -1 for a stylus message at (x, y)
        int x, y;
        int expectedMode;
    } cases[] = {
        {MODE_MAIN_MENU, WM_KEYUP, VK_ESCAPE, 0, 0, MODE_EXIT},
        {MODE_OPTIONS, WM_KEYUP, VK_ESCAPE, 0, 0, MODE_MAIN_MENU},
        {MODE_PLAY, WM_KEYUP, VK_ESCAPE, 0, 0, MODE_MAIN_MENU},
        {MODE_OPTIONS, WM_KEYDOWN, VK_ESCAPE, 0, 0, MODE_OPTIONS},  // Escape acts on release
        {MODE_LOGO_INTRO, WM_KEYUP, VK_ESCAPE, 0, 0, MODE_LOGO_INTRO},
        {MODE_MONKEY_INTRO, WM_KEYUP, VK_ESCAPE, 0, 0, MODE_MONKEY_INTRO},
        {MODE_CONTROLS, WM_KEYUP, VK_ESCAPE, 0, 0, MODE_CONTROLS},  // rebindable there
        {MODE_OPTIONS, WM_KEYUP, VK_LWIN, 0, 0, MODE_OPTIONS},
        {MODE_OPTIONS, WM_LBUTTONUP, -1, 185, 269, MODE_MAIN_MENU},  // the back-button corner
        {MODE_SCROLL_PAGE, WM_LBUTTONUP, -1, 239, 319, MODE_MAIN_MENU},
        {MODE_EDITOR, WM_LBUTTONUP, -1, 185, 269, MODE_MAIN_MENU},
        {MODE_OPTIONS, WM_LBUTTONUP, -1, 184, 300, MODE_OPTIONS},  // strict bounds
        {MODE_OPTIONS, WM_LBUTTONUP, -1, 200, 268, MODE_OPTIONS},
        {MODE_LEVEL_SELECT, WM_LBUTTONUP, -1, 230, 310, MODE_LEVEL_SELECT},  // no back button there
        {MODE_OPTIONS, WM_LBUTTONDOWN, -1, 230, 310, MODE_OPTIONS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.message << " " << c.key);
        currentMode = nextMode = c.mode;
        if (c.key >= 0) handleInput(c.message, (uint32_t)c.key, 0);
        else handleInput(c.message, 0, makeStylusParam(c.x, c.y));
        EXPECT_EQ(nextMode, c.expectedMode);
    }
}

TEST_F(Input, ScreenshotKeyIsTakenExceptOnTheControlsScreen) {
    std::string home = makeTempDir("home");
    setenv("HOME", home.c_str(), 1);
    snprintf(UserDataDir, sizeof UserDataDir, "%s", home.c_str());
    unsetenv("XDG_PICTURES_DIR");
    keyBindings[KEY_SCREENSHOT] = VK_F12;
    handleInput(WM_KEYUP, VK_F12, 0);  // on release nothing
    EXPECT_EQ(screenshotTaken(home, 0), 0);
    handleInput(WM_KEYDOWN, VK_F12, 0);
    EXPECT_EQ(screenshotTaken(home, 0), 1);
    currentMode = nextMode = MODE_CONTROLS;
    handleInput(WM_KEYDOWN, VK_F12, 0);
    EXPECT_EQ(screenshotTaken(home, 1), 0);
}

// Suspend moves the window with repainting: the paint that follows draws the preview over the
// white "PAUSED" window, as losing the focus does.
TEST_F(Input, TheSuspendKeyPausesAndThePaintShowsThePreview) {
    keyBindings[KEY_SUSPEND] = 'P';
    ASSERT_EQ(platformCreateWindow("Zapblok", windowProc), 1);
    gxReady = 1;
    fillSurface(backBuffer, 0x5A);
    handleInput(WM_KEYDOWN, 'P', 0);
    EXPECT_EQ(appActive, 0);
    const uint16_t* screen = gdiScreenPixels();
    EXPECT_EQ(screen[(26 + 134) * 240 + 120], 0xFFFF);  // not painted yet
    drainMessages();
    EXPECT_EQ(screen[(26 + 134) * 240 + 120], 0x5A5A & 0xFFDF);
}

TEST_F(Input, InputForAScreenNotYetEnteredIsDropped) {
    // The main menu asked for the exit screen; a tap before it is entered must not close.
    ASSERT_EQ(platformCreateWindow("Zapblok", windowProc), 1);
    currentMode = MODE_MAIN_MENU;
    nextMode = MODE_EXIT;
    handleInput(WM_LBUTTONUP, 0, makeStylusParam(100, 100));
    EXPECT_EQ(quitRequested, 0);
    currentMode = MODE_EXIT;
    handleInput(WM_LBUTTONUP, 0, makeStylusParam(100, 100));
    EXPECT_EQ(quitRequested, 1);
}

TEST_F(Input, CrossHairShapeWhileTheStylusIsDown) {
    seedGameRand(3);
    stylusX = 100;
    stylusY = 150;
    stylusDown = 1;
    renderFrame(MODE_OPTIONS);  // draws nothing of its own
    EXPECT_EQ(frameCounter, 1);
    auto lit = [](int x, int y) { return getPixel(backBuffer, x, y) != 0; };
    // Lines one pixel right of and below the stylus, cut within one pixel of it.
    EXPECT_FALSE(lit(101, 151));  // x = 100 is cut
    EXPECT_FALSE(lit(100, 151));  // x = 99
    EXPECT_FALSE(lit(102, 151));  // x = 101
    int row = 0, column = 0;
    for (int x = 0; x < 240; x++) row += lit(x, 151);
    for (int y = 0; y < 320; y++) column += lit(101, y);
    EXPECT_GT(row, 220);  // random dropouts of 2 in 256, plus the square's crossings
    EXPECT_GT(column, 300);
    EXPECT_EQ(getPixel(backBuffer, 50, 151), packColor(5, 5, 5));
    // The square's sides skip their seven middle pixels.
    for (int i = -19; i <= 19; i++) {
        if (i == 1) continue;  // where the line crosses the square's top side
        EXPECT_EQ(lit(100 + i, 130), abs(i) > 3) << i;
    }

    // With the stylus up nothing is drawn.
    Surface* clean = backBuffer;
    backBuffer = createSurface(240, 320);
    stylusDown = 0;
    renderFrame(MODE_OPTIONS);
    for (int y = 0; y < 320; y++)
        for (int x = 0; x < 240; x++) ASSERT_EQ(getPixel(backBuffer, x, y), 0);
    destroySurface(&clean);
}

}  // namespace
