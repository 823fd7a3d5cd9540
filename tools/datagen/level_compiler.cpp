// The level compiler: reads the designers' layout files and writes "level%d.dat", refusing any
// level whose blocks overlap, stand on a wall, leave the playfield or cannot be reached, or where
// a vertical ball could bounce for good out of the paddle's reach.
//
// Layout file, one per level ("level07.txt" for level 7), line by line:
//   # comment                     anywhere outside a rows block
//   name TEXT                     the level's working title
//   key C TYPE [POWERUP]          layout character C places a block of TYPE carrying POWERUP
//   cell W H                      each layout character stands for a W x H cell ...
//   at X Y                        ... of a grid whose top-left corner is at playfield (X, Y)
//   rows                          the grid follows, one text line per cell row, up to "end";
//   end                           '.' and ' ' are empty cells, a block is centred in its cell
// Several grids (cell, at, rows) may follow each other in one file.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#include "level/block_record.h"
#include "level_data.h"
#include "vertical_trap.h"

const char* const powerUpKeywords[GEN_POWERUP_KINDS] = {
    "homing", "slowmo",    "burst",    "fountain", "split",  "grow",   "shrink", "fastballs",
    "bombs",  "chomp",     "slowpaddle", "laser",  "fireball", "fastpaddle", "killballs", "extralife",
    "freeze", "zoneup",    "zonedown", "reveal",   "crater", "melt",
};

namespace {

struct Placed {
    int x, y, type, powerUp;  // powerUp as stored: 0 none, kind + 1
    int line;
};

struct Key {
    int type, powerUp;
};

int findName(const char* const* names, int count, const std::string& name) {
    for (int i = 0; i < count; i++)
        if (name == names[i]) return i;
    return -1;
}

int readLayout(const std::string& path, const BlockSet& set, std::vector<Placed>* blocks) {
    std::ifstream in(path);
    if (!in) {
        fprintf(stderr, "datagen: missing level layout %s\n", path.c_str());
        return 0;
    }
    std::vector<const char*> typeNames;
    for (const BlockType& t : set.types) typeNames.push_back(t.name);
    std::map<char, Key> keys;
    int cellW = 20, cellH = 10, atX = 0, atY = 0;
    std::string line;
    int lineNo = 0;
    auto fail = [&](const std::string& why) {
        fprintf(stderr, "datagen: %s:%d: %s\n", path.c_str(), lineNo, why.c_str());
        return 0;
    };
    while (std::getline(in, line)) {
        lineNo++;
        std::string body = line.substr(0, line.find('#'));
        std::istringstream words(body);
        std::string word;
        if (!(words >> word)) continue;
        if (word == "name") continue;
        if (word == "cell") {
            if (!(words >> cellW >> cellH) || cellW <= 0 || cellH <= 0) return fail("cell needs a width and a height");
        } else if (word == "at") {
            if (!(words >> atX >> atY)) return fail("at needs x and y");
        } else if (word == "key") {
            std::string c, type, power;
            if (!(words >> c >> type) || c.size() != 1 || c == "." ) return fail("key needs a character and a block type");
            Key k;
            k.type = findName(typeNames.data(), (int)typeNames.size(), type);
            if (k.type < 0) return fail("unknown block type " + type);
            k.powerUp = 0;
            if (words >> power) {
                int kind = findName(powerUpKeywords, GEN_POWERUP_KINDS, power);
                if (kind < 0) return fail("unknown power-up " + power);
                if (k.type == 0) return fail("an indestructible block cannot carry a power-up");
                k.powerUp = kind + 1;
            }
            keys[c[0]] = k;
        } else if (word == "rows") {
            int row = 0;
            bool ended = false;
            while (std::getline(in, line)) {
                lineNo++;
                while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
                if (line == "end") {
                    ended = true;
                    break;
                }
                for (size_t col = 0; col < line.size(); col++) {
                    char c = line[col];
                    if (c == '.' || c == ' ') continue;
                    auto k = keys.find(c);
                    if (k == keys.end()) return fail(std::string("no key for '") + c + "'");
                    const BlockType& t = set.types[k->second.type];
                    Placed p;
                    p.x = atX + (int)col * cellW + (cellW - t.width) / 2;
                    p.y = atY + row * cellH + (cellH - t.height) / 2;
                    p.type = k->second.type;
                    p.powerUp = k->second.powerUp;
                    p.line = lineNo;
                    blocks->push_back(p);
                }
                row++;
            }
            if (!ended) return fail("rows without end");
        } else {
            return fail("unknown word " + word);
        }
    }
    return 1;
}

// Blocks inside the playfield, on no wall and on no other block's opaque pixels.
int checkPlacement(const std::string& path, const BlockSet& set, const std::vector<Placed>& blocks) {
    std::vector<int> owner((size_t)SCREEN_W * SCREEN_H, -1);
    for (size_t i = 0; i < blocks.size(); i++) {
        const Placed& b = blocks[i];
        const BlockType& t = set.types[b.type];
        if (b.x < 0 || b.y < 0 || b.x + t.width > PLAYFIELD_SIZE || b.y + t.height > PLAYFIELD_SIZE) {
            fprintf(stderr, "datagen: %s:%d: %s at (%d, %d) leaves the playfield\n", path.c_str(), b.line, t.name, b.x, b.y);
            return 0;
        }
        for (int u = 0; u < t.width; u++)
            for (int v = 0; v < t.height; v++) {
                if (!set.opaque(b.type, u, v)) continue;
                size_t at = (size_t)(b.y + v) * SCREEN_W + b.x + u;
                if (set.solid[at]) {
                    fprintf(stderr, "datagen: %s:%d: %s at (%d, %d) stands on a wall\n", path.c_str(), b.line, t.name, b.x, b.y);
                    return 0;
                }
                if (owner[at] >= 0) {
                    fprintf(stderr, "datagen: %s:%d: %s at (%d, %d) overlaps the block of line %d\n", path.c_str(), b.line,
                            t.name, b.x, b.y, blocks[owner[at]].line);
                    return 0;
                }
                owner[at] = (int)i;
            }
    }
    return 1;
}

// Walls and indestructible blocks: what stays in the field for good.
std::vector<uint8_t> permanentSolid(const BlockSet& set, const std::vector<Placed>& blocks) {
    std::vector<uint8_t> solid(set.solid);
    for (const Placed& b : blocks) {
        if (b.type != 0) continue;
        const BlockType& t = set.types[0];
        for (int u = 0; u < t.width; u++)
            for (int v = 0; v < t.height; v++)
                if (set.opaque(0, u, v)) solid[(size_t)(b.y + v) * SCREEN_W + b.x + u] = 1;
    }
    return solid;
}

// No indestructible top face may hold a ball that goes straight up and down for good.
int checkVerticalTraps(const std::string& path, const BlockSet& set, const std::vector<Placed>& blocks) {
    std::vector<uint8_t> solid = permanentSolid(set, blocks);
    for (const Placed& b : blocks) {
        int x = 0;
        if (b.type == 0 && findVerticalTrap(solid, b.x, b.y, set.types[0].width, &x)) {
            fprintf(stderr,
                    "datagen: %s:%d: a ball going straight up and down at x = %d over the %s at (%d, %d) is never "
                    "turned aside (a vertical trap)\n",
                    path.c_str(), b.line, x, set.types[0].name, b.x, b.y);
            return 0;
        }
    }
    return 1;
}

// Every breakable block must be reachable by a ball served from the paddle zone. Walls and
// indestructible blocks are obstacles; breakable blocks count as open, since the ball clears
// its way through them. A ball centre may stand wherever its 7 x 7 box touches no obstacle;
// those places are flooded from the paddle zone, and a block is reachable when a flooded
// ball box touches one of its opaque pixels.
int checkReachable(const std::string& path, const BlockSet& set, const std::vector<Placed>& blocks) {
    const int W = SCREEN_W, H = SCREEN_H, R = 3;
    std::vector<uint8_t> obstacle = permanentSolid(set, blocks);
    // Prefix sums give the obstacle count of any box.
    std::vector<int> sum((size_t)(W + 1) * (H + 1), 0);
    for (int y = 0; y < H; y++)
        for (int x = 0; x < W; x++)
            sum[(size_t)(y + 1) * (W + 1) + x + 1] = obstacle[(size_t)y * W + x] + sum[(size_t)y * (W + 1) + x + 1] +
                                                     sum[(size_t)(y + 1) * (W + 1) + x] - sum[(size_t)y * (W + 1) + x];
    auto boxClear = [&](int x, int y) {
        if (x - R < 0 || y - R < 0 || x + R >= W || y + R >= H) return false;
        int x0 = x - R, y0 = y - R, x1 = x + R + 1, y1 = y + R + 1;
        return sum[(size_t)y1 * (W + 1) + x1] - sum[(size_t)y0 * (W + 1) + x1] - sum[(size_t)y1 * (W + 1) + x0] +
                   sum[(size_t)y0 * (W + 1) + x0] == 0;
    };
    std::vector<uint8_t> reached((size_t)W * H, 0);
    std::vector<int> queue;
    int sx = W / 2, sy = H - 20;
    if (!boxClear(sx, sy)) {
        fprintf(stderr, "datagen: %s: the paddle zone is blocked\n", path.c_str());
        return 0;
    }
    reached[(size_t)sy * W + sx] = 1;
    queue.push_back(sy * W + sx);
    for (size_t q = 0; q < queue.size(); q++) {
        int x = queue[q] % W, y = queue[q] / W;
        const int step[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (auto& s : step) {
            int nx = x + s[0], ny = y + s[1];
            if (nx < 0 || ny < 0 || nx >= W || ny >= H || reached[(size_t)ny * W + nx] || !boxClear(nx, ny)) continue;
            reached[(size_t)ny * W + nx] = 1;
            queue.push_back(ny * W + nx);
        }
    }
    // Pixels some reached ball box covers (the box grown by one, so touching counts).
    std::vector<int> rsum((size_t)(W + 1) * (H + 1), 0);
    for (int y = 0; y < H; y++)
        for (int x = 0; x < W; x++)
            rsum[(size_t)(y + 1) * (W + 1) + x + 1] = reached[(size_t)y * W + x] + rsum[(size_t)y * (W + 1) + x + 1] +
                                                      rsum[(size_t)(y + 1) * (W + 1) + x] - rsum[(size_t)y * (W + 1) + x];
    auto touched = [&](int x, int y) {
        int x0 = x - R - 1 < 0 ? 0 : x - R - 1, y0 = y - R - 1 < 0 ? 0 : y - R - 1;
        int x1 = x + R + 2 > W ? W : x + R + 2, y1 = y + R + 2 > H ? H : y + R + 2;
        return rsum[(size_t)y1 * (W + 1) + x1] - rsum[(size_t)y0 * (W + 1) + x1] - rsum[(size_t)y1 * (W + 1) + x0] +
                   rsum[(size_t)y0 * (W + 1) + x0] > 0;
    };
    for (const Placed& b : blocks) {
        if (b.type == 0) continue;
        const BlockType& t = set.types[b.type];
        bool ok = false;
        for (int u = 0; u < t.width && !ok; u++)
            for (int v = 0; v < t.height && !ok; v++)
                if (set.opaque(b.type, u, v) && touched(b.x + u, b.y + v)) ok = true;
        if (!ok) {
            fprintf(stderr, "datagen: %s:%d: no ball can reach the %s at (%d, %d)\n", path.c_str(), b.line, t.name, b.x, b.y);
            return 0;
        }
    }
    return 1;
}

int writeLevel(const std::string& path, const BlockSet& set, const std::vector<Placed>& blocks) {
    std::vector<uint8_t> bytes(blocks.size() * BLOCK_RECORD_SIZE);
    for (size_t i = 0; i < blocks.size(); i++) {
        BlockRecord r;
        memset(&r, 0, sizeof r);
        r.x = (uint16_t)blocks[i].x;
        r.y = (uint16_t)blocks[i].y;
        r.type = (uint8_t)blocks[i].type;
        r.width = (uint8_t)set.types[blocks[i].type].width;
        r.height = (uint8_t)set.types[blocks[i].type].height;
        r.powerUp = (uint16_t)blocks[i].powerUp;
        encodeBlockRecord(r, &bytes[i * BLOCK_RECORD_SIZE]);
    }
    FILE* f = fopen(path.c_str(), "wb");
    int ok = f && fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (f && fclose(f) != 0) ok = 0;
    if (!ok) fprintf(stderr, "datagen: cannot write %s\n", path.c_str());
    return ok;
}

}  // namespace

int compileLevels(const std::string& layoutDir, const std::string& dataDir, const BlockSet sets[SET_COUNT]) {
    int ok = 1;
    for (int level = 0; level < 100; level++) {
        char name[32];
        snprintf(name, sizeof name, "level%02d.txt", level);
        std::string path = layoutDir + name;
        const BlockSet& set = sets[(level / 10) % 5];
        std::vector<Placed> blocks;
        if (!readLayout(path, set, &blocks)) {
            ok = 0;
            continue;
        }
        int breakable = 0;
        for (const Placed& b : blocks) breakable += b.type != 0;
        if (breakable == 0 || blocks.size() > 1000) {
            fprintf(stderr, "datagen: %s: a level needs 1 to 1000 blocks, some breakable\n", path.c_str());
            ok = 0;
            continue;
        }
        if (!checkPlacement(path, set, blocks) || !checkReachable(path, set, blocks) ||
            !checkVerticalTraps(path, set, blocks)) {
            ok = 0;
            continue;
        }
        snprintf(name, sizeof name, "level%d.dat", level);
        ok = writeLevel(dataDir + name, set, blocks) && ok;
    }
    return ok;
}
