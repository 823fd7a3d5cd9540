// Where the game finds its shipped data and where the player's own files go.
//
// The shipped data (pictures, levels, sounds) is only read: it lies beside the executable when
// the game runs from its build folder, or under ../share/zapblok when it is installed. What the
// game writes (settings, high scores, edited levels) goes into one per-user folder.
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/platform.h"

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
    std::string installed = std::string(exe) + "../share/zapblok/";
    if (!isDirectory(std::string(exe) + "Data") && isDirectory(installed + "Data")) copyOut(installed, buffer, size);
    else copyOut(exe, buffer, size);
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
