// Every level proven playable on every difficulty: the built-in player clears each of the 100
// levels headless on its own, started straight at that level in a new game, within a budget of
// virtual time, in its first game, losing at most a few lives and never going a minute without
// a block hit. Each difficulty plays with its own seed; each run is its own test, so ctest runs
// them side by side.
#include <gtest/gtest.h>

#include <string>

#include "test_support.h"

namespace {

// Four virtual minutes per level (the intros take 7.4 s of them); the run ends at the clear.
const char* const PROOF_BUDGET_MS = "240000";
const int MOST_LIVES_LOST = 4;
const int LONGEST_STALL_MS = 60000;
// The seed each difficulty (1 Easy to 4 Insane) is proven with.
const int SEEDS[5] = {0, 7, 13, 29, 41};

class ProofRun : public ::testing::TestWithParam<int> {};

// A field the report must carry: a missing one fails the run instead of reading as a number.
long long required(const std::string& report, const char* name) {
    long long v = reportValue(report, name);
    if (v == -999999) ADD_FAILURE() << "the report lacks " << name << ": " << report;
    return v;
}

TEST_P(ProofRun, TheAutoplayerClearsTheLevel) {
    int difficulty = GetParam() / 100, level = GetParam() % 100;
    std::string seed = std::to_string(SEEDS[difficulty]);
    std::string home = makeGameHome("proof-" + std::to_string(GetParam()));
    std::string report;
    int status = runCommand(gameBinary() + " --headless --home '" + home + "' --autoplay --difficulty " +
                                std::to_string(difficulty) + " --seed " + seed + " --start-level " +
                                std::to_string(level) + " --levels 1 --report --max-ms " + PROOF_BUDGET_MS +
                                " 2>/dev/null",
                            &report);
    ASSERT_EQ(status, 0) << report;
    EXPECT_EQ(required(report, "difficulty"), difficulty) << report;
    EXPECT_EQ(required(report, "levelsCleared"), 1) << report;
    EXPECT_EQ(required(report, "gameOvers"), 0) << "cleared only after a Game Over: " << report;
    EXPECT_LE(required(report, "livesLost"), MOST_LIVES_LOST) << report;
    EXPECT_LE(required(report, "longestStall"), LONGEST_STALL_MS) << report;
}

// Named by the level as --start-level takes it (0-99).
std::string levelName(const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param % 100); }

INSTANTIATE_TEST_SUITE_P(Easy, ProofRun, ::testing::Range(100, 200), levelName);
INSTANTIATE_TEST_SUITE_P(Medium, ProofRun, ::testing::Range(200, 300), levelName);
INSTANTIATE_TEST_SUITE_P(Hard, ProofRun, ::testing::Range(300, 400), levelName);
INSTANTIATE_TEST_SUITE_P(Insane, ProofRun, ::testing::Range(400, 500), levelName);

}  // namespace
