/*
 * Finds blocks by point and takes them out of the level. destroyBlock scatters debris, scores,
 * drops the power-up, clears the block from the collision map and the playfield picture, then
 * fills its slot with the last block. An index from blockAt is therefore stale after any
 * destruction.
 */
#include "play/blocks.h"

#include <cstdlib>

#include "core/flow_state.h"
#include "core/random.h"
#include "gfx/blit.h"
#include "gfx/surface.h"
#include "level/block_descriptions.h"
#include "level/playfield.h"
#include "play/particles.h"
#include "play/play_state.h"
#include "play/play_stats.h"
#include "play/power_ups.h"

// Right and bottom edges are exclusive, so touching blocks never share a point.
int blockAt(int x, int y) {
    for (int i = 0; i < levelBlockCount; i++) {
        const BlockRecord& b = levelBlocks[i];
        if (x >= b.x && x < b.x + b.width && y >= b.y && y < b.y + b.height) return i;
    }
    return -1;
}

int blockScore(int width) {
    int points = 2;
    if (width <= 20) points += 3;
    if (width <= 10) points += 15;
    if (width <= 5) points += 30;
    return points;
}

namespace {

// One debris particle for every opaque sprite pixel; with restore, the playfield pixel under
// it gets the background back.
void crumble(const BlockRecord& b, const BlockRecord& sprite, int restore) {
    if (!blockSheet) return;
    ParticleBurst burst = beginParticleBurst();
    for (int u = 0; u < b.width; u++)
        for (int v = 0; v < b.height; v++) {
            int colour = getPixel(blockSheet, sprite.x + u, sprite.y + v);
            // Colour 0 is a transparent sprite pixel: no grain, and the playfield keeps its pixel.
            if (colour == 0) continue;
            addBurstGrain(&burst, b.x + u, b.y + v, 4, colour);
            if (restore && playfieldImage && backgroundImage)
                setPixel(playfieldImage, b.x + u, b.y + v, getPixel(backgroundImage, b.x + u, b.y + v));
        }
    endParticleBurst(burst);
}

}  // namespace

void destroyBlock(int i) {
    if (i < 0 || i >= levelBlockCount) return;
    BlockRecord b = levelBlocks[i];
    const BlockRecord& sprite = blockDescriptions[b.type];  // types were checked at load
    // Adds grains only; the second call adds another set and restores the background.
    crumble(b, sprite, 0);
    score += blockScore(b.width);
    if (b.type != 0) playStats.stallTicks = 0;
    // powerUp holds the kind plus one, so 3 drops kind 2.
    if (b.powerUp != 0) dropPowerUp(b.x + (b.width >> 1), b.y + (b.height >> 1), b.powerUp - 1);
    if (blockSheet && collisionMap)
        blit(collisionMap, b.x, b.y, b.width, b.height, blockSheet, sprite.x, sprite.y, BLIT_SILHOUETTE, 0);
    crumble(b, sprite, 1);
    // Both counts must fall together, or levelCleared would misjudge the remaining breakable
    // blocks.
    if (b.type == 0) indestructibleCount--;
    levelBlocks[i] = levelBlocks[levelBlockCount - 1];
    levelBlockCount--;
    if (cheatSeePowerUps || powerCount[PU_REVEAL] > 0) drawPlayfield();
}

int levelCleared() { return levelBlockCount <= indestructibleCount; }
