/*
 * Takes a level from its set-up through play to its end. Each update function returns the mode to
 * go to next: a new game leads to level start, then play, which lasts until the level is cleared
 * or the lives run out; a cleared level leads to the next one. enterLevelStart must run before
 * updatePlay and renderPlay, which use the surfaces it makes without testing them. stateTimer
 * paces it all: above zero the balls wait, and below zero it times the pause after the last ball
 * is lost.
 */
#include "play/play_modes.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/flow_state.h"
#include "core/input_state.h"
#include "core/loop_state.h"
#include "core/mode_request.h"
#include "core/random.h"
#include "gfx/blit.h"
#include "gfx/display.h"
#include "gfx/font.h"
#include "gfx/surface.h"
#include "level/level_file.h"
#include "level/playfield.h"
#include "platform/platform.h"
#include "play/balls.h"
#include "play/blocks.h"
#include "play/hints.h"
#include "play/paddle.h"
#include "play/particles.h"
#include "play/play_state.h"
#include "play/play_stats.h"
#include "play/power_ups.h"
#include "sound/mixer.h"
#include "sound/sample_bank.h"

namespace {

int screenCentreX() { return backBuffer->centerX; }

// A level whose pictures are missing still plays: on an empty field.
void ensureLevelSurfaces() {
    if (!collisionMap) collisionMap = createSurface(backBuffer->width, backBuffer->height);
    if (!backgroundImage) backgroundImage = createSurface(backBuffer->width, backBuffer->height);
    if (!blockSheet) blockSheet = createSurface(32, 32);
}

// Lifts the paddle while the pixels under it are not all free; after each rise, call onRise.
void liftPaddleOutOf(int floorY, void (*onRise)()) {
    // The row is tested before the paddle moves, so it ends one pixel above the first free row:
    // blocked at 300 and 299 and free at 298, it stops at 297. The rise ends at floorY even if
    // sand is still there.
    while (paddleY > floorY) {
        int blocked = paddleRowBlocked();
        paddleY--;
        if (onRise) onRise();
        if (!blocked) break;
    }
    // The fixed-point position must follow, or the two would disagree about where the paddle is.
    paddleFixedY = paddleY * 1024;
}

// As long as the paddle is at or below the zone's top the zone is raised, grant after grant;
// a grant that adds no effect (the list is full) raises nothing, and ends it.
void grantZoneAfterRise() {
    // Each grant is worth 20 rows. On a map 320 high with a zone of 85 the top is row 235; a
    // paddle risen to 235 brings one grant, and the top moves to 215.
    while (paddleY <= collisionMap->height - zoneHeight) {
        int granted = powerCount[PU_ZONE_UP];
        applyPowerUp(PU_ZONE_UP);
        zoneHeightTarget = zoneHeight = baseZoneHeight();
        if (zoneHeight > backBuffer->height - 5) zoneHeight = backBuffer->height - 5;
        if (powerCount[PU_ZONE_UP] == granted) break;
    }
}

void moveHintBox() {
    int targetX = screenCentreX() - hintBoxWidth / 2;
    int targetY = hintDismissed == 0 ? 100 : -50 - hintBoxHeight;
    // A quarter of the way each tick. The shift rounds down, so a box coming from above stops at
    // 97, three short of 100, while one going up reaches its target exactly.
    hintBoxX += (targetX - hintBoxX) >> 2;
    hintBoxY += (targetY - hintBoxY) >> 2;
    if (stateTimer < 300) hintDismissed = 1;
}

void shakeStep() {
    if (shakeAmount <= 0) return;
    // An amount of 4 gives offsets from -3 to 3 on each axis. The amount drops by one every eighth
    // tick, and at zero the offsets are cleared too.
    shakeX = gameRand() % shakeAmount;
    shakeY = gameRand() % shakeAmount;
    if (gameRand() & 1) shakeX = -shakeX;
    if (gameRand() & 1) shakeY = -shakeY;
    if ((updateTick & 7) == 0) shakeAmount--;
    if (shakeAmount <= 0) shakeAmount = shakeX = shakeY = 0;
}

void paddleWidthStep() {
    if ((updateTick & 3) != 0) return;
    if (paddleHalfWidth > paddleHalfWidthTarget) {
        paddleHalfWidth--;
    } else if (paddleHalfWidth < paddleHalfWidthTarget) {
        paddleHalfWidth++;
        // The paddle is widened first and tested at its new width; if it hits something the step
        // is undone and tried again four ticks later. Shrinking needs no test.
        if (paddleRowBlocked()) paddleHalfWidth--;  // no room to grow
    }
}

// Text of FONT_TICKERTAPE centred on the collision map with a one-pixel tremble.
void drawTrembling(const char* text, int y) {
    drawText(backBuffer, text, collisionMap->centerX - textWidth(text, FONT_TICKERTAPE) / 2 + (gameRand() & 1), y,
             FONT_TICKERTAPE);
}

void drawZoneEdge() {
    int row = collisionMap->height - zoneHeight;
    // The edge glows over five rows, from two above it to two below, while the paddle is pushed
    // against the zone's top.
    int pressed = paddleY < row + 2;
    for (int x = 0; x < collisionMap->width; x++) {
        if (getPixel(collisionMap, x, row) != 0) continue;
        brightenPixel(backBuffer, x, row, 5);
        if (pressed) {
            int amount = gameRand() & 31;
            brightenPixel(backBuffer, x, row - 2 + gameRand() % 5, amount);
        }
    }
}

}  // namespace

// With two zone-ups, one zone-down and difficulty 3 this is 20 - 21 + 85 = 84 rows.
int baseZoneHeight() { return 20 * (powerCount[PU_ZONE_UP] - powerCount[PU_ZONE_DOWN]) - 7 * difficulty + 85; }

int updateNewGame() {
    lives = 5;
    stateTimer = 200;
    // Difficulty 3 gives a half width of 14, plus the cheat's extra. currentLevel is left alone,
    // so the game starts at the level already chosen.
    paddleHalfWidth = paddleHalfWidthTarget = cheatFatPaddle + 2 * (10 - difficulty);
    score = 0;
    keyRamp = 0;
    return MODE_LEVEL_START;
}

void serveBall() {
    int g = powerCount[PU_ZONE_UP] - powerCount[PU_ZONE_DOWN];
    if (g < 0) g = 0;
    // With no zone-ups the ball starts 14 rows per difficulty step above the zone's top: at
    // difficulty 3 on a map 320 high, row 214 against 256. Surplus zone-downs count as none, and
    // row 20 is the highest start.
    int y = collisionMap->height - 20 * g - 7 * difficulty - 85;
    if (y < 20) y = 20;
    int x = ((gameRand() & 127) - 64) + collisionMap->centerX;
    int vx = (gameRand() & 1023) - 512;
    spawnBall(x, y, vx, 512);
    if (ballCount > 0) normalizeBall(ballCount - 1);
}

void enterLevelStart() {
    resetHints();
    hintDismissed = 0;
    // Just where moveHintBox sends a dismissed box, so the hint slides in from above the screen;
    // hintBoxX is already at its target.
    hintBoxY = -hintBoxHeight - 50;
    hintBoxWidth = 200;
    hintBoxX = screenCentreX() - 100;

    // Must precede serveBall and baseZoneHeight, which both read these counts, or the last level's
    // power-ups would shape this one.
    memset(powerCount, 0, sizeof powerCount);
    resetPowerUps();
    stylusHeldFromTap = 0;

    // Difficulty counts from 1 and the table from 0. Nothing is recorded while the cheat opens all
    // levels.
    if (!cheatUnlockAllLevels && difficulty >= 1 && difficulty <= DIFFICULTY_COUNT && currentLevel >= 0 &&
        currentLevel < LEVEL_COUNT)
        unlockedLevels[difficulty - 1][currentLevel] = 1;

    loadLevel(currentLevel);
    ensureLevelSurfaces();
    if (pristineBackground) destroySurface(&pristineBackground);
    if (playfieldImage) destroySurface(&playfieldImage);
    // The copy is taken now because settleParticle paints sand into backgroundImage during play.
    pristineBackground = createSurface(backgroundImage->width, backgroundImage->height);
    blit(pristineBackground, 0, 0, backgroundImage->width, backgroundImage->height, backgroundImage, 0, 0, BLIT_COPY);
    playfieldImage = createSurface(backgroundImage->width, backgroundImage->height);

    gameInProgress = 1;
    shakeAmount = shakeX = shakeY = 0;
    stylusCursorEnabled = 0;

    placePaddle();
    serveBall();
    // The paddle rises out of whatever lies under its starting place.
    while (paddleY > collisionMap->height - zoneHeight) {
        int blocked = paddleRowBlocked();
        paddleY--;
        if (!blocked) break;
    }
    paddleFixedY = paddleY * 1024;

    zoneHeightTarget = zoneHeight = baseZoneHeight();
    stateTimer = hintsEnabled ? 1000 : 200;
    drawPlayfield();
    // Sand has blue bits, so debris that lands on this row comes to rest and piles up instead of
    // leaving at the bottom.
    for (int x = 0; x < 240; x++) setPixel(collisionMap, x, collisionMap->height - 1, SAND_COLOR);
    playStats.levelStartTick = updateTick;
    playStats.stallTicks = 0;
    playStats.startBlocks = levelBlockCount - indestructibleCount;
}

int updateLevelStart() { return MODE_PLAY; }

void enterPlay() {
    // Held direction keys carry over from one level into the next (keys do not repeat); a
    // resume from the main menu clears them there.
    stylusCursorEnabled = 0;
    // Levels run through tracks 1 to 5 and then 0: level index 5 gives track 0, index 6 track 1.
    pendingTrack = (currentLevel + 1) % 6;
}

int loseLife() {
    playStats.livesLost++;
    stateTimer = 200;
    // lives counts the balls still in reserve: starting from 5 with no change elsewhere, the sixth
    // loss ends the game.
    if (lives == 0) {
        playStats.gameOvers++;
        return MODE_GAME_OVER;
    }
    placePaddle();
    // The ball is served once the paddle has risen out of any sand (the zone growing with it),
    // so it starts above the paddle: served first, it could start under a lifted paddle and
    // fall straight into the sand.
    liftPaddleOutOf(50, grantZoneAfterRise);
    serveBall();
    // Ball positions are in 1/1024 pixel. With the paddle lifted to 200, a ball served at 214 is
    // moved to 186; prevY goes with it, so the jump does not look like a distance travelled.
    if (ballCount > 0 && (balls[ballCount - 1].y >> 10) > paddleY - 14) {
        Ball& b = balls[ballCount - 1];
        b.y = b.prevY = (paddleY - 14 > 20 ? paddleY - 14 : 20) * 1024;
    }
    dropHarmfulEffects();
    if (!cheatUnlimitedLives) lives--;
    drawPlayfield();
    return MODE_PLAY;
}

int updatePlay() {
    int startX = paddleX, startY = paddleY;
    paddleVelX >>= 1;
    paddleVelY >>= 1;
    if (stateTimer > 0) moveHintBox();
    shakeStep();

    int next = MODE_PLAY;
    if (!levelCleared()) {
        if (++playStats.stallTicks > playStats.longestStall) playStats.longestStall = playStats.stallTicks;
        // While a ball is in play the timer rests at -200. Once the last is gone it runs on,
        // reaching -250 after 25 ticks, and debris still in the air delays the next serve further.
        if (ballCount == 0 && stateTimer <= -250 && particleCount == 0) next = loseLife();
    } else {
        // The cleared level cashes in its balls, one every fourth tick.
        if ((updateTick & 3) == 0) {
            if (effectCount > 0) removeEffect(0);
            if (ballCount > 0) {
                // The fewer balls remain, the more each is worth: three balls bring 33, 50 and
                // 100.
                score += 100 / ballCount;
                burstBall(0, 20, 8, ballColor());
                playSample(1);
            }
        }
        // Together with the step below, a cleared level counts down by 4 a tick until -200.
        if (stateTimer > -200) stateTimer -= 2;
        // Every ball is cashed in before the level ends, also in a level that starts cleared.
        if (particleCount == 0 && ballCount == 0) next = MODE_LEVEL_DONE;
    }
    if (stateTimer > -200 || (stateTimer > -400 && ballCount == 0)) stateTimer -= 2;

    paddleWidthStep();
    if (zoneHeight < zoneHeightTarget) zoneHeight++;
    else if (zoneHeight > zoneHeightTarget) zoneHeight--;
    paddleStep();
    if (particleCount > playStats.peakParticles) playStats.peakParticles = particleCount;

    int slow = powerCount[PU_SLOW_MOTION];
    // Half of all ticks are skipped whatever the count; a higher count only makes the runs longer:
    // one tick on and one off at 1, four on and four off at 3. The paddle, zone and timer above
    // keep full speed.
    if (slow > 0 && (updateTick & (1 << ((slow - 1) & 31)))) return next;
    updateParticles();
    updateExplosions();
    // Particles and explosions move during the countdown, but balls, effects and falling power-ups
    // wait for its end.
    if (stateTimer <= 0) {
        updateBalls();
        updateEffects();
        updateFallingPowerUps();
    }
    // Halving by a shift never brings -1 to 0, so a paddle that did not move has its velocity
    // cleared here.
    if (paddleX == startX) paddleVelX = 0;
    if (paddleY == startY) paddleVelY = 0;
    return next;
}

// Later calls paint over earlier ones, so the order is the layering. The trembling texts and the
// zone edge draw from gameRand as the updates do, so drawing a frame changes the numbers play gets
// next.
void renderPlay() {
    if (shakeAmount != 0) blit(backBuffer, shakeX, shakeY, playfieldImage->width, playfieldImage->height, playfieldImage, 0, 0, BLIT_COPY);
    else blitCentered(backBuffer, playfieldImage);
    drawZoneEdge();
    drawParticles();
    drawBalls();
    drawPaddleGhosts();
    drawPaddleAt(paddleX, paddleY, 255);

    char text[48];
    snprintf(text, sizeof text, "%d", score);
    drawText(backBuffer, text, collisionMap->centerX - textWidth(text, FONT_NEOPOLITICAL) / 2, 20, FONT_NEOPOLITICAL);

    drawPowerUps();
    drawPaddleStatus();
    drawExplosions();

    if (levelCleared()) {
        snprintf(text, sizeof text, "Level %d Complete!", currentLevel + 1);
        int y = 65 + (gameRand() & 1);
        drawText(backBuffer, text, collisionMap->centerX - textWidth(text, FONT_TICKERTAPE) / 2 + (gameRand() & 1), y,
                 FONT_TICKERTAPE);
    }
    // At 2 a tick this shows for up to 150 ticks; a level with hints starts at 1000, so the text
    // comes only near the end of the wait.
    if (stateTimer > 50 && stateTimer < 350) drawTrembling("Get Ready!", collisionMap->height - 100 + (gameRand() & 1));
    if (stateTimer < -200 && ballCount == 0 && !levelCleared())
        drawTrembling("Doh!", collisionMap->height - 100 + (gameRand() & 1));
    if (hintsEnabled && stateTimer > 0) drawHint(backBuffer, hintBoxX, hintBoxY, currentLevel);
}

void playInput(int message, int32_t key) {
    switch (message) {
        case WM_KEYDOWN:
        case WM_KEYUP: {
            int held = message == WM_KEYDOWN;
            if (key == keyBindings[KEY_UP]) heldUp = held;
            if (key == keyBindings[KEY_DOWN]) heldDown = held;
            if (key == keyBindings[KEY_LEFT]) heldLeft = held;
            if (key == keyBindings[KEY_RIGHT]) heldRight = held;
            break;
        }
        case WM_LBUTTONDOWN: {
            if (hintsEnabled != 1) break;
            int sx = stylusX, sy = stylusY;
            int inBox = sx < hintBoxX + hintBoxWidth && sy > hintBoxY && sy < hintBoxY + hintBoxHeight;
            // The tab is a strip 88 wide and 13 high on top of the box; the left edge is tested
            // once for both below.
            int onTab = sx < hintBoxX + 88 && sy > hintBoxY - 13 && sy <= hintBoxY;
            if (sx > hintBoxX && (inBox || onTab)) {
                hintDismissed = 1;
                // A tap at 900 leaves 150 ticks until the balls move, time for the box to slide
                // away.
                if (stateTimer > 200) stateTimer = 300;
                stylusHeldFromTap = 1;
            }
            break;
        }
        case WM_LBUTTONUP: stylusHeldFromTap = 0; break;
        default: break;
    }
}

void enterLevelDone() {
    playStats.levelsCleared++;
    playStats.clearTicks = updateTick - playStats.levelStartTick;
    // Counted before unloadLevel gives up the level.
    playStats.clearSand = countSandPixels();
    unloadLevel();
    if (playfieldImage) destroySurface(&playfieldImage);
    stylusCursorEnabled = 1;
    // enterEditor unloads a level that is still in progress; clearing this tells it there is none.
    gameInProgress = 0;
    currentLevel++;
}

// enterLevelDone has already moved on, so finishing index 99, shown as Level 100, arrives here as
// 100 and ends the game.
int updateLevelDone() { return currentLevel > 99 ? MODE_GAME_OVER : MODE_LEVEL_START; }
