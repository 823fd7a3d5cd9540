// PNG decoding and encoding (libpng's simplified API).
#pragma once

#include <cstdint>
#include <vector>

struct Surface;

enum { PNG_MAX_SIDE = 3000 };  // larger pictures are refused

enum { PNG_DECODE_OK = 0, PNG_DECODE_NO_FILE = 1, PNG_DECODE_BAD = 2, PNG_DECODE_TOO_LARGE = 3, PNG_DECODE_UNREADABLE = 4 };

// Decodes a PNG into 8-bit RGB, top row first, transparent parts composed onto black.
// Only a regular file is opened (UNREADABLE: there but not readable, or not a regular file).
// Returns one of the PNG_DECODE_ results; on success width, height and rgb are filled.
int decodePng(const char* path, int* width, int* height, std::vector<uint8_t>* rgb);
// Writes a surface as an 8-bit RGB PNG (each 5-bit component widened). Returns 1 on success.
int saveSurfacePng(const Surface* surface, const char* path);
