// The game's folders: where the shipped data is read and where the player's files are written.
#pragma once

enum { PATH_SIZE = 4096 };

extern char programDir[PATH_SIZE];  // the folder of the shipped data, with a trailing slash
extern char DataDir[PATH_SIZE + 16];     // programDir + "Data/"
extern char SoundDir[PATH_SIZE + 16];    // programDir + "Sound/"
// The player's folder: settings, high scores and edited levels are written here, never into
// DataDir, which is only read.
extern char UserDataDir[PATH_SIZE];
