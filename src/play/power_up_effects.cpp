// What the active power-up entries do each tick, and the drawing at the paddle that goes with
// them (status icons, laser beams, fast-paddle ghosts).
#include <cmath>
#include <cstdlib>

#include "core/loop_state.h"
#include "core/random.h"

#include "core/flow_state.h"
#include "gfx/color.h"
#include "gfx/surface.h"
#include "level/playfield.h"
#include "play/balls.h"
#include "play/blocks.h"
#include "play/paddle.h"
#include "play/particles.h"
#include "play/play_state.h"
#include "play/play_stats.h"
#include "play/power_ups.h"
#include "sound/mixer.h"

namespace {

// Columns of beam i at the two ends of the paddle.
int leftBeamX(int i) { return paddleX - paddleHalfWidth + i + 2; }
int rightBeamX(int i) { return paddleX + paddleHalfWidth - i - 3; }

// A random column along the paddle: the width is kept at least 1 so the remainder is defined.
int paddleColumn(int r) {
    int span = 2 * paddleHalfWidth;
    return paddleX - paddleHalfWidth + r % (span > 0 ? span : 1);
}

// Index of the ball spawnBall just added, or -1 when the list was full.
int spawnFromPaddle(int rv, int rx) {
    int before = ballCount;
    spawnBall(paddleColumn(rx), paddleY - 5, (rv & 511) - 255, -2048);
    return ballCount > before ? ballCount - 1 : -1;
}

void ballBurstStep(const ActiveEffect& e) {
    if (e.age >= 64 || (updateTick & 1) != 0) return;
    int rv = gameRand();
    int rx = gameRand();
    int n = spawnFromPaddle(rv, rx);
    if (n < 0) return;
    // spawnBall has normalised the new ball; the paddle's swing is added and the speed kept up.
    balls[n].vx += paddleVelX;
    balls[n].vy += paddleVelY;
    normalizeBallAtLeast(n);
}

void fountainStep(const ActiveEffect& e) {
    for (int k = 0; k < 10; k++) {
        int r1 = gameRand();
        int r2 = gameRand();
        int r3 = gameRand();
        addParticle(paddleColumn(r3), paddleY - 2, (r2 & 511) - 255, -2048 - (r1 & 2047), PARTICLE_SPARK, 0xFFFF);
    }
    if (e.age % 8 != 0) return;
    int rv = gameRand();
    int rx = gameRand();
    spawnFromPaddle(rv, rx);
}

void splitStep() {
    if (levelCleared() || (updateTick & 15) != 0 || ballCount < 1 || ballCount >= 4 * powerCount[PU_SPLIT]) return;
    int p = gameRand() % ballCount;
    playSample(1);
    int ry = gameRand();
    int rx = gameRand();
    int px = balls[p].x >> 10, py = balls[p].y >> 10;
    int16_t speed = balls[p].speed;
    int before = ballCount;
    spawnBall(px, py, (rx & 1023) - 512, (ry & 1023) - 512);
    if (ballCount > before) {
        balls[ballCount - 1].speed = speed;
        normalizeBall(ballCount - 1);
    }
    for (int k = 0; k < 20; k++) {
        int vy = (gameRand() & 1023) - 512;
        int vx = (gameRand() & 1023) - 512;
        addParticle(px, py, vx, vy, PARTICLE_SPARK, 0xFFFF);
    }
}

// A random block, indestructible ones included, goes up in an explosion of the given kind.
void blowUpRandomBlock(int explosionKind, int sample) {
    if (levelBlockCount <= 0) return;
    int b = gameRand() % levelBlockCount;
    const BlockRecord& r = levelBlocks[b];
    addExplosion(r.x + (r.width >> 1), r.y + (r.height >> 1), explosionKind);
    destroyBlock(b);
    playSample(sample);
}

int levelSurfacesReady() { return collisionMap && backgroundImage && playfieldImage && pristineBackground; }

// Sand that stays sand but glows: the red runs on from pixel to pixel, the green flickers.
void burnPixel(int x, int y, int* v) {
    int r, g, b;
    unpackColor(getPixel(playfieldImage, x, y), &r, &g, &b);
    if (*v < 0) *v = r;
    *v = (3 * r + *v) >> 2;
    int colour = packColor(*v, *v & gameRand(), 0);
    setPixel(playfieldImage, x, y, colour);
    setPixel(backgroundImage, x, y, colour);
}

// The sand pixel goes: open space again, the untouched picture back.
void clearSandPixel(int x, int y) {
    setPixel(collisionMap, x, y, 0);
    int original = getPixel(pristineBackground, x, y);
    setPixel(backgroundImage, x, y, original);
    setPixel(playfieldImage, x, y, original);
}

// A fire-coloured spark thrown upwards.
void emberSpark(int x, int y) {
    int f = 16 + (gameRand() & 15);
    int colour = packColor(f, f & gameRand(), 0);
    int vy = (gameRand() & 1023) - 1500;
    addParticle(x, y, 0, vy, PARTICLE_SPARK, colour);
}

// Half-width of the crater shape at row l: a band above the sand surface k, a half disc below.
int craterHalfWidth(int l, int k, int radius) {
    if (l < k) return radius + 1;
    int d = l - k;
    return (int)sqrt((double)((radius + 1) * (radius + 1) - d * d));
}

void drawBeam(int x) {
    for (int y = paddleY - 2; y > 0; y--) {
        if (getPixel(collisionMap, x, y) == 0) {
            brightenPixel(backBuffer, x, y, 7 + (gameRand() & 7));
            continue;
        }
        int vy = gameRand() & 511;
        int vx = (gameRand() & 1023) - 511;
        addParticle(x, y + 1, vx, vy, PARTICLE_SPARK, playfieldImage ? getPixel(playfieldImage, x, y - 3) : 0);
        return;
    }
}

}  // namespace

void fireLaserPulse(int x) {
    for (int y = paddleY - 2; y > 0; y--) {
        if (getPixel(collisionMap, x, y) == 0) continue;
        // Walls, sand and indestructible blocks stop the pulse without harm.
        int b = blockAt(x, y);
        if (b >= 0 && levelBlocks[b].type != 0) {
            destroyBlock(b);
            playSample(1);
        }
        return;
    }
}

void burnCrater() {
    playSample(6);
    if (!levelSurfacesReady()) return;
    int x = paddleX, height = collisionMap->height;
    int k = -1;
    for (int row = paddleY; row < backgroundImage->height; row++)
        if (getPixel(collisionMap, x, row) == SAND_COLOR) {
            k = row;
            break;
        }
    if (k < 0) return;

    int radius = paddleHalfWidth + 28 > 28 ? paddleHalfWidth + 28 : 28;
    int v = -1;
    for (int l = k - radius - 50; l < k + radius && l <= height; l++) {
        int w = craterHalfWidth(l, k, radius);
        for (int u = x - w; u < x + w; u++)
            if (getPixel(collisionMap, u, l) == SAND_COLOR) burnPixel(u, l, &v);
    }

    // The three bottom rows always stay, so the floor is never opened.
    radius = paddleHalfWidth + 20 > 20 ? paddleHalfWidth + 20 : 20;
    for (int l = k - radius - 50; l < k + radius && l < height - 3; l++) {
        int w = craterHalfWidth(l, k, radius);
        for (int u = x - w; u < x + w; u++)
            if (getPixel(collisionMap, u, l) == SAND_COLOR) {
                clearSandPixel(u, l);
                emberSpark(u, l);
            }
    }
}

void meltSand() {
    playSample(6);
    if (!levelSurfacesReady()) return;
    int height = collisionMap->height;
    for (int u = 0; u < backgroundImage->width; u++) {
        if (getPixel(collisionMap, u, height - 1) != SAND_COLOR) continue;  // sand resting on walls stays
        int h = height - 1;
        while (h > 0 && getPixel(collisionMap, u, h) == SAND_COLOR) h--;
        for (int s = 0; s < 3; s++) emberSpark(u, h);
        int l = h + 1;
        for (int n = 0; n < 6 && l < height - 3; n++, l++) clearSandPixel(u, l);
        int v = -1;
        for (; l < height; l++) burnPixel(u, l, &v);
    }
}

void updateEffects() {
    paddleHalfWidthTarget = cheatFatPaddle + 2 * (10 - difficulty);
    zoneHeightTarget = 85 - 7 * difficulty;
    paddleMaxSpeed = 3;
    int height = collisionMap ? collisionMap->height : 320;

    for (int i = 0; i < powerCount[PU_LASER]; i++) {
        if ((gameRand() & 15) == 0) fireLaserPulse(leftBeamX(i));
        if ((gameRand() & 15) == 0) fireLaserPulse(rightBeamX(i));
    }

    for (int j = 0; j < effectCount;) {
        ActiveEffect& e = activeEffects[j];
        e.age++;
        switch (e.kind) {
            case PU_BALL_BURST: ballBurstStep(e); break;
            case PU_BALL_FOUNTAIN: fountainStep(e); break;
            case PU_SPLIT: splitStep(); break;
            case PU_PADDLE_GROW: paddleHalfWidthTarget += 6; break;
            case PU_PADDLE_SHRINK:
                paddleHalfWidthTarget -= 6;
                if (paddleHalfWidthTarget < 4) paddleHalfWidthTarget = 4;
                break;
            case PU_FAST_BALLS:
                // Every entry adds as many steps as there are entries.
                for (int n = 0; n < powerCount[PU_FAST_BALLS]; n++) updateBalls();
                break;
            case PU_BOMBS:
                if (e.age % 8 == 0) blowUpRandomBlock(EXPLOSION_SMALL, 6);
                break;
            case PU_CHOMP:
                if (e.age == 5) {
                    blowUpRandomBlock(EXPLOSION_CHOMP, 7);
                    if (cheatMaxPowerUp)
                        for (int n = 0; n < 2; n++) blowUpRandomBlock(EXPLOSION_CHOMP, 7);
                }
                break;
            case PU_SLOW_PADDLE:
                if (paddleMaxSpeed > 2) paddleMaxSpeed -= 2;
                break;
            case PU_FAST_PADDLE:
                if (paddleMaxSpeed < 10) paddleMaxSpeed += 4;
                break;
            case PU_KILL_BALLS: {
                int colour = ballColor();
                playStats.ballsLost += ballCount;
                while (ballCount > 0) burstBall(0, 20, 8, colour);
                break;
            }
            case PU_EXTRA_LIFE:
                lives++;
                drawPlayfield();
                break;
            case PU_ZONE_UP:
                zoneHeightTarget += 20;
                if (zoneHeightTarget > height - 5) zoneHeightTarget = height - 5;
                break;
            case PU_ZONE_DOWN:
                zoneHeightTarget -= 20;
                if (zoneHeightTarget < 5) zoneHeightTarget = 5;
                break;
            case PU_CRATER: burnCrater(); break;
            case PU_MELT: meltSand(); break;
            default: break;  // the rest are read through powerCount elsewhere
        }
        // At or past the end: an entry taken with "Max Power-up" on still ends if the cheat goes
        // off after its shorter duration has passed.
        if (e.age >= powerUpDuration(e.kind)) {
            removeEffect(j);
            continue;  // the entry moved into this slot is looked at next
        }
        j++;
    }
}

void drawPaddleStatus() {
    int dim = updateTick & 31;
    if (powerCount[PU_FREEZE] > 0) drawPowerUpIcon(backBuffer, paddleX, paddleY, dim, PU_FREEZE);
    int slowShown = powerCount[PU_SLOW_PADDLE] > 0;
    if (slowShown) drawPowerUpIcon(backBuffer, paddleX, paddleY + 12, dim, PU_SLOW_PADDLE);
    if (powerCount[PU_FAST_PADDLE] > 0)
        drawPowerUpIcon(backBuffer, paddleX, paddleY + (slowShown ? 24 : 12), dim, PU_FAST_PADDLE);
    if (!collisionMap) return;
    for (int i = 0; i < powerCount[PU_LASER]; i++) {
        drawBeam(leftBeamX(i));
        drawBeam(rightBeamX(i));
    }
}

void drawPaddleGhosts() {
    if (powerCount[PU_FAST_PADDLE] <= 0) return;
    for (int l = 0; l < 4; l++) drawPaddleAt(paddleX - ((l * paddleVelX) >> 8), paddleY - ((l * paddleVelY) >> 8), 140);
}
