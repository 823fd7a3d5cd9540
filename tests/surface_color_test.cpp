/*
 * Checks the 16-bit colour arithmetic and the surface functions that read, write, brighten and
 * scale pixels. A packed pixel holds red in bits 11 to 15, green in bits 6 to 10 and blue in bits
 * 0 to 4, so bit 5 is lost when a pixel is repacked. The surface tests first reset the game, which
 * also sets the display layout, then compare pixels with values worked out here.
 */
#include <gtest/gtest.h>

#include "gfx/color.h"
#include "gfx/surface.h"
#include "test_support.h"

namespace {
struct Rgb {
    int r, g, b;
};
Rgb rgb(int pixel) {
    Rgb c;
    unpackColor(pixel, &c.r, &c.g, &c.b);
    return c;
}
}  // namespace

// The blend results fit weights out of 256 with the fraction dropped: 31 * 128 / 256 = 15.5 gives
// 15, and 31 * 255 / 256 = 30.9 gives 30.
TEST(Color, Arithmetic) {
    struct Case {
        const char* what;
        int result;
        int expected;
    } cases[] = {
        {"pack white clears bit 5", packColor(31, 31, 31), 0xFFDF},
        {"unpack full green keeps top five bits", rgb(0x07E0).g, 31},
        {"blend white and black at 128", blendComponents(31, 31, 31, 0, 0, 0, 128), packColor(15, 15, 15)},
        {"weight 255 darkens one step", blendColors(0xFFFF, 0, 255), packColor(30, 30, 30)},
        {"weight 0 darkens the second colour", blendColors(0, 0xFFFF, 0), packColor(30, 30, 30)},
        {"brighten by a negative amount repacks", brightenColor(0xFFFF, -5), 0xFFDF},
        {"brighten caps at 31", brightenColor(packColor(30, 2, 0), 5), packColor(31, 7, 5)},
        {"darken floors at zero", darkenColor(packColor(31, 10, 20), 12), packColor(19, 0, 8)},
        {"darken by 3", darkenColor(packColor(5, 20, 20), 3), packColor(2, 17, 17)},
        {"darken by a negative amount changes nothing", darkenColor(packColor(5, 20, 20), -4), packColor(5, 20, 20)},
        {"clamped pack caps high only", packClampedColor(40, 31, 3), packColor(31, 31, 3)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.result, c.expected) << c.what;
}

TEST(Surface, BoundsAndCentre) {
    resetGameForTest();
    Surface* s = createSurface(7, 4);
    EXPECT_EQ(s->centerX, 3);
    EXPECT_EQ(s->centerY, 2);
    for (int y = 0; y < 4; y++)
        for (int x = 0; x < 7; x++) ASSERT_EQ(getPixel(s, x, y), 0);
    setPixel(s, 7, 0, 0xFFFF);
    setPixel(s, -1, 0, 0xFFFF);
    setPixel(s, 0, 4, 0xFFFF);
    // Looks at the raw block because, with rows stored end to end, an unclipped write to (7, 0)
    // would land on the valid pixel (0, 1).
    for (int i = 0; i < 28; i++) ASSERT_EQ(s->pixelBlock[i], 0);
    EXPECT_EQ(getPixel(s, 7, 0), 0);
    EXPECT_EQ(getPixel(s, -1, 0), 0);
    setPixel(s, 1, 1, 0x12345);  // only the low 16 bits are stored
    EXPECT_EQ(getPixel(s, 1, 1), 0x2345);
    blendPixelAt(s, 9, 9, 0xFFFF, 0);  // outside: nothing happens
    brightenPixel(s, 2, 2, 4);
    EXPECT_EQ(getPixel(s, 2, 2), packColor(4, 4, 4));
    destroySurface(&s);
}

// The hint box's darkening: each component scaled by 6/16, only inside the rectangle and the
// surface, in every memory layout (the runs start at either end of a row or column).
TEST(Surface, ScaleRectMatchesThePixelRule) {
    // On the 9 x 6 surface, clipping leaves x 0 to 2 and y 0 to 1 of the second case, and x 5 to 8
    // and y 2 to 5 of the third; the last two cover no pixel.
    struct Case {
        int x, y, w, h;
    } cases[] = {{2, 1, 5, 3}, {-3, -2, 6, 4}, {5, 2, 10, 10}, {0, 0, 9, 6}, {3, 3, 0, 2}, {9, 0, 2, 2}};
    for (TestLayout layout : {LAYOUT_HORIZONTAL, LAYOUT_IPAQ}) {
        resetGameForTest(layout);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << layout << ": " << c.x << "," << c.y << " " << c.w << "x" << c.h);
            Surface* s = createSurface(9, 6);
            for (int y = 0; y < 6; y++)
                for (int x = 0; x < 9; x++) setPixel(s, x, y, (x * 7919 + y * 104729) & 0xFFFF);
            scaleRect(s, c.x, c.y, c.w, c.h, 6);
            for (int y = 0; y < 6; y++)
                for (int x = 0; x < 9; x++) {
                    int before = (x * 7919 + y * 104729) & 0xFFFF;
                    int inside = x >= c.x && x < c.x + c.w && y >= c.y && y < c.y + c.h;
                    Rgb o = rgb(before);
                    // A component of 31 becomes 186 >> 4 = 11. A pixel outside must keep even its
                    // bit 5, which packColor would clear.
                    int want = inside ? packColor((o.r * 6) >> 4, (o.g * 6) >> 4, (o.b * 6) >> 4) : before;
                    ASSERT_EQ(getPixel(s, x, y), want) << x << "," << y;
                }
            destroySurface(&s);
        }
    }
}

// Every pixel value, with factors on both sides of the largest one whose products fit in 16 bits:
// the same packed result as the rule worked out in full-width integers (bits above 16 dropped).
TEST(Surface, ScaleRectGivesTheFullWidthResultForEveryValueAndFactor) {
    resetGameForTest(LAYOUT_HORIZONTAL);
    Surface* s = createSurface(256, 256);
    // 2114 * 31 = 65534 still fits in 16 bits, 2115 * 31 = 65565 does not.
    for (int numerator : {0, 1, 6, 16, 17, 2114, 2115, 40000, -3}) {
        SCOPED_TRACE(numerator);
        // One pixel for each 16-bit value, refilled for every factor because scaling works in
        // place.
        for (int v = 0; v < 65536; v++) setPixel(s, v & 255, v >> 8, v);
        scaleRect(s, 0, 0, 256, 256, numerator);
        const unsigned n = (uint16_t)numerator;
        for (int v = 0; v < 65536; v++) {
            // Components are not capped: with factor 17, blue 31 gives 527 >> 4 = 32, which sets
            // bit 5, and green 31 carries into red.
            unsigned want = (((((v >> 11) & 31) * n) >> 4) << 11 | ((((v >> 6) & 31) * n) >> 4) << 6 | (((v & 31) * n) >> 4));
            ASSERT_EQ(getPixel(s, v & 255, v >> 8), (uint16_t)want) << v;
        }
    }
    destroySurface(&s);
}
