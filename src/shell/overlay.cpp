#include "shell/overlay.h"

#include <cstdio>

#include "core/console.h"
#include "core/random.h"
#include "gfx/blit.h"
#include "gfx/font.h"
#include "gfx/surface.h"
#include "platform/platform.h"
#include "shell/input.h"
#include "shell/main_loop.h"
#include "shell/window.h"

// The start values hold from process start; resetOverlay restores them.
int consolePanelX, consolePanelY;
int consolePanelState = PANEL_RETRACT;
int consoleScroll;
int consoleVisibleLines = 16;
int overlayDrag = DRAG_NONE;
int dragGrabX, dragGrabY;
int menuBarX, menuBarY = 200;
int menuBarState = PANEL_RETRACT;
int statsTabX = 239;
int statsTabState = PANEL_RETRACT;

void resetOverlay() {
    consoleErrorListener = showConsoleForError;
    consolePanelX = consolePanelY = 0;
    consolePanelState = PANEL_RETRACT;
    consoleScroll = 0;
    consoleVisibleLines = 16;
    overlayDrag = DRAG_NONE;
    dragGrabX = dragGrabY = 0;
    menuBarX = 0;
    menuBarY = 200;
    menuBarState = PANEL_RETRACT;
    statsTabX = 239;
    statsTabState = PANEL_RETRACT;
}

void retractConsolePanel() { consolePanelState = PANEL_RETRACT; }

void showConsoleForError() {
    if (consolePanelState != PANEL_POP && consolePanelY < 20) consolePanelState = CONSOLE_SHOW;
}

namespace {

// The three menu buttons, left to right: where they sit on the bar, where their pictures lie in
// consoleFont, the label shown while one is held, the console line and the state a release sets.
struct MenuButton {
    int offsetX;
    int srcX;
    const char* label;
    const char* line;
    int state;
};
const MenuButton menuButtons[3] = {
    {10, 0, "Begin", "Menu: Begin\n", MENU_BEGIN_PENDING},
    {32, 40, "Pause", "Menu: Suspend\n", MENU_PAUSE_PENDING},
    {54, 20, "Exit", "Menu: Exit\n", MENU_EXIT_PENDING},
};
enum { MENU_BUTTON_SIZE = 20, MENU_BUTTON_SRC_Y = 107 };

int screenW() { return backBuffer ? backBuffer->width : 240; }
int screenH() { return backBuffer ? backBuffer->height : 320; }
// Height of the console's body: its lines and the top edge.
int consoleBodyHeight() { return 6 * consoleVisibleLines + 2; }
int scrollLimit() { return 6 * consoleVisibleLines - 19; }

int inside(int v, int low, int high) { return v >= low && v <= high; }

int onConsoleTab(int x, int y) {
    return inside(x, consolePanelX, consolePanelX + 62) && inside(y, consolePanelY, consolePanelY + 9);
}
int inConsoleRows(int y) { return y >= consolePanelY - consoleBodyHeight() && y < consolePanelY; }
int onConsoleBody(int x, int y) { return inside(x, consolePanelX, consolePanelX + 183) && inConsoleRows(y); }
int onScrollBar(int x, int y) { return inside(x, consolePanelX + 184, consolePanelX + 194) && inConsoleRows(y); }
int onStatsTab(int x, int y) { return x >= statsTabX - 6 && x < statsTabX + 31 && y >= 0 && y < 9; }
int onMenuTabOrBar(int x, int y) {
    return (inside(x, menuBarX, menuBarX + 42) && inside(y, menuBarY - 9, menuBarY)) ||
           (inside(x, menuBarX, menuBarX + 163) && y > menuBarY && y <= menuBarY + 30);
}

// The menu button under (x, y), or -1.
int menuButtonAt(int x, int y) {
    for (int b = 0; b < 3; b++) {
        int bx = menuBarX + menuButtons[b].offsetX, by = menuBarY + 5;
        if (x >= bx && x < bx + MENU_BUTTON_SIZE && y >= by && y < by + MENU_BUTTON_SIZE) return b;
    }
    return -1;
}

void pressMenuButton(int b) {
    consoleLog(1, menuButtons[b].line);
    menuBarState = menuButtons[b].state;
}

int clampScroll(int v) { return v < 0 ? 0 : (v > scrollLimit() ? scrollLimit() : v); }

// A quick tap: the tabs pop their panels out or back, a menu button acts, a tap on the console
// retracts it.
int quickTapGesture(int x, int y) {
    if (onStatsTab(x, y)) {
        if (statsTabX < screenW() - 1) {
            consoleLog(2, "Panel3 Retract\n");
            statsTabState = PANEL_RETRACT;
        } else {
            consoleLog(2, "Panel3 Pop\n");
            statsTabState = PANEL_POP;
        }
        return 1;
    }
    int b = menuButtonAt(x, y);
    if (b >= 0) {
        pressMenuButton(b);
        return 1;
    }
    if (onMenuTabOrBar(x, y)) {
        overlayDrag = DRAG_NONE;
        if (menuBarY < screenH() - 10) {
            consoleLog(2, "Panel2 Retract\n");
            menuBarState = PANEL_RETRACT;
        } else {
            consoleLog(2, "Panel2 Pop\n");
            menuBarState = PANEL_POP;
        }
        return 1;
    }
    if (onConsoleTab(x, y)) {
        overlayDrag = DRAG_NONE;
        if (consolePanelY < 20) {
            consoleLog(2, "Panel1 Pop\n");
            consolePanelState = PANEL_POP;
        } else {
            consolePanelState = PANEL_RETRACT;
        }
        return 1;
    }
    if (onConsoleBody(x, y)) {
        overlayDrag = DRAG_NONE;
        consolePanelState = PANEL_RETRACT;
        return 1;
    }
    return 0;
}

// While a drag runs, moves carry the panel or the scroll thumb and the release ends the drag.
int dragGesture(int message, int x, int y) {
    if (message == WM_MOUSEMOVE) {
        consolePanelState = PANEL_REST;
        if (overlayDrag == DRAG_PANEL) {
            consolePanelX = x - dragGrabX;
            consolePanelY = y - dragGrabY;
        } else {
            consoleScroll = clampScroll(dragGrabY - y);
        }
        return 1;
    }
    if (message != WM_LBUTTONUP) return 0;
    if (overlayDrag == DRAG_SCROLL_BAR) {
        consoleLog(2, "Panel1 Scrollbar Drop\n");
    } else if (consolePanelX == 0 && consolePanelY == 0) {
        consoleLog(2, "Panel1 Pop\n");
        consolePanelState = PANEL_POP;
    } else if (inside(consolePanelY, 4, 315) && inside(consolePanelX, -40, 235)) {
        consoleLog(2, "Panel1 Drop\n");
    } else {
        consoleLog(2, "Panel1 Retract\n");
        consolePanelState = PANEL_RETRACT;
    }
    overlayDrag = DRAG_NONE;
    return 1;
}

// No drag running and no quick tap: a press on the console starts a drag, a slow release on a
// menu button acts.
int pressReleaseGesture(int message, int x, int y) {
    if (message == WM_LBUTTONDOWN) {
        if (onConsoleTab(x, y) || onConsoleBody(x, y)) {
            overlayDrag = DRAG_PANEL;
            consoleLog(2, "Panel1 Drag\n");
            dragGrabX = x - consolePanelX;
            dragGrabY = y - consolePanelY;
            return 1;
        }
        if (onScrollBar(x, y)) {
            overlayDrag = DRAG_SCROLL_BAR;
            consoleLog(2, "Panel1 Scrollbar Drag\n");
            dragGrabY = consoleScroll + y;
            return 1;
        }
        return 0;
    }
    if (message == WM_LBUTTONUP) {
        int b = menuButtonAt(x, y);
        if (b >= 0) {
            pressMenuButton(b);
            return 1;
        }
    }
    return 0;
}

}  // namespace

int overlayInput(int message) {
    if (message != WM_LBUTTONDOWN && message != WM_MOUSEMOVE && message != WM_LBUTTONUP) return 0;
    int x = stylusX, y = stylusY;
    // A quick tap is looked at first: it also ends the drag its own press began.
    if (message == WM_LBUTTONUP && quickTap == 1 && quickTapGesture(x, y)) return 1;
    if (overlayDrag == DRAG_PANEL || overlayDrag == DRAG_SCROLL_BAR) return dragGesture(message, x, y);
    if (quickTap == 0) return pressReleaseGesture(message, x, y);
    return 0;
}

int firstConsoleLine() {
    int first = (consoleScroll * 100 / scrollLimit()) * (99 - consoleVisibleLines) / 100;
    return consoleCursor == 0 ? first + 1 : first;
}

namespace {

void piece(int x, int y, int sx, int sy, int w, int h, int mode) {
    blit(backBuffer, x, y, w, h, consoleFont, sx, sy, mode);
}

// Row i (0 at the bottom) shows console line firstConsoleLine() + i, each character in its own
// colour, up to the first empty one.
void drawConsoleLines() {
    int first = firstConsoleLine();
    for (int i = 0; i < consoleVisibleLines; i++) {
        int line = first + i;
        if (line < 0 || line >= CONSOLE_LINES) continue;
        int y = consolePanelY - 6 * i - 7;
        for (int column = 0; column < CONSOLE_COLUMNS && consoleText[line][column]; column++) {
            char text[2] = {consoleText[line][column], 0};
            drawConsoleText(text, consolePanelX + 2 + 6 * column, y, consoleColorIndex[line][column]);
        }
    }
}

void drawConsolePanel() {
    int x = consolePanelX, y = consolePanelY;
    piece(x, y - 6 * consoleVisibleLines - 3, 0, 88, 194, 2, BLIT_COPY);
    for (int i = 0; i < consoleVisibleLines; i++) piece(x, y - 6 * i - 7, 0, 90, 194, 6, BLIT_COPY);
    piece(x, y - 1, 0, 96, 194, 2, BLIT_COPY);
    piece(x, y, 0, 97, 62, 9, BLIT_KEYED);
    piece(x + 183, y - consoleScroll - 21, 231, 0, 9, 20, BLIT_COPY);
    drawConsoleLines();
}

void drawStatsTab() {
    char number[16];
    piece(statsTabX - 5, 0, 203, 89, 6, 9, BLIT_KEYED);
    piece(statsTabX + 1, 0, 209, 89, 31, 9, BLIT_COPY);
    piece(statsTabX + 1, 9, 209, 89, 31, 9, BLIT_COPY);
    snprintf(number, sizeof number, "%d", framesPerSecond);
    drawConsoleText(number, statsTabX + 4, 2, CONSOLE_WHITE);
    snprintf(number, sizeof number, "%d", updatesPerSecond);
    drawConsoleText(number, statsTabX + 4, 11, CONSOLE_WHITE);
}

void drawMenuBar() {
    int x = menuBarX, y = menuBarY;
    piece(x, y - 7, 77, 98, 42, 8, BLIT_KEYED);
    piece(x, y + 1, 77, 106, 163, 29, BLIT_COPY);
    for (const MenuButton& b : menuButtons)
        piece(x + b.offsetX, y + 5, b.srcX, MENU_BUTTON_SRC_Y, MENU_BUTTON_SIZE, MENU_BUTTON_SIZE, BLIT_COPY);
    // The held button shows its name and glitters.
    int held = stylusDown == 1 ? menuButtonAt(stylusX, stylusY) : -1;
    if (held < 0) return;
    drawConsoleText(menuButtons[held].label, x + 90, y + 5, CONSOLE_WHITE);
    int bx = x + menuButtons[held].offsetX, by = y + 5;
    for (int j = 0; j < MENU_BUTTON_SIZE; j++)
        for (int i = 0; i < MENU_BUTTON_SIZE; i++) brightenPixel(backBuffer, bx + i, by + j, gameRand() & 15);
}

// Half the way to the target, shifting arithmetically, so a value above the target reaches it.
// From below the shift stops one short, so that last step is taken whole.
int halfWayTo(int v, int target) {
    v = target + ((v - target) >> 1);
    return v == target - 1 ? target : v;
}

// Moves the console one step towards (0, targetY); it rests once there.
void slideConsole(int targetY) {
    consolePanelX = halfWayTo(consolePanelX, 0);
    consolePanelY = halfWayTo(consolePanelY, targetY);
    if (consolePanelX == 0 && consolePanelY == targetY) consolePanelState = PANEL_REST;
}

// The menu's pending action, once the bar has slid out of sight.
void runMenuAction(int state) {
    switch (state) {
        case MENU_EXIT_PENDING: platformSendMessage(WM_CLOSE, 0, 0); break;
        case MENU_BEGIN_PENDING: consolePrint(1, "Button messages are\nreported to the console.\n\n", CONSOLE_RED); break;
        case MENU_PAUSE_PENDING: goWindowed(); break;
        default: break;
    }
}

}  // namespace

void drawOverlay() {
    if (!backBuffer || !consoleFont) return;
    drawConsolePanel();
    drawStatsTab();
    drawMenuBar();
}

void animateOverlay() {
    int w = screenW(), h = screenH();
    switch (consolePanelState) {
        case PANEL_RETRACT: slideConsole(0); break;
        case PANEL_POP: slideConsole(6 * consoleVisibleLines); break;
        case CONSOLE_SHOW: slideConsole(30); break;
        default: break;
    }

    int statsTarget = statsTabState == PANEL_RETRACT ? w - 1 : statsTabState == PANEL_POP ? w - 24 : -1;
    if (statsTarget >= 0) {
        statsTabX = halfWayTo(statsTabX, statsTarget);
        if (statsTabX == statsTarget) statsTabState = PANEL_REST;
    }

    switch (menuBarState) {
        case PANEL_POP:
            menuBarX = halfWayTo(menuBarX, 0);
            menuBarY = halfWayTo(menuBarY, h - 30);
            if (menuBarX == 0 && menuBarY == h - 30) menuBarState = PANEL_REST;
            break;
        case PANEL_RETRACT:
        case MENU_EXIT_PENDING:
        case MENU_BEGIN_PENDING:
        case MENU_PAUSE_PENDING:
            if (menuBarX == 0 && menuBarY == h - 1) {
                int state = menuBarState;
                menuBarState = PANEL_REST;
                runMenuAction(state);
            } else {
                menuBarX = halfWayTo(menuBarX, 0);
                menuBarY = halfWayTo(menuBarY, h - 1);
            }
            break;
        default: break;
    }
}

void overlayFrame() {
    drawOverlay();
    animateOverlay();
}
