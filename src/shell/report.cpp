/*
 * Prints the game's current globals and the run's collected playStats as one line of JSON, read at
 * the moment of the call, so it must run before that state is reset.
 */
#include "shell/report.h"

#include "core/flow_state.h"
#include "play/play_state.h"
#include "play/play_stats.h"
#include "screens/mode_machine.h"
#include "shell/input.h"
#include "shell/main_loop.h"

void writeRunReport(FILE* out) {
    // Keys and values pair up by position only, so a new field goes at the same place in both
    // lists. The stall is multiplied before the integer division to keep its fraction of a second:
    // 90 updates give 90000 / 60 = 1500 ms.
    fprintf(out,
            "{\"mode\": %d, \"tick\": %d, \"frames\": %d, \"updatesPerSecond\": %d, \"framesPerSecond\": %d, "
            "\"level\": %d, \"score\": %d, \"lives\": %d, \"balls\": %d, \"particles\": %d, \"blocks\": %d, "
            "\"indestructible\": %d, \"stateTimer\": %d, \"gameInProgress\": %d, \"difficulty\": %d, "
            "\"sandPixels\": %d, \"levelsCleared\": %d, \"livesLost\": %d, \"ballsLost\": %d, "
            "\"powerUpsCaught\": %d, \"peakParticles\": %d, \"startBlocks\": %d, \"clearTicks\": %d, "
            "\"clearSand\": %d, \"gameOvers\": %d, \"longestStall\": %d}\n",
            currentMode, updateTick, frameCounter, updatesPerSecond, framesPerSecond, currentLevel, score, lives,
            ballCount, particleCount, levelBlockCount, indestructibleCount, stateTimer, (int)gameInProgress, difficulty,
            countSandPixels(), playStats.levelsCleared, playStats.livesLost, playStats.ballsLost,
            playStats.powerUpsCaught, playStats.peakParticles, playStats.startBlocks, playStats.clearTicks, playStats.clearSand,
            playStats.gameOvers, playStats.longestStall * 1000 / 60);  // 60 updates a second
    // Empties the stdio buffer now, so the line gets out even if the process then ends abruptly.
    fflush(out);
}
