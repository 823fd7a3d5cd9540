// One running copy per data directory: a lock file held for the life of the process and a Unix
// socket on which a second start asks the running copy to come to the front.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "platform/platform_internal.h"

namespace {

int lockFd = -1;
int listenFd = -1;
int folderFd = -1;  // the data folder, when the socket's full path is too long for its address
char socketPath[sizeof(sockaddr_un::sun_path)];

// The lock and the socket live in the session's runtime folder, named by a hash of the data
// folder; without a runtime folder, in the data folder itself, where no other user can plant
// them (a fixed name in /tmp could be taken first). A socket path too long for its address is
// reached through a descriptor of its folder (/proc/self/fd/N/...); failing that it is left
// empty: the lock still holds, only the raising of the running copy is lost.
void instancePaths(const char* dataDir, char* lockPath, size_t size) {
    char resolved[4096];
    const char* key = realpath(dataDir, resolved) ? resolved : dataDir;
    uint32_t hash = 2166136261u;  // FNV-1a of the data directory
    for (const char* c = key; *c; c++) hash = (hash ^ (uint8_t)*c) * 16777619u;
    const char* runtime = getenv("XDG_RUNTIME_DIR");
    int fits;
    if (runtime && *runtime) {
        snprintf(lockPath, size, "%s/zapblok-%08x.lock", runtime, hash);
        fits = snprintf(socketPath, sizeof socketPath, "%s/zapblok-%08x.sock", runtime, hash) < (int)sizeof socketPath;
    } else {
        size_t n = strlen(dataDir);
        const char* slash = n && dataDir[n - 1] == '/' ? "" : "/";
        snprintf(lockPath, size, "%s%szapblok.lock", dataDir, slash);
        fits = snprintf(socketPath, sizeof socketPath, "%s%szapblok.sock", dataDir, slash) < (int)sizeof socketPath;
        if (!fits && folderFd < 0) folderFd = open(dataDir, O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (!fits && folderFd >= 0)
            fits = snprintf(socketPath, sizeof socketPath, "/proc/self/fd/%d/zapblok.sock", folderFd) <
                   (int)sizeof socketPath;
    }
    if (!fits) socketPath[0] = 0;
}

void askRunningCopyToFront() {
    if (!socketPath[0]) return;
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return;
    sockaddr_un address = sockaddr_un();
    address.sun_family = AF_UNIX;
    snprintf(address.sun_path, sizeof address.sun_path, "%s", socketPath);
    if (connect(fd, (sockaddr*)&address, sizeof address) == 0) {
        char front = 'F';
        ssize_t ignored = write(fd, &front, 1);
        (void)ignored;
    }
    close(fd);
}

}  // namespace

int platformClaimSingleInstance(const char* dataDir) {
    if (platformOptions.headless) return 1;
    char lockPath[4096];
    instancePaths(dataDir, lockPath, sizeof lockPath);
    lockFd = open(lockPath, O_CREAT | O_RDWR | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lockFd < 0) return 1;  // no place for a lock: run without the check
    if (flock(lockFd, LOCK_EX | LOCK_NB) != 0) {
        close(lockFd);
        lockFd = -1;
        askRunningCopyToFront();
        platformReleaseSingleInstance();
        return 0;
    }
    if (!socketPath[0]) return 1;
    unlink(socketPath);
    listenFd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (listenFd >= 0) {
        sockaddr_un address = sockaddr_un();
        address.sun_family = AF_UNIX;
        snprintf(address.sun_path, sizeof address.sun_path, "%s", socketPath);
        if (bind(listenFd, (sockaddr*)&address, sizeof address) != 0 || listen(listenFd, 4) != 0) {
            close(listenFd);
            listenFd = -1;
        }
    }
    return 1;
}

int singleInstancePoll() {
    if (listenFd < 0) return 0;
    int asked = 0;
    for (;;) {
        // The socket does not block, so accept4 fails once nobody is waiting. The connection
        // itself is the request: the byte sent is not read, and several requests give a single 1.
        int fd = accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) break;
        close(fd);
        asked = 1;
    }
    return asked;
}

void platformReleaseSingleInstance() {
    if (listenFd >= 0) {
        close(listenFd);
        listenFd = -1;
        if (socketPath[0]) unlink(socketPath);
    }
    if (lockFd >= 0) {
        close(lockFd);
        lockFd = -1;
    }
    if (folderFd >= 0) {
        close(folderFd);
        folderFd = -1;
    }
}
