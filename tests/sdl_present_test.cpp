// The desktop's own integer scaling: where the screen lands in the window, how each pixel is
// widened, and how a mouse position maps back to a screen pixel.
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl_present.h"

namespace {

TEST(Presenter, ScreenFitsByTheLargestWholeScaleCentred) {
    struct Case {
        int w, h, pointW;
        int scale, x, y;
        float perPoint;
    } cases[] = {
        {240, 320, 240, 1, 0, 0, 1.0f},     {720, 960, 720, 3, 0, 0, 1.0f},
        {1920, 1080, 1920, 3, 600, 60, 1.0f}, {719, 960, 719, 2, 119, 160, 1.0f},
        {200, 100, 200, 1, 0, 0, 1.0f},     // smaller than the screen: scale 1 at the corner
        {1440, 1920, 720, 6, 0, 0, 2.0f},   // a high-density display: two pixels per point
    };
    for (const Case& c : cases) {
        View v = fitView(c.w, c.h, c.pointW);
        EXPECT_EQ(v.scale, c.scale) << c.w << "x" << c.h;
        EXPECT_EQ(v.x, c.x) << c.w << "x" << c.h;
        EXPECT_EQ(v.y, c.y) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(v.pixelsPerPoint, c.perPoint);
    }
}

TEST(Presenter, EachPixelBecomesAScaleByScaleSquare) {
    std::vector<uint32_t> table(65536);
    for (int p = 0; p < 65536; p++) table[p] = 0x1000000u + (uint32_t)p;
    std::vector<uint16_t> frame(240 * 320);
    for (int i = 0; i < 240 * 320; i++) frame[i] = (uint16_t)(i * 7);
    for (int scale : {1, 2, 3, 5}) {
        int pitch = 240 * scale + 9;  // rows with a gap after them
        std::vector<uint32_t> out((size_t)pitch * 320 * scale, 0);
        scaleFrame(frame.data(), out.data(), pitch, scale, table.data());
        for (int y : {0, 1, 159, 319})
            for (int x : {0, 1, 120, 239})
                for (int k = 0; k < scale; k++)
                    for (int j = 0; j < scale; j++)
                        ASSERT_EQ(out[(size_t)(y * scale + k) * pitch + x * scale + j], table[frame[y * 240 + x]])
                            << scale << ": " << x << "," << y;
        EXPECT_EQ(out[240 * scale], 0u);  // the gap is left alone
    }
}

TEST(Presenter, MousePositionsMapBackToScreenPixels) {
    View v = fitView(1920, 1080, 1920);  // scale 3 at (600, 60)
    EXPECT_EQ(viewToScreen(v, 600, v.x), 0);
    EXPECT_EQ(viewToScreen(v, 602, v.x), 0);
    EXPECT_EQ(viewToScreen(v, 603, v.x), 1);
    EXPECT_EQ(viewToScreen(v, 600 + 719, v.x), 239);
    EXPECT_EQ(viewToScreen(v, 599, v.x), -1);  // the bar to the left reads as outside
    EXPECT_EQ(viewToScreen(v, 0, v.x), -200);
    View hiDpi = fitView(1440, 1920, 720);
    EXPECT_EQ(viewToScreen(hiDpi, 360, hiDpi.x), 120);
}

}  // namespace
