// The shared sprite sheets: "sprites.png" (explosions, balls, hint tab), "icons.png" (the back
// button, which is also the chomp picture) and "power-ups.png" (22 icons, masks and glows).
#include <cairo.h>

#include <cmath>

#include "art_draw.h"

// The position in this table is the kind number that powerUpText, powerUpIsHarmful, badgeColour
// and symbol all go by, so a kind that is inserted or moved here must change in each of them. A
// short list still compiles and leaves null pointers at the end, because the array size comes from
// POWER_UP_KINDS.
const char* const powerUpNames[POWER_UP_KINDS] = {
    "Homing",      "Slow Motion", "Ball Burst", "Ball Fountain", "Split",     "Paddle Grow",  "Paddle Shrink", "Fast Balls",
    "Bombs",       "Chomp",       "Slow Paddle", "Laser",        "Fireball",  "Fast Paddle",  "Kill Balls",    "Extra Life",
    "Freeze",      "Zone Up",     "Zone Down",  "Reveal",        "Crater",    "Melt"};

// In the same order as powerUpNames. The manual page wraps every one of these and spaces all its
// entries by the one with the most lines, so a single longer sentence pushes the whole list down,
// towards the limit that generateScrollPage checks.
const char* const powerUpText[POWER_UP_KINDS] = {
    "Balls seek out the nearest blocks.",
    "Everything runs at half speed.",
    "New balls burst out in a stream!",
    "Balls spring up from the paddle.",
    "Now and then a ball splits in two.",
    "Your paddle grows wider.",
    "Your paddle shrinks. Watch out!",
    "Balls race twice as fast.",
    "Blocks blow up, one by one.",
    "A hungry critter eats a block.",
    "Your paddle crawls along.",
    "Twin lasers fire from the paddle.",
    "Balls burn straight through blocks.",
    "Your paddle zips around.",
    "Every ball in play bursts. Ouch!",
    "One more ball in reserve.",
    "Your paddle is frozen in place.",
    "The paddle zone rises: more room.",
    "The paddle zone sinks lower.",
    "Blocks show what they hide.",
    "Burns a crater into the sand.",
    "Melts the top off the sand."};

// By index in powerUpNames these are Paddle Shrink, Fast Balls, Slow Paddle, Kill Balls, Freeze
// and Zone Down. The answer picks both the badge palette and the title colour in the manual, and a
// new kind counts as helpful until it is listed here.
int powerUpIsHarmful(int kind) {
    switch (kind) {
        case 6: case 7: case 10: case 14: case 16: case 18: return 1;
        default: return 0;
    }
}

namespace {

// Badge colours: good kinds in greens, blues and teals; harmful kinds in reds and oranges.
uint32_t badgeColour(int kind) {
    // The kind number is taken modulo the palette size, so colours repeat: kinds 0 and 12 share
    // the first blue. A negative kind would index before the array.
    static const uint32_t good[] = {rgb(40, 150, 255), rgb(40, 200, 170), rgb(60, 190, 90), rgb(50, 170, 230),
                                    rgb(90, 200, 60), rgb(30, 120, 220)};
    static const uint32_t bad[] = {rgb(230, 50, 40), rgb(240, 110, 30), rgb(200, 30, 80)};
    // Kinds 6 and 18 get the first red, 7, 10 and 16 the orange, and 14 the crimson.
    if (powerUpIsHarmful(kind)) return bad[kind % 3];
    return good[kind % 6];
}

// Uses whatever colour, width and cap are current. The stroke takes in the whole current path, so
// an unfinished path left by the caller would be drawn too.
void line(cairo_t* cr, double x0, double y0, double x1, double y1) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
}

void dot(cairo_t* cr, double x, double y, double r) {
    // Without a new sub-path, cairo would join an existing current point to the start of the arc
    // with a straight edge.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_fill(cr);
}

// The point (x, y) is the middle of the base, not the tip, and (dx, dy) must have length 1. The
// tip lies size ahead and the base reaches 0.8 * size to either side: (8, 5) pointing up with size
// 4 gives the tip (8, 1) and base corners (11.2, 5) and (4.8, 5).
void arrowHead(cairo_t* cr, double x, double y, double dx, double dy, double size) {
    double px = -dy, py = dx;
    cairo_move_to(cr, x + dx * size, y + dy * size);
    cairo_line_to(cr, x + px * size * 0.8, y + py * size * 0.8);
    cairo_line_to(cr, x - px * size * 0.8, y - py * size * 0.8);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// The white symbol of a kind, in a 16 x 16 box at the origin.
void symbol(cairo_t* cr, int kind) {
    // These are the defaults for every case. Some cases switch to a second colour for a detail and
    // never switch back, so the caller has to save and restore the cairo state around this call.
    // The line width is in box units and grows with the caller's scale.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 1.6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    switch (kind) {
        case 0:  // homing: crosshair
            cairo_arc(cr, 8, 8, 4, 0, 2 * M_PI);
            cairo_stroke(cr);
            line(cr, 8, 2, 8, 5); line(cr, 8, 11, 8, 14); line(cr, 2, 8, 5, 8); line(cr, 11, 8, 14, 8);
            dot(cr, 8, 8, 1.2);
            break;
        case 1:  // slow motion: clock
            cairo_arc(cr, 8, 8, 5, 0, 2 * M_PI);
            cairo_stroke(cr);
            line(cr, 8, 8, 8, 4.5); line(cr, 8, 8, 10.5, 9.5);
            break;
        case 2:  // ball burst: balls flying out
            dot(cr, 8, 8, 2.2);
            // Six dots 60 degrees apart on a circle of radius 5; the rightmost one ends at 8 + 5 +
            // 1.3 = 14.3, inside the box.
            for (int i = 0; i < 6; i++) dot(cr, 8 + 5 * cos(i * M_PI / 3), 8 + 5 * sin(i * M_PI / 3), 1.3);
            break;
        case 3:  // fountain: balls rising in arcs from a bar
            cairo_rectangle(cr, 3, 12, 10, 2); cairo_fill(cr);
            dot(cr, 8, 4, 1.5); dot(cr, 4.5, 6.5, 1.3); dot(cr, 11.5, 6.5, 1.3); dot(cr, 8, 9, 1.2);
            break;
        case 4:  // split: one ball into two
            dot(cr, 4, 8, 2); line(cr, 6.5, 8, 9, 5); line(cr, 6.5, 8, 9, 11);
            dot(cr, 11.5, 4.5, 2); dot(cr, 11.5, 11.5, 2);
            break;
        case 5:  // paddle grow: arrows outwards
            cairo_rectangle(cr, 5, 7, 6, 2.5); cairo_fill(cr);
            arrowHead(cr, 13.5, 8.25, 1, 0, 2.5); arrowHead(cr, 2.5, 8.25, -1, 0, 2.5);
            break;
        case 6:  // paddle shrink: arrows inwards
            cairo_rectangle(cr, 6.5, 7, 3, 2.5); cairo_fill(cr);
            arrowHead(cr, 5, 8.25, 1, 0, 2.5); arrowHead(cr, 11, 8.25, -1, 0, 2.5);
            break;
        case 7:  // fast balls: ball with speed lines
            dot(cr, 10.5, 8, 2.8);
            line(cr, 2, 5.5, 6, 5.5); line(cr, 1.5, 8, 6, 8); line(cr, 2, 10.5, 6, 10.5);
            break;
        case 8:  // bombs
            dot(cr, 7.5, 9.5, 4.2);
            line(cr, 10, 6, 12, 4);
            cairo_set_source_rgb(cr, 1, 0.9, 0.3);
            dot(cr, 13, 3, 1.3);
            break;
        case 9:  // chomp: jaws with teeth
            cairo_move_to(cr, 2, 5); cairo_line_to(cr, 14, 5); cairo_line_to(cr, 14, 7);
            // The upper edge is walked from right to left, each tooth 3 wide: the first goes from
            // (14, 7) down to (12.5, 9) and back up to (11, 7), and the fourth ends at (2, 7). The
            // lower jaw does the same with its tips at 9.8, which leaves a gap of 0.8 between the
            // rows.
            for (int i = 0; i < 4; i++) { cairo_line_to(cr, 12.5 - 3 * i, 9); cairo_line_to(cr, 11 - 3 * i, 7); }
            cairo_line_to(cr, 2, 7); cairo_close_path(cr); cairo_fill(cr);
            cairo_move_to(cr, 2, 13); cairo_line_to(cr, 14, 13); cairo_line_to(cr, 14, 11.5);
            for (int i = 0; i < 4; i++) { cairo_line_to(cr, 12.5 - 3 * i, 9.8); cairo_line_to(cr, 11 - 3 * i, 11.5); }
            cairo_line_to(cr, 2, 11.5); cairo_close_path(cr); cairo_fill(cr);
            break;
        case 10:  // slow paddle: bar with a down chevron
            cairo_rectangle(cr, 3, 4, 10, 2.5); cairo_fill(cr);
            cairo_move_to(cr, 5, 9); cairo_line_to(cr, 8, 12); cairo_line_to(cr, 11, 9); cairo_stroke(cr);
            break;
        case 11:  // laser: two beams from a bar
            cairo_rectangle(cr, 3, 12, 10, 2); cairo_fill(cr);
            cairo_set_source_rgb(cr, 1, 0.95, 0.6);
            cairo_rectangle(cr, 4, 2, 1.5, 9); cairo_rectangle(cr, 10.5, 2, 1.5, 9); cairo_fill(cr);
            break;
        case 12:  // fireball: a flame
            cairo_move_to(cr, 8, 1.5);
            cairo_curve_to(cr, 13, 6, 13, 14.5, 8, 14.5);
            cairo_curve_to(cr, 3, 14.5, 3, 8, 6, 5.5);
            // This curve ends at the flame's starting point, so the shape is closed without an
            // explicit close.
            cairo_curve_to(cr, 6.5, 8, 8, 8, 8, 1.5);
            cairo_fill(cr);
            cairo_set_source_rgb(cr, 1, 0.85, 0.2);
            dot(cr, 8, 11, 2.2);
            break;
        case 13:  // fast paddle: bar with double chevrons
            cairo_rectangle(cr, 3, 11, 10, 2.5); cairo_fill(cr);
            cairo_move_to(cr, 3, 3.5); cairo_line_to(cr, 6.5, 6.5); cairo_line_to(cr, 3, 9.5); cairo_stroke(cr);
            cairo_move_to(cr, 8, 3.5); cairo_line_to(cr, 11.5, 6.5); cairo_line_to(cr, 8, 9.5); cairo_stroke(cr);
            break;
        case 14:  // kill balls: skull
            // Cairo's y axis points down, so the angles from pi to 2 pi trace the upper half: from
            // (3, 7) over the top at (8, 2) to (13, 7). The lines that follow carry on from that
            // right-hand end.
            cairo_arc(cr, 8, 7, 5, M_PI, 2 * M_PI);
            cairo_line_to(cr, 13, 10); cairo_line_to(cr, 10.5, 11); cairo_line_to(cr, 10.5, 13.5);
            cairo_line_to(cr, 5.5, 13.5); cairo_line_to(cr, 5.5, 11); cairo_line_to(cr, 3, 10);
            cairo_close_path(cr); cairo_fill(cr);
            cairo_set_source_rgb(cr, 0.35, 0.02, 0.05);
            dot(cr, 6, 8, 1.4); dot(cr, 10, 8, 1.4);
            break;
        case 15:  // extra life: heart
            cairo_move_to(cr, 8, 14);
            cairo_curve_to(cr, 1, 9, 2, 2.5, 8, 5.5);
            cairo_curve_to(cr, 14, 2.5, 15, 9, 8, 14);
            cairo_fill(cr);
            break;
        case 16:  // freeze: snowflake
            for (int i = 0; i < 3; i++) {
                // Angles of 90, 150 and 210 degrees; each line runs through the centre in both
                // directions, so three lines make six arms.
                double a = i * M_PI / 3 + M_PI / 2;
                line(cr, 8 + 6 * cos(a), 8 + 6 * sin(a), 8 - 6 * cos(a), 8 - 6 * sin(a));
            }
            break;
        case 17:  // zone up: arrow up
            cairo_rectangle(cr, 6.5, 7, 3, 7); cairo_fill(cr);
            arrowHead(cr, 8, 5, 0, -1, 4);
            break;
        case 18:  // zone down: arrow down
            cairo_rectangle(cr, 6.5, 2, 3, 7); cairo_fill(cr);
            arrowHead(cr, 8, 11, 0, 1, 4);
            break;
        case 19:  // reveal: an eye
            cairo_move_to(cr, 1.5, 8); cairo_curve_to(cr, 5, 2.5, 11, 2.5, 14.5, 8);
            cairo_curve_to(cr, 11, 13.5, 5, 13.5, 1.5, 8); cairo_fill(cr);
            cairo_set_source_rgb(cr, 0.05, 0.15, 0.4);
            dot(cr, 8, 8, 2.4);
            break;
        case 20:  // crater: a bowl in the sand with sparks
            cairo_move_to(cr, 1.5, 10); cairo_curve_to(cr, 4, 15, 12, 15, 14.5, 10);
            cairo_line_to(cr, 14.5, 14.5); cairo_line_to(cr, 1.5, 14.5); cairo_close_path(cr); cairo_fill(cr);
            cairo_set_source_rgb(cr, 1, 0.8, 0.2);
            dot(cr, 8, 5, 1.3); dot(cr, 5, 7.5, 1); dot(cr, 11, 7, 1);
            break;
        // Kind 21, and also any number without a case of its own, ends up here.
        default:  // melt: drops falling from a pile
            cairo_move_to(cr, 2, 3); cairo_line_to(cr, 14, 3); cairo_line_to(cr, 14, 6);
            cairo_curve_to(cr, 12, 6, 12, 9, 11, 9); cairo_curve_to(cr, 10, 9, 10, 6, 8, 6);
            cairo_curve_to(cr, 6, 6, 6, 11, 5, 11); cairo_curve_to(cr, 4, 11, 4, 6, 2, 6);
            cairo_close_path(cr); cairo_fill(cr);
            dot(cr, 11, 12.5, 1.2); dot(cr, 5, 14, 1);
            break;
    }
}

}  // namespace

void drawPowerUpGlyph(cairo_t* cr, int kind, double x, double y, double s) {
    // The transform, colour, line width and cap changed here and in symbol are all undone by the
    // restore at the end, so callers can draw glyphs between their own shapes.
    cairo_save(cr);
    // Translating before scaling keeps x and y in the caller's units while s enlarges only the 16
    // x 16 box. The manual passes 2.0 for a 32-pixel badge; with the order reversed its x of 36
    // would land at 72.
    cairo_translate(cr, x, y);
    cairo_scale(cr, s, s);
    uint32_t c = badgeColour(kind);
    // Red is in bits 16 to 23, green in 8 to 15 and blue in 0 to 7, each brought to cairo's 0..1
    // range.
    double r = (c >> 16 & 255) / 255.0, g = (c >> 8 & 255) / 255.0, b = (c & 255) / 255.0;
    // The small inner circle sits up and to the left of the centre, which puts the highlight
    // there. The outer radius of 9 just takes in the rounded corners, whose farthest point is
    // about 8.95 from (8, 8).
    cairo_pattern_t* p = cairo_pattern_create_radial(6, 5, 1, 8, 8, 9);
    cairo_pattern_add_color_stop_rgb(p, 0, fmin(1, r + 0.45), fmin(1, g + 0.45), fmin(1, b + 0.45));
    cairo_pattern_add_color_stop_rgb(p, 1, r * 0.55, g * 0.55, b * 0.55);
    // The half-unit inset lets the 1-wide outline, which straddles the path, fill the box exactly
    // from 0 to 16.
    roundedRect(cr, 0.5, 0.5, 15, 15, 4);
    cairo_set_source(cr, p);
    // The path must survive the fill because the outline below strokes the same shape.
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern it uses as a source, so ours can be
    // dropped at once.
    cairo_pattern_destroy(p);
    cairo_set_line_width(cr, 1);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
    cairo_stroke(cr);
    symbol(cr, kind);
    cairo_restore(cr);
}

namespace {

// Power-up sheet: per kind a 24-wide column with the icon, its mask and its glow.
int powerUpSheet(const std::string& dir) {
    // 22 columns of 24 make 528, and three rows of 24 hold icon, mask and glow. Another kind needs
    // a wider canvas.
    Canvas c = newCanvas(528, 72);
    for (int k = 0; k < POWER_UP_KINDS; k++) {
        int x = 24 * k;
        // The icon, its coverage as the mask (a separate pass in white), and the glow.
        drawPowerUpGlyph(c.cr, k, x + 4, 4, 1.0);
        cairo_save(c.cr);
        // The same rectangle as the badge's, 24 rows further down: 24 + 4 + 0.5 = 28.5. Only the
        // fill is drawn here, so the outermost pixels on the straight sides get half coverage.
        roundedRect(c.cr, x + 4.5, 28.5, 15, 15, 4);
        cairo_set_source_rgb(c.cr, 1, 1, 1);
        cairo_fill(c.cr);
        cairo_restore(c.cr);
        uint32_t col = badgeColour(k);
        double r = (col >> 16 & 255) / 255.0, g = (col >> 8 & 255) / 255.0, b = (col & 255) / 255.0;
        // The radius of 12 brings the glow to black right at the cell's edges. The corners beyond
        // it take the last stop, also black, so no glow spills into the next column.
        cairo_pattern_t* p = cairo_pattern_create_radial(x + 12, 60, 0, x + 12, 60, 12);
        cairo_pattern_add_color_stop_rgb(p, 0, fmin(1, r * 0.8 + 0.25), fmin(1, g * 0.8 + 0.25), fmin(1, b * 0.8 + 0.25));
        cairo_pattern_add_color_stop_rgb(p, 0.55, r * 0.45, g * 0.45, b * 0.45);
        cairo_pattern_add_color_stop_rgb(p, 1, 0, 0, 0);
        cairo_rectangle(c.cr, x, 48, 24, 24);
        cairo_set_source(c.cr, p);
        cairo_fill(c.cr);
        cairo_pattern_destroy(p);
    }
    return saveCanvas(&c, dir, "power-ups.png");
}

// A 5 x 5 shaded ball centred in its 7 x 7 cell at (x, y); the cell's outer ring stays black.
void ball(Canvas& c, int x, int y, uint32_t light, uint32_t mid, uint32_t dark) {
    // The letters choose the light, mid or dark shade, with the light at the upper left; a '.' is
    // skipped and leaves the pixel as it was.
    static const char* const rows[5] = {".llm.", "llmmd", "lmmmd", "mmmdd", ".ddd."};
    for (int j = 0; j < 5; j++)
        for (int i = 0; i < 5; i++) {
            char ch = rows[j][i];
            if (ch == '.') continue;
            putRgb(c, x + 1 + i, y + 1 + j, ch == 'l' ? light : ch == 'm' ? mid : dark);
        }
}

int spriteSheet(const std::string& dir) {
    // Seven 32 x 32 explosion frames side by side, with the balls and the hint tab in the 16 rows
    // below.
    Canvas c = newCanvas(224, 48);
    cairo_t* cr = c.cr;
    // Explosion frames: a flash swelling to a fireball (0..3), then an expanding, fading ring (4..6).
    for (int f = 0; f < 7; f++) {
        double cx = 32 * f + 16, cy = 16;
        // The radii are 5, 8.5, 12 and 15.5 while swelling, then 15. They have to stay within 16,
        // half a frame, or the fireball would be cut off at the frame's border.
        double radius = f < 4 ? 5 + 3.5 * f : 15;
        // A fraction of the radius: 0.25, 0.5 and 0.75 for frames 4 to 6, while the brightness
        // below drops to 0.78, 0.56 and 0.34.
        double hole = f < 4 ? 0 : 0.25 * (f - 3);
        double fade = f < 4 ? 1 : 1 - 0.22 * (f - 3);
        cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
        // The extra black stop darkens the middle and turns the disc into a ring. The other stops
        // are squeezed into what remains: in frame 4 they fall at 0.25, 0.5125, 0.775 and 1.
        if (hole > 0) cairo_pattern_add_color_stop_rgb(p, 0, 0, 0, 0);
        cairo_pattern_add_color_stop_rgb(p, hole, fade, fade, 0.85 * fade);
        cairo_pattern_add_color_stop_rgb(p, hole + (1 - hole) * 0.35, fade, 0.75 * fade, 0.2 * fade);
        cairo_pattern_add_color_stop_rgb(p, hole + (1 - hole) * 0.7, 0.8 * fade, 0.25 * fade, 0.05);
        cairo_pattern_add_color_stop_rgb(p, 1, 0, 0, 0);
        cairo_rectangle(cr, 32 * f, 0, 32, 32);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        // Each frame has its own fixed seed, so its sparks differ from the other frames' but come
        // out the same on every run.
        TextureRng rng = {0x9e3779b9u + (uint32_t)f};
        for (int s = 0; s < 6 + 2 * f; s++) {  // sparks
            // Sparks fall in the outer half of the radius. Each takes two draws, angle first, so
            // an added or reordered draw moves all the later sparks of the frame.
            double a = rng.unit() * 2 * M_PI, d = radius * (0.5 + 0.5 * rng.unit());
            cairo_set_source_rgba(cr, 1, 0.9, 0.5, fade);
            cairo_rectangle(cr, floor(cx + d * cos(a)), floor(cy + d * sin(a)), 1, 1);
            cairo_fill(cr);
        }
    }
    // From here on pixels are written directly through putRgb, so cairo must first finish its own
    // pending drawing; markDirty is the counterpart before saving.
    cairo_surface_flush(c.surface);
    // Balls: plain (also the lives icon), homing, fireball, both.
    ball(c, 0, 32, rgb(255, 255, 255), rgb(200, 210, 225), rgb(110, 120, 150));
    // The balls are 6 apart although their cells are 7 wide, so neighbours share one ring column:
    // the first ball fills x 1..5, this one 7..11, and column 6 belongs to both cells.
    ball(c, 6, 32, rgb(200, 235, 255), rgb(60, 150, 255), rgb(20, 60, 170));
    ball(c, 12, 32, rgb(255, 240, 160), rgb(255, 120, 30), rgb(180, 30, 10));
    ball(c, 18, 32, rgb(255, 210, 255), rgb(210, 70, 230), rgb(110, 20, 140));
    // Hint tab: a keyed rounded corner (25, 33) and the bar (33, 33) with its label.
    const uint32_t frame = rgb(132, 132, 132), body = rgb(40, 56, 100), light = rgb(70, 96, 160);
    for (int y = 0; y < 12; y++)
        for (int x = 0; x < 8; x++) {
            // Distances run from the pixel's centre to the point (8, 8) of the corner piece, the
            // centre of its rounding.
            double dx = 8 - x - 0.5, dy = 8 - y - 0.5;
            double d = y < 8 ? sqrt(dx * dx + dy * dy) : (8 - x - 0.5);
            if (y >= 8) d = 8 - x - 0.5;
            // Pixels outside the rounding are not written and keep the canvas's background; pixel
            // (0, 0), at a distance of about 10.6, is one of them.
            if (d > 7.5) continue;
            putRgb(c, 25 + x, 33 + y, d > 6.5 ? frame : (y < 5 ? light : body));
        }
    for (int y = 0; y < 12; y++)
        for (int x = 0; x < 80; x++) {
            uint32_t v = y == 0 ? frame : (y < 5 ? light : body);
            if (x == 79 && y > 0) v = frame;
            putRgb(c, 33 + x, 33 + y, v);
        }
    // Twelve characters at 6 pixels each run from x 35 to 105, and the bar's right frame is at x
    // 112. A label of more than 13 characters would write over that frame.
    pixelText(c, 33 + 2, 33 + 4, "HELPFUL HINT", rgb(255, 236, 120));
    // This is the bar's last pixel, at its bottom right, which the loop above has just painted in
    // the frame colour, so it has to be written after the loop.
    putRgb(c, 33 + 79, 44, rgb(255, 255, 255));
    markDirty(c);
    return saveCanvas(&c, dir, "sprites.png");
}

// The critter of the back button (and of the chomp power-up): a round, toothy muncher with a
// back arrow on its forehead. Drawn into the 51 x 47 box at the origin.
void critter(cairo_t* cr) {
    cairo_pattern_t* p = cairo_pattern_create_radial(19, 14, 3, 25.5, 24, 26);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.75, 0.55, 1.0);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.30, 0.10, 0.55);
    // With half of the 1.5-wide outline the disc reaches 22.25 from its centre, which fits the box
    // and sets the mask radius of 22.3 in iconSheet.
    cairo_arc(cr, 25.5, 24.5, 21.5, 0, 2 * M_PI);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_set_source_rgb(cr, 0.12, 0.04, 0.22);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // Mouth, open wide, with teeth.
    cairo_move_to(cr, 10, 27);
    cairo_curve_to(cr, 14, 44, 37, 44, 41, 27);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.35, 0.03, 0.08);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 1, 1, 0.95);
    for (int i = 0; i < 5; i++) {
        // Five upper teeth, 5 wide with gaps of 0.5, run from 12.5 to 39.5, inside the mouth's
        // 10..41.
        double x = 12.5 + 5.5 * i;
        cairo_move_to(cr, x, 27); cairo_line_to(cr, x + 5, 27); cairo_line_to(cr, x + 2.5, 32); cairo_close_path(cr);
    }
    for (int i = 0; i < 3; i++) {
        double x = 17 + 6 * i;
        cairo_move_to(cr, x, 39.5); cairo_line_to(cr, x + 5, 39.5); cairo_line_to(cr, x + 2.5, 35.5); cairo_close_path(cr);
    }
    // One fill paints all eight teeth, since the loops only add closed triangles to the path.
    cairo_fill(cr);
    // Eyes.
    for (int e = 0; e < 2; e++) {
        double x = e ? 33 : 18;
        cairo_arc(cr, x, 18, 5, 0, 2 * M_PI);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
        // Both pupils are moved 1.2 to the left, so the critter looks the way its arrow points.
        cairo_arc(cr, x - 1.2, 18.5, 2.3, 0, 2 * M_PI);
        cairo_set_source_rgb(cr, 0.05, 0.05, 0.12);
        cairo_fill(cr);
    }
    // Back arrow on the forehead.
    cairo_set_source_rgb(cr, 1, 0.9, 0.3);
    cairo_set_line_width(cr, 2.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 31, 9);
    cairo_line_to(cr, 21, 9);
    cairo_stroke(cr);
    arrowHead(cr, 19, 9, -1, 0, 3.2);
}

int iconSheet(const std::string& dir) {
    // One empty column, then the 51-wide picture, the 51-wide mask and the 60-wide glow: 1 + 51 +
    // 51 + 60 = 163.
    Canvas c = newCanvas(163, 57);
    cairo_t* cr = c.cr;
    cairo_save(cr);
    cairo_translate(cr, 1, 0);
    critter(cr);
    // This brings back the transform, colour and line settings but not the path, which cairo keeps
    // outside the saved state. The mask's arc starts clean because the critter's last fill emptied
    // the path.
    cairo_restore(cr);
    // Mask (blue = weight): the critter's disc, one row lower than the picture, at (52, 1).
    cairo_arc(cr, 52 + 25.5, 1 + 24.5, 22.3, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    // Glow, added to the screen: a warm halo that outlasts the -10 offset at rest.
    cairo_pattern_t* p = cairo_pattern_create_radial(103 + 30, 1 + 28, 8, 103 + 30, 1 + 28, 29);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.95, 0.75, 1.0);
    cairo_pattern_add_color_stop_rgb(p, 0.6, 0.6, 0.35, 0.9);
    cairo_pattern_add_color_stop_rgb(p, 1, 0, 0, 0);
    // The circle of radius 29 is taller than the 56 rows of this cell, so the rectangle trims it
    // at the top and bottom.
    cairo_rectangle(cr, 103, 1, 60, 56);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    return saveCanvas(&c, dir, "icons.png");
}

}  // namespace

// Each step must return nonzero for the next to run, so the first sheet that fails stops the rest
// and makes the result 0.
int generateSpriteArt(const std::string& dir) { return spriteSheet(dir) && iconSheet(dir) && powerUpSheet(dir); }
