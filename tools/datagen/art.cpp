// The game's pictures: shared canvas helpers and the entry point that writes every picture.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "art_draw.h"
#include "datagen.h"

// The extern declarations in art_draw.h give these constants external linkage. Without them a
// namespace-scope const would be private to its source file, and the other generators could not
// link to it.
const char* const DISPLAY_FACE = "League Spartan";
const char* const TEXT_FACE = "Lato";

Canvas newCanvas(int width, int height) {
    Canvas c;
    c.width = width;
    c.height = height;
    // RGB24 keeps each pixel in a 32-bit word whose top byte is unused, which is why getRgb and
    // putRgb address four bytes per pixel and mask to 24 bits.
    c.surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    c.cr = cairo_create(c.surface);
    cairo_set_source_rgb(c.cr, 0, 0, 0);
    cairo_paint(c.cr);
    return c;
}

// Frees the canvas even when the write fails, so a caller must not draw on it or save it again
// after either result.
int saveCanvas(Canvas* c, const std::string& dir, const char* name) {
    cairo_surface_flush(c->surface);
    std::string path = dir + name;
    int ok = cairo_surface_write_to_png(c->surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    if (!ok) fprintf(stderr, "datagen: cannot write %s\n", path.c_str());
    cairo_destroy(c->cr);
    cairo_surface_destroy(c->surface);
    c->cr = nullptr;
    c->surface = nullptr;
    return ok;
}

// Reads outside the canvas give 0, the same value as black. The flush makes pending cairo drawing
// reach the pixel memory first.
uint32_t getRgb(const Canvas& c, int x, int y) {
    if (x < 0 || y < 0 || x >= c.width || y >= c.height) return 0;
    cairo_surface_flush(c.surface);
    const unsigned char* data = cairo_image_surface_get_data(c.surface);
    int stride = cairo_image_surface_get_stride(c.surface);
    return *(const uint32_t*)(data + y * stride + x * 4) & 0xffffff;
}

// Leaves out flushing and marking dirty, so a loop of writes pays for them once: flush before the
// first write, call markDirty after the last.
void putRgb(Canvas& c, int x, int y, uint32_t value) {
    if (x < 0 || y < 0 || x >= c.width || y >= c.height) return;
    unsigned char* data = cairo_image_surface_get_data(c.surface);
    int stride = cairo_image_surface_get_stride(c.surface);
    *(uint32_t*)(data + y * stride + x * 4) = value & 0xffffff;
}

void markDirty(Canvas& c) { cairo_surface_mark_dirty(c.surface); }

void centreInk(Canvas& c) {
    // Ink is what the game loads as a visible colour: some channel at 8 or more.
    int left = c.width, right = -1, top = c.height, bottom = -1;
    // The shift reads from this copy, because writing in place would overwrite pixels still to be
    // moved.
    std::vector<uint32_t> pixels((size_t)c.width * c.height);
    for (int y = 0; y < c.height; y++)
        for (int x = 0; x < c.width; x++) {
            uint32_t v = getRgb(c, x, y);
            pixels[(size_t)y * c.width + x] = v;
            if ((v >> 16 & 255) < 8 && (v >> 8 & 255) < 8 && (v & 255) < 8) continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    // No ink was found, so there is no bounding box to centre.
    if (right < 0) return;
    // On a canvas 160 wide with ink in columns 4 to 143, the ink is 140 wide and dx is 10 - 4 = 6,
    // so it lands in columns 10 to 149. An odd spare pixel goes to the right or bottom.
    int dx = (c.width - (right - left + 1)) / 2 - left, dy = (c.height - (bottom - top + 1)) / 2 - top;
    for (int y = 0; y < c.height; y++)
        for (int x = 0; x < c.width; x++) {
            int sx = x - dx, sy = y - dy;
            int inside = sx >= 0 && sy >= 0 && sx < c.width && sy < c.height;
            putRgb(c, x, y, inside ? pixels[(size_t)sy * c.width + sx] : 0);
        }
    markDirty(c);
}

namespace {
int maxChannel(uint32_t v) {
    int r = v >> 16 & 255, g = v >> 8 & 255, b = v & 255;
    int m = r > g ? r : g;
    return m > b ? m : b;
}
}  // namespace

void snapDark(Canvas& c, int x0, int y0, int w, int h, int cut) {
    cairo_surface_flush(c.surface);
    for (int y = y0; y < y0 + h; y++)
        for (int x = x0; x < x0 + w; x++) {
            uint32_t v = getRgb(c, x, y);
            int m = maxChannel(v);
            // Visible pixels and exact black stay as they are; only the near-black ones between
            // need a decision.
            if (m >= 8 || v == 0) continue;
            // With cut 4, (3, 2, 1) turns black and (5, 2, 0) becomes (8, 8, 10).
            putRgb(c, x, y, m < cut ? 0 : rgb(8, 8, 10));
        }
    markDirty(c);
}

void liftDark(Canvas& c, int x0, int y0, int w, int h) {
    cairo_surface_flush(c.surface);
    for (int y = y0; y < y0 + h; y++)
        for (int x = x0; x < x0 + w; x++) {
            uint32_t v = getRgb(c, x, y);
            // Unlike snapDark, this lifts pure black too, so nothing in the rectangle stays
            // transparent.
            if (maxChannel(v) >= 8) continue;
            int b = v & 255;
            putRgb(c, x, y, rgb(8, 8, b < 8 ? 12 : b));
        }
    markDirty(c);
}

void setRgb(cairo_t* cr, uint32_t v, double alpha) {
    cairo_set_source_rgba(cr, (v >> 16 & 255) / 255.0, (v >> 8 & 255) / 255.0, (v & 255) / 255.0, alpha);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Drops the current point, or cairo would draw a line from it to the first arc. The straight
    // sides come from cairo joining each arc to the next.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void fillVertical(cairo_t* cr, double y0, double y1, uint32_t top, uint32_t bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(p, 0, (top >> 16 & 255) / 255.0, (top >> 8 & 255) / 255.0, (top & 255) / 255.0);
    cairo_pattern_add_color_stop_rgb(p, 1, (bottom >> 16 & 255) / 255.0, (bottom >> 8 & 255) / 255.0,
                                     (bottom & 255) / 255.0);
    cairo_set_source(cr, p);
    // The path survives the fill, so callers start a new one or fill again before drawing
    // something else.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

namespace {
void selectFace(cairo_t* cr, const char* face, double size, int bold) {
    cairo_select_font_face(cr, face, CAIRO_FONT_SLANT_NORMAL, bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
}
}  // namespace

void outlinedText(cairo_t* cr, const char* face, double size, double x, double y, const char* text, uint32_t fill,
                  uint32_t outline, double outlineWidth, int bold) {
    selectFace(cr, face, size, bold);
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, text);
    // The stroke goes first and the fill covers its inner half, so a width of 3 shows about 1.5
    // outside the letters.
    if (outlineWidth > 0) {
        setRgb(cr, outline);
        cairo_set_line_width(cr, outlineWidth);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    setRgb(cr, fill);
    cairo_fill(cr);
}

double textAdvance(cairo_t* cr, const char* face, double size, const char* text, int bold) {
    selectFace(cr, face, size, bold);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text, &e);
    // The advance includes the spacing around the glyphs, so it can differ from the inked width.
    return e.x_advance;
}

void centredText(cairo_t* cr, const char* face, double size, double cx, double y, const char* text, uint32_t fill,
                 uint32_t outline, double outlineWidth, int bold) {
    double w = textAdvance(cr, face, size, text, bold);
    outlinedText(cr, face, size, cx - w / 2, y, text, fill, outline, outlineWidth, bold);
}

int generateArt(const std::string& dataDir) {
    // The first generator to fail stops the chain, and the remaining pictures are not written.
    return generateFontSheets(dataDir) && generateSmallChars(dataDir) && generateIntroArt(dataDir) &&
           generateMenuArt(dataDir) && generateSpriteArt(dataDir) && generateScrollPage(dataDir);
}
