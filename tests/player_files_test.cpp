// Failed saves of the player's files: the old file stays and the player is told once, in words.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "level/level_file.h"
#include "level/settings.h"
#include "level_fixtures.h"
#include "play/play_state.h"
#include "screens/high_scores.h"

namespace {

TEST(PlayerFiles, AFailedSaveIsToldOnceAndTheOldFileStays) {
    struct Case {
        const char* file;
        const char* told;
        std::function<int()> save;
    } cases[] = {
        {"settings.dat", "Your settings were not saved to ", [] { return saveSettings(); }},
        {"level3.dat", "The edited level was not saved to ", [] { return saveLevel(3); }},
        {"Zapblok1.dat", "The high score was not saved to ", [] { return saveHighScore("ANN", 500, 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        resetGameForTest();
        std::string dir = useTempDataDir(std::string("save-") + c.file);
        std::string path = dir + c.file;
        levelBlocks[0] = makeBlock(10, 10, 1, 10, 10);
        levelBlockCount = 1;
        ASSERT_EQ(c.save(), 1);
        std::vector<uint8_t> before = readBytes(path);
        // A folder where the temporary file should go makes every write fail, even for root.
        ASSERT_EQ(mkdir((path + ".tmp").c_str(), 0755), 0);
        levelBlockCount = 0;
        testing::internal::CaptureStderr();
        EXPECT_EQ(c.save(), 0);
        EXPECT_EQ(c.save(), 0);
        std::string told = testing::internal::GetCapturedStderr();
        EXPECT_EQ(countOccurrences(told, "[Not saved] " + std::string(c.told) + path + ": Is a directory"), 1) << told;
        EXPECT_EQ(countOccurrences(told, "\n"), 1) << told;
        EXPECT_EQ(readBytes(path), before);

        // A save that works again re-arms the telling.
        rmdir((path + ".tmp").c_str());
        ASSERT_EQ(c.save(), 1);
        mkdir((path + ".tmp").c_str(), 0755);
        testing::internal::CaptureStderr();
        EXPECT_EQ(c.save(), 0);
        EXPECT_EQ(countOccurrences(testing::internal::GetCapturedStderr(), "[Not saved] "), 1);
        rmdir((path + ".tmp").c_str());
    }
}

}  // namespace
