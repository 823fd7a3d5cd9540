// The two proportional glyph sheets, rendered from real typefaces and checked with the game's
// own loader: every glyph one run of inked columns, in code order from '!' to '~'.
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "art_draw.h"
#include "gfx/display.h"
#include "gfx/font.h"
#include "gfx/image.h"
#include "gfx/surface.h"
#include "shell/main_loop.h"

namespace {

enum { SHEET_WIDTH = 256, FONT_GAMMA = 80 };

struct SheetStyle {
    const char* file;
    const char* face;
    int bold;
    int bandHeight;
    int baseline;    // row of the reference mark: the last ink row of flat-bottomed capitals
    double maxSize;  // the largest size tried; smaller sizes are tried until everything fits
};

struct Glyph {
    int width;
    std::vector<uint8_t> ink;  // bandHeight rows of width columns
};

// Smallest 8-bit value that is still ink once loaded (five bits, then the font gamma).
int minInkValue() {
    int saved = gammaValue;
    buildGammaTable(FONT_GAMMA);
    int v = 0;
    while (v < 255 && gammaTable[v >> 3] == 0) v++;
    buildGammaTable(saved);
    return v;
}

void setFace(cairo_t* cr, const SheetStyle& st, double size) {
    cairo_select_font_face(cr, st.face, CAIRO_FONT_SLANT_NORMAL, st.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_font_options_t* o = cairo_font_options_create();
    cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_ON);
    cairo_set_font_options(cr, o);
    cairo_font_options_destroy(o);
}

// The largest size (in half pixels) at which every glyph stays inside the band's scanned rows.
double fitSize(const SheetStyle& st) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 8, 8);
    cairo_t* cr = cairo_create(s);
    double size = st.maxSize;
    for (; size > 6; size -= 0.5) {
        setFace(cr, st, size);
        double above = 0, below = 0;
        for (int ch = 33; ch <= 126; ch++) {
            char text[2] = {(char)ch, 0};
            cairo_text_extents_t e;
            cairo_text_extents(cr, text, &e);
            above = fmax(above, -e.y_bearing);
            below = fmax(below, e.y_bearing + e.height);
        }
        if (above <= st.baseline + 1 && below <= st.bandHeight - 4 - st.baseline) break;
    }
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    return size;
}

// Renders one character and trims it to its inked columns, with faint bridges over any empty
// column inside it so the loader sees one glyph.
Glyph renderGlyph(const SheetStyle& st, double size, int ch, int minInk) {
    const int W = 64, H = st.bandHeight, pad = 8;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, W, H);
    cairo_t* cr = cairo_create(s);
    setFace(cr, st, size);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    char text[2] = {(char)ch, 0};
    cairo_move_to(cr, pad, st.baseline + 1);
    cairo_show_text(cr, text);
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);

    int lastRow = st.bandHeight - 4;  // rows below are spacing and never hold ink
    auto value = [&](int x, int y) -> int {
        if (y > lastRow) return 0;
        int v = data[y * stride + x];
        return v >= minInk ? v : 0;
    };
    int first = -1, last = -1;
    for (int x = 0; x < W; x++)
        for (int y = 0; y < H; y++)
            if (value(x, y)) {
                if (first < 0) first = x;
                last = x;
            }
    Glyph g;
    g.width = first < 0 ? 0 : last - first + 1;
    g.ink.assign((size_t)g.width * H, 0);
    for (int x = 0; x < g.width; x++) {
        int inked = 0;
        for (int y = 0; y < H; y++) {
            int v = value(first + x, y);
            g.ink[y * g.width + x] = (uint8_t)v;
            inked |= v != 0;
        }
        if (!inked) {
            // Bridge on the row where the left neighbour is darkest.
            int best = st.baseline, bestV = -1;
            for (int y = 0; y <= lastRow; y++) {
                int v = g.ink[y * g.width + x - 1];
                if (v > bestV) bestV = v, best = y;
            }
            g.ink[best * g.width + x] = (uint8_t)minInk;
        }
    }
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    return g;
}

// Loads the written sheet the way the game does and checks every glyph's place.
int verifySheet(const std::string& dir, const SheetStyle& st, const std::vector<int>& expectX) {
    snprintf(DataDir, sizeof DataDir, "%s", dir.c_str());
    int saved = gammaValue;
    buildGammaTable(FONT_GAMMA);
    Surface* image = nullptr;
    loadImage(st.file, &image);
    buildGammaTable(saved);
    if (!image) return 0;
    resetFonts();
    loadFont(image, 0, st.bandHeight);
    const Font* f = fontSlots[0];
    int ok = f && f->baseline == st.baseline;
    for (int ch = 33; ok && ch <= 126; ch++)
        ok = f->glyphSrcX[ch] == expectX[ch - 33] && f->glyphWidth[ch] > 0;
    if (ok) ok = f->glyphWidth[127] == 0 && f->glyphSrcX[127] == 0;
    if (!ok) fprintf(stderr, "datagen: %s does not scan as 94 glyphs in code order\n", st.file);
    resetFonts();
    destroySurface(&image);
    return ok;
}

int makeSheet(const std::string& dir, const SheetStyle& st, int minInk) {
    double size = fitSize(st);
    std::vector<Glyph> glyphs;
    for (int ch = 33; ch <= 126; ch++) glyphs.push_back(renderGlyph(st, size, ch, minInk));

    // Lay the glyphs out in reading order, two empty columns apart; the last column stays empty.
    std::vector<int> gx, gband;
    int x = 2, band = 0;
    for (const Glyph& g : glyphs) {
        if (x + g.width > SHEET_WIDTH - 2) x = 2, band++;
        gx.push_back(x);
        gband.push_back(band);
        x += g.width + 2;
    }
    Canvas c = newCanvas(SHEET_WIDTH, (band + 1) * st.bandHeight);
    cairo_surface_flush(c.surface);
    putRgb(c, 0, st.baseline, rgb(0, 0, 255));
    for (size_t i = 0; i < glyphs.size(); i++)
        for (int y = 0; y < st.bandHeight; y++)
            for (int k = 0; k < glyphs[i].width; k++) {
                int v = glyphs[i].ink[y * glyphs[i].width + k];
                if (v) putRgb(c, gx[i] + k, gband[i] * st.bandHeight + y, rgb(0, 0, v));
            }
    markDirty(c);
    if (!saveCanvas(&c, dir, st.file)) return 0;
    std::vector<int> expectX;
    for (size_t i = 0; i < glyphs.size(); i++) expectX.push_back(gx[i]);
    return verifySheet(dir, st, expectX);
}

}  // namespace

int generateFontSheets(const std::string& dir) {
    const SheetStyle tickertape = {"c_tickertape.png", DISPLAY_FACE, 1, 30, 19, 24};
    const SheetStyle neopolitical = {"c_neopolitical.png", TEXT_FACE, 1, 18, 11, 15};
    int minInk = minInkValue();
    return makeSheet(dir, tickertape, minInk) && makeSheet(dir, neopolitical, minInk);
}
