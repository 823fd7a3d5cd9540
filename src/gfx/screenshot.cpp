/*
 * Saves the back buffer as a BMP under the first free number, in the first folder that accepts a
 * new file. saveScreenshot drives the work: it lists candidate folders in order of preference,
 * lets createShotFile claim a name in one, then builds the picture with bitmapFile and stores it
 * with writeAll. The file exists before its contents do, so a failed write, flush or close removes
 * it again. The folder helpers work on plain strings and touch the disk only to read the desktop's
 * settings.
 */
#include "gfx/screenshot.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/loop_state.h"
#include "core/paths.h"
#include "gfx/color.h"
#include "gfx/display.h"
#include "gfx/surface.h"
#include "platform/platform.h"
#include "platform/regular_file.h"

int screenshotCounter = 0;

void resetScreenshots() { screenshotCounter = 0; }

namespace {

enum { MAX_SHOT_NUMBER = 100000 };

// The home folder without a trailing slash.
std::string homeFolder() {
    const char* home = getenv("HOME");
    // The password database is asked only when HOME is unset or empty. If it has no answer either,
    // the current folder "." stands in.
    struct passwd* pw = home && *home ? nullptr : getpwuid(getuid());
    std::string s = home && *home ? home : pw && pw->pw_dir ? pw->pw_dir : ".";
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

std::string withSlash(std::string s) {
    if (s.empty() || s.back() != '/') s += '/';
    return s;
}

// XDG_PICTURES_DIR as user-dirs.dirs gives it: "$HOME/…" or an absolute path, in double quotes,
// with \" \\ \$ and \` escaped. Empty when the file does not name one (or names the home itself,
// which the desktop reads as no pictures folder).
std::string picturesFromUserDirs() {
    const char* config = getenv("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored and the default .config folder used instead.
    std::string file = (config && config[0] == '/' ? std::string(config) : homeFolder() + "/.config") + "/user-dirs.dirs";
    std::vector<uint8_t> bytes;
    int longer = 0, error = 0;
    if (readRegularFile(file.c_str(), 65536, &bytes, &longer, &error) != READ_OK) return "";
    std::string text(bytes.begin(), bytes.end()), found;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        at = end + 1;
        size_t start = line.find_first_not_of(" \t");
        const char key[] = "XDG_PICTURES_DIR=";
        if (start == std::string::npos || line.compare(start, sizeof key - 1, key) != 0) continue;
        std::string value = line.substr(start + sizeof key - 1);
        std::string out;
        int quoted = !value.empty() && value[0] == '"';
        // Starting at index quoted, 0 or 1, steps over the opening quote.
        for (size_t i = quoted; i < value.size(); i++) {
            char c = value[i];
            if (quoted && c == '"') break;
            if (!quoted && (c == ' ' || c == '\t' || c == '#')) break;
            // The quote tests above saw the backslash, not the character it protects, so \" adds a
            // quote to the value instead of ending it.
            if (c == '\\' && i + 1 < value.size()) c = value[++i];
            out += c;
        }
        // With the home /home/me, "$HOME/Shots" becomes "/home/me/Shots". "$HOMEWORK" is not
        // expanded, and the next test rejects it because it does not start with a slash.
        if (out.compare(0, 5, "$HOME") == 0 && (out.size() == 5 || out[5] == '/')) out = homeFolder() + out.substr(5);
        if (!out.empty() && out[0] == '/') found = out;  // the last line that names it counts
    }
    while (found.size() > 1 && found.back() == '/') found.pop_back();
    // Both sides have lost their trailing slashes by now, so "$HOME/" also counts as the home
    // itself.
    if (found == homeFolder()) return "";
    return found;
}

void put16(unsigned char* p, unsigned v) {
    p[0] = (unsigned char)(v & 0xFF);
    p[1] = (unsigned char)((v >> 8) & 0xFF);
}

void put32(unsigned char* p, unsigned v) {
    put16(p, v & 0xFFFF);
    put16(p + 2, v >> 16);
}

// The whole BMP file of the back buffer.
std::vector<unsigned char> bitmapFile() {
    int w = displayInfo.width, h = displayInfo.height;
    // BMP rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes, and (15 + 3) & ~3
    // gives 16.
    int stride = (3 * w + 3) & ~3;
    // The 54 bytes are the 14-byte file header and the 40-byte info header. Filling with zeros
    // also settles the row padding and the header fields not set below.
    std::vector<unsigned char> file(54 + (size_t)stride * h, 0);
    unsigned char* fileHeader = file.data();
    unsigned char* infoHeader = file.data() + 14;
    fileHeader[0] = 'B';
    fileHeader[1] = 'M';
    put32(fileHeader + 2, 0);
    put32(fileHeader + 10, 54);
    put32(infoHeader + 0, 40);
    put32(infoHeader + 4, (unsigned)w);
    put32(infoHeader + 8, (unsigned)h);
    put16(infoHeader + 12, 1);
    put16(infoHeader + 14, 24);
    put32(infoHeader + 16, 0);
    put32(infoHeader + 20, (unsigned)(stride * h));
    put32(infoHeader + 24, 2952);
    put32(infoHeader + 28, 2952);
    unsigned char* pixels = file.data() + 54;
    for (int n = 0; n < h; n++) {
        // A positive height in the header means bottom row first, so n = 0 takes y = h - 1.
        int y = h - 1 - n;
        for (int x = 0; x < w; x++) {
            int r, g, b;
            unpackColor(getPixel(backBuffer, x, y), &r, &g, &b);
            unsigned char* p = pixels + (size_t)n * stride + 3 * x;
            // BMP stores blue, green, red. Multiplying by 8 widens a 5-bit component, so 31
            // becomes 248.
            p[0] = (unsigned char)(b * 8);
            p[1] = (unsigned char)(g * 8);
            p[2] = (unsigned char)(r * 8);
        }
    }
    return file;
}

// Creates the first free "Zapblok<N>.BMP" in folder, exclusively and without following a link.
// The descriptor with its number and path, or -1 with errno when the folder takes no new file.
int createShotFile(const std::string& folder, int* number, std::string* path) {
    for (int n = 0; n < MAX_SHOT_NUMBER; n++) {
        *path = folder + "Zapblok" + std::to_string(n) + ".BMP";
        // O_EXCL makes the test for a free name and the creation one step, so two running copies
        // cannot claim the same number.
        int fd = open(path->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) {
            *number = n;
            return fd;
        }
        // Other errors, such as a missing folder, would come back for each number, so the search
        // ends and the caller tries its next folder.
        if (errno != EEXIST) return -1;
    }
    errno = EEXIST;
    return -1;
}

int writeAll(int fd, const std::vector<unsigned char>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        // A signal before any byte was written is no failure; the same part is tried again. A
        // short write just moves done forward.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of 0 bytes sets no errno, so one is supplied for the caller's message.
            if (n == 0) errno = EIO;
            return 0;
        }
        done += (size_t)n;
    }
    return 1;
}

}  // namespace

void screenshotCardFolder(char* buffer, size_t size) {
    std::string folder;
    if (platformOptions.homeDir) folder = withSlash(platformOptions.homeDir) + "Pictures";
    else {
        folder = picturesFromUserDirs();
        const char* pictures = getenv("XDG_PICTURES_DIR");
        if (folder.empty() && pictures && pictures[0] == '/') folder = pictures;
        if (folder.empty()) folder = homeFolder() + "/Pictures";
    }
    snprintf(buffer, size, "%s", withSlash(folder).c_str());
}

void screenshotMemoryFolder(char* buffer, size_t size) { snprintf(buffer, size, "%s", UserDataDir); }

void saveScreenshot() {
    // A key can arrive while start-up drains messages, before there is a frame to save.
    if (!backBuffer) return;
    char card[PATH_SIZE], memory[PATH_SIZE];
    screenshotCardFolder(card, sizeof card);
    screenshotMemoryFolder(memory, sizeof memory);
    std::vector<std::string> folders = {card};
    if (!platformOptions.homeDir) folders.push_back(withSlash(homeFolder()) + "Pictures/");
    folders.push_back(memory);

    std::string path;
    int number = 0, fd = -1, error = 0;
    for (size_t i = 0; i < folders.size() && fd < 0; i++) {
        // The pictures folder often is ~/Pictures already; trying it twice in a row would gain
        // nothing.
        if (i > 0 && folders[i] == folders[i - 1]) continue;
        fd = createShotFile(folders[i], &number, &path);
        // The first folder's error is kept because the message below names that folder, card.
        if (fd < 0 && !error) error = errno;
    }
    if (fd < 0) {
        fprintf(stderr, "zapblok: screenshot not saved in %s: %s\n", card, strerror(error));
        return;
    }
    screenshotCounter = number + 1;
    int ok = writeAll(fd, bitmapFile());
    // errno is copied at once, since the close below may overwrite it.
    int reason = ok ? 0 : errno;
    // A full or failing disk may show itself only at the flush or the close, so both count. The
    // close runs even after a failure, to release the descriptor, but does not replace an earlier
    // reason.
    if (ok && fsync(fd) != 0) ok = 0, reason = errno;
    if (close(fd) != 0 && ok) ok = 0, reason = errno;
    if (!ok) {
        fprintf(stderr, "zapblok: screenshot %s not saved: %s\n", path.c_str(), strerror(reason));
        unlink(path.c_str());
        return;
    }
    platformPictureSaved(path.c_str());
}
