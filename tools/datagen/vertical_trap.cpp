#include "vertical_trap.h"
#include <cstddef>

#include "play/angles.h"
#include "play/balls.h"

namespace {

const std::vector<uint8_t>* trapMap;

// As the ball's bounce disc sees the field: the sides and the top are solid, the bottom open.
int solidAt(int x, int y) {
    if (x > TRAP_MAP_W || x < 0 || y < 0) return 1;
    if (x >= TRAP_MAP_W || y >= TRAP_MAP_H) return 0;
    return (*trapMap)[(size_t)y * TRAP_MAP_W + x];
}

int probesClear(int x, int y) {
    for (int j = 0; j < 8; j++)
        if (solidAt(x + PROBE_DX[j], y + PROBE_DY[j])) return 0;
    return 1;
}

// The bounce keeps a vertical ball vertical exactly when the disc's normal is vertical.
int keepsVertical(int x, int y) {
    int n = solidMassAngleWith(x, y, solidAt);
    return n == 90 || n == 270;
}

}  // namespace

int findVerticalTrap(const std::vector<uint8_t>& solid, int left, int top, int width, int* trapX) {
    trapMap = &solid;
    for (int x = left; x < left + width; x++) {
        // The face: the first solid row of this column from the block's top down.
        int face = top;
        while (face < TRAP_MAP_H && !solidAt(x, face)) face++;
        int y = face - 4;  // a ball resting just above it
        if (face >= TRAP_MAP_H || y < 0 || !probesClear(x, y) || !keepsVertical(x, y + 1)) continue;
        while (y > 0 && probesClear(x, y - 1)) y--;
        if (y > 0 && keepsVertical(x, y - 1)) {
            *trapX = x;
            return 1;
        }
    }
    return 0;
}
