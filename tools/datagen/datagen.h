// The data generator: every picture, font sheet, level and sound of the game, made by our own
// code, the same bytes on every run.
#pragma once

#include <string>

// Each generator writes its files into the folder given (with a trailing slash) and returns 1,
// or prints what went wrong and returns 0.
int generateArt(const std::string& dataDir);
int generateSounds(const std::string& soundDir);
int generateLevels(const std::string& dataDir);
int generateHints(const std::string& dataDir);
// The desktop icons, zapblok-<size>.png, for the install (not read by the game).
int generateIcons(const std::string& iconDir);
