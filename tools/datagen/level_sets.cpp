// The five block sets: sprites, paddle pieces, descriptions, collision maps and the pictures
// shown behind the blocks. Everything is drawn with cairo without antialiasing, so that every
// sprite pixel is either clearly transparent or clearly coloured and the collision map holds
// exact pixel classes.
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "art_draw.h"
#include "level_data.h"

namespace {

// The editor's level label: 9 small-font characters of 6 from y = 2, with a margin of 3.
enum { LABEL_HALF_WIDTH = 27 + 3, LABEL_BOTTOM = 2 + 6 + 3 };

// drawSprite draws SHAPE_PLATE and SHAPE_MORTAR itself and hands the others to shapePath, where
// SHAPE_RECT has no case of its own and takes the default rectangle.
enum { SHAPE_PLATE, SHAPE_MORTAR, SHAPE_RECT, SHAPE_ROUNDED, SHAPE_CAPSULE, SHAPE_DIAMOND, SHAPE_ORB, SHAPE_JEWEL, SHAPE_CROSS };

// Type 0 is the indestructible plate; the rest go from wide 2-point bars to 5 x 5 jewels.
const BlockType TYPE_TABLE[] = {
    {"wall", 20, 10, SHAPE_PLATE, 0, 0},     {"brick", 20, 10, SHAPE_MORTAR, 0, 0},
    {"wide", 30, 10, SHAPE_RECT, 0, 0},      {"long", 40, 8, SHAPE_RECT, 0, 0},
    {"round", 20, 10, SHAPE_ROUNDED, 0, 0},  {"pill", 16, 8, SHAPE_CAPSULE, 0, 0},
    {"diamond", 16, 16, SHAPE_DIAMOND, 0, 0}, {"half", 12, 10, SHAPE_RECT, 0, 0},
    {"tall", 10, 20, SHAPE_ROUNDED, 0, 0},   {"square", 10, 10, SHAPE_RECT, 0, 0},
    {"orb", 9, 9, SHAPE_ORB, 0, 0},          {"rhombus", 9, 9, SHAPE_DIAMOND, 0, 0},
    {"gem", 5, 5, SHAPE_JEWEL, 0, 0},        {"spark", 5, 5, SHAPE_CROSS, 0, 0},
    {"slab", 24, 6, SHAPE_RECT, 0, 0},
};
const int TYPE_COUNT = sizeof TYPE_TABLE / sizeof TYPE_TABLE[0];

// Picked by a theme's style field; shadeSprite lays the chosen decoration over a gradient common
// to all five.
enum { STYLE_GLOSSY, STYLE_FACETED, STYLE_SPECKLED, STYLE_STRIPED, STYLE_OUTLINE };

// Channels run from 0 to 1, as cairo takes them.
struct Rgb {
    double r, g, b;
};

// Each set's theme: block hues, the plate, the frame and the background behind the blocks.
struct Theme {
    const char* name;
    int style;
    // drawSprite picks by type index modulo 6, so types 1, 7 and 13 share hue 1. Hue 4 also
    // colours the middle of the paddle.
    Rgb hues[6];
    // frameLight also colours the paddle's ends, so changing it for the walls changes the paddle
    // too.
    Rgb plate, frameLight, frameDark, skyTop, skyBottom, pattern;
};

const Theme THEMES[SET_COUNT] = {
    {"candy", STYLE_GLOSSY,
     {{1.0, 0.45, 0.7}, {1.0, 0.65, 0.25}, {1.0, 0.95, 0.35}, {0.45, 1.0, 0.7}, {0.45, 0.8, 1.0}, {0.8, 0.55, 1.0}},
     {0.8, 0.75, 0.85}, {1.0, 0.8, 0.95}, {0.7, 0.35, 0.6}, {0.16, 0.06, 0.22}, {0.26, 0.08, 0.26}, {0.32, 0.12, 0.32}},
    {"ice", STYLE_FACETED,
     {{0.6, 0.95, 1.0}, {0.85, 0.95, 1.0}, {0.35, 0.8, 0.9}, {0.5, 0.65, 1.0}, {0.7, 1.0, 0.95}, {0.95, 0.85, 1.0}},
     {0.7, 0.8, 0.9}, {0.85, 0.95, 1.0}, {0.3, 0.5, 0.75}, {0.03, 0.08, 0.2}, {0.08, 0.2, 0.35}, {0.15, 0.3, 0.45}},
    {"lava", STYLE_SPECKLED,
     {{1.0, 0.35, 0.2}, {1.0, 0.6, 0.15}, {1.0, 0.85, 0.3}, {0.95, 0.3, 0.45}, {1.0, 0.75, 0.55}, {0.85, 0.5, 0.3}},
     {0.55, 0.55, 0.6}, {0.75, 0.65, 0.6}, {0.4, 0.3, 0.3}, {0.2, 0.05, 0.03}, {0.35, 0.1, 0.05}, {0.5, 0.18, 0.06}},
    {"jungle", STYLE_STRIPED,
     {{0.45, 0.95, 0.3}, {0.8, 1.0, 0.35}, {0.95, 0.8, 0.3}, {0.3, 0.85, 0.6}, {0.75, 0.6, 0.35}, {1.0, 0.55, 0.45}},
     {0.6, 0.6, 0.5}, {0.75, 0.85, 0.5}, {0.35, 0.45, 0.2}, {0.03, 0.15, 0.06}, {0.08, 0.25, 0.1}, {0.12, 0.35, 0.14}},
    {"neon", STYLE_OUTLINE,
     {{1.0, 0.3, 0.9}, {0.3, 1.0, 1.0}, {0.6, 1.0, 0.3}, {1.0, 1.0, 0.35}, {1.0, 0.5, 0.3}, {0.55, 0.5, 1.0}},
     {0.65, 0.7, 0.8}, {0.5, 0.9, 1.0}, {0.6, 0.2, 0.8}, {0.02, 0.02, 0.1}, {0.06, 0.03, 0.16}, {0.1, 0.07, 0.24}},
};

// Only the upper end is clamped: a channel of 0.8 scaled by 1.5 gives 1.0 instead of 1.2.
Rgb scale(Rgb c, double k) {
    auto f = [k](double v) { return v * k > 1.0 ? 1.0 : v * k; };
    return {f(c.r), f(c.g), f(c.b)};
}

// t = 0 gives a and t = 1 gives b. t is not clamped, so callers keep it within that range.
Rgb mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

void setRgb(cairo_t* cr, Rgb c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); }

// Outline path of a shape in the rectangle (x, y, w, h).
void shapePath(cairo_t* cr, int shape, double x, double y, double w, double h) {
    // Each case only adds to the current path; the caller decides what to do with it. drawSprite
    // turns it into a clip.
    switch (shape) {
        case SHAPE_ROUNDED: {
            // The radius follows the shorter side, so a 20 x 10 block gets corners of 3.
            roundedRect(cr, x, y, w, h, (w < h ? w : h) * 0.3);
            break;
        }
        case SHAPE_CAPSULE: {
            // Needs w >= h. The two half circles are joined by the line cairo_arc draws from the
            // current point along the bottom, and closing the path adds the top edge. A 16 x 8
            // pill has caps of radius 4.
            double r = h / 2.0;
            cairo_new_sub_path(cr);
            cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, M_PI / 2);
            cairo_arc(cr, x + r, y + r, r, M_PI / 2, 3 * M_PI / 2);
            cairo_close_path(cr);
            break;
        }
        case SHAPE_DIAMOND:
            cairo_move_to(cr, x + w / 2.0, y);
            cairo_line_to(cr, x + w, y + h / 2.0);
            cairo_line_to(cr, x + w / 2.0, y + h);
            cairo_line_to(cr, x, y + h / 2.0);
            cairo_close_path(cr);
            break;
        // The radius comes from the width alone, so an orb has to be square in the table.
        case SHAPE_ORB: cairo_arc(cr, x + w / 2.0, y + h / 2.0, w / 2.0, 0, 2 * M_PI); break;
        case SHAPE_JEWEL:
            cairo_move_to(cr, x + 1, y);
            cairo_line_to(cr, x + w - 1, y);
            cairo_line_to(cr, x + w, y + 1);
            cairo_line_to(cr, x + w / 2.0, y + h);
            cairo_line_to(cr, x, y + 1);
            cairo_close_path(cr);
            break;
        // The two rectangles overlap in the middle and together leave out just the four corner
        // pixels: at 5 x 5 they are a 3 x 5 column and a 5 x 3 row.
        case SHAPE_CROSS:
            cairo_rectangle(cr, x + 1, y, w - 2, h);
            cairo_rectangle(cr, x, y + 1, w, h - 2);
            break;
        default: cairo_rectangle(cr, x, y, w, h); break;
    }
}

// Fills the clipped sprite area in the theme's style.
void shadeSprite(cairo_t* cr, const Theme& t, Rgb base, double x, double y, double w, double h, int seed) {
    cairo_pattern_t* g = cairo_pattern_create_linear(x, y, x, y + h);
    Rgb light = mix(base, {1, 1, 1}, 0.5), dark = scale(base, 0.62);
    cairo_pattern_add_color_stop_rgb(g, 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(g, 0.45, base.r, base.g, base.b);
    cairo_pattern_add_color_stop_rgb(g, 1, dark.r, dark.g, dark.b);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    switch (t.style) {
        case STYLE_GLOSSY:
            setRgb(cr, mix(base, {1, 1, 1}, 0.8));
            cairo_rectangle(cr, x + 2, y + 1, w - 4 > 1 ? w - 4 : 1, 1);
            cairo_fill(cr);
            break;
        case STYLE_FACETED:
            setRgb(cr, mix(base, {1, 1, 1}, 0.35));
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + w, y);
            cairo_line_to(cr, x, y + h);
            cairo_close_path(cr);
            cairo_fill(cr);
            break;
        case STYLE_SPECKLED: {
            unsigned s = 1234u + (unsigned)seed * 77u;
            setRgb(cr, scale(base, 0.7));
            for (int i = 0; i < (int)(w * h / 9); i++) {
                s = s * 1103515245u + 12345u;
                int px = (int)((s >> 8) % (unsigned)w), py = (int)((s >> 20) % (unsigned)h);
                cairo_rectangle(cr, x + px, y + py, 1, 1);
            }
            cairo_fill(cr);
            break;
        }
        case STYLE_STRIPED:
            setRgb(cr, mix(base, {1, 1, 0.6}, 0.3));
            for (double d = -h; d < w; d += 4) {
                cairo_move_to(cr, x + d, y + h);
                cairo_line_to(cr, x + d + h, y);
                cairo_line_to(cr, x + d + h + 1.5, y);
                cairo_line_to(cr, x + d + 1.5, y + h);
                cairo_close_path(cr);
            }
            cairo_fill(cr);
            break;
        case STYLE_OUTLINE:
            setRgb(cr, scale(base, 0.55));
            cairo_rectangle(cr, x + 1, y + 1, w - 2, h - 2);
            cairo_fill(cr);
            setRgb(cr, mix(base, {1, 1, 1}, 0.3));
            cairo_rectangle(cr, x + 2, y + 2, w - 4 > 0 ? w - 4 : 0, h - 4 > 0 ? h - 4 : 0);
            cairo_set_line_width(cr, 1);
            if (w > 6 && h > 6) cairo_stroke(cr);
            cairo_new_path(cr);
            break;
    }
}

// Needs sheetX and sheetY from placeSprites. The save and restore pair undoes the clip: clips only
// ever shrink, so without it the next sprite would be cut against this one and vanish.
void drawSprite(cairo_t* cr, const Theme& t, const BlockType& b, int index) {
    double x = b.sheetX, y = b.sheetY, w = b.width, h = b.height;
    cairo_save(cr);
    if (b.shape == SHAPE_PLATE) {
        // The indestructible plate: brushed metal with a dark rim and four rivets.
        cairo_rectangle(cr, x, y, w, h);
        cairo_clip(cr);
        cairo_pattern_t* g = cairo_pattern_create_linear(x, y, x, y + h);
        Rgb top = mix(t.plate, {1, 1, 1}, 0.4), bottom = scale(t.plate, 0.55);
        cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
        cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
        setRgb(cr, scale(t.plate, 0.4));
        cairo_set_line_width(cr, 1);
        // The half-pixel offset centres the one-wide line on the outermost pixels, so the whole
        // rim lies inside the sprite.
        cairo_rectangle(cr, x + 0.5, y + 0.5, w - 1, h - 1);
        cairo_stroke(cr);
        setRgb(cr, scale(t.plate, 0.3));
        // Width minus 3 mirrors column 2: on the 20 x 10 plate the rivets sit in columns 2 and 17
        // and rows 2 and 7.
        int rivets[4][2] = {{2, 2}, {(int)w - 3, 2}, {2, (int)h - 3}, {(int)w - 3, (int)h - 3}};
        for (auto& r : rivets) cairo_rectangle(cr, x + r[0], y + r[1], 1, 1);
        cairo_fill(cr);
        cairo_restore(cr);
        return;
    }
    if (b.shape == SHAPE_MORTAR) {
        // Two courses of bricks; the mortar lines stay transparent, so the brick crumbles in pieces.
        cairo_rectangle(cr, x, y, 9, 4);
        // These numbers fit a 20 x 10 sprite only: 9 + 1 + 10 across the upper course, 4 + 1 + 10
        // + 1 + 4 across the lower, and 4 + 1 + 5 down.
        cairo_rectangle(cr, x + 10, y, 10, 4);
        cairo_rectangle(cr, x, y + 5, 4, 5);
        cairo_rectangle(cr, x + 5, y + 5, 10, 5);
        cairo_rectangle(cr, x + 16, y + 5, 4, 5);
    } else {
        shapePath(cr, b.shape, x, y, w, h);
    }
    // Pixels outside the clip keep the black of the sheet, which is the transparent value.
    cairo_clip(cr);
    shadeSprite(cr, t, t.hues[index % 6], x, y, w, h, index);
    cairo_restore(cr);
}

// The paddle: a 3 x 7 middle piece at (13, 1), drawn without a key, and the 4 x 11 ends.
void drawPaddlePieces(cairo_t* cr, const Theme& t) {
    Rgb body = t.hues[4], cap = t.frameLight;
    for (int j = 0; j < 7; j++) {
        // A bright top row, a dark bottom row, and between them a tint towards white that drops
        // from 0.25 in row 1 to 0.05 in row 5.
        Rgb c = j == 0 ? mix(body, {1, 1, 1}, 0.7) : j == 6 ? scale(body, 0.55) : mix(body, {1, 1, 1}, 0.3 - 0.05 * j);
        setRgb(cr, c);
        cairo_rectangle(cr, 13, 1 + j, 3, 1);
        cairo_fill(cr);
    }
    for (int side = 0; side < 2; side++) {
        // The left end fills columns 9 to 12 and the right end 16 to 19, flush against the middle
        // piece in 13 to 15.
        int x0 = side ? 16 : 9;
        for (int j = 0; j < 11; j++) {
            // Rounds the outer corners: 2 pixels off the first and last rows, 1 off their
            // neighbours. The side facing the middle piece stays straight.
            int inset = (j == 0 || j == 10) ? 2 : (j == 1 || j == 9) ? 1 : 0;
            Rgb c = mix(cap, {1, 1, 1}, j < 3 ? 0.5 : 0.0);
            if (j > 7) c = scale(cap, 0.6);
            setRgb(cr, c);
            if (side == 0)
                cairo_rectangle(cr, x0 + inset, j, 4 - inset, 1);
            else
                cairo_rectangle(cr, x0, j, 4 - inset, 1);
            cairo_fill(cr);
        }
    }
}

// Shelf packing below the paddle pieces.
void placeSprites(std::vector<BlockType>* types, int sheetW, int* sheetH) {
    // The paddle ends reach down to row 10, so starting at 14 leaves three empty rows.
    int x = 0, y = 14, shelf = 0;
    for (BlockType& b : *types) {
        // The 2-pixel gap is not counted, as a sprite may end right at the sheet's edge. At width
        // 128 the first four types end at 116, and the fifth opens a new shelf at y = 14 + 10 + 2
        // = 26. A sprite wider than the sheet would overrun it, so the table must not hold one.
        if (x + b.width > sheetW) {
            x = 0;
            y += shelf + 2;
            shelf = 0;
        }
        b.sheetX = x;
        b.sheetY = y;
        x += b.width + 2;
        // The tallest sprite sets the shelf's height. With the present table the shelves start at
        // 14, 26 and 48, and the sheet comes out 56 high.
        if (b.height > shelf) shelf = b.height;
    }
    *sheetH = y + shelf + 2;
}

// Collision walls of a set: the frame plus the set's own shapes in its upper corners and sides.
void wallPath(cairo_t* cr, int set) {
    // The frame has a top and two sides; the bottom stays open.
    cairo_rectangle(cr, 0, 0, SCREEN_W, 4);
    cairo_rectangle(cr, 0, 0, 4, SCREEN_H);
    cairo_rectangle(cr, SCREEN_W - 4, 0, 4, SCREEN_H);
    switch (set) {
        case 1:
            for (int side = 0; side < 2; side++) {
                // x is the inner edge of the side wall and dir points into the field, so the same
                // lines draw both mirrored corners.
                double x = side ? SCREEN_W - 4 : 4, dir = side ? -1 : 1;
                cairo_move_to(cr, x, 4);
                cairo_line_to(cr, x + dir * 16, 4);
                cairo_line_to(cr, x, 20);
                cairo_close_path(cr);
            }
            break;
        case 2:
            // Half discs of radius 6 at heights 60, 120 and 180, bulging inwards from each side
            // wall. A new sub-path before each arc keeps cairo from linking it to the previous
            // shape.
            for (int y = 60; y <= 180; y += 60) {
                cairo_new_sub_path(cr);
                cairo_arc(cr, 4, y, 6, -M_PI / 2, M_PI / 2);
                cairo_close_path(cr);
                cairo_new_sub_path(cr);
                cairo_arc(cr, SCREEN_W - 4, y, 6, M_PI / 2, 3 * M_PI / 2);
                cairo_close_path(cr);
            }
            break;
        case 3:
            // Doubles the ceiling's thickness and hangs a block 40 wide and 4 high below it.
            cairo_rectangle(cr, 0, 0, SCREEN_W, 8);
            cairo_rectangle(cr, 100, 8, 40, 4);
            break;
        case 4:
            cairo_rectangle(cr, 4, 110, 12, 4);
            cairo_rectangle(cr, SCREEN_W - 16, 110, 12, 4);
            cairo_rectangle(cr, 4, 60, 6, 4);
            cairo_rectangle(cr, SCREEN_W - 10, 60, 6, 4);
            break;
        case 5:
            // Teeth 8 high and 5 deep, one every 16 pixels; the last of the twelve on each side
            // starts at 186.
            for (int y = 10; y < 200; y += 16)
                for (int side = 0; side < 2; side++) {
                    double x = side ? SCREEN_W - 4 : 4, dir = side ? -1 : 1;
                    cairo_move_to(cr, x, y);
                    cairo_line_to(cr, x + dir * 5, y + 4);
                    cairo_line_to(cr, x, y + 8);
                    cairo_close_path(cr);
                }
            break;
    }
}

// Background behind the blocks: a vertical gradient with the set's own pattern.
void drawBackground(cairo_t* cr, int set, const Theme& t) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, SCREEN_H);
    cairo_pattern_add_color_stop_rgb(g, 0, t.skyTop.r, t.skyTop.g, t.skyTop.b);
    cairo_pattern_add_color_stop_rgb(g, 1, t.skyBottom.r, t.skyBottom.g, t.skyBottom.b);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    setRgb(cr, t.pattern);
    cairo_set_line_width(cr, 1);
    switch (set) {
        case 1:  // polka dots
            // Rows alternate between starting at 24 and at 12, half a step apart, which staggers
            // the dots.
            for (int y = 12; y < SCREEN_H; y += 24)
                for (int x = (y / 24) % 2 ? 12 : 24; x < SCREEN_W; x += 24) {
                    cairo_arc(cr, x, y, 3, 0, 2 * M_PI);
                    cairo_fill(cr);
                }
            break;
        case 2:  // crystal lattice
            // Starts far to the left because the lines lean sideways by 0.6 of the height;
            // beginning at 0 would leave the left part bare.
            for (int k = -SCREEN_H; k < SCREEN_W; k += 30) {
                cairo_move_to(cr, k, 0);
                cairo_line_to(cr, k + SCREEN_H * 0.6, SCREEN_H);
                cairo_move_to(cr, k + SCREEN_H * 0.6, 0);
                cairo_line_to(cr, k, SCREEN_H);
            }
            cairo_stroke(cr);
            break;
        case 3: {  // cracks
            // A fixed seed makes the picture come out identical on every run.
            unsigned s = 99;
            for (int i = 0; i < 14; i++) {
                s = s * 1103515245u + 12345u;
                double x = (s >> 8) % SCREEN_W, y = (s >> 16) % SCREEN_H;
                cairo_move_to(cr, x, y);
                for (int j = 0; j < 5; j++) {
                    s = s * 1103515245u + 12345u;
                    // The cast to int must come before the subtraction, or the unsigned value
                    // would wrap below zero. Steps run from -10 to 10 sideways and 4 to 18 down,
                    // so a crack always descends.
                    x += (int)((s >> 8) % 21) - 10;
                    y += (int)((s >> 16) % 15) + 4;
                    cairo_line_to(cr, x, y);
                }
            }
            cairo_stroke(cr);
            break;
        }
        case 4: {  // leaves
            unsigned s = 7;
            for (int i = 0; i < 40; i++) {
                s = s * 1103515245u + 12345u;
                double x = (s >> 8) % SCREEN_W, y = (s >> 16) % SCREEN_H;
                cairo_save(cr);
                cairo_translate(cr, x, y);
                cairo_rotate(cr, (s % 628) / 100.0);
                cairo_scale(cr, 7, 3);
                cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
                // Restoring before the fill is fine: the ellipse is already in the path with its
                // transform applied, and the next leaf starts from plain coordinates.
                cairo_restore(cr);
                cairo_fill(cr);
            }
            break;
        }
        case 5:  // grid
            for (int x = 10; x < SCREEN_W; x += 20) {
                // The half pixel puts the one-wide line on a single column instead of across two.
                cairo_move_to(cr, x + 0.5, 0);
                cairo_line_to(cr, x + 0.5, SCREEN_H);
            }
            for (int y = 10; y < SCREEN_H; y += 20) {
                cairo_move_to(cr, 0, y + 0.5);
                cairo_line_to(cr, SCREEN_W, y + 0.5);
            }
            cairo_stroke(cr);
            break;
    }
}

int writePng(cairo_surface_t* s, const std::string& path) {
    cairo_surface_flush(s);
    if (cairo_surface_write_to_png(s, path.c_str()) != CAIRO_STATUS_SUCCESS) {
        fprintf(stderr, "datagen: cannot write %s\n", path.c_str());
        return 0;
    }
    return 1;
}

// A pixel of an RGB24 cairo surface as the game loads it: each channel cut to five bits.
uint16_t loadedPixel(cairo_surface_t* s, int x, int y) {
    // The surface must be flushed after drawing and before this read.
    const unsigned char* data = cairo_image_surface_get_data(s);
    uint32_t p = *(const uint32_t*)(data + y * cairo_image_surface_get_stride(s) + x * 4);
    // Eight-bit channels start at bits 16, 8 and 0; shifting 3 further drops their low bits, so 7
    // becomes 0 and 8 becomes 1. The result has red from bit 11, green from bit 6 and blue from
    // bit 0, with bit 5 always clear.
    int r = (p >> 19) & 31, g = (p >> 11) & 31, b = (p >> 3) & 31;
    return (uint16_t)((r << 11) | (g << 6) | b);
}

// Turns every pixel that the five-bit cut would leave black into pure black, so what is drawn
// faintly at a sprite's edge cannot become a stray opaque pixel on a higher gamma.
void cutFaintPixels(cairo_surface_t* s) {
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < cairo_image_surface_get_height(s); y++)
        for (int x = 0; x < cairo_image_surface_get_width(s); x++) {
            uint32_t* p = (uint32_t*)(data + y * stride + x * 4);
            // The same cut as in loadedPixel, so the PNG and the sheet in memory agree on what is
            // transparent: 0x070707 is cleared, 0x080000 stays.
            if (!(((*p >> 19) & 31) | ((*p >> 11) & 31) | ((*p >> 3) & 31))) *p = 0;
        }
    // The pixels were changed behind cairo's back, so it has to be told before it uses the surface
    // again.
    cairo_surface_mark_dirty(s);
}

}  // namespace

// u and v count from the sprite's own corner, and points outside it are transparent. type is not
// checked and must be a valid index into types.
bool BlockSet::opaque(int type, int u, int v) const {
    const BlockType& b = types[type];
    if (u < 0 || v < 0 || u >= b.width || v >= b.height) return false;
    return sheet[(size_t)(b.sheetY + v) * sheetW + b.sheetX + u] != 0;
}

// set runs from 1 to SET_COUNT, and dir must end in a slash because file names are appended
// directly. Returns nonzero only if all four files were written.
int generateBlockSet(int set, const std::string& dir, BlockSet* out) {
    const Theme& t = THEMES[set - 1];
    std::string n = std::to_string(set);
    // A fresh copy per set, since placeSprites writes the sheet positions into the records.
    out->types.assign(TYPE_TABLE, TYPE_TABLE + TYPE_COUNT);
    out->sheetW = 128;
    placeSprites(&out->types, out->sheetW, &out->sheetH);

    // Block sheet and its descriptions.
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, out->sheetW, out->sheetH);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    drawPaddlePieces(cr, t);
    for (int i = 0; i < TYPE_COUNT; i++) drawSprite(cr, t, out->types[i], i);
    cairo_destroy(cr);
    // Has to run before both the copy into out->sheet and the PNG, so that the two match.
    cutFaintPixels(sheet);
    out->sheet.assign((size_t)out->sheetW * out->sheetH, 0);
    for (int y = 0; y < out->sheetH; y++)
        for (int x = 0; x < out->sheetW; x++) out->sheet[(size_t)y * out->sheetW + x] = loadedPixel(sheet, x, y);
    int ok = writePng(sheet, dir + "blocks" + n + ".png");
    cairo_surface_destroy(sheet);

    std::string text = "Block set " + n + " (" + t.name + "): one record per block type, type 0 first.\n";
    text += "Each record gives the sprite's corner in blocks" + n + ".png and its size.\n\n";
    for (const BlockType& b : out->types) {
        char line[128];
        // The first record reads "wall     [block,0,14,20,10]".
        snprintf(line, sizeof line, "%-8s [block,%d,%d,%d,%d]\n", b.name, b.sheetX, b.sheetY, b.width, b.height);
        text += line;
    }
    std::string txtPath = dir + "blocks" + n + ".txt";
    FILE* f = fopen(txtPath.c_str(), "wb");
    // A failed open is caught before fwrite can be handed a null file.
    if (!f || fwrite(text.data(), 1, text.size(), f) != text.size()) {
        fprintf(stderr, "datagen: cannot write %s\n", txtPath.c_str());
        ok = 0;
    }
    if (f) fclose(f);

    // Collision map: walls pure blue, everything else open.
    cairo_surface_t* scheme = cairo_image_surface_create(CAIRO_FORMAT_RGB24, SCREEN_W, SCREEN_H);
    cr = cairo_create(scheme);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 0, 1);
    // The frame's strips overlap in the upper corners, and set 3's ceiling covers the top strip.
    // Under the winding rule overlaps stay filled; the even-odd rule would punch holes there.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    wallPath(cr, set);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_flush(scheme);
    out->solid.assign((size_t)SCREEN_W * SCREEN_H, 0);
    for (int y = 0; y < SCREEN_H; y++)
        for (int x = 0; x < SCREEN_W; x++) out->solid[(size_t)y * SCREEN_W + x] = loadedPixel(scheme, x, y) != 0;
    // The write comes first in the expression so that it still happens after an earlier failure.
    ok = writePng(scheme, dir + "scheme" + n + ".png") && ok;

    // The shown picture: the background, with the walls drawn over exactly the solid pixels.
    cairo_surface_t* shown = cairo_image_surface_create(CAIRO_FORMAT_RGB24, SCREEN_W, SCREEN_H);
    cr = cairo_create(shown);
    drawBackground(cr, set, t);
    cairo_destroy(cr);
    cairo_surface_flush(shown);
    // Wall pixels get the frame's colours, banded diagonally; behind the editor's white level
    // label (small font, centred at the top, "Level 100" at most) the bands stay dark.
    unsigned char* data = cairo_image_surface_get_data(shown);
    int stride = cairo_image_surface_get_stride(shown);
    for (int y = 0; y < SCREEN_H; y++)
        for (int x = 0; x < SCREEN_W; x++) {
            if (!out->solid[(size_t)y * SCREEN_W + x]) continue;
            // k swings between 0.5 and 1, so the walls never get darker than halfway between the
            // two frame colours. A band repeats about every 9 pixels of x + y.
            double k = 0.5 + 0.5 * std::fabs(std::sin((x + y) * 0.35));
            int underLabel = y < LABEL_BOTTOM && std::abs(x - SCREEN_W / 2) <= LABEL_HALF_WIDTH;
            // Under the label the colour stays between 0.275 and 0.35 of frameDark. Both mixes
            // keep channels within 0 to 1, so each fits its eight bits when packed.
            Rgb c = underLabel ? mix(scale(t.frameDark, 0.2), scale(t.frameDark, 0.35), k)
                               : mix(t.frameDark, t.frameLight, k);
            *(uint32_t*)(data + y * stride + x * 4) =
                ((uint32_t)(c.r * 255) << 16) | ((uint32_t)(c.g * 255) << 8) | (uint32_t)(c.b * 255);
        }
    cairo_surface_mark_dirty(shown);
    ok = writePng(shown, dir + "scheme" + n + "v.png") && ok;
    cairo_surface_destroy(shown);
    cairo_surface_destroy(scheme);
    return ok;
}
