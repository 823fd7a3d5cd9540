#include "core/console.h"

#include <cstring>

// A full row uses all 30 columns and has no terminating zero, so a reader must stop at
// CONSOLE_COLUMNS.
char consoleText[CONSOLE_LINES][CONSOLE_COLUMNS];
signed char consoleColorIndex[CONSOLE_LINES][CONSOLE_COLUMNS];
int consoleCursor = 0;
int consoleLevel = 0;
int consoleColors[7];
Surface* consoleFont;
void (*consoleErrorListener)();

void resetConsole() {
    memset(consoleText, 0, sizeof consoleText);
    memset(consoleColorIndex, 0, sizeof consoleColorIndex);
    consoleCursor = 0;
    consoleLevel = 0;
}

namespace {

// The oldest line falls off; every line moves one down and line 0 starts empty.
void newLine() {
    consoleCursor = 0;
    // memmove, because source and destination overlap by all but one line.
    memmove(consoleText[1], consoleText[0], sizeof consoleText[0] * (CONSOLE_LINES - 1));
    memmove(consoleColorIndex[1], consoleColorIndex[0], sizeof consoleColorIndex[0] * (CONSOLE_LINES - 1));
    memset(consoleText[0], 0, sizeof consoleText[0]);
    memset(consoleColorIndex[0], 0, sizeof consoleColorIndex[0]);
}

}  // namespace

void consoleAppend(const char* text, int color) {
    for (const char* c = text; *c;) {
        // The wrap waits for the next character. If that is a newline after exactly 30 characters,
        // it is handled again on the new line and leaves an empty one.
        if (consoleCursor >= CONSOLE_COLUMNS) {
            newLine();  // the same character is handled again on the new line
            continue;
        }
        if (*c == '\n') {
            newLine();
        } else {
            consoleText[0][consoleCursor] = *c;
            consoleColorIndex[0][consoleCursor] = (signed char)color;
            consoleCursor++;
        }
        c++;
    }
}

void consolePrint(int level, const char* text, int color) {
    if (level > consoleLevel) return;
    consoleAppend(text, color);
    // A red message dropped by the level test never gets here, so it does not call the listener.
    if (color == CONSOLE_RED && consoleErrorListener) consoleErrorListener();
}

void consoleLog(int level, const char* text) {
    if (level <= consoleLevel) consoleAppend(text, CONSOLE_WHITE);
}
