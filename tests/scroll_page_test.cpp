#include <gtest/gtest.h>

#include "core/flow_state.h"
#include "gfx/color.h"
#include "gfx/image.h"
#include "gfx/surface.h"
#include "level_fixtures.h"
#include "platform/platform.h"
#include "play/paddle.h"
#include "screens/mode_machine.h"
#include "screens/scroll_page.h"
#include "shell/input.h"
#include "shell/main_loop.h"
#include "sound/mixer.h"
#include "sound/sample_bank.h"

namespace {

enum { PAGE_W = 232, PAGE_H = 2100, KEY_CODE_UP = 38, KEY_CODE_DOWN = 40 };

const int PAGE_COLOR = packColor(20, 20, 20);
const int LID_COLOR = packColor(31, 0, 0);

// A stand-in for the page, narrower than the screen: grey, with the spot painted red.
Surface* makePage() {
    Surface* page = createSurface(PAGE_W, PAGE_H);
    for (int y = 0; y < PAGE_H; y++)
        for (int x = 0; x < PAGE_W; x++) {
            int inSpot = x >= SECRET_SPOT_X && x < SECRET_SPOT_X + SECRET_SPOT_W && y >= SECRET_SPOT_Y &&
                         y < SECRET_SPOT_Y + SECRET_SPOT_H;
            setPixel(page, x, y, inSpot ? LID_COLOR : PAGE_COLOR);
        }
    return page;
}

class ScrollPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetGameForTest();
        backBuffer = createSurface(240, 320);
        useTempDataDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        keyBindings[KEY_UP] = KEY_CODE_UP;
        keyBindings[KEY_DOWN] = KEY_CODE_DOWN;
        keyBindings[KEY_LEFT] = 37;
        keyBindings[KEY_RIGHT] = 39;
        pageImage = makePage();
        nextMode = currentMode = MODE_SCROLL_PAGE;
    }
    void TearDown() override { leaveScrollPage(); }

    void stylus(int message, int x, int y) {
        stylusX = x;
        stylusY = y;
        if (message == WM_LBUTTONDOWN) stylusDown = 1;
        if (message == WM_LBUTTONUP) stylusDown = 0;
        scrollPageInput(message, makeStylusParam(x, y));
    }
    void tap(int x, int y) {
        stylus(WM_LBUTTONDOWN, x, y);
        stylus(WM_LBUTTONUP, x, y);
    }
    void updates(int n) {
        for (int i = 0; i < n; i++) {
            updateTick++;
            updateScrollPage();
        }
    }
};

TEST_F(ScrollPageTest, PageGeometryAndClampingOnTheFirstUpdate) {
    EXPECT_EQ(scrollPageLeft(), 4);
    EXPECT_EQ(scrollPageMaxScroll(), 1800);
    struct Case {
        int entered, afterUpdate;
    } cases[] = {{-50, 0}, {0, 0}, {900, 900}, {1800, 1800}, {5000, 1800}};
    for (const Case& c : cases) {
        scrollY = c.entered;
        updates(1);
        EXPECT_EQ(scrollY, c.afterUpdate) << c.entered;
    }
    // A page shorter than the screen does not scroll.
    destroySurface(&pageImage);
    pageImage = createSurface(100, 200);
    EXPECT_EQ(scrollPageMaxScroll(), 0);
    EXPECT_EQ(scrollPageLeft(), 70);
}

TEST_F(ScrollPageTest, ArrowCornersPageByAHundredAndClamp) {
    struct Case {
        int before, x, y, after;
    } cases[] = {
        {500, 10, 10, 400},   {500, 29, 29, 400},  {500, 10, 300, 600}, {500, 10, 291, 600},
        {500, 30, 10, 500},   {500, 10, 30, 500},  {500, 10, 290, 500}, {50, 10, 10, 0},
        {0, 10, 10, 0},       {1750, 10, 319, 1800}, {1800, 10, 319, 1800},
    };
    for (const Case& c : cases) {
        scrollY = c.before;
        stylus(WM_LBUTTONDOWN, c.x, c.y);
        EXPECT_EQ(scrollY, c.after) << c.before << " tap " << c.x << "," << c.y;
        stylus(WM_LBUTTONUP, 120, 5);  // away from the spot and the rows
    }
}

TEST_F(ScrollPageTest, DraggingFollowsTheStylusWithinTheLimits) {
    scrollY = 300;
    stylus(WM_LBUTTONDOWN, 100, 200);
    stylus(WM_MOUSEMOVE, 150, 150);
    EXPECT_EQ(scrollY, 350);  // vertical only: scrollX is not touched
    EXPECT_EQ(scrollX, 0);
    stylus(WM_MOUSEMOVE, 100, 260);
    EXPECT_EQ(scrollY, 240);
    stylus(WM_MOUSEMOVE, 100, 319);
    stylus(WM_MOUSEMOVE, 100, 319 + 300);
    EXPECT_EQ(scrollY, 0);
    stylus(WM_LBUTTONUP, 100, 100);
    stylus(WM_MOUSEMOVE, 100, 10);  // lifted: a move does nothing
    EXPECT_EQ(scrollY, 0);

    // Paging at the end of the page and dragging on: the page follows from where it stands.
    scrollY = 1800;
    stylus(WM_LBUTTONDOWN, 10, 300);
    EXPECT_EQ(scrollY, 1800);
    stylus(WM_MOUSEMOVE, 10, 310);
    EXPECT_EQ(scrollY, 1790);
}

TEST_F(ScrollPageTest, KeysRampTheSpeedUpAndBackDown) {
    scrollY = 500;
    scrollPageInput(WM_KEYDOWN, KEY_CODE_DOWN);
    EXPECT_EQ(heldDown, 1);
    updates(1);
    EXPECT_EQ(keyRamp, 1);
    EXPECT_EQ(scrollY, 500);  // speed 1 does not move the page
    updates(39);
    EXPECT_EQ(keyRamp, 40);
    EXPECT_EQ(scrollY, 500 + 400);  // the sum of speed / 2 over speeds 1..40
    updates(10);
    EXPECT_EQ(keyRamp, 40);
    EXPECT_EQ(scrollY, 1100);

    scrollPageInput(WM_KEYUP, KEY_CODE_DOWN);
    EXPECT_EQ(heldDown, 0);
    updates(40);
    EXPECT_EQ(keyRamp, 0);
    EXPECT_EQ(scrollY, 1100 + 380);
    updates(3);
    EXPECT_EQ(keyRamp, 0);
    EXPECT_EQ(scrollY, 1480);

    // Speed -1 moves up by a pixel per update; releasing brings it back to rest.
    scrollPageInput(WM_KEYDOWN, KEY_CODE_UP);
    updates(1);
    EXPECT_EQ(keyRamp, -1);
    EXPECT_EQ(scrollY, 1479);
    scrollPageInput(WM_KEYUP, KEY_CODE_UP);
    updates(1);
    EXPECT_EQ(keyRamp, 0);
    EXPECT_EQ(scrollY, 1479);

    // Holding Up against the top: the speed bottoms out at -40 and the page stops at 0.
    scrollPageInput(WM_KEYDOWN, KEY_CODE_UP);
    updates(200);
    EXPECT_EQ(keyRamp, -40);
    EXPECT_EQ(scrollY, 0);
    scrollPageInput(WM_KEYUP, KEY_CODE_UP);

    // Play leaves keyRamp counting ticks without a limit; here it is brought into range at once.
    scrollY = 500;
    keyRamp = 500;
    updates(1);
    EXPECT_EQ(keyRamp, 40);
    EXPECT_EQ(scrollY, 520);
}

TEST_F(ScrollPageTest, HeldKeysFollowEveryMatchingBinding) {
    keyBindings[KEY_LEFT] = KEY_CODE_UP;  // one key on two rows holds both
    scrollPageInput(WM_KEYDOWN, KEY_CODE_UP);
    EXPECT_EQ(heldUp, 1);
    EXPECT_EQ(heldLeft, 1);
    EXPECT_EQ(heldDown, 0);
    scrollPageInput(WM_KEYDOWN, 39);
    EXPECT_EQ(heldRight, 1);
    scrollPageInput(WM_KEYUP, KEY_CODE_UP);
    EXPECT_EQ(heldUp, 0);
    EXPECT_EQ(heldLeft, 0);
    EXPECT_EQ(heldRight, 1);
}

TEST_F(ScrollPageTest, TheSpotsHitAreaLiesOnTheLidAndFollowsItUp) {
    // At scrollY 1700 the shut lid covers screen x 35..225, y 174..279.
    scrollY = 1700;
    struct Case {
        int anim, x, y, hit;
    } cases[] = {
        {0, 36, 175, 1},  {0, 222, 280, 1}, {0, 120, 279, 1}, {0, 35, 200, 0},   {0, 223, 200, 0},
        {0, 120, 174, 0}, {0, 120, 168, 0}, {0, 120, 281, 0},
        // Fully open: shifted 5 to the left and lifted 120 in all.
        {150, 31, 55, 1}, {150, 217, 160, 1}, {150, 120, 54, 0}, {150, 120, 161, 0}, {150, 218, 100, 0},
        // Half way the box has moved with the lid.
        {75, 120, 135, 1}, {75, 120, 240, 0},
    };
    for (const Case& c : cases) {
        cheatPanelAnim = c.anim;
        EXPECT_EQ(onSecretSpot(c.x, c.y), c.hit) << "anim " << c.anim << " at " << c.x << "," << c.y;
    }
    // The spot answers wherever the scroll puts it on screen.
    cheatPanelAnim = 0;
    scrollY = 1864 + 10 - 1;
    EXPECT_EQ(onSecretSpot(120, 5), 1);
}

TEST_F(ScrollPageTest, TappingTheSpotOpensAndClosesThePanel) {
    scrollY = 1700;
    tap(120, 230);
    EXPECT_EQ(cheatPanelOpen, 1);
    ASSERT_EQ(voiceCount, 2);
    EXPECT_EQ(voices[0].slot, SAMPLE_CLICK);
    EXPECT_EQ(voices[1].slot, 5);
    EXPECT_EQ(cheatUnlimitedLives + cheatUnlockAllLevels + cheatFatPaddle + cheatMaxPowerUp + cheatSeePowerUps +
                  cheatDisableDebris,
              0);  // a tap on the spot does nothing else

    updates(149);
    EXPECT_EQ(cheatPanelAnim, 149);
    updates(5);
    EXPECT_EQ(cheatPanelAnim, 150);

    // Leaving and coming back keeps the panel as it was.
    leaveScrollPage();
    enterScrollPage();
    pageImage = makePage();
    EXPECT_EQ(cheatPanelOpen, 1);
    EXPECT_EQ(cheatPanelAnim, 150);

    tap(120, 100);  // on the lifted lid
    EXPECT_EQ(cheatPanelOpen, 0);
    updates(149);
    EXPECT_EQ(cheatPanelAnim, 1);
    updates(5);
    EXPECT_EQ(cheatPanelAnim, 0);
}

TEST_F(ScrollPageTest, PanelRowsToggleTheirSwitchAcrossTheWholeWidth) {
    scrollY = 1700;  // row baselines at 1864 - 1700 + offset
    cheatPanelOpen = 1;
    cheatPanelAnim = 150;
    struct Case {
        int y;
        int* flag;
        int on;
    } cases[] = {
        {208, &cheatUnlimitedLives, 1}, {201, &cheatUnlimitedLives, 1}, {214, &cheatUnlockAllLevels, 1},
        {223, &cheatUnlockAllLevels, 1}, {234, &cheatFatPaddle, 40},      {247, &cheatMaxPowerUp, 1},
        {260, &cheatSeePowerUps, 1},     {275, &cheatDisableDebris, 1},
    };
    int xs[] = {2, 120, 180};
    for (const Case& c : cases)
        for (int x : xs) {
            int* flags[] = {&cheatUnlimitedLives, &cheatUnlockAllLevels, &cheatFatPaddle,
                            &cheatMaxPowerUp,     &cheatSeePowerUps,     &cheatDisableDebris};
            for (int* f : flags) *f = 0;
            tap(x, c.y);
            EXPECT_EQ(*c.flag, c.on) << "tap " << x << "," << c.y;
            for (int* f : flags) {
                if (f != c.flag) {
                    EXPECT_EQ(*f, 0) << "tap " << x << "," << c.y;
                }
            }
            tap(x, c.y);
            EXPECT_EQ(*c.flag, 0) << "second tap " << x << "," << c.y;
        }
    EXPECT_EQ(nextMode, MODE_SCROLL_PAGE);

    // Between the bands, and with the panel shut, a tap changes nothing.
    int between[] = {211, 212, 186 + 3, 273 + 3};
    for (int y : between) {
        tap(120, y);
        EXPECT_EQ(cheatUnlimitedLives + cheatUnlockAllLevels + cheatDisableDebris, 0) << y;
    }
    cheatPanelOpen = 0;
    tap(120, 208);
    EXPECT_EQ(cheatUnlimitedLives, 0);
}

TEST_F(ScrollPageTest, TheEditorRowOpensTheEditorOnlyWithThePanelOpen) {
    scrollY = 1700;
    tap(120, 185);
    EXPECT_EQ(nextMode, MODE_SCROLL_PAGE);
    cheatPanelOpen = 1;
    cheatPanelAnim = 150;
    tap(230, 178);
    EXPECT_EQ(nextMode, MODE_EDITOR);
}

TEST_F(ScrollPageTest, TheLiftedLidShowsTheHoleAndCastsAShadow) {
    scrollY = 1700;
    cheatPanelAnim = 150;
    renderScrollPage();
    int left = 4 + SECRET_SPOT_X, top = SECRET_SPOT_Y - 1700 + 10;
    EXPECT_EQ(getPixel(backBuffer, left - 5 + 20, top - 120 + 20), LID_COLOR);
    EXPECT_EQ(getPixel(backBuffer, left + 100, top + 50), 0);  // the hole, no font loaded
    EXPECT_EQ(getPixel(backBuffer, left - 5 + 100, top - 120 + 106 + 8), PAGE_COLOR);  // below the shadow
    EXPECT_EQ(getPixel(backBuffer, 2, 100), 0);  // left of the page: no background picture
    int shadow = getPixel(backBuffer, left - 5 + 100, top - 120 + 106);
    int r, g, b;
    unpackColor(shadow, &r, &g, &b);
    EXPECT_LT(r, 20);

    // Shut, the page shows whole again.
    cheatPanelAnim = 0;
    renderScrollPage();
    EXPECT_EQ(getPixel(backBuffer, left + 100, top + 50), LID_COLOR);
    EXPECT_EQ(getPixel(backBuffer, left - 5 + 20, top - 120 + 20), PAGE_COLOR);
}

TEST_F(ScrollPageTest, DrawsAndAnswersWithItsPicturesMissing) {
    destroySurface(&pageImage);
    scrollY = 1700;
    enterScrollPage();  // the data folder is empty
    ASSERT_EQ(pageImage, nullptr);
    EXPECT_EQ(scrollPageMaxScroll(), 0);
    cheatPanelOpen = 1;
    for (int y = 0; y < 320; y++)
        for (int x = 0; x < 240; x++) setPixel(backBuffer, x, y, 0xFFFF);  // last frame's leftovers
    for (int anim : {0, 3, 40, 150}) {
        cheatPanelAnim = anim;
        updates(1);
        renderScrollPage();
    }
    EXPECT_EQ(scrollY, 0);
    EXPECT_EQ(getPixel(backBuffer, 100, 100), 0);
    tap(10, 300);
    tap(120, 21);
    stylus(WM_LBUTTONDOWN, 120, 100);
    stylus(WM_MOUSEMOVE, 120, 50);
    stylus(WM_LBUTTONUP, 120, 50);
    renderScrollPage();
    EXPECT_EQ(scrollY, 0);
}

TEST_F(ScrollPageTest, TheGeneratedPageHasItsSpotAndItsArrows) {
    destroySurface(&pageImage);
    snprintf(DataDir, sizeof DataDir, "%s", buildDataDir().c_str());
    loadImage("power-ups.png", &powerUpSheet);
    loadImage("icons.png", &iconSheet);
    enterScrollPage();
    ASSERT_NE(pageImage, nullptr);
    EXPECT_GE(pageImage->height, SECRET_SPOT_Y + SECRET_SPOT_H);
    int left = scrollPageLeft();

    // Each arrow shows only where the page can move its way.
    struct Case {
        int scroll, upShown, downShown;
    } cases[] = {{0, 0, 1}, {300, 1, 1}, {scrollPageMaxScroll(), 1, 0}};
    for (const Case& c : cases) {
        scrollY = c.scroll;
        renderScrollPage();
        int changedUp = 0, changedDown = 0;
        // Compared with the page where it lies under each arrow's glow.
        for (int y = 12; y < 27; y++)
            for (int x = 4; x < 27; x++) {
                changedUp |= getPixel(backBuffer, x, y) != getPixel(pageImage, x - left, y - 10 + scrollY);
                int lowY = 281 + y;
                changedDown |= getPixel(backBuffer, x, lowY) != getPixel(pageImage, x - left, lowY - 10 + scrollY);
            }
        EXPECT_EQ(changedUp, c.upShown) << c.scroll;
        EXPECT_EQ(changedDown, c.downShown) << c.scroll;
    }
    destroySurface(&powerUpSheet);
    destroySurface(&iconSheet);
}

}  // namespace
