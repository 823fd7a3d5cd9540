/*
 * Loads one picture: builds its path, has decodePng produce 8-bit RGB rows, reports any failure,
 * and writes the pixels into a surface as packed colours. A missing file gets a message box, while
 * other failures go to the console and tellBadDataFile. The slot is not touched until decoding has
 * succeeded. Gamma is baked into the stored pixels, so a later buildGammaTable affects only
 * pictures loaded after it.
 */
#include "gfx/image.h"

#include <cstddef>
#include <cstdio>
#include <vector>

#include "core/console.h"
#include "core/paths.h"
#include "gfx/color.h"
#include "gfx/png_codec.h"
#include "gfx/surface.h"
#include "platform/platform.h"
#include "platform/regular_file.h"

void loadImage(const char* name, Surface** slot) {
    char path[PATH_SIZE + 256];
    snprintf(path, sizeof path, "%s%s", DataDir, name);
    consoleLog(2, "Pic[");
    consolePrint(2, path, CONSOLE_GREEN);
    consoleLog(2, "].");

    int w = 0, h = 0;
    std::vector<uint8_t> rgb;
    int result = decodePng(path, &w, &h, &rgb);
    if (result == PNG_DECODE_NO_FILE) {
        // This is 256 bytes more than path, enough for the fixed wording, so the path is shown in
        // full.
        char message[PATH_SIZE + 512];
        snprintf(message, sizeof message,
                 "unable to load the image file %s.  Please verify that the file exists and is in the correct "
                 "directory.  Also verify that there is enough program memory available to load the image.",
                 path);
        platformMessageBox(message, "FAILURE", MB_OK);
        return;
    }
    if (result != PNG_DECODE_OK) {
        // A damaged or oversized picture is refused; the caller keeps what its slot held.
        consolePrint(1, result == PNG_DECODE_TOO_LARGE ? "[ERROR] Picture larger than 3000x3000: "
                                                        : "[ERROR] Unable to decode picture: ",
                     CONSOLE_RED);
        consolePrint(1, path, CONSOLE_RED);
        consolePrint(1, "\n", CONSOLE_RED);
        const char* why = result == PNG_DECODE_TOO_LARGE ? "picture larger than 3000x3000, not loaded"
                          : result == PNG_DECODE_UNREADABLE ? "cannot be read (not a regular file, or no permission)"
                                                            : "damaged picture, not decoded";
        tellBadDataFile(path, why);
        return;
    }

    if (!*slot) *slot = createSurface(w, h);
    Surface* s = *slot;
    // The picture's middle goes on the surface's centre point: with centerX 120 and w = 100,
    // columns start at 70. A picture larger than the surface can give negative offsets.
    int offsetX = s->centerX - (w >> 1), offsetY = s->centerY - (h >> 1);
    // Each channel is cut to five bits, then mapped through the gamma in force now.
    for (int y = 0; y < h; y++) {
        const uint8_t* p = &rgb[(size_t)y * w * 3];
        int sy = y + offsetY;
        // The direct write has no bounds test, so the whole row must fit; other rows go pixel by
        // pixel through setPixel.
        if (s->xStep == 1 && sy >= 0 && sy < s->height && offsetX >= 0 && offsetX + w <= s->width) {
            // A whole row inside a row-major surface: written straight along it.
            uint16_t* row = s->origin + (ptrdiff_t)sy * s->yStep + offsetX;
            // The shift by 3 also keeps the indexes inside gammaTable's 32 entries: 255 gives 31.
            for (int x = 0; x < w; x++, p += 3) row[x] = (uint16_t)packGammaColor(p[0] >> 3, p[1] >> 3, p[2] >> 3);
            continue;
        }
        for (int x = 0; x < w; x++, p += 3)
            setPixel(s, x + offsetX, sy, packGammaColor(p[0] >> 3, p[1] >> 3, p[2] >> 3));
    }
    consoleLog(2, "Success\n");
}
