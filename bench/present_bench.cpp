// The desktop's software scaler against copying the scaled frame (720 x 960 at 3x, 2.76 MB):
// the table scaler, and the one that works the colours out, each raced against memcpy; and a
// frame of play presented by its changes alone.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench_support.h"
#include "platform/sdl_present.h"

namespace {

void BM_ScaleFrame(benchmark::State& state) {
    int scale = (int)state.range(1), pitch = 240 * scale;
    const uint32_t alpha = 0;
    std::vector<uint16_t> frame(240 * 320);
    for (int i = 0; i < 240 * 320; i++) frame[i] = (uint16_t)(i * 40503);
    std::vector<uint32_t> table(65536), out((size_t)pitch * 320 * scale), copy(out.size(), 1);
    for (int p = 0; p < 65536; p++) table[p] = xrgbColor((uint16_t)p, alpha);
    size_t bytes = out.size() * sizeof(uint32_t);
    if (state.range(0) == 0)
        raceMemcpy(
            state, [&] { scaleFrame(frame.data(), WHOLE_FRAME, out.data(), pitch, scale, table.data()); }, out.data(),
            copy.data(), bytes, 4);
    else
        raceMemcpy(
            state, [&] { scaleFrameXrgb(frame.data(), WHOLE_FRAME, nullptr, out.data(), pitch, scale, alpha); },
            out.data(), copy.data(), bytes, 4);
    state.counters["percent_of_a_core_at_60"] = state.counters["path_us"] * 60 / 1e4;
}
// Arguments: 0 the table, 1 worked-out colours; the scale.
BENCHMARK(BM_ScaleFrame)->Args({0, 3})->Args({1, 3})->Args({1, 2})->UseManualTime()->Unit(benchmark::kMicrosecond);

// A frame of play shown after the last: about a thousand pixels changed (falling grains all over
// the lower screen, the ball, the paddle), found, scaled at 3x and given as bands. The frames
// alternate, so every present has the same changes to find. The floor is the whole-frame memcpy
// the full present is raced against.
void BM_PresentChanged(benchmark::State& state) {
    const int scale = 3, pitch = 240 * scale;
    std::vector<uint16_t> frames[2], shown(240 * 320);
    frames[0].resize(240 * 320);
    for (int i = 0; i < 240 * 320; i++) frames[0][i] = (uint16_t)(i / 240 * 97);
    frames[1] = frames[0];
    uint32_t seed = 12345;
    for (int k = 0; k < 1000; k++) {
        seed = seed * 1103515245u + 12345u;
        int y = 80 + (int)(seed >> 8) % 240, x = (int)(seed >> 20) % 240;
        frames[1][y * 240 + x] ^= 0xF81F;
    }
    shown = frames[0];
    std::vector<uint32_t> out((size_t)pitch * 320 * scale), copy(out.size(), 1), rowGroups(320);
    FrameBand bands[MAX_FRAME_BANDS];
    int next = 1, rows = 0, presents = 0;
    raceMemcpy(
        state,
        [&] {
            int count = changedBands(frames[next].data(), shown.data(), rowGroups.data(), bands, MAX_FRAME_BANDS, 8);
            for (int i = 0; i < count; i++) {
                scaleFrameXrgb(frames[next].data(), bands[i], rowGroups.data(), out.data(), pitch, scale, 0);
                rows += bands[i].y1 - bands[i].y0;
            }
            presents++;
            next = 1 - next;
        },
        out.data(), copy.data(), out.size() * sizeof(uint32_t), 4);
    state.counters["percent_of_a_core_at_60"] = state.counters["path_us"] * 60 / 1e4;
    state.counters["band_rows"] = presents ? (double)rows / presents : 0;
}
BENCHMARK(BM_PresentChanged)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
