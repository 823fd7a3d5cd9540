// The shipped data is only read; the player's files go into the player's own folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "level/level_file.h"
#include "level_fixtures.h"
#include "platform/platform.h"
#include "play/play_state.h"

namespace {

std::string userDataDirectory() {
    char buffer[4096];
    platformUserDataDirectory(buffer, sizeof buffer);
    return buffer;
}

struct FolderCase {
    const char* overrideDir;
    const char* homeOption;
    const char* xdgDataHome;
    const char* home;
    const char* expected;
};

// Keeps the environment variables a test changes and puts them back.
class SavedEnvironment {
public:
    explicit SavedEnvironment(const char* name) : name_(name), set_(getenv(name) != nullptr) {
        if (set_) value_ = getenv(name);
    }
    ~SavedEnvironment() {
        if (set_) setenv(name_, value_.c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    bool set_;
    std::string value_;
};

TEST(UserData, FolderFollowsOverrideHomeOptionAndTheXdgRules) {
    SavedEnvironment home("HOME"), xdg("XDG_DATA_HOME");
    const FolderCase cases[] = {
        {nullptr, nullptr, "/x/data", "/h", "/x/data/zapblok/"},
        {nullptr, nullptr, "/x/data/", "/h", "/x/data/zapblok/"},
        {nullptr, nullptr, "relative/data", "/h", "/h/.local/share/zapblok/"},  // invalid: ignored
        {nullptr, nullptr, "", "/h", "/h/.local/share/zapblok/"},
        {nullptr, nullptr, nullptr, "/h/", "/h/.local/share/zapblok/"},
        {nullptr, "/game", "/x/data", "/h", "/game/Data/"},  // --home keeps everything under DIR
        {"/save", "/game", "/x/data", "/h", "/save/"},       // a backend's own storage wins
    };
    for (const FolderCase& c : cases) {
        resetPlatformOptions();
        platformOptions.homeDir = c.homeOption;
        platformSetUserDataDirectory(c.overrideDir);
        if (c.xdgDataHome) setenv("XDG_DATA_HOME", c.xdgDataHome, 1);
        else unsetenv("XDG_DATA_HOME");
        setenv("HOME", c.home, 1);
        EXPECT_EQ(userDataDirectory(), c.expected) << (c.xdgDataHome ? c.xdgDataHome : "(unset)");
    }
    platformSetUserDataDirectory(nullptr);
    resetPlatformOptions();
}

TEST(UserData, MissingFoldersAreCreatedWithTheirParents) {
    std::string dir = makeTempDir("make") + "a/b/zapblok/";
    EXPECT_EQ(platformMakeDirectories(dir.c_str()), 1);
    EXPECT_EQ(platformMakeDirectories(dir.c_str()), 1);  // already there
    std::ofstream(dir + "file") << "x";
    EXPECT_EQ(platformMakeDirectories((dir + "file/sub/").c_str()), 0);  // a file is in the way
}

// An edited level is read from the player's folder; the shipped file is never written.
TEST(UserData, EditedLevelShadowsTheShippedOneWhichStaysUntouched) {
    resetGameForTest();
    std::string shipped = makeTempDir("shipped"), user = makeTempDir("user");
    snprintf(DataDir, sizeof DataDir, "%s", shipped.c_str());
    snprintf(UserDataDir, sizeof UserDataDir, "%s", user.c_str());
    BlockRecord original = makeBlock(10, 20, 1, 20, 10);
    writeLevelFile(shipped, 7, {original});
    std::vector<unsigned char> before = readFileBytes(shipped + "level7.dat");

    ASSERT_EQ(readLevelFile(7), 1);  // nothing edited yet: the shipped level
    ASSERT_EQ(levelBlockCount, 1);
    EXPECT_TRUE(sameBlock(levelBlocks[0], original));

    levelBlocks[1] = makeBlock(50, 60, 2, 10, 10, 3);
    levelBlockCount = 2;
    ASSERT_EQ(saveLevel(7), 1);
    EXPECT_EQ(readFileBytes(shipped + "level7.dat"), before);
    EXPECT_EQ(readFileBytes(user + "level7.dat").size(), 24u);

    ASSERT_EQ(readLevelFile(7), 1);
    EXPECT_EQ(levelBlockCount, 2);
    EXPECT_EQ(readLevelFile(8), 0);  // in neither folder
}

}  // namespace
