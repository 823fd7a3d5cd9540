/*
 * Feeds block description text to the parser and checks the records left in the shared table, then
 * checks how a colour variant rearranges the channels of a surface. Most parser cases pass strings
 * directly from memory, while one goes through a set's file in a temporary data folder. Every
 * parse starts the table afresh, so a test can parse repeatedly and read the count after each
 * call. The console transcript serves as a second witness, showing accepted records and a missing
 * file.
 */
#include <gtest/gtest.h>

#include <string>

#include "gfx/color.h"
#include "gfx/surface.h"
#include "level/block_descriptions.h"
#include "level_fixtures.h"

namespace {

class BlockDescriptionTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetGameForTest();
        consoleLevel = 1;
    }
    void parse(const std::string& text) { parseBlockDescriptions(text.data(), (int)text.size()); }
};

TEST_F(BlockDescriptionTest, RecordsThatMatchTheGrammarBecomeDescriptions) {
    struct Case {
        const char* text;
        int count;  // descriptions; the first one must be x 0, y 0, 20 x 10 when there is one
    } cases[] = {
        {"[block,0,0,20,10]", 1},
        {"[block, 0, 0, 20, 10]", 1},
        {"[block,\n0,\n 0,\t20,\r\n10]", 1},
        {"comment [block,0,0,20,10] more comment", 1},
        {"[ block,0,0,20,10]", 0},
        {"[Block,0,0,20,10]", 0},
        {"[block,0,0,20]", 0},
        {"[block,0,0,20,10,5]", 0},
        {"[brick,0,0,20,10]", 0},
        {"[block,0,0,20,10", 0},              // left open at the end of the file
        {"[block,9,9,[block,0,0,20,10]", 1},  // a new bracket starts over
        {",,]block,0,0,20,10]", 0},           // commas and brackets outside a record match nothing
    };
    for (const Case& c : cases) {
        // Clears the dots of the previous case, since the transcript is compared as a whole below.
        resetConsole();
        consoleLevel = 1;
        parse(c.text);
        EXPECT_EQ(blockDescriptionCount, c.count) << c.text;
        // Each accepted record prints one dot and a rejected one prints nothing, so a count of 0
        // expects an empty transcript.
        EXPECT_EQ(consoleTranscript(), std::string(c.count, '.')) << c.text;
        if (c.count == 1) {
            const BlockRecord& d = blockDescriptions[0];
            EXPECT_EQ(d.x, 0) << c.text;
            EXPECT_EQ(d.y, 0) << c.text;
            EXPECT_EQ(d.width, 20) << c.text;
            EXPECT_EQ(d.height, 10) << c.text;
            EXPECT_EQ(d.powerUp, 0) << c.text;
        }
    }
}

TEST_F(BlockDescriptionTest, NumbersKeepTheirLowBits) {
    // Positions keep 16 bits and sizes 8: 70000 - 65536 = 4464, -1 becomes 65535 and 300 - 256 =
    // 44. Reading a number stops at the first non-digit, so 12abc gives 12.
    parse("[block,70000,-1,300,12abc]");
    ASSERT_EQ(blockDescriptionCount, 1);
    EXPECT_EQ(blockDescriptions[0].x, 70000 & 0xFFFF);
    EXPECT_EQ(blockDescriptions[0].y, 0xFFFF);
    EXPECT_EQ(blockDescriptions[0].width, 44);
    EXPECT_EQ(blockDescriptions[0].height, 12);
}

TEST_F(BlockDescriptionTest, LongTokensAreCutAndExtraFieldsDropped) {
    // The keyword followed by 40 more characters is cut to 40 and no longer reads "block".
    parse("[block" + std::string(40, ' ') + ",0,0,20,10]");
    EXPECT_EQ(blockDescriptionCount, 0);
    // A 41-character number is cut to its first 40 characters.
    parse("[block," + std::string(39, ' ') + "75,0,20,10]");
    ASSERT_EQ(blockDescriptionCount, 1);
    EXPECT_EQ(blockDescriptions[0].x, 7);
    // Beyond 50 fields nothing more is counted, so the record still has 50, not 5.
    std::string many = "[block";
    for (int i = 0; i < 60; i++) many += ",1";
    // The keyword and 60 numbers make 61 fields, where a valid record has exactly 5. The count
    // also drops from 1 to 0, showing that the earlier result is gone.
    parse(many + "]");
    EXPECT_EQ(blockDescriptionCount, 0);
}

TEST_F(BlockDescriptionTest, AHundredAndFirstRecordIsIgnored) {
    std::string text;
    // Record i has x = i, so the checks below can tell that the first hundred stayed in place and
    // the one with x 100 was dropped.
    for (int i = 0; i < 101; i++) text += "[block," + std::to_string(i) + ",0,5,5]\n";
    parse(text);
    EXPECT_EQ(blockDescriptionCount, MAX_BLOCK_DESCRIPTIONS);
    EXPECT_EQ(blockDescriptions[99].x, 99);
    EXPECT_EQ(blockDescriptions[1].x, 1);
}

TEST_F(BlockDescriptionTest, FileIsReadFromTheDataFolderOfItsSet) {
    std::string dir = useTempDataDir("descriptions");
    writeText(dir + "blocks3.txt", "type 0 the wall\n[block,4,5,20,10]\ntype 1\n[block,24,5,10,10]\n");
    loadBlockDescriptions(3);
    ASSERT_EQ(blockDescriptionCount, 2);
    EXPECT_EQ(blockDescriptions[1].x, 24);
    loadBlockDescriptions(4);
    // Set 4 has no file here; the two descriptions of set 3 must not remain after the failed load.
    EXPECT_EQ(blockDescriptionCount, 0);
    EXPECT_NE(consoleTranscript().find("[ERROR] block description not found"), std::string::npos);
}

TEST(ColorVariant, PermutesTheChannelsOfTheArea) {
    resetGameForTest();
    struct Case {
        int variant;
        int r, g, b;
    } cases[] = {
        {0, 31, 12, 4}, {1, 31, 4, 12}, {2, 12, 31, 4}, {3, 4, 31, 12}, {4, 4, 12, 31}, {5, 31, 12, 4}, {-1, 31, 12, 4},
    };
    for (const Case& c : cases) {
        Surface* s = createSurface(3, 2);
        for (int x = 0; x < 3; x++)
            for (int y = 0; y < 2; y++) setPixel(s, x, y, packColor(31, 12, 4));
        setPixel(s, 0, 0, 0);
        // The 2 x 2 area leaves column 2 of the 3 x 2 surface untouched.
        applyColorVariant(c.variant, s, 2, 2);
        EXPECT_EQ(getPixel(s, 1, 1), packColor(c.r, c.g, c.b)) << c.variant;
        EXPECT_EQ(getPixel(s, 0, 0), 0) << c.variant;                     // black stays black
        EXPECT_EQ(getPixel(s, 2, 0), packColor(31, 12, 4)) << c.variant;  // outside the area
        destroySurface(&s);
    }
    // With an area as large as the surface, pure red must turn into pure green under variant 2.
    Surface* s = createSurface(1, 1);
    setPixel(s, 0, 0, packColor(31, 0, 0));
    applyColorVariant(2, s, 1, 1);
    EXPECT_EQ(getPixel(s, 0, 0), packColor(0, 31, 0));
    destroySurface(&s);
}

}  // namespace
