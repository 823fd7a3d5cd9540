/*
 * Checks the display code through the globals it fills: the gamma table, the geometry in
 * displayInfo, and the frame buffer that presentFrame copies to. The tests that use a display
 * start with resetGameForTest, because a surface takes its orientation from the layout in force
 * when it is created.
 */
#include <gtest/gtest.h>

#include <vector>

#include "gfx/display.h"
#include "gfx/surface.h"
#include "platform/platform.h"
#include "shell/main_loop.h"
#include "test_support.h"

TEST(Gamma, TablesTruncateAsTheCurveSays) {
    struct Case {
        int gamma;
        std::vector<int> head, tail;  // first and last entries
    } cases[] = {
        {128, {0, 1, 2}, {26, 26, 27, 28, 29, 30}},
        {200, {0, 6, 9, 11, 12, 13, 15}, {29, 30, 30}},
        {80, {0, 0, 0, 1, 1, 2, 3}, {26, 28, 29, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gamma);
        buildGammaTable(c.gamma);
        EXPECT_EQ(gammaValue, c.gamma);
        for (size_t i = 0; i < c.head.size(); i++) EXPECT_EQ(gammaTable[i], c.head[i]) << i;
        // The tail is aligned to the end of the 32 entries: with six values, i = 0 reads entry 26
        // and i = 5 reads entry 31.
        for (size_t i = 0; i < c.tail.size(); i++) EXPECT_EQ(gammaTable[32 - c.tail.size() + i], c.tail[i]) << i;
    }
    // The table is global, so this also leaves it at 128 rather than at the last case's 80.
    buildGammaTable(128);
    EXPECT_EQ(gammaTable[27], 26);
}

TEST(Display, LayoutsDescribeTheFrameBuffer) {
    resetGameForTest(LAYOUT_IPAQ);
    EXPECT_EQ(displayInfo.vertical, 1);
    EXPECT_EQ(displayInfo.xPitch, -320);
    EXPECT_EQ(displayInfo.yPitch, 1);
    EXPECT_EQ(useBeginEndDraw, 0);
    EXPECT_EQ(gammaValue, 128);  // the test set-up rebuilds 128 after the device's 200
    EXPECT_EQ(displayInfo.frameBufferOrigin, gxDeviceFrameBuffer());
    // One step right goes back 320 elements, so column 239 has the lowest addresses and the
    // origin, pixel (0, 0), lies 239 columns above the start.
    EXPECT_EQ(displayInfo.frameBufferStart, displayInfo.frameBufferOrigin - 320 * 239);

    resetGameForTest(LAYOUT_HORIZONTAL);
    EXPECT_EQ(displayInfo.vertical, 0);
    EXPECT_EQ(displayInfo.xPitch, 1);
    EXPECT_EQ(displayInfo.yPitch, 240);
    EXPECT_EQ(displayInfo.frameBufferStart, displayInfo.frameBufferOrigin);
}

TEST(Surface, PixelAddressingFollowsTheLayout) {
    struct Case {
        TestLayout layout;
        int orientation;
        int x, y;
        // Horizontal is y * 240 + x; vertical is (239 - x) * 320 + y, so (3, 2) is element 483 in
        // one and 75522 in the other.
        ptrdiff_t element;  // index into the pixel block
    } cases[] = {
        {LAYOUT_HORIZONTAL, MEMORY_HORIZONTAL, 3, 2, 2 * 240 + 3},
        {LAYOUT_HORIZONTAL, MEMORY_HORIZONTAL, 239, 319, 319 * 240 + 239},
        {LAYOUT_IPAQ, MEMORY_VERTICAL, 3, 2, (239 - 3) * 320 + 2},
        {LAYOUT_IPAQ, MEMORY_VERTICAL, 0, 0, 239 * 320},
        {LAYOUT_IPAQ, MEMORY_VERTICAL, 239, 319, 319},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        resetGameForTest(c.layout);
        Surface* s = createSurface(240, 320);
        EXPECT_EQ(s->orientation, c.orientation);
        setPixel(s, c.x, c.y, 0xBEEF);
        EXPECT_EQ(s->pixelBlock[c.element], 0xBEEF);
        EXPECT_EQ(getPixel(s, c.x, c.y), 0xBEEF);
        destroySurface(&s);
        EXPECT_EQ(s, nullptr);
    }
}

TEST(Display, PresentCopiesTheBackBufferInEveryLayout) {
    for (TestLayout layout : {LAYOUT_HORIZONTAL, LAYOUT_IPAQ, LAYOUT_ROW_PITCH_256}) {
        SCOPED_TRACE(layout);
        resetGameForTest(layout);
        backBuffer = createSurface(240, 320);
        // The | 1 keeps each value nonzero, so a pixel left at zero cannot pass as copied; the
        // largest, 43463, still fits 16 bits.
        for (int y = 0; y < 320; y++)
            for (int x = 0; x < 240; x++) setPixel(backBuffer, x, y, (x * 7 + y * 131) | 1);
        EXPECT_EQ(presentFrame(backBuffer), 1);
        for (int y = 0; y < 320; y += 7)
            for (int x = 0; x < 240; x += 3)
                ASSERT_EQ(displayInfo.frameBufferOrigin[x * displayInfo.xPitch + y * displayInfo.yPitch],
                          (x * 7 + y * 131) | 1)
                    << x << "," << y;
        if (layout == LAYOUT_IPAQ) {
            // The platform's emulated device memory shows the same picture.
            EXPECT_EQ(gxFrameBufferPixel(10, 20), (10 * 7 + 20 * 131) | 1);
        }
        destroySurface(&backBuffer);
    }
}

TEST(Display, PresentAfterQuitDrawsNothing) {
    resetGameForTest();
    backBuffer = createSurface(240, 320);
    fillSurface(backBuffer, 0x12);
    EXPECT_EQ(backBuffer->pixelBlock[5], 0x1212);
    // Clears one pixel that a copy would turn into 0x1212. The return value cannot show the
    // difference, as presentFrame gives 1 here too.
    displayInfo.frameBufferOrigin[0] = 0;
    quitRequested = 1;
    EXPECT_EQ(presentFrame(backBuffer), 1);
    EXPECT_EQ(displayInfo.frameBufferOrigin[0], 0);
    destroySurface(&backBuffer);
}
