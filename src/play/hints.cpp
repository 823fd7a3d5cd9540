#include "play/hints.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/console.h"
#include "core/flow_state.h"
#include "core/paths.h"
#include "gfx/blit.h"
#include "gfx/color.h"
#include "gfx/font.h"
#include "gfx/surface.h"
#include "level/playfield.h"
#include "play/play_state.h"
#include "platform/regular_file.h"

namespace {

enum { FIELD_MAX = 1000, FIELDS_MAX = 50, TEXT_MAX = 999 };

// The hint file last read: its path, whether it could be opened, and what it holds.
struct HintFile {
    std::string path;
    int present;
    std::string content;
} hintFile;

int componentFrom(int c) { return c < 'A' ? 0 : c - 'A' > 31 ? 31 : c - 'A'; }

void actOnTag(const std::vector<std::string>& fields, HintText* hint) {
    if (fields.size() != 2) return;
    if (fields[0] == "show") {
        hint->icon = atoi(fields[1].c_str());
        hint->shown = 1;
    } else if (fields[0] == "width") {
        // Each width tag narrows the box further; none widens it.
        int w = atoi(fields[1].c_str());
        if (w >= 0 && (hint->width < 0 || w < hint->width)) hint->width = w;
    }
    else if (fields[0] == "hint") {
        hint->text = fields[1];
    }
}

struct TextPixel {
    int x, y, colour;
};

// Lays the text out (adding the pixels its characters write to *pixels, in drawing order, when
// pixels is given) and returns the last line's top.
int layOut(int x, int y, int width, const HintText& hint, std::vector<TextPixel>* pixels) {
    const std::string& text = hint.text.size() > TEXT_MAX ? hint.text.substr(0, TEXT_MAX) : hint.text;
    int cx = 0, cy = 0;
    int ix = hint.shown ? 27 : 0, iy = hint.shown ? 27 : 0;
    int colour = packColor(31, 31, 31);
    int n = (int)text.size();
    for (int i = 0; i < n; i++) {
        char c = text[i];
        if (cy < iy && cx < ix) cx = ix;
        if (c == '\n') {
            cx = 0;
            cy += 6;
        } else if (c == '^') {
            int rgb[3];
            for (int k = 0; k < 3; k++) rgb[k] = componentFrom(i + 1 + k < n ? (unsigned char)text[i + 1 + k] : 0);
            colour = packColor(rgb[0], rgb[1], rgb[2]);
            i += 3;
            continue;
        } else if (!(c == ' ' && cx == 0)) {
            if (pixels) {
                uint64_t ink = smallGlyphInk(c);
                for (int b = 0; b < 36; b++)
                    if ((ink >> b) & 1) pixels->push_back({x + 5 + cx + b / 6, y + 5 + cy + b % 6, colour});
            }
            cx += 6;
            if (cx >= width - 10) {
                cx = 0;
                cy += 6;
            }
        }
        if (c == ' ' || c == '-') {
            // A word that does not fit on the rest of the line starts the next one.
            int count = 0;
            for (int k = i + 1; k < n && text[k] != ' ' && text[k] != '\n' && text[k] != '-'; k++)
                count += text[k] == '\r' ? 0 : text[k] == '^' ? -4 : 1;
            if (cx + 6 * count > width - 10) {
                cx = 0;
                cy += 6;
            }
        }
    }
    return cy;
}

// The box's text as laid out last: the same hint at the same place and width, in the same font,
// writes the same pixels, so the frames after the first replay them.
struct TextLayout {
    int valid, x, y, width, shown;
    std::string text;
    const Surface* font;
    std::vector<TextPixel> pixels;
    int lastTop;
} textLayout;

const TextLayout& laidOut(int x, int y, int width, const HintText& hint) {
    TextLayout& t = textLayout;
    if (!t.valid || t.x != x || t.y != y || t.width != width || t.shown != hint.shown || t.font != consoleFont ||
        t.text != hint.text) {
        t.valid = 1;
        t.x = x;
        t.y = y;
        t.width = width;
        t.shown = hint.shown;
        t.font = consoleFont;
        t.text = hint.text;
        t.pixels.clear();
        t.lastTop = layOut(x, y, width, hint, &t.pixels);
    }
    return t;
}

void drawBox(Surface* surface, int x, int y, const HintText& hint) {
    int w = hintBoxWidth, h = hintBoxHeight;
    if (spriteSheet) {
        blit(surface, x, y - 12, 8, 12, spriteSheet, 25, 33, BLIT_KEYED);
        blit(surface, x + 8, y - 12, 80, 12, spriteSheet, 33, 33, BLIT_COPY);
    }
    scaleRect(surface, x, y, w, h, 6);
    int grey = packColor(16, 16, 16), white = packColor(31, 31, 31);
    for (int i = x + 88; i < x + w; i++) setPixel(surface, i, y, grey);
    for (int i = x; i < x + w; i++) setPixel(surface, i, y + h - 1, grey);
    for (int j = y; j < y + h; j++) {
        setPixel(surface, x, j, grey);
        setPixel(surface, x + w - 1, j, grey);
    }
    setPixel(surface, x + 87, y, white);
    setPixel(surface, x, y + h - 1, white);
    setPixel(surface, x + w - 1, y + h - 1, white);
    setPixel(surface, x + w - 1, y, white);
    if (hint.icon >= 0) drawPulsingPowerUpIcon(surface, x, y, hint.icon);
    for (const TextPixel& p : laidOut(x, y, w, hint).pixels) setPixel(surface, p.x, p.y, p.colour);
}

}  // namespace

void parseHint(const std::string& content, HintText* hint) {
    hint->icon = -1;
    hint->shown = 0;
    hint->width = -1;
    hint->text.clear();
    std::vector<std::string> fields;
    std::string field;
    int inTag = 0;
    auto closeField = [&]() {
        if (fields.size() < FIELDS_MAX) fields.push_back(field);
        field.clear();
    };
    for (char c : content) {
        if (c == '[') {
            inTag = 1;
            field.clear();
            fields.clear();
        } else if (c == '|') {
            closeField();
        } else if (c == ']') {
            closeField();
            actOnTag(fields, hint);
            fields.clear();
            inTag = 0;
        } else if (inTag && field.size() < FIELD_MAX) {
            field += c;
        }
    }
}

void resetHints() {
    textLayout.valid = 0;
    hintFile.path.clear();
    hintFile.present = 0;
    hintFile.content.clear();
}

void drawHint(Surface* surface, int x, int y, int level) {
    char path[PATH_SIZE + 32];
    snprintf(path, sizeof path, "%shint%d.txt", DataDir, level);
    // The box is drawn on every frame of Get Ready; its file is read on the first one.
    if (hintFile.path != path) {
        hintFile.path = path;
        hintFile.content.clear();
        int error = 0;
        FILE* f = openRegularFile(path, &error);
        hintFile.present = f != nullptr;
        if (f) {
            int c;
            while ((c = fgetc(f)) != EOF) hintFile.content += (char)c;
            fclose(f);
        }
    }
    if (!hintFile.present) {
        if (stateTimer > 200) stateTimer = 200;  // a level without a hint does not wait for one
        return;
    }
    HintText hint;
    parseHint(hintFile.content, &hint);
    if (hint.width >= 0 && hint.width < hintBoxWidth) hintBoxWidth = hint.width;
    drawBox(surface, x, y, hint);
    int height = laidOut(x, y, hintBoxWidth, hint).lastTop + 16;
    if (height != hintBoxHeight) {
        hintBoxHeight = height;
        drawBox(surface, x, y, hint);
    }
}
