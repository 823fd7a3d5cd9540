// A PNG picture. An input starting with an odd byte is a file as it stands; libpng refuses most
// mutated files on their checksums, so an even first byte makes a valid picture instead, of a
// size drawn from the next bytes, often right around the 3000 x 3000 limit.
#include <png.h>

#include <vector>

#include "fuzz_support.h"
#include "gfx/image.h"
#include "gfx/png_codec.h"
#include "gfx/surface.h"

namespace {

// A side: small, or (one time in four) within a few pixels of the limit.
int side(uint8_t pick, uint8_t amount) {
    if ((pick & 3) == 0) return PNG_MAX_SIDE - 4 + amount % 9;
    return 1 + amount % 64;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzSetUp();
    if (size == 0) return 0;
    if (data[0] & 1) {
        fuzzWriteFile("pic.png", data + 1, size - 1);
    } else {
        if (size < 6) return 0;
        int w = side(data[1], data[2]), h = side(data[1] >> 2, data[3]);
        png_image image = png_image();
        image.version = PNG_IMAGE_VERSION;
        image.width = (png_uint_32)w;
        image.height = (png_uint_32)h;
        image.format = (data[4] & 1) ? PNG_FORMAT_RGBA : PNG_FORMAT_GRAY;
        size_t bytes = (size_t)w * h * PNG_IMAGE_PIXEL_SIZE(image.format);
        std::vector<uint8_t> pixels(bytes);
        for (size_t i = 0; i < bytes; i++) pixels[i] = data[5 + i % (size - 5)];  // the rest, repeated
        if (!png_image_write_to_file(&image, (fuzzFolder() + "pic.png").c_str(), 0, pixels.data(), 0, nullptr))
            fuzzFail("writing a picture", __FILE__, __LINE__);
        Surface* s = nullptr;
        loadImage("pic.png", &s);
        FUZZ_CHECK((s != nullptr) == (w <= PNG_MAX_SIDE && h <= PNG_MAX_SIDE));
        if (s) FUZZ_CHECK(s->width == w && s->height == h);
        if (s) destroySurface(&s);
        return 0;
    }
    Surface* s = nullptr;
    loadImage("pic.png", &s);
    if (s) {
        FUZZ_CHECK(s->width >= 1 && s->width <= PNG_MAX_SIDE && s->height >= 1 && s->height <= PNG_MAX_SIDE);
        destroySurface(&s);
    }
    // Drawn into an existing surface, centred, the picture is clipped to it.
    Surface* into = createSurface(17, 9);
    loadImage("pic.png", &into);
    FUZZ_CHECK(into && into->width == 17 && into->height == 9);
    destroySurface(&into);
    return 0;
}
