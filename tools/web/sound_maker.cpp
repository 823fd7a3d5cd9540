// The game's sounds made in the browser, in a worker, by the data generator's own code: the
// page fetches a few kilobytes of code instead of megabytes of samples.
#include <emscripten.h>

#include <cstring>
#include <vector>

#include "sound_effects.h"

namespace {
std::vector<int16_t> made;  // the last sound made, until the next
}

extern "C" {
EMSCRIPTEN_KEEPALIVE int soundMakerCount() { return soundCount(); }
EMSCRIPTEN_KEEPALIVE const char* soundMakerFile(int index) {
    return index >= 0 && index < soundCount() ? soundFile(index) : "";
}
// Makes a sound; returns its samples (16-bit, native order, which wasm keeps little-endian),
// valid until the next call, and their count through *length.
EMSCRIPTEN_KEEPALIVE const int16_t* soundMakerMake(int index, int* length) {
    made = index >= 0 && index < soundCount() ? renderSound(index) : std::vector<int16_t>();
    *length = (int)made.size();
    return made.data();
}
}
