// Speed of the per-tick and per-frame work: a play tick of level 1 with debris flying, a whole
// play frame presented, the sound mix of one buffer, and the blitter's common modes.
#include <benchmark/benchmark.h>
#include "core/random.h"

#include <cstdio>
#include <cstdlib>

#include "gfx/blit.h"
#include "gfx/display.h"
#include "gfx/image.h"
#include "gfx/surface.h"
#include "level/level_file.h"
#include "platform/platform.h"
#include "play/blocks.h"
#include "play/particles.h"
#include "play/play_modes.h"
#include "play/play_state.h"
#include "screens/flow_state.h"
#include "screens/intro_screens.h"
#include "screens/mode_machine.h"
#include "shell/main_loop.h"
#include "sound/mixer.h"
#include "sound/sample_bank.h"

namespace {

uint16_t frameMemory[240 * 320];

void startGame() {
    static int started = 0;
    if (started) return;
    started = 1;
    resetPlatformOptions();
    platformOptions.headless = 1;
    platformInit();
    GXDisplayProperties p = {240, 320, 2, 480, 16, 0x88};
    describeDisplay(p, frameMemory, "bench");
    buildGammaTable(128);
    snprintf(DataDir, sizeof DataDir, "%s/Data/", ZAPBLOK_BUILD_DIR);
    snprintf(SoundDir, sizeof SoundDir, "%s/Sound/", ZAPBLOK_BUILD_DIR);
    backBuffer = createSurface(240, 320);
    startTiming();
    initGame();
    loadImage("sprites.png", &spriteSheet);
    loadImage("icons.png", &iconSheet);
    loadImage("power-ups.png", &powerUpSheet);
    seedGameRand(1);
}

// Level 1 in play with a few blocks broken.
void startLevelOne() {
    startGame();
    currentLevel = 0;
    difficulty = 1;
    hintsEnabled = 0;
    updateNewGame();
    enterLevelStart();
    stateTimer = -10;
    for (int k = 0; k < 4 && levelBlockCount > 0; k++) destroyBlock(gameRand() % levelBlockCount);
}

void BM_PlayTickWithDebris(benchmark::State& state) {
    startLevelOne();
    for (auto _ : state) {
        updateTick++;
        updatePlay();
        // Keep a thousand grains or more in the air, as when big blocks break.
        while (particleCount < 1000)
            addParticle(20 + gameRand() % 200, 60 + gameRand() % 60, ((gameRand() & 1023) - 512) * 4, ((gameRand() & 1023) - 512) * 4,
                        PARTICLE_DEBRIS, 0x7BEF);
        if (ballCount == 0) serveBall();
    }
    state.counters["particles"] = particleCount;
}
BENCHMARK(BM_PlayTickWithDebris);

void BM_PlayFramePresented(benchmark::State& state) {
    startLevelOne();
    for (int t = 0; t < 30; t++) updatePlay();
    for (auto _ : state) {
        renderPlay();
        presentFrame(backBuffer);
    }
}
BENCHMARK(BM_PlayFramePresented);

void BM_MixTenVoices(benchmark::State& state) {
    startGame();
    loadSample("electron.raw", 14, GROUP_EFFECTS);
    loadSampleDoubled("coolcat.raw", 15, GROUP_MUSIC);
    setLoopToEnd(15);
    setLoopToEnd(14);
    appActive = 1;
    for (int v = 0; v < 10; v++) startVoiceExtra(v == 0 ? 15 : 14, 1);
    for (auto _ : state) mixBuffer();
}
BENCHMARK(BM_MixTenVoices);

void BM_Blit(benchmark::State& state) {
    startGame();
    Surface* sprite = createSurface(64, 64);
    for (int y = 0; y < 64; y++)
        for (int x = 0; x < 64; x++) setPixel(sprite, x, y, (x ^ y) & 1 ? 0x7BEF : 0);
    int mode = (int)state.range(0);
    for (auto _ : state) blit(backBuffer, 80, 100, 64, 64, sprite, 0, 0, mode, 128);
    destroySurface(&sprite);
}
BENCHMARK(BM_Blit)->Arg(BLIT_COPY)->Arg(BLIT_KEYED)->Arg(BLIT_ALPHA)->Arg(BLIT_ADD);

}  // namespace

BENCHMARK_MAIN();
