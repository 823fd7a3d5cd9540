// One running copy per data folder: the lock, where it lives, and the call to the front.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "test_support.h"

namespace {

// Without XDG_RUNTIME_DIR the lock lives in the player's own folder, not under a name in /tmp
// another user could take first; a second claim fails and asks the running copy to the front.
TEST(SingleInstance, WithoutARuntimeFolderTheLockLivesInTheDataFolder) {
    std::string dir = makeTempDir("instance");
    const char* runtime = getenv("XDG_RUNTIME_DIR");
    std::string keptRuntime = runtime ? runtime : "";
    unsetenv("XDG_RUNTIME_DIR");
    resetPlatformOptions();
    platformOptions.headless = 0;  // headless runs never claim

    int ready[2], asked[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(asked), 0);
    pid_t first = fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        if (!platformClaimSingleInstance(dir.c_str())) _exit(2);
        char c = 'r';
        if (write(ready[1], &c, 1) != 1) _exit(3);
        // Waits up to ten seconds for the second copy's call.
        for (int i = 0; i < 1000; i++) {
            if (singleInstancePoll()) _exit(0);
            usleep(10000);
        }
        _exit(4);
    }
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    struct stat st;
    EXPECT_EQ(lstat((dir + "zapblok.lock").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(platformClaimSingleInstance(dir.c_str()), 0);
    int status = 0;
    waitpid(first, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the running copy was not asked to the front";

    // The first copy has ended: the folder is free again.
    EXPECT_EQ(platformClaimSingleInstance(dir.c_str()), 1);
    platformReleaseSingleInstance();
    if (runtime) setenv("XDG_RUNTIME_DIR", keptRuntime.c_str(), 1);
    resetPlatformOptions();
}

}  // namespace
