/*
 * Writes small PNG files into a temporary folder and checks what the loader and the decoder make
 * of them. The fixture picks a layout and points DataDir at that folder, so tests hand loadImage
 * bare names and compare surface pixels with expected(), which predicts the colours of the pattern
 * writePicture drew. loadImage meets an empty slot, an existing surface and files it must refuse.
 * The last test skips surfaces and calls decodePng on 8-bit and 16-bit copies of the same samples.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <png.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/console.h"
#include "gfx/color.h"
#include "gfx/display.h"
#include "gfx/image.h"
#include "gfx/png_codec.h"
#include "gfx/surface.h"
#include "shell/main_loop.h"
#include "test_support.h"

namespace {

// A picture whose pixel (x, y) has red 8x, green 8y and blue 200.
void writePicture(const std::string& path, int w, int h) {
    std::vector<uint8_t> rgb((size_t)w * h * 3);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            uint8_t* p = &rgb[((size_t)y * w + x) * 3];
            // 8 * x fits a byte up to x = 31 and wraps beyond; of the pictures here only the
            // 3001-wide one gets that far, and its pixels are never compared.
            p[0] = (uint8_t)(8 * x);
            p[1] = (uint8_t)(8 * y);
            p[2] = 200;
        }
    png_image image;
    // libpng's simplified API needs the struct zeroed before version and the other fields are set.
    memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = (png_uint_32)w;
    image.height = (png_uint_32)h;
    image.format = PNG_FORMAT_RGB;
    // The row stride 0 means tightly packed rows. A failed ASSERT leaves only this helper, and the
    // calling test runs on.
    ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr));
}

// Dropping the three low bits turns the stored 8x back into x, 8y into y and 200 into 25, so
// picture coordinates serve directly as colour channels.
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
    // A null slot asks loadImage to create a surface of the picture's own size; a surface already
    // there is drawn into instead.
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
    // The table must be built before the load, because the colours are converted as the picture is
    // read in.
    buildGammaTable(80);
    Surface* s = nullptr;
    loadImage("p.png", &s);
    EXPECT_EQ(getPixel(s, 3, 2), packGammaColor(3, 2, 25));
    // The mask keeps the red field, which is 0 at x = 0. The whole pixel would not be 0, since
    // blue is 200 everywhere.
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
    // The 3 x 3 picture covers x 3 to 5 and y 2 to 4, so this pixel and the next one checked lie
    // just outside its left and right edges.
    EXPECT_EQ(getPixel(big, 2, 2), 0x1234);
    EXPECT_EQ(getPixel(big, 6, 4), 0x1234);
    destroySurface(&big);

    // Smaller: the centre part is kept.
    writePicture(dir + "q.png", 5, 5);
    // The offset is 1 / 2 - 5 / 2 = -2 both ways, so picture pixel (2, 2) lands on the only
    // surface pixel.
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
    // Searching again from just past the first match proves that the failure was told once.
    EXPECT_EQ(err.find("FAILURE", err.find("FAILURE") + 1), std::string::npos);

    // Damaged and oversized pictures are refused the same way.
    FILE* f = fopen((dir + "bad.png").c_str(), "wb");
    // The PNG signature is valid but no proper chunk follows, so the file passes for a PNG until
    // its contents are decoded.
    fputs("\x89PNG\r\n\x1a\n not really", f);
    fclose(f);
    // One pixel over the width limit; a height of 1 keeps the file tiny.
    writePicture(dir + "huge.png", 3001, 1);
    Surface* keep = createSurface(2, 2);
    setPixel(keep, 0, 0, 0x4321);
    // The address shows whether the slot was replaced, and the marked pixel whether the surface
    // was drawn on.
    Surface* before = keep;
    // A FIFO at a picture's name once made the loader wait for a writer for ever.
    ASSERT_EQ(mkfifo((dir + "fifo.png").c_str(), 0644), 0);
    testing::internal::CaptureStderr();
    // Two rounds make six failed loads, yet three lines are expected below: one for each file,
    // none for a repeat.
    for (int i = 0; i < 2; i++)
        for (const char* name : {"bad.png", "huge.png", "fifo.png"}) loadImage(name, &keep);
    // Damaged shipped data is told on stderr in every run, once per file.
    err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(countOccurrences(err, "zapblok: " + dir + "bad.png: damaged picture, not decoded\n"), 1) << err;
    EXPECT_EQ(countOccurrences(err, "zapblok: " + dir + "huge.png: picture larger than 3000x3000"), 1) << err;
    EXPECT_EQ(countOccurrences(err, "zapblok: " + dir + "fifo.png: cannot be read"), 1) << err;
    EXPECT_EQ(countOccurrences(err, "\n"), 3) << err;
    EXPECT_EQ(keep, before);
    EXPECT_EQ(getPixel(keep, 0, 0), 0x4321);
    std::string log;
    // A console row may fill all its columns without a terminator, so strnlen bounds the read.
    for (int i = CONSOLE_LINES - 1; i >= 0; i--) log += std::string(consoleText[i], strnlen(consoleText[i], CONSOLE_COLUMNS));
    EXPECT_EQ(log.find("Success"), std::string::npos);
    EXPECT_NE(log.find("[ERROR] Unable to decode picture"), std::string::npos);
    EXPECT_NE(log.find("[ERROR] Picture larger than 3000x3000"), std::string::npos);
    destroySurface(&keep);
}

// A 16-bit picture without gamma or colour-space chunks, written through libpng's full API
// (the simplified one marks 16-bit files as linear). Each 8-bit sample v is stored as v * 257.
void writeSixteenBitPicture(const std::string& path, int w, int h, int colorType, int channels,
                            const std::vector<uint8_t>& samples) {
    FILE* f = fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    // With no error handlers given and no setjmp here, a libpng error would abort the whole test
    // program.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, f);
    png_set_IHDR(png, info, (png_uint_32)w, (png_uint_32)h, 16, colorType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<uint8_t> row((size_t)w * channels * 2);
    for (int y = 0; y < h; y++) {
        // Writing v into both bytes gives v * 256 + v, so 54 becomes 0x3636, and the byte order
        // cannot matter.
        for (int i = 0; i < w * channels; i++) row[2 * i] = row[2 * i + 1] = samples[(size_t)y * w * channels + i];
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    fclose(f);
}

TEST(PngDecoding, SixteenBitFilesReadAsTheirEightBitEquivalents) {
    resetGameForTest();
    std::string dir = makeTempDir("png16");
    const int w = 4, h = 2;
    struct Case {
        const char* name;
        int colorType, channels, format;
    } cases[] = {{"rgb", PNG_COLOR_TYPE_RGB, 3, PNG_FORMAT_RGB},
                 {"rgba", PNG_COLOR_TYPE_RGB_ALPHA, 4, PNG_FORMAT_RGBA},
                 {"grey", PNG_COLOR_TYPE_GRAY, 1, PNG_FORMAT_GRAY}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> samples((size_t)w * h * c.channels);
        // The cast wraps the samples round the byte range: i = 7 gives 257, stored as 1.
        for (size_t i = 0; i < samples.size(); i++) samples[i] = (uint8_t)(54 + 29 * i);
        // The first pixel is opaque so that its colour must come back unchanged; the other seven
        // get partial alpha, such as 60 for the second and 300 - 256 = 44 for the sixth.
        if (c.channels == 4)
            for (size_t i = 3; i < samples.size(); i += 4) samples[i] = i == 3 ? 255 : (uint8_t)(60 * (i / 4));
        std::string eight = dir + c.name + "8.png", sixteen = dir + c.name + "16.png";
        png_image image;
        memset(&image, 0, sizeof image);
        image.version = PNG_IMAGE_VERSION;
        image.width = w;
        image.height = h;
        image.format = (png_uint_32)c.format;
        ASSERT_TRUE(png_image_write_to_file(&image, eight.c_str(), 0, samples.data(), 0, nullptr));
        writeSixteenBitPicture(sixteen, w, h, c.colorType, c.channels, samples);

        int w8 = 0, h8 = 0, w16 = 0, h16 = 0;
        std::vector<uint8_t> rgb8, rgb16;
        ASSERT_EQ(decodePng(eight.c_str(), &w8, &h8, &rgb8), PNG_DECODE_OK);
        ASSERT_EQ(decodePng(sixteen.c_str(), &w16, &h16, &rgb16), PNG_DECODE_OK);
        EXPECT_EQ(w16, w);
        EXPECT_EQ(h16, h);
        // Pins a known value, since the comparison below would also pass if both files were
        // misread alike.
        EXPECT_EQ(rgb16[0], 54);  // the first sample, opaque, as stored
        EXPECT_EQ(rgb16, rgb8);
    }
}

// Runs every ImageLoading test once per layout; the PngDecoding test takes no parameter and runs
// once.
INSTANTIATE_TEST_SUITE_P(Layouts, ImageLoading, ::testing::Values(LAYOUT_HORIZONTAL, LAYOUT_IPAQ));

}  // namespace
