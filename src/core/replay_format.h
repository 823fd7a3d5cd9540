// Replay files: a recorded run of the game, stored compactly so it can be played back exactly.
//
// A file is a header (format version, game version, seed, the run's options, digests of the
// shipped level, block and hint files, the player's own files as they were at start-up, the
// pass the watched game starts at and the state the run ended in), then the passes, then a
// CRC-32 of everything before it. Integers are little-endian base-128 varints; signed ones
// are zigzag coded.
//
// Only passes that did something are stored (an update, a render, input, a clock reading, a
// change of foreground or a screenshot). A pass without events is one decimal digit,
// updates * 2 + rendered, and two such passes share a byte; a pass with events is a byte
// 110, its digit and its events, the last followed by a 0; one whose only event is a stylus
// move is a byte 120 + digit and the step packed in one byte, 130 + digit and two varints, or
// 140 + digit for a move to where the stylus is; one with only clock readings is 150 + digit,
// their count and their steps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum { REPLAY_FORMAT_VERSION = 1, REPLAY_MAX_EMBEDDED = 256 };

// One event of a pass.
enum ReplayEventKind {
    REPLAY_END = 0,
    REPLAY_KEY_DOWN = 1,    // a: key code
    REPLAY_KEY_UP = 2,
    REPLAY_STYLUS_DOWN = 3,  // a, b: x and y
    REPLAY_STYLUS_MOVE = 4,
    REPLAY_STYLUS_UP = 5,
    REPLAY_CLOSE = 6,
    REPLAY_BACKGROUND = 7,   // the window lost the foreground
    REPLAY_FOREGROUND = 8,   // and got it back
    REPLAY_CLOCK = 9,        // clock: the counter value the game read
    REPLAY_MESSAGE = 10,     // any other message: a message, b wParam, c lParam
    REPLAY_SHOT = 11,        // a screenshot of the script was taken here
    REPLAY_EVENT_KINDS = 12,
};

struct ReplayEvent {
    int kind;
    int32_t a, b, c;
    int64_t clock;
};

struct ReplayPass {
    int updates;   // 0..4
    int rendered;  // 0 or 1
    std::vector<ReplayEvent> events;
};

struct ReplayFile {
    std::string name;  // below the player's folder, e.g. "settings.dat"
    std::string bytes;
};

// The state a run ended in, checked after playback.
struct ReplayEnd {
    int32_t mode, level, score, lives, blocks, tick;
    uint32_t randState;
};

struct ReplayHeader {
    std::string gameVersion;
    uint32_t seed;
    int difficulty;  // the run's --difficulty, 0 for the saved one
    int startLevel;  // --start-level, -1 without
    int overlay;
    int ipaq;        // --device ipaq3800
    uint64_t levelDigest, blockDigest, hintDigest;
    std::vector<ReplayFile> files;
    uint32_t watchFrom;  // the index of the pass the watched game starts in
    uint32_t passCount;
    uint32_t updateCount;
    uint64_t durationUs;  // the recorded counter's span
    ReplayEnd end;
};

// Writes passes into a growing stream.
struct ReplayStreamWriter {
    std::string bytes;
    int pendingDigit;  // a lone event-free pass waiting for a partner, or -1
    int32_t lastX, lastY;
    int64_t lastClock;
};
void replayWriterReset(ReplayStreamWriter* w);
void replayWritePass(ReplayStreamWriter* w, const ReplayPass& pass);
// The stream so far, complete: a waiting lone pass is written out (into the copy).
std::string replayWriterBytes(const ReplayStreamWriter& w);

// Reads passes back from a stream.
struct ReplayStreamReader {
    const uint8_t* data;
    size_t size, at;
    int pendingDigit;
    int32_t lastX, lastY;
    int64_t lastClock;
};
void replayReaderStart(ReplayStreamReader* r, const std::string& stream);
// 1 with the next pass, 0 at the end of the stream, -1 when the stream is damaged.
int replayReadPass(ReplayStreamReader* r, ReplayPass* pass);
// 1 when every pass has been read.
int replayReaderAtEnd(const ReplayStreamReader& r);

// The whole file.
std::string encodeReplay(const ReplayHeader& header, const std::string& stream);
// 1 with the header and the stream; 0 with a reason in error (not a replay, a newer format,
// damaged or truncated). Every pass of the stream is checked as well.
int decodeReplay(const std::string& bytes, ReplayHeader* header, std::string* stream, std::string* error);

// The CRC-32 a file ends with, of the bytes before it.
uint32_t replayChecksum(const uint8_t* data, size_t size);
// FNV-1a, 64 bits, continued from a previous value (start from REPLAY_DIGEST_START).
enum : uint64_t { REPLAY_DIGEST_START = 1469598103934665603ull };
uint64_t replayDigest(uint64_t digest, const void* data, size_t size);
