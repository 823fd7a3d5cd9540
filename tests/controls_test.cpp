// The control configuration: choosing a row, binding the next key to it, dragging the page, the
// hidden way back, and the page drawn without its pictures or fonts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/flow_state.h"
#include "gfx/color.h"
#include "gfx/display.h"
#include "gfx/font.h"
#include "gfx/surface.h"
#include "platform/platform.h"
#include "screens/controls_screen.h"
#include "screens/mode_machine.h"
#include "shell/input.h"
#include "shell/main_loop.h"
#include "sound/mixer.h"
#include "sound/sample_bank.h"
#include "test_support.h"

namespace {

class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetGameForTest();
        std::string dir = makeTempDir("data");
        snprintf(DataDir, sizeof DataDir, "%s", dir.c_str());
        backBuffer = createSurface(240, 320);
        currentMode = nextMode = MODE_CONTROLS;
        for (int i = 0; i < KEY_COUNT; i++) keyBindings[i] = 0x41 + i;
    }
    void TearDown() override { leaveControls(); }

    // A ticker-tape font of baseline 16: line height 20, rows 25 pixels apart, baselines at
    // 70, 95, ... 245 on the page. It has no glyph picture, so it draws nothing.
    void useTickerTapeBaseline16() {
        Font* f = (Font*)calloc(1, sizeof(Font));
        f->baseline = 16;
        fontSlots[FONT_TICKERTAPE] = f;
        ASSERT_EQ(lineHeight(FONT_TICKERTAPE), 20);
    }
    void stylus(int message, int x, int y, int down) {
        stylusX = x;
        stylusY = y;
        stylusDown = down;
        controlsInput(message, makeStylusParam(x, y));
    }
    // A tap at a page position, whatever the page's offsets.
    void tapPage(int px, int py) { stylus(WM_LBUTTONUP, px - scrollX, py - scrollY, 0); }
};

TEST_F(ControlsTest, TappedBandsSelectRowsAndOtherTapsKeepTheSelection) {
    useTickerTapeBaseline16();
    enterControls();
    struct Case {
        int px, py;
        int row;  // -1: the selection stays
    } cases[] = {
        {10, 50, -1}, {10, 51, 0},  {10, 74, 0},  {10, 75, -1}, {10, 76, 1},   {10, 99, 1},
        {10, 226, 7}, {10, 249, 7}, {10, 250, -1}, {0, 60, -1},  {1, 60, 0},   {239, 60, 0},
        {240, 60, -1}, {10, 20, -1},
    };
    const int offsets[][2] = {{0, 0}, {-50, 30}, {300, -400}};
    for (const auto& offset : offsets)
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.px << "," << c.py << " scrolled " << offset[0] << "," << offset[1]);
            scrollX = offset[0];
            scrollY = offset[1];
            selectedControl = 3;
            voiceCount = 0;
            tapPage(c.px, c.py);
            EXPECT_EQ(selectedControl, c.row < 0 ? 3 : c.row);
            ASSERT_EQ(voiceCount, 1);
            EXPECT_EQ(voices[0].slot, SAMPLE_CLICK);
        }
    EXPECT_EQ(nextMode, MODE_CONTROLS);
}

TEST_F(ControlsTest, TheNextKeyDownIsBoundToTheWaitingRow) {
    useTickerTapeBaseline16();
    enterControls();
    controlsInput(WM_KEYDOWN, 'Q');  // nothing waiting
    for (int i = 0; i < KEY_COUNT; i++) EXPECT_EQ(keyBindings[i], 0x41 + i);

    struct Case {
        int row;
        int32_t key;
        int bound;
    } cases[] = {
        {KEY_ESCAPE, 'Q', 'Q'},
        {KEY_SCREENSHOT, 0x48, 0x48},  // Suspend's key: two rows may share one
        {KEY_UP, -2, -2},
        {KEY_DOWN, 0x12345, 0x2345},  // a key code is 16 bits
        {KEY_SUSPEND, 0x8001, -32767},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        tapPage(10, 70 + 25 * c.row);
        ASSERT_EQ(selectedControl, c.row);
        controlsInput(WM_KEYUP, 'Z');  // a release binds nothing
        EXPECT_EQ(selectedControl, c.row);
        controlsInput(WM_KEYDOWN, c.key);
        EXPECT_EQ(keyBindings[c.row], c.bound);
        EXPECT_EQ(selectedControl, -1);
        controlsInput(WM_KEYDOWN, 'W');  // the row took one key only
        EXPECT_EQ(keyBindings[c.row], c.bound);
    }
    EXPECT_EQ(keyBindings[KEY_SCREENSHOT], 0x48);
    EXPECT_EQ(keyBindings[KEY_LEFT], 0x43);

    // Releasing the Escape key does not leave this page, so Escape can be rebound here.
    modeInput(WM_KEYUP, 0, keyBindings[KEY_ESCAPE]);
    EXPECT_EQ(nextMode, MODE_CONTROLS);
}

TEST_F(ControlsTest, DraggingMovesThePageBothWaysWithoutLimit) {
    enterControls();
    scrollX = 10;
    scrollY = 20;
    stylus(WM_LBUTTONDOWN, 100, 100, 1);
    EXPECT_EQ(dragAnchorX, 110);
    EXPECT_EQ(dragAnchorY, 120);
    struct Step {
        int message, down, x, y, scrollX, scrollY;
    } steps[] = {
        {WM_MOUSEMOVE, 1, 40, 130, 70, -10},
        {WM_MOUSEMOVE, 0, 0, 0, 70, -10},  // a move with the stylus up is no drag
        {WM_MOUSEMOVE, 1, 5000, -3000, -4890, 3120},
        {WM_LBUTTONUP, 0, 5000, -3000, -4890, 3120},
        {WM_LBUTTONDOWN, 1, 200, 200, -4890, 3120},  // a new drag starts from where the page is
        {WM_MOUSEMOVE, 1, 210, 180, -4900, 3140},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << s.x << "," << s.y);
        stylus(s.message, s.x, s.y, s.down);
        EXPECT_EQ(scrollX, s.scrollX);
        EXPECT_EQ(scrollY, s.scrollY);
    }
}

TEST_F(ControlsTest, SelectionWaitsAcrossLeavingAndDraggingAndEntryResetsOnlyTheSideways) {
    useTickerTapeBaseline16();
    enterControls();
    tapPage(10, 120);  // row 2
    ASSERT_EQ(selectedControl, 2);
    stylus(WM_LBUTTONDOWN, 100, 10, 1);
    stylus(WM_MOUSEMOVE, 20, 40, 1);
    leaveControls();
    scrollY = 33;
    enterControls();
    EXPECT_EQ(scrollX, 0);
    EXPECT_EQ(scrollY, 33);
    EXPECT_EQ(selectedControl, 2);
    controlsInput(WM_KEYDOWN, VK_F1);
    EXPECT_EQ(keyBindings[2], VK_F1);
}

TEST_F(ControlsTest, TheHiddenLabelReturnsToTheMainMenuAndShowsOnlyWhenDraggedTo) {
    enterControls();
    struct Case {
        int px, py, leaves;
    } cases[] = {
        {366, 296, 1}, {434, 307, 1}, {400, 300, 1}, {365, 300, 0},
        {435, 300, 0}, {400, 295, 0}, {400, 308, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.px << "," << c.py);
        nextMode = MODE_CONTROLS;
        scrollX = 200;
        scrollY = 50;
        tapPage(c.px, c.py);
        EXPECT_EQ(nextMode, c.leaves ? MODE_MAIN_MENU : MODE_CONTROLS);
    }

    // Its sparkling lines, page rows 296 and 308 for x 365..435, show only on a dragged page.
    updateTick = 1;  // the lines' brightening at page x 400 is then 1
    struct View {
        int sx, sy, seen;
    } views[] = {{0, 0, 0}, {200, 50, 1}};
    for (const View& v : views) {
        scrollX = v.sx;
        scrollY = v.sy;
        stylusX = stylusY = 0;
        renderControls();
        int lit = 0;
        for (int x = 0; x < 240; x++)
            for (int y : {296 - v.sy, 308 - v.sy}) lit += getPixel(backBuffer, x, y) != 0;
        if (v.seen) {
            EXPECT_NE(getPixel(backBuffer, 400 - v.sx, 296 - v.sy), 0);
            EXPECT_NE(getPixel(backBuffer, 400 - v.sx, 308 - v.sy), 0);
            EXPECT_EQ(getPixel(backBuffer, 364 - v.sx, 296 - v.sy), 0);
            EXPECT_EQ(getPixel(backBuffer, 436 - v.sx, 296 - v.sy), 0);
        } else {
            EXPECT_EQ(lit, 0);
        }
    }
}

TEST_F(ControlsTest, DrawsAndAnswersWithoutItsPictureOrFonts) {
    enterControls();
    fillSurface(backBuffer, 0xFF);
    const int offsets[][2] = {{0, 0}, {-500, -500}, {400, 300}, {-32768, 32767}};
    for (const auto& offset : offsets) {
        scrollX = offset[0];
        scrollY = offset[1];
        for (int row : {-1, 0, 7}) {
            selectedControl = row;
            stylusX = 230;
            stylusY = 310;
            renderControls();
        }
    }
    scrollX = scrollY = 0;
    renderControls();
    EXPECT_EQ(getPixel(backBuffer, 5, 5), 0);  // nothing of an earlier screen shows through
    // Without the ticker-tape font every band is 4 rows: row 0 answers at page y 31..34.
    selectedControl = -1;
    tapPage(10, 32);
    EXPECT_EQ(selectedControl, 0);
    tapPage(10, 35);
    EXPECT_EQ(selectedControl, 0);
    tapPage(10, 37);
    EXPECT_EQ(selectedControl, 1);
}

}  // namespace
