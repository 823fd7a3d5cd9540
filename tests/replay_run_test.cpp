// Replays of the real game: recorded headless, played back headless, the same run.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "core/replay_format.h"
#include "test_support.h"

namespace {

// A minute of random input: taps and drags anywhere, key presses, the window now and then
// behind another, and a screenshot every two seconds. Escape and the band of the title menu's
// Exit row are left out, so the run is not over within seconds.
std::string randomScript(unsigned seed, const std::string& shots) {
    std::mt19937 random(seed);
    auto pick = [&](int n) { return (int)(random() % (unsigned)n); };
    const int keys[] = {0x25, 0x26, 0x27, 0x28, 0x20, 0x0D, 'P', 0x7B, 'A'};
    std::string text;
    char line[160];
    for (int ms = 300; ms < 60000; ms += 80 + pick(400)) {
        int what = pick(10);
        if (what < 6) {
            int x = pick(240), y = pick(320 - 48);
            if (y >= 234) y += 48;
            snprintf(line, sizeof line, "%d down %d %d\n", ms, x, y);
            text += line;
            int moves = pick(4);
            for (int m = 1; m <= moves; m++) {
                snprintf(line, sizeof line, "%d move %d %d\n", ms + 15 * m, x + pick(41) - 20, y + pick(41) - 20);
                text += line;
            }
            snprintf(line, sizeof line, "%d up %d %d\n", ms + 20 * moves + 30, x, y);
            text += line;
        } else if (what < 9) {
            int key = keys[pick(sizeof keys / sizeof keys[0])];
            snprintf(line, sizeof line, "%d keydown %d\n%d keyup %d\n", ms, key, ms + 40 + pick(300), key);
            text += line;
        } else {
            snprintf(line, sizeof line, "%d blur\n%d focus\n", ms, ms + 200 + pick(600));
            text += line;
        }
    }
    for (int ms = 1000, n = 1; ms < 60000; ms += 2000, n++) {
        snprintf(line, sizeof line, "%d shot %ss%02d.png\n", ms, shots.c_str(), n);
        text += line;
    }
    return text;
}

// The report without the two measurements of the run's own speed.
std::string gameState(const std::string& report) {
    std::string s = report;
    size_t from = s.find("\"updatesPerSecond\"");
    size_t to = s.find("\"level\"");
    if (from != std::string::npos && to != std::string::npos && to > from) s.erase(from, to - from);
    return s;
}

std::string run(const std::string& folder, const std::string& args, int* status) {
    std::string out;
    *status = runCommand("XDG_DATA_HOME='" + folder + "' " + gameBinary() + " --headless " + args + " 2>&1", &out);
    return out;
}

int count(const std::string& dir, const char* pattern) {
    int n = 0;
    char name[64];
    for (int i = 1; i < 100; i++) {
        snprintf(name, sizeof name, pattern, i);
        struct stat st;
        if (stat((dir + name).c_str(), &st) == 0) n++;
    }
    return n;
}

}  // namespace

TEST(ReplayRun, RandomInputPlaysBackToTheSameEndAndPictures) {
    struct Case {
        const char* what;
        const char* args;
        unsigned script;
    };
    // The first script's taps get through the menus into play.
    const Case cases[] = {{"random input", "--seed 9", 7},
                          {"the autoplayer with random input", "--seed 4 --autoplay", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string dir = makeTempDir("replay-run-" + std::to_string(c.script));
        std::string recorded = dir + "recorded/", played = dir + "played/";
        mkdir(recorded.c_str(), 0700);
        mkdir(played.c_str(), 0700);
        std::ofstream(dir + "script.txt") << randomScript(c.script, recorded);
        int status = 0;
        std::string a = run(dir + "player", std::string(c.args) + " --report --script " + dir + "script.txt --record " +
                                                dir + "run.zbr", &status);
        ASSERT_EQ(status, 0) << a;
        std::string b = run(dir + "viewer", "--report --replay " + dir + "run.zbr --replay-shots " + played, &status);
        ASSERT_EQ(status, 0) << b;
        EXPECT_EQ(gameState(b), gameState(a));

        int shots = count(recorded, "s%02d.png");
        EXPECT_GE(shots, 10);
        EXPECT_EQ(count(played, "shot-%03d.png"), shots);
        for (int i = 1; i <= shots; i++) {
            char mine[32], theirs[32];
            snprintf(mine, sizeof mine, "s%02d.png", i);
            snprintf(theirs, sizeof theirs, "shot-%03d.png", i);
            EXPECT_EQ(readFileBytes(played + theirs), readFileBytes(recorded + mine)) << mine;
        }
        // The viewer's folder gets nothing: the run wrote into a scratch folder.
        EXPECT_TRUE(readFileBytes(dir + "viewer/zapblok/settings.dat").empty());
    }
}
