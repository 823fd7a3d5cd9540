#include "shell/main_loop.h"

#include <cstdio>

#include "core/console.h"
#include "core/flow_state.h"
#include "gfx/display.h"
#include "platform/gamepad.h"
#include "platform/platform.h"
#include "play/play_stats.h"
#include "screens/mode_machine.h"
#include "shell/autoplay.h"
#include "shell/input.h"
#include "shell/present_log.h"
#include "shell/replay.h"
#include "shell/window.h"

int gxReady;

int64_t updateInterval;
int64_t renderInterval;
int64_t lastUpdateTime;
int64_t lastRenderTime;
int64_t statsStartTime;
int framesPresented;
int updatesRun;
int framesPerSecond;
int updatesPerSecond;
int frameReady;

namespace {
int levelLimitClosed;  // the --levels close has been posted
}

LoopCalls loopCalls = {enterMode, leaveMode, updateMode, renderFrame};

void resetMainLoopState() {
    resetLoopState();
    resetModeRequest();
    gxReady = 0;
    updateInterval = renderInterval = 0;
    lastUpdateTime = lastRenderTime = statsStartTime = 0;
    framesPresented = updatesRun = framesPerSecond = updatesPerSecond = 0;
    frameReady = 0;
    levelLimitClosed = 0;
    loopCalls = LoopCalls{enterMode, leaveMode, updateMode, renderFrame};
}

int startTiming() {
    consoleLog(1, "Timing Scheme\n");
    int64_t frequency = 0;
    if (!platformQueryPerformanceFrequency(&frequency) || frequency <= 0) return 0;
    ticksPerSecond = frequency * 1000 / 1000;
    updateInterval = ticksPerSecond / 60;
    renderInterval = ticksPerSecond / 100;
    statsStartTime = platformQueryPerformanceCounter();
    lastUpdateTime = statsStartTime;
    lastRenderTime = statsStartTime;
    return 1;
}

static_assert((int)KEY_COUNT == (int)GAMEPAD_GAME_KEYS, "the controller takes the game keys in their order");

void drainMessages() {
    // The controller's buttons send whatever the game keys are bound to now.
    gamepadBindKeys(keyBindings);
    PlatformMessage message;
    replayDispatchRecorded();
    while (platformPeekMessage(&message))
        if (replayLetThrough(&message)) platformDispatchMessage(&message);
}

void mainLoopPass() {
    // A replay runs the passes it recorded, when they are due; it also decides below how many
    // steps and whether a render each pass runs, as recorded.
    if (!replayPassBegins()) return;
    // One counter reading serves every test of the pass; every interval test is strict.
    int64_t now = platformQueryPerformanceCounter();

    while (now - statsStartTime > ticksPerSecond) {
        framesPerSecond = framesPresented;
        updatesPerSecond = updatesRun;
        framesPresented = 0;
        updatesRun = 0;
        statsStartTime += ticksPerSecond;
    }

    int rendered = 0, steps = 0;
    if (appActive) {
        if (nextMode != currentMode) {
            char line[64];
            snprintf(line, sizeof line, "Mode %d --> %d\n", currentMode, nextMode);
            consolePrint(1, line, CONSOLE_CYAN);
            loopCalls.leaveMode(currentMode);
            loopCalls.enterMode(nextMode);
        }
        currentMode = nextMode;

        // At most four fixed steps; a step that asks for another mode ends the run without
        // advancing the update time, so the new mode's first step follows at once.
        while (steps < 4 && replayUpdateDue(now - lastUpdateTime > updateInterval, steps)) {
            nextMode = loopCalls.updateMode(currentMode);
            updatesRun++;
            steps++;
            if (nextMode != currentMode) break;
            lastUpdateTime += updateInterval;
        }
        if (steps == 4) lastUpdateTime = platformQueryPerformanceCounter();

        // Renders never catch up: a backlog of more than one slot is dropped.
        if (nextMode == currentMode && replayRenderDue(now - lastRenderTime > renderInterval)) {
            nextMode = loopCalls.renderFrame(currentMode);
            lastRenderTime += renderInterval;
            if (now - lastRenderTime > renderInterval) lastRenderTime = platformQueryPerformanceCounter();
            frameReady = 1;
            rendered = 1;
            reservedKeyConsumed = 0;
        }
    }

    // Only a new frame is presented: showing the same one again costs a copy (and on the
    // desktop a scale and a wait for the display) and changes nothing.
    if (replayForeground(platformIsForeground())) {
        if (appActive && rendered && replayShowsFrames()) {
            gxNextStepDue(lastUpdateTime + updateInterval, updateInterval);
            presentFrame(replayFrame(backBuffer));
            logPresent();
            framesPresented++;
        }
    } else if (appActive) {
        appActive = 0;
        goWindowed();
        platformPostMessage(WM_PAINT, 0, 0);
    }

    if (platformOptions.autoplay && appActive) autoplayStep();
    // --levels: the window closes once enough levels are cleared, as a player would close it.
    if (platformOptions.levelLimit > 0 && playStats.levelsCleared >= platformOptions.levelLimit && !levelLimitClosed) {
        levelLimitClosed = 1;
        platformPostMessage(WM_CLOSE, 0, 0);
    }
    replayPassRan(steps, rendered);
    drainMessages();
    replayPassEnds();

    if (!appActive && !replayPlaying) platformSleep(250);
}
