// Screenshots: the back buffer as an uncompressed 24-bit BMP file. The storage card of the
// handheld is the user's pictures folder; its own memory is the home directory.
#pragma once

#include <cstddef>

extern int screenshotCounter;

void resetScreenshots();
// The two folders, with a trailing slash: the pictures folder ($XDG_PICTURES_DIR, else
// $HOME/Pictures) and the player's data folder.
void screenshotCardFolder(char* buffer, size_t size);
void screenshotMemoryFolder(char* buffer, size_t size);
void saveScreenshot();
