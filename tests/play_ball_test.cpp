#include "play_fixture.h"

#include "core/random.h"
#include "play/blocks.h"
#include "play/homing.h"
#include "play/power_ups.h"

namespace {

using PaddleAndBalls = PlayField;

TEST_F(PaddleAndBalls, BounceAngleFollowsWhereThePaddleIsHit) {
    struct Case {
        int halfWidth, offset, angle;
    } cases[] = {
        {18, 0, 270},    // straight up from the centre
        {18, 17, 321},   // the outermost pixels: 51 degrees to the side
        {18, -17, 219},
        {12, 11, 303},   // narrow paddles scale the offset by 20: m = 11
        {58, 29, 300},   // a fat paddle: m = 29 x 20 / 58 = 10
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.halfWidth << " " << c.offset);
        ballCount = 0;
        paddleHalfWidth = c.halfWidth;
        int i = placeBall(paddleX + c.offset, paddleY - 1, 300, 2400);
        paddleBounce(i, 10);
        EXPECT_LT(balls[i].vy, 0);
        // The ball is aimed at the table angle exactly; normalising the new speed reads the
        // direction back from whole-number velocities, which may turn it by up to 2 degrees.
        EXPECT_NEAR(ballAngle(i), c.angle, 2);
        EXPECT_EQ(balls[i].y, (paddleY - 6) * 1024);
    }
}

TEST_F(PaddleAndBalls, PaddleSpeedAndLimitsSetTheBallSpeed) {
    int i = placeBall(paddleX, paddleY - 1, 0, 2400);
    paddleVelY = -600;  // a paddle moving up speeds up a ball it strikes from above
    paddleBounce(i, 10);
    EXPECT_EQ(balls[i].speed, 3100);
    paddleVelY = -5000;
    paddleBounce(i, 10);
    EXPECT_EQ(balls[i].speed, 3750);  // capped at (d + 4) x 750 on Easy
}

TEST_F(PaddleAndBalls, AFastBallIsCaughtCrossingThePaddleLine) {
    int i = placeBall(paddleX + 2, paddleY - 10, 0, 20 * 1024);  // jumps over the 10-pixel band
    updateBalls();
    ASSERT_EQ(ballCount, 1);
    EXPECT_LT(balls[i].vy, 0);
    EXPECT_EQ(balls[i].y >> 10, paddleY - 6);
}

TEST_F(PaddleAndBalls, SandKillsOnlyWhenItReachesTheBottom) {
    // A floating chunk with a gap under it bounces the ball.
    fill(100, 150, 20, 10, SAND_COLOR);
    int i = placeBall(110, 146, 0, 1500);
    updateBalls();
    EXPECT_EQ(ballCount, 1);
    EXPECT_LT(balls[i].vy, 0);
    EXPECT_EQ(particleCount, 0);

    // Sand reaching down to the bottom swallows it: 7 x 7 points, two particles each.
    fill(100, 160, 20, 160, SAND_COLOR);
    ballCount = 0;
    placeBall(110, 146, 0, 1500);
    updateBalls();
    EXPECT_EQ(ballCount, 0);
    EXPECT_EQ(particleCount, 98);
}

TEST_F(PaddleAndBalls, RedWithoutABlockIsAWallForOrdinaryBalls) {
    fill(100, 100, 40, 6, BLOCK_MARK_COLOR);
    int i = placeBall(120, 110, 0, -2000);
    updateBalls();
    EXPECT_EQ(ballCount, 1);
    EXPECT_GT(balls[i].vy, 0);
    EXPECT_EQ(score, 0);
}

TEST_F(PaddleAndBalls, ABallThatHitsABlockBreaksItAndBounces) {
    addBlock(FIX_WIDE, 105, 100);
    int i = placeBall(120, 113, 0, -2000);
    updateBalls();
    EXPECT_EQ(levelBlockCount, 0);
    EXPECT_EQ(score, 2);
    EXPECT_GT(balls[i].vy, 0);
    EXPECT_EQ(getPixel(collisionMap, 110, 105), 0);  // the mark is gone
}

TEST_F(PaddleAndBalls, BallsLeaveThroughTheTop) {
    placeBall(120, 1, 0, -3000);
    updateBalls();
    EXPECT_EQ(ballCount, 0);
}

TEST_F(PaddleAndBalls, SurfaceBounceMirrorsAwayFromTheSolidMass) {
    fill(0, 0, 240, 100, packColor(0, 0, 31));  // a wall above
    int i = placeBall(120, 104, 700, -2400);
    bounceOffSurface(i);
    EXPECT_GT(balls[i].vy, 0);
    EXPECT_GT(balls[i].vx, 0);  // the sideways part is kept
}

TEST_F(PaddleAndBalls, NoBounceLeavesNearlyHorizontal) {
    // Grazing a floor or a ceiling, or meeting a side wall nearly head-on, a ball would run
    // almost level for a long time; every bounce leaves at least 15 degrees off horizontal,
    // keeping the side it goes to and, when it had one, the vertical sense the mirror gave.
    struct Case {
        const char* name;
        int wallX, wallY, wallW, wallH, x, y, vx, vy;
        int leftward, downward;  // expected signs after the bounce
    } cases[] = {
        {"floor, 3 degrees down", 0, 200, 240, 120, 120, 196, 2496, 130, 0, 0},
        {"ceiling, 3 degrees up", 0, 0, 240, 100, 120, 104, -2496, -130, 1, 1},
        {"side wall, level", 200, 0, 40, 320, 196, 160, 2500, 0, 1, 1},
        {"side wall, 2 degrees up", 0, 0, 40, 320, 44, 160, -2498, -87, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        fill(c.wallX, c.wallY, c.wallW, c.wallH, packColor(0, 0, 31));
        int i = placeBall(c.x, c.y, c.vx, c.vy);
        bounceOffSurface(i);
        EXPECT_EQ(balls[i].vx < 0, c.leftward != 0);
        EXPECT_EQ(balls[i].vy > 0, c.downward != 0);
        EXPECT_GE(abs(balls[i].vy), 2500 * 25 / 100);  // sin 15 degrees is 0.26
    }
}

TEST_F(PaddleAndBalls, ABallLoopingBetweenPermanentWallsIsFreed) {
    // Straight up and down between an indestructible plate and the top of the field, touching
    // neither the paddle nor a breakable block: the mirror alone keeps it there for good. After
    // a stall the ball leaves each bounce a little further from the normal, drifts along the
    // plate and falls past it; the same start gives the same way out.
    auto freedAfter = [&](int* endX) {
        SetUp();
        fill(0, 0, 240, 4, packColor(0, 0, 31));
        addBlock(FIX_PLATE, 30, 100);
        addBlock(FIX_WIDE, 180, 40);  // keeps the level going
        placeBall(45, 60, 0, -2500);
        for (int step = 1; step <= STALL_STEPS + 2000; step++) {
            updateBalls();
            if (ballCount == 0) return -1;
            if (step == STALL_STEPS) {
                EXPECT_EQ(balls[0].x >> 10, 45) << "the fixture is no loop";
                EXPECT_LT(balls[0].y >> 10, 100);
            }
            if ((balls[0].y >> 10) > 120) {
                *endX = balls[0].x;
                return step;
            }
        }
        return -1;
    };
    int x1 = 0, x2 = 0;
    int freed = freedAfter(&x1);
    ASSERT_GT(freed, STALL_STEPS) << "freed too early or never";
    EXPECT_EQ(freedAfter(&x2), freed);
    EXPECT_EQ(x2, x1);
}

TEST_F(PaddleAndBalls, KeyRampAcceleratesThePaddle) {
    heldRight = 1;
    std::vector<int> steps;
    for (int tick = 0; tick < 14; tick++) {
        int before = paddleX;
        paddleStep();
        steps.push_back(paddleX - before);
    }
    EXPECT_EQ(steps, (std::vector<int>{0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3}));
    // Left and right together cancel the offset but keep the ramp counting.
    heldLeft = 1;
    int before = paddleX;
    paddleStep();
    EXPECT_EQ(paddleX, before);
    EXPECT_EQ(keyRamp, 15);
    heldLeft = 0;
    before = paddleX;
    paddleStep();
    EXPECT_EQ(paddleX - before, 3);  // at full ramp at once
}

TEST_F(PaddleAndBalls, SandLiftsThePaddleButWallsDoNot) {
    fill(0, paddleY + 4, 240, 320 - paddleY - 4, SAND_COLOR);
    paddleStep();
    EXPECT_EQ(paddleY, 280 - 1 - 0);  // one pixel up: the row under it is free again
    EXPECT_EQ(getPixel(collisionMap, paddleX, paddleY + 4), 0);

    fill(0, 0, 240, 320, 0);
    fill(0, paddleY + 4, 240, 320 - paddleY - 4, packColor(0, 0, 31));
    int y = paddleY;
    paddleStep();
    EXPECT_EQ(paddleY, y);
}

TEST_F(PaddleAndBalls, SandAboveTheZoneCrushesTheBalls) {
    zoneHeight = 40;
    paddleY = 280;
    fill(0, 270, 240, 50, SAND_COLOR);  // sand far above the zone's top at 280
    placeBall(60, 100, 0, 1000);
    placeBall(90, 100, 0, 1000);
    paddleStep();
    EXPECT_EQ(ballCount, 0);
    EXPECT_EQ(particleCount, 40);
    EXPECT_EQ(score, -1000);
    EXPECT_EQ(particles[0].colour, 0xFFFF);
}

// The pull as the rule states it: every breakable block's term, each shifted on its own.
void pullOverEveryBlock(int h, int x, int y, int* pullX, int* pullY) {
    *pullX = *pullY = 0;
    for (int k = 0; k < levelBlockCount; k++) {
        const BlockRecord& b = levelBlocks[k];
        if (b.type == 0) continue;
        *pullX += (h * (b.x + (b.width >> 1) - x)) >> 2;
        *pullY += (h * (b.y + (b.height >> 1) - y)) >> 2;
    }
}

TEST_F(PaddleAndBalls, HomingSumsPullExactlyAsTheLoopOverEveryBlock) {
    // Blocks of every type at odd and even places, so the centres fall in every remainder class;
    // balls inside, beside and far outside the field (the shift floors negative terms too).
    seedGameRand(5);
    for (int k = 0; k < 60; k++) {
        int type = gameRand() % 4;
        levelBlocks[levelBlockCount++] = BlockRecord{(uint16_t)(gameRand() % 230), (uint16_t)(gameRand() % 300), (uint8_t)type,
                                                     blockDescriptions[type].width, blockDescriptions[type].height, {0, 0, 0}, 0};
    }
    for (int h : {1, 2, 3, 5, 7, 100, 299}) {
        prepareHomingPull(h);
        for (int t = 0; t < 400; t++) {
            int x = gameRand() % 700 - 230, y = gameRand() % 900 - 290;
            int fastX, fastY, loopX, loopY;
            homingPull(x, y, &fastX, &fastY);
            pullOverEveryBlock(h, x, y, &loopX, &loopY);
            ASSERT_EQ(fastX, loopX) << "h " << h << " at " << x << "," << y;
            ASSERT_EQ(fastY, loopY) << "h " << h << " at " << x << "," << y;
        }
    }
}

TEST_F(PaddleAndBalls, AHomingBallFeelsNoPullFromABlockBrokenEarlierInTheTick) {
    addBlock(FIX_WIDE, 105, 100);
    addBlock(FIX_SQUARE, 30, 40);
    addBlock(FIX_PLATE, 170, 60);  // indestructible: no pull
    applyPowerUp(PU_HOMING);
    placeBall(120, 113, 0, -2000);    // breaks the wide block
    int far = placeBall(60, 200, 1, -1);  // open space all round; the pull sets its direction
    int startX = balls[far].x + balls[far].vx, startY = balls[far].y + balls[far].vy;
    int vx = balls[far].vx, vy = balls[far].vy;
    updateBalls();
    ASSERT_EQ(levelBlockCount, 2);

    int pullX, pullY;
    pullOverEveryBlock(powerCount[PU_HOMING], startX >> 10, startY >> 10, &pullX, &pullY);
    int expected = placeBall(0, 0, vx + pullX, vy + pullY);
    normalizeBall(expected);
    EXPECT_EQ(balls[far].vx, balls[expected].vx);
    EXPECT_EQ(balls[far].vy, balls[expected].vy);
}

}  // namespace
