/*
 * Saves the back buffer as a numbered BMP file. A trial open settles which of two folders is used,
 * then the headers are built byte by byte, the pixels are converted into one block and everything
 * is written in file order. The platform is told of the picture only once all the data is written
 * and the file has closed without error.
 */
#include "gfx/screenshot.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/loop_state.h"
#include "core/paths.h"
#include "gfx/color.h"
#include "gfx/display.h"
#include "gfx/surface.h"
#include "platform/platform.h"

int screenshotCounter = 0;

void resetScreenshots() { screenshotCounter = 0; }

namespace {

// An empty HOME counts as unset and gives the current directory. The result may point into the
// environment, so it must not be freed or changed.
const char* homeFolder() {
    const char* home = getenv("HOME");
    return home && *home ? home : ".";
}

// BMP fields are little-endian; writing single bytes gives that order on any machine, so 0x1234 is
// stored as 34 12.
void put16(unsigned char* p, unsigned v) {
    p[0] = (unsigned char)(v & 0xFF);
    p[1] = (unsigned char)((v >> 8) & 0xFF);
}

void put32(unsigned char* p, unsigned v) {
    put16(p, v & 0xFFFF);
    put16(p + 2, v >> 16);
}

}  // namespace

void screenshotCardFolder(char* buffer, size_t size) {
    const char* pictures = getenv("XDG_PICTURES_DIR");
    if (pictures && *pictures) snprintf(buffer, size, "%s/", pictures);
    else snprintf(buffer, size, "%s/Pictures/", homeFolder());
}

// Without a pictures folder the shots go with the player's other files, not loose in the home.
void screenshotMemoryFolder(char* buffer, size_t size) { snprintf(buffer, size, "%s", UserDataDir); }

void saveScreenshot() {
    // A key can arrive while start-up drains messages, before there is a frame to save.
    if (!backBuffer) return;
    char folder[PATH_SIZE], path[PATH_SIZE + 64];
    screenshotCardFolder(folder, sizeof folder);
    snprintf(path, sizeof path, "%s%s%d.BMP", folder, "Zapblok", screenshotCounter);
    // This open tests that the folder can be written to. It also creates the file, or empties an
    // existing one of the same number.
    FILE* test = fopen(path, "wb");
    if (!test) {
        // Without the first folder the names cycle through 0 to 3.
        screenshotCounter &= 3;
        screenshotMemoryFolder(folder, sizeof folder);
        snprintf(path, sizeof path, "%s%s%d.BMP", folder, "Zapblok", screenshotCounter);
        test = fopen(path, "wb");
        if (!test) return;
    }
    fclose(test);
    // Counted before the picture is written, so a later failure still uses up the number. In the
    // second folder a counter of 4 is masked to 0, and the fifth shot replaces the first.
    screenshotCounter++;

    int w = displayInfo.width, h = displayInfo.height;
    // BMP rows are padded to a multiple of four bytes: 241 pixels take 723 bytes and are stored in
    // 724.
    int stride = (3 * w + 3) & ~3;
    unsigned char fileHeader[14] = {0};
    unsigned char infoHeader[40] = {0};
    fileHeader[0] = 'B';
    fileHeader[1] = 'M';
    put32(fileHeader + 2, 0);
    // The pixels begin right after the two headers, 14 + 40 = 54 bytes in.
    put32(fileHeader + 10, 54);
    put32(infoHeader + 0, 40);
    put32(infoHeader + 4, (unsigned)w);
    // A positive height means the bottom row is stored first, which is why the loop below maps row
    // n to y = h - 1 - n.
    put32(infoHeader + 8, (unsigned)h);
    put16(infoHeader + 12, 1);
    put16(infoHeader + 14, 24);
    put32(infoHeader + 16, 0);
    put32(infoHeader + 20, (unsigned)(stride * h));
    put32(infoHeader + 24, 2952);
    put32(infoHeader + 28, 2952);

    FILE* f = fopen(path, "wb");
    if (!f) {
        printf("Error opening file %s\n", path);
        return;
    }
    if (fwrite(fileHeader, 1, 14, f) < 14) {
        printf("Error writing bitmap file header\n");
        fclose(f);
        return;
    }
    if (fwrite(infoHeader, 1, 40, f) < 40) {
        printf("Error writing bitmap info header\n");
        fclose(f);
        return;
    }
    // Zeroed memory, so the padding bytes at the end of each row are written as 0.
    unsigned char* pixels = (unsigned char*)calloc((size_t)stride * h, 1);
    if (!pixels) {
        printf("Error allocating memory \n");
        fclose(f);
        return;
    }
    for (int n = 0; n < h; n++) {
        int y = h - 1 - n;
        for (int x = 0; x < w; x++) {
            int r, g, b;
            unpackColor(getPixel(backBuffer, x, y), &r, &g, &b);
            unsigned char* p = pixels + (size_t)n * stride + 3 * x;
            // BMP stores blue, green, red. Full intensity comes out as 31 x 8 = 248, not the 255
            // that saveSurfacePng produces.
            p[0] = (unsigned char)(b * 8);
            p[1] = (unsigned char)(g * 8);
            p[2] = (unsigned char)(r * 8);
        }
    }
    int written = fwrite(pixels, 1, (size_t)stride * h, f) == (size_t)stride * h;
    if (!written) printf("Error writing bitmap data\n");
    free(pixels);
    // Buffered data may reach the disk only on closing, so the result of fclose counts as part of
    // the write.
    if (fclose(f) == 0 && written) platformPictureSaved(path);
}
