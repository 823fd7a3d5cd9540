// The five block sets and the level compiler of the data generator.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum { SET_COUNT = 5, SCREEN_W = 240, SCREEN_H = 320, PLAYFIELD_SIZE = 240, GEN_POWERUP_KINDS = 22 };

// One block type: its name in the layout files, its size and where its sprite lies in the sheet.
struct BlockType {
    const char* name;
    int width, height;
    int shape;
    int sheetX, sheetY;
};

// A generated block set: the sheet's pixels (0 is transparent) and the collision map, kept for
// the level checks.
struct BlockSet {
    std::vector<BlockType> types;
    int sheetW = 0, sheetH = 0;
    std::vector<uint16_t> sheet;      // 5-bit-per-channel colours as the game loads them
    std::vector<uint8_t> solid;       // SCREEN_W x SCREEN_H: 1 where the collision map is not 0
    bool opaque(int type, int u, int v) const;
};

// Draws and writes "blocks%d.png", "blocks%d.txt", "scheme%d.png" and "scheme%dv.png".
int generateBlockSet(int set, const std::string& dataDir, BlockSet* out);
// Compiles the layout files into "level%d.dat" files, refusing levels that do not hold up.
int compileLevels(const std::string& layoutDir, const std::string& dataDir, const BlockSet sets[SET_COUNT]);

extern const char* const powerUpKeywords[GEN_POWERUP_KINDS];
