// The display device: the frame buffer's layout, presenting the back buffer, and the gamma table
// through which loaded pictures are brightened or darkened.
#pragma once

#include <cstdint>

#include "platform/platform.h"

struct Surface;

struct DisplayInfo {
    int32_t fullscreen;
    int32_t width;
    int32_t height;
    int32_t vertical;  // 1 when the frame buffer is column-major (|xPitch| > |yPitch|)
    int32_t landscape;
    int32_t rotation;
    int32_t bitsPerPixel;
    int32_t format;
    int32_t xPitch;  // pixels between horizontally adjacent pixels (signed)
    int32_t yPitch;  // pixels between vertically adjacent pixels (signed)
    uint16_t* frameBufferStart;   // lowest address of the frame buffer
    uint16_t* frameBufferOrigin;  // pixel (0, 0)
};

extern DisplayInfo displayInfo;
extern int useBeginEndDraw;
extern int gammaValue;
extern int gammaTable[32];
extern GXKeyList defaultKeys;

void resetDisplayState();

// Opens the display on the game window. Ends the process with a "Critical" message when the
// display cannot be opened: the game cannot run without one. Its caller then goes full screen
// and sets the default key codes, the last two steps of opening.
void openDisplay();
// Fills displayInfo from the device's properties (open steps 4 to 9); used by openDisplay.
void describeDisplay(const GXDisplayProperties& properties, uint16_t* pixelZero, const char* oemName);
// Copies a screen-sized surface into the frame buffer. Returns 1.
int presentFrame(Surface* surface);
void clearSurface(Surface* surface);
void fillSurface(Surface* surface, int byteValue);
void buildGammaTable(int gamma);
