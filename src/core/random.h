#pragma once
// The game's random numbers: one small linear congruential generator with the handheld
// C library's 15-bit range (0 .. GAME_RAND_MAX). It is inline and takes no lock, so the
// per-grain and per-pixel draws stay cheap, and seeding it makes a headless run repeat.
#include <stdint.h>

enum { GAME_RAND_MAX = 32767 };

extern uint32_t gameRandState;

inline void seedGameRand(uint32_t seed) { gameRandState = seed; }

// One draw from the given state. A loop that draws per pixel steps a local copy, which stays in
// a register, and stores it back into gameRandState when done: the same numbers in the same order.
inline int gameRandStep(uint32_t* state) {
    *state = *state * 1103515245u + 12345u;
    return (int)((*state >> 16) & GAME_RAND_MAX);
}

inline int gameRand() { return gameRandStep(&gameRandState); }
