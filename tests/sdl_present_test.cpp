// The desktop's own integer scaling: where the screen lands in the window, how each pixel is
// widened, and how a mouse position maps back to a screen pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdl_present.h"
#include "test_support.h"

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
        scaleFrame(frame.data(), WHOLE_FRAME, out.data(), pitch, scale, table.data());
        for (int y : {0, 1, 159, 319})
            for (int x : {0, 1, 120, 239})
                for (int k = 0; k < scale; k++)
                    for (int j = 0; j < scale; j++)
                        ASSERT_EQ(out[(size_t)(y * scale + k) * pitch + x * scale + j], table[frame[y * 240 + x]])
                            << scale << ": " << x << "," << y;
        EXPECT_EQ(out[240 * scale], 0u);  // the gap is left alone
    }
}

// The scaler that works colours out must write exactly what the table scaler writes with a
// table of those colours, for every pixel value, at the factors of its vector loop and beyond.
TEST(Presenter, WorkedOutColoursMatchTheTableAtEveryScale) {
    EXPECT_EQ(xrgbColor(0xFFFF, 0), 0xFFFFFFu);
    EXPECT_EQ(xrgbColor(0xF800, 0), 0xFF0000u);
    EXPECT_EQ(xrgbColor(0x07E0, 0xFF000000u), 0xFF00FF00u);
    EXPECT_EQ(xrgbColor(0x0821, 0), 0x080408u);  // the lowest step of each component
    const uint32_t alpha = 0xFF000000u;
    std::vector<uint32_t> table(65536);
    for (int p = 0; p < 65536; p++) table[p] = xrgbColor((uint16_t)p, alpha);
    std::vector<uint16_t> frame(240 * 320);
    for (int i = 0; i < 240 * 320; i++) frame[i] = (uint16_t)(i * 40503);  // every value once and more
    for (int scale : {1, 2, 3, 4, 7, 8, 9}) {
        SCOPED_TRACE(scale);
        int pitch = 240 * scale + 5;
        std::vector<uint32_t> want((size_t)pitch * 320 * scale, 7), got(want.size(), 7);
        scaleFrame(frame.data(), WHOLE_FRAME, want.data(), pitch, scale, table.data());
        scaleFrameXrgb(frame.data(), WHOLE_FRAME, nullptr, got.data(), pitch, scale, alpha);
        ASSERT_EQ(got, want);
    }
}

// What a present sends: the changed pixels in few rectangles of whole groups of eight columns,
// rows close together sharing one, and for each row the groups that changed.
TEST(Presenter, ChangedPixelsFallIntoFewBands) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> changed;  // x, y
        int maxBands, gap;
        std::vector<FrameBand> bands;
    } cases[] = {
        {"nothing", {}, 8, 8, {}},
        {"one pixel, its group of eight", {{5, 100}}, 8, 8, {{0, 100, 8, 101}}},
        {"the last pixel", {{239, 319}}, 8, 8, {{232, 319, 240, 320}}},
        {"a whole row", {{0, 0}, {239, 0}}, 8, 8, {{0, 0, 240, 1}}},
        {"seven rows between: one band", {{3, 10}, {200, 18}}, 8, 8, {{0, 10, 208, 19}}},
        {"eight rows between: two", {{3, 10}, {200, 19}}, 8, 8, {{0, 10, 8, 11}, {200, 19, 208, 20}}},
        {"a ball and a paddle", {{60, 40}, {66, 45}, {100, 300}, {139, 303}}, 8, 8,
         {{56, 40, 72, 46}, {96, 300, 144, 304}}},
        {"more than allowed: the last takes the rest", {{0, 0}, {120, 100}, {8, 200}, {236, 319}}, 2, 8,
         {{0, 0, 8, 1}, {8, 100, 240, 320}}},
    };
    std::vector<uint16_t> before(240 * 320);
    for (int i = 0; i < 240 * 320; i++) before[i] = (uint16_t)(i * 40503);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint16_t> frame = before, shown = before;
        std::vector<uint32_t> wantGroups(320, 0), groups(320, 99);
        for (auto p : c.changed) {
            frame[p.second * 240 + p.first] ^= 0x0801;
            wantGroups[p.second] |= 1u << (p.first / 8);
        }
        FrameBand bands[8];
        int count = changedBands(frame.data(), shown.data(), groups.data(), bands, c.maxBands, c.gap);
        ASSERT_EQ(count, (int)c.bands.size());
        for (int i = 0; i < count; i++) {
            EXPECT_EQ(bands[i].x0, c.bands[i].x0) << i;
            EXPECT_EQ(bands[i].y0, c.bands[i].y0) << i;
            EXPECT_EQ(bands[i].x1, c.bands[i].x1) << i;
            EXPECT_EQ(bands[i].y1, c.bands[i].y1) << i;
        }
        EXPECT_EQ(groups, wantGroups);
        EXPECT_EQ(shown, frame);
        EXPECT_EQ(changedBands(frame.data(), shown.data(), groups.data(), bands, c.maxBands, c.gap), 0);  // now shown
    }
}

// A band is scaled exactly as the whole frame would be there, and nothing else is written: the
// window keeps what it showed around it. The worked-out colours may run on to whole groups of
// eight columns, which hold the same frame; given the changed groups of each row, they write
// those groups alone.
TEST(Presenter, ABandIsScaledAloneAndAsTheWholeFrameWouldBe) {
    const uint32_t alpha = 0xFF000000u, untouched = 7;
    std::vector<uint32_t> table(65536);
    for (int p = 0; p < 65536; p++) table[p] = xrgbColor((uint16_t)p, alpha);
    std::vector<uint16_t> frame(240 * 320);
    for (int i = 0; i < 240 * 320; i++) frame[i] = (uint16_t)(i * 40503);
    std::vector<uint32_t> rowGroups(320);
    for (int y = 0; y < 320; y++) rowGroups[y] = (0x2Au << (y % 8)) | (1u << 29);  // a few groups, the last among them
    const FrameBand bands[] = {
        {5, 7, 13, 9}, {0, 0, 240, 1}, {0, 3, 240, 20}, {100, 150, 101, 151}, {236, 300, 240, 320},
    };
    for (int scale : {1, 3, 9}) {
        int pitch = 240 * scale + 5;
        std::vector<uint32_t> whole((size_t)pitch * 320 * scale, untouched);
        scaleFrame(frame.data(), WHOLE_FRAME, whole.data(), pitch, scale, table.data());
        for (const FrameBand& b : bands) {
            SCOPED_TRACE(::testing::Message() << "scale " << scale << ", band " << b.x0 << "," << b.y0);
            // Room down to the row after the band (where there is one), to see nothing spills.
            size_t size = (size_t)pitch * std::min(320, b.y1 + 1) * scale;
            std::vector<uint32_t> byTable(size, untouched), worked(size, untouched), inGroups(size, untouched);
            scaleFrame(frame.data(), b, byTable.data(), pitch, scale, table.data());
            scaleFrameXrgb(frame.data(), b, nullptr, worked.data(), pitch, scale, alpha);
            scaleFrameXrgb(frame.data(), b, rowGroups.data(), inGroups.data(), pitch, scale, alpha);
            // What each should hold: the whole frame's pixels in the band (and, for the worked-out
            // colours, in the rest of its groups of eight where they were written), untouched
            // elsewhere.
            std::vector<uint32_t> wantTable(size, untouched), wantWorked(size, untouched),
                wantInGroups(size, untouched);
            for (int y = b.y0 * scale; y < b.y1 * scale; y++)
                for (int x = (b.x0 & ~7) * scale; x < ((b.x1 + 7) & ~7) * scale; x++) {
                    size_t i = (size_t)y * pitch + x;
                    int inBand = x >= b.x0 * scale && x < b.x1 * scale;
                    int groupSet = rowGroups[y / scale] >> (x / scale / 8) & 1;
                    if (inBand) wantTable[i] = wantWorked[i] = whole[i];
                    else if (worked[i] == whole[i]) wantWorked[i] = whole[i];
                    if (groupSet && (inBand || inGroups[i] == whole[i])) wantInGroups[i] = whole[i];
                }
            ASSERT_EQ(byTable, wantTable);
            ASSERT_EQ(worked, wantWorked);
            ASSERT_EQ(inGroups, wantInGroups);
        }
    }
}

// The browser's canvas copy: the same colours as the window's, in the canvas's byte order, and
// only the pixels and rows that changed are touched.
TEST(Presenter, CanvasCopyConvertsOnlyWhatChanged) {
    const uint16_t samples[] = {0x0000, 0xFFFF, 0xF800, 0x07E0, 0x001F, 0x0821, 0x7BEF};
    for (uint16_t p : samples) {
        uint32_t c = canvasColor(p), x = xrgbColor(p, 0);
        uint8_t bytes[4];
        memcpy(bytes, &c, 4);
        EXPECT_EQ(bytes[0], (x >> 16) & 255) << p;
        EXPECT_EQ(bytes[1], (x >> 8) & 255) << p;
        EXPECT_EQ(bytes[2], x & 255) << p;
        EXPECT_EQ(bytes[3], 255) << p;
    }
    std::vector<uint16_t> frame(240 * 320), shown(240 * 320);
    for (int i = 0; i < 240 * 320; i++) frame[i] = (uint16_t)(i * 40503);
    std::vector<uint32_t> rgba(240 * 320, 7);
    FrameBand bands[MAX_FRAME_BANDS];
    // The first frame is written whole, even where it matches what shown held.
    ASSERT_EQ(updateCanvasFrame(frame.data(), shown.data(), rgba.data(), 1, bands), 1);
    EXPECT_EQ(bands[0].y0, 0);
    EXPECT_EQ(bands[0].y1, 320);
    EXPECT_EQ(bands[0].x1, 240);
    for (int i = 0; i < 240 * 320; i++) ASSERT_EQ(rgba[i], canvasColor(frame[i])) << i;
    EXPECT_EQ(shown, frame);
    // The same frame again: nothing to put.
    EXPECT_EQ(updateCanvasFrame(frame.data(), shown.data(), rgba.data(), 0, bands), 0);
    // A few changed pixels: bands round their rows only (rows close together share one, the
    // last band takes in the rest when they run out), and the pixels far from them left alone.
    struct Case {
        std::vector<int> changed;
        std::vector<std::pair<int, int>> bands;
    } cases[] = {
        {{0}, {{0, 1}}},
        {{239}, {{0, 1}}},
        {{240 * 100 + 5}, {{100, 101}}},
        {{240 * 319 + 239}, {{319, 320}}},
        {{240 * 7 + 3, 240 * 200 + 236}, {{7, 8}, {200, 201}}},
        {{240 * 10 + 17, 240 * 18 + 16}, {{10, 19}}},  // 7 unchanged rows between: one band
        {{240 * 10 + 17, 240 * 19 + 16}, {{10, 11}, {19, 20}}},
        {{0, 240 * 20, 240 * 40, 240 * 60, 240 * 80, 240 * 100, 240 * 120, 240 * 140, 240 * 160, 240 * 318},
         {{0, 1}, {20, 21}, {40, 41}, {60, 61}, {80, 81}, {100, 101}, {120, 121}, {140, 319}}},
    };
    for (const Case& c : cases) {
        std::fill(rgba.begin(), rgba.end(), 7u);
        for (int i : c.changed) frame[i] ^= 0x1234;
        int count = updateCanvasFrame(frame.data(), shown.data(), rgba.data(), 0, bands);
        std::vector<std::pair<int, int>> got;
        for (int b = 0; b < count; b++) got.push_back({bands[b].y0, bands[b].y1});
        EXPECT_EQ(got, c.bands);
        for (int i : c.changed) EXPECT_EQ(rgba[i], canvasColor(frame[i])) << i;
        EXPECT_EQ(rgba[240 * 50 + 120], 7u);
        EXPECT_EQ(shown, frame);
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

// The renderer is chosen without loading GL: a device node a GPU driver would open decides.
TEST(Presenter, GpuIsTriedOnlyWithADeviceNodeThisUserCanOpen) {
    std::string withNode = makeTempDir("dri-node"), withoutNode = makeTempDir("dri-none");
    FILE* f = fopen((withNode + "renderD128").c_str(), "w");
    ASSERT_TRUE(f);
    fclose(f);
    f = fopen((withoutNode + "by-path").c_str(), "w");  // not a device
    ASSERT_TRUE(f);
    fclose(f);
    std::string nvidia = withNode + "renderD128", missing = withoutNode + "nvidiactl";
    struct Case {
        const char* alwaysSoftware;
        std::string folder, control;
        int gpu;
    } cases[] = {
        {nullptr, withNode, missing, 1},
        {"", withNode, missing, 1},
        {"0", withNode, missing, 1},
        {"1", withNode, missing, 0},        // software asked for
        {"true", withNode, nvidia, 0},
        {nullptr, withoutNode, missing, 0}, // nothing a GPU driver could open
        {nullptr, withoutNode + "absent", missing, 0},
        {nullptr, withoutNode, nvidia, 1},  // NVIDIA's control device alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder + " " + c.control + " " + (c.alwaysSoftware ? c.alwaysSoftware : "(unset)"));
        EXPECT_EQ(gpuMayDraw(c.alwaysSoftware, c.folder.c_str(), c.control.c_str()), c.gpu);
    }
}

}  // namespace
