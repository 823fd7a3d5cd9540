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
        if (platformCheckHome()) {
            char folder[PATH_SIZE];
            if (platformModuleDirectory(folder, sizeof folder)) {
                size_t n = strlen(folder);
                FUZZ_CHECK(n > 0 && folder[n - 1] == '/');
                if (platformOptions.homeDir)
                    FUZZ_CHECK(strncmp(folder, platformOptions.homeDir, strlen(platformOptions.homeDir)) == 0);
            }
        }
    }
    resetPlatformOptions();
    platformOptions.headless = 1;
    return 0;
}
