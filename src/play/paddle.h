// The paddle: it floats on sand inside its zone at the bottom of the screen and steers towards
// the stylus or the direction keys, at most paddleMaxSpeed pixels a tick.
#pragma once

extern int paddleX, paddleY;            // centre x and top y, pixels
extern int paddleFixedX, paddleFixedY;  // the same in 1/1024 pixel
extern int paddleVelX, paddleVelY;      // eased velocity, 1/1024 pixel per tick
extern int paddleHalfWidth, paddleHalfWidthTarget;
extern int zoneHeight, zoneHeightTarget;  // above the bottom of the collision map
extern int paddleMaxSpeed;
extern int keyRamp;  // ticks for which a direction key has been held
extern int heldUp, heldDown, heldLeft, heldRight;

void resetPaddle();
// 1 when any pixel of the collision map under the paddle's bottom row (every second column) is set.
int paddleRowBlocked();
// Puts the paddle at the bottom centre of the screen.
void placePaddle();
// One tick: sand lift, zone limit, crush test, steering and the final limits.
void paddleStep();
// Draws the paddle from the block sheet's pieces at (x, y), in BLIT_ALPHA with alpha < 255.
void drawPaddleAt(int x, int y, int alpha);
