#include "level/file_replace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/platform.h"

namespace {

// Flushes the folder's entry for a file just renamed into it, so a power cut cannot bring the
// old file back. Folders that cannot be opened or synced (some file systems) are left as they are.
void syncFolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

}  // namespace

int replaceFile(const char* path, const void* data, size_t size) {
    std::string temp = std::string(path) + ".tmp";
    FILE* f = fopen(temp.c_str(), "wb");
    if (!f) return 0;
    // The first failing step's errno is the reason handed back.
    int error = 0;
    // An empty file (a level without blocks) has no bytes to hand to fwrite, and maybe no pointer.
    if (size && fwrite(data, 1, size, f) != size) error = errno ? errno : EIO;
    if (fflush(f) != 0 && !error) error = errno;
    if (!error && fsync(fileno(f)) != 0) error = errno;
    if (fclose(f) != 0 && !error) error = errno;
    if (!error && rename(temp.c_str(), path) != 0) error = errno;
    if (error) {
        remove(temp.c_str());
        errno = error;
        return 0;
    }
    syncFolderOf(path);
    platformFileSaved(path);
    return 1;
}
