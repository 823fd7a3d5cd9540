// The vertical trap: a ball going straight up from the top face of an indestructible block,
// meeting something flat above it and coming straight back, bounces there for good, out of the
// paddle's reach. The level compiler refuses levels where that can happen.
#pragma once

#include <cstdint>
#include <vector>

enum { TRAP_MAP_W = 240, TRAP_MAP_H = 320 };

// solid: TRAP_MAP_W x TRAP_MAP_H, 1 where a wall or an indestructible block stands for good
// (breakable blocks do not count: they are gone once hit). Looks at the top face of the block
// covering columns left..left + width - 1, from row top down. Returns 1 with the ball's column
// when a ball can rest on that face and neither the face nor what it meets above would turn a
// vertical ball, by the game's own bounce rule.
int findVerticalTrap(const std::vector<uint8_t>& solid, int left, int top, int width, int* trapX);
