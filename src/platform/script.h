// Input scripts: lines "<ms> <event> [args]" in milliseconds since start, '#' starts a comment.
// Events: down X Y, move X Y, up X Y, keydown CODE, keyup CODE, shot FILE.png, quit, blur, focus,
// signal N (the process sends itself hang-up 1, interrupt 2 or terminate 15, as a desktop would).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum ScriptEventKind {
    SCRIPT_DOWN,
    SCRIPT_MOVE,
    SCRIPT_UP,
    SCRIPT_KEYDOWN,
    SCRIPT_KEYUP,
    SCRIPT_SHOT,
    SCRIPT_QUIT,
    SCRIPT_BLUR,
    SCRIPT_FOCUS,
    SCRIPT_SIGNAL,
};

struct ScriptEvent {
    int64_t ms;
    int kind;
    int a, b;          // x and y, the key code or the signal
    std::string path;  // shot
};

struct Script {
    std::vector<ScriptEvent> events;  // in time order
};

// Parses one line. Returns 1 for an event, 0 for a blank or comment line, -1 for a malformed
// line (with a reason in error).
int parseScriptLine(const char* line, ScriptEvent* event, std::string* error);
// Reads a whole script, lines of any length; events keep their file order within the same
// millisecond. Returns 1, or 0 after printing why: a file that cannot be read (or is a folder),
// or the line number and reason of the first malformed line.
int loadScript(const char* path, Script* script);
