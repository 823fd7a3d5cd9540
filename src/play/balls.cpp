/*
 * Moves the live balls one step per tick and draws them. updateBalls applies velocity and homing
 * pull, drops balls outside the field, then lets the first of eight probe points that hits
 * something decide between block, sand, wall and paddle. Bounces mirror the velocity at the
 * direction of the nearby solid pixels, then bring it back to the ball's stored speed along a
 * whole-degree direction. Live balls fill balls[0] to balls[ballCount - 1] without gaps, so an
 * index is good only until the next removal.
 */
#include "play/balls.h"

#include <cmath>
#include <cstdlib>

#include "core/flow_state.h"
#include "core/loop_state.h"
#include "core/random.h"
#include "gfx/blit.h"
#include "gfx/color.h"
#include "gfx/surface.h"
#include "play/angles.h"
#include "play/blocks.h"
#include "play/homing.h"
#include "play/paddle.h"
#include "play/particles.h"
#include "play/play_state.h"
#include "play/play_stats.h"
#include "play/power_ups.h"
#include "sound/mixer.h"

Ball balls[MAX_BALLS];
// Where the paddle was on the previous tick; a run starts as resetBalls leaves them.
int prevPaddleX = 120, prevPaddleY = 320;
// Clockwise around a circle of radius 3, from the top.
const int PROBE_DX[8] = {0, 2, 3, 2, 0, -2, -3, -2};
const int PROBE_DY[8] = {-3, -2, 0, 2, 3, 2, 0, -2};

namespace {

int allProbesOpen(int px, int py) {
    for (int j = 0; j < 8; j++)
        if (getPixel(collisionMap, px + PROBE_DX[j], py + PROBE_DY[j]) != 0) return 0;
    return 1;
}

}  // namespace

// The normal is taken in tenths, so impulse is ten times too large until the final division. With
// n = 90 and velocity (300, 2000), impulse is 40000 and vy becomes 2000 - 4000 = -2000, while vx
// stays. Rounding the normal to tenths alters the length, so callers normalise afterwards.
void mirrorVelocity(int* vx, int* vy, int n) {
    int cosN = cosTable[n], sinN = sinTable[n];
    int impulse = 2 * (*vx * ((10 * cosN) >> 8) + *vy * ((10 * sinN) >> 8));
    *vx -= ((impulse * cosN) >> 8) / 10;
    *vy -= ((impulse * sinN) >> 8) / 10;
}

void normalizeVelocity(int speed, int* vx, int* vy) {
    int a = tableAngle(bearing(0, 0, *vx, *vy));
    *vx = (speed * cosTable[a]) >> 8;
    *vy = (speed * sinTable[a]) >> 8;
}

// Adds up the offsets of the solid pixels; the sum points at the bulk of them. Solid ground
// filling rows 3 to 5 gives (0, 104), which is table angle 90, straight down. An empty or
// completely solid disc sums to zero and yields -1. sumX stays within 143 either way, so the 750
// cycle in bearingDistance never changes the result.
int solidMassAngleWith(int cx, int cy, int (*solidAt)(int x, int y)) {
    int sumX = 0, sumY = 0;
    for (int r = -5; r <= 5; r++) {
        int w = (int)sqrt((double)(36 - r * r));
        for (int q = -w; q <= w; q++)
            if (solidAt(cx + q, cy + r)) {
                sumX += q;
                sumY += r;
            }
    }
    if (sumX == 0 && sumY == 0) return -1;
    return tableAngle(bearingDistance(0, 0, sumX, sumY).bearing);
}

namespace {

// The sides and the top count as solid; the bottom edge is open.
int solidForBounce(int x, int y) {
    return x > backBuffer->width || x < 0 || y < 0 || getPixel(collisionMap, x, y) != 0;
}

}  // namespace

int solidMassAngle(int cx, int cy) { return solidMassAngleWith(cx, cy, solidForBounce); }

namespace {

enum {
    LEAST_SLOPE = 15,     // degrees from horizontal a bounce leaves at least
    STALL_TURN = 9,       // degrees a stalled ball turns away from the normal at each bounce
    STEEPEST_TURNED = 60, // the turn stops at this angle from the normal
};

// Table angle of a velocity, and a velocity of the given length along a table angle.
int angleOf(int vx, int vy) { return tableAngle(bearing(0, 0, vx, vy)); }

void setAlong(int speed, int a, int* vx, int* vy) {
    // The remainder of a negative number is negative, so 360 is added before the second reduction:
    // -10 becomes 350, a valid table index.
    a = (a % 360 + 360) % 360;
    *vx = (speed * cosTable[a]) >> 8;
    *vy = (speed * sinTable[a]) >> 8;
}

// A stalled ball leaves STALL_TURN degrees further from the normal, on the side its velocity
// already leans to; straight off the surface it leans towards the middle of the field (or down,
// off a side wall). The lean is kept from bounce to bounce, so the ball wanders off the loop.
void turnFromNormal(int n, int speed, int x, int* vx, int* vy) {
    // n points into the solid, so the opposite direction is the one that leads off the surface.
    int away = (n + 180) % 360;
    // Wraps the difference so that directions on both sides of 0 compare correctly: velocity at
    // 350 and away at 10 give -20, not 340.
    int diff = (angleOf(*vx, *vy) - away + 540) % 360 - 180;  // -180..179
    if (diff <= -90 || diff >= 90) return;                   // not leaving the surface
    int side = diff > 0 ? 1 : -1;
    if (diff == 0) {
        // Off a floor away is 270 and the tangent 0, pointing right: a ball in the left half gets
        // side 1 and leaves at 279, up and to the right. A nearly vertical tangent means a side
        // wall, where the sign of ty picks the downward side.
        int tangent = (away + 90) % 360;
        int tx = cosTable[tangent], ty = sinTable[tangent];
        if (abs(tx) < 26) side = ty > 0 ? 1 : -1;
        else side = (tx > 0) == (x < collisionMap->width / 2) ? 1 : -1;
    }
    if (abs(diff) >= STEEPEST_TURNED) return;
    int turned = diff + side * STALL_TURN;
    // A lean of 55 would become 64 and is held at 60.
    if (abs(turned) > STEEPEST_TURNED) turned = side * STEEPEST_TURNED;
    setAlong(speed, away + turned, vx, vy);
}

}  // namespace

void liftOffHorizontal(int speed, int* vx, int* vy) {
    int a = angleOf(*vx, *vy);
    // Folds left and right together, so one range test covers both: 350 gives 170, which is above
    // 165, and the ball is set to 345.
    int from = a % 180;  // 0: right or left; 179: a degree short of it
    if (from >= LEAST_SLOPE && from <= 180 - LEAST_SLOPE) return;
    int down = a <= 180;  // exactly horizontal counts as down
    int right = a < 90 || a > 270;
    int lifted = right ? (down ? LEAST_SLOPE : 360 - LEAST_SLOPE) : (down ? 180 - LEAST_SLOPE : 180 + LEAST_SLOPE);
    setAlong(speed, lifted, vx, vy);
}

// The turn needs the outgoing direction, so it follows the mirroring. The lift comes last because
// the turn can itself leave the ball too flat: straight off the left wall it gives 9 degrees,
// which is then raised to 15.
void bounceVelocity(int n, int speed, int idleSteps, int x, int* vx, int* vy) {
    mirrorVelocity(vx, vy, n);
    normalizeVelocity(speed, vx, vy);
    if (idleSteps > STALL_STEPS) turnFromNormal(n, speed, x, vx, vy);
    liftOffHorizontal(speed, vx, vy);
}

void resetBalls() {
    ballCount = 0;
    prevPaddleX = 120;
    prevPaddleY = 320;
}

// vx and vy give only the direction; the length comes from difficulty, 2000 at difficulty 0, or
// just under two pixels a step. When the array is full the request is dropped silently.
void spawnBall(int x, int y, int vx, int vy) {
    if (ballCount >= MAX_BALLS) return;
    Ball& b = balls[ballCount];
    b.x = b.prevX = x * 1024;
    b.y = b.prevY = y * 1024;
    b.vx = vx;
    b.vy = vy;
    b.speed = (int16_t)((difficulty + 4) * 500);
    b.idleSteps = 0;
    normalizeBall(ballCount);
    ballCount++;
}

// The last ball takes over slot i, so a loop must visit i again, and a reference to balls[i] now
// means a different ball.
void removeBall(int i) {
    if (i < 0 || i >= ballCount) return;
    balls[i] = balls[--ballCount];
}

void normalizeBall(int i) { normalizeVelocity(balls[i].speed, &balls[i].vx, &balls[i].vy); }

void normalizeBallAtLeast(int i) {
    Ball& b = balls[i];
    if (b.speed < 750) b.speed = 750;
    int a = tableAngle(bearingDistance(0, 0, b.vx, b.vy).bearing);
    b.vx = (b.speed * cosTable[a]) >> 8;
    b.vy = (b.speed * sinTable[a]) >> 8;
}

// angle indexes the tables directly, so the caller must keep it in range. A raised speed is stored
// and outlasts this call.
void aimBall(int i, int angle) {
    Ball& b = balls[i];
    if (b.speed < 750) b.speed = 750;
    b.vx = (b.speed * cosTable[angle]) >> 8;
    b.vy = (b.speed * sinTable[angle]) >> 8;
}

// When the solid pixels balance out there is no normal, and the velocity is left alone.
void bounceOffSurface(int i) {
    Ball& b = balls[i];
    int n = solidMassAngle(b.x >> 10, b.y >> 10);
    if (n < 0) return;
    bounceVelocity(n, b.speed, b.idleSteps, b.x >> 10, &b.vx, &b.vy);
}

// Tries 29 random offsets, reaching 1 pixel at first and 8 at the end, and takes the first spot
// where all eight probes are open. If none is found the ball stays put. Random numbers are drawn
// only for a ball that touches something.
void unstickBall(int i) {
    Ball& b = balls[i];
    int px = b.x >> 10, py = b.y >> 10;
    if (allProbesOpen(px, py)) return;
    for (int t = 3; t <= 31; t++) {
        int r = (t >> 2) + 1;
        int ox = (gameRand() % (2 * r + 1)) - r;
        int oy = (gameRand() % (2 * r + 1)) - r;
        if (allProbesOpen(px + ox, py + oy)) {
            b.x = b.prevX = (px + ox) * 1024;
            b.y = b.prevY = (py + oy) * 1024;
            return;
        }
    }
}

void paddleBounce(int i, int side) {
    Ball& b = balls[i];
    b.idleSteps = 0;
    mirrorVelocity(&b.vx, &b.vy, tableAngle(bearingDistance(0, 0, 0, 10 * side).bearing));
    normalizeBall(i);
    // Both calls in probe require the ball to be within paddleHalfWidth, so m runs from -19 to 19.
    // Upward angles then span 213 to 327 with 270 at the centre, downward ones 33 to 147 with 90
    // at the centre; hits right of centre go right.
    int m = ((b.x >> 10) - paddleX) * 20 / (paddleHalfWidth > 20 ? paddleHalfWidth : 20);
    if (b.vy <= 0) aimBall(i, (m + 90) * 3);
    else aimBall(i, (30 - m) * 3);
    int p = (int16_t)paddleVelY;
    if (side == 1) b.speed = (int16_t)(b.speed + p);
    else b.speed = (int16_t)(b.speed - p);
    // The limits are 75% and 150% of the speed a ball spawns with: 1500 and 3000 at difficulty 0.
    int low = (difficulty + 4) * 375, high = (difficulty + 4) * 750;
    if (b.speed < low) b.speed = (int16_t)low;
    if (b.speed > high) b.speed = (int16_t)high;
    // aimBall used the speed from before the change, so the velocity is scaled again.
    normalizeBall(i);
    b.x += b.vx;
    if (side == 1) {
        b.y = (paddleY - 6) * 1024;
        return;
    }
    b.y += b.vy;
    // Both places lie outside the band probe tests, paddleY - 2 to paddleY + 6, so the ball is not
    // caught again at once.
    b.y = side > 0 ? (paddleY - 6) * 1024 : (paddleY + 8) * 1024;
}

int ballColor() {
    int homing = powerCount[PU_HOMING] > 0, fire = powerCount[PU_FIREBALL] > 0;
    if (homing && fire) return packColor(31, 7, 31);
    if (fire) return packColor(31, 7, 7);
    if (homing) return packColor(0, 7, 31);
    return 0xFFFF;
}

void burstBall(int i, int count, int factor, int colour) {
    int px = balls[i].x >> 10, py = balls[i].y >> 10;
    ParticleBurst burst = beginParticleBurst();
    for (int k = 0; k < count; k++) addBurstGrain(&burst, px, py, factor, colour);
    endParticleBurst(burst);
    removeBall(i);
}

// Looks down column x for a pixel whose bits 6 to 10 are all clear, which counts as a gap.
// Starting at or below the last row's end finds none and returns 1.
int sandReachesBottom(int x, int y) {
    for (int yy = y; yy < collisionMap->height; yy++)
        if (((getPixel(collisionMap, x, yy) >> 6) & 31) == 0) return 0;
    return 1;
}

namespace {

// Kept out of line: inlined into the ball loop, the burst's registers crowd the loop that every
// ball runs on every tick.
__attribute__((noinline)) void dieInSand(int i) {
    // Position and colour are read before removeBall puts another ball in this slot. The burst has
    // 98 grains, two for each pixel of a 7 by 7 square.
    int px = balls[i].x >> 10, py = balls[i].y >> 10;
    int colour = ballColor();
    ParticleBurst burst = beginParticleBurst();
    for (int dy = -3; dy <= 3; dy++)
        for (int dx = -3; dx <= 3; dx++)
            for (int n = 0; n < 2; n++) addBurstGrain(&burst, px + dx, py + dy, 4, colour);
    endParticleBurst(burst);
    removeBall(i);
    playStats.ballsLost++;
}

// The extra step along the new velocity carries the ball back out of the wall; unstickBall acts
// only if it still touches something.
void bounceFromWall(int i) {
    bounceOffSurface(i);
    balls[i].x += balls[i].vx;
    balls[i].y += balls[i].vy;
    unstickBall(i);
    normalizeBall(i);
}

// Returns 1 when the ball was removed.
int probe(int i, int side) {
    Ball& b = balls[i];
    // The first hit ends the step. The paddle tests below do not depend on j, so once the top
    // probe finds nothing, a paddle hit wins over whatever the other seven would find.
    for (int j = 0; j < 8; j++) {
        int px = (b.x >> 10) + PROBE_DX[j], py = (b.y >> 10) + PROBE_DY[j];
        int r, g, bl;
        unpackColor(getPixel(collisionMap, px, py), &r, &g, &bl);
        if (r != 0) {
            int block = blockAt(px, py);
            int fireball = powerCount[PU_FIREBALL] > 0;
            // Cleared before the bounce, so a hit on a breakable block never gets the stalled
            // ball's turn.
            if (block >= 0 && levelBlocks[block].type != 0) b.idleSteps = 0;
            // The bounce must come before destroyBlock, which wipes the pixels the normal is
            // computed from. A fireball skips it and flies on through breakable blocks, bouncing
            // only off indestructible ones.
            if (!fireball) bounceOffSurface(i);
            if (block >= 0) {
                if (levelBlocks[block].type != 0) {
                    destroyBlock(block);
                    playSample(14);
                } else if (fireball) {
                    bounceOffSurface(i);
                }
            }
            b.x += b.vx;
            b.y += b.vy;
            unstickBall(i);
            return 0;
        }
        if (bl != 0 && g != 0) {
            if (sandReachesBottom(px, py)) {
                dieInSand(i);
                return 1;
            }
            bounceFromWall(i);
            return 0;
        }
        if (bl != 0) {
            bounceFromWall(i);
            return 0;
        }
        int y = b.y >> 10, dx = abs((b.x >> 10) - paddleX);
        if (paddleY - 3 < y && y < paddleY + 7 && dx < paddleHalfWidth) {
            paddleBounce(i, side);
            return 0;
        }
        // Catches what the band misses when ball and paddle cross in one tick. If the paddle rises
        // from 320 to 305 while the ball falls from 315 to 316, the ball is already below the
        // band, but 315 <= 317 shows it started above.
        if (y > paddleY - 3 && b.vy > 0 && (b.prevY >> 10) <= prevPaddleY - 3 && dx < paddleHalfWidth) {
            paddleBounce(i, 1);  // it passed down through the paddle line in this step
            return 0;
        }
    }
    return 0;
}

}  // namespace

void updateBalls() {
    // The ready test compares only block count and strength, so blocks changed between ticks with
    // an equal count would otherwise go unnoticed.
    forgetHomingPull();
    // i advances only when the ball survives, since a removal puts an unprocessed ball in the same
    // slot.
    for (int i = 0; i < ballCount;) {
        Ball& b = balls[i];
        b.prevX = b.x;
        b.prevY = b.y;
        b.idleSteps++;
        // Taken before the move, so it records the side the ball came from.
        int side = (b.y >> 10) < paddleY + 3 ? 10 : -10;
        b.x += b.vx;
        b.y += b.vy;
        int homing = powerCount[PU_HOMING];
        if (homing > 0) {
            // Summed at the first homing ball of the pass, and again after a ball has broken a block.
            if (!homingPullReady(homing)) prepareHomingPull(homing);
            int pullX, pullY;
            homingPull(b.x >> 10, b.y >> 10, &pullX, &pullY);
            b.vx += pullX;
            b.vy += pullY;
            normalizeBall(i);
        }
        if ((b.x >> 10) > backBuffer->width || b.x < 0 || b.y < 0 || (b.y >> 10) > backBuffer->height - 1) {
            removeBall(i);
            playStats.ballsLost++;
            continue;
        }
        if (probe(i, side)) continue;
        i++;
    }
    // Saved after the loop, because the crossing test needs the previous tick's paddle for every
    // ball.
    prevPaddleX = paddleX;
    prevPaddleY = paddleY;
}

void drawBalls() {
    int column = (powerCount[PU_HOMING] > 0 ? 6 : 0) + (powerCount[PU_FIREBALL] > 0 ? 12 : 0);
    int fast = powerCount[PU_FAST_BALLS];
    for (int i = 0; i < ballCount; i++) {
        const Ball& b = balls[i];
        int x = b.x >> 10, y = b.y >> 10;
        if (spriteSheet) blit(backBuffer, x - 3, y - 3, 7, 7, spriteSheet, column, 32, BLIT_KEYED);
        if (fast > 0 && spriteSheet) {
            // Shifting by 9 gives half pixels, so used as pixels the ghosts are two steps of
            // travel apart. With fast = 1, step is 42 and the four alphas are 213, 171, 129 and
            // 87.
            int dx = (b.prevX >> 9) - (b.x >> 9), dy = (b.prevY >> 9) - (b.y >> 9);
            int step = 255 / (4 * fast + 2);
            for (int k = 0; k < 4 * fast; k++)
                blit(backBuffer, x - 3 + k * dx, y - 3 + k * dy, 7, 7, spriteSheet, column, 32, BLIT_ALPHA,
                     255 - (k + 1) * step);
        }
        if (stateTimer > 0) {
            int a = tableAngle(bearing(0, 0, b.vx, b.vy));
            for (int k = 0; k <= 62; k++) {
                // The pattern slides outward one pixel per tick along a 31-pixel line, and limit
                // tapers it towards the far end.
                int fade = (((k >> 1) - updateTick) & 31);
                int limit = (64 - k) >> 1;
                brightenPixel(backBuffer, x + ((k * cosTable[a]) >> 9), y + ((k * sinTable[a]) >> 9),
                              (fade < limit ? fade : limit) >> 1);
            }
        }
    }
}
