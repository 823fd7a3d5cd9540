// Saving the player's own files (settings, high scores, edited levels): each is written whole or
// not at all, and a save that fails is told to the player in words.
#pragma once

#include <cstddef>

enum PlayerFileKind { PLAYER_SETTINGS, PLAYER_HIGH_SCORES, PLAYER_LEVEL, PLAYER_FILE_KINDS };

// Replaces the file at path with the bytes. Returns 1 on success. On failure the old file stays;
// the first failure of a kind is told (a message box on the desktop, stderr in headless runs)
// with the file and the reason, later ones of that kind only on the console until one succeeds.
int savePlayerFile(int kind, const char* path, const void* data, size_t size);
void resetPlayerFiles();
