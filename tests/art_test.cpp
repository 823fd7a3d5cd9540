// The generated pictures, loaded as the game loads them, against the sizes and regions the
// screens rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "gfx/color.h"
#include "gfx/image.h"
#include "gfx/surface.h"
#include "shell/main_loop.h"
#include "test_support.h"

namespace {

struct Rect { int x, y, w, h; };

class ArtTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetGameForTest();
        snprintf(DataDir, sizeof DataDir, "%s", buildDataDir().c_str());
    }
    void TearDown() override {
        for (Surface*& s : loaded) destroySurface(&s);
    }
    Surface* load(const char* name) {
        Surface* s = nullptr;
        loadImage(name, &s);
        EXPECT_NE(s, nullptr) << name;
        loaded.push_back(s);
        return s;
    }
    std::vector<Surface*> loaded;
};

int inkIn(const Surface* s, Rect r) {
    int n = 0;
    for (int y = r.y; y < r.y + r.h; y++)
        for (int x = r.x; x < r.x + r.w; x++) n += getPixel(s, x, y) != 0;
    return n;
}

int blue(const Surface* s, int x, int y) { return getPixel(s, x, y) & 31; }

int maxComponent(int pixel) {
    int r, g, b;
    unpackColor(pixel, &r, &g, &b);
    return std::max(r, std::max(g, b));
}

TEST_F(ArtTest, IntroPicturesFitTheScreen) {
    struct Case { const char* name; int maxW, maxH; };
    const Case cases[] = {
        {"loading.png", 240, 260},  // centred 30 above the middle: must not leave the top
        {"kqlogo.png", 240, 100},  {"tulvar.png", 240, 80}, {"zvintro.png", 240, 320},
        {"zvwall.png", 240, 320},
    };
    for (const Case& c : cases) {
        Surface* s = load(c.name);
        if (!s) continue;
        EXPECT_LE(s->width, c.maxW) << c.name;
        EXPECT_LE(s->height, c.maxH) << c.name;
        EXPECT_GT(inkIn(s, {0, 0, s->width, s->height}), s->width * s->height / 10) << c.name;
    }
}

// The intro centres the logos' canvases under centred captions, so the art itself must sit in
// the middle of its canvas: its bounding box centred within a pixel.
TEST_F(ArtTest, LogosAreCentredOnTheirCanvases) {
    for (const char* name : {"tulvar.png", "kqlogo.png"}) {
        Surface* s = load(name);
        if (!s) continue;
        int left = s->width, right = -1, top = s->height, bottom = -1;
        for (int y = 0; y < s->height; y++)
            for (int x = 0; x < s->width; x++)
                if (getPixel(s, x, y) != 0) {
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
        ASSERT_GE(right, 0) << name;
        EXPECT_LE(std::abs(left - (s->width - 1 - right)), 1) << name << " spans x " << left << ".." << right;
        EXPECT_LE(std::abs(top - (s->height - 1 - bottom)), 1) << name << " spans y " << top << ".." << bottom;
    }
}

TEST_F(ArtTest, MonkeyMouthOverlayLinesUpWithTheFace) {
    Surface* monkey = load("monkey.png");
    Surface* mouth = load("monkeym.png");
    ASSERT_TRUE(monkey && mouth);
    ASSERT_LE(104 + mouth->width, monkey->width);
    ASSERT_LE(128 + mouth->height, monkey->height);
    // Around its rim the overlay matches the picture under it; inside it differs (open mouth).
    int rimSame = 0, rim = 0, inside = 0;
    for (int y = 0; y < mouth->height; y++)
        for (int x = 0; x < mouth->width; x++) {
            int same = getPixel(mouth, x, y) == getPixel(monkey, 104 + x, 128 + y);
            if (x == 0 || y == 0 || x == mouth->width - 1 || y == mouth->height - 1) {
                rim++;
                rimSame += same;
            } else {
                inside += !same;
            }
        }
    EXPECT_GE(rimSame * 10, rim * 9);
    EXPECT_GT(inside, 100);
    // The overlay is drawn over a black fill: none of it may be black.
    EXPECT_EQ(inkIn(mouth, {0, 0, mouth->width, mouth->height}), mouth->width * mouth->height);
}

// Where the game prints light text straight onto a picture, the picture stays dark: the grey
// "...Loading..." at y = 280 of the splash and the monkey, and the editor's white level label on
// the top frame (rows 0..3 in every set).
TEST_F(ArtTest, PicturesStayDarkUnderTheTextPrintedOnThem) {
    struct Case { const char* name; Rect text; };
    const Case cases[] = {
        {"zvintro.png", {70, 270, 100, 26}},  {"monkey.png", {70, 270, 100, 26}},
        {"scheme1v.png", {93, 0, 54, 4}},    {"scheme2v.png", {93, 0, 54, 4}},
        {"scheme3v.png", {93, 0, 54, 4}},    {"scheme4v.png", {93, 0, 54, 4}},
        {"scheme5v.png", {93, 0, 54, 4}},
    };
    for (const Case& c : cases) {
        Surface* s = load(c.name);
        if (!s) continue;
        int brightest = 0;
        for (int y = c.text.y; y < c.text.y + c.text.h; y++)
            for (int x = c.text.x; x < c.text.x + c.text.w; x++) brightest = std::max(brightest, maxComponent(getPixel(s, x, y)));
        EXPECT_LE(brightest, 10) << c.name;
    }
    // The monkey fills the screen, so no bars show above or below it.
    Surface* monkey = load("monkey.png");
    ASSERT_NE(monkey, nullptr);
    EXPECT_EQ(monkey->width, 240);
    EXPECT_EQ(monkey->height, 320);
}

TEST_F(ArtTest, TitleArtAndMenuLabels) {
    Surface* title = load("titleBack.png");
    Surface* menu = load("mainMenu.png");
    ASSERT_TRUE(title && menu);
    EXPECT_EQ(title->width, 240);
    EXPECT_EQ(title->height, 320);
    // The labels' band is black, so a paused game shows through it; the logo area is not.
    Rect labels = {82, 134, 150, 144};
    EXPECT_EQ(inkIn(title, labels), 0);
    EXPECT_EQ(inkIn(title, {0, 0, 240, 118}), 240 * 118);
    EXPECT_EQ(inkIn(title, {0, 296, 240, 24}), 240 * 24);

    EXPECT_LE(menu->width, 158);
    EXPECT_GE(menu->height, 150 + 24 * 6);
    for (int r = 0; r < 6; r++) {
        EXPECT_GT(inkIn(menu, {0, 2 + 24 * r, menu->width, 24}), 50) << "highlight " << r;
        EXPECT_GT(inkIn(menu, {0, 150 + 24 * r, menu->width, 24}), 50) << "label " << r;
    }
    // Nothing between the two sets or above the first row.
    EXPECT_EQ(inkIn(menu, {0, 146, menu->width, 4}), 0);
}

TEST_F(ArtTest, SpriteSheetRegions) {
    Surface* s = load("sprites.png");
    ASSERT_NE(s, nullptr);
    ASSERT_GE(s->width, 7 * 32);
    ASSERT_GE(s->height, 45);
    for (int f = 0; f < 7; f++) EXPECT_GT(inkIn(s, {32 * f, 0, 32, 32}), 40) << "explosion frame " << f;
    // The four balls overlap by a column; each shows at its cell's centre and keys out its rim.
    for (int k = 0; k < 4; k++) {
        SCOPED_TRACE(k);
        EXPECT_NE(getPixel(s, 6 * k + 3, 35), 0);
        EXPECT_EQ(getPixel(s, 6 * k, 35), 0);
        EXPECT_EQ(getPixel(s, 6 * k + 6, 35), 0);
        EXPECT_EQ(inkIn(s, {6 * k, 32, 7, 1}), 0);
        EXPECT_EQ(inkIn(s, {6 * k, 38, 7, 1}), 0);
    }
    // Hint tab: the keyed corner is transparent at its outer corner, solid inside; the bar is solid.
    EXPECT_EQ(getPixel(s, 25, 33), 0);
    EXPECT_NE(getPixel(s, 32, 44), 0);
    EXPECT_EQ(inkIn(s, {33, 33, 80, 12}), 80 * 12);
}

TEST_F(ArtTest, BackButtonMaskAndGlow) {
    Surface* s = load("icons.png");
    ASSERT_NE(s, nullptr);
    ASSERT_GE(s->width, 163);
    ASSERT_GE(s->height, 57);
    // Picture pixel (q, r) at (q + 1, r) pairs with mask pixel (q + 52, r + 1).
    int opaqueWithoutPicture = 0;
    for (int r = 0; r < 47; r++)
        for (int q = 0; q < 51; q++)
            if (blue(s, q + 52, r + 1) > 8 && getPixel(s, q + 1, r) == 0) opaqueWithoutPicture++;
    EXPECT_EQ(opaqueWithoutPicture, 0);
    EXPECT_GE(blue(s, 52 + 25, 1 + 23), 30);
    EXPECT_EQ(blue(s, 52, 1), 0);
    // The glow still shows at rest, when it is added with offset -10.
    EXPECT_GT(maxComponent(getPixel(s, 103 + 30, 1 + 28)), 12);
    EXPECT_EQ(getPixel(s, 103, 1), 0);
}

TEST_F(ArtTest, PowerUpSheetColumns) {
    Surface* s = load("power-ups.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->width, 528);
    EXPECT_EQ(s->height, 72);
    const int harmful[] = {6, 7, 10, 14, 16, 18};
    for (int k = 0; k < 22; k++) {
        SCOPED_TRACE(k);
        int x = 24 * k;
        EXPECT_EQ(inkIn(s, {x + 4, 4, 16, 16}), 16 * 16 - 4 * 3);  // all but the rounded corners
        EXPECT_GE(blue(s, x + 12, 36), 30);                         // mask opaque at the centre
        EXPECT_EQ(blue(s, x + 4, 28), 0);                           // and clear at its corner
        EXPECT_GT(maxComponent(getPixel(s, x + 12, 60)), 8);        // glow
        EXPECT_EQ(getPixel(s, x, 48), 0);
        // Harmful kinds are in the reds; good ones lean green or blue.
        long red = 0, green = 0;
        for (int j = 0; j < 16; j++)
            for (int i = 0; i < 16; i++) {
                int r, g, b;
                unpackColor(getPixel(s, x + 4 + i, 4 + j), &r, &g, &b);
                red += r;
                green += g;
            }
        int bad = std::find(std::begin(harmful), std::end(harmful), k) != std::end(harmful);
        EXPECT_EQ(red > green, bad);
    }
}

TEST_F(ArtTest, OptionsWindowControlsAndKnob) {
    Surface* s = load("optionsWin.png");
    ASSERT_NE(s, nullptr);
    int h = s->height - 18;
    EXPECT_GE(s->width, 198);  // the difficulty line is tapped up to wx + 196
    EXPECT_GE(h, 171);
    int wy = 150 - s->height / 2;
    EXPECT_GE(wy, 0);
    EXPECT_LE(wy + h, 268);  // clear of the back button's corner
    // The knob fills its 6 x 18 region.
    EXPECT_EQ(inkIn(s, {0, h, 6, 18}), 6 * 18);
    // Controls drawn where they are tapped: close box red, the Controls button bright.
    int r, g, b;
    unpackColor(getPixel(s, 150, 12), &r, &g, &b);
    EXPECT_GT(r, g + 8);
    EXPECT_GT(maxComponent(getPixel(s, 20, 140)), 12);
    // The slider tracks run from x 11 to 143 on the knob rows.
    for (int top : {72, 103}) {
        EXPECT_NE(getPixel(s, 14, top + 9), getPixel(s, 14, top - 14));
        EXPECT_NE(getPixel(s, 140, top + 9), getPixel(s, 140, top - 14));
    }
}

TEST_F(ArtTest, BackgroundTilesSeamlessly) {
    Surface* s = load("bg.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->width, 240);
    // Across the wrap the picture changes no more than between neighbouring rows or columns.
    auto diff = [s](int x0, int y0, int x1, int y1) {
        int r0, g0, b0, r1, g1, b1;
        unpackColor(getPixel(s, x0, y0), &r0, &g0, &b0);
        unpackColor(getPixel(s, x1, y1), &r1, &g1, &b1);
        return std::abs(r0 - r1) + std::abs(g0 - g1) + std::abs(b0 - b1);
    };
    long wrapX = 0, insideX = 0, wrapY = 0, insideY = 0;
    for (int y = 0; y < s->height; y++) {
        wrapX += diff(s->width - 1, y, 0, y);
        for (int x = 0; x + 1 < s->width; x++) insideX += diff(x, y, x + 1, y);
    }
    for (int x = 0; x < s->width; x++) {
        wrapY += diff(x, s->height - 1, x, 0);
        for (int y = 0; y + 1 < s->height; y++) insideY += diff(x, y, x, y + 1);
    }
    EXPECT_LE(wrapX * (s->width - 1), insideX * 3);
    EXPECT_LE(wrapY * (s->height - 1), insideY * 3);
}

TEST_F(ArtTest, ChooseAndScrollPage) {
    Surface* choose = load("choose.png");
    ASSERT_NE(choose, nullptr);
    // Centred on the screen, its top must reach y = 0 so its upper 80 rows show.
    EXPECT_GE(choose->height, 320);
    EXPECT_GE(choose->width, 240);
    int top = choose->height / 2 - 160, left = choose->width / 2 - 120;
    EXPECT_GT(inkIn(choose, {left, top, 240, 80}), 240 * 60);

    Surface* page = load("strider.png");
    ASSERT_NE(page, nullptr);
    EXPECT_GE(page->height, 1970);
    // Centred on the screen, the page puts the spot's hole in the middle, under the panel texts.
    int pageLeft = 120 - page->width / 2;
    EXPECT_NEAR(pageLeft + 31 + 191 / 2, 120, 1);
    EXPECT_LE(pageLeft, 0);
    EXPECT_GE(pageLeft + page->width, 240);
    // The lid at the secret spot is a panel: solid, with a frame that stands out from the page.
    Rect spot = {31, 1864, 191, 106};
    EXPECT_EQ(inkIn(page, spot), spot.w * spot.h);
    EXPECT_NE(getPixel(page, 31, 1900), getPixel(page, 29, 1900));
    EXPECT_NE(getPixel(page, 100, 1864), getPixel(page, 100, 1862));
}

TEST_F(ArtTest, SmallCharsGlyphsAndOverlayPieces) {
    Surface* s = load("smallchars.png");
    ASSERT_NE(s, nullptr);
    ASSERT_GE(s->width, 240);
    ASSERT_GE(s->height, 135);
    // Every printable character has ink inside its 6 x 6 glyph; the space has none.
    for (int code = 33; code <= 126; code++) {
        int e = code - 1;
        EXPECT_GT(inkIn(s, {7 * (e % 32) + 1, 11 * (e / 32) + 3, 6, 6}), 0) << code;
    }
    EXPECT_EQ(inkIn(s, {7 * 31 + 1, 3, 6, 6}), 0);
    // Lines of text are 6 pixels apart: every character and symbol but the solid cell leaves the
    // sixth row of its glyph clear, descenders included, so lines never touch.
    for (int code = 1; code < 127; code++) {
        int e = code - 1;
        EXPECT_EQ(inkIn(s, {7 * (e % 32) + 1, 11 * (e / 32) + 3 + 5, 6, 1}), 0) << code;
    }
    // The overlay's pieces have ink and none overlaps a glyph of codes 1..127.
    const Rect pieces[] = {{0, 88, 194, 2},  {0, 90, 194, 6},  {0, 96, 194, 2},   {0, 97, 62, 9},
                           {231, 0, 9, 20},  {203, 89, 6, 9},  {209, 89, 31, 9},  {77, 98, 42, 8},
                           {77, 106, 163, 29}, {0, 107, 20, 20}, {40, 107, 20, 20}, {20, 107, 20, 20}};
    for (const Rect& p : pieces) {
        SCOPED_TRACE(p.x * 1000 + p.y);
        EXPECT_GT(inkIn(s, p), p.w * p.h / 3);
        for (int e = 0; e < 127; e++) {
            int gx = 7 * (e % 32) + 1, gy = 11 * (e / 32) + 3;
            bool overlap = gx < p.x + p.w && p.x < gx + 6 && gy < p.y + p.h && p.y < gy + 6;
            EXPECT_FALSE(overlap) << "glyph cell " << e;
        }
    }
}

}  // namespace
