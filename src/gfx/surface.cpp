/*
 * Creates and frees 16-bit surfaces and alters their pixels in place. createSurface takes the
 * memory order and pitch signs from displayInfo, so that must be filled in first, and turns them
 * into an origin and two signed steps. A pixel then lies at origin + x * xStep + y * yStep
 * whatever the layout, which the pixel helpers rely on and scaleRect uses to walk memory directly.
 */
#include "gfx/surface.h"

#include <cstdio>
#include <cstddef>
#include <cstdlib>

#include "core/console.h"
#include "core/loop_state.h"
#include "gfx/color.h"
#include "gfx/display.h"
#include "platform/platform.h"

Surface* createSurface(int width, int height) {
    char line[64];
    snprintf(line, sizeof line, "createSurface(%d,%d)\n", width, height);
    consoleLog(1, line);

    if (width < 0) width = 0;
    if (height < 0) height = 0;
    size_t count = (size_t)width * (size_t)height;
    // calloc may return null for zero elements, which would look like running out of memory, so an
    // empty surface still gets one.
    uint16_t* block = (uint16_t*)calloc(count ? count : 1, sizeof(uint16_t));
    Surface* s = (Surface*)calloc(1, sizeof(Surface));
    if (!block || !s) {
        consolePrint(1, "[ERROR] Unable to make Surface\n", CONSOLE_RED);
        exit(1);
    }
    s->width = width;
    s->height = height;
    s->centerX = width >> 1;
    s->centerY = height >> 1;
    s->pixelBlock = block;
    // Every surface follows the frame buffer's memory order and the signs of its pitches.
    if (displayInfo.vertical) {
        s->orientation = MEMORY_VERTICAL;
        s->xStep = displayInfo.xPitch < 0 ? -height : height;
        s->yStep = displayInfo.yPitch < 0 ? -1 : 1;
    } else {
        s->orientation = MEMORY_HORIZONTAL;
        s->xStep = displayInfo.xPitch < 0 ? -1 : 1;
        s->yStep = displayInfo.yPitch < 0 ? -width : width;
    }
    s->origin = block;
    // A negative step starts (0, 0) at the far end of its axis. For a 4 x 3 horizontal surface
    // with both pitches negative, origin is block + 3 + 8, and pixel (3, 2) lands on block[0].
    if (s->xStep < 0) s->origin += (ptrdiff_t)(width - 1) * -s->xStep;
    if (s->yStep < 0) s->origin += (ptrdiff_t)(height - 1) * -s->yStep;
    return s;
}

void destroySurface(Surface** surface) {
    if (!surface || !*surface) return;  // nothing to free
    Surface* s = *surface;
    if (!s->pixelBlock) platformMessageBox("Surface aleady removed", "ERROR", MB_OK);
    // free accepts null, so the struct is still released after the message.
    free(s->pixelBlock);
    s->pixelBlock = nullptr;
    free(s);
    *surface = nullptr;
}

void blendPixelAt(Surface* s, int x, int y, int color, int alpha) {
    if (x < 0 || y < 0 || x >= s->width || y >= s->height) return;
    setPixel(s, x, y, blendColors(getPixel(s, x, y), color, alpha));
}

void scaleRect(Surface* s, int x, int y, int w, int h, int numerator) {
    if (unseenFrame(s)) return;
    int x0 = x < 0 ? 0 : x, y0 = y < 0 ? 0 : y;
    int x1 = x + w > s->width ? s->width : x + w, y1 = y + h > s->height ? s->height : y + h;
    if (x0 >= x1 || y0 >= y1) return;
    // Runs contiguous in memory: rows of a horizontal surface, columns of a vertical one.
    int vertical = s->orientation == MEMORY_VERTICAL;
    int runs = vertical ? x1 - x0 : y1 - y0, length = vertical ? y1 - y0 : x1 - x0;
    const uint16_t n = (uint16_t)numerator;
    // While 31 x numerator fits in 16 bits the products are worked out in 16-bit lanes, eight or
    // sixteen pixels to a register; the packed result is the same, bit for bit.
    const int narrow = numerator >= 0 && numerator <= 65535 / 31;
    for (int r = 0; r < runs; r++) {
        // p[k] climbs through memory, so each run must start at its lowest address. With xStep -1
        // and columns 2 to 5, that is column 5.
        int i = vertical ? x0 + r : (s->xStep < 0 ? x1 - 1 : x0);
        int j = vertical ? (s->yStep < 0 ? y1 - 1 : y0) : y0 + r;
        uint16_t* __restrict p = s->origin + (ptrdiff_t)i * s->xStep + (ptrdiff_t)j * s->yStep;
        if (narrow) {
            for (int k = 0; k < length; k++) {
                uint16_t v = p[k];
                // Numerator 16 keeps a component and 8 turns 31 into 248 >> 4 = 15. Nothing is
                // clamped: up to 16 results stay within 0..31, while 17 turns 31 into 32, which no
                // longer fits its field. Green's lowest bit, bit 5, comes out 0.
                uint16_t red = (uint16_t)((uint16_t)((v >> 11) * n) >> 4);
                uint16_t green = (uint16_t)((uint16_t)(((v >> 6) & 31) * n) >> 4);
                uint16_t blue = (uint16_t)((uint16_t)((v & 31) * n) >> 4);
                p[k] = (uint16_t)((uint16_t)(red << 11) | (uint16_t)(green << 6) | blue);
            }
            continue;
        }
        for (int k = 0; k < length; k++) {
            uint16_t v = p[k];
            // The same formula in int, where 31 x 65535 still fits.
            p[k] = (uint16_t)(((((v >> 11) & 31) * n) >> 4) << 11 | ((((v >> 6) & 31) * n) >> 4) << 6 | (((v & 31) * n) >> 4));
        }
    }
}

// Needs an existing back buffer, because brightenPixel reads its size without a null test.
void brightenBackPixel(int x, int y, int amount) { brightenPixel(backBuffer, x, y, amount); }
