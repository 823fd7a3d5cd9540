// Level files ("level%d.dat": bare arrays of block records) and the operations on levels.
#pragma once

struct Surface;

// The 240 x 240 picture of the level-select grid that thumbnails are drawn into.
extern Surface* levelSelectImage;

inline int levelSet(int level) { return (level / 10) % 5 + 1; }
inline int colorVariant(int level) { return level % 5; }
inline int levelMusicTrack(int level) { return (level + 1) % 6; }

// Loads the level's pictures, descriptions and blocks. Records below the playfield and records
// of a type that has no description are dropped; power-up kinds outside the table are cleared.
// Returns 1.
int loadLevel(int level);
// Writes levelBlocks to the level file. 1 on success, 0 when the file cannot be written.
int saveLevel(int level);
// Destroys the level's four surfaces in order; 0 when it stops at an absent one.
int unloadLevel();
// Draws the level's 24 x 24 miniature into its cell of levelSelectImage.
void drawLevelThumbnail(int level);
// Reads a level file into levelBlocks (at most MAX_LEVEL_BLOCKS records). 0 if it cannot be read.
int readLevelFile(int level);
// Descriptions empty and levelSelectImage released.
void resetLevelData();
