// Debris and sparks: pixels that fly. Debris falls, bounces, slides down piles and settles as
// sand; sparks only fly and fade. Also the short explosion animations.
#pragma once

#include <cstdint>

#include "core/random.h"

enum { MAX_PARTICLES = 1500, MAX_EXPLOSIONS = 50, EXPLOSION_FRAME_COUNT = 11 };
enum { PARTICLE_DEBRIS = 0, PARTICLE_SPARK = 1 };
enum { EXPLOSION_SMALL = 0, EXPLOSION_CHOMP = 1 };

struct Particle {
    int32_t x, y;  // 1/1024 pixel
    int32_t vx, vy;
    int32_t prevX, prevY;
    uint16_t age;
    uint16_t colour;
    int8_t kind;
};

struct Explosion {
    int32_t x, y;  // centre in pixels
    int32_t kind;
    int32_t age;
};

extern Particle particles[MAX_PARTICLES];
extern int particleCount;  // defined with the play state
extern Explosion explosions[MAX_EXPLOSIONS];
extern int explosionCount;
extern int explosionFrames[EXPLOSION_FRAME_COUNT];

void resetParticles();
void fillExplosionFrames();
// x, y in pixels, velocity raw. A full list first evicts a random particle (index
// gameRand() % MAX_PARTICLES), unsettled: the last one takes its slot.
void addParticle(int x, int y, int vx, int vy, int kind, int colour);

// A fresh particle at (x, y) pixels: previous position the same, age 0.
inline void setNewParticle(Particle& p, int x, int y, int vx, int vy, int kind, int colour) {
    p.x = p.prevX = x * 1024;
    p.y = p.prevY = y * 1024;
    p.vx = vx;
    p.vy = vy;
    p.age = 0;
    p.colour = (uint16_t)colour;
    p.kind = (int8_t)kind;
}

// A burst of debris: many addParticle calls in a row with nothing else touching the list. It
// draws from a local copy of the generator, kept in a register and stored back at the end (the
// same numbers in the same order), and it remembers the particle it added last, so that a full
// list's eviction writes that one again from registers instead of reading back the slot just
// written (a read that would wait for those stores to land).
struct ParticleBurst {
    uint32_t draws;  // the generator's state while the burst runs
    int carried;     // 1 once the fields below are the list's last particle
    int x, y, vx, vy, kind, colour;
};

inline ParticleBurst beginParticleBurst() {
    ParticleBurst burst = {};
    burst.draws = gameRandState;
    return burst;
}

inline int burstRand(ParticleBurst* burst) { return gameRandStep(&burst->draws); }

inline void addBurstParticle(ParticleBurst* burst, int x, int y, int vx, int vy, int kind, int colour) {
    if (particleCount >= MAX_PARTICLES) {
        int evicted = burstRand(burst) % MAX_PARTICLES;
        if (burst->carried)
            setNewParticle(particles[evicted], burst->x, burst->y, burst->vx, burst->vy, burst->kind, burst->colour);
        else
            particles[evicted] = particles[particleCount - 1];
        particleCount--;
    }
    setNewParticle(particles[particleCount++], x, y, vx, vy, kind, colour);
    *burst = ParticleBurst{burst->draws, 1, x, y, vx, vy, kind, colour};
}

// One grain of debris flying off at ((draw AND 1023) - 512) x factor on each axis, y drawn first.
inline void addBurstGrain(ParticleBurst* burst, int x, int y, int factor, int colour) {
    int vy = ((burstRand(burst) & 1023) - 512) * factor;
    int vx = ((burstRand(burst) & 1023) - 512) * factor;
    addBurstParticle(burst, x, y, vx, vy, PARTICLE_DEBRIS, colour);
}

inline void endParticleBurst(const ParticleBurst& burst) { gameRandState = burst.draws; }
void removeParticle(int i);
// Paints the particle into the pictures as sand (unless debris is disabled) and removes it.
void settleParticle(int i);
void updateParticles();
void drawParticles();
void addExplosion(int x, int y, int kind);
void updateExplosions();
void drawExplosions();
// The chomp picture, shown only over open space of the collision map.
void drawChompPicture(int x, int y);
