// The menu screens' pictures: title art, the menu label sheet, the options window, the tiled
// background and the level-select picture.
#include <cairo.h>

#include <cmath>

#include "art_draw.h"

namespace {

// The tiled background: staggered dark bricks, 24 x 12, repeating every 240 pixels both ways.
int backgroundTile(const std::string& dir) {
    const int S = 240, BW = 24, BH = 12;
    Canvas c = newCanvas(S, S);
    cairo_t* cr = c.cr;
    setRgb(cr, rgb(14, 12, 36));
    cairo_paint(cr);
    for (int row = 0; row < S / BH; row++)
        for (int col = 0; col < S / BW; col++) {
            TextureRng rng = {(uint32_t)(row * 131 + col * 7919 + 1)};
            rng.next();
            double shade = 0.75 + 0.25 * rng.unit();
            double x = col * BW + (row % 2) * (BW / 2), y = row * BH;
            for (double ox : {x, x - S}) {
                roundedRect(cr, ox + 1, y + 1, BW - 2, BH - 2, 2);
                cairo_set_source_rgb(cr, 0.12 * shade, 0.11 * shade, 0.30 * shade);
                cairo_fill(cr);
                cairo_rectangle(cr, ox + 2, y + 1, BW - 4, 1);
                cairo_set_source_rgb(cr, 0.2 * shade, 0.2 * shade, 0.45 * shade);
                cairo_fill(cr);
            }
        }
    // Glints, wrapped at the edges.
    TextureRng rng = {4242};
    for (int i = 0; i < 40; i++) {
        int x = (int)(rng.unit() * S), y = (int)(rng.unit() * S);
        cairo_set_source_rgb(cr, 0.4, 0.45, 0.8);
        cairo_rectangle(cr, x, y, 1, 1);
        cairo_fill(cr);
    }
    return saveCanvas(&c, dir, "bg.png");
}

// Faint stars over the top rows of a 240-wide picture, the same on every run; none in the rows
// from clearTop to clearBottom, where a line of text would read them as punctuation.
void sprinkleStars(cairo_t* cr, uint32_t seed, int count, int height, double green, int clearTop = -1,
                   int clearBottom = -1) {
    TextureRng rng = {seed};
    for (int i = 0; i < count; i++) {
        double alpha = 0.3 + 0.6 * rng.unit(), x = floor(rng.unit() * 240), y = floor(rng.unit() * height);
        if (y >= clearTop && y <= clearBottom) continue;
        cairo_set_source_rgba(cr, 0.8, green, 1, alpha);
        cairo_rectangle(cr, x, y, 1, 1);
        cairo_fill(cr);
    }
}

// The title: logo on top, a framed black window (where a paused game shows through dimmed and
// the menu labels are added) and a strip for the credit and version lines.
int titlePicture(const std::string& dir) {
    Canvas c = newCanvas(240, 320);
    cairo_t* cr = c.cr;
    cairo_rectangle(cr, 0, 0, 240, 320);
    fillVertical(cr, 0, 320, rgb(30, 16, 80), rgb(70, 20, 90));
    cairo_new_path(cr);
    sprinkleStars(cr, 99, 200, 126, 0.85, 86, 107);  // the tagline's rows, with a margin
    drawZapblokLogo(cr, 120, 78, 52);
    centredText(cr, TEXT_FACE, 11, 120, 100, "the falling-sand brick breaker", rgb(200, 215, 255), 0, 0, 0);
    // Left column: a stack of bricks crumbling into sand.
    static const uint32_t colours[] = {rgb(240, 70, 60), rgb(250, 170, 40), rgb(80, 210, 90), rgb(60, 150, 250)};
    for (int i = 0; i < 8; i++) {
        double y = 128 + 18 * i;
        roundedRect(cr, 10 + (i % 2) * 6, y, 44, 12, 3);
        setRgb(cr, colours[i % 4]);
        cairo_fill(cr);
        roundedRect(cr, 12 + (i % 2) * 6, y + 1, 40, 3, 1.5);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
        cairo_fill(cr);
    }
    cairo_move_to(cr, 0, 292);
    cairo_curve_to(cr, 20, 270, 50, 268, 74, 292);
    cairo_close_path(cr);
    fillVertical(cr, 268, 292, rgb(250, 210, 120), rgb(180, 120, 60));
    cairo_new_path(cr);
    // The window frame and its black inside.
    roundedRect(cr, 72, 120, 166, 172, 6);
    setRgb(cr, rgb(90, 220, 255));
    cairo_fill(cr);
    roundedRect(cr, 74, 122, 162, 168, 5);
    setRgb(cr, rgb(30, 60, 130));
    cairo_fill(cr);
    // Bottom strip for the credit and version lines.
    cairo_rectangle(cr, 0, 296, 240, 24);
    fillVertical(cr, 296, 320, rgb(40, 16, 70), rgb(20, 10, 40));
    cairo_new_path(cr);
    cairo_surface_flush(c.surface);
    // Nothing outside the window may load as black; the window itself is exactly black.
    liftDark(c, 0, 0, 240, 320);
    for (int y = 124; y < 288; y++)
        for (int x = 76; x < 234; x++) putRgb(c, x, y, 0);
    markDirty(c);
    return saveCanvas(&c, dir, "titleBack.png");
}

// Menu labels: six glowing highlight rows from y = 2 and six plain rows from y = 150, 24 each.
int menuSheet(const std::string& dir) {
    const char* labels[6] = {"Resume", "New Game", "Options", "How to Play", "High Scores", "Exit"};
    Canvas c = newCanvas(158, 294);
    cairo_t* cr = c.cr;
    for (int r = 0; r < 6; r++) {
        double hy = 2 + 24 * r + 18, ny = 150 + 24 * r + 18;
        // Highlight: a soft halo behind bright text.
        cairo_select_font_face(cr, DISPLAY_FACE, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, 19);
        for (int pass = 0; pass < 3; pass++) {
            cairo_new_path(cr);
            cairo_move_to(cr, 8, hy);
            cairo_text_path(cr, labels[r]);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_set_line_width(cr, 8 - 2.5 * pass);
            cairo_set_source_rgba(cr, 1, 0.55, 0.1, 0.3);
            cairo_stroke(cr);
        }
        outlinedText(cr, DISPLAY_FACE, 19, 8, hy, labels[r], rgb(255, 250, 190), 0, 0);
        // Plain label, added to the dark window: a cool mid-bright blue.
        outlinedText(cr, DISPLAY_FACE, 19, 8, ny, labels[r], rgb(110, 170, 255), 0, 0);
        cairo_rectangle(cr, 8, ny + 3, textAdvance(cr, DISPLAY_FACE, 19, labels[r]), 1);
        cairo_set_source_rgb(cr, 0.15, 0.25, 0.5);
        cairo_fill(cr);
    }
    return saveCanvas(&c, dir, "mainMenu.png");
}

// The options window, 200 x 180, with the 6 x 18 slider knob in the 18 rows below it. Every
// control sits where the screen tests the stylus (window coordinates).
int optionsWindow(const std::string& dir) {
    const int W = 200, H = 180;
    Canvas c = newCanvas(W, H + 18);
    cairo_t* cr = c.cr;
    roundedRect(cr, 0, 0, W, H, 8);
    setRgb(cr, rgb(90, 220, 255));
    cairo_fill(cr);
    roundedRect(cr, 2, 2, W - 4, H - 4, 7);
    fillVertical(cr, 2, H - 2, rgb(40, 50, 120), rgb(20, 24, 70));
    cairo_new_path(cr);
    // Title bar and the close box (x 145..194, y 5..20).
    roundedRect(cr, 4, 4, 138, 18, 5);
    setRgb(cr, rgb(60, 90, 180));
    cairo_fill(cr);
    outlinedText(cr, DISPLAY_FACE, 15, 10, 19, "OPTIONS", rgb(255, 240, 170), 0, 0);
    roundedRect(cr, 145, 5, 50, 16, 4);
    setRgb(cr, rgb(210, 60, 60));
    cairo_fill(cr);
    centredText(cr, TEXT_FACE, 11, 170, 17, "CLOSE", rgb(255, 255, 255), 0, 0, 1);
    // Hints line (text at y 40): the band is the tapped rows 31..42, across the whole window as
    // the tap counts anywhere along the row.
    roundedRect(cr, 4, 31, W - 8, 12, 4);
    setRgb(cr, rgb(16, 20, 56));
    cairo_fill(cr);
    // Sliders: knob rows 72..89 and 103..120, knob x 11..143.
    const char* names[2] = {"Effects Volume", "Music Volume"};
    for (int s = 0; s < 2; s++) {
        int top = s ? 103 : 72;
        outlinedText(cr, TEXT_FACE, 11, 12, top - 3, names[s], rgb(180, 210, 255), 0, 0);
        roundedRect(cr, 9, top + 6, 137, 6, 3);
        setRgb(cr, rgb(8, 10, 30));
        cairo_fill(cr);
        cairo_rectangle(cr, 12, top + 8, 131, 2);
        cairo_pattern_t* p = cairo_pattern_create_linear(12, 0, 143, 0);
        cairo_pattern_add_color_stop_rgb(p, 0, 0.15, 0.3, 0.6);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.4, 0.9, 1);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        // Ticks under the knob's middle at volumes 0, 63, 127, 191 and 255.
        for (int t = 0; t <= 4; t++) {
            cairo_rectangle(cr, 14 + (255 * t / 4) / 2, top + 14, 1, 3);
            setRgb(cr, rgb(120, 150, 220));
            cairo_fill(cr);
        }
        // Speaker or note symbol at the loud end.
        centredText(cr, TEXT_FACE, 10, 172, top + 13, s ? "MUSIC" : "SFX", rgb(140, 170, 230), 0, 0, 1);
    }
    // Controls button (x 11..136, y 126..151).
    roundedRect(cr, 11, 126, 126, 26, 6);
    fillVertical(cr, 126, 152, rgb(90, 200, 255), rgb(30, 90, 190));
    cairo_new_path(cr);
    centredText(cr, DISPLAY_FACE, 14, 74, 144, "Controls...", rgb(255, 255, 255), rgb(20, 40, 100), 2);
    // Difficulty line (text at y 165), drawn over exactly the tapped x 11..196, y 154..167.
    roundedRect(cr, 11, 154, 186, 14, 4);
    setRgb(cr, rgb(16, 20, 56));
    cairo_fill(cr);
    centredText(cr, TEXT_FACE, 8, 172, 164, "tap", rgb(110, 130, 190), 0, 0, 0);
    // The knob.
    cairo_rectangle(cr, 0, H, 6, 18);
    setRgb(cr, rgb(0, 0, 0));
    cairo_fill(cr);
    roundedRect(cr, 0, H, 6, 18, 2.5);
    fillVertical(cr, H, H + 18, rgb(255, 245, 200), rgb(230, 140, 40));
    cairo_new_path(cr);
    cairo_rectangle(cr, 2, H + 6, 2, 6);
    setRgb(cr, rgb(140, 70, 20));
    cairo_fill(cr);
    cairo_surface_flush(c.surface);
    liftDark(c, 0, H, 6, 18);
    return saveCanvas(&c, dir, "optionsWin.png");
}

// Level select: the heading in the top 80 rows; the rest lies under the grid.
int choosePicture(const std::string& dir) {
    Canvas c = newCanvas(240, 320);
    cairo_t* cr = c.cr;
    cairo_rectangle(cr, 0, 0, 240, 80);
    fillVertical(cr, 0, 80, rgb(20, 30, 90), rgb(60, 20, 100));
    cairo_new_path(cr);
    sprinkleStars(cr, 123, 60, 80, 0.9);
    centredText(cr, DISPLAY_FACE, 28, 120, 40, "Choose a Level", rgb(255, 230, 120), rgb(50, 20, 60), 4);
    centredText(cr, TEXT_FACE, 11, 120, 60, "Tap an open level to play it.", rgb(190, 210, 255), 0, 0, 0);
    centredText(cr, TEXT_FACE, 11, 120, 74, "Clear a level to open the next.", rgb(150, 170, 230), 0, 0, 0);
    cairo_rectangle(cr, 0, 80, 240, 240);
    setRgb(cr, rgb(16, 14, 40));
    cairo_fill(cr);
    return saveCanvas(&c, dir, "choose.png");
}

}  // namespace

int generateMenuArt(const std::string& dir) {
    return backgroundTile(dir) && titlePicture(dir) && menuSheet(dir) && optionsWindow(dir) && choosePicture(dir);
}
