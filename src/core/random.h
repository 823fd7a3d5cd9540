#pragma once
// The game's random numbers: one small linear congruential generator with the handheld
// C library's 15-bit range (0 .. GAME_RAND_MAX). It is inline and takes no lock, so the
// per-grain and per-pixel draws stay cheap, and seeding it makes a headless run repeat.
#include <stdint.h>

enum { GAME_RAND_MAX = 32767 };

extern uint32_t gameRandState;

inline void seedGameRand(uint32_t seed) { gameRandState = seed; }

inline int gameRand() {
    gameRandState = gameRandState * 1103515245u + 12345u;
    return (int)((gameRandState >> 16) & GAME_RAND_MAX);
}
