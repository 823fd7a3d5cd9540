// Small data folders for the level tests: level files, pictures and description text.
#pragma once

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/console.h"
#include "gfx/png_codec.h"
#include "gfx/surface.h"
#include "level/block_record.h"
#include "shell/main_loop.h"
#include "test_support.h"

inline BlockRecord makeBlock(int x, int y, int type, int w, int h, int powerUp = 0) {
    BlockRecord r;
    memset(&r, 0, sizeof r);
    r.x = (uint16_t)x;
    r.y = (uint16_t)y;
    r.type = (uint8_t)type;
    r.width = (uint8_t)w;
    r.height = (uint8_t)h;
    r.powerUp = (uint16_t)powerUp;
    return r;
}

inline bool sameBlock(const BlockRecord& a, const BlockRecord& b) { return memcmp(&a, &b, sizeof a) == 0; }

// Points DataDir and the player's folder at one fresh folder for the test and records console
// lines up to level 2.
inline std::string useTempDataDir(const std::string& name) {
    std::string dir = makeTempDir(name);
    snprintf(DataDir, sizeof DataDir, "%s", dir.c_str());
    snprintf(UserDataDir, sizeof UserDataDir, "%s", dir.c_str());
    consoleLevel = 2;
    return dir;
}

inline void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) return;
    if (!bytes.empty()) fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
}

inline std::vector<uint8_t> readBytes(const std::string& path) {
    std::vector<uint8_t> bytes;
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) return bytes;
    int c;
    while ((c = fgetc(f)) != EOF) bytes.push_back((uint8_t)c);
    fclose(f);
    return bytes;
}

inline void writeText(const std::string& path, const std::string& text) {
    writeBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
}

inline void writeLevelFile(const std::string& dir, int level, const std::vector<BlockRecord>& blocks) {
    std::vector<uint8_t> bytes(blocks.size() * BLOCK_RECORD_SIZE);
    for (size_t i = 0; i < blocks.size(); i++) encodeBlockRecord(blocks[i], &bytes[i * BLOCK_RECORD_SIZE]);
    writeBytes(dir + "level" + std::to_string(level) + ".dat", bytes);
}

// A w x h picture filled with one colour (packed), saved as a PNG.
inline void writeSolidPng(const std::string& path, int w, int h, int color) {
    Surface* s = createSurface(w, h);
    for (int x = 0; x < w; x++)
        for (int y = 0; y < h; y++) setPixel(s, x, y, color);
    saveSurfacePng(s, path.c_str());
    destroySurface(&s);
}

// Everything the console recorded, oldest first, wrapped lines joined again.
inline std::string consoleTranscript() {
    std::string all;
    for (int line = CONSOLE_LINES - 1; line >= 0; line--) all.append(consoleText[line], strnlen(consoleText[line], CONSOLE_COLUMNS));
    return all;
}
