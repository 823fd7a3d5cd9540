// The desktop's software scaler against copying the scaled frame (720 x 960 at 3x, 2.76 MB):
// the table scaler, and the one that works the colours out, each raced against memcpy.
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
        raceMemcpy(state, [&] { scaleFrame(frame.data(), WHOLE_FRAME, out.data(), pitch, scale, table.data()); }, out.data(),
                   copy.data(), bytes, 4);
    else
        raceMemcpy(state, [&] { scaleFrameXrgb(frame.data(), WHOLE_FRAME, out.data(), pitch, scale, alpha); }, out.data(),
                   copy.data(), bytes, 4);
    state.counters["percent_of_a_core_at_60"] = state.counters["path_us"] * 60 / 1e4;
}
// Arguments: 0 the table, 1 worked-out colours; the scale.
BENCHMARK(BM_ScaleFrame)->Args({0, 3})->Args({1, 3})->Args({1, 2})->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
