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
#include "platform/regular_file.h"
#include "sound/sample_bank.h"

Surface* levelSelectImage;

namespace {

// Levels the player has edited live in the player's folder; the shipped one stays untouched.
void userLevelPath(char* path, size_t size, int level) { snprintf(path, size, "%slevel%d.dat", UserDataDir, level); }
void shippedLevelPath(char* path, size_t size, int level) { snprintf(path, size, "%slevel%d.dat", DataDir, level); }

// The file readLevelFile read last, and whether it is the player's own copy.
char levelPath[PATH_SIZE + 64];
int levelFromPlayer;

// A damaged edited level is kept beside itself before the editor can write over it; a damaged
// shipped level is told on stderr.
void tellLevelDamage(const char* why) {
    if (levelFromPlayer) keepDamagedFile(PLAYER_LEVEL, levelPath, why);
    else tellBadDataFile(levelPath, why);
}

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
    // The store holds MAX_LEVEL_BLOCKS records; anything after them in the file is ignored.
    std::vector<uint8_t> bytes;
    int longer = 0;
    levelFromPlayer = loadPlayerFile(PLAYER_LEVEL, path, MAX_LEVEL_BLOCKS * BLOCK_RECORD_SIZE, &bytes, &longer) ==
                      PLAYER_FILE_READ;
    if (!levelFromPlayer) {
        // No edited copy, or one that cannot be read (the player has been told): the shipped level.
        shippedLevelPath(path, sizeof path, level);
        int error = 0;
        int result = readRegularFile(path, MAX_LEVEL_BLOCKS * BLOCK_RECORD_SIZE, &bytes, &longer, &error);
        if (result == READ_FAILED) tellBadDataFile(path, fileErrorText(error));
        if (result != READ_OK) return 0;
    }
    snprintf(levelPath, sizeof levelPath, "%s", path);
    if (longer) {
        consolePrint(1, "[WARNING] Level has more than 1000 blocks; the rest are ignored\n", CONSOLE_RED);
        tellLevelDamage("it has more than 1000 blocks; the rest are ignored");
    }
    size_t got = bytes.size();
    int count = (int)(got / BLOCK_RECORD_SIZE);
    for (int i = 0; i < count; i++) decodeBlockRecord(&bytes[(size_t)i * BLOCK_RECORD_SIZE], &levelBlocks[i]);
    // A trailing partial record is read into the next slot but not counted.
    size_t rest = got % BLOCK_RECORD_SIZE;
    if (rest && count < MAX_LEVEL_BLOCKS) {
        uint8_t partial[BLOCK_RECORD_SIZE];
        encodeBlockRecord(levelBlocks[count], partial);
        memcpy(partial, &bytes[(size_t)count * BLOCK_RECORD_SIZE], rest);
        decodeBlockRecord(partial, &levelBlocks[count]);
        tellLevelDamage("its last block record is cut short");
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
    int dropped = 0;
    for (int i = 0; i < levelBlockCount;) {
        BlockRecord* r = &levelBlocks[i];
        if (r->y > limit) {
            removeRecord(i);
        } else if (r->x >= fieldWidth || r->width == 0 || r->height == 0) {
            consolePrint(1, "[ERROR] Block outside the playfield or without size dropped\n", CONSOLE_RED);
            removeRecord(i);
            dropped++;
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

    if (dropped) tellLevelDamage("blocks outside the playfield or without size were dropped");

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
    // Only the part inside the field and inside the block sheet is drawn: the rest lands nowhere.
    for (int i = 0; i < levelBlockCount; i++) {
        const BlockRecord& r = levelBlocks[i];
        if (r.y >= 240 || r.x >= 240 || r.type >= blockDescriptionCount) continue;
        const BlockRecord& d = blockDescriptions[r.type];
        int w = r.width, h = r.height;
        if (w > 240 - r.x) w = 240 - r.x;
        if (h > 240 - r.y) h = 240 - r.y;
        if (w > blockSheet->width - d.x) w = blockSheet->width - d.x;
        if (h > blockSheet->height - d.y) h = blockSheet->height - d.y;
        for (int j = 0; j < w; j++)
            for (int k = 0; k < h; k++) {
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
