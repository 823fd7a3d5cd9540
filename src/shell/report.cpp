#include "shell/report.h"

#include "gfx/surface.h"
#include "play/play_state.h"
#include "screens/flow_state.h"
#include "screens/mode_machine.h"
#include "shell/input.h"
#include "shell/main_loop.h"

namespace {

// Collision-map pixels that are sand.
int countSand() {
    if (!collisionMap) return 0;
    int n = 0;
    for (int y = 0; y < collisionMap->height; y++)
        for (int x = 0; x < collisionMap->width; x++) n += getPixel(collisionMap, x, y) == SAND_COLOR;
    return n;
}

}  // namespace

void writeRunReport(FILE* out) {
    fprintf(out,
            "{\"mode\": %d, \"tick\": %d, \"frames\": %d, \"updatesPerSecond\": %d, \"framesPerSecond\": %d, "
            "\"level\": %d, \"score\": %d, \"lives\": %d, \"balls\": %d, \"particles\": %d, \"blocks\": %d, "
            "\"indestructible\": %d, \"stateTimer\": %d, \"gameInProgress\": %d, \"difficulty\": %d, "
            "\"sandPixels\": %d}\n",
            currentMode, updateTick, frameCounter, updatesPerSecond, framesPerSecond, currentLevel, score, lives,
            ballCount, particleCount, levelBlockCount, indestructibleCount, stateTimer, (int)gameInProgress, difficulty,
            countSand());
    fflush(out);
}
