// The blitter's modes against memcpy of the same bytes, timed side by side: a full-screen
// rectangle and a 64 x 64 sprite, the source a checkerboard of ink and black.
#include <benchmark/benchmark.h>

#include <cstring>

#include "bench_support.h"
#include "gfx/blit.h"
#include "gfx/surface.h"
#include "shell/main_loop.h"

namespace {

enum { SIZE_SPRITE = 0, SIZE_SCREEN = 1 };

void BM_BlitAgainstMemcpy(benchmark::State& state) {
    startBenchGame();
    int mode = (int)state.range(0);
    int w = state.range(1) == SIZE_SCREEN ? backBuffer->width : 64;
    int h = state.range(1) == SIZE_SCREEN ? backBuffer->height : 64;
    Surface* source = createSurface(w, h);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) setPixel(source, x, y, (x ^ y) & 1 ? 0x7BEF + (x & 7) : 0);
    int param = mode == BLIT_ADD ? -6 : mode == BLIT_SPARKLE ? 15 : mode == BLIT_FILL ? 0x1234 : 128;
    int dx = (backBuffer->width - w) / 2, dy = (backBuffer->height - h) / 2;
    size_t bytes = (size_t)w * h * sizeof(uint16_t);
    int batch = 1 + (int)((1 << 18) / bytes);
    raceMemcpy(
        state, [&] { blit(backBuffer, dx, dy, w, h, source, 0, 0, mode, param); }, backBuffer->pixelBlock,
        source->pixelBlock, bytes, batch);
    destroySurface(&source);
}

void blitCases(benchmark::internal::Benchmark* b) {
    const int modes[] = {BLIT_COPY, BLIT_KEYED, BLIT_SILHOUETTE, BLIT_FILL, BLIT_ALPHA, BLIT_ADD, BLIT_SPARKLE};
    for (int mode : modes)
        for (int size : {SIZE_SCREEN, SIZE_SPRITE}) b->Args({mode, size});
    b->ArgNames({"mode", "screen"})->UseManualTime()->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_BlitAgainstMemcpy)->Apply(blitCases);

}  // namespace
