// Headless speed: the autoplayer plays a fixed level from its start, hints on as on a fresh
// install, through the real main loop. The counter is virtual milliseconds per wall millisecond.
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "core/flow_state.h"
#include "core/random.h"
#include "platform/platform.h"
#include "play/play_state.h"
#include "screens/mode_machine.h"
#include "shell/autoplay.h"
#include "shell/main_loop.h"

namespace {

enum { PASSES_PER_ITERATION = 1000 };

void BM_HeadlessAutoplay(benchmark::State& state) {
    startBenchGame();
    platformOptions.autoplay = 1;
    resetAutoplay();
    seedGameRand(1);
    currentLevel = (int)state.range(0);
    difficulty = 1;
    hintsEnabled = 1;
    nextMode = MODE_NEW_GAME;
    for (int pass = 0; pass < 10000 && currentMode != MODE_PLAY; pass++) mainLoopPass();
    double wall = 0, virtualSeconds = 0;
    for (auto _ : state) {
        int64_t from = platformQueryPerformanceCounter();
        double start = benchSeconds();
        for (int pass = 0; pass < PASSES_PER_ITERATION && !quitRequested; pass++) mainLoopPass();
        wall += benchSeconds() - start;
        virtualSeconds += (double)(platformQueryPerformanceCounter() - from) / (double)ticksPerSecond;
    }
    platformOptions.autoplay = 0;
    state.counters["virtual_per_wall"] = wall > 0 ? virtualSeconds / wall : 0;
    state.counters["level"] = (double)state.range(0);
}
// Thirty virtual seconds from the level's start: the Get Ready phase with its hint, then play.
BENCHMARK(BM_HeadlessAutoplay)->Arg(0)->Arg(51)->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
