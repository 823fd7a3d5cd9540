// Replay files: passes and header survive the round trip, and no damaged file gets through.
#include <gtest/gtest.h>

#include "core/replay_format.h"

namespace {

// The clock is a separate 64-bit value because the samples need readings such as 123456789012,
// which do not fit the 32-bit a, b and c. Arguments left out stay 0, and the round trip compares
// those zeros too.
ReplayEvent event(int kind, int32_t a = 0, int32_t b = 0, int32_t c = 0, int64_t clock = 0) {
    return ReplayEvent{kind, a, b, c, clock};
}

// Passes that exercise every way a pass is stored.
std::vector<ReplayPass> samplePasses() {
    // Order matters here, since a stylus move is judged against the position before it: from (3,
    // -2) to (-32768, 32767) the steps are -32771 and 32769, both outside a signed 16-bit range.
    // The second clock reading is 12 below the first, so time running backwards must survive as
    // well. The update counts add up to 11, the updateCount in sampleHeader; keep the two in step.
    std::vector<ReplayPass> passes = {
        {1, 0, {}},
        {0, 1, {}},
        {4, 1, {}},
        {0, 0, {event(REPLAY_STYLUS_MOVE, 3, -2)}},            // a short step
        {1, 1, {event(REPLAY_STYLUS_MOVE, 3, -2)}},            // no step at all
        {2, 0, {event(REPLAY_STYLUS_MOVE, -32768, 32767)}},    // the longest steps
        {0, 1, {event(REPLAY_CLOCK, 0, 0, 0, 123456789012LL), event(REPLAY_CLOCK, 0, 0, 0, 123456789000LL)}},
        {3, 0,
         {event(REPLAY_KEY_DOWN, 0xFFFF), event(REPLAY_STYLUS_DOWN, 239, 319), event(REPLAY_CLOCK, 0, 0, 0, 5),
          event(REPLAY_STYLUS_UP, 0, 0), event(REPLAY_KEY_UP, 'P'), event(REPLAY_CLOSE), event(REPLAY_BACKGROUND),
          event(REPLAY_FOREGROUND), event(REPLAY_SHOT), event(REPLAY_MESSAGE, 0x111, -1, INT32_MIN)}},
        {0, 1, {}},  // a lone last pass
    };
    return passes;
}

// Extreme values are chosen so that a lost sign or a cut-off high bit shows up: a seed and a
// digest with all bits set, a negative start level and a negative score.
ReplayHeader sampleHeader(uint32_t passes) {
    ReplayHeader h;
    h.gameVersion = "1.2.3";
    h.seed = 0xFFFFFFFFu;
    h.difficulty = 4;
    h.startLevel = -1;
    h.overlay = 1;
    h.ipaq = 1;
    h.levelDigest = 1;
    h.blockDigest = ~0ull;
    h.hintDigest = 3;
    // The explicit length 3 keeps the leading zero byte; built from the bare literal, the string
    // would end there and be empty.
    h.files = {{"settings.dat", std::string("\0\1\2", 3)}, {"level7.dat", std::string(5000, 'x')}};
    h.watchFrom = 2;
    h.passCount = passes;
    h.updateCount = 11;
    h.durationUs = 60000000;
    h.end = ReplayEnd{110, 99, -5, 0, 1000, 12345, 0xDEADBEEFu};
    return h;
}

std::string sampleFile() {
    ReplayStreamWriter w;
    replayWriterReset(&w);
    std::vector<ReplayPass> passes = samplePasses();
    for (const ReplayPass& p : passes) replayWritePass(&w, p);
    // The pass count comes from the list itself, so header and stream agree when samples are
    // added.
    return encodeReplay(sampleHeader((uint32_t)passes.size()), replayWriterBytes(w));
}

}  // namespace

TEST(ReplayFormat, PassesAndHeaderComeBackAsWritten) {
    ReplayHeader h;
    std::string stream, error;
    ASSERT_EQ(decodeReplay(sampleFile(), &h, &stream, &error), 1) << error;
    // 9 is the number of sample passes.
    ReplayHeader want = sampleHeader(9);
    EXPECT_EQ(h.gameVersion, want.gameVersion);
    EXPECT_EQ(h.seed, want.seed);
    EXPECT_EQ(h.difficulty, 4);
    EXPECT_EQ(h.startLevel, -1);
    EXPECT_EQ(h.overlay, 1);
    EXPECT_EQ(h.ipaq, 1);
    EXPECT_EQ(h.blockDigest, ~0ull);
    ASSERT_EQ(h.files.size(), 2u);
    EXPECT_EQ(h.files[0].bytes, want.files[0].bytes);
    EXPECT_EQ(h.files[1].name, "level7.dat");
    EXPECT_EQ(h.end.score, -5);
    EXPECT_EQ(h.end.randState, 0xDEADBEEFu);
    EXPECT_EQ(h.durationUs, 60000000u);

    ReplayStreamReader r;
    // One reader goes through the whole stream, so the passes have to be read in the order they
    // were written.
    replayReaderStart(&r, stream);
    for (const ReplayPass& expected : samplePasses()) {
        ReplayPass got;
        ASSERT_EQ(replayReadPass(&r, &got), 1);
        EXPECT_EQ(got.updates, expected.updates);
        EXPECT_EQ(got.rendered, expected.rendered);
        ASSERT_EQ(got.events.size(), expected.events.size());
        for (size_t i = 0; i < got.events.size(); i++) {
            SCOPED_TRACE(i);
            EXPECT_EQ(got.events[i].kind, expected.events[i].kind);
            EXPECT_EQ(got.events[i].a, expected.events[i].a);
            EXPECT_EQ(got.events[i].b, expected.events[i].b);
            EXPECT_EQ(got.events[i].c, expected.events[i].c);
            EXPECT_EQ(got.events[i].clock, expected.events[i].clock);
        }
    }
    ReplayPass end;
    // A tenth read must report the end of the stream rather than invent another pass.
    EXPECT_EQ(replayReadPass(&r, &end), 0);
}

TEST(ReplayFormat, QuietPassesTakeHalfAByte) {
    ReplayStreamWriter w;
    replayWriterReset(&w);
    // The pattern runs through all four pairings of 0 or 1 updates with rendered or not. The count
    // is even, so 1000 passes fill exactly 500 bytes with no half byte over.
    for (int i = 0; i < 1000; i++) replayWritePass(&w, ReplayPass{i % 3 == 0, i % 2, {}});
    EXPECT_EQ(replayWriterBytes(w).size(), 500u);
}

TEST(ReplayFormat, DamagedFilesAreRefusedWithAReason) {
    std::string good = sampleFile();
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    std::string flipped = good;
    flipped[good.size() / 2] ^= 0x10;
    std::string newer = good;
    // The rest of the file is left as it was, yet the expected reason is the format and not
    // damage, so the version has to be judged before the file's integrity.
    newer[8] = 2;  // the format version
    std::vector<Case> cases = {
        {"empty", "", "not a replay"},
        {"another file", "PNG\r\n\x1a\n rest", "not a replay"},
        {"a byte changed", flipped, "damaged"},
        {"a newer format", newer, "format 2"},
        {"cut short", good.substr(0, good.size() - 1), "damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReplayHeader h;
        std::string stream, error;
        EXPECT_EQ(decodeReplay(c.bytes, &h, &stream, &error), 0);
        // The reason only has to occur somewhere in the message, so the wording around it may
        // change.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    // Every shorter prefix is refused too.
    for (size_t n = 0; n < good.size(); n++) {
        // Lengths run from 0 to one byte short of the whole file, so a cut at any point is tried,
        // inside the header as well as in the passes.
        ReplayHeader h;
        std::string stream, error;
        ASSERT_EQ(decodeReplay(good.substr(0, n), &h, &stream, &error), 0) << n;
    }
}

TEST(ReplayFormat, EmbeddedFilesNameOnlyPlainFilesOfTheFolder) {
    ReplayStreamWriter w;
    replayWriterReset(&w);
    // The names stand for a step up to the parent folder, a subfolder, a hidden file and no name
    // at all.
    for (const char* name : {"../settings.dat", "a/b", ".hidden", ""}) {
        SCOPED_TRACE(name);
        ReplayHeader h = sampleHeader(0);
        // The sample's 2 would point past the end of a stream without passes.
        h.watchFrom = 0;
        h.files = {{name, "x"}};
        ReplayHeader got;
        std::string stream, error;
        EXPECT_EQ(decodeReplay(encodeReplay(h, replayWriterBytes(w)), &got, &stream, &error), 0);
    }
}
