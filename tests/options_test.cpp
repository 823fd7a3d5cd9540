// The options window: where its controls answer, what the sliders set, the difficulty and hints
// lines, the music on entry, and a window whose pictures are missing or damaged.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/flow_state.h"
#include "gfx/color.h"
#include "gfx/display.h"
#include "gfx/png_codec.h"
#include "gfx/surface.h"
#include "platform/platform.h"
#include "play/play_state.h"
#include "screens/mode_machine.h"
#include "screens/options_screen.h"
#include "shell/input.h"
#include "shell/main_loop.h"
#include "sound/mixer.h"
#include "sound/sample_bank.h"
#include "test_support.h"

namespace {

const int WINDOW_BLUE = packColor(0, 0, 31);
const int KNOB_RED = packColor(31, 0, 0);

// Runs the options screen against a temporary data folder that starts without pictures. A test
// that wants some writes them before it calls enterOptions(), since that is when they are loaded.
class OptionsTest : public ::testing::Test {
protected:
    std::string dir;
    void SetUp() override {
        resetGameForTest();
        // The path has to end in a separator, because file names are appended to it directly.
        dir = makeTempDir("data");
        snprintf(DataDir, sizeof DataDir, "%s", dir.c_str());
        backBuffer = createSurface(240, 320);
        currentMode = nextMode = MODE_OPTIONS;
    }
    // Also runs after tests that have already left the screen, so leaving twice must do no harm.
    void TearDown() override { leaveOptions(); }

    // A window picture of w x h: blue window rows, then a red knob in the last 18 rows.
    void writeWindowPicture(int w, int h) {
        // The knob rows are counted from the bottom, so a picture of 18 rows or fewer is red
        // throughout. At 160 x 100, rows 0..81 are blue and 82..99 red.
        Surface* s = createSurface(w, h);
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++) setPixel(s, x, y, y < h - 18 ? WINDOW_BLUE : KNOB_RED);
        saveSurfacePng(s, (dir + "optionsWin.png").c_str());
        destroySurface(&s);
    }
    // Puts the position in the globals as well as in the packed parameter, so the two agree
    // whichever one the screen reads.
    void stylus(int message, int x, int y, int down) {
        stylusX = x;
        stylusY = y;
        stylusDown = down;
        optionsInput(message, makeStylusParam(x, y));
    }
    void tap(int x, int y) { stylus(WM_LBUTTONUP, x, y, 0); }
};

TEST_F(OptionsTest, WindowIsPlacedFromThePictureSize) {
    struct Case {
        int w, h;  // 0: no picture
        // The origin is (120 - w / 2, 150 - h / 2) in whole numbers, with the knob rows counted in
        // h. 160 x 100 gives (40, 100); 61 x 41 gives 120 - 30 = 90 and 150 - 20 = 130. Without a
        // picture the origin is that of a 200 x 198 one.
        int wx, wy;
    } cases[] = {{0, 0, 20, 51}, {200, 198, 20, 51}, {160, 100, 40, 100}, {61, 41, 90, 130}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        // Otherwise a picture written for an earlier case could be loaded again.
        std::remove((dir + "optionsWin.png").c_str());
        if (c.w) writeWindowPicture(c.w, c.h);
        enterOptions();
        int wx, wy;
        optionsWindowOrigin(&wx, &wy);
        EXPECT_EQ(wx, c.wx);
        EXPECT_EQ(wy, c.wy);
        // The close box answers at the same place.
        nextMode = MODE_OPTIONS;
        // The offsets do not shrink with the picture: in the 61 x 41 case this point lies beyond
        // the picture's edge and still closes the window.
        tap(c.wx + 150, c.wy + 10);
        EXPECT_EQ(nextMode, MODE_MAIN_MENU);
        leaveOptions();
    }
}

TEST_F(OptionsTest, TapAreasHaveStrictBoundsAndEveryTapClicks) {
    writeWindowPicture(160, 100);  // window origin (40, 100)
    enterOptions();
    const int wx = 40, wy = 100;
    enum Effect { NONE, CLOSE, CONTROLS, HINTS, DIFFICULTY };
    struct Case {
        // Points just inside and just outside the limits. The close box answers at x 145..194, y
        // 5..20, the controls button at 11..136, 126..151 and the difficulty line at 11..196,
        // 154..167. The hints line has limits in y only, 31..42: dx -40 and 199 are the screen's
        // own edges, x 0 and 239.
        int dx, dy;  // from the window origin
        Effect effect;
    } cases[] = {
        {145, 5, CLOSE},       {194, 20, CLOSE},        {144, 10, NONE},       {195, 10, NONE},
        {170, 4, NONE},        {170, 21, NONE},         {11, 126, CONTROLS},   {136, 151, CONTROLS},
        {10, 140, NONE},       {137, 140, NONE},        {60, 125, NONE},       {60, 152, NONE},
        {100, 31, HINTS},      {100, 42, HINTS},        {-40, 35, HINTS},      {199, 35, HINTS},
        {100, 30, NONE},       {100, 43, NONE},         {11, 154, DIFFICULTY}, {196, 167, DIFFICULTY},
        {10, 160, NONE},       {197, 160, NONE},        {100, 153, NONE},      {100, 168, NONE},
        {100, 80, NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        // A tap may change any of these, so they are set again before the next case.
        nextMode = MODE_OPTIONS;
        hintsEnabled = 1;
        difficulty = 1;
        voiceCount = 0;
        // Only the release acts.
        stylus(WM_LBUTTONDOWN, wx + c.dx, wy + c.dy, 1);
        EXPECT_EQ(nextMode, MODE_OPTIONS);
        EXPECT_EQ(voiceCount, 0);
        tap(wx + c.dx, wy + c.dy);
        EXPECT_EQ(nextMode, c.effect == CLOSE ? MODE_MAIN_MENU : c.effect == CONTROLS ? MODE_CONTROLS : MODE_OPTIONS);
        EXPECT_EQ(hintsEnabled, c.effect == HINTS ? 0 : 1);
        EXPECT_EQ(difficulty, c.effect == DIFFICULTY ? 2 : 1);
        // This one stops the test on failure, because voices[0] means nothing unless a voice was
        // started. The press made no sound, so the click belongs to the release, even one that
        // hits no control.
        ASSERT_EQ(voiceCount, 1);
        EXPECT_EQ(voices[0].slot, SAMPLE_CLICK);
    }
}

TEST_F(OptionsTest, SlidersFollowTheStylusAlongTheirRows) {
    enterOptions();  // no picture: the window keeps its usual origin (20, 51)
    const int wx = 20, wy = 51;
    struct Case {
        int message, down, x, y;
        // A volume is 2 * (x - wx - 11), held to 0..255: wx + 75 gives 128, wx + 139 gives 256 and
        // so 255, and x 0 comes out negative and gives 0. The effects row answers at wy + 73..89
        // and the music row at wy + 104..120.
        int effects, music;  // -1: unchanged from 100
    } cases[] = {
        {WM_LBUTTONDOWN, 1, wx + 11, wy + 73, 0, -1},
        {WM_LBUTTONDOWN, 1, wx + 75, wy + 89, 128, -1},
        {WM_MOUSEMOVE, 1, wx + 138, wy + 80, 254, -1},
        {WM_MOUSEMOVE, 1, wx + 139, wy + 80, 255, -1},  // 256 is clamped
        {WM_MOUSEMOVE, 1, 239, wy + 80, 255, -1},
        {WM_LBUTTONDOWN, 1, 0, wy + 80, 0, -1},
        {WM_LBUTTONDOWN, 1, wx + 60, wy + 72, -1, -1},
        {WM_LBUTTONDOWN, 1, wx + 60, wy + 90, -1, -1},
        {WM_MOUSEMOVE, 0, wx + 60, wy + 80, -1, -1},  // hovering moves nothing
        {WM_LBUTTONUP, 0, wx + 60, wy + 80, -1, -1},
        {WM_LBUTTONDOWN, 1, wx + 61, wy + 104, -1, 100},
        {WM_MOUSEMOVE, 1, wx + 11, wy + 120, -1, 0},
        {WM_LBUTTONDOWN, 1, wx + 60, wy + 103, -1, -1},
        {WM_LBUTTONDOWN, 1, wx + 60, wy + 121, -1, -1},
        {WM_MOUSEMOVE, 1, 239, wy + 110, -1, 255},
        {WM_MOUSEMOVE, 1, 0, wy + 110, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        // Both groups start from 100 and both are checked, so a slider that moved the other one's
        // volume would show up.
        setGroupVolume(GROUP_EFFECTS, 100);
        setGroupVolume(GROUP_MUSIC, 100);
        musicVolume = 100;
        stylus(c.message, c.x, c.y, c.down);
        EXPECT_EQ(getGroupVolume(GROUP_EFFECTS), c.effects < 0 ? 100 : c.effects);
        EXPECT_EQ(getGroupVolume(GROUP_MUSIC), c.music < 0 ? 100 : c.music);
        // The music fade scales musicVolume: it holds what the group took, never past 0..255.
        EXPECT_EQ(musicVolume, c.music < 0 ? 100 : c.music);
    }
}

TEST_F(OptionsTest, KnobsStandWhereTheVolumesAreAndTheKnobRowsStayHidden) {
    writeWindowPicture(160, 100);  // window origin (40, 100), window rows 0..81
    enterOptions();
    const int wx = 40, wy = 100;
    // The two ends of a knob's way. Its left edge stands at wx + 11 + volume / 2, so 0 puts it at
    // 11 and 255 at 11 + 127 = 138.
    setGroupVolume(GROUP_EFFECTS, 0);
    setGroupVolume(GROUP_MUSIC, 255);
    renderOptions();
    // Compares with the picture as loaded and not with KNOB_RED, so the check does not depend on
    // what saving and loading do to a colour.
    auto red = [](int x, int y) { return getPixel(backBuffer, x, y) == getPixel(optionsWindow, 0, 99); };
    // Effects knob at volume 0: x wx+11..wx+16, rows wy+72..wy+89.
    EXPECT_TRUE(red(wx + 11, wy + 72));
    EXPECT_TRUE(red(wx + 16, wy + 89));
    EXPECT_FALSE(red(wx + 10, wy + 80));
    EXPECT_FALSE(red(wx + 17, wy + 80));
    EXPECT_FALSE(red(wx + 11, wy + 71));
    // Music knob at 255: x wx+138..wx+143, rows wy+103..wy+120, past the picture's own width.
    EXPECT_TRUE(red(wx + 138, wy + 103));
    EXPECT_TRUE(red(wx + 143, wy + 120));
    EXPECT_FALSE(red(wx + 137, wy + 110));
    EXPECT_FALSE(red(wx + 144, wy + 110));
    EXPECT_FALSE(red(wx + 138, wy + 121));
    // The window is its picture less the knob rows; the missing background leaves black.
    EXPECT_EQ(getPixel(backBuffer, wx + 50, wy + 81), getPixel(optionsWindow, 50, 0));
    EXPECT_EQ(getPixel(backBuffer, wx + 50, wy + 82), 0);
}

TEST_F(OptionsTest, GeneratedWindowDrawsEachControlOverItsTappedArea) {
    snprintf(DataDir, sizeof DataDir, "%s", buildDataDir().c_str());
    enterOptions();
    ASSERT_NE(optionsWindow, nullptr);
    // Window coordinates: the first pixel inside a tapped area along one of its edges, the pixel
    // just outside, and a pixel well inside the area with the same colour.
    struct Case {
        // The edges are the tap limits tested above, such as 31 and 42 for the hints line. If
        // either the picture or the input code moves, the two no longer match and a test fails.
        const char* edge;
        int inX, inY, outX, outY, refX, refY;
    } cases[] = {
        {"close left", 145, 12, 144, 12, 150, 12},      {"close right", 194, 12, 195, 12, 190, 12},
        {"controls left", 11, 139, 10, 139, 14, 139},   {"controls right", 136, 139, 137, 139, 133, 139},
        {"hints top", 100, 31, 100, 30, 100, 36},       {"hints bottom", 100, 42, 100, 43, 100, 36},
        {"difficulty left", 11, 160, 10, 160, 30, 160}, {"difficulty right", 196, 160, 197, 160, 150, 160},
        {"difficulty top", 100, 154, 100, 153, 100, 160}, {"difficulty bottom", 100, 167, 100, 168, 100, 160},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edge);
        EXPECT_EQ(getPixel(optionsWindow, c.inX, c.inY), getPixel(optionsWindow, c.refX, c.refY));
        EXPECT_NE(getPixel(optionsWindow, c.outX, c.outY), getPixel(optionsWindow, c.refX, c.refY));
    }
}

TEST_F(OptionsTest, DifficultyCyclesAndTheFirstChangeEndsAPausedGame) {
    enterOptions();
    difficulty = 2;
    gameInProgress = 1;
    // A paused game still holds its level. The first change of difficulty has to unload it, and
    // the three taps after that meet pointers that are already null.
    collisionMap = createSurface(4, 4);
    backgroundImage = createSurface(4, 4);
    pristineBackground = createSurface(4, 4);
    blockSheet = createSurface(4, 4);
    playfieldImage = createSurface(4, 4);
    // Starting from 2 the value goes up by one and wraps from 4 to 1, so 0 is not a step.
    const int expected[] = {3, 4, 1, 2};
    for (int step = 0; step < 4; step++) {
        tap(20 + 100, 51 + 160);
        EXPECT_EQ(difficulty, expected[step]);
        EXPECT_EQ(gameInProgress, 0);
    }
    EXPECT_EQ(collisionMap, nullptr);
    EXPECT_EQ(backgroundImage, nullptr);
    EXPECT_EQ(pristineBackground, nullptr);
    EXPECT_EQ(blockSheet, nullptr);
    EXPECT_EQ(playfieldImage, nullptr);
}

TEST_F(OptionsTest, SettingsItCannotShowAreCorrected) {
    enterOptions();
    enum Action { RENDER, TAP_DIFFICULTY, TAP_HINTS };
    struct Case {
        // A difficulty outside 1..4 becomes 1, and a hints value other than 0 becomes 1. A tap
        // corrects first and steps afterwards: difficulty 7 turns into 1 and then 2, hints 5 into
        // 1 and then 0.
        int difficulty, hints;
        Action action;
        int expectDifficulty, expectHints;
    } cases[] = {
        {0, 1, RENDER, 1, 1},         {5, 1, RENDER, 1, 1},      {-3, 0, RENDER, 1, 0},
        {4, 5, RENDER, 4, 1},         {3, -1, RENDER, 3, 1},     {7, 1, TAP_DIFFICULTY, 2, 1},
        {0, 1, TAP_DIFFICULTY, 2, 1}, {2, 5, TAP_HINTS, 2, 0},   {2, 0, TAP_HINTS, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.difficulty << "," << c.hints << "," << c.action);
        difficulty = c.difficulty;
        hintsEnabled = c.hints;
        if (c.action == RENDER) renderOptions();
        if (c.action == TAP_DIFFICULTY) tap(120, 51 + 160);
        if (c.action == TAP_HINTS) tap(120, 51 + 35);
        EXPECT_EQ(difficulty, c.expectDifficulty);
        EXPECT_EQ(hintsEnabled, c.expectHints);
    }
}

TEST_F(OptionsTest, EnteringPutsTheMusicAtFullLevelAndTheFadeAside) {
    // A fade that has gone below 0 with the group silent, while musicVolume still holds the
    // setting of 200. At the full level of 255 the group gets that 200 back undiminished.
    musicLevel = -40;
    musicVolume = 200;
    setGroupVolume(GROUP_MUSIC, 0);
    // Three different numbers, so that the result shows which track wins: the pending one replaces
    // both others.
    currentTrack = 1;
    requestedTrack = 2;
    pendingTrack = 3;
    scrollY = 77;
    // Set to a value other than 0 to show that entering resets the vertical scroll but leaves this
    // one alone.
    scrollX = 12;
    enterOptions();
    EXPECT_EQ(musicLevel, 255);
    EXPECT_EQ(getGroupVolume(GROUP_MUSIC), 200);
    EXPECT_EQ(requestedTrack, 3);
    EXPECT_EQ(currentTrack, 3);
    EXPECT_EQ(scrollY, 0);
    EXPECT_EQ(scrollX, 12);
}

TEST_F(OptionsTest, DrawsAndAnswersWithPicturesMissingOrDamaged) {
    struct Case {
        const char* name;
        // Sizes at the limit of the 18 knob rows: 10 rows cannot hold a whole knob, and 18 leave
        // no row for the window itself.
        int windowW, windowH;  // 0: no window picture
        int background;        // write a tiny bg.png
    } cases[] = {{"nothing", 0, 0, 0}, {"a window shorter than its knob", 30, 10, 1}, {"knob rows only", 6, 18, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::remove((dir + "optionsWin.png").c_str());
        std::remove((dir + "bg.png").c_str());
        if (c.windowW) writeWindowPicture(c.windowW, c.windowH);
        if (c.background) {
            // Far smaller than the screen, so rendering has to cope with a background that does
            // not fill it.
            Surface* bg = createSurface(3, 2);
            saveSurfacePng(bg, (dir + "bg.png").c_str());
            destroySurface(&bg);
        }
        nextMode = MODE_OPTIONS;
        enterOptions();
        for (int i = 0; i < 8; i++) {
            updateTick++;
            updateOptions();
        }
        if (!c.background) {
            // Nothing of an earlier screen may show through.
            fillSurface(backBuffer, 0xFF);
            renderOptions();
            EXPECT_EQ(getPixel(backBuffer, 5, 5), 0);
        }
        stylusX = 230;
        stylusY = 310;  // the back button's corner
        renderOptions();
        // The origin follows the size of the odd picture, 30 x 10 giving (105, 145), so it is
        // asked for instead of written out.
        int wx, wy;
        optionsWindowOrigin(&wx, &wy);
        stylus(WM_LBUTTONDOWN, wx + 60, wy + 80, 1);
        // Pulls the music slider past its left end, with the stylus at the screen's edge.
        stylus(WM_MOUSEMOVE, 0, wy + 110, 1);
        hintsEnabled = 1;
        tap(wx + 30, wy + 35);
        EXPECT_EQ(hintsEnabled, 0);
        renderOptions();
        leaveOptions();
        // The pointer must be null again, or the next case could not tell its own picture from an
        // old one.
        EXPECT_EQ(optionsWindow, nullptr);
    }
}

}  // namespace
