// Every level proven playable: the built-in player clears each of the 100 levels headless on
// its own, started straight at that level, within a budget of virtual time and losing at most a
// few lives. Each level is its own test, so ctest runs them side by side.
#include <gtest/gtest.h>

#include <string>

#include "test_support.h"

namespace {

// Four virtual minutes per level (the intros take 7.4 s of them); the run ends at the clear.
const char* const PROOF_BUDGET_MS = "240000";
const int MOST_LIVES_LOST = 4;

class ProofRun : public ::testing::TestWithParam<int> {};

TEST_P(ProofRun, TheAutoplayerClearsTheLevel) {
    int level = GetParam();
    std::string home = makeGameHome("proof-level" + std::to_string(level));
    std::string report;
    int status = runCommand(gameBinary() + " --headless --home '" + home + "' --autoplay --start-level " +
                                std::to_string(level) + " --levels 1 --report --max-ms " + PROOF_BUDGET_MS +
                                " 2>/dev/null",
                            &report);
    ASSERT_EQ(status, 0) << report;
    EXPECT_EQ(reportValue(report, "levelsCleared"), 1) << report;
    EXPECT_LE(reportValue(report, "livesLost"), MOST_LIVES_LOST) << report;
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, ProofRun, ::testing::Range(0, 100));

}  // namespace
