// A PNG picture. An input with the PNG signature is a file as it stands; libpng refuses most
// mutated files on their checksums, so any other input makes a valid picture instead, of a size
// drawn from its first bytes, often right around the 3000 x 3000 limit.
#include <png.h>

#include <cstring>
#include <vector>

#include "fuzz_support.h"
#include "gfx/image.h"
#include "gfx/png_codec.h"
#include "gfx/surface.h"

namespace {

// A side: small, or within a few pixels of the limit.
int side(int nearLimit, uint8_t amount) { return nearLimit ? PNG_MAX_SIDE - 4 + amount % 9 : 1 + amount % 64; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzSetUp();
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size < 6 || memcmp(data, signature, size < 8 ? size : 8) == 0) {
        fuzzWriteFile("pic.png", data, size);
    } else {
        // One side near the limit half of the time, both (a slow run) one time in 32.
        int pick = data[1] & 31;
        int w = side(pick == 0 || (pick >= 1 && pick <= 8), data[2]);
        int h = side(pick == 0 || (pick >= 9 && pick <= 16), data[3]);
        png_image image = png_image();
        image.version = PNG_IMAGE_VERSION;
        image.width = (png_uint_32)w;
        image.height = (png_uint_32)h;
        // Big pictures in grey, and all written fast: compressing millions of pixels well
        // would take most of each run.
        image.format = (data[4] & 1) && w * h < 100000 ? PNG_FORMAT_RGBA : PNG_FORMAT_GRAY;
        image.flags = PNG_IMAGE_FLAG_FAST;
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
