// Colour arithmetic on three components of 5 bits each (0..31); green keeps its top five bits.
#pragma once

#include <cstdint>

extern int gammaTable[32];

// Shifted as unsigned: a blend weight outside 0..255 gives negative components, whose bits
// then combine as they always have, without a signed shift.
inline int packColor(int r, int g, int b) {
    return (int)(((unsigned)r << 11) | ((unsigned)g << 6) | (unsigned)b);
}

inline void unpackColor(int pixel, int* r, int* g, int* b) {
    *r = (pixel >> 11) & 31;
    *g = (pixel >> 6) & 31;
    *b = pixel & 31;
}

inline int packGammaColor(int r, int g, int b) { return packColor(gammaTable[r], gammaTable[g], gammaTable[b]); }

inline int packClampedColor(int r, int g, int b) {
    return packColor(r > 31 ? 31 : r, g > 31 ? 31 : g, b > 31 ? 31 : b);
}

// a is the weight of the first colour, 0..255; the shift by 8 darkens by one step at the ends.
inline int blendComponents(int r1, int g1, int b1, int r2, int g2, int b2, int a) {
    return packColor((r1 * a + r2 * (255 - a)) >> 8, (g1 * a + g2 * (255 - a)) >> 8, (b1 * a + b2 * (255 - a)) >> 8);
}

inline int blendColors(int p1, int p2, int a) {
    int r1, g1, b1, r2, g2, b2;
    unpackColor(p1, &r1, &g1, &b1);
    unpackColor(p2, &r2, &g2, &b2);
    return blendComponents(r1, g1, b1, r2, g2, b2, a);
}

inline int brightenColor(int pixel, int amount) {
    if (amount < 0) amount = 0;
    int r, g, b;
    unpackColor(pixel, &r, &g, &b);
    return packClampedColor(r + amount, g + amount, b + amount);
}

// Each component loses amount, floored at 0 and never raised (a negative amount changes nothing).
inline int darkenColor(int pixel, int amount) {
    int r, g, b;
    unpackColor(pixel, &r, &g, &b);
    int c[3] = {r, g, b};
    for (int i = 0; i < 3; i++) {
        int v = c[i] - amount;
        if (v < 0) v = 0;
        if (v > c[i]) v = c[i];
        c[i] = v;
    }
    return packColor(c[0], c[1], c[2]);
}
