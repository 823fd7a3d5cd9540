/*
 * Saves the back buffer as bitmap files in a temporary home and checks their bytes, names and row
 * padding. The fixture points HOME and UserDataDir at that folder and leaves the pictures folder
 * uncreated, so files land in the player's folder until a test makes one. Tests draw into
 * backBuffer, call saveScreenshot() and read the file back.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "gfx/color.h"
#include "gfx/display.h"
#include "gfx/screenshot.h"
#include "gfx/surface.h"
#include "shell/main_loop.h"
#include "test_support.h"

namespace {

unsigned u32(const std::vector<unsigned char>& b, size_t at) {
    // The top byte is made unsigned before the shift; as an int, a value of 128 or more would run
    // into the sign bit. There is no bounds check, so callers assert the size first.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | (unsigned)b[at + 3] << 24;
}

class Screenshot : public ::testing::Test {
protected:
    std::string home, pictures;
    void SetUp() override {
        resetGameForTest();
        home = makeTempDir("shots-home");
        pictures = home + "Pictures";
        setenv("HOME", home.c_str(), 1);
        snprintf(UserDataDir, sizeof UserDataDir, "%s", home.c_str());  // the player's folder
        // A value inherited from the environment could send the files outside the temporary home.
        unsetenv("XDG_PICTURES_DIR");
        backBuffer = createSurface(240, 320);
    }
    void TearDown() override { destroySurface(&backBuffer); }
};

TEST_F(Screenshot, WritesTheExactBitmap) {
    fillSurface(backBuffer, 0xFF);              // white everywhere
    setPixel(backBuffer, 0, 319, packColor(31, 0, 0));  // the bottom row comes first in the file
    setPixel(backBuffer, 1, 0, packColor(0, 0, 31));    // the top row comes last
    saveScreenshot();
    std::vector<unsigned char> b = readFileBytes(home + "Zapblok0.BMP");
    // A 54-byte header plus 320 rows of 240 x 3 = 720 bytes.
    ASSERT_EQ(b.size(), 230454u);
    EXPECT_EQ(b[0], 'B');
    EXPECT_EQ(b[1], 'M');
    EXPECT_EQ(u32(b, 2), 0u);  // the file size field stays 0
    EXPECT_EQ(u32(b, 10), 54u);
    EXPECT_EQ(u32(b, 14), 40u);
    EXPECT_EQ(u32(b, 18), 240u);
    EXPECT_EQ(u32(b, 22), 320u);
    EXPECT_EQ(b[26] | b[27] << 8, 1);
    EXPECT_EQ(b[28] | b[29] << 8, 24);
    EXPECT_EQ(u32(b, 34), 720u * 320u);
    EXPECT_EQ(u32(b, 38), 2952u);
    EXPECT_EQ(u32(b, 42), 2952u);
    // Blue, green, red, each a 5-bit component times 8.
    EXPECT_EQ(std::vector<unsigned char>(b.begin() + 54, b.begin() + 60), (std::vector<unsigned char>{0, 0, 248, 248, 248, 248}));
    // Rows are stored bottom up, so screen row 0 follows 319 others; pixel 1 begins 3 bytes in.
    size_t top = 54 + 720 * 319;
    EXPECT_EQ(std::vector<unsigned char>(b.begin() + top + 3, b.begin() + top + 6), (std::vector<unsigned char>{248, 0, 0}));
}

TEST_F(Screenshot, NamesCycleInThePlayersFolderAndGrowInPictures) {
    // No pictures folder: the names cycle through 0 to 3 in the player's folder.
    for (int i = 0; i < 5; i++) saveScreenshot();
    // Five saves use 0, 1, 2, 3 and 0 again, which leaves 1 as the next number.
    EXPECT_EQ(screenshotCounter, 1);
    for (int n = 0; n < 4; n++) EXPECT_EQ(readFileBytes(home + "Zapblok" + std::to_string(n) + ".BMP").size(), 230454u) << n;
    EXPECT_TRUE(readFileBytes(home + "Zapblok4.BMP").empty());

    // With a pictures folder the numbers keep growing.
    resetScreenshots();
    ASSERT_EQ(system(("mkdir -p '" + pictures + "'").c_str()), 0);
    for (int i = 0; i < 5; i++) saveScreenshot();
    EXPECT_EQ(readFileBytes(pictures + "/Zapblok4.BMP").size(), 230454u);
}

TEST_F(Screenshot, RowsArePaddedToFourBytes) {
    // A row takes 175 x 3 = 525 bytes, padded to 528. The display width is changed together with
    // the surface so that the two agree.
    displayInfo.width = 175;
    destroySurface(&backBuffer);
    backBuffer = createSurface(175, 320);
    saveScreenshot();
    std::vector<unsigned char> b = readFileBytes(home + "Zapblok0.BMP");
    ASSERT_EQ(b.size(), 54u + 528u * 320u);
    EXPECT_EQ(u32(b, 34), 528u * 320u);
}

}  // namespace
