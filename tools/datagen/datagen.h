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
// The desktop icons, zapblok-<size>.png, for the install, and the window's own icon, which the
// game reads from its data (Data/window_icon.png).
int generateIcons(const std::string& iconDir, const std::string& dataDir);
// 1 when fontconfig resolves every typeface the pictures use to that very family; otherwise 0
// after a line naming the missing font and its Debian package.
int checkFonts();
