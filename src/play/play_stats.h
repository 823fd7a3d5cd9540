// Counters of a run kept for the run report and the level checks: what a level cost to clear.
// The game never reads them.
#pragma once

struct PlayStats {
    int levelsCleared;   // levels finished in this run
    int livesLost;       // balls served again after the last ball was lost, and games lost
    int ballsLost;       // balls that left the screen, died in sand, were crushed or killed
    int powerUpsCaught;  // falling power-ups the paddle caught
    int peakParticles;   // largest particle count seen in play
    int levelStartTick;  // updateTick when the level in play started
    int startBlocks;     // breakable blocks of the level in play when it started
    int clearTicks;      // updates from the start of the last cleared level to its end
    int clearSand;       // sand pixels in the collision map when the last level was cleared
    int gameOvers;       // games lost (the last life gone)
    int stallTicks;      // play updates since a breakable block was last destroyed (or the level began)
    int longestStall;    // the longest such stretch in the run, in play updates
};

extern PlayStats playStats;

void resetPlayStats();
// Collision-map pixels that are sand (0 with no level loaded).
int countSandPixels();
