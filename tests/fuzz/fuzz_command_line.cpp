// The command line: the input's lines are the arguments. Accepted options hold values in range,
// and the home folder is either usable or refused.
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "platform/platform.h"
#include "shell/main_loop.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzSetUp();
    std::vector<std::string> words(1, "zapblok");
    words.push_back("");
    for (size_t i = 0; i < size && words.size() < 64; i++) {
        if (data[i] == '\n') words.push_back("");
        else words.back() += (char)data[i];
    }
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(&w[0]);
    argv.push_back(nullptr);
    if (platformParseArgs((int)words.size(), argv.data())) {
        FUZZ_CHECK(platformOptions.maxMs >= 1);
        FUZZ_CHECK(platformOptions.startLevel >= -1 && platformOptions.startLevel <= 99);
        // A home the game takes fits whole in its folders, with the trailing slash.
        if (platformCheckHome(PATH_SIZE) && platformOptions.homeDir) {
            char game[PATH_SIZE], user[PATH_SIZE];
            platformGameDirectory(game, sizeof game);
            platformUserDataDirectory(user, sizeof user);
            size_t home = strlen(platformOptions.homeDir);
            FUZZ_CHECK(strncmp(game, platformOptions.homeDir, home) == 0 && game[strlen(game) - 1] == '/');
            FUZZ_CHECK(strncmp(user, platformOptions.homeDir, home) == 0 && strlen(user) >= home + 5);
            FUZZ_CHECK(strcmp(user + strlen(user) - 5, "Data/") == 0);
        }
    }
    resetPlatformOptions();
    platformOptions.headless = 1;
    return 0;
}
