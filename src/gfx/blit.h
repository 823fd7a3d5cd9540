// The blitter: rectangles copied between surfaces, clipped against both, in a drawing mode.
#pragma once

struct Surface;

enum {
    BLIT_COPY = 0,         // every pixel, black included
    BLIT_KEYED = 1,        // black source pixels are transparent
    BLIT_ALPHA = 9,        // source mixed in with weight param (0..255)
    BLIT_SILHOUETTE = 11,  // the packed colour param wherever the source has ink
    BLIT_ADD = 12,         // source components plus param (signed), added and capped at 31
    BLIT_SPARKLE = 13,     // destination brightened by (gameRand() AND param) under the source's ink
    BLIT_FILL = 14,        // the packed colour param over the whole clipped rectangle
};

// The vector loops of the alpha, add and sparkle modes: plain C++ (what the compiler makes of
// it), 128-bit (SSSE3 and SSE4.1) or 256-bit (AVX2). Every set gives the same pixels and draws.
// The widest the processor has is used; useBlitLoops narrows the choice, so tests can check each
// set, and returns the set now in use.
enum { BLIT_LOOPS_PLAIN = 0, BLIT_LOOPS_128 = 1, BLIT_LOOPS_256 = 2 };
int useBlitLoops(int widest);

void blit(Surface* dst, int dx, int dy, int w, int h, Surface* src, int sx, int sy, int mode, int param = 0);
void blitCentered(Surface* dst, Surface* src);
// Per-pixel mix through a mask whose blue component (x 8) is the source's weight.
void blitMasked(Surface* dst, int dx, int dy, int w, int h, Surface* src, int sx, int sy, Surface* mask, int mx, int my);
// Covers an area with copies of a tile, shifted by the offsets.
void tileSurface(Surface* dst, int x, int y, int areaW, int areaH, Surface* tile, int offX, int offY);
