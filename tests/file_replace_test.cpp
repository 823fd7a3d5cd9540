// Replacing a player's file: a temporary of a unique name, created exclusively, then renamed.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "level/file_replace.h"
#include "level_fixtures.h"
#include "test_support.h"

namespace {

std::string asText(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// A link planted at the name the temporary once had is neither followed nor removed; the
// temporary takes the mode a new file gets (0644 less the umask) and nothing is left behind.
TEST(ReplaceFile, NeverFollowsAPlantedLinkAndLeavesNoTemporary) {
    std::string dir = makeTempDir("replace-link");
    std::string outside = dir + "outside.txt", path = dir + "settings.dat";
    writeText(outside, "keep me");
    ASSERT_EQ(symlink(outside.c_str(), (path + ".tmp").c_str()), 0);
    struct Case {
        mode_t umask, mode;
    } cases[] = {{022, 0644}, {077, 0600}};
    for (const Case& c : cases) {
        mode_t old = umask(c.umask);
        ASSERT_EQ(replaceFile(path.c_str(), "new", 3), 1);
        umask(old);
        struct stat st;
        ASSERT_EQ(stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, c.mode);
    }
    EXPECT_EQ(asText(readBytes(outside)), "keep me");
    EXPECT_EQ(asText(readBytes(path)), "new");
    EXPECT_EQ(folderEntries(dir), (std::vector<std::string>{"outside.txt", "settings.dat", "settings.dat.tmp"}));
}

// Two writers in one folder (two headless runs, two machines sharing a home): every save
// succeeds and a reader only ever finds one writer's whole file.
TEST(ReplaceFile, TwoWritersNeverTearTheFileOrFail) {
    std::string dir = makeTempDir("replace-race");
    std::string path = dir + "settings.dat";
    enum { SIZE = 1648, ROUNDS = 400 };
    pid_t writers[2];
    for (int w = 0; w < 2; w++) {
        writers[w] = fork();
        ASSERT_GE(writers[w], 0);
        if (writers[w] == 0) {
            std::vector<uint8_t> bytes(SIZE, (uint8_t)('A' + w));
            int failures = 0;
            for (int i = 0; i < ROUNDS; i++) failures += !replaceFile(path.c_str(), bytes.data(), bytes.size());
            _exit(failures > 100 ? 100 : failures);
        }
    }
    int torn = 0, reads = 0, running = 2;
    int status[2] = {0, 0};
    while (running > 0) {
        std::vector<uint8_t> got = readBytes(path);
        if (!got.empty() || reads > 0) {
            reads++;
            if (got.size() != SIZE || (got[0] != 'A' && got[0] != 'B') ||
                std::count(got.begin(), got.end(), got[0]) != SIZE)
                torn++;
        }
        for (int w = 0; w < 2; w++)
            if (writers[w] > 0 && waitpid(writers[w], &status[w], WNOHANG) == writers[w]) {
                writers[w] = 0;
                running--;
            }
    }
    EXPECT_EQ(torn, 0) << "of " << reads << " reads";
    for (int w = 0; w < 2; w++) {
        ASSERT_TRUE(WIFEXITED(status[w]));
        EXPECT_EQ(WEXITSTATUS(status[w]), 0) << "failed saves of writer " << w;
    }
    EXPECT_EQ(folderEntries(dir), std::vector<std::string>{"settings.dat"});
}

// Only the game's own temporaries, and only old ones, are removed at start-up.
TEST(ReplaceFile, StaleTemporariesAreRemoved) {
    std::string dir = makeTempDir("replace-stale");
    struct Case {
        const char* name;
        int old, removed;
    } cases[] = {
        {"settings.dat.tmp-a1B2c3", 1, 1}, {"level4.dat.tmp-zzzzzz", 1, 1},
        {"settings.dat.tmp-fresh1", 0, 0},  // a save running now
        {"settings.dat.tmp-ab", 1, 0},      {"notes.tmp-abcdef.txt", 1, 0},
        {"settings.dat", 1, 0},             {".tmp-abcdef", 1, 0},
    };
    for (const Case& c : cases) {
        std::string path = dir + c.name;
        writeText(path, "x");
        if (c.old) {
            struct timeval times[2] = {{time(nullptr) - 120, 0}, {time(nullptr) - 120, 0}};
            utimes(path.c_str(), times);
        }
    }
    removeStaleTemporaries(dir.c_str());
    for (const Case& c : cases) {
        struct stat st;
        EXPECT_EQ(stat((dir + c.name).c_str(), &st) != 0, c.removed != 0) << c.name;
    }
}

}  // namespace
