// Start-up, the fixed-step main loop and its timing state.
#pragma once

#include <cstdint>

#include "core/loop_state.h"
#include "core/mode_request.h"
#include "core/paths.h"

extern int gxReady;        // 1 from the end of start-up on

extern int64_t updateInterval;  // ticksPerSecond / 60
extern int64_t renderInterval;  // ticksPerSecond / 100
extern int64_t lastUpdateTime;
extern int64_t lastRenderTime;
extern int64_t statsStartTime;
extern int framesPresented;   // presents in the current second
extern int updatesRun;        // updates in the current second
extern int framesPerSecond;   // of the last complete second
extern int updatesPerSecond;
extern int frameReady;        // 0 until the first render
extern int framesRendered;    // renders since start (the run report's "frames")

// The mode operations the loop calls. They are the game's own; tests may put others in.
struct LoopCalls {
    void (*enterMode)(int mode);
    void (*leaveMode)(int mode);
    int (*updateMode)(int mode);
    int (*renderFrame)(int mode);
};
extern LoopCalls loopCalls;

void resetMainLoopState();

// Sets the timing up from the counter frequency (start-up steps 10 and 11). 0 without a counter.
int startTiming();
// One pass of the main loop.
void mainLoopPass();
// Takes and dispatches every waiting window message.
void drainMessages();

// The whole life of the game process; returns the process exit code.
int gameMain(int argc, char** argv);
// Its two halves, for runs that drive the main loop themselves (benchmarks): start-up up to the
// first pass (1 when the game runs; 0 with the exit code set), and the exit sequence after the
// last pass (returns the exit code).
int gameStartUp(int argc, char** argv, int* exitCode);
int gameShutDown();
