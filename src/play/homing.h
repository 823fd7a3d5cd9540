// The homing pull: while homing is active every breakable block draws every ball towards its
// centre, by (strength x (centre - ball)) >> 2 per block and axis, each term shifted on its own.
#pragma once

// Sums the breakable blocks of the level store for the given strength, so that a ball's pull
// takes the same few steps however many blocks there are. Rebuild after the store changes.
void prepareHomingPull(int strength);
// The pull on a ball at pixel (x, y): exactly the sum of the per-block terms over the blocks
// summed by the last prepareHomingPull.
void homingPull(int x, int y, int* pullX, int* pullY);
// 1 when the sums are for this strength and the store has not lost a block since.
int homingPullReady(int strength);
// The sums are stale: the next ball makes them again (each pass over the balls starts so).
void forgetHomingPull();
