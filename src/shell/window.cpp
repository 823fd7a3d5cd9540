/*
 * Sets up the single window, answers its messages and moves the game between running and paused.
 * The shared state is appActive: goFullScreen and the resume command set it, goWindowed clears it,
 * and the mixer puts out silence unless it is 1. While it is 0, a paint message leads through
 * paintPausedPreview to buildPausedPreview, which scales backBuffer for the window. Closing only
 * raises quitRequested; the main loop then ends and the exit sequence runs outside the message
 * handler.
 */
#include "shell/window.h"

#include <cstdio>
#include <cstdlib>

#include "core/console.h"
#include "gfx/color.h"
#include "gfx/surface.h"
#include "platform/platform.h"
#include "shell/input.h"
#include "shell/main_loop.h"

int screenWidth;
int screenHeight;

int createMainWindow(const char* title) {
    // UserDataDir must be filled in before this call, as gameStartUp does.
    if (!platformClaimSingleInstance(UserDataDir)) {
        // The running copy has been asked to come to the front; this one says why it ends.
        fprintf(stderr, "zapblok: Zapblok is already running\n");
        platformMessageBox("Zapblok is already running.", "Zapblok", MB_OK);
        exit(1);
    }
    if (!platformCreateWindow(title, windowProc)) {
        consolePrint(1, "[Critical] Unable to create application window", CONSOLE_RED);
        return 0;
    }
    return 1;
}

int windowProc(int message, uint32_t wParam, int32_t lParam) {
    switch (message) {
        case WM_CREATE:
            screenWidth = 240;
            screenHeight = 320;
            consolePrint(6, "WM_CREATE\n", CONSOLE_CYAN);
            return 0;
        case WM_ACTIVATE:
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
        case WM_ENABLE: return 0;
        case WM_PAINT:
            consolePrint(6, "WM_PAINT\n", CONSOLE_CYAN);
            // gxReady stays 0 until the end of gameStartUp, so paints that arrive during start-up
            // draw no preview.
            if (appActive == 0 && gxReady == 1) paintPausedPreview();
            return 0;
        case WM_CLOSE:
            quitRequested = 1;
            platformPostMessage(WM_DESTROY, 0, 0);
            return 0;
        case WM_DESTROY: platformShowTaskbar(1); return 0;
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP: return handleInput(message, wParam, lParam);
        case WM_COMMAND:
            switch (wParam & 0xFFFF) {
                case MENU_ABOUT: return 0;  // the game has no About dialog to show
                case MENU_EXIT: quitRequested = 1; return 0;
                case MENU_RESUME:
                    appActive = 1;
                    goFullScreen();
                    return 0;
                default: return 0;
            }
        default: return 0;
    }
}

void goFullScreen() {
    consoleLog(5, "Going FullScreen\n");
    // The first call comes from gameStartUp with gxReady still 0, so there is nothing to resume
    // yet.
    if (gxReady == 1) gxResume();
    platformMoveWindow(0, 0, 240, 320);
    platformShowTaskbar(0);
    appActive = 1;
}

void goWindowed() {
    if (gxReady == 1) gxSuspend();
    consoleLog(5, "Going Windowed\n");
    platformShowTaskbar(1);
    // With a height of 320 this gives 268 rows starting at row 26, which leaves 26 rows free above
    // and below.
    platformMoveWindow(0, 26, screenWidth, screenHeight - 52);
    gdiFillRect(0, 0, screenWidth, screenHeight - 52, 0xFFFF);
    gdiDrawTextCentered("PAUSED", 0, 26, screenWidth, screenHeight - 52, 0x0000);
    appActive = 0;
}

// The caller provides room for w * h pixels and keeps both sizes above zero, since they are
// divisors here.
void buildPausedPreview(uint16_t* out, int w, int h) {
    for (int i = 0; i < w; i++)
        for (int j = 0; j < h; j++) {
            if (!backBuffer) {
                out[j * w + i] = 0;
                continue;
            }
            // Source position in 10-bit fixed point over the 240 x 320 logical screen.
            int sx = ((i * 1024) / w) * 240, sy = ((j * 1024) / h) * 320;
            // The high part picks the pixel, the low 10 bits the weight of its neighbour. With w =
            // 120 and i = 1, sx is 8 * 240 = 1920, so x0 = 1 and fx = 896.
            int x0 = sx >> 10, fx = sx & 1023, y0 = sy >> 10, fy = sy & 1023;
            int p[4][3];
            int at[4][2] = {{x0, y0}, {x0 + 1, y0}, {x0, y0 + 1}, {x0 + 1, y0 + 1}};
            for (int k = 0; k < 4; k++) unpackColor(getPixel(backBuffer, at[k][0], at[k][1]), &p[k][0], &p[k][1], &p[k][2]);
            int v[3];
            for (int c = 0; c < 3; c++) {
                // The two weights add up to 1024, so the shift brings the blend back into the
                // channel's own range.
                int top = ((1024 - fx) * p[0][c] + fx * p[1][c]) >> 10;
                int bottom = ((1024 - fx) * p[2][c] + fx * p[3][c]) >> 10;
                v[c] = ((1024 - fy) * top + fy * bottom) >> 10;
            }
            out[j * w + i] = (uint16_t)packColor(v[0], v[1], v[2]);
        }
}

void paintPausedPreview() {
    int left, top, right, bottom;
    platformGetClientRect(&left, &top, &right, &bottom);
    int h = bottom - top;
    if (h > 320) h = 320;
    int bw = backBuffer ? backBuffer->width : 240, bh = backBuffer ? backBuffer->height : 320;
    // The width follows the back buffer's proportions: 268 rows of a 240 x 320 buffer give 201
    // columns.
    int w = (int)((float)h / (float)bh * (float)bw);
    int cw = right - left, ch = bottom - top;
    if (w > cw) w = cw;  // a client area as tall as the screen: the preview keeps to the window
    // A collapsed client area ends here, before the allocation and the divisions by w and h.
    if (w <= 0 || h <= 0) return;
    uint16_t* tempstore = (uint16_t*)malloc(sizeof(uint16_t) * (size_t)w * h);
    if (!tempstore) {
        consolePrint(1, "Unable to allocate for tempstore\n", CONSOLE_RED);
        exit(1);
    }
    buildPausedPreview(tempstore, w, h);
    int barLeft = cw / 2 - w / 2;
    gdiFillRect(left, top, barLeft, ch, 0x0000);
    gdiFillRect(left + cw / 2 + w / 2 + 1, top, barLeft - 1, ch, 0x0000);
    gdiDrawImage(left + barLeft, top + ch / 2 - h / 2, w, h, tempstore);
    free(tempstore);
}
