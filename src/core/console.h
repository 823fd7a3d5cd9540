// The debug console: the game's log, a buffer of coloured lines. Messages are recorded only
// when their level does not exceed consoleLevel, which the game leaves at 0.
#pragma once

struct Surface;

enum { CONSOLE_LINES = 100, CONSOLE_COLUMNS = 30 };
enum { CONSOLE_WHITE, CONSOLE_YELLOW, CONSOLE_CYAN, CONSOLE_BLUE, CONSOLE_MAGENTA, CONSOLE_GREEN, CONSOLE_RED };

// Line 0 is being written, line 1 is the newest complete line, line 99 the oldest.
extern char consoleText[CONSOLE_LINES][CONSOLE_COLUMNS];
extern signed char consoleColorIndex[CONSOLE_LINES][CONSOLE_COLUMNS];
extern int consoleCursor;
extern int consoleLevel;
extern int consoleColors[7];
extern Surface* consoleFont;  // the console's small font and the overlay's pictures
// Called after a red line is recorded: the shell points it at the developer overlay, which then
// shows its console panel.
extern void (*consoleErrorListener)();

void resetConsole();
// Records the text unconditionally; "\n" ends the current line, a full line wraps.
void consoleAppend(const char* text, int color);
void consolePrint(int level, const char* text, int color);
void consoleLog(int level, const char* text);
