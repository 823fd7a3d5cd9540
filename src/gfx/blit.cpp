#include "gfx/blit.h"
#include "core/random.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "gfx/color.h"
#include "gfx/surface.h"
#include "shell/console.h"

namespace {

inline int addColor(int d, int s, int offset) {
    int sr, sg, sb, dr, dg, db;
    unpackColor(s, &sr, &sg, &sb);
    unpackColor(d, &dr, &dg, &db);
    sr += offset;
    sg += offset;
    sb += offset;
    if (sr < 0) sr = 0;
    if (sg < 0) sg = 0;
    if (sb < 0) sb = 0;
    return packClampedColor(dr + sr, dg + sg, db + sb);
}

void applyRun(uint16_t* d, const uint16_t* s, int n, int mode, int param) {
    switch (mode) {
        case BLIT_COPY: memcpy(d, s, (size_t)n * 2); break;
        case BLIT_KEYED:
            for (int k = 0; k < n; k++)
                if (s[k]) d[k] = s[k];
            break;
        case BLIT_ALPHA:
            for (int k = 0; k < n; k++)
                if (s[k]) d[k] = (uint16_t)blendColors(s[k], d[k], param);
            break;
        case BLIT_SILHOUETTE:
            for (int k = 0; k < n; k++)
                if (s[k]) d[k] = (uint16_t)param;
            break;
        case BLIT_ADD:
            for (int k = 0; k < n; k++)
                if (s[k]) d[k] = (uint16_t)addColor(d[k], s[k], param);
            break;
        case BLIT_SPARKLE:
            for (int k = 0; k < n; k++)
                if (s[k]) d[k] = (uint16_t)brightenColor(d[k], gameRand() & param);
            break;
        case BLIT_FILL:
            for (int k = 0; k < n; k++) d[k] = (uint16_t)param;
            break;
        default: break;
    }
}

}  // namespace

void blit(Surface* dst, int dx, int dy, int w, int h, Surface* src, int sx, int sy, int mode, int param) {
    // Clip against the source, then against the destination.
    if (sx < 0) { w += sx; dx -= sx; sx = 0; }
    if (sy < 0) { h += sy; dy -= sy; sy = 0; }
    if (sx + w > src->width) w = src->width - sx;
    if (sy + h > src->height) h = src->height - sy;
    if (dx < 0) { w += dx; sx -= dx; dx = 0; }
    if (dy < 0) { h += dy; sy -= dy; dy = 0; }
    if (dx + w > dst->width) w = dst->width - dx;
    if (dy + h > dst->height) h = dst->height - dy;

    if (dst->orientation != src->orientation) {
        consolePrint(1, "Sprite Memory Orientation Mismatch\n", CONSOLE_RED);
        return;
    }
    if (w <= 0 || h <= 0) return;

    // Walk runs that are contiguous in memory, each from its lower-address end; both surfaces
    // share the display's pitch signs, so (sx + i, sy + j) always lands on (dx + i, dy + j).
    int vertical = dst->orientation == MEMORY_VERTICAL;
    int runs = vertical ? w : h;
    int length = vertical ? h : w;
    for (int r = 0; r < runs; r++) {
        int i0, j0;
        if (vertical) {
            i0 = r;
            j0 = src->yStep < 0 ? h - 1 : 0;
        } else {
            j0 = r;
            i0 = src->xStep < 0 ? w - 1 : 0;
        }
        const uint16_t* s = src->origin + (ptrdiff_t)(sx + i0) * src->xStep + (ptrdiff_t)(sy + j0) * src->yStep;
        uint16_t* d = dst->origin + (ptrdiff_t)(dx + i0) * dst->xStep + (ptrdiff_t)(dy + j0) * dst->yStep;
        applyRun(d, s, length, mode, param);
    }
}

void blitCentered(Surface* dst, Surface* src) {
    blit(dst, dst->centerX - src->centerX, dst->centerY - src->centerY, src->width, src->height, src, 0, 0, BLIT_COPY);
}

void blitMasked(Surface* dst, int dx, int dy, int w, int h, Surface* src, int sx, int sy, Surface* mask, int mx, int my) {
    for (int i = 0; i < w; i++)
        for (int j = 0; j < h; j++) {
            int m = (getPixel(mask, mx + i, my + j) & 31) * 8;
            if (m == 0) continue;
            int s = getPixel(src, sx + i, sy + j);
            int d = getPixel(dst, dx + i, dy + j);
            setPixel(dst, dx + i, dy + j, blendColors(s, d, m));
        }
}

void tileSurface(Surface* dst, int x, int y, int areaW, int areaH, Surface* tile, int offX, int offY) {
    int tw = tile->width, th = tile->height;
    if (tw <= 0 || th <= 0) return;
    int cols = areaW / tw, rows = areaH / th;
    for (int i = -1; i <= cols; i++)
        for (int j = -1; j <= rows + 1; j++)
            blit(dst, x + i * tw - (offX % tw), y + j * th - (offY % th), tw, th, tile, 0, 0, BLIT_COPY);
}
