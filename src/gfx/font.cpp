#include "gfx/font.h"

Font* fontSlots[FONT_SLOT_COUNT];

void resetFonts() {}
void loadFont(Surface*, int, int) {}
void drawText(Surface*, const char*, int, int, int) {}
void drawTextColored(Surface*, const char*, int, int, int, int) {}
int textWidth(const char*, int) { return 0; }
int lineHeight(int) { return 0; }
void drawSmallText(Surface*, const char*, int, int, int) {}
void drawSmallTextBlended(Surface*, const char*, int, int, int, int) {}
void drawConsoleText(const char*, int, int, int) {}
