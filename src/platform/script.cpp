#include "platform/script.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Reads a decimal or 0x-prefixed integer; 1 on success.
int readNumber(const char** cursor, long long* value) {
    const char* p = *cursor;
    while (*p == ' ' || *p == '\t') p++;
    if (*p == 0) return 0;
    char* end = nullptr;
    errno = 0;
    long long v = strtoll(p, &end, 0);
    if (end == p || errno != 0) return 0;
    if (*end != 0 && *end != ' ' && *end != '\t' && *end != '\r' && *end != '\n') return 0;
    *value = v;
    *cursor = end;
    return 1;
}

int readWord(const char** cursor, char* word, size_t size) {
    const char* p = *cursor;
    while (*p == ' ' || *p == '\t') p++;
    size_t n = 0;
    while (*p && *p != ' ' && *p != '\t' && *p != '\r' && *p != '\n') {
        if (n + 1 < size) word[n++] = *p;
        p++;
    }
    word[n] = 0;
    *cursor = p;
    return n > 0;
}

int atEnd(const char* p) {
    while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') p++;
    return *p == 0;
}

}  // namespace

int parseScriptLine(const char* line, ScriptEvent* event, std::string* error) {
    char buffer[1024];
    snprintf(buffer, sizeof buffer, "%s", line);
    char* hash = strchr(buffer, '#');
    if (hash) *hash = 0;
    const char* p = buffer;
    if (atEnd(p)) return 0;

    long long ms = 0;
    if (!readNumber(&p, &ms) || ms < 0) {
        *error = "expected a time in milliseconds";
        return -1;
    }
    char name[32];
    if (!readWord(&p, name, sizeof name)) {
        *error = "expected an event name";
        return -1;
    }
    event->ms = ms;
    event->a = event->b = 0;
    event->path.clear();

    struct Named {
        const char* name;
        int kind;
        int numbers;
    };
    static const Named kinds[] = {
        {"down", SCRIPT_DOWN, 2},       {"move", SCRIPT_MOVE, 2},   {"up", SCRIPT_UP, 2},
        {"keydown", SCRIPT_KEYDOWN, 1}, {"keyup", SCRIPT_KEYUP, 1}, {"shot", SCRIPT_SHOT, -1},
        {"quit", SCRIPT_QUIT, 0},       {"blur", SCRIPT_BLUR, 0},   {"focus", SCRIPT_FOCUS, 0},
    };
    const Named* found = nullptr;
    for (const Named& k : kinds)
        if (strcmp(k.name, name) == 0) found = &k;
    if (!found) {
        *error = std::string("unknown event '") + name + "'";
        return -1;
    }
    event->kind = found->kind;
    if (found->numbers < 0) {
        char path[512];
        if (!readWord(&p, path, sizeof path)) {
            *error = "shot needs a file name";
            return -1;
        }
        event->path = path;
    }
    for (int i = 0; i < found->numbers; i++) {
        long long v = 0;
        if (!readNumber(&p, &v) || v < -32768 || v > 65535) {
            *error = std::string(name) + (found->numbers == 2 ? " needs X and Y" : " needs a key code");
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
        fprintf(stderr, "zapblok: cannot open script %s\n", path);
        return 0;
    }
    char line[1024];
    int number = 0;
    while (fgets(line, sizeof line, f)) {
        number++;
        ScriptEvent event;
        std::string error;
        int r = parseScriptLine(line, &event, &error);
        if (r < 0) {
            fprintf(stderr, "zapblok: %s:%d: %s\n", path, number, error.c_str());
            fclose(f);
            script->events.clear();
            return 0;
        }
        if (r > 0) script->events.push_back(event);
    }
    fclose(f);
    std::stable_sort(script->events.begin(), script->events.end(),
                     [](const ScriptEvent& x, const ScriptEvent& y) { return x.ms < y.ms; });
    return 1;
}
