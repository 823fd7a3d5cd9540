// Desktop presentation of the emulated screen (see sdl_present.cpp).
#pragma once

#include <cstdint>

struct SDL_Window;

// Where the 240 x 320 screen lies in the window surface: a whole scale, the top-left corner in
// pixels, and the surface pixels per window point (above 1 on high-density displays).
struct View {
    int scale;
    int x, y;
    float pixelsPerPoint;
};

// The largest whole scale that fits pixelW x pixelH, centred; pointW is the window's width in
// points (the unit of mouse positions).
View fitView(int pixelW, int pixelH, int pointW);
// A rectangle of the screen in pixels: columns x0 to x1 and rows y0 to y1, the ends exclusive.
struct FrameBand {
    int x0, y0, x1, y1;
};
// Changed rows fewer than BAND_MERGE_GAP unchanged rows apart share a band: a band more is a
// request more to the display server or a put more into the canvas, a row more a row more to
// convert and send.
enum { MAX_FRAME_BANDS = 8, BAND_MERGE_GAP = 8 };
const FrameBand WHOLE_FRAME = {0, 0, 240, 320};
const uint32_t ALL_GROUPS = 0x3FFFFFFFu;  // the 30 groups of eight columns of a screen row

// A bit for each group of eight columns of a 240-pixel screen row (bit g: columns 8g to 8g + 7)
// where the row differs from the row shown.
uint32_t changedGroups(const uint16_t* row, const uint16_t* shownRow);
// Brings shown up to date with the row-major frame, sets rowGroups[y] to the changedGroups of
// each of its 320 rows, and writes to bands at most maxBands rectangles (in whole groups of
// columns) that together hold every changed pixel. Changed rows with fewer than mergeGap
// unchanged rows between them share a rectangle, and the last one takes in whatever would need
// more. Returns how many were written: 0 when the frame is the one shown.
int changedBands(const uint16_t* rowMajor, uint16_t* shown, uint32_t* rowGroups, FrameBand* bands, int maxBands,
                 int mergeGap);
// Writes the band of the row-major 240 x 320 frame scaled by a whole factor into 32-bit pixels,
// outPitch pixels apart per row, out being where screen pixel (0, 0) goes, each colour through
// table (indexed by the RGB565 value). Nothing outside the band, scaled, is written.
void scaleFrame(const uint16_t* rowMajor, const FrameBand& band, uint32_t* out, int outPitch, int scale,
                const uint32_t* table);
// RGB565 widened to 0x00RRGGBB (each component's top bits repeated below it), with alpha's bits.
uint32_t xrgbColor(uint16_t rgb565, uint32_t alpha);
// scaleFrame for a table of xrgbColor(p, alpha): the colours are worked out, eight at a time
// where the processor can, instead of looked up. The band's columns may be widened to whole
// groups of eight, which shows the same frame. With rowGroups (as changedBands sets it), only
// the groups of eight columns whose bit is set in their row are written.
void scaleFrameXrgb(const uint16_t* rowMajor, const FrameBand& band, const uint32_t* rowGroups, uint32_t* out,
                    int outPitch, int scale, uint32_t alpha);
// RGB565 widened as xrgbColor does, as the bytes R, G, B, 255 a canvas's image data holds.
uint32_t canvasColor(uint16_t rgb565);
// Brings rgba (canvasColor of each pixel) and shown (the frame it was made from) up to date with
// the row-major frame, converting only the groups of eight pixels that differ from shown, or
// every pixel when all is set. Writes to bands the rectangles of changedBands (the whole frame
// when all is set) and returns how many: 0, with nothing written, when the frame is the one
// shown.
int updateCanvasFrame(const uint16_t* rowMajor, uint16_t* shown, uint32_t* rgba, int all, FrameBand* bands);
// A window position in points to a screen pixel, offset being the screen's corner in pixels.
int viewToScreen(const View& view, int windowPoint, int offset);

// Whether a GPU may draw for GL: a DRI device (or NVIDIA's control device) that this user can
// open, unless alwaysSoftware (the value of LIBGL_ALWAYS_SOFTWARE) asks for software. Without
// one the only GL is a software rasteriser, so the window surface is used without loading GL at
// all: a GL library once loaded stays in memory with its threads.
int gpuMayDraw(const char* alwaysSoftware, const char* driFolder, const char* nvidiaControl);

// Picks the way to present for the window: a vsynced GPU renderer, or the window surface where
// the only renderer would draw on the CPU. 1 on success.
int presenterOpen(SDL_Window* window);
void presenterClose();
// Shows a row-major 240 x 320 RGB565 frame and waits for the display's next frame where the
// present itself does not.
void presenterShow(const uint16_t* rowMajor);
// The next present waits until this reading of the counter (in microseconds) where presenting
// does not wait for the display itself.
void presenterPaceTo(int64_t counterMicros);
// The next present redraws the whole window, bars included (after it was uncovered or resized).
void presenterRedrawAll();
// A screen pixel's centre as a position in the window (where the mouse pointer goes to show it).
void presenterWindowPoint(int screenX, int screenY, int* windowX, int* windowY);
// A mouse position in the window to screen pixels.
int presenterScreenX(int windowX);
int presenterScreenY(int windowY);
