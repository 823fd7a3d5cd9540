// Power-ups: a block's power-up falls when the block breaks; caught by the paddle it scores,
// sounds and becomes an active effect until its age reaches the kind's duration.
#pragma once

#include <cstdint>

enum { MAX_FALLING_POWERUPS = 40, MAX_ACTIVE_EFFECTS = 20 };

enum {
    PU_HOMING = 0,
    PU_SLOW_MOTION = 1,
    PU_BALL_BURST = 2,
    PU_BALL_FOUNTAIN = 3,
    PU_SPLIT = 4,
    PU_PADDLE_GROW = 5,
    PU_PADDLE_SHRINK = 6,
    PU_FAST_BALLS = 7,
    PU_BOMBS = 8,
    PU_CHOMP = 9,
    PU_SLOW_PADDLE = 10,
    PU_LASER = 11,
    PU_FIREBALL = 12,
    PU_FAST_PADDLE = 13,
    PU_KILL_BALLS = 14,
    PU_EXTRA_LIFE = 15,
    PU_FREEZE = 16,
    PU_ZONE_UP = 17,
    PU_ZONE_DOWN = 18,
    // PU_REVEAL (19) lives in the play state, which the playfield drawing reads.
    PU_CRATER = 20,
    PU_MELT = 21,
};

struct FallingPowerUp {
    int32_t x, y;  // 1/1024 pixel
    int32_t vx, vy;
    int32_t kind;
    uint8_t frame;
};

struct ActiveEffect {
    int32_t kind;
    int32_t age;
};

extern FallingPowerUp fallingPowerUps[MAX_FALLING_POWERUPS];
extern int fallingCount;
extern ActiveEffect activeEffects[MAX_ACTIVE_EFFECTS];
extern int effectCount;

void resetPowerUps();
// Age at which an entry of the kind ends; "Max Power-up" doubles most of them.
int powerUpDuration(int kind);
void dropPowerUp(int x, int y, int kind);
void updateFallingPowerUps();
// Score and sound of the kind, and a new active entry while the list has room.
void applyPowerUp(int kind);
void removeEffect(int i);
int findEffect(int kind);
// After a lost life on Easy: one entry of each harmful kind goes.
void dropHarmfulEffects();
// One tick of the active effects: the base paddle and zone values, the laser pulses, then every
// entry aged, acting and ending at its duration, in list order.
void updateEffects();
// The falling power-ups and the column of active-effect icons.
void drawPowerUps();
// The freeze, slow- and fast-paddle icons at the paddle and the laser beams; drawn after
// drawPowerUps.
void drawPaddleStatus();
// Four faded copies of the paddle trailing its motion while the fast paddle is active; drawn
// before the paddle itself.
void drawPaddleGhosts();

// The single effects, exposed for the effect loop and for tests.
void fireLaserPulse(int x);  // one beam column: the first solid pixel above the paddle
void burnCrater();
void meltSand();
