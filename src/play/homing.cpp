#include "play/homing.h"

#include <cstdint>

#include "play/play_state.h"

namespace {

// Per axis, with h the strength, c a block's centre and b the ball: write h c = 4q + r and
// h b = 4Q + R with remainders 0..3. Then (h (c - b)) >> 2 = q - Q - (r < R ? 1 : 0), so the sum
// over n blocks is (sum of q) - n Q - (the number of blocks whose r is below R): the blocks are
// kept as that sum and as a count per remainder.
struct HomingAxis {
    int64_t quotientSum;
    int remainderCount[4];
};

int strength;
int blockCount = -1;
int breakable;
HomingAxis axes[2];

void addCentre(HomingAxis* axis, int centre) {
    int64_t v = (int64_t)strength * centre;
    axis->quotientSum += v >> 2;  // floor, as the per-block shift
    axis->remainderCount[v & 3]++;
}

int pullOn(const HomingAxis& axis, int position) {
    int64_t v = (int64_t)strength * position;
    int64_t q = v >> 2;
    int below = 0;
    for (int r = 0; r < (int)(v & 3); r++) below += axis.remainderCount[r];
    return (int)(axis.quotientSum - breakable * q - below);
}

}  // namespace

void prepareHomingPull(int h) {
    strength = h;
    blockCount = levelBlockCount;
    breakable = 0;
    axes[0] = axes[1] = HomingAxis{0, {0, 0, 0, 0}};
    for (int k = 0; k < levelBlockCount; k++) {
        const BlockRecord& b = levelBlocks[k];
        if (b.type == 0) continue;  // indestructible blocks do not pull
        breakable++;
        addCentre(&axes[0], b.x + (b.width >> 1));
        addCentre(&axes[1], b.y + (b.height >> 1));
    }
}

void homingPull(int x, int y, int* pullX, int* pullY) {
    *pullX = pullOn(axes[0], x);
    *pullY = pullOn(axes[1], y);
}

int homingPullReady(int h) { return blockCount == levelBlockCount && strength == h; }

void forgetHomingPull() { blockCount = -1; }
