#include "play_fixture.h"

#include <vector>

#include "play/blocks.h"
#include "play/power_ups.h"

namespace {

using Blocks = PlayField;
using Debris = PlayField;

TEST_F(Blocks, ScoreByWidthAndTwoParticlesPerOpaquePixel) {
    struct Case {
        int type, points, pixels;
    } cases[] = {{FIX_WIDE, 2, 300}, {FIX_SQUARE, 20, 64}, {FIX_JEWEL, 50, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        score = 0;
        particleCount = 0;
        int i = addBlock(c.type, 50, 50);
        destroyBlock(i);
        EXPECT_EQ(score, c.points);
        EXPECT_EQ(particleCount, 2 * c.pixels);
        EXPECT_EQ(getPixel(collisionMap, 51, 51), 0);  // the mark is cleared
    }
}

TEST_F(Blocks, DestroyingMovesTheLastBlockIn) {
    for (int k = 0; k < 5; k++) addBlock(FIX_JEWEL, 10 + 10 * k, 10);
    destroyBlock(0);
    EXPECT_EQ(levelBlockCount, 4);
    EXPECT_EQ(levelBlocks[0].x, 50);  // block 4 took slot 0
    EXPECT_EQ(blockAt(51, 11), 0);
    destroyBlock(3);                  // the last one: nothing moves
    EXPECT_EQ(levelBlocks[0].x, 50);
    EXPECT_EQ(levelBlocks[2].x, 30);
    destroyBlock(7);                  // outside the list: ignored
    EXPECT_EQ(levelBlockCount, 3);
}

TEST_F(Blocks, PowerUpsFallFromTheCentreAndThePictureIsRestored) {
    blit(backgroundImage, 0, 0, 240, 320, backgroundImage, 0, 0, BLIT_FILL, 0x1111);
    blit(playfieldImage, 0, 0, 240, 320, playfieldImage, 0, 0, BLIT_FILL, 0x2222);
    int i = addBlock(FIX_SQUARE, 40, 60, 3);  // carries kind 2
    destroyBlock(i);
    ASSERT_EQ(fallingCount, 1);
    EXPECT_EQ(fallingPowerUps[0].kind, PU_BALL_BURST);
    EXPECT_EQ(fallingPowerUps[0].x >> 10, 44);
    EXPECT_EQ(fallingPowerUps[0].y >> 10, 64);
    EXPECT_EQ(getPixel(playfieldImage, 41, 61), 0x1111);
    EXPECT_EQ(getPixel(playfieldImage, 39, 61), 0x2222);
}

TEST_F(Blocks, IndestructibleBlocksDecideWhenALevelIsCleared) {
    addBlock(FIX_PLATE, 10, 10);
    EXPECT_TRUE(levelCleared());
    int wide = addBlock(FIX_WIDE, 60, 10);
    EXPECT_FALSE(levelCleared());
    destroyBlock(wide);
    EXPECT_TRUE(levelCleared());
    destroyBlock(0);  // a bomb may take a plate too
    EXPECT_EQ(indestructibleCount, 0);
}

// Runs the particles until the list is empty (or a limit is reached).
void settleAll() {
    for (int t = 0; t < 2000 && particleCount > 0; t++) updateParticles();
}

TEST_F(Debris, SettlesOnTheFloorAndRollsOffGrains) {
    // A fresh level's one-row floor catches a grain that arrives slower than a pixel a tick
    // (a faster one can step over it and is lost below the bottom edge).
    fill(0, 319, 240, 1, SAND_COLOR);
    addParticle(100, 315, 0, 0, PARTICLE_DEBRIS, 0x7BEF);
    settleAll();
    EXPECT_EQ(getPixel(collisionMap, 100, 318), SAND_COLOR);
    EXPECT_EQ(getPixel(playfieldImage, 100, 318), 0x7BEF);
    EXPECT_EQ(getPixel(backgroundImage, 100, 318), 0x7BEF);

    // The next grain lands on that one and rolls to one side.
    addParticle(100, 314, 0, 0, PARTICLE_DEBRIS, 0x7BEF);
    settleAll();
    EXPECT_EQ(getPixel(collisionMap, 100, 317), 0);
    EXPECT_TRUE(getPixel(collisionMap, 99, 318) == SAND_COLOR || getPixel(collisionMap, 101, 318) == SAND_COLOR);
}

TEST_F(Debris, PassesThroughBlocksAndIsLostAtTheSides) {
    fill(0, 300, 240, 20, SAND_COLOR);  // a deep bed of sand
    addBlock(FIX_WIDE, 90, 280);
    addParticle(100, 270, 0, 0, PARTICLE_DEBRIS, 0x7BEF);
    addParticle(2, 270, -20000, 0, PARTICLE_DEBRIS, 0x7BEF);
    settleAll();
    EXPECT_EQ(getPixel(collisionMap, 100, 299), SAND_COLOR);
    int sand = 0;
    for (int x = 0; x < 240; x++) sand += getPixel(collisionMap, x, 299) == SAND_COLOR;
    EXPECT_EQ(sand, 1);  // the other one left through the side
}

TEST_F(Debris, DisabledDebrisNeverPaints) {
    cheatDisableDebris = 1;
    fill(0, 319, 240, 1, SAND_COLOR);
    addParticle(100, 315, 0, 0, PARTICLE_DEBRIS, 0x7BEF);
    settleAll();
    EXPECT_EQ(particleCount, 0);
    EXPECT_EQ(getPixel(collisionMap, 100, 318), 0);
    EXPECT_EQ(getPixel(playfieldImage, 100, 318), 0);
}

TEST_F(Debris, AFullListEvictsInsteadOfRefusing) {
    for (int k = 0; k < MAX_PARTICLES + 10; k++) addParticle(10, 10, 0, 0, PARTICLE_SPARK, 1);
    EXPECT_EQ(particleCount, MAX_PARTICLES);
    addParticle(20, 20, 0, 0, PARTICLE_DEBRIS, 0x1234);
    EXPECT_EQ(particles[MAX_PARTICLES - 1].colour, 0x1234);
}

// A burst of debris, filling the list past full, leaves the same list and the same generator
// state as one addParticle after the other: the same evictions drawn in the same order.
TEST_F(Debris, ABurstAddsExactlyWhatSingleAdditionsAdd) {
    for (int start : {0, (int)MAX_PARTICLES - 30, (int)MAX_PARTICLES}) {
        SCOPED_TRACE(start);
        auto grain = [](int k, int* x, int* y, int* colour) {
            *x = 5 + k % 200;
            *y = 7 + k % 50;
            *colour = 1 + k;
        };
        auto fillTo = [&](int count) {
            resetParticles();
            seedGameRand(3);
            for (int k = 0; k < count; k++) addParticle(k % 240, k % 320, k, -k, k & 1, 0x100 + k);
        };
        fillTo(start);
        for (int k = 0; k < 200; k++) {
            int x, y, colour;
            grain(k, &x, &y, &colour);
            int vy = gameRand() - 9, vx = gameRand() - 7;
            addParticle(x, y, vx, vy, PARTICLE_DEBRIS, colour);
        }
        std::vector<Particle> single(particles, particles + particleCount);
        uint32_t singleState = gameRandState;

        fillTo(start);
        ParticleBurst burst = beginParticleBurst();
        for (int k = 0; k < 200; k++) {
            int x, y, colour;
            grain(k, &x, &y, &colour);
            int vy = burstRand(&burst) - 9, vx = burstRand(&burst) - 7;
            addBurstParticle(&burst, x, y, vx, vy, PARTICLE_DEBRIS, colour);
        }
        endParticleBurst(burst);
        EXPECT_EQ(gameRandState, singleState);
        ASSERT_EQ(particleCount, (int)single.size());
        for (int i = 0; i < particleCount; i++) {
            const Particle &a = particles[i], &b = single[i];
            ASSERT_TRUE(a.x == b.x && a.y == b.y && a.vx == b.vx && a.vy == b.vy && a.prevX == b.prevX &&
                        a.prevY == b.prevY && a.age == b.age && a.colour == b.colour && a.kind == b.kind)
                << "slot " << i;
        }
    }
}

}  // namespace
