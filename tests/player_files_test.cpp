// Failed saves of the player's files: the old file stays and the player is told once, in words.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "level/level_file.h"
#include "level/player_files.h"
#include "level/settings.h"
#include "level_fixtures.h"
#include "play/play_state.h"
#include "screens/high_scores.h"
#include "test_support.h"

namespace {

TEST(PlayerFiles, AFailedSaveIsToldOnceAndTheOldFileStays) {
    struct Case {
        const char* file;
        const char* told;
        std::function<int()> save;
        unsigned long cap;  // below the file's size, above the message's (stderr is a file too)
    } cases[] = {
        {"settings.dat", "Your settings were not saved to ", [] { return saveSettings(); }, 1200},
        {"level3.dat", "The edited level was not saved to ", [] { return saveLevel(3); }, 1200},
        {"Zapblok1.dat", "The high score was not saved to ", [] { return saveHighScore("ANN", 500, 1); }, 400},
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
        for (int i = 1; i < 200; i++) levelBlocks[i] = makeBlock(i % 20 * 10, i / 20 * 10, 1, 10, 10);
        levelBlockCount = 200;
        testing::internal::CaptureStderr();
        {
            FileSizeCap cap(c.cap);  // every write fails, even for root
            EXPECT_EQ(c.save(), 0);
            EXPECT_EQ(c.save(), 0);
        }
        std::string told = testing::internal::GetCapturedStderr();
        EXPECT_EQ(countOccurrences(told, "[Not saved] " + std::string(c.told) + path + ": File too large"), 1) << told;
        EXPECT_EQ(countOccurrences(told, "\n"), 1) << told;
        EXPECT_EQ(readBytes(path), before);
        EXPECT_EQ(folderEntries(dir), std::vector<std::string>{c.file});  // no temporary left

        // A save that works again re-arms the telling.
        ASSERT_EQ(c.save(), 1);
        testing::internal::CaptureStderr();
        {
            FileSizeCap cap(c.cap);
            EXPECT_EQ(c.save(), 0);
        }
        EXPECT_EQ(countOccurrences(testing::internal::GetCapturedStderr(), "[Not saved] "), 1);
    }
}

// The three kinds of player's file, each with its reader and its writer.
struct Kind {
    const char* file;
    std::function<void()> load;
    std::function<int()> save;
};

std::vector<Kind> kinds() {
    return {
        {"settings.dat", [] { loadSettings(); }, [] { return saveSettings(); }},
        {"Zapblok1.dat", [] { loadHighScores(1); }, [] { return saveHighScore("ANN", 500, 1); }},
        {"level3.dat", [] { readLevelFile(3); },
         [] {
             levelBlocks[0] = makeBlock(10, 10, 1, 10, 10);
             levelBlockCount = 1;
             return saveLevel(3);
         }},
    };
}

// A folder or a FIFO at the file's name (a FIFO once made the reader wait for ever): the game
// runs on the defaults, says once why, and never writes there in that run.
TEST(PlayerFiles, AFileThatCannotBeReadIsToldAndNeverWritten) {
    struct Obstacle {
        const char* name;
        int (*make)(const char* path);
        const char* reason;
        mode_t type;
    } obstacles[] = {
        {"folder", [](const char* p) { return mkdir(p, 0755); }, "Is a directory", S_IFDIR},
        {"fifo", [](const char* p) { return mkfifo(p, 0644); }, "not a regular file", S_IFIFO},
    };
    for (const Kind& k : kinds())
        for (const Obstacle& o : obstacles) {
            SCOPED_TRACE(std::string(k.file) + " " + o.name);
            resetGameForTest();
            std::string dir = useTempDataDir(std::string("unreadable-") + o.name);
            std::string path = dir + k.file;
            ASSERT_EQ(o.make(path.c_str()), 0);
            testing::internal::CaptureStderr();
            k.load();
            k.load();
            EXPECT_EQ(k.save(), 0);
            std::string told = testing::internal::GetCapturedStderr();
            EXPECT_EQ(countOccurrences(told, "[Not read] "), 1) << told;
            EXPECT_EQ(countOccurrences(told, "could not be read from " + path + ": " + o.reason), 1) << told;
            EXPECT_EQ(countOccurrences(told, "[Not saved]"), 0) << told;
            struct stat st;
            ASSERT_EQ(lstat(path.c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & S_IFMT, o.type);
            EXPECT_EQ(folderEntries(dir), std::vector<std::string>{k.file});
        }
}

// A file the player cannot read (mode 000, as a normal user) in a folder the player may write:
// it used to be replaced by the defaults or an empty table.
TEST(PlayerFiles, AFileWithoutReadPermissionStaysAsItWas) {
    std::string dir = makeTempDir("no-permission");
    chmod(dir.c_str(), 0777);
    const std::vector<uint8_t> content(SETTINGS_SIZE, 7);
    for (const Kind& k : kinds()) {
        writeBytes(dir + k.file, content);
        chmod((dir + k.file).c_str(), 0);
    }
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Root reads every file: the child becomes an ordinary user first.
        if (getuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
        if (access((dir + "settings.dat").c_str(), R_OK) == 0) _exit(4);
        int saved = 0;
        for (const Kind& k : kinds()) {
            resetGameForTest();
            snprintf(DataDir, sizeof DataDir, "%s", dir.c_str());
            snprintf(UserDataDir, sizeof UserDataDir, "%s", dir.c_str());
            k.load();
            saved += k.save();
        }
        _exit(saved == 0 ? 0 : 5);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    for (const Kind& k : kinds()) {
        chmod((dir + k.file).c_str(), 0644);
        EXPECT_EQ(readBytes(dir + k.file), content) << k.file;
    }
}

// A damaged file is kept beside the new one, once, and the player is told where; an earlier
// copy is never written over.
TEST(PlayerFiles, ADamagedFileIsKeptBesideTheNewOne) {
    std::vector<uint8_t> partialRecord(12 * 4 + 5, 1);
    std::vector<uint8_t> tooManyBlocks(12 * 1001, 0);
    struct Case {
        const char* file;
        std::vector<uint8_t> damaged;
        std::function<void()> load;
        std::function<int()> save;
    } cases[] = {
        {"settings.dat", {}, kinds()[0].load, kinds()[0].save},
        {"settings.dat", std::vector<uint8_t>(100, 1), kinds()[0].load, kinds()[0].save},
        {"settings.dat", std::vector<uint8_t>(SETTINGS_SIZE + 1, 1), kinds()[0].load, kinds()[0].save},
        {"Zapblok1.dat", std::vector<uint8_t>(499, '.'), kinds()[1].load, kinds()[1].save},
        {"Zapblok1.dat", std::vector<uint8_t>(600, '.'), kinds()[1].load, kinds()[1].save},
        {"level3.dat", partialRecord, kinds()[2].load, kinds()[2].save},
        {"level3.dat", tooManyBlocks, kinds()[2].load, kinds()[2].save},
        // A block right of the field is dropped when the level loads.
        {"level3.dat", std::vector<uint8_t>{0x10, 0x01, 10, 0, 1, 10, 10, 0, 0, 0, 0, 0},
         [] { loadLevel(3); }, kinds()[2].save},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " of " + std::to_string(c.damaged.size()) + " bytes");
        resetGameForTest();
        std::string dir = useTempDataDir("damaged-" + std::to_string(n++));
        std::string path = dir + c.file, kept = path + ".damaged";
        writeBytes(path, c.damaged);
        testing::internal::CaptureStderr();
        c.load();
        c.load();
        std::string told = testing::internal::GetCapturedStderr();
        EXPECT_EQ(countOccurrences(told, "[Damaged file] "), 1) << told;
        EXPECT_EQ(countOccurrences(told, "It was kept as " + kept), 1) << told;
        EXPECT_EQ(readBytes(kept), c.damaged);
        EXPECT_EQ(c.save(), 1);
        EXPECT_NE(readBytes(path), c.damaged);
        EXPECT_EQ(readBytes(kept), c.damaged);

        // The next run finds the file damaged again: the first copy stays as it was.
        resetPlayerFiles();
        writeBytes(path, std::vector<uint8_t>(3, 9));
        testing::internal::CaptureStderr();
        c.load();
        told = testing::internal::GetCapturedStderr();
        EXPECT_EQ(countOccurrences(told, "An earlier damaged copy stays in " + kept), 1) << told;
        EXPECT_EQ(readBytes(kept), c.damaged);
    }
}

}  // namespace
