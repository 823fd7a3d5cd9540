// Surfaces: off-screen RGB565 images laid out in the frame buffer's memory order.
#pragma once

#include <cstdint>

#include "gfx/color.h"

enum { MEMORY_HORIZONTAL = 0, MEMORY_VERTICAL = 1 };

struct Surface {
    int width;
    int height;
    int orientation;  // MEMORY_HORIZONTAL: rows contiguous; MEMORY_VERTICAL: columns contiguous
    int xStep;        // elements from a pixel to its right-hand neighbour
    int yStep;        // elements from a pixel to the pixel below it
    int centerX;
    int centerY;
    uint16_t* pixelBlock;  // width x height pixels, owned
    uint16_t* origin;      // pixel (0, 0) inside pixelBlock
};

// A new surface in the display's layout, every pixel 0. Ends the process when memory runs out.
Surface* createSurface(int width, int height);
// Frees the surface and clears the caller's pointer.
void destroySurface(Surface** surface);

inline uint16_t getPixel(const Surface* s, int x, int y) {
    if (x < 0 || y < 0 || x >= s->width || y >= s->height) return 0;
    return s->origin[x * s->xStep + y * s->yStep];
}

inline void setPixel(Surface* s, int x, int y, int value) {
    if (x < 0 || y < 0 || x >= s->width || y >= s->height) return;
    s->origin[x * s->xStep + y * s->yStep] = (uint16_t)value;
}

// Per-pixel colour operations on a surface (outside it, reads give 0 and writes are dropped).
void blendPixelAt(Surface* s, int x, int y, int color, int alpha);
// Inline: text shimmer, zone edges and glows call these for thousands of pixels a frame.
inline void brightenPixel(Surface* s, int x, int y, int amount) {
    if (x < 0 || y < 0 || x >= s->width || y >= s->height) return;
    uint16_t* p = s->origin + x * s->xStep + y * s->yStep;
    *p = (uint16_t)brightenColor(*p, amount);
}
inline void darkenPixel(Surface* s, int x, int y, int amount) {
    if (x < 0 || y < 0 || x >= s->width || y >= s->height) return;
    uint16_t* p = s->origin + x * s->xStep + y * s->yStep;
    *p = (uint16_t)darkenColor(*p, amount);
}
// Each component of every pixel of the rectangle (clipped to the surface) becomes
// (c x numerator) >> 4, the rows walked in memory order.
void scaleRect(Surface* s, int x, int y, int w, int h, int numerator);
void brightenBackPixel(int x, int y, int amount);
