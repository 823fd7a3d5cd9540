// Screenshots: the back buffer as an uncompressed 24-bit BMP file, "Zapblok<N>.BMP" with N the
// first number not yet taken. The storage card of the handheld is the user's pictures folder;
// its own memory is the player's data folder.
#pragma once

#include <cstddef>

extern int screenshotCounter;  // one more than the number of the last shot saved

void resetScreenshots();
// The pictures folder, with a trailing slash, found as the desktop finds it: XDG_PICTURES_DIR
// in $XDG_CONFIG_HOME/user-dirs.dirs (~/.config/user-dirs.dirs), else $XDG_PICTURES_DIR, else
// ~/Pictures. With --home DIR: DIR/Pictures/.
void screenshotCardFolder(char* buffer, size_t size);
// The player's data folder, where shots go when no pictures folder takes them.
void screenshotMemoryFolder(char* buffer, size_t size);
// Writes the shot into the first of the pictures folder, ~/Pictures and the data folder that
// takes it, as a new file (never over an earlier shot, never through a link). Errors go to
// stderr.
void saveScreenshot();
