// Replays of the real game: recorded headless, played back headless, the same run.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "core/paths.h"
#include "core/replay_format.h"
#include "screens/high_scores.h"
#include "shell/replay.h"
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

TEST(ReplayRun, AGameIsKeptWhenItEndsAndPlaysBack) {
    std::string dir = makeTempDir("replay-kept");
    // Straight into a game, back to the title menu after a few seconds (the game ends), quit.
    std::ofstream(dir + "script.txt") << "10000 keydown 27\n10050 keyup 27\n11000 quit\n";
    int status = 0;
    std::string a = run(dir + "player", "--seed 3 --start-level 2 --script " + dir + "script.txt", &status);
    ASSERT_EQ(status, 0) << a;
    std::string kept = dir + "player/zapblok/replays/last-game.zbr";
    ReplayHeader h;
    std::string stream, error;
    std::vector<unsigned char> bytes = readFileBytes(kept);
    ASSERT_EQ(decodeReplay(std::string(bytes.begin(), bytes.end()), &h, &stream, &error), 1) << error;
    EXPECT_GT(h.watchFrom, 0u);  // the intros come before the game
    EXPECT_EQ(h.end.mode, 1);    // and it ends on the title menu
    EXPECT_EQ(h.startLevel, 2);

    std::vector<unsigned char> settings = readFileBytes(dir + "player/zapblok/settings.dat");
    std::string b = run(dir + "player", "--report --replay " + kept, &status);
    EXPECT_EQ(status, 0) << b;
    EXPECT_EQ(reportValue(b, "mode"), 1);
    EXPECT_EQ(reportValue(b, "level"), 2);
    // Playing it back left the player's files as they were.
    EXPECT_EQ(readFileBytes(dir + "player/zapblok/settings.dat"), settings);
    EXPECT_EQ(readFileBytes(kept), bytes);
}

TEST(ReplayRun, ReplaysOfOtherDataOrVersionsOrDamagedOnesAreRefused) {
    std::string dir = makeTempDir("replay-refused");
    std::ofstream(dir + "script.txt") << "2000 quit\n";
    int status = 0;
    run(dir + "player", "--script " + dir + "script.txt --record " + dir + "run.zbr", &status);
    ASSERT_EQ(status, 0);
    std::vector<unsigned char> bytes = readFileBytes(dir + "run.zbr");
    std::string good(bytes.begin(), bytes.end());
    ReplayHeader h;
    std::string stream, error;
    ASSERT_EQ(decodeReplay(good, &h, &stream, &error), 1) << error;

    h.gameVersion = "0.0.1";
    std::ofstream(dir + "older.zbr", std::ios::binary) << encodeReplay(h, stream);
    std::ofstream(dir + "cut.zbr", std::ios::binary) << good.substr(0, good.size() / 2);
    // A home whose first level is not the one the run had.
    std::string home = makeGameHome("replay-refused-home");
    std::ofstream(home + "Data/level0.dat", std::ios::binary | std::ios::app) << std::string(12, '\0');

    struct Case {
        const char* what;
        std::string args, says;
    };
    const Case cases[] = {
        {"another version", "--replay " + dir + "older.zbr", "recorded by zapblok 0.0.1"},
        {"cut short", "--replay " + dir + "cut.zbr", "damaged or truncated"},
        {"missing", "--replay " + dir + "none.zbr", "cannot read the replay"},
        {"other levels", "--home " + home + " --replay " + dir + "run.zbr", "the levels differ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string out = run(dir + "viewer", c.args, &status);
        EXPECT_EQ(status, 1);
        EXPECT_NE(out.find(c.says), std::string::npos) << out;
    }
}

// The committed minute and a half of the autoplayer must still end as it was recorded. When the
// rules, levels or hints change on purpose, `make replay-fixture` records it again.
TEST(ReplayRun, TheCommittedReplayStillPlaysTheSameGame) {
    std::string dir = makeTempDir("replay-fixture");
    int status = 0;
    std::string out = run(dir + "viewer", "--report --replay " ZAPBLOK_SOURCE_DIR "/tests/replays/autoplay.zbr", &status);
    EXPECT_EQ(status, 0) << out << "\nIf the rules changed on purpose, run make replay-fixture and commit the file.";
    EXPECT_GE(reportValue(out, "levelsCleared"), 1) << out;  // and it got past a level
}

TEST(ReplayRun, AGameThatEntersATableIsKeptByItsEntryAndTheOldestGo) {
    std::string dir = makeTempDir("replay-table");
    std::string replays = dir + "player/zapblok/replays/";
    ASSERT_EQ(system(("mkdir -p '" + replays + "'").c_str()), 0);
    // As many kept high-score games as are kept, older than anything the run writes.
    for (int i = 0; i < REPLAY_KEEP_SCORES; i++) {
        std::string name = replays + "score-1-old" + std::to_string(100 + i) + ".zbr";
        std::ofstream(name) << "x";
        struct timespec times[2] = {{1000000 + i, 0}, {1000000 + i, 0}};
        utimensat(AT_FDCWD, name.c_str(), times, 0);
    }
    // The unserved game is over after a minute; two taps leave the game-over screen, two
    // letters make the name and DONE saves it.
    std::ofstream(dir + "script.txt") << "62000 down 120 160\n62050 up 120 160\n62500 down 120 160\n62550 up 120 160\n"
                                         "63500 down 7 157\n63550 up 7 157\n64000 down 7 157\n64050 up 7 157\n"
                                         "65000 down 200 315\n65050 up 200 315\n66500 quit\n";
    int status = 0;
    std::string a = run(dir + "player", "--seed 2 --start-level 0 --max-ms 70000 --report --script " + dir + "script.txt",
                        &status);
    ASSERT_EQ(status, 0) << a;
    ASSERT_EQ(reportValue(a, "mode"), 50);  // the table, with the new entry

    // The entry at the top of the table names the kept game.
    resetGameForTest();
    snprintf(UserDataDir, sizeof UserDataDir, "%splayer/zapblok/", dir.c_str());
    loadHighScores(1);
    std::string kept = replayOfScore(1, 0);
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(replayOfScore(1, 1), "");  // nothing kept for an empty rank
    struct stat st;
    EXPECT_NE(stat((replays + "score-1-old100.zbr").c_str(), &st), 0);  // the oldest went
    EXPECT_EQ(stat((replays + "score-1-old101.zbr").c_str(), &st), 0);

    std::string b = run(dir + "viewer", "--report --replay " + kept, &status);
    EXPECT_EQ(status, 0) << b;
    EXPECT_EQ(reportValue(b, "mode"), 50);
    EXPECT_EQ(reportValue(b, "score"), reportValue(a, "score"));
}

TEST(ReplayRun, APlaybackThatEndsOtherwiseThanRecordedSaysSo) {
    std::string dir = makeTempDir("replay-out-of-step");
    std::vector<unsigned char> bytes = readFileBytes(ZAPBLOK_SOURCE_DIR "/tests/replays/autoplay.zbr");
    ReplayHeader h;
    std::string stream, error;
    ASSERT_EQ(decodeReplay(std::string(bytes.begin(), bytes.end()), &h, &stream, &error), 1) << error;
    h.end.score += 10;
    std::ofstream(dir + "other.zbr", std::ios::binary) << encodeReplay(h, stream);
    int status = 0;
    std::string out = run(dir + "viewer", "--replay " + dir + "other.zbr", &status);
    EXPECT_EQ(status, 1);
    EXPECT_NE(out.find("the replay ended with score " + std::to_string(h.end.score - 10)), std::string::npos) << out;
}
