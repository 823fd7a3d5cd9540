// The play paths against their budgets: a crowded play tick, the sand-death and kill-balls
// bursts, homing over a full level, the particle step, a whole frame and the sound mix. Every
// timed tick starts from the same saved state.
#include <benchmark/benchmark.h>

#include "bench_support.h"

#include <cstring>
#include "core/random.h"
#include "gfx/blit.h"
#include "gfx/display.h"
#include "gfx/surface.h"
#include "play/balls.h"
#include "play/blocks.h"
#include "play/particles.h"
#include "play/play_modes.h"
#include "play/play_state.h"
#include "play/power_ups.h"
#include "shell/main_loop.h"
#include "sound/mixer.h"
#include "sound/sample_bank.h"

namespace {

// count balls at random places of the upper field with nothing within `clear` pixels (at least
// the probes' 3), heading in random directions.
void spawnOpenBalls(int count, int clear = 3) {
    for (int tries = 0; ballCount < count && tries < 1000 * count; tries++) {
        int x = 10 + gameRand() % 220, y = 30 + gameRand() % 200;
        int open = 1;
        for (int dy = -clear; dy <= clear && open; dy++)
            for (int dx = -clear; dx <= clear; dx++) open &= getPixel(collisionMap, x + dx, y + dy) == 0;
        if (open) spawnBall(x, y, (gameRand() & 1023) - 512, (gameRand() & 1023) - 512);
    }
}

void fillDebris(int count) {
    while (particleCount < count)
        addParticle(10 + gameRand() % 220, 40 + gameRand() % 200, ((gameRand() & 1023) - 512) * 4,
                    ((gameRand() & 1023) - 512) * 4, PARTICLE_DEBRIS, 0x7BEF);
}

// Times fn on the saved state, restored (untimed) before every call.
template <class Fn>
void timeFromSnapshot(benchmark::State& state, Fn fn) {
    savePlaySnapshot();
    for (auto _ : state) {
        state.PauseTiming();
        restorePlaySnapshot();
        state.ResumeTiming();
        fn();
    }
    restorePlaySnapshot();
}

void BM_PlayTick5000Balls1500Debris(benchmark::State& state) {
    startBenchLevel(0);
    spawnOpenBalls(5000);
    fillDebris(MAX_PARTICLES);
    timeFromSnapshot(state, [] { updatePlay(); });
    state.counters["balls"] = ballCount;
    state.counters["particles"] = particleCount;
}
BENCHMARK(BM_PlayTick5000Balls1500Debris)->Unit(benchmark::kMillisecond);

// Every ball sits in sand that reaches the bottom, so each one bursts into 98 grains this tick.
void BM_EveryBallDiesInSand(benchmark::State& state) {
    startBenchLevel(0);
    ballCount = 0;
    blit(collisionMap, 0, 200, 240, 120, collisionMap, 0, 0, BLIT_FILL, SAND_COLOR);
    int wanted = (int)state.range(0);
    for (int k = 0; k < wanted; k++) spawnBall(10 + gameRand() % 220, 206 + gameRand() % 50, 0, 512);
    timeFromSnapshot(state, [] { updateBalls(); });
    state.counters["balls"] = (double)wanted;
}
BENCHMARK(BM_EveryBallDiesInSand)->Arg(200)->Arg(MAX_BALLS)->Unit(benchmark::kMillisecond);

void BM_KillBalls5000(benchmark::State& state) {
    startBenchLevel(0);
    spawnOpenBalls(MAX_BALLS);
    applyPowerUp(PU_KILL_BALLS);
    timeFromSnapshot(state, [] { updateEffects(); });
}
BENCHMARK(BM_KillBalls5000)->Unit(benchmark::kMillisecond);

// A tick of 5000 balls with homing off (0) and on (1): the difference is what the pull costs.
void BM_Homing5000BallsLevel98(benchmark::State& state) {
    startBenchLevel(98);
    spawnOpenBalls(MAX_BALLS, 6);  // clear of the blocks: the tick moves and pulls, few blocks break
    if (state.range(0)) applyPowerUp(PU_HOMING);
    int blocks = levelBlockCount;
    timeFromSnapshot(state, [] { updateBalls(); });
    updateBalls();
    state.counters["blocks"] = blocks;
    state.counters["broken"] = blocks - levelBlockCount;
    restorePlaySnapshot();
}
BENCHMARK(BM_Homing5000BallsLevel98)->ArgName("homing")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A full list of debris over the first level's floor: the per-tick particle step alone.
void BM_ParticleStep1500(benchmark::State& state) {
    startBenchLevel(0);
    ballCount = 0;
    fillDebris(MAX_PARTICLES);
    for (int t = 0; t < 20; t++) {
        updateParticles();
        fillDebris(MAX_PARTICLES);
    }
    timeFromSnapshot(state, [] { updateParticles(); });
}
BENCHMARK(BM_ParticleStep1500)->Unit(benchmark::kMicrosecond);

void BM_PlayFramePresented(benchmark::State& state) {
    startBenchLevel(0);
    for (int k = 0; k < 4 && levelBlockCount > 0; k++) destroyBlock(gameRand() % levelBlockCount);
    for (int t = 0; t < 30; t++) updatePlay();
    for (auto _ : state) {
        renderPlay();
        presentFrame(backBuffer);
    }
}
BENCHMARK(BM_PlayFramePresented)->Unit(benchmark::kMicrosecond);

// The title music and nine looping copies of an effect; the game's own voices come back after.
void BM_MixTenVoices(benchmark::State& state) {
    startBenchGame();
    Voice saved[MAX_VOICES];
    int savedCount = voiceCount;
    memcpy(saved, voices, sizeof voices);
    voiceCount = 0;
    setLoopToEnd(14);
    for (int v = 0; v < MAX_VOICES; v++) startVoiceExtra(v == 0 ? 15 : 14, 1);
    for (auto _ : state) mixBuffer();
    memcpy(voices, saved, sizeof voices);
    voiceCount = savedCount;
}
BENCHMARK(BM_MixTenVoices)->Unit(benchmark::kMicrosecond);

}  // namespace
