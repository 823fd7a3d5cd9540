/*
 * Replaces a file by writing a temporary beside it and renaming that over the target, so the path
 * holds either the old contents or the new. replaceFile must write, flush, close and rename in
 * that order. removeStaleTemporaries later finds leftovers by their name alone, so the mark, the
 * letter count and the alphabet serve both the making and the recognising of names and have to
 * change together.
 */
#include "level/file_replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "platform/platform.h"

namespace {

const char tempMark[] = ".tmp-";
enum { TEMP_LETTERS = 6, STALE_SECONDS = 60 };
const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// Flushes the folder's entry for a file just renamed into it, so a power cut cannot bring the
// old file back. Folders that cannot be opened or synced (some file systems) are left as they are.
void syncFolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    // "a.dat" gives ".", "/a.dat" gives "/" and "data/a.dat" gives "data".
    std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

// Letters that differ between processes and between calls: the time, the process and a count.
void uniqueLetters(char* out) {
    static unsigned count = 0;
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    unsigned long long v = (unsigned long long)now.tv_nsec * 2654435761u ^ (unsigned long long)now.tv_sec << 20 ^
                           (unsigned long long)getpid() << 32 ^ (unsigned long long)++count * 40503u;
    for (int i = 0; i < TEMP_LETTERS; i++) {
        // Unsigned overflow wraps, which the mixing relies on. The letter comes from the upper
        // bits because the low bits of such a generator repeat quickly.
        v = v * 6364136223846793005ull + 1442695040888963407ull;
        out[i] = letters[(v >> 33) % (sizeof letters - 1)];
    }
    out[TEMP_LETTERS] = 0;
}

int isTemporaryName(const char* name) {
    const char* mark = strstr(name, tempMark);
    // Something must stand before the mark: "level3.dat.tmp-aB3xY9" matches, ".tmp-aB3xY9" does
    // not.
    if (!mark || mark == name) return 0;
    const char* tail = mark + sizeof tempMark - 1;
    if (strlen(tail) != TEMP_LETTERS) return 0;
    for (const char* c = tail; *c; c++)
        if (!strchr(letters, *c)) return 0;
    return 1;
}

}  // namespace

int createNewFile(const char* path) {
    return open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
}

int replaceFile(const char* path, const void* data, size_t size) {
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; attempt++) {
        char tail[TEMP_LETTERS + 1];
        uniqueLetters(tail);
        // Staying in the target's folder keeps the rename within one file system.
        temp = std::string(path) + tempMark + tail;
        fd = createNewFile(temp.c_str());
        // Only a taken name is worth another try; other errors would recur.
        if (fd < 0 && errno != EEXIST) return 0;
    }
    if (fd < 0) return 0;
    // The first failing step's errno is the reason handed back.
    int error = 0;
    const char* at = (const char*)data;
    size_t left = size;
    while (left > 0 && !error) {
        ssize_t n = write(fd, at, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) error = n < 0 ? errno : EIO;
        else {
            at += n;
            left -= (size_t)n;
        }
    }
    // The data must reach the disk before the rename, or a power cut could leave the new name on
    // an incomplete file.
    if (!error && fsync(fd) != 0) error = errno;
    if (close(fd) != 0 && !error) error = errno;
    if (!error && rename(temp.c_str(), path) != 0) error = errno;
    if (error) {
        unlink(temp.c_str());
        // unlink may have changed errno, so the first reason is put back.
        errno = error;
        return 0;
    }
    syncFolderOf(path);
    platformFileSaved(path);
    return 1;
}

void removeStaleTemporaries(const char* folder) {
    DIR* dir = opendir(folder);
    if (!dir) return;
    time_t now = time(nullptr);
    while (struct dirent* entry = readdir(dir)) {
        if (!isTemporaryName(entry->d_name)) continue;
        std::string path = std::string(folder) + entry->d_name;
        struct stat st;
        // lstat looks at a link itself, so a link with a matching name is not a regular file and
        // stays.
        if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        // A modification time in the future gives a negative age, and the file is kept.
        if (now - st.st_mtime >= STALE_SECONDS) unlink(path.c_str());
    }
    closedir(dir);
}
