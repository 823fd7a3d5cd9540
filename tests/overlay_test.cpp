// The developer overlay: its pieces, its animation, its gestures and its console lines.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "core/console.h"
#include "core/flow_state.h"
#include "gfx/color.h"
#include "gfx/image.h"
#include "gfx/png_codec.h"
#include "gfx/surface.h"
#include "platform/platform.h"
#include "screens/mode_machine.h"
#include "shell/input.h"
#include "shell/main_loop.h"
#include "shell/overlay.h"
#include "shell/window.h"
#include "test_support.h"

namespace {

const int BACKGROUND = 0x1234;  // a fill no overlay piece uses

// Feeds stylus messages straight to handleInput and steps the panels by hand with animateOverlay,
// so a test decides both how long a press lasts and how many frames pass. The pieces are drawn
// from the real smallchars.png into a 240 x 320 back buffer.
class Overlay : public ::testing::Test {
protected:
    // The counter reading in microseconds, as SetUp makes ticksPerSecond 1,000,000. It only moves
    // when a helper or a test advances it and hands it to headlessSetCounter.
    int64_t now = 1000000;
    // consoleColors is global, so its seven entries are kept here and put back by TearDown.
    int savedColors[7];

    void SetUp() override {
        resetGameForTest();
        snprintf(DataDir, sizeof DataDir, "%s", buildDataDir().c_str());
        loadImage("smallchars.png", &consoleFont);
        // A fatal failure here keeps the test body from running without its picture.
        ASSERT_NE(consoleFont, nullptr);
        backBuffer = createSurface(240, 320);
        memcpy(savedColors, consoleColors, sizeof savedColors);
        // The bits of i choose 31 or 8 for red, green and blue, so the seven colours all differ
        // and none is black. Index 5, for example, becomes packColor(31, 8, 31). A test can then
        // tell from a pixel which index a character was drawn with.
        for (int i = 0; i < 7; i++) consoleColors[i] = packColor(i & 1 ? 31 : 8, i & 2 ? 31 : 8, i & 4 ? 31 : 8);
        ticksPerSecond = 1000000;
        setDefaultKeyCodes();
        // WhatTheOverlayDoesNotTakeGoesToTheGame sends this key and expects the mode to react to
        // it.
        keyBindings[KEY_ESCAPE] = VK_ESCAPE;
        appActive = 1;
        gxReady = 1;
        stylusCursorEnabled = 0;
        currentMode = nextMode = 0;  // a mode that draws nothing and takes no input
        headlessSetCounter(now);
    }
    void TearDown() override {
        destroySurface(&consoleFont);
        memcpy(consoleColors, savedColors, sizeof savedColors);
    }

    // The second argument is the button state that goes with a mouse message: 0 on release, 1
    // while the button is down.
    void stylus(int message, int x, int y) { handleInput(message, message == WM_LBUTTONUP ? 0 : 1, makeStylusParam(x, y)); }
    // A press at (x, y) released heldMs later at (toX, toY).
    void tap(int x, int y, int heldMs = 50) { drag(x, y, x, y, heldMs); }
    // The move message is sent only when the end differs from the start, so a tap is a bare press
    // and release. A heldMs of 50 puts 50000 ticks between the two. The extra second afterwards
    // keeps successive gestures apart in time.
    void drag(int x, int y, int toX, int toY, int heldMs) {
        headlessSetCounter(now);
        stylus(WM_LBUTTONDOWN, x, y);
        if (toX != x || toY != y) stylus(WM_MOUSEMOVE, toX, toY);
        now += heldMs * 1000;
        headlessSetCounter(now);
        stylus(WM_LBUTTONUP, toX, toY);
        now += 1000000;
    }
    // Animates until every panel rests (at most 40 frames).
    void settle() {
        // Any nonzero state counts as moving. The limit of 40 frames keeps a panel that never
        // rests from hanging the test.
        for (int i = 0; i < 40 && (consolePanelState || statsTabState || menuBarState); i++) animateOverlay();
    }
    // Pixels that still hold BACKGROUND after drawing are the ones the overlay left alone.
    void fillBackground() {
        for (int y = 0; y < 320; y++)
            for (int x = 0; x < 240; x++) setPixel(backBuffer, x, y, BACKGROUND);
    }
};

TEST_F(Overlay, InitGameSwitchesItOffUnlessTheCommandLineKeepsIt) {
    initGame();
    EXPECT_EQ(overlayDisabled, 1);
    // Clears what the first initGame left in the input state before the second one runs.
    resetInputState();
    platformOptions.overlay = 1;
    initGame();
    EXPECT_EQ(overlayDisabled, 0);
    // platformOptions is global, so the option is switched off again for the tests that follow.
    platformOptions.overlay = 0;
}

// The gestures are the ones that work in the other tests, so unchanged panel states show that
// overlayDisabled stops them.
TEST_F(Overlay, SwitchedOffItDrawsNothingAndTakesNoGesture) {
    overlayDisabled = 1;
    settle();
    // Every gesture the overlay knows, on every piece: all of it goes to the game.
    tap(10, 4);                         // console tab
    drag(10, 4, 10, 150, 300);          // console dragged down
    tap(236, 4);                        // statistics tab
    tap(20, 315);                       // menu tab
    // Held for 300 ms, which is too long for a quick tap, so the slower path to a button is tried
    // as well.
    tap(64, 305, 300);                  // where the Exit button would be
    EXPECT_EQ(overlayDrag, DRAG_NONE);
    EXPECT_EQ(consolePanelY, 0);
    EXPECT_EQ(consolePanelState, PANEL_REST);
    EXPECT_EQ(statsTabState, PANEL_REST);
    EXPECT_EQ(menuBarState, PANEL_REST);

    fillBackground();
    // Mode 0 draws nothing, so a changed pixel could only come from the overlay.
    renderFrame(0);
    for (int y = 0; y < 320; y++)
        for (int x = 0; x < 240; x++) ASSERT_EQ(getPixel(backBuffer, x, y), BACKGROUND) << x << "," << y;
}

// Each case pairs a screen pixel with the picture pixel it must be copied from. The offsets follow
// the panel positions: with the console at (20, 150), screen (50, 154) is 30 right and 4 down,
// which is picture (30, 101) because the tab's corner lies at (0, 97).
TEST_F(Overlay, PiecesComeFromTheSmallFontPicture) {
    // The console dropped at (20, 150) and scrolled, the statistics and the menu out.
    consolePanelX = 20;
    consolePanelY = 150;
    consoleScroll = 40;
    statsTabX = 216;
    menuBarY = 290;
    consolePanelState = statsTabState = menuBarState = PANEL_REST;
    fillBackground();
    drawOverlay();
    struct Case {
        const char* piece;
        int x, y;    // on screen
        int sx, sy;  // in the picture
    } cases[] = {
        {"console top edge", 30, 51, 10, 88},       {"console top edge", 30, 52, 10, 89},
        {"console line 15", 70, 56, 50, 93},        {"console line 0", 70, 146, 50, 93},
        {"console bottom edge", 120, 149, 100, 96}, {"console bottom edge", 120, 150, 100, 97},
        {"console tab", 50, 154, 30, 101},          {"scroll thumb", 207, 99, 235, 10},
        {"statistics handle", 214, 4, 206, 93},     {"statistics box", 218, 5, 210, 94},
        {"statistics box", 218, 14, 210, 94},       {"menu tab", 10, 286, 87, 101},
        {"menu bar", 150, 311, 227, 126},           {"Begin", 20, 305, 10, 117},
        {"Pause", 42, 305, 50, 117},                {"Exit", 64, 305, 30, 117},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.piece);
        // Black is transparent in the keyed pieces, so a case must point at ink to prove that
        // something was copied.
        ASSERT_NE(getPixel(consoleFont, c.sx, c.sy), 0);
        EXPECT_EQ(getPixel(backBuffer, c.x, c.y), getPixel(consoleFont, c.sx, c.sy));
    }
    // The tabs are keyed: where their picture is black the game's picture shows through.
    EXPECT_EQ(getPixel(consoleFont, 0, 105), 0);
    // This is 8 rows below the console's corner, which is picture (0, 97 + 8).
    EXPECT_EQ(getPixel(backBuffer, 20, 158), BACKGROUND);
    EXPECT_EQ(getPixel(consoleFont, 77, 98), 0);
    EXPECT_EQ(getPixel(backBuffer, 0, 283), BACKGROUND);
    // Away from the pieces nothing changes.
    EXPECT_EQ(getPixel(backBuffer, 230, 200), BACKGROUND);
    EXPECT_EQ(getPixel(backBuffer, 10, 40), BACKGROUND);
}

// At their resting positions the panels lie beyond the screen edges, and only the tabs reach into
// the picture.
TEST_F(Overlay, StartStateLeavesOnlyTheThreeTabsOnScreen) {
    settle();
    EXPECT_EQ(consolePanelY, 0);
    EXPECT_EQ(statsTabX, 239);
    EXPECT_EQ(menuBarY, 319);
    fillBackground();
    drawOverlay();
    EXPECT_EQ(getPixel(backBuffer, 30, 4), getPixel(consoleFont, 30, 101));      // console tab
    EXPECT_EQ(getPixel(backBuffer, 236, 4), getPixel(consoleFont, 205, 93));     // statistics handle
    EXPECT_EQ(getPixel(backBuffer, 10, 315), getPixel(consoleFont, 87, 101));    // menu tab
    for (int y = 20; y < 305; y++)
        for (int x = 0; x < 240; x++) ASSERT_EQ(getPixel(backBuffer, x, y), BACKGROUND) << x << "," << y;
}

// Pixel (10, 8) lies under both the console tab and the cross-hair's square. It ends up as the
// tab's colour brightened by 5, which needs the tab drawn first; in the other order the tab would
// cover the cross-hair.
TEST_F(Overlay, DrawnAfterTheModeAndBeforeTheStylusCrossHair) {
    settle();
    stylusCursorEnabled = 1;
    stylusDown = 1;
    stylusX = 30;  // the cross-hair's square has its left side at x 10, down to y 22
    stylusY = 2;
    currentMode = nextMode = 0;
    renderFrame(0);
    int tab = getPixel(consoleFont, 10, 105);
    ASSERT_NE(tab, 0);
    EXPECT_EQ(getPixel(backBuffer, 10, 8), brightenColor(tab, 5));
}

TEST_F(Overlay, ConsoleTextStartsAtItsFirstLine) {
    struct Case {
        int scroll, cursor, first;
    } cases[] = {
        {0, 0, 1}, {0, 4, 0}, {1, 0, 1}, {40, 0, 43}, {40, 3, 42}, {76, 0, 82}, {77, 0, 84}, {77, 1, 83},
    };
    for (const Case& c : cases) {
        consoleScroll = c.scroll;
        consoleCursor = c.cursor;
        EXPECT_EQ(firstConsoleLine(), c.first) << c.scroll << " " << c.cursor;
    }

    // Line 1 in the bottom row, each character in its own colour, up to the first empty one.
    consoleCursor = 0;
    // With scroll and cursor both 0 the first line shown is 1, as in the table above.
    consoleScroll = 0;
    consoleText[1][0] = 'A';
    consoleColorIndex[1][0] = 5;
    consoleText[1][1] = 'B';
    consoleColorIndex[1][1] = 4;
    consoleText[1][3] = 'C';  // after the empty column 2: not shown
    consoleText[2][0] = 'D';
    consoleColorIndex[2][0] = 2;
    consolePanelY = 100;
    consolePanelState = PANEL_REST;
    drawOverlay();
    // Tells whether a 6 x 6 character cell with its corner at (x, y) has at least one pixel of
    // exactly this colour.
    auto cellHas = [](int x, int y, int color) {
        for (int j = 0; j < 6; j++)
            for (int i = 0; i < 6; i++)
                if (getPixel(backBuffer, x + i, y + j) == color) return 1;
        return 0;
    };
    EXPECT_TRUE(cellHas(2, 93, consoleColors[5]));
    EXPECT_TRUE(cellHas(8, 93, consoleColors[4]));
    // Column 3 starts at 2 + 3 * 6 = 20. The C there stays hidden because the empty column before
    // it ends the line.
    EXPECT_FALSE(cellHas(20, 93, consoleColors[0]));
    EXPECT_TRUE(cellHas(2, 87, consoleColors[2]));  // line 2 one row up
}

// Each frame moves a panel to the midpoint between its position and its end, rounded down. Popping
// the console to 96 gives 48, 72, 84, 90, 93 and 94. The next midpoint is 95, and rounding down
// would hold it there for good, so a value one short of the end jumps to it. Below zero the
// rounding also goes down: -25 becomes -13, not -12.
TEST_F(Overlay, EveryPanelStepsHalfWayAndRestsAtItsEnd) {
    struct Case {
        const char* name;
        int* state;
        int startState;
        // Points at the global position that this case animates; the other panels stay at rest.
        int* moving;
        int start;
        std::vector<int> steps;  // the moving value after each frame; the last one rests
    } cases[] = {
        {"console pop", &consolePanelState, PANEL_POP, &consolePanelY, 0, {48, 72, 84, 90, 93, 94, 96}},
        {"console show", &consolePanelState, CONSOLE_SHOW, &consolePanelY, 0, {15, 22, 26, 28, 30}},
        {"console retract", &consolePanelState, PANEL_RETRACT, &consolePanelY, 96, {48, 24, 12, 6, 3, 1, 0}},
        {"console retract from the left", &consolePanelState, PANEL_RETRACT, &consolePanelX, -100,
         {-50, -25, -13, -7, -4, -2, 0}},
        {"statistics pop", &statsTabState, PANEL_POP, &statsTabX, 239, {227, 221, 218, 217, 216}},
        {"statistics retract", &statsTabState, PANEL_RETRACT, &statsTabX, 216, {227, 233, 236, 237, 239}},
        {"statistics pop from the left", &statsTabState, PANEL_POP, &statsTabX, 200, {208, 212, 214, 216}},
        {"menu pop", &menuBarState, PANEL_POP, &menuBarY, 319, {304, 297, 293, 291, 290}},
        {"menu retract", &menuBarState, PANEL_RETRACT, &menuBarY, 290, {304, 311, 315, 317, 319, 319}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetOverlay();
        settle();
        // A retract brings the console home in both directions, so y is put at its end and x alone
        // decides when the panel rests.
        if (c.moving == &consolePanelX) consolePanelY = 0;
        *c.moving = c.start;
        *c.state = c.startState;
        for (size_t i = 0; i < c.steps.size(); i++) {
            // Checked before every frame, so a panel that stops too soon is caught even if its
            // position happens to be right. The menu's retract lists 319 twice because the bar is
            // still not at rest on the first frame it gets there.
            EXPECT_NE(*c.state, PANEL_REST) << "rests early, before frame " << i;
            animateOverlay();
            EXPECT_EQ(*c.moving, c.steps[i]) << "frame " << i;
        }
        EXPECT_EQ(*c.state, PANEL_REST);
    }
}

// A panel let go with x from -40 to 235 and y from 4 to 315 stays where it is, and the cases sit
// on both sides of each limit. Outside them it retracts, except that a release at the starting
// point (0, 0) pops it out.
TEST_F(Overlay, DroppingTheConsolePanel) {
    struct Case {
        int x, y;  // where the drag leaves the panel
        const char* line;
        int state;
    } cases[] = {
        {0, 0, "Panel1 Pop", PANEL_POP},        {0, 150, "Panel1 Drop", PANEL_REST},
        {-40, 4, "Panel1 Drop", PANEL_REST},    {235, 315, "Panel1 Drop", PANEL_REST},
        {-41, 150, "Panel1 Retract", PANEL_RETRACT}, {236, 150, "Panel1 Retract", PANEL_RETRACT},
        {0, 3, "Panel1 Retract", PANEL_RETRACT},  {10, 316, "Panel1 Retract", PANEL_RETRACT},
    };
    // Gesture lines are printed at level 2 and would not be recorded at a lower console level.
    consoleLevel = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        resetConsole();
        consoleLevel = 2;
        resetOverlay();
        settle();
        // Grabbed 10 right of and 4 below the tab's corner, held long enough not to be a tap.
        headlessSetCounter(now);
        stylus(WM_LBUTTONDOWN, 10, 4);
        EXPECT_EQ(overlayDrag, DRAG_PANEL);
        // The grab point keeps its place on the tab, so the panel's position is the stylus
        // position less (10, 4).
        stylus(WM_MOUSEMOVE, c.x + 10, c.y + 4);
        EXPECT_EQ(consolePanelX, c.x);
        EXPECT_EQ(consolePanelY, c.y);
        // Half a second is well over the 125 ms of a quick tap, so the release is judged by where
        // the panel was dropped.
        now += 500000;
        headlessSetCounter(now);
        stylus(WM_LBUTTONUP, c.x + 10, c.y + 4);
        EXPECT_EQ(overlayDrag, DRAG_NONE);
        EXPECT_EQ(consolePanelState, c.state);
        std::string log = consoleTranscript();
        EXPECT_NE(log.find("Panel1 Drag"), std::string::npos);
        EXPECT_NE(log.find(c.line), std::string::npos) << log;
    }
}

// Pressed at y 100 with scroll 0, the bar gives 100 - y, held between 0 and 77. So y 60 gives 40,
// while 23 and everything above it give 77.
TEST_F(Overlay, ScrollBarKeepsWithinItsLimits) {
    consolePanelY = 150;
    consolePanelState = PANEL_REST;
    consoleScroll = 0;
    headlessSetCounter(now);
    stylus(WM_LBUTTONDOWN, 190, 100);
    ASSERT_EQ(overlayDrag, DRAG_SCROLL_BAR);
    struct Case {
        int y, scroll;
    } cases[] = {{110, 0}, {101, 0}, {99, 1}, {60, 40}, {23, 77}, {22, 77}, {0, 77}, {100, 0}};
    // The distance is taken from the press and not from the last move: going from y 110 up to 101
    // is 9 pixels upward, yet the scroll stays 0 until the stylus passes 100.
    for (const Case& c : cases) {
        stylus(WM_MOUSEMOVE, 190, c.y);
        EXPECT_EQ(consoleScroll, c.scroll) << c.y;
    }
    stylus(WM_MOUSEMOVE, 190, 60);
    now += 500000;
    headlessSetCounter(now);
    consoleLevel = 2;
    stylus(WM_LBUTTONUP, 190, 60);
    EXPECT_EQ(overlayDrag, DRAG_NONE);
    EXPECT_EQ(consoleScroll, 40);
    EXPECT_NE(consoleTranscript().find("Panel1 Scrollbar Drop"), std::string::npos);
    // A later grab carries on from where the thumb was left.
    drag(190, 100, 190, 90, 500);
    // The 40 left by the first drag plus the 10 pixels from y 100 to y 90.
    EXPECT_EQ(consoleScroll, 50);
}

TEST_F(Overlay, QuickTaps) {
    // The positions are set directly and no frame is animated after the tap, so the states are
    // exactly what the tap chose. The statistics tab answers 6 pixels left of statsTabX (233 for
    // 239) but not 7 (209 for 216).
    struct Case {
        const char* name;
        int consoleY, statsX, menuY;  // panel positions before the tap
        int x, y;
        int consoleState, statsState, menuState;  // after it
        // Transcript lines are joined with nothing between them, so a press and a pop read as one
        // string. A tap that sends the console back writes only the line of its press.
        const char* log;  // the console lines it wrote (a press on the console starts a drag)
    } cases[] = {
        {"statistics out", 0, 239, 319, 236, 4, PANEL_REST, PANEL_POP, PANEL_REST, "Panel3 Pop"},
        {"statistics tab's left end", 0, 239, 319, 233, 8, PANEL_REST, PANEL_POP, PANEL_REST, "Panel3 Pop"},
        {"statistics back", 0, 216, 319, 212, 4, PANEL_REST, PANEL_RETRACT, PANEL_REST, "Panel3 Retract"},
        {"left of the statistics tab", 0, 216, 319, 209, 4, PANEL_REST, PANEL_REST, PANEL_REST, ""},
        {"menu up", 0, 239, 319, 20, 315, PANEL_REST, PANEL_REST, PANEL_POP, "Panel2 Pop"},
        {"menu down by its bar", 0, 239, 290, 150, 300, PANEL_REST, PANEL_REST, PANEL_RETRACT, "Panel2 Retract"},
        {"console out", 0, 239, 319, 10, 4, PANEL_POP, PANEL_REST, PANEL_REST, "Panel1 DragPanel1 Pop"},
        {"console back by its tab", 96, 239, 319, 10, 100, PANEL_RETRACT, PANEL_REST, PANEL_REST, "Panel1 Drag"},
        {"console back by its body", 96, 239, 319, 50, 50, PANEL_RETRACT, PANEL_REST, PANEL_REST, "Panel1 Drag"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetConsole();
        consoleLevel = 2;
        resetOverlay();
        settle();
        consolePanelY = c.consoleY;
        statsTabX = c.statsX;
        menuBarY = c.menuY;
        tap(c.x, c.y);
        EXPECT_EQ(overlayDrag, DRAG_NONE);
        EXPECT_EQ(consolePanelState, c.consoleState);
        EXPECT_EQ(statsTabState, c.statsState);
        EXPECT_EQ(menuBarState, c.menuState);
        EXPECT_EQ(consoleTranscript(), c.log);
    }
}

// The limit is strict: 125 ms is 125000 ticks, equal to TAP_TIME, and no longer counts as quick,
// while one tick less does.
TEST_F(Overlay, ATapIsQuickOnlyWhenShorterThanTapTime) {
    settle();
    tap(236, 4, 125);  // exactly TAP_TIME: not a quick tap, and the release goes to the game
    EXPECT_EQ(quickTap, 0);
    EXPECT_EQ(statsTabState, PANEL_REST);
    headlessSetCounter(now);
    stylus(WM_LBUTTONDOWN, 236, 4);
    headlessSetCounter(now + TAP_TIME - 1);
    stylus(WM_LBUTTONUP, 236, 4);
    EXPECT_EQ(quickTap, 1);
    EXPECT_EQ(statsTabState, PANEL_POP);
    stylus(WM_MOUSEMOVE, 0, 0);  // cleared by the next message
    EXPECT_EQ(quickTap, 0);
}

// A button works on a quick tap and on a 300 ms hold alike. Either way the release only sets a
// pending state; the action itself waits for the bar, as MenuActionsRunOnceTheBarHasSlidAway
// shows.
TEST_F(Overlay, MenuButtonsWriteTheirLinesAndSlideTheBarAway) {
    struct Case {
        int x;
        int heldMs;
        const char* line;
        int state;
    } cases[] = {
        {20, 50, "Menu: Begin", MENU_BEGIN_PENDING},  {42, 50, "Menu: Suspend", MENU_PAUSE_PENDING},
        {64, 50, "Menu: Exit", MENU_EXIT_PENDING},    {20, 300, "Menu: Begin", MENU_BEGIN_PENDING},
        {42, 300, "Menu: Suspend", MENU_PAUSE_PENDING}, {64, 300, "Menu: Exit", MENU_EXIT_PENDING},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line + std::to_string(c.heldMs));
        resetConsole();
        consoleLevel = 1;  // menu lines are level 1, gesture lines level 2
        resetOverlay();
        settle();
        menuBarY = 290;
        tap(c.x, 305, c.heldMs);
        EXPECT_EQ(menuBarState, c.state);
        EXPECT_EQ(consoleTranscript(), c.line);
    }
    // Just beside a button, nothing: the release goes on to the game.
    resetOverlay();
    settle();
    menuBarY = 290;
    // x 30 falls just short of the Pause button, which starts at 32. The long hold matters,
    // because a quick tap on the bar would send it back down.
    tap(30, 305, 300);
    EXPECT_EQ(menuBarState, PANEL_REST);
}

// The stylus rests on Pause without being released, so the label and the glitter come from drawing
// alone.
TEST_F(Overlay, HeldButtonShowsItsLabel) {
    menuBarY = 290;
    menuBarState = PANEL_REST;
    stylusDown = 1;
    stylusX = 42;
    stylusY = 300;
    fillBackground();
    drawOverlay();
    // "Pause" in white in the label well at (90, 295); the button glitters over its picture.
    int white = 0, brighter = 0;
    for (int y = 295; y < 301; y++)
        for (int x = 90; x < 120; x++) white += getPixel(backBuffer, x, y) == consoleColors[CONSOLE_WHITE];
    // The button covers 20 x 20 pixels from (32, 295), and its picture starts at (40, 107), hence
    // x + 8 and y - 188. More than 100 of the 400 pixels must differ from the plain picture.
    for (int y = 295; y < 315; y++)
        for (int x = 32; x < 52; x++) brighter += getPixel(backBuffer, x, y) != getPixel(consoleFont, x + 8, y - 188);
    EXPECT_GT(white, 10);
    EXPECT_GT(brighter, 100);
    // With the stylus up the label must be gone completely.
    stylusDown = 0;
    fillBackground();
    drawOverlay();
    for (int y = 295; y < 301; y++)
        for (int x = 90; x < 120; x++) EXPECT_NE(getPixel(backBuffer, x, y), consoleColors[CONSOLE_WHITE]);
}

TEST_F(Overlay, MenuActionsRunOnceTheBarHasSlidAway) {
    platformCreateWindow("Zapblok", windowProc);
    struct Case {
        int x;
        // The two globals are read through functions that return int, so one table can hold both.
        // The lambdas capture nothing, which lets them convert to plain function pointers.
        int (*flag)();
        int value;  // what the action leaves in flag
    } cases[] = {{64, [] { return (int)quitRequested; }, 1}, {42, [] { return (int)appActive; }, 0}};
    for (const Case& c : cases) {
        resetOverlay();
        settle();
        // Both flags are set afresh because each case leaves its own one changed.
        quitRequested = 0;
        appActive = 1;
        int before = c.flag();
        menuBarY = 290;
        tap(c.x, 305);
        // The action must not run while the bar is moving, nor on the frame that brings it to 319.
        for (int frame = 0; menuBarY != 319; frame++) {
            ASSERT_LT(frame, 40) << "the bar never slides away";
            animateOverlay();
            ASSERT_EQ(c.flag(), before) << "frame " << frame;
        }
        // The action belongs to the one frame after the bar has arrived, and the bar comes to rest
        // with it.
        animateOverlay();
        EXPECT_EQ(c.flag(), c.value);
        EXPECT_EQ(menuBarState, PANEL_REST);
    }

    // Begin writes its red line, which shows the console.
    resetConsole();
    consoleLevel = 1;
    resetOverlay();
    settle();
    appActive = 1;  // the Pause case above left the game paused
    menuBarY = 290;
    tap(20, 305);
    // One call covers both slides: when the menu comes to rest its action has already set the
    // console moving, so the loop carries on until the console rests too.
    settle();
    EXPECT_NE(consoleTranscript().find("Button messages arereported to the console."), std::string::npos);
    EXPECT_EQ(consoleColorIndex[3][0], CONSOLE_RED);
    // The show movement ends at 30, not at the 96 of a full pop.
    EXPECT_EQ(consolePanelY, 30);
}

// A red line shows the console only if its level is printed, the panel is at rest or retracting,
// and y is below 20. The colour decides and not the text: the cyan case prints the same words and
// changes nothing.
TEST_F(Overlay, AnErrorLineShowsTheConsole) {
    struct Case {
        int state, y, level, color;
        int expectedState;
    } cases[] = {
        {PANEL_REST, 0, 1, CONSOLE_RED, CONSOLE_SHOW},     {PANEL_RETRACT, 19, 1, CONSOLE_RED, CONSOLE_SHOW},
        {PANEL_REST, 20, 1, CONSOLE_RED, PANEL_REST},      {PANEL_POP, 0, 1, CONSOLE_RED, PANEL_POP},
        {PANEL_REST, 0, 1, CONSOLE_CYAN, PANEL_REST},      {PANEL_REST, 0, 2, CONSOLE_RED, PANEL_REST},
    };
    for (const Case& c : cases) {
        consoleLevel = 1;
        consolePanelState = c.state;
        consolePanelY = c.y;
        consolePrint(c.level, "[ERROR] something\n", c.color);
        EXPECT_EQ(consolePanelState, c.expectedState) << c.state << " " << c.y << " " << c.level << " " << c.color;
    }
}

TEST_F(Overlay, WhatTheOverlayDoesNotTakeGoesToTheGame) {
    currentMode = nextMode = MODE_OPTIONS;  // its Escape and back-button corner show what arrives
    settle();
    // During a drag a key and a second press are the game's.
    headlessSetCounter(now);
    stylus(WM_LBUTTONDOWN, 10, 4);
    ASSERT_EQ(overlayDrag, DRAG_PANEL);
    // The key reaches the options mode, which asks for the main menu, and the drag goes on
    // undisturbed.
    handleInput(WM_KEYUP, VK_ESCAPE, 0);
    EXPECT_EQ(nextMode, MODE_MAIN_MENU);
    EXPECT_EQ(overlayDrag, DRAG_PANEL);
    // Put back so that the next change to the main menu can be seen.
    nextMode = MODE_OPTIONS;
    stylus(WM_LBUTTONDOWN, 230, 310);
    EXPECT_EQ(overlayDrag, DRAG_PANEL);
    now += 500000;
    headlessSetCounter(now);
    // Ends the drag first; otherwise the tap below would be a second press within it.
    stylus(WM_LBUTTONUP, 10, 4);
    // A release away from every piece reaches the game: here the back-button corner.
    tap(230, 310, 300);
    EXPECT_EQ(nextMode, MODE_MAIN_MENU);
    nextMode = MODE_OPTIONS;
    // A quick tap away from the pieces is passed on just like a long one.
    tap(230, 310, 50);
    EXPECT_EQ(nextMode, MODE_MAIN_MENU);
}

// The real game with and without --overlay, through the same script: the tabs are there from
// the start (the console retracted again after the start-up report's red line), a tap pops the
// statistics out, and the menu's Exit ends the run.
TEST(OverlayRun, TheOptionKeepsTheOverlayOn) {
    // A decoded screenshot with three bytes per pixel, row after row. The accessors don't check
    // their coordinates, and brightIn leaves out x1 and y1.
    struct Shot {
        int w = 0, h = 0;
        std::vector<uint8_t> rgb;
        const uint8_t* at(int x, int y) const { return &rgb[3 * (y * w + x)]; }
        int same(const Shot& o, int x, int y) const { return memcmp(at(x, y), o.at(x, y), 3) == 0; }
        int brightIn(int x0, int y0, int x1, int y1) const {
            int n = 0;
            for (int y = y0; y < y1; y++)
                for (int x = x0; x < x1; x++) n += at(x, y)[0] > 230 && at(x, y)[1] > 230 && at(x, y)[2] > 230;
            return n;
        }
    };
    // Index 0 is the run without the option and index 1 the run with it.
    Shot start[2], stats[2];
    long long ticks[2];
    for (int on = 0; on < 2; on++) {
        SCOPED_TRACE(on ? "--overlay" : "without");
        std::string home = makeGameHome(on ? "on" : "off");
        // Times are in milliseconds. The stream is a temporary, so the file is closed at the end
        // of this statement, before the game reads it. The quit at 3000 ends the run in which Exit
        // does nothing.
        std::ofstream(home + "script.txt") << "300 shot " << home << "start.png\n"
                                           << "500 down 236 4\n520 up 236 4\n"
                                           << "700 shot " << home << "stats.png\n"
                                           << "800 down 20 315\n820 up 20 315\n"
                                           << "1200 down 64 305\n1220 up 64 305\n"
                                           << "3000 quit\n";
        std::string out;
        // The report is read from standard output, so error output is dropped to keep it out of
        // the way.
        int status = runCommand(gameBinary() + " --headless --report --home '" + home + "' --script '" + home +
                                    "script.txt'" + (on ? " --overlay" : "") + " 2>/dev/null",
                                &out);
        ASSERT_EQ(status, 0);
        size_t at = out.find("\"tick\": ");
        ASSERT_NE(at, std::string::npos);
        // The searched text is 8 characters long, so the number starts right after it, and atoll
        // stops at the first character that isn't a digit.
        ticks[on] = atoll(out.c_str() + at + 8);
        ASSERT_EQ(decodePng((home + "start.png").c_str(), &start[on].w, &start[on].h, &start[on].rgb), PNG_DECODE_OK);
        ASSERT_EQ(decodePng((home + "stats.png").c_str(), &stats[on].w, &stats[on].h, &stats[on].rgb), PNG_DECODE_OK);
    }
    EXPECT_FALSE(start[1].same(start[0], 30, 4));    // the console tab
    EXPECT_FALSE(start[1].same(start[0], 236, 4));   // the statistics handle
    EXPECT_FALSE(start[1].same(start[0], 10, 315));  // the menu tab
    // A sparse grid between the top tabs and the menu tab: apart from the tabs, both runs must
    // show the same picture.
    for (int y = 20; y < 300; y += 7)
        for (int x = 0; x < 240; x += 5) ASSERT_TRUE(start[1].same(start[0], x, y)) << x << "," << y;
    EXPECT_GT(stats[1].brightIn(220, 2, 240, 17), 20);  // the two counts
    EXPECT_EQ(stats[0].brightIn(220, 2, 240, 17), 0);
    // With steps of about 1/60 s, Exit at 1.22 s comes after some 73 ticks and the quit at 3 s
    // after some 180, so the two limits tell the endings apart.
    EXPECT_LT(ticks[1], 100);  // Exit, 1.2 s in
    EXPECT_GT(ticks[0], 170);  // the script's quit at 3 s
}

}  // namespace
