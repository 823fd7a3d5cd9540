/*
 * Moves debris, sparks and explosions once a tick and draws them. Particles and explosions lie in
 * unordered arrays with a count, and a removal puts the last entry into the hole, so indexes and
 * references do not outlive it. updateParticles saves each position before moving, because debris
 * compares the old and new place against the collision map. A grain that comes to rest is painted
 * into that map as sand and so stops later grains, even in the same tick.
 */
#include "play/particles.h"

#include <cstdlib>

#include "core/flow_state.h"
#include "core/loop_state.h"
#include "core/random.h"
#include "gfx/blit.h"
#include "gfx/color.h"
#include "gfx/surface.h"
#include "play/play_state.h"

Particle particles[MAX_PARTICLES];
Explosion explosions[MAX_EXPLOSIONS];
int explosionCount;
int explosionFrames[EXPLOSION_FRAME_COUNT];

void resetParticles() {
    particleCount = 0;
    explosionCount = 0;
}

void fillExplosionFrames() {
    // drawExplosions looks its pictures up here, so this must have run before: until then the
    // table is all zeros and shows picture 0 throughout.
    static const int frames[EXPLOSION_FRAME_COUNT] = {0, 1, 2, 3, 2, 1, 2, 3, 4, 5, 6};
    for (int i = 0; i < EXPLOSION_FRAME_COUNT; i++) explosionFrames[i] = frames[i];
}

void addParticle(int x, int y, int vx, int vy, int kind, int colour) {
    if (particleCount >= MAX_PARTICLES) removeParticle(gameRand() % MAX_PARTICLES);
    // removeParticle ignores an index outside the list, so the count is tested again before a slot
    // past the end could be written.
    if (particleCount >= MAX_PARTICLES) return;
    setNewParticle(particles[particleCount++], x, y, vx, vy, kind, colour);
}

void removeParticle(int i) {
    if (i < 0 || i >= particleCount) return;
    particles[i] = particles[particleCount - 1];
    particleCount--;
}

void settleParticle(int i) {
    if (!cheatDisableDebris) {
        const Particle& p = particles[i];
        int x = p.x >> 10, y = p.y >> 10;
        if (playfieldImage) setPixel(playfieldImage, x, y, p.colour);
        if (backgroundImage) setPixel(backgroundImage, x, y, p.colour);
        if (collisionMap) setPixel(collisionMap, x, y, SAND_COLOR);
    }
    // Must come last: p refers to the slot that this call overwrites with another particle.
    removeParticle(i);
}

namespace {

// Walls and sand have blue bits; blocks (pure red) let debris through.
inline int isBlue(int x, int y) { return (getPixel(collisionMap, x, y) & 31) != 0; }

// Returns 1 when the particle left the list.
int stepDebris(int i) {
    Particle& p = particles[i];
    p.x += p.vx;
    p.y += p.vy;
    p.vy += 100;
    p.age++;
    int x = p.x >> 10, y = p.y >> 10, px = p.prevX >> 10, py = p.prevY >> 10;
    if (x > collisionMap->width || p.x < 0) {
        removeParticle(i);  // lost sideways
        return 1;
    }
    // Buried at both ends of its step, for instance by sand that settled over it, the grain has no
    // free place to go back to.
    if (isBlue(x, y) && isBlue(px, py)) {
        settleParticle(i);  // inside something
        return 1;
    }
    if (p.y < 0) {
        removeParticle(i);
        return 1;
    }
    if (y >= collisionMap->height) {
        settleParticle(i);  // below the bottom edge: nothing is painted
        return 1;
    }
    if (!isBlue(x, y)) return 0;

    // It has just struck something: back to where it was.
    p.x = p.prevX;
    p.y = p.prevY;
    if (p.vy < 0) {
        p.vy = -p.vy;
        return 0;
    }
    p.vy = 512;
    // Division truncates toward zero, so either sign ends at 0: 4000 becomes 250, then 15, then 0
    // on the third strike. Only then can the grain settle.
    p.vx = p.vx / 16;  // a fast grain skids and loses most of its horizontal speed
    if (p.vx == 0 && isBlue(px, py + 1)) {
        // Resting on something: roll off to a free side, or settle.
        int dir = (gameRand() & 1) ? 1 : -1;
        // Both lower diagonals are tried, a random one first so that piles grow evenly; with both
        // blocked the grain stays.
        if (isBlue(px + dir, py + 1)) dir = -dir;
        if (isBlue(px + dir, py + 1)) {
            settleParticle(i);
            return 1;
        }
        p.x += dir * 1024;
        p.y += 1024;
    }
    return 0;
}

}  // namespace

void updateParticles() {
    if (!collisionMap) return;
    // A removed particle's slot takes the last one, which then waits for the next tick.
    for (int i = 0; i < particleCount; i++) {
        Particle& p = particles[i];
        p.prevX = p.x;
        p.prevY = p.y;
        if (p.kind == PARTICLE_SPARK) {
            p.x += p.vx;
            p.y += p.vy;
            p.vy += 100;
            p.age++;
            // The limit is drawn anew each tick from 15 to 78, so a spark lives to age 16 at least
            // and is gone by 79.
            if (p.age > (gameRand() & 63) + 15) removeParticle(i);
        } else {
            stepDebris(i);
        }
    }
}

void drawParticles() {
    if (unseenFrame(backBuffer)) return;
    for (int i = 0; i < particleCount; i++) setPixel(backBuffer, particles[i].x >> 10, particles[i].y >> 10, particles[i].colour);
}

void addExplosion(int x, int y, int kind) {
    if (explosionCount >= MAX_EXPLOSIONS) return;
    explosions[explosionCount++] = Explosion{x, y, kind, 0};
}

void updateExplosions() {
    for (int i = 0; i < explosionCount;) {
        Explosion& e = explosions[i];
        e.age++;
        // A small explosion ends at age 22, since 21 rounds down to 20; a chomp ends at 71.
        int done = e.kind == EXPLOSION_SMALL ? (e.age & ~1) > 20 : e.age > 70;
        if (done) {
            explosions[i] = explosions[--explosionCount];
            continue;  // the moved one is looked at in its new slot
        }
        i++;
    }
}

void drawChompPicture(int x, int y) {
    if (!iconSheet || unseenFrame(backBuffer)) return;
    for (int q = 0; q <= 50; q++)
        for (int r = 0; r <= 46; r++) {
            // The mask lies 51 columns right of the picture and one row down; its low five bits, 1
            // to 31, give blend weights of 8 to 248.
            int m = getPixel(iconSheet, q + 52, r + 1) & 31;
            if (m == 0 || (collisionMap && getPixel(collisionMap, x + q, y + r) != 0)) continue;
            setPixel(backBuffer, x + q, y + r,
                     blendColors(getPixel(iconSheet, q + 1, r), getPixel(backBuffer, x + q, y + r), 8 * m));
        }
}

void drawExplosions() {
    for (int i = 0; i < explosionCount; i++) {
        const Explosion& e = explosions[i];
        if (e.kind == EXPLOSION_SMALL) {
            int step = e.age >> 1;
            // Each step lasts two ticks: age 7 is step 3, picture 3, and age 21 is step 10,
            // picture 6.
            int frame = explosionFrames[step < 10 ? step : 10];
            if (spriteSheet) blit(backBuffer, e.x - 16, e.y - 16, 32, 32, spriteSheet, 32 * frame, 0, BLIT_ADD, -6);
        } else {
            drawChompPicture(e.x - 30, e.y - 37);
        }
    }
}
