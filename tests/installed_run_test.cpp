// The game laid out as an install puts it (bin/ and share/zapblok/, or whatever layout the build
// was configured for), started without --home: it finds its data from its own location and saves
// only into the player's folder.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <string>

#include "test_support.h"

namespace {

std::string dataListing(const std::string& root) {
    std::string out;
    runCommand("cd '" + root + "' && find -L . -type f | sort | xargs sha256sum", &out);
    return out;
}

TEST(InstalledRun, FindsItsDataFromItsOwnPlaceAndSavesIntoThePlayersFolder) {
    std::string prefix = makeTempDir("prefix"), home = makeTempDir("player");
    // The data at its configured place relative to the executable's folder (a moved install).
    std::string build = ZAPBLOK_BUILD_DIR, share = prefix + "bin/" ZAPBLOK_DATA_FROM_BIN "/";
    std::string out;
    ASSERT_EQ(runCommand("mkdir -p '" + prefix + "bin' '" + share + "' && cp '" + build + "/zapblok' '" + prefix +
                             "bin/' && cp -r '" + build + "/Data' '" + share + "Data' && ln -s '" + build +
                             "/Sound' '" + share + "Sound'",
                         &out),
              0);
    std::string before = dataListing(share + "Data");
    ASSERT_NE(before.find("level0.dat"), std::string::npos);

    // The title menu (mode 1), entered after about 7.4 s, saves the settings.
    std::ofstream(home + "script.txt") << "9000 quit\n";
    int status = runCommand("cd / && env -u XDG_DATA_HOME HOME='" + home + "' '" + prefix +
                                "bin/zapblok' --headless --report --script '" + home + "script.txt' 2>/dev/null",
                            &out);
    ASSERT_EQ(status, 0);
    EXPECT_NE(out.find("\"mode\": 1,"), std::string::npos) << out;
    EXPECT_EQ(readFileBytes(home + ".local/share/zapblok/settings.dat").size(), 1648u);
    EXPECT_EQ(dataListing(share + "Data"), before);
}

// An install without its data (or a copy of the executable taken elsewhere) says where it looked
// and stops, instead of playing a black game.
TEST(InstalledRun, WithoutItsDataSaysWhereItLookedAndExitsWithOne) {
    struct stat st;
    if (stat(ZAPBLOK_DATA_PATH "/Data", &st) == 0) GTEST_SKIP() << "an installed game's data is in " ZAPBLOK_DATA_PATH;
    std::string prefix = makeTempDir("bare"), home = makeTempDir("bare-player");
    std::string out;
    ASSERT_EQ(runCommand("mkdir -p '" + prefix + "bin' && cp '" + std::string(ZAPBLOK_BUILD_DIR) + "/zapblok' '" + prefix + "bin/'", &out), 0);
    int status = runCommand("env -u XDG_DATA_HOME HOME='" + home + "' '" + prefix + "bin/zapblok' --headless --max-ms 100 2>&1", &out);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(out, "zapblok: the game's data is not in " ZAPBLOK_DATA_PATH "/ (Data/: missing); reinstall the game or rebuild its data\n");
}

}  // namespace

namespace {

TEST(InstalledRun, AnswersHelpAndVersionOnStandardOutput) {
    std::string out;
    EXPECT_EQ(runCommand(gameBinary() + " --version", &out), 0);
    EXPECT_EQ(out, std::string("zapblok ") + ZAPBLOK_VERSION + "\n");
    EXPECT_EQ(runCommand(gameBinary() + " --help 2>/dev/null", &out), 0);
    EXPECT_EQ(out.rfind("usage: zapblok", 0), 0u);
    EXPECT_NE(out.find("--home DIR"), std::string::npos);
    EXPECT_NE(out.find(".local/share/zapblok"), std::string::npos);
}

}  // namespace
