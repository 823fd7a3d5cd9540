/*
 * Opens a path, checks on the open descriptor that it is a regular file, and hands it on as a FILE
 * the caller closes. The bounded read builds on that open and turns its error codes into a status.
 * A separate set of paths keeps complaints about data files from repeating until it is cleared.
 */
#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>
#include <string>

namespace {

std::set<std::string> badDataTold;

}  // namespace

FILE* openRegularFile(const char* path, int* error) {
    // Without O_NONBLOCK opening a FIFO waits for a writer; the type is checked on the open
    // descriptor, so nothing can be swapped in between.
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        *error = errno;
        return nullptr;
    }
    struct stat st;
    // Saved at once, since the close below may change errno.
    int statError = fstat(fd, &st) != 0 ? errno : 0;
    if (statError || !S_ISREG(st.st_mode)) {
        *error = statError ? statError : S_ISDIR(st.st_mode) ? EISDIR : FILE_NOT_REGULAR;
        close(fd);
        return nullptr;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    FILE* f = fdopen(fd, "rb");
    if (!f) {
        *error = errno;
        close(fd);
    }
    return f;
}

int readRegularFile(const char* path, size_t limit, std::vector<uint8_t>* bytes, int* longer, int* error) {
    bytes->clear();
    *longer = 0;
    *error = 0;
    FILE* f = openRegularFile(path, error);
    if (!f) return *error == ENOENT ? READ_MISSING : READ_FAILED;
    bytes->resize(limit);
    size_t got = limit ? fread(bytes->data(), 1, limit, f) : 0;
    bytes->resize(got);
    // One more byte is tried for: with limit 4, a file of 5 bytes gives 4 and longer 1, one of 4
    // bytes gives longer 0.
    if (!ferror(f)) *longer = fgetc(f) != EOF;
    int failed = ferror(f);
    if (failed) *error = errno ? errno : EIO;
    fclose(f);
    return failed ? READ_FAILED : READ_OK;
}

const char* fileErrorText(int error) {
    return error == FILE_NOT_REGULAR ? "not a regular file" : strerror(error);
}

void tellBadDataFile(const char* path, const char* why) {
    if (!badDataTold.insert(path).second) return;
    fprintf(stderr, "zapblok: %s: %s\n", path, why);
}

void resetBadDataFiles() { badDataTold.clear(); }
