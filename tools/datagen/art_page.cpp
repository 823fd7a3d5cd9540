// "strider.png": the illustrated manual on one tall scroll page, with the hatch panel at the
// secret spot (191 x 106 at (31, 1864)) that lifts like a lid.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "art_draw.h"

namespace {

// The page is 252 wide: the game centres it (left edge at 120 - 126 = -6), so its visible part is
// x 6..245, and the spot's hole (page x 31..221, screen 25..215) lies centred on the screen.
// The screen-fixed scroll arrows are drawn at x 0..29 of the screen: the page keeps that gutter
// clear, and its content column is screen x 30..229 (page 36..235). The last rows of the page keep
// the bottom-right corner clear for the back button.
enum {
    PAGE_W = 252, PAGE_H = 2150, SPOT_X = 31, SPOT_Y = 1864, SPOT_W = 191, SPOT_H = 106,
    SHOWN_LEFT = 6, LEFT = SHOWN_LEFT + 30, RIGHT = SHOWN_LEFT + 230, LID_LIFT = 120,
    BACK_CORNER_W = 56, BACK_CORNER_H = 52
};
const double COLUMN_CENTRE = (LEFT + RIGHT) / 2.0;

// The lines of word-wrapped text at a width.
std::vector<std::string> wrapLines(cairo_t* cr, double width, double size, const char* text) {
    cairo_select_font_face(cr, TEXT_FACE, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    std::vector<std::string> lines;
    std::string line, word;
    std::string rest = std::string(text) + " ";
    for (char ch : rest) {
        if (ch != ' ' && ch != '\n') {
            word += ch;
            continue;
        }
        std::string trial = line.empty() ? word : line + " " + word;
        cairo_text_extents_t e;
        cairo_text_extents(cr, trial.c_str(), &e);
        if (e.x_advance > width && !line.empty()) {
            lines.push_back(line);
            line = word;
        } else {
            line = trial;
        }
        word.clear();
        if (ch == '\n') {
            lines.push_back(line);
            line.clear();
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

double lineStep(double size) { return size * 1.3; }

// Word-wrapped text from the cursor y; returns the y below the last line.
double paragraph(cairo_t* cr, double x, double y, double width, double size, const char* text, uint32_t colour) {
    std::vector<std::string> lines = wrapLines(cr, width, size, text);
    setRgb(cr, colour);
    y += size;
    for (const std::string& line : lines) {
        cairo_move_to(cr, x, y);
        cairo_show_text(cr, line.c_str());
        y += lineStep(size);
    }
    return y - size + 4;
}

double heading(cairo_t* cr, double y, const char* text) {
    cairo_rectangle(cr, LEFT - 2, y + 4, RIGHT - LEFT + 6, 24);
    fillVertical(cr, y + 4, y + 28, rgb(60, 90, 200), rgb(30, 40, 120));
    cairo_new_path(cr);
    outlinedText(cr, DISPLAY_FACE, 17, LEFT + 2, y + 22, text, rgb(255, 235, 140), rgb(20, 20, 60), 2);
    return y + 36;
}

// A small picture of play: bricks above, a ball, the paddle riding on sand.
double playDiagram(cairo_t* cr, double y) {
    double x0 = LEFT, w = RIGHT - LEFT, h = 96;
    cairo_rectangle(cr, x0, y, w, h);
    setRgb(cr, rgb(10, 12, 36));
    cairo_fill(cr);
    static const uint32_t colours[] = {rgb(240, 70, 60), rgb(250, 170, 40), rgb(80, 210, 90), rgb(60, 150, 250)};
    for (int r = 0; r < 3; r++)
        for (int i = 0; i < 8; i++) {
            if (r == 2 && (i == 3 || i == 4)) continue;
            roundedRect(cr, x0 + 2 + i * 25, y + 6 + r * 11, 22, 8, 2);
            setRgb(cr, colours[(r + i) % 4]);
            cairo_fill(cr);
        }
    cairo_move_to(cr, x0, y + h);
    for (double x = 0; x <= w; x += 4) cairo_line_to(cr, x0 + x, y + h - 12 - 8 * sin(x / w * M_PI * 2.3) * sin(x / 30));
    cairo_line_to(cr, x0 + w, y + h);
    cairo_close_path(cr);
    setRgb(cr, rgb(230, 180, 90));
    cairo_fill(cr);
    TextureRng rng = {55};
    for (int i = 0; i < 40; i++) {
        cairo_rectangle(cr, floor(x0 + 80 + rng.unit() * 40), floor(y + 34 + rng.unit() * 40), 1, 1);
        setRgb(cr, colours[i % 4]);
        cairo_fill(cr);
    }
    roundedRect(cr, x0 + 120, y + h - 28, 40, 6, 3);
    setRgb(cr, rgb(220, 230, 255));
    cairo_fill(cr);
    cairo_arc(cr, x0 + 150, y + 50, 4, 0, 2 * M_PI);
    setRgb(cr, rgb(255, 255, 255));
    cairo_fill(cr);
    return y + h + 8;
}

// The hatch: a riveted metal plate exactly covering the secret spot.
void hatch(Canvas& c) {
    cairo_t* cr = c.cr;
    double x = SPOT_X, y = SPOT_Y, w = SPOT_W, h = SPOT_H;
    cairo_rectangle(cr, x, y, w, h);
    cairo_pattern_t* p = cairo_pattern_create_linear(x, y, x + w, y + h);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.62, 0.66, 0.74);
    cairo_pattern_add_color_stop_rgb(p, 0.5, 0.42, 0.46, 0.55);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.28, 0.3, 0.38);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // Bevel.
    cairo_rectangle(cr, x, y, w, 2);
    cairo_rectangle(cr, x, y, 2, h);
    setRgb(cr, rgb(220, 225, 235));
    cairo_fill(cr);
    cairo_rectangle(cr, x, y + h - 2, w, 2);
    cairo_rectangle(cr, x + w - 2, y, 2, h);
    setRgb(cr, rgb(40, 44, 56));
    cairo_fill(cr);
    // Brushed lines and rivets.
    TextureRng rng = {808};
    for (int i = 0; i < 30; i++) {
        double ly = y + 4 + rng.unit() * (h - 8);
        cairo_rectangle(cr, x + 4, floor(ly), w - 8, 1);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.06 + 0.06 * rng.unit());
        cairo_fill(cr);
    }
    for (int i = 0; i < 4; i++) {
        double rx = i % 2 ? x + w - 9 : x + 9, ry = i / 2 ? y + h - 9 : y + 9;
        cairo_arc(cr, rx, ry, 3.5, 0, 2 * M_PI);
        setRgb(cr, rgb(60, 64, 78));
        cairo_fill(cr);
        cairo_arc(cr, rx - 0.8, ry - 0.8, 2.2, 0, 2 * M_PI);
        setRgb(cr, rgb(200, 205, 215));
        cairo_fill(cr);
    }
    // Warning stripes and the stencilled label.
    cairo_save(cr);
    cairo_rectangle(cr, x + 16, y + 70, w - 32, 14);
    cairo_clip(cr);
    setRgb(cr, rgb(240, 200, 40));
    cairo_paint(cr);
    setRgb(cr, rgb(30, 30, 36));
    for (double sx = x; sx < x + w; sx += 14) {
        cairo_move_to(cr, sx, y + 84);
        cairo_line_to(cr, sx + 7, y + 84);
        cairo_line_to(cr, sx + 21, y + 70);
        cairo_line_to(cr, sx + 14, y + 70);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // The decoy note rides on the lid, so no lift ever cuts it.
    centredText(cr, DISPLAY_FACE, 17, x + w / 2, y + 36, "SERVICE HATCH", rgb(40, 44, 56), rgb(200, 205, 215), 1.5);
    centredText(cr, TEXT_FACE, 10, x + w / 2, y + 56, "(Nothing to see down here.)", rgb(30, 34, 44), 0, 0, 1);
    // Finger notch.
    roundedRect(cr, x + w / 2 - 14, y + h - 14, 28, 6, 3);
    setRgb(cr, rgb(30, 32, 42));
    cairo_fill(cr);
}

}  // namespace

int generateScrollPage(const std::string& dir) {
    Canvas c = newCanvas(PAGE_W, PAGE_H);
    cairo_t* cr = c.cr;
    cairo_rectangle(cr, 0, 0, PAGE_W, PAGE_H);
    fillVertical(cr, 0, PAGE_H, rgb(26, 22, 64), rgb(40, 16, 60));
    cairo_new_path(cr);
    // The arrows' gutter, a shade darker, and the frame round the shown part.
    cairo_rectangle(cr, SHOWN_LEFT, 0, LEFT - SHOWN_LEFT - 4, PAGE_H);
    cairo_set_source_rgba(cr, 0, 0, 0.05, 0.3);
    cairo_fill(cr);
    roundedRect(cr, SHOWN_LEFT + 1, 1, PAGE_W - 2 * SHOWN_LEFT - 2, PAGE_H - 2, 8);
    cairo_set_line_width(cr, 2);
    setRgb(cr, rgb(90, 220, 255));
    cairo_stroke(cr);

    const double textW = RIGHT - LEFT;
    const uint32_t body = rgb(215, 225, 255), soft = rgb(160, 180, 235);
    drawZapblokLogo(cr, COLUMN_CENTRE, 62, 42);
    centredText(cr, TEXT_FACE, 13, COLUMN_CENTRE, 86, "The Illustrated Manual", rgb(255, 230, 150), 0, 0, 1);

    double y = heading(cr, 100, "How to Play");
    y = paragraph(cr, LEFT, y, textW, 11,
                  "Keep the ball in play with your paddle and break every block you can. A level is cleared "
                  "when only the unbreakable blocks are left.", body);
    y = playDiagram(cr, y + 4);
    y = paragraph(cr, LEFT, y, textW, 11,
                  "You start with five spare balls, shown at the top right. Losing the last one ends the game.",
                  body);

    y = heading(cr, y + 6, "Controls");
    y = paragraph(cr, LEFT, y, textW, 11,
                  "Stylus: touch the screen and the paddle follows, just above the tip.\n"
                  "Keys: the four direction keys steer the paddle around its zone.\n"
                  "Tap a hint box to send it away. Escape goes back to the menu, where your game waits to be "
                  "resumed. Every key can be changed "
                  "under Options, Controls.", body);

    y = heading(cr, y + 6, "Falling Sand");
    y = paragraph(cr, LEFT, y, textW, 11,
                  "Every block you break crumbles into grains that fall and settle as sand. The sand piles up "
                  "during a level and lifts your paddle.", body);
    y = paragraph(cr, LEFT, y + 2, textW, 11,
                  "A ball that sinks into the sand is lost, and sand that rises too far can crush the paddle "
                  "against the top of its zone. Crater and Melt clear it away.", soft);

    y = heading(cr, y + 6, "Power-ups");
    y = paragraph(cr, LEFT, y, textW, 11,
                  "Some blocks hide a power-up that falls when the block breaks. Catch it with the paddle. "
                  "Blue and green ones help you; red and orange ones do not!", body);
    // Every entry gets the room of the longest description, so none runs into the next title.
    const double entryX = LEFT + 40, entryW = RIGHT - entryX, entrySize = 10;
    size_t mostLines = 1;
    for (int k = 0; k < POWER_UP_KINDS; k++)
        mostLines = std::max(mostLines, wrapLines(cr, entryW, entrySize, powerUpText[k]).size());
    const double entryStep = std::max(36.0, 14 + lineStep(entrySize) * mostLines + 8);
    for (int k = 0; k < POWER_UP_KINDS; k++) {
        double top = y + 4;
        drawPowerUpGlyph(cr, k, LEFT, top, 2.0);
        outlinedText(cr, DISPLAY_FACE, 13, entryX, top + 12, powerUpNames[k],
                     powerUpIsHarmful(k) ? rgb(255, 140, 110) : rgb(150, 240, 170), 0, 0);
        paragraph(cr, entryX, top + 14, entryW, entrySize, powerUpText[k], body);
        y += entryStep;
    }

    y = heading(cr, y + 8, "Scoring");
    y = paragraph(cr, LEFT, y, textW, 11,
                  "Wide blocks are worth more than narrow ones. Good power-ups add to your score, bad ones take "
                  "away from it. Balls still in play when a level is cleared are cashed in.", body);

    // The lid, fully open, is lifted 120 and shifted 5: it must lift into empty page.
    if (y > SPOT_Y - LID_LIFT - 6) {
        fprintf(stderr, "datagen: the manual runs into the lifted hatch (%d)\n", (int)y);
        return 0;
    }
    y = heading(cr, SPOT_Y + SPOT_H + 8, "Credits");
    y = paragraph(cr, LEFT, y, textW, 11,
                  "Zapblok, by Velmorin.\nA Kestrel Quay game, built on the Tulvar engine.\n"
                  "Thanks for playing, and mind the sand!", body);
    // At the end of the page the back button covers the bottom-right corner of the screen.
    if (y > PAGE_H - BACK_CORNER_H - 8) {
        fprintf(stderr, "datagen: the manual runs into the back button's corner (%d)\n", (int)y);
        return 0;
    }
    hatch(c);
    centredText(cr, TEXT_FACE, 9, (LEFT + RIGHT - BACK_CORNER_W) / 2.0, PAGE_H - 14, "RETAIL V1.04", soft, 0, 0, 0);
    return saveCanvas(&c, dir, "strider.png");
}
