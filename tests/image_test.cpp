#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "gfx/color.h"
#include "gfx/display.h"
#include "gfx/image.h"
#include "gfx/surface.h"
#include "shell/console.h"
#include "shell/main_loop.h"
#include "test_support.h"

namespace {

// A picture whose pixel (x, y) has red 8x, green 8y and blue 200.
void writePicture(const std::string& path, int w, int h) {
    std::vector<uint8_t> rgb((size_t)w * h * 3);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            uint8_t* p = &rgb[((size_t)y * w + x) * 3];
            p[0] = (uint8_t)(8 * x);
            p[1] = (uint8_t)(8 * y);
            p[2] = 200;
        }
    png_image image;
    memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = (png_uint_32)w;
    image.height = (png_uint_32)h;
    image.format = PNG_FORMAT_RGB;
    ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr));
}

int expected(int x, int y) { return packGammaColor(x, y, 200 >> 3); }

class ImageLoading : public ::testing::TestWithParam<TestLayout> {
protected:
    std::string dir;
    void SetUp() override {
        resetGameForTest(GetParam());
        dir = makeTempDir("image");
        snprintf(DataDir, sizeof DataDir, "%s", dir.c_str());
    }
};

TEST_P(ImageLoading, NewSurfaceTakesThePictureExactly) {
    writePicture(dir + "odd.png", 7, 3);  // odd width: no shear from row padding
    Surface* s = nullptr;
    loadImage("odd.png", &s);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->width, 7);
    EXPECT_EQ(s->height, 3);
    for (int y = 0; y < 3; y++)
        for (int x = 0; x < 7; x++) ASSERT_EQ(getPixel(s, x, y), expected(x, y)) << x << "," << y;
    destroySurface(&s);
}

TEST_P(ImageLoading, GammaInForceAtLoadIsApplied) {
    writePicture(dir + "p.png", 4, 4);
    buildGammaTable(80);
    Surface* s = nullptr;
    loadImage("p.png", &s);
    EXPECT_EQ(getPixel(s, 3, 2), packGammaColor(3, 2, 25));
    EXPECT_EQ(getPixel(s, 0, 0) & 0xF800, 0);  // black stays black under any gamma
    destroySurface(&s);
}

TEST_P(ImageLoading, CentresIntoAnExistingSurface) {
    writePicture(dir + "p.png", 3, 3);
    // Larger: the picture lands in the middle, the border keeps its pixels.
    Surface* big = createSurface(9, 7);
    for (int y = 0; y < 7; y++)
        for (int x = 0; x < 9; x++) setPixel(big, x, y, 0x1234);
    loadImage("p.png", &big);
    EXPECT_EQ(big->width, 9);
    EXPECT_EQ(getPixel(big, 3, 2), expected(0, 0));  // offset (4 - 1, 3 - 1)
    EXPECT_EQ(getPixel(big, 5, 4), expected(2, 2));
    EXPECT_EQ(getPixel(big, 2, 2), 0x1234);
    EXPECT_EQ(getPixel(big, 6, 4), 0x1234);
    destroySurface(&big);

    // Smaller: the centre part is kept.
    writePicture(dir + "q.png", 5, 5);
    Surface* small = createSurface(1, 1);
    loadImage("q.png", &small);
    EXPECT_EQ(getPixel(small, 0, 0), expected(2, 2));
    destroySurface(&small);
}

TEST_P(ImageLoading, FailuresLeaveTheSlotAsItWas) {
    consoleLevel = 2;
    // Missing: one message box naming the full path, and no success line.
    Surface* s = nullptr;
    testing::internal::CaptureStderr();
    loadImage("missing.png", &s);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(s, nullptr);
    EXPECT_NE(err.find("[FAILURE] unable to load the image file " + dir + "missing.png.  Please verify"), std::string::npos);
    EXPECT_EQ(err.find("FAILURE", err.find("FAILURE") + 1), std::string::npos);

    // Damaged and oversized pictures are refused the same way.
    FILE* f = fopen((dir + "bad.png").c_str(), "wb");
    fputs("\x89PNG\r\n\x1a\n not really", f);
    fclose(f);
    writePicture(dir + "huge.png", 3001, 1);
    Surface* keep = createSurface(2, 2);
    setPixel(keep, 0, 0, 0x4321);
    Surface* before = keep;
    loadImage("bad.png", &keep);
    loadImage("huge.png", &keep);
    EXPECT_EQ(keep, before);
    EXPECT_EQ(getPixel(keep, 0, 0), 0x4321);
    std::string log;
    for (int i = CONSOLE_LINES - 1; i >= 0; i--) log += std::string(consoleText[i], strnlen(consoleText[i], CONSOLE_COLUMNS));
    EXPECT_EQ(log.find("Success"), std::string::npos);
    EXPECT_NE(log.find("[ERROR] Unable to decode picture"), std::string::npos);
    EXPECT_NE(log.find("[ERROR] Picture larger than 3000x3000"), std::string::npos);
    destroySurface(&keep);
}

INSTANTIATE_TEST_SUITE_P(Layouts, ImageLoading, ::testing::Values(LAYOUT_HORIZONTAL, LAYOUT_IPAQ));

}  // namespace
