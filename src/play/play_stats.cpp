/*
 * Clears the run's counters by assigning an empty PlayStats, and counts sand by exact match with
 * SAND_COLOR.
 */
#include "play/play_stats.h"

#include "gfx/surface.h"
#include "play/play_state.h"

PlayStats playStats;

void resetPlayStats() { playStats = PlayStats(); }

int countSandPixels() {
    if (!collisionMap) return 0;
    int n = 0;
    for (int y = 0; y < collisionMap->height; y++)
        for (int x = 0; x < collisionMap->width; x++) n += getPixel(collisionMap, x, y) == SAND_COLOR;
    return n;
}
