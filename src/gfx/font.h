// Bitmap fonts: two proportional fonts scanned from glyph sheets, and the fixed 6 x 6 small font.
#pragma once

#include <cstdint>

struct Surface;

enum { FONT_TICKERTAPE = 0, FONT_NEOPOLITICAL = 1, FONT_SLOT_COUNT = 4, FONT_CODES = 224 };

struct Font {
    Surface* fontImage;  // not owned
    uint8_t baseline;
    uint16_t glyphSrcX[FONT_CODES];
    uint16_t glyphSrcY[FONT_CODES];
    uint16_t glyphWidth[FONT_CODES];
    uint16_t glyphBottom[FONT_CODES];
    uint16_t glyphTop[FONT_CODES];
};

extern Font* fontSlots[FONT_SLOT_COUNT];

void resetFonts();
void loadFont(Surface* image, int slot, int bandHeight);
// x is the left edge of the first character, y the baseline row.
void drawText(Surface* dst, const char* text, int x, int y, int slot = FONT_TICKERTAPE);
void drawTextColored(Surface* dst, const char* text, int x, int y, int slot, int color);
int textWidth(const char* text, int slot = FONT_TICKERTAPE);
int lineHeight(int slot = FONT_TICKERTAPE);

// The small font ("smallchars.png", consoleFont): every character advances 6 pixels.
void drawSmallText(Surface* dst, const char* text, int x, int y, int color);
void drawSmallTextBlended(Surface* dst, const char* text, int x, int y, int color, int alpha);
// The ink of one small-font character as drawSmallText puts it: bit 6 j + k is the pixel j to
// the right and k down from the character's corner, in the order drawSmallText writes them.
uint64_t smallGlyphInk(char c);
void drawConsoleText(const char* text, int x, int y, int colorIndex);
