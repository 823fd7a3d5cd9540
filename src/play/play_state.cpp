#include "play/play_state.h"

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

int currentLevel;
int lives;
int score;
int ballCount;
int particleCount;
int shakeAmount;
int shakeX;
int shakeY;
int16_t powerCount[POWERUP_KINDS];
int stateTimer;
int hintBoxX, hintBoxY, hintBoxWidth = 200, hintBoxHeight = 100;
int hintDismissed;
int stylusHeldFromTap;

void resetPlayState() {
    destroySurface(&collisionMap);
    destroySurface(&backgroundImage);
    destroySurface(&pristineBackground);
    destroySurface(&playfieldImage);
    destroySurface(&blockSheet);
    memset(levelBlocks, 0, sizeof levelBlocks);
    levelBlockCount = 0;
    indestructibleCount = 0;
    currentLevel = 0;
    lives = 0;
    score = 0;
    ballCount = 0;
    particleCount = 0;
    shakeAmount = shakeX = shakeY = 0;
    memset(powerCount, 0, sizeof powerCount);
    stateTimer = 0;
    hintBoxX = hintBoxY = 0;
    hintBoxWidth = 200;
    hintBoxHeight = 100;
    hintDismissed = 0;
    stylusHeldFromTap = 0;
}
