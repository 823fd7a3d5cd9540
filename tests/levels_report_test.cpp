// The level report's judgement of runs: a clear after a Game Over, a report without a field
// and a long stall all fail; a clean first-game clear meets the rule.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "test_support.h"

namespace {

// Writes the run lines to a file in a fresh temporary folder, runs the awk report over it with a
// budget of 240000 and returns what it printed. If the file can't be opened the result is empty.
std::string summarise(const std::string& runs) {
    std::string dir = makeTempDir("levels-report");
    std::string input = dir + "runs";
    FILE* f = fopen(input.c_str(), "w");
    if (!f) return "";
    fputs(runs.c_str(), f);
    fclose(f);
    std::string out;
    runCommand("awk -v budget=240000 -f '" ZAPBLOK_SOURCE_DIR "/tools/levels-report.awk' '" + input + "'", &out);
    return out;
}

TEST(LevelsReport, OnlyACleanFirstGameClearMeetsTheRule) {
    // The head of each line is formatted apart from these fields, so this string supplies only the
    // values and the closing brace.
    const char* fields = "\"levelsCleared\": 1, \"livesLost\": %d, \"clearTicks\": 3000, \"gameOvers\": %d, "
                         "\"longestStall\": %d}";
    auto run = [&](int level, int lives, int overs, int stall) {
        char line[300];
        snprintf(line, sizeof line, "fair 1 7 %d {", level);
        char rest[200];
        snprintf(rest, sizeof rest, fields, lives, overs, stall);
        return std::string(line) + rest + "\n";
    };
    // Level 0 is the clean clear. Levels 1 to 5 each break the rule differently: a Game Over, a
    // 61000 stall, five lives lost, no livesLost field, no report at all.
    std::string out = summarise(run(0, 0, 0, 20000) + run(1, 6, 1, 20000) + run(2, 1, 0, 61000) + run(3, 5, 0, 9000) +
                                "fair 1 7 4 {\"levelsCleared\": 1, \"clearTicks\": 3000, \"gameOvers\": 0, "
                                "\"longestStall\": 100}\n" +
                                "fair 1 7 5\n");
    // One of the six levels passes, and level 2's stall of 61000 is the longest, printed as 61.0
    // seconds.
    EXPECT_NE(out.find("| Easy | 7 | 1/6 | 61.0 | 2 |"), std::string::npos) << out;
    // Level 1 also lost six lives, but the Game Over is the reason given.
    EXPECT_NE(out.find("| Easy | 7 | 1 | cleared after a Game Over |"), std::string::npos) << out;
    EXPECT_NE(out.find("| Easy | 7 | 2 | 61 s without a block hit |"), std::string::npos) << out;
    EXPECT_NE(out.find("| Easy | 7 | 3 | 5 lives lost |"), std::string::npos) << out;
    EXPECT_NE(out.find("| Easy | 7 | 4 | report lacks livesLost |"), std::string::npos) << out;
    EXPECT_NE(out.find("| Easy | 7 | 5 | report lacks "), std::string::npos) << out;
    // A level that meets the rule gets no row of its own.
    EXPECT_EQ(out.find("| Easy | 7 | 0 |"), std::string::npos) << out;
}

// Nine lost lives don't spoil a human clear; only the Game Over at level 7 does.
TEST(LevelsReport, TheHumanCurveCountsFirstGameClearsPerBand) {
    std::string runs;
    for (int level : {3, 7, 12})
        runs += "human 2 5 " + std::to_string(level) +
                " {\"levelsCleared\": 1, \"livesLost\": 9, \"clearTicks\": 3000, \"gameOvers\": " +
                (level == 7 ? "1" : "0") + ", \"longestStall\": 100}\n";
    // The seeds are listed with consecutive runs as ranges.
    for (int seed : {6, 7, 9}) runs += "human 2 " + std::to_string(seed) + " 12 {\"levelsCleared\": 0, \"gameOvers\": 1}\n";
    std::string out = summarise(runs);
    // Levels 3 and 7 fall into this band and only level 3 counts, hence 1/2.
    EXPECT_NE(out.find("| 0-9 | 0/0 | 1/2 |"), std::string::npos) << out;
    // Level 12 was played with seeds 5, 6, 7 and 9, and only seed 5 cleared it.
    EXPECT_NE(out.find("| 10-19 | 0/0 | 1/4 |"), std::string::npos) << out;
    EXPECT_NE(out.find("Seeds 5-7, 9;"), std::string::npos) << out;
}

}  // namespace
