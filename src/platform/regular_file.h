// Reading the files the game opens: only regular files are opened, so a FIFO or a device at a
// file's name cannot block the game, and the reason a file cannot be read is kept for the player.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

// The error code of a name that exists but is neither a regular file nor a folder.
enum { FILE_NOT_REGULAR = -1 };

// Opens path for reading when it is a regular file. Null with *error set otherwise: ENOENT when
// nothing is there, EISDIR for a folder, FILE_NOT_REGULAR for a FIFO, device or socket, or the
// errno of the failed open.
FILE* openRegularFile(const char* path, int* error);

enum { READ_OK, READ_MISSING, READ_FAILED };
// Reads the regular file at path whole, at most limit bytes; *longer tells whether more followed.
// READ_MISSING when nothing is at path, READ_FAILED with *error when it cannot be read.
int readRegularFile(const char* path, size_t limit, std::vector<uint8_t>* bytes, int* longer, int* error);

// The words for an error of the calls above (strerror, or "not a regular file").
const char* fileErrorText(int error);

// Shipped data that is missing or damaged: one line on stderr for each file, once per run.
void tellBadDataFile(const char* path, const char* why);
void resetBadDataFiles();
