// Where the game finds its shipped data and where the player's own files go.
//
// The shipped data (pictures, levels, sounds) is only read: it lies beside the executable when
// the game runs from its build folder, or in the install's data folder when it is installed. What
// the game writes (settings, high scores, edited levels) goes into one per-user folder.
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/platform.h"

// Where an install puts the data, from the build's install layout: relative to the folder of the
// executable, and as configured.
#ifndef ZAPBLOK_DATA_FROM_BIN
#define ZAPBLOK_DATA_FROM_BIN "../share/zapblok"
#endif
#ifndef ZAPBLOK_DATA_PATH
#define ZAPBLOK_DATA_PATH "/usr/local/share/zapblok"
#endif

namespace {

std::string userDataOverride;

int isDirectory(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string withSlash(const char* dir) {
    std::string s = dir;
    if (s.empty() || s.back() != '/') s += '/';
    return s;
}

std::string homeFolder() {
    const char* home = getenv("HOME");
    if (home && *home) return home;
    struct passwd* pw = getpwuid(getuid());
    return pw && pw->pw_dir ? pw->pw_dir : ".";
}

void copyOut(const std::string& s, char* buffer, size_t size) { snprintf(buffer, size, "%s", s.c_str()); }

}  // namespace

void platformGameDirectory(char* buffer, size_t size) {
    if (platformOptions.homeDir) {
        copyOut(withSlash(platformOptions.homeDir), buffer, size);
        return;
    }
    char exe[4096];
    platformModuleDirectory(exe, sizeof exe);
    // A build tree, a moved install, the install where it was configured; when none has the
    // data the configured folder is the one the start-up check names.
    const std::string places[] = {exe, withSlash((std::string(exe) + ZAPBLOK_DATA_FROM_BIN).c_str()),
                                  withSlash(ZAPBLOK_DATA_PATH)};
    for (const std::string& place : places)
        if (isDirectory(place + "Data")) {
            copyOut(place, buffer, size);
            return;
        }
    copyOut(places[2], buffer, size);
}

int platformCheckGameData(const char* gameDir) {
#ifdef __EMSCRIPTEN__
    // The page brings the data itself, the first frame's pictures first and the rest after it;
    // a pass that would read a file still on its way waits for it.
    (void)gameDir;
#else
    // What start-up and the first screens load; a folder without them is no game data at all.
    static const char* const needed[] = {"Data/", "Sound/", "Data/loading.png", "Data/smallchars.png", "Data/level0.dat"};
    for (const char* name : needed) {
        std::string path = std::string(gameDir) + name;
        int folder = name[strlen(name) - 1] == '/';
        errno = 0;
        if (access(path.c_str(), folder ? R_OK | X_OK : R_OK) == 0) {
            if (folder == isDirectory(path)) continue;
            errno = folder ? ENOTDIR : EISDIR;
        }
        const char* why = errno == ENOENT ? "missing" : strerror(errno);
        fprintf(stderr, "zapblok: the game's data is not in %s (%s: %s)%s\n", gameDir, name, why,
                platformOptions.homeDir ? "; --home DIR must hold the game's Data/ and Sound/"
                                        : "; reinstall the game or rebuild its data");
        return 0;
    }
#endif
    return 1;
}

void platformSetUserDataDirectory(const char* dir) { userDataOverride = dir ? dir : ""; }

void platformUserDataDirectory(char* buffer, size_t size) {
    if (!userDataOverride.empty()) {
        copyOut(withSlash(userDataOverride.c_str()), buffer, size);
        return;
    }
    if (platformOptions.homeDir) {
        copyOut(withSlash(platformOptions.homeDir) + "Data/", buffer, size);
        return;
    }
    // The XDG base directory rules: a relative XDG_DATA_HOME is invalid and ignored.
    const char* xdg = getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') copyOut(withSlash(xdg) + "zapblok/", buffer, size);
    else copyOut(withSlash(homeFolder().c_str()) + ".local/share/zapblok/", buffer, size);
}

int platformCheckDataHome(size_t room) {
    if (!userDataOverride.empty() || platformOptions.homeDir) return 1;
    const char* xdg = getenv("XDG_DATA_HOME");
    if (!xdg || xdg[0] != '/') return 1;
    size_t longest = room > sizeof "/zapblok/" ? room - sizeof "/zapblok/" : 0;
    if (strlen(xdg) > longest) {
        fprintf(stderr, "zapblok: XDG_DATA_HOME: the folder name is too long (at most %zu characters)\n", longest);
        return 0;
    }
    return 1;
}

int platformMakeDirectories(const char* path) {
    std::string p = path;
    for (size_t at = 1; at <= p.size(); at++) {
        if (at < p.size() && p[at] != '/') continue;
        std::string part = p.substr(0, at);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return 0;
    }
    return isDirectory(p);
}
