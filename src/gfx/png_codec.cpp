/*
 * Reads PNG files into tightly packed 8-bit RGB, and writes surfaces out in the same form, through
 * libpng's simplified interface. decodePng opens and closes the file around decodeOpenPng, which
 * has several ways out and leaves closing to its caller. Width and height are set only on success,
 * though the rgb vector may already have been resized when a read fails.
 */
#include "gfx/png_codec.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "gfx/color.h"
#include "gfx/surface.h"
#include "platform/regular_file.h"

namespace {
int decodeOpenPng(FILE* f, int* width, int* height, std::vector<uint8_t>* rgb);
}

int decodePng(const char* path, int* width, int* height, std::vector<uint8_t>* rgb) {
    int error = 0;
    FILE* f = openRegularFile(path, &error);
    // A file that does not exist is kept apart from one that cannot be read, because loadImage
    // answers the two differently.
    if (!f) return error == ENOENT ? PNG_DECODE_NO_FILE : PNG_DECODE_UNREADABLE;
    int result = decodeOpenPng(f, width, height, rgb);
    fclose(f);
    return result;
}

namespace {

int decodeOpenPng(FILE* f, int* width, int* height, std::vector<uint8_t>* rgb) {
    png_image image;
    memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_stdio(&image, f)) return PNG_DECODE_BAD;
    // Checked before any buffer is sized from these numbers.
    if (image.width == 0 || image.height == 0 || image.width > PNG_MAX_SIDE || image.height > PNG_MAX_SIDE) {
        png_image_free(&image);
        // png_image_free releases the decoder's state and leaves width and height readable.
        return image.width > PNG_MAX_SIDE || image.height > PNG_MAX_SIDE ? PNG_DECODE_TOO_LARGE : PNG_DECODE_BAD;
    }
    // A picture without transparency is read as RGB straight into the result; one with it as
    // RGBA, then composed onto black.
    int alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    // This also makes libpng expand grey and palette pictures. It must be set before
    // PNG_IMAGE_SIZE, which works out the byte count from the format.
    image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    // 16-bit samples are taken as stored (sRGB-encoded), not as linear light: a file without
    // gamma information would otherwise come out far too bright.
    image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    int w = (int)image.width, h = (int)image.height;
    std::vector<uint8_t> rgba(alpha ? PNG_IMAGE_SIZE(image) : 0);
    rgb->resize((size_t)w * h * 3);
    if (!png_image_finish_read(&image, nullptr, alpha ? rgba.data() : rgb->data(), 0, nullptr)) {
        png_image_free(&image);
        return PNG_DECODE_BAD;
    }
    if (alpha) {
        for (size_t i = 0; i < (size_t)w * h; i++) {
            unsigned a = rgba[i * 4 + 3];
            // A component of 200 at alpha 128 becomes 100. Alpha 0 gives black, which BLIT_KEYED
            // treats as transparent.
            for (int c = 0; c < 3; c++) (*rgb)[i * 3 + c] = (uint8_t)(rgba[i * 4 + c] * a / 255);
        }
    }
    *width = w;
    *height = h;
    return PNG_DECODE_OK;
}

}  // namespace

int saveSurfacePng(const Surface* s, const char* path) {
    std::vector<uint8_t> rgb((size_t)s->width * s->height * 3);
    for (int y = 0; y < s->height; y++)
        for (int x = 0; x < s->width; x++) {
            int r, g, b;
            unpackColor(getPixel(s, x, y), &r, &g, &b);
            uint8_t* p = &rgb[((size_t)y * s->width + x) * 3];
            // Repeating the top bits at the bottom stretches 0..31 over 0..255: 31 gives 255 and
            // 16 gives 132. Shifting right by 3 gives the same five bits back.
            p[0] = (uint8_t)((r << 3) | (r >> 2));
            p[1] = (uint8_t)((g << 3) | (g >> 2));
            p[2] = (uint8_t)((b << 3) | (b >> 2));
        }
    png_image image;
    memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = (png_uint_32)s->width;
    image.height = (png_uint_32)s->height;
    image.format = PNG_FORMAT_RGB;
    int ok = png_image_write_to_file(&image, path, 0, rgb.data(), 0, nullptr);
    png_image_free(&image);
    return ok ? 1 : 0;
}
