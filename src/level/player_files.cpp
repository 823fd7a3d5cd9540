/*
 * Remembers, for one run, which files went wrong, and guards saves with that. A load that fails
 * for a reason other than absence, or damage that could not be copied aside, puts the path in
 * protectedFiles, and savePlayerFile then refuses that path before touching the disk. Callers load
 * first, judge the bytes themselves and report damage through keepDamagedFile before saving again,
 * while the damaged bytes are still there. Save failures are remembered per kind and read trouble
 * per path. Paths are compared as plain strings, so one file spelled two ways counts as two.
 */
#include "level/player_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "core/console.h"
#include "level/file_replace.h"
#include "platform/platform.h"
#include "platform/regular_file.h"

namespace {

// 1 once a failure of the kind has been told; a successful save of the kind clears it.
int failureTold[PLAYER_FILE_KINDS];
// Files this run must leave as they are, and the files whose trouble has been told.
std::set<std::string> protectedFiles;
std::set<std::string> troubleTold;

// Each phrase carries its own verb because the subjects differ in number; " not saved" is appended
// to it.
const char* kindName(int kind) {
    switch (kind) {
        case PLAYER_SETTINGS: return "Your settings were";
        case PLAYER_HIGH_SCORES: return "The high score was";
        default: return "The edited level was";
    }
}

const char* fileName(int kind) {
    switch (kind) {
        case PLAYER_SETTINGS: return "Your settings";
        case PLAYER_HIGH_SCORES: return "The high-score table";
        default: return "The edited level";
    }
}

// No full stop at the end: callers add either "." or " and leaves the file as it is."
const char* fallback(int kind) {
    switch (kind) {
        case PLAYER_SETTINGS: return "The game runs on the default settings";
        case PLAYER_HIGH_SCORES: return "The game shows an empty table";
        default: return "The game plays the shipped level";
    }
}

// Keeps failureTold indexing in bounds: a kind outside the enum, such as -1 or 3, is treated as
// PLAYER_LEVEL.
int validKind(int kind) { return kind >= 0 && kind < PLAYER_FILE_KINDS ? kind : PLAYER_LEVEL; }

// The console gets the message on every call; inserting the path reports whether it is new, and
// only then does the box open.
void tellOnce(const std::string& path, const std::string& message, const char* caption) {
    consolePrint(1, (message + "\n").c_str(), CONSOLE_RED);
    if (!troubleTold.insert(path).second) return;
    platformMessageBox(message.c_str(), caption, MB_OK);
}

// A copy of the file at from, made at to only when nothing is there yet. 1 when made.
int copyFileExclusively(const char* from, const char* to) {
    int error = 0;
    FILE* in = openRegularFile(from, &error);
    if (!in) return 0;
    int out = createNewFile(to);
    int ok = out >= 0;
    char buffer[65536];
    size_t n;
    while (ok && (n = fread(buffer, 1, sizeof buffer, in)) > 0) ok = write(out, buffer, n) == (ssize_t)n;
    // fread returns 0 both at the end and on an error, so a read that broke off must be told apart
    // here or a truncated copy would pass as whole.
    if (ok && ferror(in)) ok = 0;
    if (out >= 0 && (fsync(out) != 0 || close(out) != 0)) ok = 0;
    fclose(in);
    // Removes a partial copy, but only one created here: with out negative, whatever is at to
    // belongs to someone else.
    if (!ok && out >= 0) unlink(to);
    return ok;
}

}  // namespace

int savePlayerFile(int kind, const char* path, const void* data, size_t size) {
    kind = validKind(kind);
    if (protectedFiles.count(path)) {
        // The player has been told why when the file could not be read.
        consolePrint(1, (std::string(kindName(kind)) + " not saved: " + path + " is left as it was.\n").c_str(),
                     CONSOLE_RED);
        errno = EACCES;
        return 0;
    }
    if (replaceFile(path, data, size)) {
        // The flag is shared by all paths of the kind, so saving one level lets the next failure
        // of another open a box again.
        failureTold[kind] = 0;
        return 1;
    }
    // An errno of 0 would be worded as success, so EIO stands in for it.
    std::string message = std::string(kindName(kind)) + " not saved to " + path + ": " + strerror(errno ? errno : EIO) +
                          ". The file there is unchanged.";
    consolePrint(1, (message + "\n").c_str(), CONSOLE_RED);
    if (!failureTold[kind]) {
        failureTold[kind] = 1;
        platformMessageBox(message.c_str(), "Not saved", MB_OK);
    }
    return 0;
}

int loadPlayerFile(int kind, const char* path, size_t limit, std::vector<uint8_t>* bytes, int* longer) {
    kind = validKind(kind);
    int error = 0;
    int result = readRegularFile(path, limit, bytes, longer, &error);
    if (result == READ_OK) return PLAYER_FILE_READ;
    if (result == READ_MISSING) return PLAYER_FILE_MISSING;
    // A missing file has already returned above and stays unprotected, so the first save can
    // create it.
    protectedFiles.insert(path);
    tellOnce(path,
             std::string(fileName(kind)) + " could not be read from " + path + ": " + fileErrorText(error) + ". " +
                 fallback(kind) + " and leaves the file as it is.",
             "Not read");
    return PLAYER_FILE_UNREADABLE;
}

void keepDamagedFile(int kind, const char* path, const char* why) {
    kind = validKind(kind);
    // A path already protected or reported gets no second copy and no second message.
    if (protectedFiles.count(path) || troubleTold.count(path)) return;
    std::string copy = std::string(path) + ".damaged";
    // A hard link keeps the bytes without copying them; where links are not possible, a copy.
    int kept = link(path, copy.c_str()) == 0;
    // errno must be read straight after link, before another call can change it. EEXIST means an
    // earlier copy holds the name, and it is not overwritten.
    int earlier = !kept && errno == EEXIST;
    if (!kept && !earlier) kept = copyFileExclusively(path, copy.c_str());
    std::string message = std::string(fileName(kind)) + " in " + path + " was damaged (" + why + "). ";
    if (kept) message += "It was kept as " + copy + ". " + fallback(kind) + ".";
    else if (earlier) message += "An earlier damaged copy stays in " + copy + ". " + fallback(kind) + ".";
    else {
        // The original is now the only copy of these bytes, so saves to it are refused.
        protectedFiles.insert(path);
        message += std::string("No copy could be made beside it: ") + fallback(kind) + " and leaves the file as it is.";
    }
    tellOnce(path, message, "Damaged file");
}

int playerFileProtected(const char* path) { return protectedFiles.count(path) != 0; }

// Also lifts the write protection: paths refused until now can be saved to again.
void resetPlayerFiles() {
    memset(failureTold, 0, sizeof failureTold);
    protectedFiles.clear();
    troubleTold.clear();
}
