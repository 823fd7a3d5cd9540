// The player's own files (settings, high scores, edited levels): each is written whole or not at
// all, a save that fails is told to the player in words, and a file the game cannot read or
// finds damaged is never replaced without a trace.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

enum PlayerFileKind { PLAYER_SETTINGS, PLAYER_HIGH_SCORES, PLAYER_LEVEL, PLAYER_FILE_KINDS };

// Replaces the file at path with the bytes. Returns 1 on success. On failure the old file stays;
// the first failure of a kind is told (a message box on the desktop, stderr in headless runs)
// with the file and the reason, later ones of that kind only on the console until one succeeds.
// A file this run could not read is never written (0, errno EACCES).
int savePlayerFile(int kind, const char* path, const void* data, size_t size);

enum { PLAYER_FILE_READ, PLAYER_FILE_MISSING, PLAYER_FILE_UNREADABLE };
// Reads the player's file at path whole, at most limit bytes (*longer: more followed).
// PLAYER_FILE_MISSING only when nothing is there. A file that is there but cannot be read (no
// permission, an I/O error, a folder, not a regular file) gives PLAYER_FILE_UNREADABLE: the
// player is told once, with the file and the reason, and the file is not written in this run.
int loadPlayerFile(int kind, const char* path, size_t limit, std::vector<uint8_t>* bytes, int* longer);

// The file at path was read but is damaged (why says how): it is kept as "<path>.damaged"
// unless an earlier copy is there, and the player is told once what was kept and where. When
// no copy can be made the file is not written in this run.
void keepDamagedFile(int kind, const char* path, const char* why);

// 1 when the file at path must not be written in this run.
int playerFileProtected(const char* path);
void resetPlayerFiles();
