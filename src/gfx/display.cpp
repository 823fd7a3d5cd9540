/*
 * Turns the device's display properties into one layout record, copies finished frames out by it,
 * and builds the gamma table. openDisplay learns the address of pixel (0, 0) from one empty draw
 * and passes it to describeDisplay, which fills displayInfo. presentFrame relies on those pitches
 * and pointers, so the display must be opened first. gammaTable stands apart: rebuilding it does
 * not change pixels already stored.
 */
#include "gfx/display.h"

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "core/console.h"
#include "core/loop_state.h"
#include "gfx/surface.h"

DisplayInfo displayInfo;
int useBeginEndDraw = 1;
int gammaValue = 0;
int gammaTable[32];
GXKeyList defaultKeys;

void resetDisplayState() {
    displayInfo = DisplayInfo();
    useBeginEndDraw = 1;
    defaultKeys = GXKeyList();
    buildGammaTable(128);
}

void describeDisplay(const GXDisplayProperties& p, uint16_t* pixelZero, const char* oemName) {
    displayInfo.width = (int32_t)p.cxWidth;
    displayInfo.height = (int32_t)p.cyHeight;
    // The device gives pitches in bytes; half of that is a step in 16-bit pixels, so 480 becomes
    // 240.
    displayInfo.xPitch = p.cbxPitch >> 1;
    displayInfo.yPitch = p.cbyPitch >> 1;
    displayInfo.bitsPerPixel = p.cBPP;
    displayInfo.format = (int32_t)p.ffFormat;
    displayInfo.landscape = 0;
    displayInfo.vertical = 0;
    displayInfo.frameBufferOrigin = pixelZero;
    displayInfo.frameBufferStart = pixelZero;

    if (strcmp(oemName, "Compaq iPAQ H3800") == 0) {
        // This device reports its display wrongly: its real layout is column-major, mirrored in x.
        buildGammaTable(200);
        consoleLog(1, "Adjusting gamma for iPAQ3800\n");
        useBeginEndDraw = 0;
        displayInfo.xPitch = -320;
        displayInfo.yPitch = 1;
        displayInfo.width = 240;
        displayInfo.height = 320;
        displayInfo.bitsPerPixel = 16;
        displayInfo.format = 0xA8;
        // The device's frame buffer sits at a fixed hardware address; our platform says where.
        displayInfo.frameBufferOrigin = gxDeviceFrameBuffer();
        displayInfo.frameBufferStart = displayInfo.frameBufferOrigin;
    }

    displayInfo.vertical = std::abs(displayInfo.xPitch) > std::abs(displayInfo.yPitch) ? 1 : 0;
    displayInfo.fullscreen = 0;
    // With a negative pitch, pixel (0, 0) is not at the lowest address. An xPitch of -320 and a
    // width of 240 move the start back 320 * 239 = 76480 pixels.
    if (displayInfo.xPitch < 0) displayInfo.frameBufferStart += (ptrdiff_t)displayInfo.xPitch * (displayInfo.width - 1);
    if (displayInfo.yPitch < 0) displayInfo.frameBufferStart += (ptrdiff_t)displayInfo.yPitch * (displayInfo.height - 1);
    displayInfo.rotation = 0;
}

void openDisplay() {
    if (!gxOpenDisplay(GX_FULLSCREEN)) {
        consolePrint(1, "CRITICAL: GX Failed to Init", CONSOLE_RED);
        platformMessageBox("Unable to open the display.", "Critical", MB_OK);
        exit(1);
    }
    gxOpenInput();
    GXDisplayProperties properties = gxGetDisplayProperties();
    defaultKeys = gxGetDefaultKeys(GX_NORMALKEYS);
    uint16_t* pixelZero = (uint16_t*)gxBeginDraw();
    gxEndDraw();
    describeDisplay(properties, pixelZero, platformOemInfo());
    if (displayInfo.bitsPerPixel < 12)
        platformMessageBox("Displays less than 12 bits not supported", "Critical", MB_OK);
}

int presentFrame(Surface* s) {
    if (quitRequested) return 1;
    if (frameBufferUnread) {
        gxShowFrame();
        return 1;
    }
    if (framesShownFromRows && s->origin == s->pixelBlock && s->xStep == 1 && s->yStep == displayInfo.width &&
        s->width == displayInfo.width && s->height == displayInfo.height) {
        platformShowFrame(s->origin);  // one copy of the frame fewer
        return 1;
    }
    if (useBeginEndDraw) gxBeginDraw();
    if (displayInfo.vertical == 1 || displayInfo.yPitch == displayInfo.width) {
        // The surface has the frame buffer's exact byte layout: one copy.
        memcpy(displayInfo.frameBufferStart, s->pixelBlock, (size_t)displayInfo.width * displayInfo.height * 2);
    } else {
        // Rows lie yPitch apart here, so each is copied alone. Within a row the pixels must be
        // adjacent in both buffers (xPitch and xStep of 1).
        for (int y = 0; y < displayInfo.height; y++)
            memcpy(displayInfo.frameBufferOrigin + (ptrdiff_t)y * displayInfo.yPitch, s->origin + (ptrdiff_t)y * s->yStep,
                   (size_t)s->width * 2);
    }
    if (useBeginEndDraw) gxEndDraw();
    gxShowFrame();
    return 1;
}

void clearSurface(Surface* s) { memset(s->pixelBlock, 0, (size_t)s->width * s->height * 2); }

// Both bytes of a pixel get the same value: 0x12 fills with 0x1212.
void fillSurface(Surface* s, int byteValue) {
    memset(s->pixelBlock, byteValue & 0xFF, (size_t)s->width * s->height * 2);
}

// A higher g gives a smaller exponent e and so brighter middle tones. With g = 200, e is 56 / 129,
// about 0.434, and entry 8 becomes (int)(76 / 4.44) = 17. Entry 31 becomes 30, since both casts
// cut downwards. Any g below 256 keeps e positive, so entry 0 stays 0.
void buildGammaTable(int g) {
    gammaValue = g;
    double e = ((255.0 - g) + 1.0) * (1 / 129.0);
    for (int i = 0; i < 32; i++) {
        int t = (int)(pow((double)i, e) * 31.0);
        gammaTable[i] = (int)(t / pow(31.0, e));
    }
}
