#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "gfx/color.h"
#include "gfx/display.h"
#include "gfx/screenshot.h"
#include "gfx/surface.h"
#include "platform/platform.h"
#include "shell/main_loop.h"
#include "test_support.h"

namespace {

void writeFile(const std::string& path, const std::string& text) {
    FILE* f = fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr) << path;
    fputs(text.c_str(), f);
    fclose(f);
}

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
        unsetenv("XDG_PICTURES_DIR");
        unsetenv("XDG_CONFIG_HOME");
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

// A new run starts at the first free number: the player's earlier shots are never replaced, in
// the pictures folder or, without one, in the data folder.
TEST_F(Screenshot, ANewRunTakesTheFirstFreeNumber) {
    for (const std::string& folder : {home, pictures + "/"}) {
        SCOPED_TRACE(folder);
        ASSERT_EQ(system(("mkdir -p '" + folder + "'").c_str()), 0);
        writeFile(folder + "Zapblok0.BMP", "earlier");
        writeFile(folder + "Zapblok1.BMP", "earlier");
        resetScreenshots();  // a new run
        for (int i = 0; i < 5; i++) saveScreenshot();
        EXPECT_EQ(readFileBytes(folder + "Zapblok0.BMP").size(), 7u);
        EXPECT_EQ(readFileBytes(folder + "Zapblok1.BMP").size(), 7u);
        for (int n = 2; n < 7; n++) EXPECT_EQ(readFileBytes(folder + "Zapblok" + std::to_string(n) + ".BMP").size(), 230454u) << n;
        EXPECT_EQ(screenshotCounter, 7);
    }
}

// A link planted at a shot's name is never followed, even one that points nowhere yet.
TEST_F(Screenshot, APlantedLinkIsNotFollowed) {
    ASSERT_EQ(system(("mkdir -p '" + pictures + "'").c_str()), 0);
    writeFile(home + "outside.txt", "keep");
    ASSERT_EQ(symlink((home + "outside.txt").c_str(), (pictures + "/Zapblok0.BMP").c_str()), 0);
    ASSERT_EQ(symlink((home + "nowhere.txt").c_str(), (pictures + "/Zapblok1.BMP").c_str()), 0);
    saveScreenshot();
    EXPECT_EQ(readFileBytes(home + "outside.txt").size(), 4u);
    EXPECT_TRUE(readFileBytes(home + "nowhere.txt").empty());
    EXPECT_EQ(readFileBytes(pictures + "/Zapblok2.BMP").size(), 230454u);
}

// The pictures folder as the desktop names it in user-dirs.dirs, a localised one among them.
TEST_F(Screenshot, ThePicturesFolderIsTheOneTheDesktopNames) {
    struct Case {
        const char* userDirs;     // the file's text, or null for no file
        const char* environment;  // XDG_PICTURES_DIR, or null
        const char* made;         // folder made under home, or null
        const char* landsIn;      // where the shot lands, under home
    } cases[] = {
        {"# written by the desktop\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n", nullptr,
         "Bilder", "Bilder/"},
        {"XDG_PICTURES_DIR=\"@/Abs Pics\"\n", nullptr, "Abs Pics", "Abs Pics/"},
        {"XDG_PICTURES_DIR=\"$HOME/My \\\"Shots\\\"\"\n", nullptr, "My \"Shots\"", "My \"Shots\"/"},
        {nullptr, "@/Env", "Env", "Env/"},
        {"XDG_PICTURES_DIR=\"$HOME/\"\n", nullptr, "Pictures", "Pictures/"},  // the home itself: none
        {"XDG_PICTURES_DIR=\"$HOME/Fotos\"\n", nullptr, "Pictures", "Pictures/"},  // named but missing
        {"XDG_PICTURES_DIR=\"$HOME/Fotos\"\n", nullptr, nullptr, "data/"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        home = makeTempDir("shots-desktop-" + std::to_string(n++));
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home + "config").c_str(), 1);
        ASSERT_EQ(system(("mkdir -p '" + home + "config' '" + home + "data'").c_str()), 0);
        snprintf(UserDataDir, sizeof UserDataDir, "%sdata/", home.c_str());
        auto expand = [&](const char* text) {
            std::string s = text;
            size_t at = s.find('@');
            if (at != std::string::npos) s.replace(at, 2, home);
            return s;
        };
        if (c.userDirs) writeFile(home + "config/user-dirs.dirs", expand(c.userDirs));
        if (c.environment) setenv("XDG_PICTURES_DIR", expand(c.environment).c_str(), 1);
        else unsetenv("XDG_PICTURES_DIR");
        if (c.made) {
            ASSERT_EQ(system(("mkdir -p '" + home + c.made + "'").c_str()), 0);
        }
        resetScreenshots();
        saveScreenshot();
        EXPECT_EQ(readFileBytes(home + c.landsIn + "Zapblok0.BMP").size(), 230454u);
    }
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("XDG_PICTURES_DIR");
}

// --home keeps the shots under its folder: DIR/Pictures, else the data folder DIR/Data.
TEST_F(Screenshot, WithAHomeFolderTheShotsStayInIt) {
    ASSERT_EQ(system(("mkdir -p '" + pictures + "'").c_str()), 0);  // the real home's, not to be used
    std::string dir = makeTempDir("shots-game-home");
    ASSERT_EQ(system(("mkdir -p '" + dir + "Data'").c_str()), 0);
    platformOptions.homeDir = dir.c_str();
    snprintf(UserDataDir, sizeof UserDataDir, "%sData/", dir.c_str());
    saveScreenshot();
    EXPECT_EQ(readFileBytes(dir + "Data/Zapblok0.BMP").size(), 230454u);
    ASSERT_EQ(system(("mkdir -p '" + dir + "Pictures'").c_str()), 0);
    saveScreenshot();
    EXPECT_EQ(readFileBytes(dir + "Pictures/Zapblok0.BMP").size(), 230454u);
    EXPECT_TRUE(folderEntries(pictures).empty());
    platformOptions.homeDir = nullptr;
}

// Nowhere to write: one line on stderr, nothing on stdout (it carries the run report).
TEST_F(Screenshot, AFailedShotIsToldOnStandardError) {
    snprintf(UserDataDir, sizeof UserDataDir, "%smissing/", home.c_str());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    saveScreenshot();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(countOccurrences(err, "zapblok: screenshot not saved in " + pictures + "/: No such file or directory\n"), 1)
        << err;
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
