// Shared drawing helpers of the picture generators: cairo canvases, our palette, and the
// fix-ups the game's loader needs (black is transparent where the game keys on it).
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

struct Canvas {
    cairo_surface_t* surface;
    cairo_t* cr;
    int width;
    int height;
};

// An RGB24 canvas, painted black.
Canvas newCanvas(int width, int height);
// Writes dir + name as PNG and frees the canvas. Returns 1 on success.
int saveCanvas(Canvas* c, const std::string& dir, const char* name);

// Pixel access on a flushed canvas (call markDirty after raw writes).
uint32_t getRgb(const Canvas& c, int x, int y);
void putRgb(Canvas& c, int x, int y, uint32_t rgb);
void markDirty(Canvas& c);
// Moves everything drawn so that its bounding box sits in the middle of the canvas.
void centreInk(Canvas& c);
inline uint32_t rgb(int r, int g, int b) { return (uint32_t)(r << 16 | g << 8 | b); }

// Every pixel in the rectangle whose channels are all below 8 (so it would load as black) becomes
// either pure black (when its brightest channel is below cut) or the darkest visible grey-tone.
void snapDark(Canvas& c, int x, int y, int w, int h, int cut = 4);
// Every pixel of the rectangle that would load as black is lifted to a dark visible colour.
void liftDark(Canvas& c, int x, int y, int w, int h);

void setRgb(cairo_t* cr, uint32_t rgb, double alpha = 1.0);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
// A vertical gradient from top colour to bottom colour over [y0, y1].
void fillVertical(cairo_t* cr, double y0, double y1, uint32_t top, uint32_t bottom);
// Bold text with a dark outline and a coloured fill; x, y is the left end of the baseline.
void outlinedText(cairo_t* cr, const char* face, double size, double x, double y, const char* text,
                  uint32_t fill, uint32_t outline, double outlineWidth, int bold = 1);
// Text width for centring.
double textAdvance(cairo_t* cr, const char* face, double size, const char* text, int bold = 1);
void centredText(cairo_t* cr, const char* face, double size, double cx, double y, const char* text,
                 uint32_t fill, uint32_t outline, double outlineWidth, int bold = 1);

// Writes text in the small font's own 5 x 6 glyphs (advance 6), top-left at (x, y).
void pixelText(Canvas& c, int x, int y, const char* text, uint32_t v);

// A small deterministic random stream for texture (the same sequence on every run).
struct TextureRng {
    uint32_t s;
    uint32_t next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }
    double unit() { return (next() & 0xffffff) / 16777216.0; }
};

// The typefaces the generator renders with (from the Debian font packages of the set-up).
extern const char* const DISPLAY_FACE;
extern const char* const TEXT_FACE;

// The game's name in chunky letters, centred on cx, baseline y (art_intro.cpp).
void drawZapblokLogo(cairo_t* cr, double cx, double y, double size);

// Generators of each picture group, in art_*.cpp.
int generateFontSheets(const std::string& dir);
int generateSmallChars(const std::string& dir);
int generateIntroArt(const std::string& dir);
int generateMenuArt(const std::string& dir);
int generateSpriteArt(const std::string& dir);
int generateScrollPage(const std::string& dir);

// Power-up names and colours, shared by the icon sheet and the manual page.
enum { POWER_UP_KINDS = 22 };
extern const char* const powerUpNames[POWER_UP_KINDS];
extern const char* const powerUpText[POWER_UP_KINDS];
int powerUpIsHarmful(int kind);
// Draws the 16 x 16 icon of a kind with its top-left at (x, y), scaled by s.
void drawPowerUpGlyph(cairo_t* cr, int kind, double x, double y, double s);
