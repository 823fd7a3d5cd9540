/*
 * Moves the paddle inside its zone at the bottom of the screen and draws it. paddleStep lets sand
 * push the paddle up, crushes the balls if its row is still blocked, then steers towards the
 * stylus or the held keys and clamps the result. The position is kept in pixels and in 1/1024
 * pixel, and code that sets one must set the other.
 */
#include "play/paddle.h"

#include <cstdlib>

#include "core/flow_state.h"
#include "core/input_state.h"
#include "core/loop_state.h"
#include "gfx/blit.h"
#include "gfx/surface.h"
#include "play/angles.h"
#include "play/balls.h"
#include "play/play_state.h"
#include "play/play_stats.h"

int paddleX, paddleY;
int paddleFixedX, paddleFixedY;
int paddleVelX, paddleVelY;
int paddleHalfWidth, paddleHalfWidthTarget;
int zoneHeight, zoneHeightTarget;
int paddleMaxSpeed = 3;
int keyRamp;
int heldUp, heldDown, heldLeft, heldRight;

void resetPaddle() {
    paddleX = paddleY = paddleFixedX = paddleFixedY = 0;
    paddleVelX = paddleVelY = 0;
    paddleHalfWidth = paddleHalfWidthTarget = 0;
    zoneHeight = zoneHeightTarget = 0;
    paddleMaxSpeed = 3;
    keyRamp = 0;
    heldUp = heldDown = heldLeft = heldRight = 0;
}

int paddleRowBlocked() {
    for (int k = -paddleHalfWidth; k < paddleHalfWidth; k += 2)
        if (getPixel(collisionMap, paddleX + k, paddleY + 4) != 0) return 1;
    return 0;
}

void placePaddle() {
    paddleX = backBuffer->centerX;
    paddleY = backBuffer->height - 20;
    paddleFixedX = paddleX * 1024;
    paddleFixedY = paddleY * 1024;
}

namespace {

void syncFixed() {
    paddleFixedX = paddleX * 1024;
    paddleFixedY = paddleY * 1024;
}

// Rides up on sand (blue with green), never on walls, and not above the zone.
void sandLift(int zoneTop) {
    // Each pass lifts one pixel and tests again. The last lift can end at zoneTop - 1; paddleStep
    // then sets the paddle back to zoneTop, where crushTest looks for sand still in the row.
    for (;;) {
        int sand = 0, wall = 0;
        for (int k = -paddleHalfWidth; k < paddleHalfWidth; k++) {
            int p = getPixel(collisionMap, paddleX + k, paddleY + 4);
            if (p & 31) {
                sand = 1;
                // One blue pixel without green is a wall and stops the lift for the whole row,
                // even with sand beside it.
                if (((p >> 6) & 31) == 0) wall = 1;
            }
        }
        if (wall) sand = 0;
        if (sand) {
            paddleY--;
            syncFixed();
        }
        if (!(paddleY >= zoneTop && sand)) break;
    }
}

// Sand pushed above the top of the zone crushes every ball in play.
void crushTest() {
    if (!paddleRowBlocked() || ballCount == 0) return;
    // Counted first, because the loop below runs ballCount down to 0.
    playStats.ballsLost += ballCount;
    while (ballCount > 0) burstBall(0, 20, 8, 0xFFFF);
    score -= 1000;
}

void steer(int zoneTop) {
    int tx, ty;
    if (stylusDown) {
        tx = stylusX;
        ty = stylusY - 12;
    } else {
        // keyRamp moves the target further ahead the longer a key is held: at 8, right gives 8 >>
        // 2 = 2 pixels.
        tx = paddleX + (((heldRight - heldLeft) * keyRamp) >> 2);
        ty = paddleY + (((heldDown - heldUp) * keyRamp) >> 2);
    }
    if (ty < zoneTop) ty = zoneTop;
    BearingDistance bd = bearingDistance(paddleX, paddleY, tx, ty);
    if (bd.distance == 0) return;
    int a = tableAngle(bd.bearing);
    int dist = bd.distance < paddleMaxSpeed ? bd.distance : paddleMaxSpeed;
    int sx = 4 * dist * cosTable[a], sy = 4 * dist * sinTable[a];
    // A running mean, three parts old to one part new: from rest, sx = 1024 gives 256, then 448.
    // The position moves by sx itself, not by this mean.
    paddleVelX = (3 * paddleVelX + sx) >> 2;
    paddleVelY = (3 * paddleVelY + sy) >> 2;
    int screenZoneTop = backBuffer->height - zoneHeight;
    if ((paddleFixedY >> 10) < screenZoneTop) {
        paddleFixedY = screenZoneTop * 1024;
        paddleVelY = 0;
    }
    int keptFixedX = paddleFixedX, keptFixedY = paddleFixedY, keptX = paddleX, keptY = paddleY;
    if (powerCount[16] <= 0) {  // frozen paddles stay put
        paddleFixedX += sx;
        paddleFixedY += sy;
    }
    paddleX = paddleFixedX >> 10;
    paddleY = paddleFixedY >> 10;
    // A blocked move is undone on both axes, so the paddle does not slide along an obstacle.
    if (paddleRowBlocked()) {
        paddleFixedX = keptFixedX;
        paddleFixedY = keptFixedY;
        paddleX = keptX;
        paddleY = keptY;
    }
}

}  // namespace

void paddleStep() {
    if (heldUp || heldDown || heldLeft || heldRight) keyRamp++;
    else keyRamp = 0;

    int zoneTop = collisionMap->height - zoneHeight;
    sandLift(zoneTop);
    if (paddleY < zoneTop) {
        paddleY = zoneTop;
        paddleFixedY = paddleY * 1024;
    }
    crushTest();
    if ((stylusDown && !stylusHeldFromTap) || heldUp || heldDown || heldLeft || heldRight) steer(zoneTop);

    int screenZoneTop = backBuffer->height - zoneHeight;
    if ((paddleFixedY >> 10) < screenZoneTop) {
        paddleFixedY = screenZoneTop * 1024;
        paddleY = screenZoneTop;
        paddleVelY = 0;
    }
    if (paddleY > collisionMap->height - 1) {
        paddleY = collisionMap->height - 1;
        paddleFixedY = paddleY * 1024;
    }
}

void drawPaddleAt(int x, int y, int alpha) {
    if (!blockSheet) return;
    int mode = alpha < 255 ? BLIT_ALPHA : BLIT_COPY;
    int keyed = alpha < 255 ? BLIT_ALPHA : BLIT_KEYED;
    // The 3-pixel middle pieces stop short of the right end and the caps cover the rest: half
    // width 12 draws pieces over offsets -12 to 8, and the right cap over 8 to 11.
    for (int off = -paddleHalfWidth; off < paddleHalfWidth - 3; off += 3)
        blit(backBuffer, x + off, y, 3, 7, blockSheet, 13, 1, mode, alpha);
    blit(backBuffer, x - paddleHalfWidth, y - 1, 4, 11, blockSheet, 9, 0, keyed, alpha);
    blit(backBuffer, x + paddleHalfWidth - 4, y - 1, 4, 11, blockSheet, 16, 0, keyed, alpha);
}
