/*
 * Packs the passes of a run into a compact byte stream and reads them back, and wraps a finished
 * stream in a file with a header and a checksum. Writer and reader each carry the last stylus
 * position, the last clock reading and one pending digit. Positions and clocks are stored as steps
 * from the ones before, so both sides must start from the same zero state and take the passes in
 * order, with none skipped. Decoding a file checks its magic, version, checksum and header, then
 * walks the whole stream before accepting it.
 */
#include "core/replay_format.h"

#include <cstring>

namespace {

const char MAGIC[8] = {'Z', 'A', 'P', 'R', 'P', 'L', 'Y', '\n'};
// A pass whose one event is a stylus move (a drag, the autoplayer's steady aim) is the
// commonest with events: its digit is in the op, the step in one more byte when both of its
// parts lie in -8..7, else in two varints.
enum {
    // Ops below 100 hold two passes without events: the tens are the first pass's digit, the ones
    // the second's. Most ops above are the start of a range of ten, with the digit added to it.
    OP_PAIR_END = 100,
    OP_SINGLE = 100,
    OP_EVENTS = 110,
    OP_MOVE_SHORT = 120,
    OP_MOVE_LONG = 130,
    OP_MOVE_SAME = 140,  // a move to where the stylus is (the autoplayer repeats its aim)
    OP_CLOCKS = 150,     // a pass whose events are all clock readings: their count and steps
    OP_END = 160,
    // Four updates and a drawn frame make digit 9, the largest that fits a decimal place of a pair
    // or a range of ten.
    MAX_UPDATES = 4
};
// Bounds a damaged file cannot push past.
enum { MAX_STRING = 1 << 20, MAX_FILE = 1 << 20, MAX_EVENTS = 1 << 16 };

// Seven bits a byte, lowest first, the top bit set while more follow: 300 becomes 0xAC 0x02.
void putVarint(std::string* out, uint64_t v) {
    while (v >= 0x80) {
        out->push_back((char)(uint8_t)(v | 0x80));
        v >>= 7;
    }
    out->push_back((char)(uint8_t)v);
}

// Maps 0, -1, 1, -2 to 0, 1, 2, 3, so a small step of either sign stays one byte as a varint.
uint64_t zigzag(int64_t v) { return ((uint64_t)v << 1) ^ (uint64_t)(v >> 63); }
int64_t unzigzag(uint64_t v) { return (int64_t)(v >> 1) ^ -(int64_t)(v & 1); }

void putSigned(std::string* out, int64_t v) { putVarint(out, zigzag(v)); }

void putString(std::string* out, const std::string& s) {
    putVarint(out, s.size());
    out->append(s);
}

void put64(std::string* out, uint64_t v) {
    for (int i = 0; i < 8; i++) out->push_back((char)(uint8_t)(v >> (8 * i)));
}

struct Cursor {
    const uint8_t* data;
    size_t size, at;
};

// Returns 0 when the bytes run out or a tenth byte still asks for more. The value is then left
// unset, though the cursor has moved.
int getVarint(Cursor* c, uint64_t* v) {
    uint64_t value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
        if (c->at >= c->size) return 0;
        uint8_t b = c->data[c->at++];
        value |= (uint64_t)(b & 0x7F) << shift;
        if (!(b & 0x80)) {
            *v = value;
            return 1;
        }
    }
    return 0;  // longer than any 64-bit value
}

int getSigned(Cursor* c, int64_t* v) {
    uint64_t u = 0;
    if (!getVarint(c, &u)) return 0;
    *v = unzigzag(u);
    return 1;
}

// A number over the limit has already been stored when this returns 0, so callers must go by the
// result and not the value.
int getUnsigned(Cursor* c, uint64_t limit, uint64_t* v) { return getVarint(c, v) && *v <= limit; }

int getInt32(Cursor* c, int32_t* v) {
    int64_t s = 0;
    if (!getSigned(c, &s) || s < INT32_MIN || s > INT32_MAX) return 0;
    *v = (int32_t)s;
    return 1;
}

int getString(Cursor* c, size_t limit, std::string* s) {
    uint64_t n = 0;
    // Compared with what is left, not as at + n, which a huge length could wrap around. This
    // relies on the cursor never passing size.
    if (!getUnsigned(c, limit, &n) || n > c->size - c->at) return 0;
    s->assign((const char*)c->data + c->at, (size_t)n);
    c->at += (size_t)n;
    return 1;
}

int get64(Cursor* c, uint64_t* v) {
    if (c->size - c->at < 8) return 0;
    uint64_t value = 0;
    for (int i = 0; i < 8; i++) value |= (uint64_t)c->data[c->at + i] << (8 * i);
    c->at += 8;
    *v = value;
    return 1;
}

}  // namespace

// The usual reflected CRC-32, one table step a byte. The table is filled on the first call; entry
// 1 serves as the mark because entry 0 is zero even when filled.
uint32_t replayChecksum(const uint8_t* data, size_t size) {
    static uint32_t table[256];
    if (!table[1]) {
        for (uint32_t i = 0; i < 256; i++) {
            uint32_t c = i;
            for (int k = 0; k < 8; k++) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[i] = c;
        }
    }
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; i++) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

namespace {

// Two updates and a drawn frame give 5; the reader gets them back with / 2 and % 2. Updates must
// stay within 0 to 4: a digit of 10 would turn OP_SINGLE into OP_EVENTS.
int passDigit(const ReplayPass& p) { return p.updates * 2 + (p.rendered ? 1 : 0); }

void flushPending(ReplayStreamWriter* w, std::string* out) {
    if (w->pendingDigit < 0) return;
    out->push_back((char)(OP_SINGLE + w->pendingDigit));
    w->pendingDigit = -1;
}

// Stylus events are stored as steps from the last stylus position, key codes as they are.
int hasPosition(int kind) { return kind >= REPLAY_STYLUS_DOWN && kind <= REPLAY_STYLUS_UP; }
int hasCode(int kind) { return kind == REPLAY_KEY_DOWN || kind == REPLAY_KEY_UP; }

}  // namespace

// One FNV-1a step a byte. The running digest is passed in, so digesting two blocks in turn gives
// the same as digesting them joined.
uint64_t replayDigest(uint64_t digest, const void* data, size_t size) {
    const uint8_t* p = (const uint8_t*)data;
    for (size_t i = 0; i < size; i++) digest = (digest ^ p[i]) * 1099511628211ull;
    return digest;
}

// These values must match the ones replayReaderStart sets, or the first steps would be added to a
// different origin.
void replayWriterReset(ReplayStreamWriter* w) {
    w->bytes.clear();
    w->pendingDigit = -1;
    w->lastX = w->lastY = 0;
    w->lastClock = 0;
}

void replayWritePass(ReplayStreamWriter* w, const ReplayPass& pass) {
    int digit = passDigit(pass);
    if (pass.events.empty()) {
        // A pass without events waits here for a partner and is not in bytes yet. Digits 3 and
        // then 5 go out as the single byte 35.
        if (w->pendingDigit < 0) {
            w->pendingDigit = digit;
        } else {
            w->bytes.push_back((char)(w->pendingDigit * 10 + digit));
            w->pendingDigit = -1;
        }
        return;
    }
    // The waiting pass came before this one, so it has to be written first, alone in its op.
    flushPending(w, &w->bytes);
    std::string& out = w->bytes;
    if (pass.events.size() == 1 && pass.events[0].kind == REPLAY_STYLUS_MOVE) {
        // Widened before subtracting, as the difference of two 32-bit positions may not fit in 32
        // bits.
        int64_t dx = (int64_t)pass.events[0].a - w->lastX, dy = (int64_t)pass.events[0].b - w->lastY;
        w->lastX = pass.events[0].a;
        w->lastY = pass.events[0].b;
        if (dx == 0 && dy == 0) {
            out.push_back((char)(OP_MOVE_SAME + digit));
        } else if (dx >= -8 && dx <= 7 && dy >= -8 && dy <= 7) {
            out.push_back((char)(OP_MOVE_SHORT + digit));
            // A step of (3, -2) is 11 * 16 + 6 = 182; the reader takes 11 and 6 from the two
            // halves and subtracts 8 from each.
            out.push_back((char)(uint8_t)((dx + 8) * 16 + (dy + 8)));
        } else {
            out.push_back((char)(OP_MOVE_LONG + digit));
            putSigned(&out, dx);
            putSigned(&out, dy);
        }
        return;
    }
    size_t clocks = 0;
    for (const ReplayEvent& e : pass.events) clocks += e.kind == REPLAY_CLOCK;
    if (clocks == pass.events.size()) {
        out.push_back((char)(OP_CLOCKS + digit));
        putVarint(&out, clocks);
        for (const ReplayEvent& e : pass.events) {
            // Subtracted as unsigned, so a step too large for a signed value wraps instead of
            // overflowing; the reader's unsigned addition wraps back to the exact reading.
            putSigned(&out, (int64_t)((uint64_t)e.clock - (uint64_t)w->lastClock));
            w->lastClock = e.clock;
        }
        return;
    }
    // The general form for mixed events: the op, the digit in a byte of its own, then each event
    // as its kind and fields. There is no count; REPLAY_END closes the list.
    out.push_back((char)OP_EVENTS);
    out.push_back((char)digit);
    for (const ReplayEvent& e : pass.events) {
        out.push_back((char)e.kind);
        if (hasCode(e.kind)) {
            putVarint(&out, (uint32_t)e.a);
        } else if (hasPosition(e.kind)) {
            putSigned(&out, (int64_t)e.a - w->lastX);
            putSigned(&out, (int64_t)e.b - w->lastY);
            w->lastX = e.a;
            w->lastY = e.b;
        } else if (e.kind == REPLAY_CLOCK) {
            putSigned(&out, (int64_t)((uint64_t)e.clock - (uint64_t)w->lastClock));
            w->lastClock = e.clock;
        } else if (e.kind == REPLAY_MESSAGE) {
            // Through uint32_t a negative field takes five bytes instead of ten, and the reader's
            // cast back restores its sign.
            putVarint(&out, (uint32_t)e.a);
            putVarint(&out, (uint32_t)e.b);
            putVarint(&out, (uint32_t)e.c);
        }
    }
    out.push_back((char)REPLAY_END);
}

// Works on a copy and leaves the writer as it was, so a run can be saved midway and go on
// recording, its waiting pass still free to be paired.
std::string replayWriterBytes(const ReplayStreamWriter& w) {
    std::string out = w.bytes;
    if (w.pendingDigit >= 0) out.push_back((char)(OP_SINGLE + w.pendingDigit));
    return out;
}

// The reader keeps a pointer into the string and no copy, so the string must outlive it and stay
// unchanged.
void replayReaderStart(ReplayStreamReader* r, const std::string& stream) {
    r->data = (const uint8_t*)stream.data();
    r->size = stream.size();
    r->at = 0;
    r->pendingDigit = -1;
    r->lastX = r->lastY = 0;
    r->lastClock = 0;
}

int replayReaderAtEnd(const ReplayStreamReader& r) { return r.pendingDigit < 0 && r.at >= r.size; }

// Returns 1 with a pass, 0 at the end of the stream and -1 for damage. After -1 the last position
// and clock may already have moved, so reading cannot go on from there.
int replayReadPass(ReplayStreamReader* r, ReplayPass* pass) {
    pass->events.clear();
    int digit = -1;
    // The second half of a pair: byte 35 gave digit 3 on the last call and gives 5 now, without
    // reading anything.
    if (r->pendingDigit >= 0) {
        digit = r->pendingDigit;
        r->pendingDigit = -1;
    } else {
        if (r->at >= r->size) return 0;
        uint8_t op = r->data[r->at++];
        if (op < OP_PAIR_END) {
            digit = op / 10;
            r->pendingDigit = op % 10;
        } else if (op < OP_EVENTS) {
            digit = op - OP_SINGLE;
        } else if (op == OP_EVENTS) {
            Cursor c = {r->data, r->size, r->at};
            if (c.at >= c.size) return -1;
            digit = c.data[c.at++];
            // This digit is a whole byte and can exceed 9, unlike those taken from an op's range
            // of ten.
            if (digit > MAX_UPDATES * 2 + 1) return -1;
            for (;;) {
                // Tested before the next kind is read, even if that would be the end mark, so this
                // form holds at most 65535 events.
                if (c.at >= c.size || pass->events.size() >= MAX_EVENTS) return -1;
                ReplayEvent e = {c.data[c.at++], 0, 0, 0, 0};
                if (e.kind == REPLAY_END) break;
                // An unknown kind cannot be skipped, since nothing tells how many bytes belong to
                // it.
                if (e.kind >= REPLAY_EVENT_KINDS) return -1;
                uint64_t u = 0;
                if (hasCode(e.kind)) {
                    if (!getUnsigned(&c, 0xFFFF, &u)) return -1;
                    e.a = (int32_t)u;
                } else if (hasPosition(e.kind)) {
                    int64_t dx = 0, dy = 0;
                    if (!getSigned(&c, &dx) || !getSigned(&c, &dy)) return -1;
                    int64_t x = r->lastX + dx, y = r->lastY + dy;
                    if (x < -32768 || x > 32767 || y < -32768 || y > 32767) return -1;
                    e.a = r->lastX = (int32_t)x;
                    e.b = r->lastY = (int32_t)y;
                } else if (e.kind == REPLAY_CLOCK) {
                    int64_t d = 0;
                    if (!getSigned(&c, &d)) return -1;
                    e.clock = r->lastClock = (int64_t)((uint64_t)r->lastClock + (uint64_t)d);
                } else if (e.kind == REPLAY_MESSAGE) {
                    uint64_t m = 0, wp = 0, lp = 0;
                    if (!getUnsigned(&c, 0xFFFFFFFFu, &m) || !getUnsigned(&c, 0xFFFFFFFFu, &wp) ||
                        !getUnsigned(&c, 0xFFFFFFFFu, &lp))
                        return -1;
                    e.a = (int32_t)(uint32_t)m;
                    e.b = (int32_t)(uint32_t)wp;
                    e.c = (int32_t)(uint32_t)lp;
                }
                pass->events.push_back(e);
            }
            r->at = c.at;
        } else if (op >= OP_CLOCKS && op < OP_END) {
            digit = op - OP_CLOCKS;
            Cursor c = {r->data, r->size, r->at};
            uint64_t count = 0;
            if (!getUnsigned(&c, MAX_EVENTS, &count)) return -1;
            for (uint64_t i = 0; i < count; i++) {
                int64_t d = 0;
                if (!getSigned(&c, &d)) return -1;
                r->lastClock = (int64_t)((uint64_t)r->lastClock + (uint64_t)d);
                pass->events.push_back(ReplayEvent{REPLAY_CLOCK, 0, 0, 0, r->lastClock});
            }
            r->at = c.at;
        } else if (op >= OP_MOVE_SAME && op < OP_CLOCKS) {
            digit = op - OP_MOVE_SAME;
            // The event is still handed out, at the unchanged position, so the pass plays back
            // with the same events it was recorded with.
            pass->events.push_back(ReplayEvent{REPLAY_STYLUS_MOVE, r->lastX, r->lastY, 0, 0});
        } else if (op < OP_MOVE_SAME && op >= OP_MOVE_SHORT) {
            // Short and long moves share this branch, so the remainder drops the range: op 134
            // gives digit 4.
            digit = (op - OP_MOVE_SHORT) % 10;
            int64_t dx = 0, dy = 0;
            if (op < OP_MOVE_LONG) {
                if (r->at >= r->size) return -1;
                uint8_t step = r->data[r->at++];
                dx = (step >> 4) - 8;
                dy = (step & 15) - 8;
            } else {
                Cursor c = {r->data, r->size, r->at};
                if (!getSigned(&c, &dx) || !getSigned(&c, &dy)) return -1;
                r->at = c.at;
            }
            int64_t x = r->lastX + dx, y = r->lastY + dy;
            if (x < -32768 || x > 32767 || y < -32768 || y > 32767) return -1;
            r->lastX = (int32_t)x;
            r->lastY = (int32_t)y;
            pass->events.push_back(ReplayEvent{REPLAY_STYLUS_MOVE, r->lastX, r->lastY, 0, 0});
        } else {
            // Ops 111 to 119 and those from 160 up have no meaning.
            return -1;
        }
    }
    if (digit > MAX_UPDATES * 2 + 1) return -1;
    pass->updates = digit / 2;
    pass->rendered = digit % 2;
    return 1;
}

// No field carries a tag, only its place tells what it is, so decodeReplay must read them in
// exactly this order.
std::string encodeReplay(const ReplayHeader& h, const std::string& stream) {
    std::string out(MAGIC, sizeof MAGIC);
    putVarint(&out, REPLAY_FORMAT_VERSION);
    putString(&out, h.gameVersion);
    putVarint(&out, h.seed);
    putVarint(&out, (uint64_t)h.difficulty);
    putSigned(&out, h.startLevel);
    putVarint(&out, (uint64_t)(h.overlay ? 1 : 0) | (uint64_t)(h.ipaq ? 2 : 0));
    put64(&out, h.levelDigest);
    put64(&out, h.blockDigest);
    put64(&out, h.hintDigest);
    putVarint(&out, h.files.size());
    for (const ReplayFile& f : h.files) {
        putString(&out, f.name);
        putString(&out, f.bytes);
    }
    putVarint(&out, h.watchFrom);
    putVarint(&out, h.passCount);
    putVarint(&out, h.updateCount);
    putVarint(&out, h.durationUs);
    const ReplayEnd& e = h.end;
    for (int32_t v : {e.mode, e.level, e.score, e.lives, e.blocks, e.tick}) putSigned(&out, v);
    putVarint(&out, e.randState);
    putString(&out, stream);
    // Covers all the bytes so far, magic included, and is appended after them, low byte first.
    uint32_t crc = replayChecksum((const uint8_t*)out.data(), out.size());
    for (int i = 0; i < 4; i++) out.push_back((char)(uint8_t)(crc >> (8 * i)));
    return out;
}

// Returns 1 on success. On 0 error says why, and the header and stream may be partly filled and
// must not be used.
int decodeReplay(const std::string& bytes, ReplayHeader* h, std::string* stream, std::string* error) {
    const uint8_t* data = (const uint8_t*)bytes.data();
    if (bytes.size() < sizeof MAGIC || memcmp(data, MAGIC, sizeof MAGIC) != 0) {
        *error = "not a replay file";
        return 0;
    }
    Cursor c = {data, bytes.size(), sizeof MAGIC};
    uint64_t version = 0;
    if (!getVarint(&c, &version)) {
        *error = "the replay is truncated";
        return 0;
    }
    // Checked ahead of the checksum, so a file of another format is reported as that and not as
    // damaged.
    if (version != REPLAY_FORMAT_VERSION) {
        *error = "the replay's format " + std::to_string(version) + " is not this game's format " +
                 std::to_string((int)REPLAY_FORMAT_VERSION);
        return 0;
    }
    if (bytes.size() < c.at + 4) {
        *error = "the replay is truncated";
        return 0;
    }
    size_t body = bytes.size() - 4;
    uint32_t stored = 0;
    for (int i = 0; i < 4; i++) stored |= (uint32_t)data[body + i] << (8 * i);
    if (replayChecksum(data, body) != stored) {
        *error = "the replay is damaged or truncated (its checksum does not match)";
        return 0;
    }
    // Keeps the header reads out of the four checksum bytes.
    c.size = body;
    *h = ReplayHeader();
    uint64_t u = 0, flags = 0, count = 0;
    int64_t s = 0;
    // After the first failure ok stays 0 and no more is read. The plain assignments between still
    // run with leftover values, which is harmless because the header is then rejected.
    int ok = getString(&c, 256, &h->gameVersion) && getUnsigned(&c, 0xFFFFFFFFu, &u);
    h->seed = (uint32_t)u;
    ok = ok && getUnsigned(&c, 4, &u);
    h->difficulty = (int)u;
    ok = ok && getSigned(&c, &s) && s >= -1 && s <= 99;
    h->startLevel = (int)s;
    ok = ok && getUnsigned(&c, 3, &flags);
    h->overlay = (int)(flags & 1);
    h->ipaq = (int)(flags >> 1 & 1);
    ok = ok && get64(&c, &h->levelDigest) && get64(&c, &h->blockDigest) && get64(&c, &h->hintDigest);
    ok = ok && getUnsigned(&c, REPLAY_MAX_EMBEDDED, &count);
    for (uint64_t i = 0; ok && i < count; i++) {
        ReplayFile f;
        ok = getString(&c, 64, &f.name) && getString(&c, MAX_FILE, &f.bytes);
        // A plain name inside the player's folder, never a path.
        ok = ok && !f.name.empty() && f.name.find('/') == std::string::npos && f.name[0] != '.' &&
             f.name.find('\0') == std::string::npos;
        if (ok) h->files.push_back(f);
    }
    ok = ok && getUnsigned(&c, 0xFFFFFFFFu, &u);
    h->watchFrom = (uint32_t)u;
    ok = ok && getUnsigned(&c, 0xFFFFFFFFu, &u);
    h->passCount = (uint32_t)u;
    ok = ok && getUnsigned(&c, 0xFFFFFFFFu, &u);
    h->updateCount = (uint32_t)u;
    ok = ok && getVarint(&c, &h->durationUs);
    ReplayEnd& e = h->end;
    for (int32_t* v : {&e.mode, &e.level, &e.score, &e.lives, &e.blocks, &e.tick}) ok = ok && getInt32(&c, v);
    ok = ok && getUnsigned(&c, 0xFFFFFFFFu, &u);
    e.randState = (uint32_t)u;
    // The stream must end exactly where the body does; bytes left over count as damage.
    ok = ok && getString(&c, body, stream) && c.at == c.size;
    if (!ok) {
        *error = "the replay's header is damaged";
        return 0;
    }
    // A trial read of every pass, so that a bad one is found here and not halfway through
    // playback. Its reader is local; playing the stream starts another.
    ReplayStreamReader r;
    replayReaderStart(&r, *stream);
    ReplayPass pass;
    uint32_t passes = 0;
    int got;
    while ((got = replayReadPass(&r, &pass)) == 1) passes++;
    if (got < 0 || passes != h->passCount || h->watchFrom > h->passCount) {
        *error = "the replay's passes are damaged";
        return 0;
    }
    return 1;
}
