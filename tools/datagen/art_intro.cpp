// The start-up pictures: loading screen, studio and engine logos, the splash, the talking
// monkey with its mouth overlay, and the exit screen.
#include <cairo.h>

#include <cmath>

#include "art_draw.h"

namespace {

// Night-sky backdrop with a few stars (never pure black: these pictures are drawn opaque).
void skyBackdrop(Canvas& c, uint32_t top, uint32_t bottom, uint32_t seed) {
    cairo_rectangle(c.cr, 0, 0, c.width, c.height);
    fillVertical(c.cr, 0, c.height, top, bottom);
    cairo_new_path(c.cr);
    TextureRng rng = {seed};
    for (int i = 0; i < c.width * c.height / 300; i++) {
        double x = floor(rng.unit() * c.width), y = floor(rng.unit() * c.height);
        double a = 0.3 + 0.7 * rng.unit();
        cairo_set_source_rgba(c.cr, 0.8, 0.9, 1, a);
        cairo_rectangle(c.cr, x, y, 1, 1);
        cairo_fill(c.cr);
    }
}

// A row of the game's bricks, as on the playfield.
void brickRow(cairo_t* cr, double x, double y, int count, double w, double h, int seed) {
    static const uint32_t colours[] = {rgb(240, 70, 60), rgb(250, 170, 40), rgb(250, 230, 70),
                                       rgb(80, 210, 90), rgb(60, 150, 250), rgb(170, 90, 240)};
    for (int i = 0; i < count; i++) {
        uint32_t v = colours[(i + seed) % 6];
        double bx = x + i * (w + 2);
        roundedRect(cr, bx, y, w, h, 2);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
        double r = (v >> 16 & 255) / 255.0, g = (v >> 8 & 255) / 255.0, b = (v & 255) / 255.0;
        cairo_pattern_add_color_stop_rgb(p, 0, fmin(1, r + 0.35), fmin(1, g + 0.35), fmin(1, b + 0.35));
        cairo_pattern_add_color_stop_rgb(p, 0.5, r, g, b);
        cairo_pattern_add_color_stop_rgb(p, 1, r * 0.5, g * 0.5, b * 0.5);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
}

// A mound of sand with its grains, from x0 to x1, peaking at height peak above base.
void sandHill(cairo_t* cr, double x0, double x1, double base, double peak, uint32_t seed) {
    cairo_move_to(cr, x0, base);
    for (double x = x0; x <= x1; x += 2) {
        double t = (x - x0) / (x1 - x0);
        cairo_line_to(cr, x, base - peak * sin(t * M_PI) * (0.85 + 0.15 * sin(t * 23)));
    }
    cairo_line_to(cr, x1, base);
    cairo_close_path(cr);
    fillVertical(cr, base - peak, base, rgb(250, 210, 120), rgb(170, 110, 50));
    cairo_new_path(cr);
    TextureRng rng = {seed};
    for (int i = 0; i < 60; i++) {
        double x = x0 + rng.unit() * (x1 - x0), y = base - rng.unit() * peak * 0.8;
        cairo_set_source_rgba(cr, 1, 0.95, 0.7, 0.7);
        cairo_rectangle(cr, floor(x), floor(y), 1, 1);
        cairo_fill(cr);
    }
}

}  // namespace

// The game's name in chunky letters, centred on cx with its baseline at y.
void drawZapblokLogo(cairo_t* cr, double cx, double y, double size) {
    const char* name = "ZAPBLOK";
    double w = textAdvance(cr, DISPLAY_FACE, size, name);
    double x = cx - w / 2;
    outlinedText(cr, DISPLAY_FACE, size, x + size * 0.06, y + size * 0.06, name, rgb(60, 10, 70), rgb(60, 10, 70), size * 0.16);
    cairo_select_font_face(cr, DISPLAY_FACE, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, name);
    setRgb(cr, rgb(30, 20, 60));
    cairo_set_line_width(cr, size * 0.14);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y - size * 0.75, 0, y);
    cairo_pattern_add_color_stop_rgb(p, 0, 1, 1, 0.75);
    cairo_pattern_add_color_stop_rgb(p, 0.45, 1, 0.8, 0.15);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.95, 0.3, 0.1);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // A lightning stroke through the letters.
    cairo_move_to(cr, cx + w * 0.05, y - size * 0.95);
    cairo_line_to(cr, cx - w * 0.06, y - size * 0.38);
    cairo_line_to(cr, cx + w * 0.03, y - size * 0.42);
    cairo_line_to(cr, cx - w * 0.08, y + size * 0.18);
    cairo_line_to(cr, cx + w * 0.1, y - size * 0.5);
    cairo_line_to(cr, cx + w * 0.0, y - size * 0.46);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 0.7, 0.95, 1, 0.85);
    cairo_fill(cr);
}

namespace {

int loadingPicture(const std::string& dir) {
    Canvas c = newCanvas(200, 90);
    skyBackdrop(c, rgb(16, 12, 48), rgb(40, 16, 70), 11);
    brickRow(c.cr, 12, 10, 8, 20, 8, 0);
    drawZapblokLogo(c.cr, 100, 62, 36);
    centredText(c.cr, TEXT_FACE, 11, 100, 82, "starting up...", rgb(170, 200, 255), 0, 0, 0);
    return saveCanvas(&c, dir, "loading.png");
}

// Kestrel Quay: a kestrel in a dive over the quay's waves, and the wordmark.
int studioLogo(const std::string& dir) {
    Canvas c = newCanvas(180, 80);
    cairo_t* cr = c.cr;
    cairo_arc(cr, 36, 38, 30, 0, 2 * M_PI);
    fillVertical(cr, 8, 68, rgb(255, 190, 80), rgb(220, 80, 40));
    cairo_new_path(cr);
    // Bird: swept wings and a tail.
    cairo_move_to(cr, 12, 26);
    cairo_curve_to(cr, 24, 24, 30, 30, 36, 36);
    cairo_curve_to(cr, 42, 30, 50, 22, 62, 22);
    cairo_curve_to(cr, 52, 30, 44, 36, 40, 44);
    cairo_line_to(cr, 44, 56);
    cairo_line_to(cr, 36, 50);
    cairo_line_to(cr, 30, 56);
    cairo_line_to(cr, 33, 44);
    cairo_curve_to(cr, 28, 36, 20, 30, 12, 26);
    cairo_close_path(cr);
    setRgb(cr, rgb(40, 20, 40));
    cairo_fill(cr);
    // Waves.
    cairo_set_line_width(cr, 2.5);
    setRgb(cr, rgb(60, 170, 230));
    for (int i = 0; i < 2; i++) {
        double y = 62 + 5 * i;
        cairo_move_to(cr, 12, y);
        for (int k = 0; k < 4; k++) cairo_rel_curve_to(cr, 3, -3, 9, -3, 12, 0);
        cairo_stroke(cr);
    }
    outlinedText(cr, DISPLAY_FACE, 22, 74, 36, "KESTREL", rgb(255, 220, 150), 0, 0);
    outlinedText(cr, DISPLAY_FACE, 22, 74, 60, "QUAY", rgb(120, 200, 255), 0, 0);
    cairo_rectangle(cr, 74, 42, 100, 2);
    setRgb(cr, rgb(220, 110, 60));
    cairo_fill(cr);
    centreInk(c);
    return saveCanvas(&c, dir, "kqlogo.png");
}

// Tulvar engine: a faceted gem-like mark and the name, centred as one on the canvas.
int engineLogo(const std::string& dir) {
    Canvas c = newCanvas(160, 50);
    cairo_t* cr = c.cr;
    const double cx = 24, cy = 25;
    for (int i = 0; i < 6; i++) {
        double a0 = i * M_PI / 3 - M_PI / 2, a1 = a0 + M_PI / 3;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + 20 * cos(a0), cy + 20 * sin(a0));
        cairo_line_to(cr, cx + 20 * cos(a1), cy + 20 * sin(a1));
        cairo_close_path(cr);
        double t = 0.45 + 0.1 * i;
        cairo_set_source_rgb(cr, 0.15 * t, 0.6 * t + 0.2, 0.9 * t + 0.1);
        cairo_fill(cr);
    }
    cairo_set_source_rgb(cr, 0.9, 1, 1);
    cairo_set_line_width(cr, 3);
    cairo_move_to(cr, cx - 9, cy - 6);
    cairo_line_to(cr, cx + 9, cy - 6);
    cairo_move_to(cr, cx, cy - 6);
    cairo_line_to(cr, cx, cy + 11);
    cairo_stroke(cr);
    outlinedText(cr, DISPLAY_FACE, 30, 52, 36, "Tulvar", rgb(210, 245, 255), rgb(20, 70, 110), 3);
    centreInk(c);  // the intro centres the canvas; the mark and the name together sit in its middle
    return saveCanvas(&c, dir, "tulvar.png");
}

// The splash: the logo over a playfield scene with bricks, a ball and the paddle. The rows
// 266..297 stay dark and starless, so the grey "...Loading..." the screen prints at y = 280 reads
// well; the sand lies below them.
int splashPicture(const std::string& dir) {
    Canvas c = newCanvas(240, 320);
    cairo_t* cr = c.cr;
    skyBackdrop(c, rgb(10, 14, 50), rgb(70, 20, 90), 5);
    cairo_rectangle(cr, 0, 200, 240, 120);
    cairo_pattern_t* dusk = cairo_pattern_create_linear(0, 200, 0, 266);
    cairo_pattern_add_color_stop_rgba(dusk, 0, 12 / 255.0, 8 / 255.0, 34 / 255.0, 0);
    cairo_pattern_add_color_stop_rgba(dusk, 1, 12 / 255.0, 8 / 255.0, 34 / 255.0, 1);
    cairo_set_source(cr, dusk);
    cairo_fill(cr);
    cairo_pattern_destroy(dusk);
    // Centred rows: 8 bricks of 24 and gaps of 2 are 206 wide, 7 are 180.
    for (int r = 0; r < 4; r++) {
        int count = 8 - r % 2;
        brickRow(cr, (240 - (count * 26 - 2)) / 2, 110 + 14 * r, count, 24, 10, r);
    }
    drawZapblokLogo(cr, 120, 80, 50);
    centredText(cr, TEXT_FACE, 12, 120, 100, "bricks  \xc2\xb7  balls  \xc2\xb7  falling sand", rgb(190, 210, 255), 0, 0, 0);
    // Falling grains from the broken bricks.
    TextureRng rng = {77};
    for (int i = 0; i < 160; i++) {
        double x = 20 + rng.unit() * 200, y = 170 + rng.unit() * 80;
        cairo_set_source_rgb(cr, 1, 0.6 + 0.4 * rng.unit(), 0.3);
        cairo_rectangle(cr, floor(x), floor(y), 1, 1);
        cairo_fill(cr);
    }
    // The band behind the loading line: one calm dark colour.
    cairo_rectangle(cr, 0, 266, 240, 32);
    setRgb(cr, rgb(12, 8, 34));
    cairo_fill(cr);
    sandHill(cr, -10, 130, 320, 20, 3);
    sandHill(cr, 90, 250, 320, 16, 4);
    cairo_rectangle(cr, 0, 312, 240, 8);
    fillVertical(cr, 312, 320, rgb(150, 90, 40), rgb(90, 50, 25));
    cairo_new_path(cr);
    // Paddle and ball.
    roundedRect(cr, 96, 246, 48, 8, 4);
    fillVertical(cr, 246, 254, rgb(230, 240, 255), rgb(90, 110, 160));
    cairo_new_path(cr);
    cairo_arc(cr, 150, 200, 5, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    for (int i = 1; i < 5; i++) {
        cairo_arc(cr, 150 - 5 * i, 200 + 7 * i, 4 - 0.6 * i, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    return saveCanvas(&c, dir, "zvintro.png");
}

// The monkey, with the mouth shut or open, centred on the screen's middle column. The face is
// drawn 8 to the right and shifted back, so its parts keep round coordinates; the mouth is drawn
// in place, inside the overlay rectangle at (104, 128).
enum { MONKEY_W = 240, MONKEY_H = 320, MOUTH_X = 104, MOUTH_Y = 128, MOUTH_W = 32, MOUTH_H = 32 };

void monkey(cairo_t* cr, int mouthOpen) {
    const uint32_t fur = rgb(140, 80, 40), furDark = rgb(90, 50, 25), face = rgb(245, 200, 150);
    auto disc = [cr](double x, double y, double rx, double ry, uint32_t v) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        setRgb(cr, v);
        cairo_fill(cr);
    };
    cairo_save(cr);
    cairo_translate(cr, -8, 0);
    // Body with a belly patch in its middle, and an arm holding a banana on the left.
    disc(128, 250, 80, 70, furDark);
    disc(128, 250, 72, 62, fur);
    disc(128, 230, 34, 30, face);
    cairo_set_line_width(cr, 16);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setRgb(cr, fur);
    cairo_move_to(cr, 70, 220);
    cairo_curve_to(cr, 40, 200, 30, 160, 38, 130);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 9);
    setRgb(cr, rgb(250, 220, 60));
    cairo_move_to(cr, 24, 132);
    cairo_curve_to(cr, 20, 104, 36, 90, 52, 88);
    cairo_stroke(cr);
    disc(38, 128, 11, 10, face);
    // Ears, head, face.
    disc(52, 106, 24, 24, furDark);
    disc(52, 106, 15, 15, face);
    disc(204, 106, 24, 24, furDark);
    disc(204, 106, 15, 15, face);
    disc(128, 100, 78, 72, fur);
    disc(128, 104, 64, 56, face);
    disc(104, 82, 24, 22, face);
    disc(152, 82, 24, 22, face);
    disc(128, 140, 40, 28, face);
    // Brows and eyes.
    for (int e = 0; e < 2; e++) {
        double x = e ? 150 : 106;
        disc(x, 88, 11, 13, rgb(255, 255, 255));
        disc(x + 2, 90, 6, 7, rgb(40, 24, 16));
        disc(x + 4, 87, 2, 2, rgb(255, 255, 255));
        cairo_set_line_width(cr, 4);
        setRgb(cr, furDark);
        cairo_move_to(cr, x - 12, 70);
        cairo_curve_to(cr, x - 4, 64, x + 4, 64, x + 12, 70);
        cairo_stroke(cr);
    }
    // Nostrils.
    disc(122, 114, 3, 2, furDark);
    disc(134, 114, 3, 2, furDark);
    cairo_restore(cr);
    if (mouthOpen) {
        cairo_move_to(cr, 106, 132);
        cairo_curve_to(cr, 112, 128, 128, 128, 134, 132);
        cairo_curve_to(cr, 134, 155, 106, 155, 106, 132);
        setRgb(cr, rgb(110, 20, 30));
        cairo_fill(cr);
        disc(120, 149, 10, 4, rgb(240, 90, 110));
        cairo_rectangle(cr, 110, 131, 20, 4);
        setRgb(cr, rgb(255, 255, 250));
        cairo_fill(cr);
    } else {
        cairo_set_line_width(cr, 3);
        setRgb(cr, rgb(110, 40, 30));
        cairo_move_to(cr, 108, 136);
        cairo_curve_to(cr, 114, 143, 126, 143, 132, 136);
        cairo_stroke(cr);
    }
}

// Dark bushes in front of the monkey's lap, so the loading line at y = 280 has a calm, dark ground.
void foregroundBushes(cairo_t* cr) {
    cairo_rectangle(cr, 0, 268, MONKEY_W, MONKEY_H - 268);
    setRgb(cr, rgb(10, 34, 20));
    cairo_fill(cr);
    for (int i = 0; i < 10; i++) {
        double x = -8 + 28 * i, y = 270 - 6 * (i % 2);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, 22, 16);
        cairo_arc(cr, 0, 0, 1, M_PI, 2 * M_PI);
        cairo_restore(cr);
        cairo_close_path(cr);
        setRgb(cr, i % 2 ? rgb(16, 48, 28) : rgb(12, 40, 24));
        cairo_fill(cr);
    }
}

int monkeyPictures(const std::string& dir) {
    Canvas shut = newCanvas(MONKEY_W, MONKEY_H);
    Canvas open = newCanvas(MONKEY_W, MONKEY_H);
    for (Canvas* c : {&shut, &open}) {
        cairo_rectangle(c->cr, 0, 0, MONKEY_W, MONKEY_H);
        fillVertical(c->cr, 0, MONKEY_H, rgb(30, 90, 60), rgb(10, 40, 30));
        cairo_new_path(c->cr);
        // Jungle leaves behind.
        TextureRng rng = {31};
        for (int i = 0; i < 20; i++) {
            double x = rng.unit() * MONKEY_W, y = rng.unit() * MONKEY_H, a = rng.unit() * M_PI;
            cairo_save(c->cr);
            cairo_translate(c->cr, x, y);
            cairo_rotate(c->cr, a);
            cairo_scale(c->cr, 26, 9);
            cairo_arc(c->cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(c->cr);
            cairo_set_source_rgb(c->cr, 0.1, 0.35 + 0.2 * rng.unit(), 0.15);
            cairo_fill(c->cr);
        }
        monkey(c->cr, c == &open);
        foregroundBushes(c->cr);
    }
    // The overlay is the open-mouth picture's rectangle, so it lines up exactly.
    Canvas mouth = newCanvas(MOUTH_W, MOUTH_H);
    cairo_set_source_surface(mouth.cr, open.surface, -MOUTH_X, -MOUTH_Y);
    cairo_paint(mouth.cr);
    liftDark(mouth, 0, 0, MOUTH_W, MOUTH_H);
    int ok = saveCanvas(&shut, dir, "monkey.png");
    cairo_destroy(open.cr);
    cairo_surface_destroy(open.surface);
    return ok && saveCanvas(&mouth, dir, "monkeym.png");
}

int exitPicture(const std::string& dir) {
    Canvas c = newCanvas(240, 320);
    cairo_t* cr = c.cr;
    skyBackdrop(c, rgb(40, 14, 60), rgb(10, 10, 40), 9);
    drawZapblokLogo(cr, 120, 110, 46);
    centredText(cr, DISPLAY_FACE, 20, 120, 160, "Thanks for playing!", rgb(255, 240, 200), rgb(40, 20, 60), 3);
    centredText(cr, TEXT_FACE, 12, 120, 190, "A Kestrel Quay game, by Velmorin", rgb(190, 200, 255), 0, 0, 0);
    centredText(cr, TEXT_FACE, 12, 120, 206, "Built on the Tulvar engine", rgb(150, 170, 230), 0, 0, 0);
    sandHill(cr, -20, 260, 320, 50, 8);
    centredText(cr, DISPLAY_FACE, 14, 120, 300, "Tap to exit", rgb(255, 255, 255), rgb(120, 60, 20), 3);
    return saveCanvas(&c, dir, "zvwall.png");
}

}  // namespace

int generateIntroArt(const std::string& dir) {
    return loadingPicture(dir) && studioLogo(dir) && engineLogo(dir) && splashPicture(dir) && monkeyPictures(dir) &&
           exitPicture(dir);
}
