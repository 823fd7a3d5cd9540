// Debris and sparks: pixels that fly. Debris falls, bounces, slides down piles and settles as
// sand; sparks only fly and fade. Also the short explosion animations.
#pragma once

#include <cstdint>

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

extern Particle particles[MAX_PARTICLES];  // particleCount lives in the play state
extern Explosion explosions[MAX_EXPLOSIONS];
extern int explosionCount;
extern int explosionFrames[EXPLOSION_FRAME_COUNT];

void resetParticles();
void fillExplosionFrames();
// x, y in pixels, velocity raw. A full list evicts a random particle first.
void addParticle(int x, int y, int vx, int vy, int kind, int colour);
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
