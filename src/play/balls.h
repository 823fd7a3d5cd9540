// Balls: fixed-point movers that probe the collision map at eight points, break blocks, bounce
// off walls by the solid mass around them and off the paddle by where they hit it, and die in
// sand that reaches the bottom.
#pragma once

#include <cstdint>

enum { MAX_BALLS = 5000 };

struct Ball {
    int32_t x, y;  // 1/1024 pixel
    int32_t vx, vy;
    int32_t prevX, prevY;
    int16_t speed;  // length of the velocity
    int32_t idleSteps;  // steps since the ball last touched the paddle or broke a block
};

extern Ball balls[MAX_BALLS];  // ballCount lives in the play state
extern int prevPaddleX, prevPaddleY;
extern const int PROBE_DX[8];
extern const int PROBE_DY[8];

void resetBalls();
void spawnBall(int x, int y, int vx, int vy);
void removeBall(int i);
void normalizeBall(int i);
void normalizeBallAtLeast(int i);
void aimBall(int i, int angle);
void bounceOffSurface(int i);
// The bounce arithmetic on plain values, shared with the autoplayer's flight prediction:
// a velocity mirrored at the line whose normal has table angle n; a velocity brought to the
// given length along its whole-degree direction; the table angle towards the solid pixels of
// the disc of radius 6 around a point, or -1 when they balance out (no bounce).
void mirrorVelocity(int* vx, int* vy, int n);
void normalizeVelocity(int speed, int* vx, int* vy);
int solidMassAngle(int cx, int cy);
// Steps without the paddle or a breakable block after which a ball counts as stalled.
enum { STALL_STEPS = 480 };
// The velocity after a bounce off solid mass at table angle n, as a ball leaves it: mirrored
// and normalised; a stalled ball (idleSteps beyond STALL_STEPS) leaves a few degrees further
// from the surface's normal, so a closed loop between permanent walls opens; and no bounce
// leaves within a few degrees of horizontal. x is the ball's pixel column.
void bounceVelocity(int n, int speed, int idleSteps, int x, int* vx, int* vy);
// A velocity within a few degrees of horizontal is turned to the nearest allowed slope,
// downwards when it is exactly horizontal.
void liftOffHorizontal(int speed, int* vx, int* vy);
// The same disc over any field: solidAt says which points are solid.
int solidMassAngleWith(int cx, int cy, int (*solidAt)(int x, int y));
void unstickBall(int i);
// side 10: from above the paddle's middle, -10: from below, 1: caught crossing the paddle line.
void paddleBounce(int i, int side);
void updateBalls();
// A ball in sand at (x, y) dies when the sand below it reaches the bottom without a gap.
int sandReachesBottom(int x, int y);
void drawBalls();
// White, or tinted by homing (blue), fireball (red) or both (magenta).
int ballColor();
// Ball i bursts into count debris particles at its pixel position, velocity per axis
// ((gameRand() & 1023) - 512) x factor (y drawn first), and is removed.
void burstBall(int i, int count, int factor, int colour);
