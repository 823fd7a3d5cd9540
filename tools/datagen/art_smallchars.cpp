// "smallchars.png": the 6 x 6 small font in its 7 x 11 cells (rows 0..3, y 0..43) and the
// developer overlay's pieces, which all lie outside the glyph grid (y 88 and below, and the
// scroll thumb at x 231 beside it).
#include <cairo.h>

#include "art_draw.h"
#include "art_smallglyphs.h"

namespace {

const uint32_t EDGE = rgb(90, 220, 255);
const uint32_t EDGE_DARK = rgb(20, 70, 120);
const uint32_t PANEL = rgb(12, 18, 48);
const uint32_t PANEL_LIGHT = rgb(34, 52, 110);
const uint32_t TRACK = rgb(8, 10, 28);

void fillRect(Canvas& c, int x, int y, int w, int h, uint32_t v) {
    for (int j = y; j < y + h; j++)
        for (int i = x; i < x + w; i++) putRgb(c, i, j, v);
}

void glyphGrid(Canvas& c) {
    for (int code = 1; code <= 127; code++) {
        const char* rows = smallGlyphRows(code);
        int e = code - 1;
        int gx = 7 * (e % 32) + 1, gy = 11 * (e / 32) + 3;
        for (int k = 0; k < 6; k++)
            for (int j = 0; j < 5; j++)
                if (rows[k * 6 + j] == '#') putRgb(c, gx + j, gy + k, rgb(255, 255, 255));
    }
}

// Console panel: top edge (y 88..89), line background (90..95), bottom edge (96..97).
void consolePieces(Canvas& c) {
    fillRect(c, 0, 88, 194, 1, EDGE);
    fillRect(c, 0, 89, 194, 1, EDGE_DARK);
    for (int y = 90; y < 96; y++) {
        fillRect(c, 0, y, 194, 1, PANEL);
        putRgb(c, 0, y, EDGE);
        putRgb(c, 193, y, EDGE);
        fillRect(c, 183, y, 10, 1, TRACK);  // the scroll bar's track
        putRgb(c, 183, y, EDGE_DARK);
    }
    fillRect(c, 0, 96, 194, 1, EDGE_DARK);
    fillRect(c, 0, 97, 194, 1, EDGE);
}

// The console's pull tab hangs from the bottom edge; its first row is that edge's last.
void consoleTab(Canvas& c) {
    for (int y = 98; y <= 105; y++) {
        int inset = y == 105 ? 2 : (y == 104 ? 1 : 0);
        fillRect(c, inset, y, 62 - 2 * inset, 1, PANEL_LIGHT);
        putRgb(c, inset, y, EDGE);
        putRgb(c, 61 - inset, y, EDGE);
    }
    fillRect(c, 2, 105, 58, 1, EDGE);
    pixelText(c, 10, 99, "CONSOLE", rgb(255, 240, 140));
}

void scrollThumb(Canvas& c) {
    fillRect(c, 231, 0, 9, 20, PANEL_LIGHT);
    fillRect(c, 231, 0, 9, 1, EDGE);
    fillRect(c, 231, 19, 9, 1, EDGE_DARK);
    fillRect(c, 231, 0, 1, 20, EDGE);
    fillRect(c, 239, 0, 1, 20, EDGE_DARK);
    for (int y = 7; y <= 12; y += 2) fillRect(c, 233, y, 5, 1, EDGE);  // grip
}

// Statistics: a grip handle (keyed) and a box that holds one number.
void statisticsPieces(Canvas& c) {
    for (int y = 89; y <= 97; y++) {
        int inset = (y == 89 || y == 97) ? 2 : (y == 90 || y == 96 ? 1 : 0);
        fillRect(c, 203 + inset, y, 6 - inset, 1, PANEL_LIGHT);
        putRgb(c, 203 + inset, y, EDGE);
    }
    for (int y = 91; y <= 95; y += 2) putRgb(c, 206, y, EDGE);
    fillRect(c, 209, 89, 31, 9, TRACK);
    fillRect(c, 209, 89, 31, 1, EDGE);
    fillRect(c, 209, 97, 31, 1, EDGE_DARK);
    fillRect(c, 239, 89, 1, 9, EDGE_DARK);
}

void button(Canvas& c, int x, int y, uint32_t face, int symbol) {
    fillRect(c, x, y, 20, 20, face);
    fillRect(c, x, y, 20, 1, rgb(240, 250, 255));
    fillRect(c, x, y, 1, 20, rgb(240, 250, 255));
    fillRect(c, x, y + 19, 20, 1, rgb(10, 16, 40));
    fillRect(c, x + 19, y, 1, 20, rgb(10, 16, 40));
    uint32_t ink = rgb(255, 255, 255);
    if (symbol == 0) {  // Begin: a play triangle
        for (int i = 0; i < 9; i++) fillRect(c, x + 7, y + 5 + i, 2 + 2 * (i < 5 ? i : 8 - i), 1, ink);
    } else if (symbol == 1) {  // Pause: two bars
        fillRect(c, x + 6, y + 5, 3, 10, ink);
        fillRect(c, x + 11, y + 5, 3, 10, ink);
    } else {  // Exit: a cross
        for (int i = 0; i < 10; i++) {
            fillRect(c, x + 5 + i, y + 5 + i, 2, 1, ink);
            fillRect(c, x + 13 - i, y + 5 + i, 2, 1, ink);
        }
    }
}

// Menu: the tab (keyed) over the bar, the bar with a label well, and its three buttons.
void menuPieces(Canvas& c) {
    for (int y = 98; y <= 105; y++) {
        int inset = y == 98 ? 2 : (y == 99 ? 1 : 0);
        fillRect(c, 77 + inset, y, 42 - 2 * inset, 1, PANEL_LIGHT);
        putRgb(c, 77 + inset, y, EDGE);
        putRgb(c, 118 - inset, y, EDGE);
    }
    fillRect(c, 79, 98, 38, 1, EDGE);
    pixelText(c, 86, 100, "MENU", rgb(255, 240, 140));

    fillRect(c, 77, 106, 163, 29, PANEL_LIGHT);
    fillRect(c, 77, 106, 163, 1, EDGE);
    fillRect(c, 77, 107, 163, 1, EDGE_DARK);
    fillRect(c, 77, 106, 1, 29, EDGE);
    fillRect(c, 239, 106, 1, 29, EDGE_DARK);
    fillRect(c, 77, 134, 163, 1, EDGE_DARK);
    // Wells behind the buttons and the label.
    for (int b = 0; b < 3; b++) fillRect(c, 77 + 9 + 22 * b, 106 + 3, 22, 22, TRACK);
    fillRect(c, 77 + 86, 106 + 2, 72, 11, TRACK);
    fillRect(c, 77 + 86, 106 + 12, 72, 1, EDGE_DARK);

    button(c, 0, 107, rgb(40, 170, 70), 0);   // Begin
    button(c, 20, 107, rgb(200, 50, 50), 2);  // Exit
    button(c, 40, 107, rgb(210, 160, 30), 1); // Pause
}

}  // namespace

// Writes text in the small font's own glyphs (5 x 6, advance 6) at (x, y).
void pixelText(Canvas& c, int x, int y, const char* text, uint32_t v) {
    for (; *text; text++, x += 6) {
        const char* rows = smallGlyphRows((unsigned char)*text);
        if (!rows) continue;
        for (int k = 0; k < 6; k++)
            for (int j = 0; j < 5; j++)
                if (rows[k * 6 + j] == '#') putRgb(c, x + j, y + k, v);
    }
}

int generateSmallChars(const std::string& dir) {
    Canvas c = newCanvas(240, 136);
    cairo_surface_flush(c.surface);
    glyphGrid(c);
    consolePieces(c);
    consoleTab(c);
    scrollThumb(c);
    statisticsPieces(c);
    menuPieces(c);
    markDirty(c);
    return saveCanvas(&c, dir, "smallchars.png");
}
