// The developer overlay drawn over the game: a pull-down console panel showing the debug
// console, a pull-up menu bar with Begin, Pause and Exit, and a pull-out statistics tab with
// frames and updates per second. Stylus gestures move the panels; every frame animates them.
// The game switches it off in initGame unless the command line keeps it on (--overlay).
#pragma once

// Panel states. Every panel rests in state 0; the others slide it a step a frame.
enum { PANEL_REST = 0, PANEL_RETRACT = 1, PANEL_POP = 2, CONSOLE_SHOW = 3 };
// The menu's retract states that run an action once the bar has slid away.
enum { MENU_EXIT_PENDING = 3, MENU_BEGIN_PENDING = 4, MENU_PAUSE_PENDING = 5 };
// What a running drag moves.
enum { DRAG_NONE = 0, DRAG_PANEL = 1, DRAG_SCROLL_BAR = 100 };
// The console level the overlay's command-line option records up to: errors, the start-up
// report, mode changes and the overlay's own gesture lines, not the window's chatter.
enum { OVERLAY_CONSOLE_LEVEL = 2 };

extern int consolePanelX, consolePanelY;  // the tab's top-left corner; the panel hangs above it
extern int consolePanelState;
extern int consoleScroll;        // pixels, 0 .. 6 * consoleVisibleLines - 19
extern int consoleVisibleLines;  // 16
extern int overlayDrag;          // DRAG_NONE, DRAG_PANEL or DRAG_SCROLL_BAR
extern int dragGrabX, dragGrabY; // panel drag: stylus minus panel; scroll drag: dragGrabY = scroll + y
extern int menuBarX, menuBarY;   // the bar's top edge; its tab sits above it
extern int menuBarState;
extern int statsTabX;            // the boxes' left edge; the handle sits left of it
extern int statsTabState;

void resetOverlay();
// Start-up leaves the console sliding back up, whatever its error lines asked for.
void retractConsolePanel();
// An error line slides the console down far enough to read it, unless it is popping open or
// already that far down.
void showConsoleForError();

// Offers a key or stylus message to the overlay; 1 when a gesture took it.
int overlayInput(int message);
// Draws the overlay into backBuffer, then moves every panel one animation step.
void overlayFrame();
void drawOverlay();
void animateOverlay();
// The console line shown in the panel's bottom row for the current scroll offset.
int firstConsoleLine();
