/*
 * Draws and measures text from glyph pictures. For the proportional fonts, loadFont scans a sheet
 * once, splitting it into bands and then into glyphs at empty columns, and hands out codes from 33
 * upwards; drawing and measuring then use only those tables and the picture. The small font needs
 * no scan, as its cells lie on a fixed grid in consoleFont. One walker for each kind of font finds
 * the ink pixels, and the drawing functions differ in what they do with each.
 */
#include "gfx/font.h"

#include <cstdio>
#include <cstdlib>

#include "core/console.h"
#include "core/loop_state.h"
#include "gfx/color.h"
#include "gfx/surface.h"

Font* fontSlots[FONT_SLOT_COUNT];

void resetFonts() {
    for (int i = 0; i < FONT_SLOT_COUNT; i++) {
        // Only the glyph tables are freed; each font's picture stays allocated.
        free(fontSlots[i]);
        fontSlots[i] = nullptr;
    }
}

namespace {

enum { FIRST_GLYPH = 33 };

// The slot's font when it can be drawn with, else null.
Font* drawableFont(int slot) {
    if (slot < 0 || slot >= FONT_SLOT_COUNT) return nullptr;
    Font* f = fontSlots[slot];
    return f && f->fontImage ? f : nullptr;
}

// Codes past the tables have no glyph: they draw nothing and advance like an empty glyph.
inline int glyphIndex(unsigned char ch) { return ch < FONT_CODES ? ch : 0; }

// One column of a band: the first ink row (or T + band height), and the row after the last
// run of ink. A run still going at the last scanned row ends there.
int scanColumn(const Surface* image, int k, int T, int bandHeight, int* top, int* bottom) {
    // The band's last three rows are not scanned: with T = 0 and bandHeight 20, y runs from 0 to
    // 16.
    int last = T + bandHeight - 4;
    *top = T + bandHeight;
    *bottom = T + 1;
    int inked = 0, inRun = 0;
    for (int y = T; y <= last; y++) {
        int ink = getPixel(image, k, y) != 0;
        if (ink) {
            if (!inked) *top = y;
            inked = 1;
        } else if (inRun) {
            *bottom = y;
        }
        inRun = ink;
    }
    if (inRun) *bottom = last + 1;
    return inked;
}

}  // namespace

void loadFont(Surface* image, int slot, int bandHeight) {
    if (slot < 0 || slot >= FONT_SLOT_COUNT) return;
    Font* f = fontSlots[slot];
    if (f) {
        consolePrint(1, "[ERROR] font of this index already loaded.\n", CONSOLE_RED);
    } else {
        // The zeroed tables matter: codes below 33, and those the sheet does not reach, keep width
        // and height 0 and so draw nothing.
        f = (Font*)calloc(1, sizeof(Font));
        if (!f) {
            consolePrint(1, "[ERROR] unable to allocate memory for loadFont.\n", CONSOLE_RED);
            return;
        }
        fontSlots[slot] = f;
    }
    f->fontImage = image;
    if (!image) {
        consolePrint(1, "[ERROR] font not loaded.\n", CONSOLE_RED);
        return;
    }

    int baseline = -1;
    // Column 0 of the first band holds a mark whose first ink row is the baseline. That is why the
    // glyph scan below starts at column 1.
    for (int y = 0; y < bandHeight && baseline < 0; y++)
        if (getPixel(image, 0, y)) baseline = y;
    if (baseline < 0) {
        consolePrint(1, "[ERROR] can't locate font reference point.\n", CONSOLE_RED);
        return;
    }
    f->baseline = (uint8_t)baseline;

    int code = FIRST_GLYPH;
    if (bandHeight > 0 && image->width > 1) {
        for (int T = 0; T < image->height && code < FONT_CODES; T += bandHeight) {
            int open = 0;
            for (int k = 1; k < image->width && code < FONT_CODES; k++) {
                int top, bottom;
                int ink = scanColumn(image, k, T, bandHeight, &top, &bottom);
                if (ink && !open) {
                    // The first ink column fixes the left edge. The top is kept twice: as a row of
                    // the picture for reading, and relative to the band, so that glyphs from
                    // different bands share one baseline.
                    f->glyphSrcX[code] = (uint16_t)k;
                    f->glyphSrcY[code] = (uint16_t)top;
                    f->glyphTop[code] = (uint16_t)(top - T);
                    f->glyphBottom[code] = (uint16_t)(bottom - T);
                }
                if (ink) {
                    // Later columns can only extend the glyph upwards or downwards, so the box
                    // ends up covering its tallest and lowest ink.
                    if (top < f->glyphSrcY[code]) f->glyphSrcY[code] = (uint16_t)top;
                    if (top - T < f->glyphTop[code]) f->glyphTop[code] = (uint16_t)(top - T);
                    if (bottom - T > f->glyphBottom[code]) f->glyphBottom[code] = (uint16_t)(bottom - T);
                }
                // A glyph ends at its first empty column, or at the picture's last column.
                if ((open && !ink) || (ink && k == image->width - 1)) {
                    // Ink in columns 5 to 7 with column 8 empty gives 8 - 5 = 3.
                    f->glyphWidth[code] = (uint16_t)(k - f->glyphSrcX[code]);
                    code++;
                }
                open = ink;
            }
        }
    }

    char line[64];
    snprintf(line, sizeof line, "Loaded %d characters\n", code);
    consoleLog(1, line);
}

namespace {

// Walks the glyphs of a text; each ink pixel goes to put(x, y, intensity).
template <typename Put>
void walkText(const Font* f, const char* text, int x, int y, Put put) {
    for (const unsigned char* c = (const unsigned char*)text; *c; c++) {
        unsigned ch = *c;
        // A space advances 4 + 1 = 5. Other codes below 33 also come to 5: 4 here, and 1 after
        // their empty glyph.
        if (ch < 33) x += 4;
        if (ch == ' ') {
            x += 1;
            continue;
        }
        int g = glyphIndex((unsigned char)ch);
        int h = f->glyphBottom[g] - f->glyphTop[g];
        // Ink on the sheet's baseline row lands on row y. With baseline 14, glyphTop 4 and y =
        // 100, the glyph starts at row 90.
        int dy = y + f->glyphTop[g] - f->baseline;
        const Surface* img = f->fontImage;
        int gx = f->glyphSrcX[g], gy = f->glyphSrcY[g], gw = f->glyphWidth[g];
        if (h > 0 && gx + gw <= img->width && gy + h <= img->height) {
            // The whole glyph lies in the picture: read it without a bounds test per pixel.
            const uint16_t* cell = img->origin + gx * img->xStep + gy * img->yStep;
            for (int i = 0; i < gw; i++)
                for (int r = 0; r < h; r++) {
                    // The blue component is the intensity, 1 to 31; a pixel with no blue is
                    // skipped.
                    int p = cell[i * img->xStep + r * img->yStep] & 31;
                    if (p) put(x + i, dy + r, p);
                }
        } else {
            for (int i = 0; i < gw; i++)
                for (int r = 0; r < h; r++) {
                    int p = getPixel(img, gx + i, gy + r) & 31;
                    if (p) put(x + i, dy + r, p);
                }
        }
        x += gw + 1;
    }
}

}  // namespace

void drawText(Surface* dst, const char* text, int x, int y, int slot) {
    const Font* f = drawableFont(slot);
    if (!f || !dst || !text || unseenFrame(dst)) return;
    walkText(f, text, x, y, [dst](int px, int py, int p) { brightenPixel(dst, px, py, p); });
}

void drawTextColored(Surface* dst, const char* text, int x, int y, int slot, int color) {
    const Font* f = drawableFont(slot);
    if (!f || !dst || !text || unseenFrame(dst)) return;
    // Intensity 1 passes 247 and intensity 31 passes 7.
    walkText(f, text, x, y, [dst, color](int px, int py, int p) { blendPixelAt(dst, px, py, color, 255 - 8 * p); });
}

// Repeats the advances of walkText, so the two must change together. The sum includes the
// one-pixel gap after the last character: a lone glyph 6 wide measures 7.
int textWidth(const char* text, int slot) {
    if (slot < 0 || slot >= FONT_SLOT_COUNT || !fontSlots[slot] || !text) return 0;
    const Font* f = fontSlots[slot];
    int w = 0;
    for (const unsigned char* c = (const unsigned char*)text; *c; c++) {
        if (*c < 33) w += 4;
        w += *c == ' ' ? 1 : f->glyphWidth[glyphIndex(*c)] + 1;
    }
    return w;
}

int lineHeight(int slot) {
    if (slot < 0 || slot >= FONT_SLOT_COUNT || !fontSlots[slot]) return 0;
    int b = fontSlots[slot]->baseline;
    // A quarter of the baseline is added, rounded down: 14 gives 17.
    return b + b / 4;
}

namespace {

// Walks the small-font glyphs of a text; each ink pixel goes to put(x, y).
template <typename Put>
void walkSmallText(const char* text, int x, int y, Put put) {
    if (!consoleFont || !text) return;
    for (const char* c = text; *c; c++, x += 6) {
        signed char ch = (signed char)*c;
        if (ch == ' ') continue;
        // Cells are 7 by 11 pixels, 32 to a row, starting with code 1. 'A' (65) gives e = 64,
        // which is column 0 of row 2, so sx = 1 and sy = 25. Bytes above 127 are negative here and
        // share cell 0.
        int e = ch > 0 ? ch - 1 : 0;
        int sx = 7 * (e % 32) + 1, sy = 11 * (e / 32) + 3;
        if (sx + 6 <= consoleFont->width && sy + 6 <= consoleFont->height) {
            // The whole cell lies in the picture: read it without a bounds test per pixel.
            const uint16_t* cell = consoleFont->origin + sx * consoleFont->xStep + sy * consoleFont->yStep;
            for (int j = 0; j < 6; j++)
                for (int k = 0; k < 6; k++)
                    if (cell[j * consoleFont->xStep + k * consoleFont->yStep]) put(x + j, y + k);
            continue;
        }
        for (int j = 0; j < 6; j++)
            for (int k = 0; k < 6; k++)
                if (getPixel(consoleFont, sx + j, sy + k)) put(x + j, y + k);
    }
}

}  // namespace

void drawSmallText(Surface* dst, const char* text, int x, int y, int color) {
    if (!dst || unseenFrame(dst)) return;
    walkSmallText(text, x, y, [dst, color](int px, int py) { setPixel(dst, px, py, color); });
}

uint64_t smallGlyphInk(char c) {
    char one[2] = {c, 0};
    uint64_t ink = 0;
    // Drawn at (0, 0), px and py stay within 0..5, so the highest bit is 5 * 6 + 5 = 35, too many
    // for 32 bits. A space or a null consoleFont gives 0.
    walkSmallText(one, 0, 0, [&ink](int px, int py) { ink |= (uint64_t)1 << (px * 6 + py); });
    return ink;
}

void drawSmallTextBlended(Surface* dst, const char* text, int x, int y, int color, int alpha) {
    if (!dst || unseenFrame(dst)) return;
    walkSmallText(text, x, y, [dst, color, alpha](int px, int py) {
        // alpha is the weight of color: at 128, a component of 31 over 0 becomes 31 * 128 >> 8 =
        // 15.
        setPixel(dst, px, py, blendColors(color, getPixel(dst, px, py), alpha));
    });
}

void drawConsoleText(const char* text, int x, int y, int colorIndex) {
    if (colorIndex < 0 || colorIndex > 6) colorIndex = CONSOLE_WHITE;
    drawSmallText(backBuffer, text, x, y, consoleColors[colorIndex]);
}
