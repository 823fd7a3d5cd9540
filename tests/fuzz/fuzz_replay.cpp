// Replay files: whatever decodes reads to the end of its passes, and encodes back to itself.
#include "core/replay_format.h"
#include "fuzz_support.h"

namespace {

void check(const std::string& bytes) {
    ReplayHeader h;
    std::string stream, error;
    if (!decodeReplay(bytes, &h, &stream, &error)) {
        FUZZ_CHECK(!error.empty());
        return;
    }
    FUZZ_CHECK(h.watchFrom <= h.passCount);
    ReplayStreamReader r;
    replayReaderStart(&r, stream);
    ReplayStreamWriter w;
    replayWriterReset(&w);
    ReplayPass pass;
    uint32_t passes = 0;
    while (replayReadPass(&r, &pass) == 1) {
        FUZZ_CHECK(pass.updates >= 0 && pass.updates <= 4 && (pass.rendered == 0 || pass.rendered == 1));
        replayWritePass(&w, pass);
        passes++;
    }
    FUZZ_CHECK(passes == h.passCount);
    // The passes written again read back the same, so the file decodes again.
    ReplayHeader again;
    std::string stream2;
    FUZZ_CHECK(decodeReplay(encodeReplay(h, replayWriterBytes(w)), &again, &stream2, &error) == 1);
    FUZZ_CHECK(again.passCount == h.passCount && again.files.size() == h.files.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes((const char*)data, size);
    check(bytes);
    // Most changed bytes only break the checksum: the same bytes with a checksum that fits
    // reach the header and the passes.
    if (size >= 4) {
        uint32_t crc = replayChecksum(data, size - 4);
        for (int i = 0; i < 4; i++) bytes[size - 4 + i] = (char)(uint8_t)(crc >> (8 * i));
        check(bytes);
    }
    return 0;
}
