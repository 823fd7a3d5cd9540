// The generated block sets and levels, read through the game's own loaders.
#include <gtest/gtest.h>

#include <set>

#include "gfx/color.h"
#include "gfx/image.h"
#include "level/block_descriptions.h"
#include "level/level_file.h"
#include "level/playfield.h"
#include "level_fixtures.h"
#include "play/play_state.h"
#include "screens/mode_machine.h"

namespace {

// Each test starts from a reset game whose data folder is the built one, so files load by bare
// name into the game's globals. The loops destroy or unload what a pass loaded before the next
// pass fills the same globals.
class GeneratedDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetGameForTest();
        backBuffer = createSurface(240, 320);
        snprintf(DataDir, sizeof DataDir, "%s", buildDataDir().c_str());
        consoleLevel = 1;
    }
};

TEST_F(GeneratedDataTest, BlockSetsHoldPaddlePiecesAndTheirBlockTypes) {
    for (int set = 1; set <= 5; set++) {
        SCOPED_TRACE(set);
        loadBlockDescriptions(set);
        ASSERT_GE(blockDescriptionCount, 12);
        char name[32];
        snprintf(name, sizeof name, "blocks%d.png", set);
        loadImage(name, &blockSheet);
        ASSERT_NE(blockSheet, nullptr);
        // The paddle's middle piece is drawn without a key, so every pixel must have colour.
        for (int x = 13; x < 16; x++)
            for (int y = 1; y < 8; y++) EXPECT_NE(getPixel(blockSheet, x, y), 0);
        // Each end piece is 4 x 11, or 44 pixels, in columns 9-12 and 16-19 on either side of the
        // middle piece. At least 31 must be non-zero, which leaves up to 13 transparent ones for
        // shaping the corners.
        int leftInk = 0, rightInk = 0;
        for (int x = 0; x < 4; x++)
            for (int y = 0; y < 11; y++) {
                leftInk += getPixel(blockSheet, 9 + x, y) != 0;
                rightInk += getPixel(blockSheet, 16 + x, y) != 0;
            }
        EXPECT_GT(leftInk, 30);
        EXPECT_GT(rightInk, 30);
        // Widths keep only their low 8 bits, so 255 is a safe start for the minimum.
        int smallest = 255, widest = 0;
        for (int t = 0; t < blockDescriptionCount; t++) {
            const BlockRecord& d = blockDescriptions[t];
            if (d.width < smallest) smallest = d.width;
            if (d.width > widest) widest = d.width;
            // Sprites lie in the sheet, clear of the paddle pieces.
            EXPECT_LE(d.x + d.width, blockSheet->width);
            EXPECT_LE(d.y + d.height, blockSheet->height);
            // The end pieces reach column 19 and row 10. A sprite at (24, 0) or (0, 12) passes,
            // while one at (20, 0) fails even though it would not touch them.
            EXPECT_TRUE(d.y >= 12 || d.x >= 24) << t;
        }
        EXPECT_EQ(smallest, 5);
        EXPECT_GT(widest, 20);
        destroySurface(&blockSheet);
    }
}

TEST_F(GeneratedDataTest, CollisionMapsHoldOnlyWallsAndLeaveThePaddleZoneOpen) {
    for (int set = 1; set <= 5; set++) {
        SCOPED_TRACE(set);
        char name[32];
        snprintf(name, sizeof name, "scheme%d.png", set);
        loadImage(name, &collisionMap);
        snprintf(name, sizeof name, "scheme%dv.png", set);
        loadImage(name, &backgroundImage);
        ASSERT_NE(collisionMap, nullptr);
        ASSERT_NE(backgroundImage, nullptr);
        ASSERT_EQ(collisionMap->width, 240);
        ASSERT_EQ(collisionMap->height, 320);
        int walls = 0;
        for (int x = 0; x < 240; x++)
            for (int y = 0; y < 320; y++) {
                int p = getPixel(collisionMap, x, y), r, g, b;
                unpackColor(p, &r, &g, &b);
                if (p == 0) continue;
                walls++;
                ASSERT_TRUE(r == 0 && g == 0 && b > 0) << x << "," << y;
                // From row 200 down, walls may stand only in columns 0-3 and 236-239.
                if (y >= 200) {
                    ASSERT_TRUE(x < 4 || x >= 236) << x << "," << y;
                }
                // The shown picture draws something on every wall pixel.
                ASSERT_NE(getPixel(backgroundImage, x, y), 0);
            }
        // This demands more than two 4-pixel side strips of full height, 2560 pixels. Rows 200-319
        // can supply at most 960 of them, so over 1600 must lie higher up.
        EXPECT_GT(walls, 320 * 8);
        destroySurface(&collisionMap);
        destroySurface(&backgroundImage);
    }
}

TEST_F(GeneratedDataTest, EveryLevelLoadsWholeAndItsBlocksStampWithoutOverlap) {
    // Counts the levels in which a kind occurs, not the blocks carrying it; the per-level set
    // below removes duplicates.
    int kindLevels[POWERUP_KINDS] = {0};
    int firstTen = 0, lastTen = 0;
    for (int level = 0; level < 100; level++) {
        SCOPED_TRACE(level);
        std::vector<uint8_t> bytes = readBytes(buildDataDir() + "level" + std::to_string(level) + ".dat");
        ASSERT_EQ(bytes.size() % 12, 0u);
        // Empties the transcript before loading, so that an error found in it belongs to this
        // level.
        resetConsole();
        consoleLevel = 1;
        loadLevel(level);
        ASSERT_NE(collisionMap, nullptr);
        ASSERT_NE(blockSheet, nullptr);
        EXPECT_EQ(consoleTranscript().find("[ERROR]"), std::string::npos);
        ASSERT_EQ(levelBlockCount, (int)bytes.size() / 12);  // nothing dropped
        // At least one block must be destructible.
        ASSERT_GT(levelBlockCount, indestructibleCount);
        if (level < 10) firstTen += levelBlockCount;
        if (level >= 90) lastTen += levelBlockCount;
        std::set<int> kinds;
        int opaque = 0;
        for (int i = 0; i < levelBlockCount; i++) {
            const BlockRecord& r = levelBlocks[i];
            const BlockRecord& d = blockDescriptions[r.type];
            EXPECT_EQ(r.width, d.width);
            EXPECT_EQ(r.height, d.height);
            EXPECT_LE(r.x + r.width, 240);
            EXPECT_LE(r.y + r.height, 240);
            // Records store the kind plus one, with 0 for no power-up: a stored 7 is kind 6.
            if (r.powerUp) kinds.insert(r.powerUp - 1);
            for (int u = 0; u < r.width; u++)
                for (int v = 0; v < r.height; v++) {
                    // Transparent sprite pixels may lie over a wall, so only opaque ones are
                    // counted and checked.
                    if (!getPixel(blockSheet, d.x + u, d.y + v)) continue;
                    opaque++;
                    // This has to run before drawPlayfield(), which stamps block marks into the
                    // same collision map.
                    ASSERT_EQ(getPixel(collisionMap, r.x + u, r.y + v), 0) << "block " << i << " on a wall";
                }
        }
        for (int k : kinds) kindLevels[k]++;
        playfieldImage = createSurface(240, 320);
        nextMode = MODE_PLAY;
        drawPlayfield();
        int marked = 0;
        for (int x = 0; x < 240; x++)
            for (int y = 0; y < 320; y++) marked += getPixel(collisionMap, x, y) == BLOCK_MARK_COLOR;
        // A map pixel is marked once however many blocks cover it. Two solid 8 x 8 blocks sharing
        // a 3 x 8 strip give 128 opaque pixels but only 104 marked.
        EXPECT_EQ(marked, opaque) << "blocks overlap";
        destroySurface(&playfieldImage);
        pristineBackground = createSurface(1, 1);
        ASSERT_EQ(unloadLevel(), 1);
    }
    for (int k = 0; k < POWERUP_KINDS; k++) EXPECT_GE(kindLevels[k], 3) << "power-up kind " << k;
    // Compares block totals of levels 90-99 and 0-9: with 300 in the first ten, the last ten need
    // at least 601.
    EXPECT_GT(lastTen, 2 * firstTen);
}

}  // namespace
