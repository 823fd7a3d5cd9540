#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/console.h"
#include "gfx/color.h"
#include "gfx/display.h"
#include "gfx/font.h"
#include "gfx/image.h"
#include "gfx/surface.h"
#include "shell/main_loop.h"
#include "test_support.h"

namespace {

// A picture from rows of text: '.' is 0, '#' blue 31, a digit d blue d.
Surface* sheetFromRows(const std::vector<std::string>& rows) {
    Surface* s = createSurface((int)rows[0].size(), (int)rows.size());
    for (int y = 0; y < (int)rows.size(); y++)
        for (int x = 0; x < (int)rows[y].size(); x++) {
            char c = rows[y][x];
            if (c == '#') setPixel(s, x, y, 31);
            else if (c >= '1' && c <= '9') setPixel(s, x, y, c - '0');
        }
    return s;
}

// Everything the console holds, oldest line first, wrapped lines joined again.
std::string consoleDump() {
    std::string out;
    for (int line = CONSOLE_LINES - 1; line >= 0; line--) {
        std::string text(consoleText[line], strnlen(consoleText[line], CONSOLE_COLUMNS));
        out += text;
    }
    return out;
}

// Band height 10 (rows 0..6 scanned), baseline 6. Band 0: '!' (2 wide), '"' (two marks joined
// by a faint bridge), '#' with ink in the spacing rows; band 1: '$' at rows 12..15.
const std::vector<std::string> kSheet = {
    //0123456789012345
    "................",  // 0
    ".##..#.#...###..",  // 1
    ".##..#1#...###..",  // 2
    ".##........###..",  // 3
    ".##........###..",  // 4
    "...........###..",  // 5
    "###........###..",  // 6  reference mark in column 0
    "...........###..",  // 7  spacing rows: not scanned
    "...........###..",  // 8
    "...........###..",  // 9
    "................",  // 10
    "................",  // 11
    "...##...........",  // 12
    "..####..........",  // 13
    "..#..#..........",  // 14
    "...##...........",  // 15
    "................",  // 16
    "................",  // 17
    "..............##",  // 18 spacing rows of band 1 only
    "..............##",  // 19
};

class FontTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetGameForTest();
        consoleLevel = 1;
        sheet = sheetFromRows(kSheet);
    }
    void TearDown() override {
        destroySurface(&sheet);
        destroySurface(&consoleFont);
        destroySurface(&dst);
    }
    Surface* sheet = nullptr;
    Surface* dst = nullptr;
};

TEST_F(FontTest, ScanFindsGlyphsInBothBands) {
    loadFont(sheet, FONT_TICKERTAPE, 10);
    const Font* f = fontSlots[FONT_TICKERTAPE];
    ASSERT_NE(f, nullptr);
    EXPECT_NE(consoleDump().find("Loaded 37 characters"), std::string::npos) << consoleDump();
    EXPECT_EQ(f->baseline, 6);

    struct Case { int code, srcX, srcY, width, top, bottom; };
    const Case cases[] = {
        {'!', 1, 1, 2, 1, 7},    // ink down to the baseline row: bottom is the row after it
        {'"', 5, 1, 3, 1, 3},    // joined by the faint pixel: one glyph
        {'#', 11, 1, 3, 1, 7},   // runs into the spacing rows: cut at the last scanned row
        {'$', 2, 12, 4, 2, 6},   // second band: top measured from row 10, source row absolute
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(f->glyphSrcX[c.code], c.srcX);
        EXPECT_EQ(f->glyphSrcY[c.code], c.srcY);
        EXPECT_EQ(f->glyphWidth[c.code], c.width);
        EXPECT_EQ(f->glyphTop[c.code], c.top);
        EXPECT_EQ(f->glyphBottom[c.code], c.bottom);
    }
    // The marks in band 1's spacing rows are not a glyph.
    EXPECT_EQ(f->glyphWidth['%'], 0);
    EXPECT_EQ(f->glyphSrcX['%'], 0);
}

TEST_F(FontTest, WidthsAndLineHeight) {
    loadFont(sheet, FONT_NEOPOLITICAL, 10);
    struct Case { const char* text; int width; };
    const Case cases[] = {
        {"", 0}, {" ", 5}, {"!!", 6}, {"! !", 11}, {"\t", 5}, {"!\"#$", 3 + 4 + 4 + 5}, {"\xe9", 1},
    };
    for (const Case& c : cases) EXPECT_EQ(textWidth(c.text, FONT_NEOPOLITICAL), c.width) << c.text;
    EXPECT_EQ(lineHeight(FONT_NEOPOLITICAL), 6 + 6 / 4);
    // Shorthands default to slot 0, which is empty here.
    EXPECT_EQ(textWidth("!!"), 0);
    EXPECT_EQ(lineHeight(), 0);
}

TEST_F(FontTest, DrawTextPlacesInkOnItsPictureRows) {
    loadFont(sheet, FONT_TICKERTAPE, 10);
    dst = createSurface(40, 30);
    setPixel(dst, 6, 2, packColor(10, 10, 10));

    // At y = baseline the first band lands on its own picture rows; the space advances 5.
    drawText(dst, " \"", 0, 6);
    for (int y = 0; y < 30; y++)
        for (int x = 0; x < 40; x++) {
            int expected = 0;
            if (y == 1 && (x == 5 || x == 7)) expected = packColor(31, 31, 31);
            if (y == 2 && (x == 5 || x == 7)) expected = packColor(31, 31, 31);
            if (y == 2 && x == 6) expected = packColor(11, 11, 11);  // brightened by its intensity 1
            ASSERT_EQ(getPixel(dst, x, y), expected) << x << "," << y;
        }

    // A second-band glyph is drawn from its own top row, offset by its top in the band.
    clearSurface(dst);
    drawText(dst, "$", 10, 20);
    EXPECT_EQ(getPixel(dst, 11, 16), packColor(31, 31, 31));  // picture (3,12): top 2, baseline 6
    EXPECT_EQ(getPixel(dst, 10, 17), packColor(31, 31, 31));
    EXPECT_EQ(getPixel(dst, 10, 16), 0);

    // Glyphs off the surface are clipped.
    drawText(dst, "!!!!!!!!!!!!!!!!", 30, 2);
}

TEST_F(FontTest, DrawTextColoredBlendsByIntensity) {
    loadFont(sheet, FONT_TICKERTAPE, 10);
    dst = createSurface(20, 10);
    int red = packColor(31, 0, 0);
    drawTextColored(dst, "\"", 0, 6, FONT_TICKERTAPE, red);
    EXPECT_EQ(getPixel(dst, 0, 1), blendColors(0, red, 255 - 8 * 31));
    EXPECT_EQ(getPixel(dst, 1, 2), blendColors(0, red, 255 - 8 * 1));
    EXPECT_EQ(getPixel(dst, 1, 1), 0);
}

TEST_F(FontTest, LoadFailuresAreLoggedAndSafe) {
    loadFont(nullptr, 2, 10);
    EXPECT_NE(consoleDump().find("[ERROR] font not loaded."), std::string::npos);
    ASSERT_NE(fontSlots[2], nullptr);

    Surface* blank = createSurface(8, 10);
    loadFont(blank, 3, 10);
    EXPECT_NE(consoleDump().find("[ERROR] can't locate font reference point."), std::string::npos);

    // Neither broken slot draws or crashes.
    dst = createSurface(8, 8);
    drawText(dst, "!", 0, 0, 2);
    drawTextColored(dst, "!", 0, 0, 2, 0xffff);
    drawText(dst, "!", 0, 0, 3);
    drawText(dst, "!", 0, 0, 9);
    EXPECT_EQ(textWidth("!", 9), 0);
    EXPECT_EQ(getPixel(dst, 0, 0), 0);

    // Loading into a used slot rebuilds its tables from the new picture.
    loadFont(sheet, 3, 10);
    EXPECT_NE(consoleDump().find("[ERROR] font of this index already loaded."), std::string::npos);
    EXPECT_EQ(fontSlots[3]->fontImage, sheet);
    EXPECT_EQ(fontSlots[3]->glyphWidth['!'], 2);
    destroySurface(&blank);
}

TEST_F(FontTest, TooManyGlyphsStopAtTheTablesEnd) {
    // 250 one-column glyphs in one band: codes stop at 223.
    Surface* wide = createSurface(502, 6);
    setPixel(wide, 0, 1, 31);
    for (int k = 1; k < 501; k += 2) setPixel(wide, k, 0, 31);
    loadFont(wide, 0, 6);
    EXPECT_NE(consoleDump().find("Loaded 224 characters"), std::string::npos) << consoleDump();
    EXPECT_EQ(fontSlots[0]->glyphSrcX[223], 1 + 2 * (223 - 33));
    destroySurface(&wide);
}

TEST_F(FontTest, SmallFontCellsAndSpacing) {
    consoleFont = createSurface(224, 44);
    // 'A' (code 65) is cell 64: column 0, row 2; its glyph starts at (1, 25).
    setPixel(consoleFont, 1, 25, 1);
    setPixel(consoleFont, 6, 30, 1);
    setPixel(consoleFont, 0, 25, 1);  // the cell's own corner column is not part of the glyph
    // Cell 0 (codes 0 and below) and cell 31 (the space).
    setPixel(consoleFont, 1, 3, 1);
    setPixel(consoleFont, 7 * 31 + 1, 3, 1);
    // '~' (126) is cell 125: column 29, row 3.
    setPixel(consoleFont, 7 * 29 + 3, 33 + 4, 1);

    dst = createSurface(60, 20);
    int c = packColor(0, 31, 0);
    drawSmallText(dst, "A \x80~", 10, 5, c);
    std::vector<std::pair<int, int>> lit;
    for (int y = 0; y < 20; y++)
        for (int x = 0; x < 60; x++)
            if (getPixel(dst, x, y)) {
                EXPECT_EQ(getPixel(dst, x, y), c);
                lit.push_back({x, y});
            }
    std::vector<std::pair<int, int>> expected = {{10, 5}, {22, 5}, {30, 6}, {15, 10}};
    std::sort(lit.begin(), lit.end(), [](auto a, auto b) { return a.second != b.second ? a.second < b.second : a.first < b.first; });
    EXPECT_EQ(lit, expected);

    // Blended: the colour's weight is alpha; the console variant takes its colour by index.
    clearSurface(dst);
    setPixel(dst, 0, 0, packColor(31, 31, 31));
    drawSmallTextBlended(dst, "A", 0, 0, packColor(31, 0, 0), 200);
    EXPECT_EQ(getPixel(dst, 0, 0), blendColors(packColor(31, 0, 0), packColor(31, 31, 31), 200));

    backBuffer = createSurface(240, 320);
    consoleColors[CONSOLE_CYAN] = packColor(0, 31, 31);
    drawConsoleText("A", 100, 100, CONSOLE_CYAN);
    EXPECT_EQ(getPixel(backBuffer, 100, 100), packColor(0, 31, 31));
    drawConsoleText("A", -3, -25, CONSOLE_CYAN);  // clipped at the edges
    destroySurface(&backBuffer);
}

// The generated sheets scan to exactly the printable ASCII set, with sane metrics.
TEST(GeneratedFonts, BothSheetsLoadAllPrintableCharacters) {
    resetGameForTest();
    consoleLevel = 1;
    snprintf(DataDir, sizeof DataDir, "%s", buildDataDir().c_str());
    struct Case { const char* file; int slot, band; };
    const Case cases[] = {{"c_tickertape.png", FONT_TICKERTAPE, 30}, {"c_neopolitical.png", FONT_NEOPOLITICAL, 18}};
    Surface* sheets[2] = {nullptr, nullptr};
    buildGammaTable(80);
    for (int i = 0; i < 2; i++) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.file);
        resetConsole();
        consoleLevel = 1;
        loadImage(c.file, &sheets[i]);
        ASSERT_NE(sheets[i], nullptr);
        loadFont(sheets[i], c.slot, c.band);
        EXPECT_NE(consoleDump().find("Loaded 127 characters"), std::string::npos) << consoleDump();
        const Font* f = fontSlots[c.slot];
        EXPECT_GT(f->baseline, c.band / 2);
        EXPECT_LT(f->baseline, c.band - 3);
        for (int ch = 33; ch <= 126; ch++) {
            SCOPED_TRACE(ch);
            EXPECT_GT(f->glyphWidth[ch], 0);
            EXPECT_LT(f->glyphWidth[ch], c.band * 2);
            EXPECT_LT(f->glyphTop[ch], f->glyphBottom[ch]);
            EXPECT_LE(f->glyphBottom[ch], c.band - 3);
        }
        // Capitals stand on the baseline; descenders go below it.
        EXPECT_EQ(f->glyphBottom['H'], f->baseline + 1);
        EXPECT_GT(f->glyphBottom['g'], f->baseline + 1);
        EXPECT_GT(f->glyphWidth['W'], f->glyphWidth['i']);
    }
    // Lines fit the screens: the high-score table has 25 rows of tickertape.
    EXPECT_GE(lineHeight(FONT_TICKERTAPE), 14);
    EXPECT_LE(lineHeight(FONT_TICKERTAPE), 26);
    EXPECT_LE(textWidth("Difficulty: Insane", FONT_NEOPOLITICAL), 185);
    buildGammaTable(128);
    for (Surface*& s : sheets) destroySurface(&s);
}

}  // namespace
