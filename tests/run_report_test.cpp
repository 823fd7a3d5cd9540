// The run report's counters of what a level cost: the longest stretch without a block hit and
// the games lost, which the level checks read to tell a clean clear from a lucky one.
#include "play_fixture.h"

#include "play/blocks.h"
#include "play/play_modes.h"
#include "play/play_stats.h"
#include "shell/report.h"

namespace {

class RunReport : public PlayField {
protected:
    std::string report() {
        char* text = nullptr;
        size_t size = 0;
        FILE* out = open_memstream(&text, &size);
        writeRunReport(out);
        fclose(out);
        std::string s(text, size);
        free(text);
        return s;
    }
    void play(int ticks) {
        for (int t = 0; t < ticks; t++) {
            updateTick++;
            updatePlay();
        }
    }
};

TEST_F(RunReport, TheLongestStallIsTheLongestStretchWithoutABreakableBlockDestroyed) {
    int plate = addBlock(FIX_PLATE, 10, 10);
    addBlock(FIX_WIDE, 100, 40);
    addBlock(FIX_WIDE, 150, 40);
    addBlock(FIX_WIDE, 200, 40);
    stateTimer = 5000;  // Get Ready throughout: nothing moves, the time still counts
    play(90);
    destroyBlock(1);  // a hit ends the stretch
    play(60);
    destroyBlock(plate);  // an indestructible block taken by a bomb is no hit
    play(60);
    EXPECT_EQ(reportValue(report(), "longestStall"), 2000);  // 120 updates
    destroyBlock(1);
    play(30);
    EXPECT_EQ(reportValue(report(), "longestStall"), 2000);
}

TEST_F(RunReport, GameOversCountTheGamesLostNotTheLivesLost) {
    addBlock(FIX_WIDE, 100, 40);
    lives = 2;
    EXPECT_EQ(loseLife(), MODE_PLAY);
    EXPECT_EQ(reportValue(report(), "gameOvers"), 0);
    lives = 0;
    EXPECT_EQ(loseLife(), MODE_GAME_OVER);
    std::string r = report();
    EXPECT_EQ(reportValue(r, "gameOvers"), 1);
    EXPECT_EQ(reportValue(r, "livesLost"), 2);
}

}  // namespace
