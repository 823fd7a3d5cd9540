/*
 * Turns the text of an input script into a time-ordered list of events. The loader hands each line
 * to the parser, which walks one cursor through the time, the event name and the arguments a table
 * lists for that name. The small readers return 1 and move the cursor on success, so the parser
 * can chain them. The first bad line ends the load, and a failed load leaves the script empty.
 */
#include "platform/script.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Reads a decimal or 0x-prefixed integer; 1 on success.
int readNumber(const char** cursor, long long* value) {
    const char* p = *cursor;
    while (*p == ' ' || *p == '\t') p++;
    // strtoll would skip any other white space too; a number starts with a sign or a digit.
    if (*p == 0 || isspace((unsigned char)*p)) return 0;
    // Base 0 would read a leading 0 as octal ("010" as 8, "08" refused): only a 0x prefix
    // changes the base, after an optional sign.
    const char* digits = p + (*p == '-' || *p == '+');
    // "0x10" gives 16 and "-0x10" gives -16, while "010" gives 10.
    int hex = digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X');
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an old value would
    // refuse a good number.
    errno = 0;
    long long v = strtoll(p, &end, hex ? 16 : 10);
    if (end == p || errno != 0) return 0;
    // A number must end at white space or the end of the text: "12px" is refused whole, and the
    // cursor stays put.
    if (*end != 0 && *end != ' ' && *end != '\t' && *end != '\r' && *end != '\n') return 0;
    *value = v;
    *cursor = end;
    return 1;
}

int readWord(const char** cursor, std::string* word) {
    const char* p = *cursor;
    while (*p == ' ' || *p == '\t') p++;
    const char* start = p;
    while (*p && *p != ' ' && *p != '\t' && *p != '\r' && *p != '\n') p++;
    word->assign(start, (size_t)(p - start));
    *cursor = p;
    return p > start;
}

int atEnd(const char* p) {
    while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') p++;
    return *p == 0;
}

}  // namespace

int parseScriptLine(const char* line, ScriptEvent* event, std::string* error) {
    std::string text(line);
    // The cut comes before any parsing, so a shot file name cannot contain '#'.
    size_t hash = text.find('#');
    if (hash != std::string::npos) text.resize(hash);
    const char* p = text.c_str();
    if (atEnd(p)) return 0;

    long long ms = 0;
    if (!readNumber(&p, &ms) || ms < 0) {
        *error = "expected a time in milliseconds";
        return -1;
    }
    std::string name;
    if (!readWord(&p, &name)) {
        *error = "expected an event name";
        return -1;
    }
    // From here on the event is written, so after a result of -1 it may be half filled and must
    // not be used.
    event->ms = ms;
    event->a = event->b = 0;
    event->path.clear();

    struct Named {
        const char* name;
        int kind;
        int numbers;
    };
    // The last field counts the numbers after the name; -1 means a file name instead.
    static const Named kinds[] = {
        {"down", SCRIPT_DOWN, 2},       {"move", SCRIPT_MOVE, 2},   {"up", SCRIPT_UP, 2},
        {"keydown", SCRIPT_KEYDOWN, 1}, {"keyup", SCRIPT_KEYUP, 1}, {"shot", SCRIPT_SHOT, -1},
        {"quit", SCRIPT_QUIT, 0},       {"blur", SCRIPT_BLUR, 0},   {"focus", SCRIPT_FOCUS, 0},
        {"signal", SCRIPT_SIGNAL, 1},
    };
    const Named* found = nullptr;
    for (const Named& k : kinds)
        if (name == k.name) found = &k;
    if (!found) {
        *error = std::string("unknown event '") + name + "'";
        return -1;
    }
    event->kind = found->kind;
    if (found->numbers < 0) {
        if (!readWord(&p, &event->path)) {
            *error = "shot needs a file name";
            return -1;
        }
    }
    for (int i = 0; i < found->numbers; i++) {
        long long v = 0;
        // The range is checked before the casts below, so the value fits an int.
        if (!readNumber(&p, &v) || v < -32768 || v > 65535) {
            *error = name + (found->numbers == 2 ? " needs X and Y" : found->kind == SCRIPT_SIGNAL ? " needs 1, 2 or 15" : " needs a key code");
            return -1;
        }
        if (found->kind == SCRIPT_SIGNAL && v != 1 && v != 2 && v != 15) {
            *error = "signal needs 1, 2 or 15";
            return -1;
        }
        if (i == 0) event->a = (int)v;
        else event->b = (int)v;
    }
    if (!atEnd(p)) {
        *error = "unexpected text after the event";
        return -1;
    }
    return 1;
}

int loadScript(const char* path, Script* script) {
    script->events.clear();
    FILE* f = fopen(path, "r");
    if (!f) {
        fprintf(stderr, "zapblok: cannot open script %s: %s\n", path, strerror(errno));
        return 0;
    }
    // A folder opens like a file but reads as nothing: it would be an empty script.
    struct stat st;
    if (fstat(fileno(f), &st) == 0 && S_ISDIR(st.st_mode)) {
        fprintf(stderr, "zapblok: cannot open script %s: it is a folder\n", path);
        fclose(f);
        return 0;
    }
    // Whole lines, however long: a line is never split into two events.
    char* line = nullptr;
    size_t capacity = 0;
    ssize_t length;
    int number = 0, ok = 1;
    while (ok && (length = getline(&line, &capacity, f)) >= 0) {
        number++;
        ScriptEvent event;
        std::string error;
        int r = -1;
        // The parser stops at a NUL and would silently drop the rest of the line.
        if (strlen(line) != (size_t)length) error = "a NUL byte in the line";
        else r = parseScriptLine(line, &event, &error);
        if (r < 0) {
            fprintf(stderr, "zapblok: %s:%d: %s\n", path, number, error.c_str());
            ok = 0;
        } else if (r > 0) {
            script->events.push_back(event);
        }
    }
    // getline returns -1 for a read error as well as at the end of the file; ferror tells them
    // apart.
    if (ok && ferror(f)) {
        fprintf(stderr, "zapblok: cannot read script %s: %s\n", path, strerror(errno));
        ok = 0;
    }
    free(line);
    fclose(f);
    if (!ok) {
        script->events.clear();
        return 0;
    }
    // Lines may stand in any order: times 50, 10, 50 end as 10, 50, 50, with the two at 50 in file
    // order.
    std::stable_sort(script->events.begin(), script->events.end(),
                     [](const ScriptEvent& x, const ScriptEvent& y) { return x.ms < y.ms; });
    return 1;
}
