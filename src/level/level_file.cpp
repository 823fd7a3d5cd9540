#include "level/level_file.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "core/console.h"
#include "core/game_progress.h"
#include "core/loop_state.h"
#include "core/paths.h"
#include "gfx/blit.h"
#include "gfx/color.h"
#include "gfx/image.h"
#include "gfx/surface.h"
#include "level/block_descriptions.h"
#include "level/level_state.h"
#include "level/player_files.h"
#include "sound/sample_bank.h"

Surface* levelSelectImage;

namespace {

// Levels the player has edited live in the player's folder; the shipped one stays untouched.
void userLevelPath(char* path, size_t size, int level) { snprintf(path, size, "%slevel%d.dat", UserDataDir, level); }
void shippedLevelPath(char* path, size_t size, int level) { snprintf(path, size, "%slevel%d.dat", DataDir, level); }

int screenHeight() { return backBuffer ? backBuffer->height : 320; }

void removeRecord(int i) {
    levelBlocks[i] = levelBlocks[levelBlockCount - 1];
    levelBlockCount--;
}

}  // namespace

int readLevelFile(int level) {
    char path[PATH_SIZE + 64];
    userLevelPath(path, sizeof path, level);
    levelBlockCount = 0;
    FILE* f = fopen(path, "rb");
    if (!f) {
        shippedLevelPath(path, sizeof path, level);
        f = fopen(path, "rb");
    }
    if (!f) return 0;
    // The store holds MAX_LEVEL_BLOCKS records; anything after them in the file is ignored.
    std::vector<uint8_t> bytes(MAX_LEVEL_BLOCKS * BLOCK_RECORD_SIZE);
    size_t got = fread(bytes.data(), 1, bytes.size(), f);
    int longer = fgetc(f) != EOF;
    fclose(f);
    if (longer) consolePrint(1, "[WARNING] Level has more than 1000 blocks; the rest are ignored\n", CONSOLE_RED);
    int count = (int)(got / BLOCK_RECORD_SIZE);
    for (int i = 0; i < count; i++) decodeBlockRecord(&bytes[(size_t)i * BLOCK_RECORD_SIZE], &levelBlocks[i]);
    // A trailing partial record is read into the next slot but not counted.
    size_t rest = got % BLOCK_RECORD_SIZE;
    if (rest && count < MAX_LEVEL_BLOCKS) {
        uint8_t partial[BLOCK_RECORD_SIZE];
        encodeBlockRecord(levelBlocks[count], partial);
        memcpy(partial, &bytes[(size_t)count * BLOCK_RECORD_SIZE], rest);
        decodeBlockRecord(partial, &levelBlocks[count]);
    }
    levelBlockCount = count;
    return 1;
}

int loadLevel(int level) {
    pendingTrack = levelMusicTrack(level);
    int set = levelSet(level);
    char name[64];
    snprintf(name, sizeof name, "scheme%d.png", set);
    loadImage(name, &collisionMap);
    snprintf(name, sizeof name, "scheme%dv.png", set);
    loadImage(name, &backgroundImage);
    destroySurface(&blockSheet);
    snprintf(name, sizeof name, "blocks%d.png", set);
    loadImage(name, &blockSheet);
    loadBlockDescriptions(set);

    int variant = colorVariant(level);
    if (collisionMap) applyColorVariant(variant, backgroundImage, collisionMap->width, collisionMap->height);
    if (blockSheet) applyColorVariant(variant, blockSheet, blockSheet->width, blockSheet->height);

    // Without a file the level has no blocks, and the load ends here.
    if (!readLevelFile(level)) return 1;

    // Records below the playfield are dropped, and so are records whose type has no
    // description (every later use would read past the table) and records no ball can ever
    // hit: right of the field or without area, they would keep the level from ending. The
    // last record moves in and the same index is examined again.
    int limit = screenHeight() - 80;
    int fieldWidth = collisionMap ? collisionMap->width : 240;
    for (int i = 0; i < levelBlockCount;) {
        BlockRecord* r = &levelBlocks[i];
        if (r->y > limit) {
            removeRecord(i);
        } else if (r->x >= fieldWidth || r->width == 0 || r->height == 0) {
            consolePrint(1, "[ERROR] Block outside the playfield or without size dropped\n", CONSOLE_RED);
            removeRecord(i);
        } else if (r->type >= blockDescriptionCount) {
            consolePrint(1, "[ERROR] Block of unknown type dropped\n", CONSOLE_RED);
            removeRecord(i);
        } else {
            if (r->powerUp > POWERUP_KINDS) {
                consolePrint(1, "[ERROR] Unknown power-up removed\n", CONSOLE_RED);
                r->powerUp = 0;
            }
            i++;
        }
    }

    indestructibleCount = 0;
    for (int i = 0; i < levelBlockCount; i++)
        if (levelBlocks[i].type == 0) indestructibleCount++;
    ballCount = 0;
    particleCount = 0;
    return 1;
}

int saveLevel(int level) {
    char path[PATH_SIZE + 64];
    userLevelPath(path, sizeof path, level);
    std::vector<uint8_t> bytes((size_t)levelBlockCount * BLOCK_RECORD_SIZE);
    for (int i = 0; i < levelBlockCount; i++) encodeBlockRecord(levelBlocks[i], &bytes[(size_t)i * BLOCK_RECORD_SIZE]);
    if (!savePlayerFile(PLAYER_LEVEL, path, bytes.data(), bytes.size())) {
        consoleLog(1, "[ERROR] Unable to save level.\n");
        return 0;
    }
    return 1;
}

int unloadLevel() {
    ballCount = 0;
    struct {
        Surface** surface;
        const char* line;
    } order[4] = {
        {&collisionMap, "Level Already Unloaded (scheme)\n"},
        {&backgroundImage, "Level Already Unloaded (schemev)\n"},
        {&pristineBackground, "Level Already Unloaded (schemev2)\n"},
        {&blockSheet, "Level Already Unloaded (blocks)\n"},
    };
    for (auto& step : order) {
        if (!*step.surface) {
            consolePrint(1, step.line, CONSOLE_RED);
            return 0;
        }
        destroySurface(step.surface);
    }
    blockDescriptionCount = 0;
    levelBlockCount = 0;
    return 1;
}

void drawLevelThumbnail(int level) {
    Surface* t = createSurface(240, 240);
    int set = levelSet(level);
    char name[64];
    snprintf(name, sizeof name, "blocks%d.png", set);
    loadImage(name, &blockSheet);
    loadBlockDescriptions(set);
    if (!readLevelFile(level) || !blockSheet) {
        levelBlockCount = 0;
        destroySurface(&t);
        destroySurface(&blockSheet);
        return;
    }
    applyColorVariant(colorVariant(level), blockSheet, blockSheet->width, blockSheet->height);

    // Blocks shrunk to 2/5 (240 pixels become 96), each pixel blended in over what is there.
    for (int i = 0; i < levelBlockCount; i++) {
        const BlockRecord& r = levelBlocks[i];
        if (r.y >= 240 || r.type >= blockDescriptionCount) continue;
        const BlockRecord& d = blockDescriptions[r.type];
        for (int j = 0; j < r.width; j++)
            for (int k = 0; k < r.height; k++) {
                int p = getPixel(blockSheet, d.x + j, d.y + k);
                if (p) blendPixelAt(t, (2 * (r.x + j)) / 5, (2 * (r.y + k)) / 5, p, 20);
            }
    }
    // Two halvings in place leave the 24 x 24 miniature in the top-left corner.
    for (int size = 48; size >= 24; size /= 2)
        for (int u = 0; u < size; u++)
            for (int v = 0; v < size; v++) {
                int sr = 0, sg = 0, sb = 0;
                for (int q = 0; q < 4; q++) {
                    int r, g, b;
                    unpackColor(getPixel(t, 2 * u + (q & 1), 2 * v + (q >> 1)), &r, &g, &b);
                    sr += r;
                    sg += g;
                    sb += b;
                }
                setPixel(t, u, v, packColor(sr >> 2, sg >> 2, sb >> 2));
            }
    if (levelSelectImage) blit(levelSelectImage, (level % 10) * 24, (level / 10) * 24, 24, 24, t, 0, 0, BLIT_COPY);
    levelBlockCount = 0;
    destroySurface(&t);
    destroySurface(&blockSheet);
}

void resetLevelData() {
    resetBlockDescriptions();
    destroySurface(&levelSelectImage);
}
