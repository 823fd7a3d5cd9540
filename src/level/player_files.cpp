/*
 * Hands each save to replaceFile and turns a failure into a sentence for the player, with
 * failureTold deciding whether a message box joins the console line.
 */
#include "level/player_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/console.h"
#include "level/file_replace.h"
#include "platform/platform.h"

namespace {

// 1 once a failure of the kind has been told; a successful save of the kind clears it.
int failureTold[PLAYER_FILE_KINDS];

const char* kindName(int kind) {
    switch (kind) {
        case PLAYER_SETTINGS: return "Your settings were";
        case PLAYER_HIGH_SCORES: return "The high score was";
        default: return "The edited level was";
    }
}

}  // namespace

int savePlayerFile(int kind, const char* path, const void* data, size_t size) {
    // An unknown kind is treated as a level, which keeps the index inside failureTold.
    if (kind < 0 || kind >= PLAYER_FILE_KINDS) kind = PLAYER_LEVEL;
    if (replaceFile(path, data, size)) {
        failureTold[kind] = 0;
        return 1;
    }
    // errno still carries replaceFile's reason here, so the sentence is built before the console
    // or the message box is called.
    std::string message = std::string(kindName(kind)) + " not saved to " + path + ": " + strerror(errno ? errno : EIO) +
                          ". The file there is unchanged.";
    consolePrint(1, (message + "\n").c_str(), CONSOLE_RED);
    if (!failureTold[kind]) {
        failureTold[kind] = 1;
        platformMessageBox(message.c_str(), "Not saved", MB_OK);
    }
    return 0;
}

void resetPlayerFiles() { memset(failureTold, 0, sizeof failureTold); }
