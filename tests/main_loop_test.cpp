#include <gtest/gtest.h>

#include <vector>

#include "gfx/display.h"
#include "gfx/surface.h"
#include "platform/platform.h"
#include "shell/input.h"
#include "shell/main_loop.h"
#include "shell/window.h"
#include "test_support.h"

namespace {

// Mode operations that record what the loop asked of them.
struct Calls {
    std::vector<int> entered, left;
    int updates = 0, renders = 0;
    int updateResult = -1;  // -1: stay in the mode
    int renderResult = -1;
} calls;

void fakeEnter(int mode) { calls.entered.push_back(mode); }
void fakeLeave(int mode) { calls.left.push_back(mode); }
int fakeUpdate(int mode) {
    calls.updates++;
    return calls.updateResult < 0 ? mode : calls.updateResult;
}
int fakeRender(int mode) {
    calls.renders++;
    return calls.renderResult < 0 ? mode : calls.renderResult;
}

class MainLoop : public ::testing::Test {
protected:
    void SetUp() override {
        resetGameForTest();
        calls = Calls();
        backBuffer = createSurface(240, 320);
        headlessSetCounter(0);
        ASSERT_EQ(startTiming(), 1);  // 1,000,000 ticks a second: steps of 16666, slots of 10000
        loopCalls = LoopCalls{fakeEnter, fakeLeave, fakeUpdate, fakeRender};
        appActive = 1;
        currentMode = nextMode = 7;
    }
    // Runs one pass whose counter reading is now.
    void passAt(int64_t now) {
        headlessSetCounter(now);
        mainLoopPass();
    }
};

TEST_F(MainLoop, IntervalsAreStrictAndUpdatesCapAtFour) {
    struct Case {
        int64_t now;
        int updates;
        int64_t lastUpdate;
        int renders;
    } cases[] = {
        {10000, 0, 0, 0},                       // exactly one render slot: nothing
        {16666, 0, 0, 1},                       // exactly one step: no update
        {16667, 1, 16666, 1},
        {3 * 16666 + 1, 3, 3 * 16666, 1},
        {4 * 16666 + 1, 4, 4 * 16666 + 1, 1},   // four due: four run, then resync to now
        {9 * 16666 + 1, 4, 9 * 16666 + 1, 1},   // backlog beyond four is dropped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now);
        SetUp();
        passAt(c.now);
        EXPECT_EQ(calls.updates, c.updates);
        EXPECT_EQ(lastUpdateTime, c.lastUpdate);
        EXPECT_EQ(calls.renders, c.renders);
    }
}

TEST_F(MainLoop, UpdateThatChangesModeEndsTheRunAndSkipsTheRender) {
    calls.updateResult = 9;
    passAt(3 * 16666 + 1);
    EXPECT_EQ(calls.updates, 1);
    EXPECT_EQ(lastUpdateTime, 0);  // not advanced for that step
    EXPECT_EQ(calls.renders, 0);
    EXPECT_EQ(nextMode, 9);
    EXPECT_TRUE(calls.entered.empty());

    // The next pass leaves the old mode, enters the new one and updates it at once.
    calls.updateResult = -1;
    passAt(3 * 16666 + 2);
    EXPECT_EQ(calls.left, std::vector<int>{7});
    EXPECT_EQ(calls.entered, std::vector<int>{9});
    EXPECT_EQ(currentMode, 9);
    EXPECT_EQ(calls.updates, 1 + 3);
}

TEST_F(MainLoop, RenderThatChangesModeTakesEffectNextPass) {
    calls.renderResult = 12;
    passAt(10001);
    EXPECT_EQ(calls.renders, 1);
    EXPECT_EQ(nextMode, 12);
    EXPECT_EQ(currentMode, 7);
    calls.renderResult = -1;
    passAt(10002);
    EXPECT_EQ(calls.entered, std::vector<int>{12});
}

TEST_F(MainLoop, RenderBacklogIsDroppedAndOnlyNewFramesArePresented) {
    passAt(35000);
    EXPECT_EQ(calls.renders, 1);
    EXPECT_EQ(lastRenderTime, 35000);  // 25000 behind after one slot: resynchronised
    EXPECT_EQ(framesPresented, 1);
    passAt(35001);  // no render due: the frame already shown is not presented again
    EXPECT_EQ(calls.renders, 1);
    EXPECT_EQ(framesPresented, 1);
    passAt(45001);
    EXPECT_EQ(calls.renders, 2);
    EXPECT_EQ(framesPresented, 2);
}

TEST_F(MainLoop, NothingIsPresentedBeforeTheFirstRender) {
    passAt(5000);
    EXPECT_EQ(frameReady, 0);
    EXPECT_EQ(framesPresented, 0);
}

TEST_F(MainLoop, StatisticsReadZeroAfterAStall) {
    framesPresented = 50;
    updatesRun = 60;
    passAt(1000001);
    EXPECT_EQ(framesPerSecond, 50);
    EXPECT_EQ(updatesPerSecond, 60);
    EXPECT_EQ(statsStartTime, 1000000);

    SetUp();
    framesPresented = 50;
    updatesRun = 60;
    passAt(2500000);
    EXPECT_EQ(framesPerSecond, 0);
    EXPECT_EQ(updatesPerSecond, 0);
    EXPECT_EQ(statsStartTime, 2000000);
}

TEST_F(MainLoop, FirstPassEntersTheFirstModeFromZero) {
    currentMode = 0;
    nextMode = 500;
    passAt(1);
    EXPECT_EQ(calls.left, std::vector<int>{0});
    EXPECT_EQ(calls.entered, std::vector<int>{500});
    EXPECT_EQ(currentMode, 500);
}

TEST_F(MainLoop, LosingTheForegroundPausesOnceAndAPressResumes) {
    ASSERT_EQ(platformCreateWindow("Zapblok", windowProc), 1);
    gxReady = 1;
    fillSurface(backBuffer, 0x5A);
    passAt(20000);
    ASSERT_EQ(calls.renders, 1);

    headlessSetForeground(0);
    passAt(30000);  // the pass still renders; the foreground test comes after
    EXPECT_EQ(appActive, 0);
    EXPECT_EQ(calls.renders, 2);
    // The paused window: white, then the preview painted by the posted paint message,
    // 201 x 268 between two black bars, in the window at (0, 26) of the screen.
    const uint16_t* screen = gdiScreenPixels();
    EXPECT_EQ(screen[(26 + 134) * 240 + 120], 0x5A5A & 0xFFDF);
    EXPECT_EQ(screen[(26 + 134) * 240 + 5], 0);
    EXPECT_EQ(screen[(26 + 134) * 240 + 235], 0);

    // While paused nothing updates or renders, each pass sleeps 250 ms.
    passAt(500000);
    EXPECT_EQ(platformQueryPerformanceCounter(), 500000 + 1000 + 250000);
    EXPECT_EQ(calls.updates, 1);
    EXPECT_EQ(calls.renders, 2);

    headlessSetForeground(1);
    platformPostMessage(WM_LBUTTONDOWN, 1, makeStylusParam(100, 100));
    passAt(800000);  // the press is taken in this pass's message drain
    EXPECT_EQ(appActive, 1);
    passAt(800001);  // counters were not reset: four steps run at once, and a render
    EXPECT_EQ(calls.updates, 1 + 4);
    EXPECT_EQ(calls.renders, 3);
}

TEST(PausedPreview, StaysInsideTheBackBuffer) {
    resetGameForTest();
    backBuffer = createSurface(240, 320);
    fillSurface(backBuffer, 0x39);
    const uint16_t color = 0x3939 & 0xFFDF;
    // A uniform frame scales to the same colour everywhere only if no sample falls outside it.
    std::vector<uint16_t> preview(201 * 268);
    buildPausedPreview(preview.data(), 201, 268);
    for (uint16_t p : preview) ASSERT_EQ(p, color);
}

}  // namespace
