/*
 * Holds the loaded level's surfaces and block store and returns them to the empty state.
 */
#include "level/level_state.h"

#include <cstring>

#include "gfx/surface.h"

Surface* collisionMap;
Surface* backgroundImage;
Surface* pristineBackground;
Surface* playfieldImage;
Surface* blockSheet;

BlockRecord levelBlocks[MAX_LEVEL_BLOCKS];
int levelBlockCount;
int indestructibleCount;

void resetLevelState() {
    destroySurface(&collisionMap);
    destroySurface(&backgroundImage);
    destroySurface(&pristineBackground);
    destroySurface(&playfieldImage);
    destroySurface(&blockSheet);
    // Clearing the slots matters too: readLevelFile completes a trailing partial record with what
    // the slot held.
    memset(levelBlocks, 0, sizeof levelBlocks);
    levelBlockCount = 0;
    indestructibleCount = 0;
}
