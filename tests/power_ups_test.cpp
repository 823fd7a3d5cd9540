/*
 * Puts power-ups through the shared play globals and compares the outcome with worked numbers.
 * take() adds entries to the effect list, and updateEffects() then ages them, carries out their
 * work and removes the expired ones, with effectCount and powerCount keeping the tally. Blocks,
 * balls, particles and pictures are globals too, so a test that loops over cases clears what the
 * last case left behind. Calling updateEffects() alone leaves out the ordinary ball movement and
 * the play timer; updatePlay() comes in where Get Ready, slow motion or a lost life matters.
 */
#include "core/random.h"
#include "play_fixture.h"

#include <cstdlib>

#include "play/blocks.h"
#include "play/play_modes.h"
#include "play/power_ups.h"
#include "sound/mixer.h"

namespace {

using PowerUps = PlayField;

const int WALL = (0 << 11) | 31;  // blue without green

// Entries of a kind, as if caught; the score and sound of applyPowerUp come along.
void take(int kind, int times = 1) {
    // Once the list holds MAX_ACTIVE_EFFECTS entries, further calls still score but add no entry.
    for (int n = 0; n < times; n++) applyPowerUp(kind);
}

// Ticks of updateEffects until no entry is left (or the limit), counting the ticks.
int ticksUntilEmpty(int limit) {
    // A result equal to the limit means that entries may be left, so a test that compares
    // durations needs a limit above the longest one.
    int ticks = 0;
    while (effectCount > 0 && ticks < limit) {
        // The tick moves on before the effects run: a test that sets updateTick to 1 has its first
        // update at tick 2. Effects that depend on the tick's parity rely on this.
        updateTick++;
        updateEffects();
        ticks++;
    }
    return ticks;
}

// Each entry moves its value from the base by a fixed step: half width 18 by 6, top speed 3 by 4
// when faster, zone height 78 by 20. Three shrinks would reach 0 and stop at 4; four zone drops
// would reach -2 and stop at 5; fourteen rises would reach 358 and stop at 315.
TEST_F(PowerUps, PaddleAndZoneModifiersStackWithTheirLimitsPerEntry) {
    struct Case {
        int kind, entries;
        int* value;
        int expected;
    } cases[] = {
        {PU_PADDLE_SHRINK, 1, &paddleHalfWidthTarget, 12},
        {PU_PADDLE_SHRINK, 2, &paddleHalfWidthTarget, 6},
        {PU_PADDLE_SHRINK, 3, &paddleHalfWidthTarget, 4},  // the floor holds after each entry
        {PU_PADDLE_GROW, 2, &paddleHalfWidthTarget, 30},
        {PU_FAST_PADDLE, 1, &paddleMaxSpeed, 7},
        {PU_FAST_PADDLE, 2, &paddleMaxSpeed, 11},
        {PU_FAST_PADDLE, 3, &paddleMaxSpeed, 11},
        {PU_SLOW_PADDLE, 2, &paddleMaxSpeed, 1},
        {PU_ZONE_UP, 2, &zoneHeightTarget, 118},
        {PU_ZONE_UP, 14, &zoneHeightTarget, 315},
        {PU_ZONE_DOWN, 3, &zoneHeightTarget, 18},
        {PU_ZONE_DOWN, 4, &zoneHeightTarget, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " x" << c.entries);
        resetPowerUps();
        // The counts are cleared by hand as well, because a count left from the last case would
        // add to the entries taken here.
        for (int16_t& n : powerCount) n = 0;
        take(c.kind, c.entries);
        updateEffects();
        EXPECT_EQ(*c.value, c.expected);
    }
    // The base values come back once the entries are gone.
    resetPowerUps();
    // With no entries left, the next update has to give the base values again, not the limits
    // reached by the last case.
    for (int16_t& n : powerCount) n = 0;
    updateEffects();
    EXPECT_EQ(paddleHalfWidthTarget, 18);
    EXPECT_EQ(paddleMaxSpeed, 3);
    EXPECT_EQ(zoneHeightTarget, 78);
}

// "Max Power-up" doubles only some kinds: homing goes from 300 to 600 ticks, while a slow paddle
// stays at 2000 and the one-tick kinds stay at one.
TEST_F(PowerUps, DurationsWithAndWithoutMaxPowerUp) {
    struct Case {
        int kind, plain, doubled;
    } cases[] = {
        {PU_HOMING, 300, 600},       {PU_PADDLE_GROW, 2000, 4000}, {PU_FAST_PADDLE, 2000, 4000},
        {PU_SLOW_PADDLE, 2000, 2000}, {PU_ZONE_DOWN, 2000, 2000},   {PU_CHOMP, 5, 5},
        {PU_EXTRA_LIFE, 1, 1},        {PU_KILL_BALLS, 1, 1},         {PU_MELT, 1, 1},
    };
    for (const Case& c : cases)
        for (int cheat = 0; cheat <= 1; cheat++) {
            SCOPED_TRACE(testing::Message() << "kind " << c.kind << " cheat " << cheat);
            cheatMaxPowerUp = cheat;
            take(c.kind);
            // The limit of 5000 lies above the longest duration, 4000, so an entry that never ends
            // shows up as a wrong count. The list is empty again afterwards, which the next case
            // needs for its own count.
            EXPECT_EQ(ticksUntilEmpty(5000), cheat ? c.doubled : c.plain);
            EXPECT_EQ(powerCount[c.kind], 0);
        }
}

TEST_F(PowerUps, AnEntryPastItsDurationEndsWhenMaxPowerUpIsSwitchedOff) {
    cheatMaxPowerUp = 1;
    take(PU_HOMING);
    // The age is valid while the duration is 600, then lies past the end once it drops to 300. An
    // expiry test for equality with the duration would miss this entry and keep it alive.
    activeEffects[0].age = 450;  // beyond the 300 ticks of a plain entry
    cheatMaxPowerUp = 0;
    updateEffects();
    EXPECT_EQ(effectCount, 0);
    EXPECT_EQ(powerCount[PU_HOMING], 0);
}

TEST_F(PowerUps, TheTwentyFirstScoresAndShakesButHasNoEffect) {
    take(PU_HOMING, MAX_ACTIVE_EFFECTS);
    // Score and voices are cleared after the list is filled, so the 1000 points and the single
    // sound belong to the extra catch alone.
    score = 0;
    voiceCount = 0;
    applyPowerUp(PU_BALL_BURST);
    EXPECT_EQ(score, 1000);
    ASSERT_EQ(voiceCount, 1);
    EXPECT_EQ(voices[0].slot, 2);
    EXPECT_EQ(effectCount, MAX_ACTIVE_EFFECTS);
    EXPECT_EQ(powerCount[PU_BALL_BURST], 0);
    EXPECT_EQ(shakeAmount, 16);
}

// Both ends of a fall empty the falling list, so only powerCount tells a catch from a loss. The
// third case starts below the 320-row screen, where being close to the paddle must no longer
// count.
TEST_F(PowerUps, FallingPowerUpsAreCaughtOrLost) {
    struct Case {
        int paddleAtX, paddleAtY, startY;
        int caught;
    } cases[] = {
        {120, 280, 270, 1},  // drops onto the paddle
        {20, 280, 270, 0},   // falls beside it
        {120, 310, 321, 0},  // already past the bottom when the paddle slides under it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startY);
        resetPowerUps();
        for (int16_t& n : powerCount) n = 0;
        paddleX = c.paddleAtX;
        paddleY = c.paddleAtY;
        dropPowerUp(120, c.startY, PU_HOMING);
        for (int t = 0; t < 200 && fallingCount > 0; t++) updateFallingPowerUps();
        EXPECT_EQ(fallingCount, 0);
        EXPECT_EQ(powerCount[PU_HOMING], c.caught);
    }
}

// On difficulty 1 each harmful kind loses one entry, not its whole stack: three shrinks become
// two. Eight entries less five leave three, the two shrinks and the homing entry. Higher
// difficulties keep all eight.
TEST_F(PowerUps, HarmfulEffectsAreDroppedOnEasyOnly) {
    const int harmful[] = {PU_PADDLE_SHRINK, PU_SLOW_PADDLE, PU_ZONE_DOWN, PU_FREEZE, PU_FAST_BALLS};
    for (int d = 1; d <= 4; d++) {
        SCOPED_TRACE(d);
        difficulty = d;
        resetPowerUps();
        for (int16_t& n : powerCount) n = 0;
        take(PU_PADDLE_SHRINK, 2);
        for (int kind : harmful) take(kind);
        take(PU_HOMING);
        dropHarmfulEffects();
        EXPECT_EQ(powerCount[PU_PADDLE_SHRINK], d == 1 ? 2 : 3);
        // Starts at 1 because index 0 is the shrink, whose stack is checked on the line above.
        for (int k = 1; k < 5; k++) EXPECT_EQ(powerCount[harmful[k]], d == 1 ? 0 : 1) << harmful[k];
        EXPECT_EQ(powerCount[PU_HOMING], 1);
        EXPECT_EQ(effectCount, d == 1 ? 3 : 8);
    }
}

TEST_F(PowerUps, EffectsDoNotAgeDuringGetReadyOrOnSlowMotionSkips) {
    addBlock(FIX_WIDE, 100, 40);  // the level is not cleared
    take(PU_HOMING);
    stateTimer = 100;
    // An even tick with no slow motion taken yet, so only the positive stateTimer can hold the age
    // at 0.
    updateTick = 2;
    updatePlay();
    EXPECT_EQ(activeEffects[0].age, 0);

    take(PU_SLOW_MOTION);
    // A negative timer puts play past Get Ready, which leaves the slow motion skip as the reason
    // for an unchanged age.
    stateTimer = -10;
    updateTick = 1;  // bit 0 set: the world stands still this tick
    updatePlay();
    EXPECT_EQ(activeEffects[0].age, 0);
    updateTick = 2;
    updatePlay();
    EXPECT_EQ(activeEffects[0].age, 1);
    EXPECT_EQ(activeEffects[1].age, 1);
}

TEST_F(PowerUps, KillBallsEmptiesTheFieldAndALifeIsLost) {
    addBlock(FIX_WIDE, 100, 40);
    for (int k = 0; k < 3; k++) placeBall(60 + 30 * k, 150, 0, -1000);
    lives = 2;
    stateTimer = -10;
    score = 0;
    take(PU_KILL_BALLS);
    EXPECT_EQ(score, -1000);
    updateEffects();
    EXPECT_EQ(ballCount, 0);
    // Each of the three balls bursts into 20 particles.
    EXPECT_EQ(particleCount, 60);
    EXPECT_EQ(effectCount, 0);
    // The life is not taken in the update that removes the balls: updatePlay() first lets
    // stateTimer run down. The tick limit keeps the test from hanging if that never happens.
    for (int t = 0; t < 3000 && lives == 2; t++) {
        updateTick++;
        updatePlay();
    }
    EXPECT_EQ(lives, 1);
    EXPECT_EQ(ballCount, 1);  // a new ball is served
}

// The beam climbs column 104 towards a block at row 100, and the obstacles at row 200 lie in its
// way. A plate stops the pulse and survives it, so that case ends with two blocks, the plate and
// the shielded target.
TEST_F(PowerUps, LaserPulsesStopAtTheFirstSolidPixel) {
    struct Case {
        const char* what;
        int obstacle;  // 0 none, 1 wall, 2 sand, 3 indestructible plate
        int destroyed;
    } cases[] = {{"open", 0, 1}, {"wall", 1, 0}, {"sand", 2, 0}, {"plate", 3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fill(0, 0, 240, 320, 0);
        // Clearing the map alone would leave the last case's blocks in the list, and the counts
        // below would be wrong.
        levelBlockCount = indestructibleCount = 0;
        addBlock(FIX_SQUARE, 100, 100);
        if (c.obstacle == 1) fill(100, 200, 8, 2, WALL);
        if (c.obstacle == 2) fill(100, 200, 8, 2, SAND_COLOR);
        if (c.obstacle == 3) addBlock(FIX_PLATE, 90, 200);
        fireLaserPulse(104);
        EXPECT_EQ(blockAt(104, 104) < 0, c.destroyed == 1);
        EXPECT_EQ(levelBlockCount, c.obstacle == 3 ? 2 - c.destroyed : 1 - c.destroyed);
    }
}

TEST_F(PowerUps, LaserEntriesFireFromBothEndsOfThePaddle) {
    // A fixed seed makes the run repeatable where the effect draws random numbers.
    seedGameRand(7);
    addBlock(FIX_SQUARE, 100, 100);  // over column 104, the first left beam
    addBlock(FIX_SQUARE, 132, 100);  // over column 135, the first right beam
    addBlock(FIX_SQUARE, 60, 100);   // over neither
    take(PU_LASER);
    ticksUntilEmpty(400);
    EXPECT_EQ(levelBlockCount, 1);
    // The count alone would not show which blocks were hit; the survivor has to be the one neither
    // beam passes. It is at index 0 because removal leaves no gap in the list.
    EXPECT_EQ(levelBlocks[0].x, 60);
}

// The wall fills rows 200 and 201, so the left beam glows up to row 202 and its spark starts
// there. The spark takes its colour from the playfield picture at row 198, three above 201, and
// not from the collision map.
TEST_F(PowerUps, LaserBeamsGlowUpToWhatStopsThemAndSprayASpark) {
    fill(100, 200, 8, 2, WALL);
    setPixel(playfieldImage, 104, 198, 0x1234);  // three rows above the wall's underside
    // Only the count is set, with no entry on the list: the drawing goes by powerCount.
    powerCount[PU_LASER] = 1;
    drawPaddleStatus();
    EXPECT_NE(getPixel(backBuffer, 104, 250), 0);
    EXPECT_NE(getPixel(backBuffer, 104, 202), 0);
    EXPECT_EQ(getPixel(backBuffer, 104, 190), 0);   // beyond the wall
    EXPECT_NE(getPixel(backBuffer, 135, 10), 0);    // the right beam reaches the top
    ASSERT_EQ(particleCount, 1);                     // only the blocked beam sprays
    // Particle positions carry 10 fractional bits, so the shift gives whole pixels.
    EXPECT_EQ(particles[0].x >> 10, 104);
    EXPECT_EQ(particles[0].y >> 10, 202);
    EXPECT_EQ(particles[0].colour, 0x1234);
    EXPECT_EQ(particles[0].kind, PARTICLE_SPARK);
    EXPECT_EQ(getPixel(collisionMap, 104, 250), 0);  // drawing destroys nothing
}

// Bombs go off at ages 8, 16, ... 128, which is 16 blocks out of 20. The first block of each case
// is an indestructible plate, and the last case still ends with none left, so a bite can take a
// plate too.
TEST_F(PowerUps, BombsAndChompPickRandomBlocks) {
    struct Case {
        int kind, cheat, blocks, left, explosionKind;
    } cases[] = {
        {PU_BOMBS, 0, 20, 4, EXPLOSION_SMALL},  // every 8 ticks of 129
        {PU_CHOMP, 0, 5, 4, EXPLOSION_CHOMP},
        {PU_CHOMP, 1, 5, 2, EXPLOSION_CHOMP},   // three bites with "Max Power-up"
        {PU_CHOMP, 1, 2, 0, EXPLOSION_CHOMP},   // stops when nothing is left
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " cheat " << c.cheat);
        levelBlockCount = indestructibleCount = 0;
        explosionCount = 0;
        cheatMaxPowerUp = c.cheat;
        for (int k = 0; k < c.blocks; k++) addBlock(k == 0 ? FIX_PLATE : FIX_JEWEL, 10 * k, 20);
        take(c.kind);
        ticksUntilEmpty(300);
        EXPECT_EQ(levelBlockCount, c.left);
        // One explosion for each block removed.
        EXPECT_EQ(explosionCount, c.blocks - c.left);
        EXPECT_EQ(explosions[0].kind, c.explosionKind);
    }
}

TEST_F(PowerUps, BurstAndFountainLaunchBallsUpFromThePaddle) {
    take(PU_BALL_BURST);
    updateTick = 1;  // the even ticks fall on odd ages: 1, 3, ... 63
    // Only the effects run, so launched balls stay where they started and the checks below see
    // their launch row and column.
    ticksUntilEmpty(1000);
    EXPECT_EQ(ballCount, 32);
    for (int i = 0; i < ballCount; i++) {
        EXPECT_LT(balls[i].vy, 0);
        EXPECT_GE(balls[i].x >> 10, paddleX - paddleHalfWidth);
        EXPECT_LT(balls[i].x >> 10, paddleX + paddleHalfWidth);
        EXPECT_EQ(balls[i].y >> 10, paddleY - 5);
    }

    ballCount = 0;
    take(PU_BALL_FOUNTAIN);
    ticksUntilEmpty(1000);
    EXPECT_EQ(ballCount, 4);          // at ages 8, 16, 24 and 32
    // The fountain's 32 ticks account for the whole total, so the burst before it must have added
    // no particles.
    EXPECT_EQ(particleCount, 320);    // ten sparks a tick
    EXPECT_EQ(particles[0].kind, PARTICLE_SPARK);
    // With 10 fractional bits this is a climb of about two pixels a tick or faster.
    EXPECT_LT(particles[0].vy, -2047);
}

TEST_F(PowerUps, BurstIntoAFullBallListLeavesTheOtherBallsAlone) {
    // The count is raised directly and placeBall() takes the last free slot. Its odd velocities
    // act as markers: a launch that wrote into the full list's last slot would replace them.
    ballCount = MAX_BALLS - 1;
    placeBall(10, 10, 111, 222);
    take(PU_BALL_BURST);
    paddleVelX = 5000;
    ticksUntilEmpty(1000);
    EXPECT_EQ(ballCount, MAX_BALLS);
    EXPECT_EQ(balls[MAX_BALLS - 1].vx, 111);
    EXPECT_EQ(balls[MAX_BALLS - 1].vy, 222);
}

// The limit is four balls for each entry, so two entries give eight. Each new ball adds 20
// particles: 60 for the first case, 140 for the second. With only a plate on the field the level
// counts as cleared and the single ball stays single.
TEST_F(PowerUps, SplitGrowsToFourBallsPerEntryWhileTheLevelLasts) {
    struct Case {
        int breakable, entries, balls;
    } cases[] = {{1, 1, 4}, {1, 2, 8}, {0, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.breakable << " " << c.entries);
        resetPowerUps();
        for (int16_t& n : powerCount) n = 0;
        levelBlockCount = indestructibleCount = 0;
        particleCount = ballCount = 0;
        addBlock(c.breakable ? FIX_WIDE : FIX_PLATE, 100, 40);
        int first = placeBall(100, 150, 0, -3000);
        // Speed is held apart from the velocity, so it is set by hand for the new balls to copy.
        balls[first].speed = 3000;
        take(PU_SPLIT, c.entries);
        updateTick = 0;
        ticksUntilEmpty(1000);
        EXPECT_EQ(ballCount, c.balls);
        EXPECT_EQ(particleCount, 20 * (c.balls - 1));
        for (int i = 0; i < ballCount; i++) EXPECT_EQ(balls[i].speed, 3000);  // each takes its parent's speed
    }
}

// Each of n entries adds n steps, n x n in all. The velocity of 1024 is one pixel a step, so three
// entries take the ball from 40 to 49.
TEST_F(PowerUps, FastBallsGiveEveryEntryAsManyExtraSteps) {
    struct Case {
        int entries, steps;
    } cases[] = {{1, 1}, {2, 4}, {3, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entries);
        resetPowerUps();
        for (int16_t& n : powerCount) n = 0;
        ballCount = 0;
        placeBall(40, 100, 1024, 0);
        take(PU_FAST_BALLS, c.entries);
        updateEffects();
        EXPECT_EQ(balls[0].x >> 10, 40 + c.steps);
    }
}

// Its blue part is not zero, so burnt() cannot take untouched sand for a burn.
const int SAND_PICTURE = (20 << 11) | (20 << 6) | 20;

// Fills columns [x0, x1) of the collision map with sand from row top to the bottom, and both
// pictures there with a grey sand colour.
void pourSand(int x0, int x1, int top) {
    // The pristine background is left alone, since digging restores the pictures from it.
    for (int x = x0; x < x1; x++)
        for (int y = top; y < 320; y++) {
            setPixel(collisionMap, x, y, SAND_COLOR);
            setPixel(playfieldImage, x, y, SAND_PICTURE);
            setPixel(backgroundImage, x, y, SAND_PICTURE);
        }
}

// Red and no blue: the fire colours of a burn.
bool burnt(int x, int y) {
    int r, g, b;
    unpackColor(getPixel(playfieldImage, x, y), &r, &g, &b);
    // Both pictures must carry the same colour; a burn drawn into only one of them fails.
    return b == 0 && r > 0 && getPixel(backgroundImage, x, y) == getPixel(playfieldImage, x, y);
}

// Row 319 is the floor and has to stay solid in the map even when both effects reach it.
TEST_F(PowerUps, CraterAndMeltOnlyRecolourTheOneRowFloor) {
    blit(pristineBackground, 0, 0, 240, 320, pristineBackground, 0, 0, BLIT_FILL, 0x0841);
    pourSand(0, 240, 319);
    take(PU_CRATER);
    updateEffects();
    for (int x = 0; x < 240; x++) ASSERT_EQ(getPixel(collisionMap, x, 319), SAND_COLOR) << x;
    EXPECT_TRUE(burnt(paddleX, 319));
    EXPECT_EQ(getPixel(playfieldImage, 10, 319), SAND_PICTURE);  // outside the crater
    EXPECT_EQ(particleCount, 0);

    take(PU_MELT);
    updateEffects();
    for (int x = 0; x < 240; x++) {
        ASSERT_EQ(getPixel(collisionMap, x, 319), SAND_COLOR) << x;
        ASSERT_TRUE(burnt(x, 319)) << x;
    }
    // Three particles a column, counted from zero because the crater dug nothing and threw none.
    EXPECT_EQ(particleCount, 3 * 240);
}

TEST_F(PowerUps, CraterDigsUnderThePaddleButKeepsTheBottomRows) {
    // This value differs from the sand and has some blue, so a pixel that shows it was restored,
    // not burnt.
    blit(pristineBackground, 0, 0, 240, 320, pristineBackground, 0, 0, BLIT_FILL, 0x0841);
    pourSand(0, 240, 290);
    burnCrater();
    EXPECT_EQ(getPixel(collisionMap, paddleX, 300), 0);
    EXPECT_EQ(getPixel(backgroundImage, paddleX, 300), 0x0841);
    EXPECT_EQ(getPixel(playfieldImage, paddleX, 300), 0x0841);
    EXPECT_EQ(getPixel(collisionMap, paddleX + 20, 316), 0);
    for (int y = 317; y < 320; y++) EXPECT_EQ(getPixel(collisionMap, paddleX, y), SAND_COLOR) << y;
    EXPECT_EQ(getPixel(collisionMap, 20, 300), SAND_COLOR);  // beyond the crater's reach
    EXPECT_TRUE(burnt(paddleX + 45, 292));                      // glowing rim
    EXPECT_GT(particleCount, 0);
}

// A column loses its top six rows but keeps at least three. Sand from 290 now starts at 296; sand
// from 314 would lose its last row too, so it is cut only to 317. Columns 200 to 219 rest on the
// ledge at row 300 and stay whole, which leaves 200 columns throwing three particles each.
TEST_F(PowerUps, MeltTakesSixRowsOffEveryColumnThatReachesTheBottom) {
    blit(pristineBackground, 0, 0, 240, 320, pristineBackground, 0, 0, BLIT_FILL, 0x0841);
    pourSand(0, 100, 290);
    pourSand(100, 200, 314);
    pourSand(200, 220, 290);  // a heap on a ledge, open space below
    for (int x = 200; x < 220; x++)
        for (int y = 300; y < 320; y++) setPixel(collisionMap, x, y, y == 300 ? WALL : 0);
    meltSand();
    struct Probe {
        int x, y, sand;
    } probes[] = {
        {50, 290, 0},  {50, 295, 0},  {50, 296, 1},  {50, 319, 1},   // a tall column
        {150, 314, 0}, {150, 316, 0}, {150, 317, 1}, {150, 318, 1},  // a short one keeps three rows
        {210, 290, 1}, {210, 299, 1},                                 // not reaching the bottom
    };
    for (const Probe& p : probes) EXPECT_EQ(getPixel(collisionMap, p.x, p.y) == SAND_COLOR, p.sand == 1) << p.x << "," << p.y;
    EXPECT_EQ(getPixel(playfieldImage, 50, 292), 0x0841);
    EXPECT_TRUE(burnt(50, 296));
    EXPECT_TRUE(burnt(150, 317));
    EXPECT_EQ(getPixel(playfieldImage, 210, 295), SAND_PICTURE);
    EXPECT_EQ(particleCount, 3 * 200);
}

}  // namespace
