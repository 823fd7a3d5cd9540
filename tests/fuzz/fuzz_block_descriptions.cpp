// Block descriptions: any text gives at most the table's capacity of records.
#include "fuzz_support.h"
#include "level/block_descriptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzSetUp();
    fuzzWriteFile("blocks2.txt", data, size);
    loadBlockDescriptions(2);
    FUZZ_CHECK(blockDescriptionCount >= 0 && blockDescriptionCount <= MAX_BLOCK_DESCRIPTIONS);
    int fromFile = blockDescriptionCount;
    parseBlockDescriptions((const char*)data, (int)size);
    FUZZ_CHECK(blockDescriptionCount == fromFile);
    return 0;
}
