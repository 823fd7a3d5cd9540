// The loaded level: its surfaces, the collision map's pixel classes and the level store.
#pragma once

#include "level/block_record.h"

struct Surface;

enum { MAX_LEVEL_BLOCKS = 1000 };

// Collision-map pixel classes: red is a block mark, blue with green is sand, blue alone a wall.
enum { BLOCK_MARK_COLOR = 31 << 11, SAND_COLOR = (31 << 6) | 31 };

// Surfaces of a loaded level, 240 x 320.
extern Surface* collisionMap;        // "scheme%d.png", with the blocks stamped in red
extern Surface* backgroundImage;     // "scheme%dv.png", colour variant applied
extern Surface* pristineBackground;  // copy of backgroundImage taken at level start
extern Surface* playfieldImage;      // background plus blocks: what is shown
extern Surface* blockSheet;          // "blocks%d.png": block sprites and paddle pieces

// The level store, in file order until blocks are removed.
extern BlockRecord levelBlocks[MAX_LEVEL_BLOCKS];
extern int levelBlockCount;
extern int indestructibleCount;  // records of type 0 in the store

// Destroys the surfaces and empties the store.
void resetLevelState();
