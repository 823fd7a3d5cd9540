/*
 * Shows the key bindings on a draggable page and changes them. A tap is turned into page
 * coordinates and selects a row through controlRowAt; the next key press then overwrites that
 * row's keyBindings entry and clears selectedControl. Drawing and hit testing both take their
 * positions from rowBaseline, so the layout can change in one place. The only exit handled here is
 * a tap on the label far to the right.
 */
#include "screens/controls_screen.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/flow_state.h"
#include "core/input_state.h"
#include "core/loop_state.h"
#include "core/mode_request.h"
#include "core/random.h"
#include "gfx/color.h"
#include "gfx/display.h"
#include "gfx/font.h"
#include "gfx/image.h"
#include "gfx/surface.h"
#include "platform/platform.h"
#include "screens/backgrounds.h"
#include "screens/mode_machine.h"
#include "sound/mixer.h"
#include "sound/sample_bank.h"

int selectedControl = -1;

namespace {

Surface* controlsBackground;  // "bg.png"

const char* const keyNames[KEY_COUNT] = {"Up", "Down", "Left", "Right", "Action1", "Escape", "Screenshot", "Suspend"};

// The hidden way back: a label off the first screen, reached only by dragging the page.
enum { CHEAT_X = 400, CHEAT_Y = 300, CHEAT_HALF_W = 35 };
const char* const cheatLabel = "CHEAT #2";

int rowPitch() { return lineHeight(FONT_TICKERTAPE) + 5; }

// Baseline of row l on the page.
int rowBaseline(int l) { return (l + 2) * rowPitch() + 20; }

void drawRow(int l, int sx, int sy) {
    char code[24];
    // The width of 2 pads with a space, so code 8 shows as "[0x 8]". Even eight hex digits fit the
    // buffer.
    snprintf(code, sizeof code, "[0x%2x]", (unsigned)keyBindings[l]);
    int codeW = textWidth(code, FONT_TICKERTAPE), y = rowBaseline(l) - sy;
    if (l != selectedControl) {
        drawText(backBuffer, keyNames[l], 5 - sx, y, FONT_TICKERTAPE);
        drawText(backBuffer, code, 240 - codeW - 5 - sx, y, FONT_TICKERTAPE);
        return;
    }
    // The waiting row jitters and pulses, with the prompt at the top of the page.
    int jx = gameRand() & 1, jy = gameRand() & 1;
    // The middle component climbs from 0 to 31 over 32 updates, then drops back.
    int color = packColor(31, updateTick & 31, 31);
    drawTextColored(backBuffer, keyNames[l], 5 + jx - sx, y + jy, FONT_TICKERTAPE, color);
    const char* prompt[3] = {"Press desired", keyNames[l], "Button"};
    const int promptColor[3] = {packColor(31, 31, 31), packColor(31, 0, 0), packColor(31, 31, 31)};
    for (int i = 0; i < 3; i++)
        drawSmallText(backBuffer, prompt[i], 120 - 3 * (int)strlen(prompt[i]) - sx, 30 + 7 * i - sy, promptColor[i]);
    drawTextColored(backBuffer, code, 240 + jx - codeW - 5 - sx, y + jy, FONT_TICKERTAPE, color);
}

void drawCheatLabel(int sx, int sy) {
    drawConsoleText(cheatLabel, CHEAT_X - 3 * (int)strlen(cheatLabel) - sx, CHEAT_Y - sy, 1);
    for (int l = -CHEAT_HALF_W; l <= CHEAT_HALF_W; l++) {
        // The brightness ramp repeats every 16 pixels and moves one pixel left per update, as a
        // growing tick shifts it.
        brightenPixel(backBuffer, CHEAT_X + l - sx, CHEAT_Y - 4 - sy, (l + updateTick) & 15);
        brightenPixel(backBuffer, CHEAT_X + l - sx, CHEAT_Y + 8 - sy, (l + updateTick) & 15);
    }
}

void tap() {
    // The scroll is added because rows and label are placed on the page, not on the screen.
    int px = stylusX + scrollX, py = stylusY + scrollY;
    int row = controlRowAt(px, py);
    // A tap outside the rows leaves an earlier selection waiting.
    if (row >= 0) selectedControl = row;
    if (px > CHEAT_X - CHEAT_HALF_W && px < CHEAT_X + CHEAT_HALF_W && py > CHEAT_Y - 5 && py < CHEAT_Y + 8)
        nextMode = MODE_MAIN_MENU;
    playSample(SAMPLE_CLICK);
}

}  // namespace

void resetControlsScreen() {
    selectedControl = -1;
    destroySurface(&controlsBackground);
}

int controlRowAt(int pageX, int pageY) {
    if (pageX <= 0 || pageX >= 240) return -1;
    int L = lineHeight(FONT_TICKERTAPE);
    for (int i = 0; i < KEY_COUNT; i++) {
        int baseline = rowBaseline(i);
        // With a line height of 15, row 0 takes 46 to 64 and row 1 takes 66 to 84.
        if (pageY > baseline - L && pageY < baseline + 5) return i;
    }
    return -1;
}

void enterControls() {
    loadImage("bg.png", &controlsBackground);
    scrollX = 0;
}

void leaveControls() { destroySurface(&controlsBackground); }

void renderControls() {
    // One copy of the scroll serves the whole frame, so title, rows and label move together.
    int sx = scrollX, sy = scrollY;
    drawTiledBackground(controlsBackground);
    const char* title = "CONTROL CONFIG";
    drawText(backBuffer, title, 120 - textWidth(title, FONT_TICKERTAPE) / 2 - sx, 20 - sy, FONT_TICKERTAPE);
    for (int l = 0; l < KEY_COUNT; l++) drawRow(l, sx, sy);
    drawCheatLabel(sx, sy);
}

void controlsInput(int message, int32_t key) {
    switch (message) {
        case WM_KEYDOWN:
            // Any key may be bound here, Escape, Screenshot and Suspend included; two rows may share one.
            if (selectedControl >= 0 && selectedControl < KEY_COUNT) {
                keyBindings[selectedControl] = (int16_t)key;
                // Cleared at once, so the next key press does not overwrite the new binding.
                selectedControl = -1;
            }
            break;
        case WM_LBUTTONDOWN:
        case WM_MOUSEMOVE: dragPage(message); break;
        // Lifting the stylus after a drag also counts as a tap, at the point where it is lifted.
        case WM_LBUTTONUP: tap(); break;
        default: break;
    }
}
