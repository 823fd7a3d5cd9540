// A raw sample: any file loads into its slot with one sample per two bytes, and is freed.
#include "fuzz_support.h"
#include "sound/sample_bank.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzSetUp();
    fuzzWriteFile("fuzz.raw", data, size);
    loadSample("fuzz.raw", 3, GROUP_EFFECTS);
    // A file without a whole sample leaves the slot as it was: empty after the last run's free.
    if (size >= 2) FUZZ_CHECK(sampleSlots[3].data && sampleSlots[3].length == (int)(size / 2));
    else FUZZ_CHECK(sampleSlots[3].data == nullptr);
    loadSampleDoubled("fuzz.raw", 4, GROUP_MUSIC);
    if (size >= 2) FUZZ_CHECK(sampleSlots[4].data != nullptr);
    freeSample(3);
    freeSample(4);
    FUZZ_CHECK(sampleSlots[3].data == nullptr && sampleSlots[4].data == nullptr);
    return 0;
}
