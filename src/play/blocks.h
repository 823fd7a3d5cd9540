// Block hits: finding the block under a point, destroying it (debris, score, its power-up, its
// mark and picture removed), and the level-cleared test.
#pragma once

// Index of the first block in store order whose rectangle holds (x, y), or -1.
int blockAt(int x, int y);
void destroyBlock(int i);
// Score of destroying a block of this width: 2, 5, 20 or 50, small blocks being worth more.
int blockScore(int width);
// Only indestructible blocks (or none) remain.
int levelCleared();
