// The play state: the loaded level's surfaces, the level store and the counters of a game in
// progress that the level and playfield code read.
#pragma once

#include <cstdint>

#include "level/block_record.h"

struct Surface;

enum { MAX_LEVEL_BLOCKS = 1000, POWERUP_KINDS = 22, PU_REVEAL = 19 };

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

extern int currentLevel;
extern int lives;
extern int score;
extern int ballCount;
extern int particleCount;
extern int shakeAmount;
extern int shakeX;
extern int shakeY;
extern int16_t powerCount[POWERUP_KINDS];

// The phase countdown of a level in play: Get Ready above 0, play down to -200, then the lost
// ball's "Doh!" down to -400.
extern int stateTimer;
// The hint box shown during Get Ready.
extern int hintBoxX, hintBoxY, hintBoxWidth, hintBoxHeight;
extern int hintDismissed;
// The stylus went down on the hint box and has not been lifted: the paddle ignores it.
extern int stylusHeldFromTap;

void resetPlayState();
