// A raw sample: any file loads into its slot with one sample per two bytes, and is freed.
#include "fuzz_support.h"
#include "sound/sample_bank.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzSetUp();
    fuzzWriteFile("fuzz.raw", data, size);
    loadSample("fuzz.raw", 3, GROUP_EFFECTS);
    if (size >= 2) FUZZ_CHECK(sampleSlots[3].data && sampleSlots[3].length == (int)(size / 2));
    else FUZZ_CHECK(sampleSlots[3].length == 0 || sampleSlots[3].data);
    freeSample(3);
    FUZZ_CHECK(sampleSlots[3].data == nullptr);
    return 0;
}
