/*
 * Checks blit, blitMasked and tileSurface pixel by pixel, against tables of expected values or a
 * plain reference loop. The fixture gives each test a 20 x 10 source and a 30 x 16 destination in
 * the layout under test. pixelRule says what a mode does to one pixel, and referenceBlit applies
 * it, clipped, in the blitter's walk order. That order matters because sparkle draws from the
 * global gameRandState: both blits start from one saved state and must end in the same one.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <tuple>

#include "core/console.h"
#include "core/random.h"
#include "gfx/blit.h"
#include "gfx/color.h"
#include "gfx/surface.h"
#include "test_support.h"

namespace {

// Every blit runs in both memory layouts (rows contiguous, and columns stored right to left) and
// with each set of vector loops this processor has.
class Blit : public ::testing::TestWithParam<std::tuple<TestLayout, int>> {
protected:
    Surface* src = nullptr;
    Surface* dst = nullptr;
    void SetUp() override {
        int loops = std::get<1>(GetParam());
        // A returned value other than the one asked for means the set is not available. GTEST_SKIP
        // leaves out the test body, but TearDown still runs, with src and dst null.
        if (useBlitLoops(loops) != loops) {
            useBlitLoops(BLIT_LOOPS_256);
            GTEST_SKIP() << "this processor has no such vector loops";
        }
        // The layout has to be set before the surfaces are made, because createSurface takes only
        // a size.
        resetGameForTest(std::get<0>(GetParam()));
        src = createSurface(20, 10);
        dst = createSurface(30, 16);
        // Blue is 1 everywhere so that no pixel is black: even (0, 0) counts as ink, and red and
        // green tell where a pixel came from.
        for (int y = 0; y < 10; y++)
            for (int x = 0; x < 20; x++) setPixel(src, x, y, packColor(x, y, 1));
    }
    void TearDown() override {
        destroySurface(&src);
        destroySurface(&dst);
        useBlitLoops(BLIT_LOOPS_256);
    }
    // Number of destination pixels that differ from the value v.
    int countNot(int v) {
        int n = 0;
        for (int y = 0; y < dst->height; y++)
            for (int x = 0; x < dst->width; x++) n += getPixel(dst, x, y) != v;
        return n;
    }
};

TEST_P(Blit, ClipsAgainstSourceThenDestination) {
    // Each row holds the call, the first destination and source pixel touched, and the size left
    // after clipping. In the last row -3 and -2 cut 3 columns and 2 rows, so 8 x 6 shrinks to 5 x
    // 4.
    struct Case {
        int dx, dy, w, h, sx, sy;
        int firstDx, firstDy, firstSx, firstSy, copiedW, copiedH;
    } cases[] = {
        {4, 2, 20, 5, -5, 0, 9, 2, 0, 0, 15, 5},     // negative source x: 15 columns from column 0
        {0, 0, 30, 5, 12, 0, 0, 0, 12, 0, 8, 5},     // past the source's right edge
        {25, 12, 10, 10, 0, 0, 25, 12, 0, 0, 5, 4},  // past the destination's corner
        {-3, -2, 8, 6, 0, 0, 0, 0, 3, 2, 5, 4},      // negative destination
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx * 1000 + c.sx);
        // A fill is clipped to its source as well, so dst serves as its own source to be cleared
        // completely.
        blit(dst, 0, 0, 30, 16, dst, 0, 0, BLIT_FILL, 0);
        blit(dst, c.dx, c.dy, c.w, c.h, src, c.sx, c.sy, BLIT_COPY);
        EXPECT_EQ(getPixel(dst, c.firstDx, c.firstDy), packColor(c.firstSx, c.firstSy, 1));
        EXPECT_EQ(getPixel(dst, c.firstDx + c.copiedW - 1, c.firstDy + c.copiedH - 1),
                  packColor(c.firstSx + c.copiedW - 1, c.firstSy + c.copiedH - 1, 1));
        // All copied pixels are non-zero on a zero background, so this count catches anything
        // written outside the clipped rectangle.
        EXPECT_EQ(countNot(0), c.copiedW * c.copiedH);
    }
}

TEST_P(Blit, ModesTreatBlackAsEmpty) {
    setPixel(src, 1, 0, 0);  // a hole in the source
    int white = 0xFFFF, under = packColor(10, 20, 30);
    // Alpha 0 still darkens white, as (31 x 255) >> 8 = 30. Add -31 would take the source's (0, 0,
    // 1) below zero, where it is held at 0, so the destination stays. Add 2 puts (2, 2, 3) on top
    // of (10, 20, 30), and blue stops at 31.
    struct Case {
        int mode, param, dstBefore;
        int expectAtInk, expectAtHole;
    } cases[] = {
        {BLIT_COPY, 0, under, packColor(0, 0, 1), 0},
        {BLIT_KEYED, 0, under, packColor(0, 0, 1), under},
        {BLIT_SILHOUETTE, 0x1234, under, 0x1234, under},
        {BLIT_ALPHA, 255, white, packColor(0, 0, 0), white},  // the source's blue 1 weighs 255: (1 x 255) >> 8 = 0
        {BLIT_ALPHA, 0, white, packColor(30, 30, 30), white},
        {BLIT_ADD, -31, under, packColor(10, 20, 30), under},
        {BLIT_ADD, 0, white, packColor(31, 31, 31), white},
        {BLIT_ADD, 2, under, packColor(12, 22, 31), under},
        {BLIT_FILL, 0x0F0F, under, 0x0F0F, 0x0F0F},
        {BLIT_SPARKLE, 0, under, under, under},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode * 1000 + c.param);
        blit(dst, 0, 0, 30, 16, dst, 0, 0, BLIT_FILL, c.dstBefore);
        blit(dst, 0, 0, 2, 1, src, 0, 0, c.mode, c.param);
        EXPECT_EQ(getPixel(dst, 0, 0), c.expectAtInk);
        EXPECT_EQ(getPixel(dst, 1, 0), c.expectAtHole);
        EXPECT_EQ(getPixel(dst, 2, 0), c.dstBefore);  // outside the rectangle
    }
}

TEST_P(Blit, SparkleBrightensOnlyUnderInk) {
    seedGameRand(7);
    // The draw is masked with 3, so a black pixel rises by 0 to 3 in all three channels alike; a
    // draw of 0 leaves it black and uncounted.
    blit(dst, 0, 0, 20, 10, src, 0, 0, BLIT_SPARKLE, 3);
    int brightened = 0;
    for (int y = 0; y < 10; y++)
        for (int x = 0; x < 20; x++) {
            int r, g, b;
            unpackColor(getPixel(dst, x, y), &r, &g, &b);
            ASSERT_LE(r, 3);
            ASSERT_TRUE(r == g && g == b);
            brightened += r > 0;
        }
    EXPECT_GT(brightened, 0);
    EXPECT_EQ(countNot(0), brightened);
}

// The table's rule for one pixel, the reference the blitter's loops must match bit for bit.
int pixelRule(int mode, int param, int s, int d) {
    switch (mode) {
        case BLIT_COPY: return s;
        case BLIT_KEYED: return s ? s : d;
        case BLIT_ALPHA: return s ? blendColors(s, d, param) : d;
        case BLIT_SILHOUETTE: return s ? param : d;
        // Source plus param is held at 0 before the destination is added, so a negative param
        // weakens the light but never darkens: source 4 with param -6 adds 0, not -2.
        case BLIT_ADD: {
            if (!s) return d;
            int sr, sg, sb, dr, dg, db;
            unpackColor(s, &sr, &sg, &sb);
            unpackColor(d, &dr, &dg, &db);
            auto floor0 = [](int v) { return v < 0 ? 0 : v; };
            return packClampedColor(dr + floor0(sr + param), dg + floor0(sg + param), db + floor0(sb + param));
        }
        // A number is drawn only for ink. Drawing for holes too would shift the sequence for all
        // later pixels.
        case BLIT_SPARKLE: return s ? brightenColor(d, gameRand() & param) : d;
        case BLIT_FILL: return param;
        default: return d;
    }
}

// The blit done pixel by pixel in the walk order (runs from their lower-address end), skipping
// the pixels outside either surface.
void referenceBlit(Surface* dst, int dx, int dy, int w, int h, Surface* src, int sx, int sy, int mode, int param) {
    int vertical = dst->orientation == MEMORY_VERTICAL;
    int runs = vertical ? w : h, length = vertical ? h : w;
    int reversed = vertical ? src->yStep < 0 : src->xStep < 0;
    for (int r = 0; r < runs; r++)
        for (int t = 0; t < length; t++) {
            // With a negative step the lowest address is at the far end, so t = 0 maps to the last
            // pixel: a run of 8 starts at 7.
            int along = reversed ? length - 1 - t : t;
            int i = vertical ? r : along, j = vertical ? along : r;
            int x = sx + i, y = sy + j, tx = dx + i, ty = dy + j;
            // Clipped pixels are dropped before pixelRule is called, so they use up no random
            // number. The source bounds apply to fill too, although its colour comes from param.
            if (x < 0 || y < 0 || x >= src->width || y >= src->height) continue;
            if (tx < 0 || ty < 0 || tx >= dst->width || ty >= dst->height) continue;
            setPixel(dst, tx, ty, (uint16_t)pixelRule(mode, param, getPixel(src, x, y), getPixel(dst, tx, ty)));
        }
}

TEST_P(Blit, EveryModeMatchesItsPixelRuleBitForBit) {
    // Sources with ink, holes and every colour bit set somewhere; rectangles clipped on every
    // side; whole-surface blits between surfaces of one size, which the blitter takes as a block.
    Surface* screenA = createSurface(30, 16);
    Surface* expected = createSurface(30, 16);
    // Alpha 300 and -20 lie outside 0..255, add -100 floors every source channel at 0, and sparkle
    // -1 lets the whole draw through the mask.
    struct Case {
        int mode, param;
    } cases[] = {{BLIT_COPY, 0},       {BLIT_KEYED, 0},     {BLIT_SILHOUETTE, 0xF81F}, {BLIT_FILL, 0x07E0},
                 {BLIT_ALPHA, 0},      {BLIT_ALPHA, 1},     {BLIT_ALPHA, 128},         {BLIT_ALPHA, 255},
                 {BLIT_ALPHA, 300},    {BLIT_ALPHA, -20},   {BLIT_ADD, -31},           {BLIT_ADD, -6},
                 {BLIT_ADD, 0},        {BLIT_ADD, 7},       {BLIT_ADD, 40},            {BLIT_ADD, -100},
                 {BLIT_SPARKLE, 3},    {BLIT_SPARKLE, 255}, {BLIT_SPARKLE, -1}};
    seedGameRand(11);
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 30; x++) {
            int v = gameRand() * 2 + (gameRand() & 1);
            setPixel(screenA, x, y, (gameRand() % 3) ? v : 0);
            if (x < 20 && y < 10) setPixel(src, x, y, (gameRand() % 4) ? gameRand() * 2 : 0);
        }
    for (const Case& c : cases)
        for (int trial = 0; trial < 40; trial++) {
            SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " param " << c.param << " trial " << trial);
            Surface* from = trial % 4 == 0 ? screenA : src;
            int whole = trial % 4 == 0;
            int w = whole ? 30 : gameRand() % 26, h = whole ? 16 : gameRand() % 14;
            // dx runs from -6 to 29, so a rectangle can stick out on the left or have just its
            // first column inside on the right; dy does the same for rows.
            int dx = whole ? 0 : gameRand() % 36 - 6, dy = whole ? 0 : gameRand() % 22 - 6;
            int sx = whole ? 0 : gameRand() % 26 - 6, sy = whole ? 0 : gameRand() % 16 - 6;
            for (int y = 0; y < 16; y++)
                for (int x = 0; x < 30; x++) {
                    int v = gameRand() * 2 + (gameRand() & 1);
                    setPixel(dst, x, y, v);
                    setPixel(expected, x, y, v);
                }
            // Both blits must start from the same random state, so it is saved here and put back
            // after the reference has run. Otherwise sparkle would get different numbers.
            uint32_t seed = gameRandState;
            referenceBlit(expected, dx, dy, w, h, from, sx, sy, c.mode, c.param);
            uint32_t after = gameRandState;
            gameRandState = seed;
            blit(dst, dx, dy, w, h, from, sx, sy, c.mode, c.param);
            EXPECT_EQ(gameRandState, after);  // the same number of draws
            for (int y = 0; y < 16; y++)
                for (int x = 0; x < 30; x++) ASSERT_EQ(getPixel(dst, x, y), getPixel(expected, x, y)) << x << "," << y;
        }
    destroySurface(&screenA);
    destroySurface(&expected);
}

TEST_P(Blit, SparkleDrawsInWalkOrderOverManyAndLongRuns) {
    // Sparkle draws its numbers for several runs at once and takes runs of more than 512 pixels
    // in pieces: sprites with many runs, runs longer than that, and runs without ink.
    const int size = 560;
    Surface* big = createSurface(size, size);
    Surface* expected = createSurface(size, size);
    Surface* from = createSurface(size, size);
    seedGameRand(5);
    for (int y = 0; y < size; y++)
        for (int x = 0; x < size; x++) {
            // Every 37th column and every 29th row is all holes, giving runs without ink in either
            // layout; the rest has holes at random.
            int empty = x % 37 == 3 || y % 29 == 4 || gameRand() % 3 == 0;
            setPixel(from, x, y, empty ? 0 : gameRand() * 2 + 1);
        }
    // The second case has rows of 550 and the third columns of 550, so each layout meets runs over
    // 512. The last loses 20 columns on the left and 40 where the source ends, leaving 540 x 60.
    struct Case {
        int dx, dy, w, h, sx, sy;
    } cases[] = {{13, 9, 70, 70, 0, 0}, {5, 3, 550, 20, 2, 1}, {40, 2, 30, 550, 7, 4}, {-20, 500, 600, 80, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.w << " x " << c.h << " at " << c.dx << "," << c.dy);
        for (int y = 0; y < size; y++)
            for (int x = 0; x < size; x++) {
                int v = (x * 7 + y * 13) & 0xFFFF;
                setPixel(big, x, y, v);
                setPixel(expected, x, y, v);
            }
        uint32_t seed = gameRandState;
        referenceBlit(expected, c.dx, c.dy, c.w, c.h, from, c.sx, c.sy, BLIT_SPARKLE, 31);
        uint32_t after = gameRandState;
        gameRandState = seed;
        blit(big, c.dx, c.dy, c.w, c.h, from, c.sx, c.sy, BLIT_SPARKLE, 31);
        EXPECT_EQ(gameRandState, after);
        for (int y = 0; y < size; y++)
            for (int x = 0; x < size; x++) ASSERT_EQ(getPixel(big, x, y), getPixel(expected, x, y)) << x << "," << y;
    }
    destroySurface(&big);
    destroySurface(&expected);
    destroySurface(&from);
}

TEST_P(Blit, FillLargerThanTheSourceStopsAtItsEdge) {
    blit(dst, 0, 0, 30, 16, src, 0, 0, BLIT_FILL, 0x1111);
    EXPECT_EQ(countNot(0), 20 * 10);
}

TEST_P(Blit, OrientationMismatchDrawsNothingAndLogs) {
    consoleLevel = 1;
    src->orientation = 1 - src->orientation;
    blit(dst, 0, 0, 0, 0, src, 0, 0, BLIT_COPY);  // the test comes before the empty test
    blit(dst, 0, 0, 5, 5, src, 0, 0, BLIT_COPY);
    EXPECT_EQ(countNot(0), 0);
    // One line per call, each wrapped at 30 columns.
    EXPECT_EQ(std::string(consoleText[2], CONSOLE_COLUMNS), std::string("Sprite Memory Orientation Mism"));
    // Newer lines have lower indexes and each message fills two, so the first call's text starts
    // in row 4 and the second's in row 2.
    EXPECT_EQ(std::string(consoleText[4], CONSOLE_COLUMNS), std::string("Sprite Memory Orientation Mism"));
}

TEST_P(Blit, MaskedWeightsComeFromTheMaskBlue) {
    // A weight is the mask's blue times 8, so it never reaches 255. White over black comes to (31
    // x 128) >> 8 = 15 and (31 x 248) >> 8 = 30.
    Surface* mask = createSurface(3, 1);
    setPixel(mask, 0, 0, packColor(31, 31, 0));  // no blue: untouched
    setPixel(mask, 1, 0, 16);                    // weight 128
    setPixel(mask, 2, 0, 31);                    // weight 248
    blit(dst, 0, 0, 30, 16, dst, 0, 0, BLIT_FILL, packColor(0, 0, 0) | 0);
    Surface* white = createSurface(3, 1);
    blit(white, 0, 0, 3, 1, white, 0, 0, BLIT_FILL, 0xFFFF);
    blitMasked(dst, 5, 5, 3, 1, white, 0, 0, mask, 0, 0);
    EXPECT_EQ(getPixel(dst, 5, 5), 0);
    EXPECT_EQ(getPixel(dst, 6, 5), packColor(15, 15, 15));
    EXPECT_EQ(getPixel(dst, 7, 5), packColor(30, 30, 30));
    destroySurface(&mask);
    destroySurface(&white);
}

// Rectangles wholly inside all three surfaces and ones that stick out of one of them: each
// pixel blended by its mask weight exactly as the bounds-checked rule does.
TEST_P(Blit, MaskedMatchesItsPixelRule) {
    Surface* src = createSurface(12, 9);
    Surface* mask = createSurface(10, 10);
    for (int y = 0; y < 9; y++)
        for (int x = 0; x < 12; x++) setPixel(src, x, y, (x * 4099 + y * 3571) & 0xFFFF);
    // Values run 0..36, so some are non-zero without any blue: 32 has weight 0 and must leave the
    // destination alone.
    for (int y = 0; y < 10; y++)
        for (int x = 0; x < 10; x++) setPixel(mask, x, y, (x * 7 + y * 5) % 37);
    // The first rectangle fits everywhere. The others overrun, in turn, the destination's right
    // and bottom, its left, the source and the mask.
    struct Case {
        int dx, dy, w, h, sx, sy, mx, my;
    } cases[] = {{3, 2, 8, 7, 1, 1, 2, 0}, {25, 10, 8, 8, 0, 0, 0, 0}, {-2, 0, 6, 6, 0, 0, 0, 0},
                 {0, 0, 9, 9, 5, 2, 0, 0}, {4, 4, 6, 6, 0, 0, 6, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy << " " << c.w << "x" << c.h);
        for (int y = 0; y < 16; y++)
            for (int x = 0; x < 30; x++) setPixel(dst, x, y, (x * 613 + y * 1223) & 0xFFFF);
        blitMasked(dst, c.dx, c.dy, c.w, c.h, src, c.sx, c.sy, mask, c.mx, c.my);
        for (int y = 0; y < 16; y++)
            for (int x = 0; x < 30; x++) {
                int want = (x * 613 + y * 1223) & 0xFFFF, i = x - c.dx, j = y - c.dy;
                // Only the rectangle is tested here. Source and mask are read past their edges
                // through getPixel, and whatever it returns there goes into the expected value.
                if (i >= 0 && j >= 0 && i < c.w && j < c.h) {
                    int m = (getPixel(mask, c.mx + i, c.my + j) & 31) * 8;
                    if (m) want = blendColors(getPixel(src, c.sx + i, c.sy + j), want, m);
                }
                ASSERT_EQ(getPixel(dst, x, y), want) << x << "," << y;
            }
    }
    destroySurface(&src);
    destroySurface(&mask);
}

TEST_P(Blit, TilingCoversTheWholeArea) {
    Surface* screen = createSurface(240, 320);
    Surface* tile = createSurface(24, 24);
    // With a tile of one colour the test shows that no gap is left, not where a pattern lands. The
    // offset -30 is more than a whole tile, and 320 is no multiple of 24.
    blit(tile, 0, 0, 24, 24, tile, 0, 0, BLIT_FILL, 0x0841);
    for (int offX : {5, -7, 0})
        for (int offY : {0, 13, -30}) {
            blit(screen, 0, 0, 240, 320, screen, 0, 0, BLIT_FILL, 0);
            tileSurface(screen, 0, 0, 240, 320, tile, offX, offY);
            for (int y = 0; y < 320; y++)
                for (int x = 0; x < 240; x++) ASSERT_EQ(getPixel(screen, x, y), 0x0841) << offX << "," << offY;
        }
    destroySurface(&screen);
    destroySurface(&tile);
}

INSTANTIATE_TEST_SUITE_P(LayoutsAndLoops, Blit,
                         ::testing::Combine(::testing::Values(LAYOUT_HORIZONTAL, LAYOUT_IPAQ),
                                            ::testing::Values(BLIT_LOOPS_PLAIN, BLIT_LOOPS_128, BLIT_LOOPS_256)));

}  // namespace
