// A level file: loading keeps only blocks a ball can hit, a saved level reloads to the same
// records, and the thumbnail reads the raw file.
#include <cstring>

#include "fuzz_support.h"
#include "gfx/surface.h"
#include "level/block_descriptions.h"
#include "level/level_file.h"
#include "play/play_state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static int ready = 0;
    if (!ready) {
        fuzzSetUp();
        fuzzWritePicture("blocks1.png", 40, 20);
        // The field's full width but only a few rows: loading reads the width, and small
        // pictures keep each run quick.
        fuzzWritePicture("scheme1.png", 240, 4);
        fuzzWritePicture("scheme1v.png", 240, 4);
        const char* types = "[block,0,0,20,10]\n[block,20,0,10,10]\n[block,30,0,5,5]\n";
        fuzzWriteFile("blocks1.txt", (const uint8_t*)types, strlen(types));
        levelSelectImage = createSurface(240, 240);
        ready = 1;
    }
    fuzzWriteFile("level0.dat", data, size);
    loadLevel(0);
    FUZZ_CHECK(levelBlockCount >= 0 && levelBlockCount <= MAX_LEVEL_BLOCKS);
    int indestructible = 0;
    for (int i = 0; i < levelBlockCount; i++) {
        const BlockRecord& r = levelBlocks[i];
        FUZZ_CHECK(r.x < 240 && r.y <= 240 && r.width > 0 && r.height > 0);
        FUZZ_CHECK(r.type < blockDescriptionCount && r.powerUp <= POWERUP_KINDS);
        indestructible += r.type == 0;
    }
    FUZZ_CHECK(indestructible == indestructibleCount);

    static BlockRecord kept[MAX_LEVEL_BLOCKS];
    int keptCount = levelBlockCount;
    memcpy(kept, levelBlocks, sizeof(BlockRecord) * keptCount);
    FUZZ_CHECK(saveLevel(0) == 1);
    FUZZ_CHECK(readLevelFile(0) == 1);
    FUZZ_CHECK(levelBlockCount == keptCount);
    FUZZ_CHECK(memcmp(kept, levelBlocks, sizeof(BlockRecord) * keptCount) == 0);
    FUZZ_CHECK(unloadLevel() == 0);  // no pristine background outside play: it stops there
    destroySurface(&blockSheet);

    fuzzWriteFile("level0.dat", data, size);
    drawLevelThumbnail(0);
    FUZZ_CHECK(levelBlockCount == 0 && blockSheet == nullptr);
    return 0;
}
