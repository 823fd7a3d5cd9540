// The settings file: whatever loads, saves, and the saved file loads back to the same file.
#include "core/flow_state.h"
#include "fuzz_support.h"
#include "level/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzSetUp();
    resetSettings();
    fuzzWriteFile("settings.dat", data, size);
    if (!loadSettings()) {
        FUZZ_CHECK(size != SETTINGS_SIZE);
        return 0;
    }
    FUZZ_CHECK(difficulty >= 1 && difficulty <= DIFFICULTY_COUNT);
    FUZZ_CHECK(saveSettings() == 1);
    std::string first = fuzzReadFile("settings.dat");
    FUZZ_CHECK(first.size() == SETTINGS_SIZE);
    resetSettings();
    FUZZ_CHECK(loadSettings() == 1);
    FUZZ_CHECK(saveSettings() == 1);
    FUZZ_CHECK(fuzzReadFile("settings.dat") == first);
    return 0;
}
