// The 12-byte block record shared by the level files, the level store and the block descriptions.
#pragma once

#include <cstdint>

struct BlockRecord {
    uint16_t x;            // left edge in playfield pixels (description: sprite x in blockSheet)
    uint16_t y;            // top edge (description: sprite y)
    uint8_t type;          // index into blockDescriptions; type 0 is indestructible
    uint8_t width;
    uint8_t height;
    uint8_t reserved[3];   // never read; kept as the store slot held it
    uint16_t powerUp;      // 0 none; n releases power-up kind n - 1
};

enum { BLOCK_RECORD_SIZE = 12 };
static_assert(sizeof(BlockRecord) == BLOCK_RECORD_SIZE, "BlockRecord must stay 12 bytes");

// Little-endian file image of a record, independent of the host's byte order.
inline void decodeBlockRecord(const uint8_t* p, BlockRecord* r) {
    r->x = (uint16_t)(p[0] | (p[1] << 8));
    r->y = (uint16_t)(p[2] | (p[3] << 8));
    r->type = p[4];
    r->width = p[5];
    r->height = p[6];
    r->reserved[0] = p[7];
    r->reserved[1] = p[8];
    r->reserved[2] = p[9];
    r->powerUp = (uint16_t)(p[10] | (p[11] << 8));
}

inline void encodeBlockRecord(const BlockRecord& r, uint8_t* p) {
    p[0] = (uint8_t)(r.x & 0xFF);
    p[1] = (uint8_t)(r.x >> 8);
    p[2] = (uint8_t)(r.y & 0xFF);
    p[3] = (uint8_t)(r.y >> 8);
    p[4] = r.type;
    p[5] = r.width;
    p[6] = r.height;
    p[7] = r.reserved[0];
    p[8] = r.reserved[1];
    p[9] = r.reserved[2];
    p[10] = (uint8_t)(r.powerUp & 0xFF);
    p[11] = (uint8_t)(r.powerUp >> 8);
}
