// An input script: a file either loads, in time order, or is refused; one line alone parses.
#include <string>

#include "fuzz_support.h"
#include "platform/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzSetUp();
    std::string line((const char*)data, size);
    ScriptEvent event;
    std::string error;
    int r = parseScriptLine(line.c_str(), &event, &error);
    FUZZ_CHECK(r >= -1 && r <= 1);
    if (r == 1) FUZZ_CHECK(event.ms >= 0 && event.kind >= SCRIPT_DOWN && event.kind <= SCRIPT_FOCUS);
    if (r < 0) FUZZ_CHECK(!error.empty());

    fuzzWriteFile("script.txt", data, size);
    Script script;
    if (loadScript((fuzzFolder() + "script.txt").c_str(), &script))
        for (size_t i = 1; i < script.events.size(); i++) FUZZ_CHECK(script.events[i - 1].ms <= script.events[i].ms);
    else
        FUZZ_CHECK(script.events.empty());
    return 0;
}
