/*
 * Checks how level files are read, saved, unloaded and drawn as thumbnails, using a temporary data
 * folder with small solid-colour pictures. The fixture resets the game and writes the pictures and
 * block descriptions; a test then adds its own level file, makes the call and inspects the global
 * block store, counters, surfaces and console text. Records are 12 bytes long, and loading sorts
 * out the unusable ones by moving the last record into the gap. Several tests put stale values
 * into the globals first, so that a pass shows the call itself set or spared them.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "gfx/color.h"
#include "level/block_descriptions.h"
#include "level/level_file.h"
#include "level_fixtures.h"
#include "play/play_state.h"
#include "sound/sample_bank.h"

namespace {

// A data folder with set 1 and set 2: a 40 x 20 block sheet, three block types and schemes.
class LevelFileTest : public ::testing::Test {
protected:
    // Ends with a path separator, since file names are appended to it directly.
    std::string dir;
    void SetUp() override {
        resetGameForTest();
        backBuffer = createSurface(240, 320);
        dir = useTempDataDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        for (int set = 1; set <= 2; set++) {
            std::string n = std::to_string(set);
            writeSolidPng(dir + "blocks" + n + ".png", 40, 20, packColor(31, 0, 0));
            // Three types, numbered 0 to 2 in this order, so 3 is the first unknown type number.
            writeText(dir + "blocks" + n + ".txt", "[block,0,0,20,10]\n[block,20,0,10,10]\n[block,30,0,5,5]\n");
            // The plain scheme picture is black and the v picture blue, so a pixel tells which of
            // the two a surface was loaded from.
            writeSolidPng(dir + "scheme" + n + ".png", 240, 320, 0);
            writeSolidPng(dir + "scheme" + n + "v.png", 240, 320, packColor(0, 0, 31));
        }
    }
};

// 30 bytes are two whole 12-byte records and 6 bytes over. The second record starts at byte 12, so
// its width and height lie at 17 and 18. Both have type 0, which counts as indestructible, hence
// the count of 2.
TEST_F(LevelFileTest, PartialTrailingRecordIsNotCounted) {
    std::vector<uint8_t> bytes(30, 0);
    // The sizes must not stay zero, because the loader drops blocks without width or height.
    for (int at : {5, 6, 17, 18}) bytes[at] = 10;  // both records 10 x 10
    bytes[12] = 7;                                // second record: x = 7
    writeBytes(dir + "level3.dat", bytes);
    EXPECT_EQ(loadLevel(3), 1);
    EXPECT_EQ(levelBlockCount, 2);
    EXPECT_EQ(levelBlocks[1].x, 7);
    EXPECT_EQ(indestructibleCount, 2);
}

TEST_F(LevelFileTest, RecordsBelowThePlayfieldAreDroppedByMovingTheLastIn) {
    BlockRecord r1 = makeBlock(0, 10, 1, 10, 10), r2 = makeBlock(20, 300, 1, 10, 10);
    BlockRecord r3 = makeBlock(40, 240, 1, 10, 10), r4 = makeBlock(60, 241, 1, 10, 10);
    BlockRecord r5 = makeBlock(80, 30, 2, 5, 5);
    writeLevelFile(dir, 4, {r1, r2, r3, r4, r5});
    // Stale counts that a completed load has to clear.
    ballCount = 3;
    particleCount = 9;
    loadLevel(4);
    // r5 moves into r2's slot; r3 at y 240 stays, r4 at y 241 is the last and just goes.
    ASSERT_EQ(levelBlockCount, 3);
    EXPECT_TRUE(sameBlock(levelBlocks[0], r1));
    EXPECT_TRUE(sameBlock(levelBlocks[1], r5));
    EXPECT_TRUE(sameBlock(levelBlocks[2], r3));
    EXPECT_EQ(indestructibleCount, 0);
    EXPECT_EQ(ballCount, 0);
    EXPECT_EQ(particleCount, 0);
}

// With r2 gone, the last record r4 takes slot 1 and so comes before r3. The moved r4 must still be
// counted: r1 and r4 are the two blocks of type 0.
TEST_F(LevelFileTest, DropKeepsTheOrderOfTheRemainingRecords) {
    BlockRecord r1 = makeBlock(0, 10, 0, 20, 10), r2 = makeBlock(20, 300, 1, 10, 10);
    BlockRecord r3 = makeBlock(40, 50, 1, 10, 10), r4 = makeBlock(60, 60, 0, 20, 10);
    writeLevelFile(dir, 5, {r1, r2, r3, r4});
    loadLevel(5);
    ASSERT_EQ(levelBlockCount, 3);
    EXPECT_TRUE(sameBlock(levelBlocks[0], r1));
    EXPECT_TRUE(sameBlock(levelBlocks[1], r4));
    EXPECT_TRUE(sameBlock(levelBlocks[2], r3));
    EXPECT_EQ(indestructibleCount, 2);
}

// The two unknown types, 3 and 255, lose the whole block, while an unknown power-up costs the
// block just its power-up. When stray is dropped, odd moves into slot 1, which is why x 60 is
// expected there.
TEST_F(LevelFileTest, UnknownBlockTypesAreDroppedAndUnknownPowerUpsCleared) {
    BlockRecord known = makeBlock(0, 10, 2, 5, 5, 22), stray = makeBlock(20, 10, 3, 10, 10);
    BlockRecord far = makeBlock(40, 10, 255, 10, 10), odd = makeBlock(60, 10, 1, 10, 10, 23);
    writeLevelFile(dir, 6, {known, stray, far, odd});
    loadLevel(6);
    ASSERT_EQ(levelBlockCount, 2);
    EXPECT_TRUE(sameBlock(levelBlocks[0], known));  // power-up 22 is kind 21, the last one
    EXPECT_EQ(levelBlocks[1].x, 60);
    EXPECT_EQ(levelBlocks[1].powerUp, 0);
    std::string log = consoleTranscript();
    EXPECT_NE(log.find("[ERROR] Block of unknown type dropped"), std::string::npos);
    EXPECT_NE(log.find("[ERROR] Unknown power-up removed"), std::string::npos);
}

TEST_F(LevelFileTest, BlocksNoBallCanHitAreDroppedWithAConsoleLine) {
    struct Case {
        BlockRecord block;
        int kept;
    } cases[] = {
        {makeBlock(0, 10, 1, 10, 10), 1},
        {makeBlock(235, 10, 1, 10, 10), 1},  // partly inside: its left part can be hit
        {makeBlock(240, 10, 1, 10, 10), 0},  // right of the field
        {makeBlock(65535, 10, 1, 10, 10), 0},
        {makeBlock(20, 10, 1, 0, 10), 0},  // no width
        {makeBlock(40, 10, 1, 10, 0), 0},  // no height
    };
    std::vector<BlockRecord> blocks;
    for (const Case& c : cases) blocks.push_back(c.block);
    writeLevelFile(dir, 9, blocks);
    loadLevel(9);
    int kept = 0;
    // Dropping reorders the store, so each case is searched for by content instead of by index.
    for (const Case& c : cases) {
        int found = 0;
        for (int i = 0; i < levelBlockCount; i++) found |= sameBlock(levelBlocks[i], c.block);
        EXPECT_EQ(found, c.kept) << "block at x " << c.block.x << ", " << (int)c.block.width << " x " << (int)c.block.height;
        kept += c.kept;
    }
    EXPECT_EQ(levelBlockCount, kept);
    EXPECT_EQ(countOccurrences(consoleTranscript(), "[ERROR] Block outside the playfield or without size dropped"), 4);
}

TEST_F(LevelFileTest, OnlyTheFirstThousandRecordsOfALongFileAreRead) {
    std::vector<BlockRecord> blocks;
    // x stays below 200 and the size is not zero, so no record is dropped and the store fills up
    // to the limit.
    for (int i = 0; i < 1005; i++) blocks.push_back(makeBlock(i % 200, 100, 1, 10, 10));
    writeLevelFile(dir, 7, blocks);
    // Clears the last slot, so the 199 expected there (999 % 200) can only come from this load.
    levelBlocks[MAX_LEVEL_BLOCKS - 1].x = 0;
    loadLevel(7);
    EXPECT_EQ(levelBlockCount, MAX_LEVEL_BLOCKS);
    EXPECT_EQ(levelBlocks[MAX_LEVEL_BLOCKS - 1].x, 999 % 200);
}

// The load ends where the file fails to open: the counters that follow it are left alone.
TEST_F(LevelFileTest, MissingLevelFileGivesAnEmptyLevel) {
    levelBlockCount = 5;
    indestructibleCount = 4;
    ballCount = 2;
    particleCount = 7;
    // A missing file still returns 1: the surfaces and block descriptions are in place by then,
    // and the level just has no blocks.
    EXPECT_EQ(loadLevel(8), 1);
    EXPECT_EQ(levelBlockCount, 0);
    EXPECT_EQ(indestructibleCount, 4);
    EXPECT_EQ(ballCount, 2);
    EXPECT_EQ(particleCount, 7);
    EXPECT_NE(collisionMap, nullptr);
    EXPECT_NE(blockSheet, nullptr);
    EXPECT_EQ(blockDescriptionCount, 3);
}

TEST_F(LevelFileTest, Level57UsesSetOneVariantTwoAndTrackFour) {
    EXPECT_EQ(levelSet(57), 1);
    EXPECT_EQ(colorVariant(57), 2);
    EXPECT_EQ(levelSet(17), 2);
    EXPECT_EQ(levelSet(99), 5);
    loadLevel(57);
    EXPECT_EQ(pendingTrack, 4);
    // Variant 2 swaps red and green in the sheet and the shown picture, not the collision map.
    int r, g, b;
    // The sheet is pure red on disk, so no red and some green proves the swap.
    unpackColor(getPixel(blockSheet, 0, 0), &r, &g, &b);
    EXPECT_EQ(r, 0);
    EXPECT_GT(g, 0);
    // Blue is unaffected by a red-green swap; here it shows that the background came from the v
    // picture.
    unpackColor(getPixel(backgroundImage, 5, 5), &r, &g, &b);
    EXPECT_GT(b, 0);
    unpackColor(getPixel(collisionMap, 5, 5), &r, &g, &b);
    EXPECT_EQ(r + g + b, 0);
}

TEST_F(LevelFileTest, SaveThenLoadReproducesTheRecordsByteForByte) {
    // 513 is 0x0201, so the low byte 1 must come first in the file and the high byte 2 second.
    // Saving does not reject an x outside the field.
    levelBlocks[0] = makeBlock(513, 17, 1, 10, 10, 3);
    // The second reserved byte lands at offset 8 and must survive the save.
    levelBlocks[0].reserved[1] = 0xAB;
    levelBlocks[1] = makeBlock(100, 239, 2, 5, 5, 22);
    levelBlocks[2] = makeBlock(1, 2, 0, 20, 10);
    levelBlockCount = 3;
    ASSERT_EQ(saveLevel(9), 1);
    std::vector<uint8_t> bytes = readBytes(dir + "level9.dat");
    ASSERT_EQ(bytes.size(), 36u);
    // Little-endian fields at their offsets.
    EXPECT_EQ(bytes[0], 0x01);
    EXPECT_EQ(bytes[1], 0x02);
    EXPECT_EQ(bytes[2], 17);
    EXPECT_EQ(bytes[4], 1);
    EXPECT_EQ(bytes[5], 10);
    EXPECT_EQ(bytes[6], 10);
    EXPECT_EQ(bytes[8], 0xAB);
    EXPECT_EQ(bytes[10], 3);
    EXPECT_EQ(bytes[11], 0);
    EXPECT_EQ(countOccurrences(testing::PrintToString(folderEntries(dir)), ".tmp"), 0);  // renamed, nothing left

    levelBlocks[0].x = 201;  // back inside the field, where loading keeps it
    ASSERT_EQ(saveLevel(9), 1);
    // Copied before the store is zeroed, so the comparison cannot match leftovers. No record is
    // dropped on this load, so the order holds and comparing by index works.
    BlockRecord saved[3] = {levelBlocks[0], levelBlocks[1], levelBlocks[2]};
    memset(levelBlocks, 0, sizeof levelBlocks);
    loadLevel(9);
    ASSERT_EQ(levelBlockCount, 3);
    for (int i = 0; i < 3; i++) EXPECT_TRUE(sameBlock(levelBlocks[i], saved[i])) << i;
}

TEST_F(LevelFileTest, FailedSaveLeavesTheOldFileAndReportsIt) {
    writeLevelFile(dir, 10, {makeBlock(1, 1, 1, 10, 10)});
    std::vector<uint8_t> before = readBytes(dir + "level10.dat");
    levelBlocks[0] = makeBlock(1, 1, 1, 10, 10);
    levelBlocks[1] = makeBlock(20, 1, 1, 10, 10);
    levelBlockCount = 2;
    {
        // Two records need 24 bytes, so a 12-byte cap lets at most one through. The inner block
        // ends the cap's lifetime before the old file is compared.
        FileSizeCap cap(12);  // the new file cannot be written whole
        EXPECT_EQ(saveLevel(10), 0);
    }
    EXPECT_EQ(readBytes(dir + "level10.dat"), before);
    EXPECT_NE(consoleTranscript().find("[ERROR] Unable to save level."), std::string::npos);
}

// Unloading frees the surfaces in a fixed order and gives up with 0 at the first missing one. The
// ball count is cleared even then, but the block count only when all four were present.
TEST_F(LevelFileTest, UnloadStopsAtTheFirstAbsentSurface) {
    struct Case {
        int absent;  // index in unload order, or -1
        const char* line;
    } cases[] = {
        {-1, nullptr},
        {0, "Level Already Unloaded (scheme)"},
        {1, "Level Already Unloaded (schemev)"},
        {2, "Level Already Unloaded (schemev2)"},
        {3, "Level Already Unloaded (blocks)"},
    };
    for (const Case& c : cases) {
        resetConsole();
        consoleLevel = 1;
        Surface** slots[4] = {&collisionMap, &backgroundImage, &pristineBackground, &blockSheet};
        for (int i = 0; i < 4; i++) {
            // Removes what the previous case left behind, since a stopped unload keeps the later
            // surfaces. The absent slot relies on its pointer being null after this.
            destroySurface(slots[i]);
            if (i != c.absent) *slots[i] = createSurface(4, 4);
        }
        blockDescriptionCount = 3;
        levelBlockCount = 2;
        ballCount = 4;
        int result = unloadLevel();
        EXPECT_EQ(ballCount, 0);
        if (c.absent < 0) {
            EXPECT_EQ(result, 1);
            EXPECT_EQ(blockDescriptionCount, 0);
            EXPECT_EQ(levelBlockCount, 0);
            for (int i = 0; i < 4; i++) EXPECT_EQ(*slots[i], nullptr);
            continue;
        }
        EXPECT_EQ(result, 0) << c.line;
        EXPECT_NE(consoleTranscript().find(c.line), std::string::npos) << c.line;
        EXPECT_EQ(levelBlockCount, 2);
        // With slot 1 absent, for example, slot 0 has been freed and slots 2 and 3 still hold
        // their surfaces.
        for (int i = 0; i < 4; i++) EXPECT_EQ(*slots[i] != nullptr, i > c.absent) << c.line << " slot " << i;
    }
}

TEST_F(LevelFileTest, ThumbnailShrinksBlocksIntoTheLevelsCell) {
    // The 240-pixel field at 2/5 is 96 pixels wide, and two halvings give the 24-pixel cell.
    levelSelectImage = createSurface(240, 240);
    // Level 57: cell column 7, row 5. A 20 x 10 block at the playfield's top-left covers
    // 8 x 4 pixels at 2/5, which the two halvings turn into 2 x 1 pixels.
    writeLevelFile(dir, 57, {makeBlock(0, 0, 0, 20, 10), makeBlock(100, 240, 0, 20, 10)});
    drawLevelThumbnail(57);
    // Column 7 and row 5 put the cell's corner at (168, 120).
    int cx = 7 * 24, cy = 5 * 24;
    int r, g, b;
    unpackColor(getPixel(levelSelectImage, cx, cy), &r, &g, &b);
    EXPECT_EQ(r, 0);  // variant 2 turns the red sheet green
    EXPECT_GT(g, 20);
    EXPECT_NE(getPixel(levelSelectImage, cx + 1, cy), 0);
    EXPECT_EQ(getPixel(levelSelectImage, cx + 2, cy), 0);
    EXPECT_EQ(getPixel(levelSelectImage, cx, cy + 1), 0);
    // The record at y 240 is left out: its cell area stays black.
    for (int u = 0; u < 24; u++)
        for (int v = 2; v < 24; v++) EXPECT_EQ(getPixel(levelSelectImage, cx + u, cy + v), 0);
    // The thumbnail borrows the global block store and sheet, and leaves both empty afterwards.
    EXPECT_EQ(levelBlockCount, 0);
    EXPECT_EQ(blockSheet, nullptr);
}

TEST_F(LevelFileTest, ThumbnailOfAMissingLevelDrawsNothing) {
    levelSelectImage = createSurface(240, 240);
    // A stale count: it must become 0 even though there is no file to read, or old blocks could be
    // drawn.
    levelBlockCount = 4;
    drawLevelThumbnail(12);
    EXPECT_EQ(blockSheet, nullptr);
    EXPECT_EQ(levelBlockCount, 0);
    for (int u = 0; u < 240; u++)
        for (int v = 0; v < 240; v++) ASSERT_EQ(getPixel(levelSelectImage, u, v), 0);
}

}  // namespace
