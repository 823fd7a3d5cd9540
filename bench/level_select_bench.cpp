// The level select's thumbnails: a hostile edited level of 1000 blocks reaching far out of the
// field (each record up to 255 x 255 pixels) is drawn in about the time of a shipped one.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "bench_support.h"
#include "core/paths.h"
#include "level/block_record.h"
#include "level/level_file.h"
#include "level/level_state.h"

namespace {

enum { HOSTILE_LEVEL = 77 };

void writeHostileLevel() {
    std::vector<uint8_t> bytes(MAX_LEVEL_BLOCKS * BLOCK_RECORD_SIZE);
    for (int i = 0; i < MAX_LEVEL_BLOCKS; i++) {
        BlockRecord r = BlockRecord();
        r.x = (uint16_t)(200 + i % 40);
        r.y = (uint16_t)(100 + i % 100);
        r.type = 1;
        r.width = r.height = 255;
        encodeBlockRecord(r, &bytes[(size_t)i * BLOCK_RECORD_SIZE]);
    }
    char path[PATH_SIZE + 64];
    snprintf(path, sizeof path, "%slevel%d.dat", UserDataDir, HOSTILE_LEVEL);
    FILE* f = fopen(path, "wb");
    if (!f) return;
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
}

void BM_Thumbnail(benchmark::State& state) {
    startBenchGame();
    int level = (int)state.range(0);
    if (level == HOSTILE_LEVEL) writeHostileLevel();
    for (auto _ : state) drawLevelThumbnail(level);
}
BENCHMARK(BM_Thumbnail)->ArgName("level")->Arg(0)->Arg(HOSTILE_LEVEL)->Unit(benchmark::kMillisecond);

}  // namespace
