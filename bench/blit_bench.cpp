// The blitter's modes against memcpy of the same bytes, timed side by side: a full-screen
// rectangle and a 64 x 64 sprite, the source a checkerboard of ink and black.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "bench_support.h"
#include "gfx/blit.h"
#include "gfx/surface.h"
#include "shell/main_loop.h"

namespace {

void raceBlit(benchmark::State& state, int mode, int w, int h) {
    startBenchGame();
    Surface* source = createSurface(w, h);
    // Every other pixel is inked, and x & 7 varies the ink from 0x7BEF to 0x7BF6, so the keyed
    // modes meet both empty pixels and changing colours.
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) setPixel(source, x, y, (x ^ y) & 1 ? 0x7BEF + (x & 7) : 0);
    // Add lowers each source component by 6 first, sparkle masks its draws to 0..15, and alpha
    // weighs the source at about half. Copy and keyed ignore the 128 they get.
    int param = mode == BLIT_ADD ? -6 : mode == BLIT_SPARKLE ? 15 : mode == BLIT_FILL ? 0x1234 : 128;
    int dx = (backBuffer->width - w) / 2, dy = (backBuffer->height - h) / 2;
    size_t bytes = (size_t)w * h * sizeof(uint16_t);
    // Small blits are repeated so that one timing covers at least 256 KB: the screen's 153600
    // bytes give 2 calls, the sprite's 8192 give 33.
    int batch = 1 + (int)((1 << 18) / bytes);
    raceMemcpy(
        state, [&] { blit(backBuffer, dx, dy, w, h, source, 0, 0, mode, param); }, backBuffer->pixelBlock,
        source->pixelBlock, bytes, batch);
    destroySurface(&source);
}

// Named BM_Blit/<mode>/<screen or sprite>.
int registerBlits() {
    struct Mode {
        const char* name;
        int mode;
    } modes[] = {{"copy", BLIT_COPY}, {"keyed", BLIT_KEYED}, {"silhouette", BLIT_SILHOUETTE}, {"fill", BLIT_FILL},
                 {"alpha", BLIT_ALPHA}, {"add", BLIT_ADD}, {"sparkle", BLIT_SPARKLE}};
    for (const Mode& m : modes)
        for (int screen = 1; screen >= 0; screen--) {
            std::string name = std::string("BM_Blit/") + m.name + (screen ? "/screen" : "/sprite64");
            int mode = m.mode, w = screen ? 240 : 64, h = screen ? 320 : 64;
            // Captured by value, because the loop's variables are gone when the benchmark runs.
            benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& state) { raceBlit(state, mode, w, h); })
                ->UseManualTime()
                ->Unit(benchmark::kMicrosecond);
        }
    return 1;
}
// The initialiser runs before main, so the benchmarks are registered before the library looks for
// them.
int blitsRegistered = registerBlits();

}  // namespace
