// A small 5 x 7 font for the text the platform draws itself ("PAUSED", the taskbar strip).
#pragma once

#include <cstdint>

enum { GDI_GLYPH_W = 5, GDI_GLYPH_H = 7 };

// Seven rows of five bits (bit 4 is the left column) for A..Z, a..z, the colon and the space;
// null otherwise.
const uint8_t* gdiGlyph(char c);
int gdiTextWidth(const char* text);
