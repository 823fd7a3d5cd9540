// Shared set-up of the benchmarks: the real game started headless in a private home, levels
// entered directly, a snapshot of a play state so every timed tick starts from the same one,
// and the clock that times a path against memcpy side by side.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstring>

// The game started as a headless run starts it (seed 1), its home a private copy of the
// generated data, and the intros played until the title menu. Once per process.
void startBenchGame();
// A new game at the given level (difficulty 1, hints off), in play with the ball served.
void startBenchLevel(int level);

// Everything a play tick changes: balls, particles, blocks, the level's pictures, the counters.
void savePlaySnapshot();
void restorePlaySnapshot();

// Wall-clock seconds from a monotonic clock.
double benchSeconds();

// Times path() and a memcpy of the same number of bytes in alternation, `batch` calls of each
// per iteration, the order swapped every iteration, so both see the same machine at the same
// moment. The benchmark's time is the path's (per batch); the counter "ratio" is path / memcpy.
template <class Path>
void raceMemcpy(benchmark::State& state, Path path, void* to, const void* from, size_t bytes, int batch) {
    double pathSeconds = 0, memcpySeconds = 0;
    int pathFirst = 1;
    for (auto _ : state) {
        for (int half = 0; half < 2; half++) {
            double start = benchSeconds();
            if ((half == 0) == (pathFirst == 1)) {
                for (int k = 0; k < batch; k++) path();
                benchmark::ClobberMemory();
                double t = benchSeconds() - start;
                pathSeconds += t;
                state.SetIterationTime(t);
            } else {
                for (int k = 0; k < batch; k++) {
                    memcpy(to, from, bytes);
                    benchmark::ClobberMemory();
                }
                memcpySeconds += benchSeconds() - start;
            }
        }
        pathFirst = !pathFirst;
    }
    state.counters["ratio"] = memcpySeconds > 0 ? pathSeconds / memcpySeconds : 0;
    state.counters["memcpy_us"] = memcpySeconds * 1e6 / (double)state.iterations() / batch;
    state.counters["path_us"] = pathSeconds * 1e6 / (double)state.iterations() / batch;
}
