// Hint text: any content is parsed and drawn inside the screen.
#include <string>

#include "fuzz_support.h"
#include "play/hints.h"
#include "shell/main_loop.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzSetUp();
    HintText hint;
    parseHint(std::string((const char*)data, size), &hint);
    FUZZ_CHECK(hint.text.size() <= size);  // the text comes from the content
    fuzzWriteFile("hint7.txt", data, size);
    resetHints();  // each input is a level start of its own: the file is read again
    drawHint(backBuffer, 20, 40, 7);
    return 0;
}
