// The built-in player: it must reach the cell it means in the level select, aim its bounces at
// blocks instead of straight up, play only on what the screen shows, meet the ball where the
// paddle stands now, keep out of harmful power-ups, and cope with any block position a level
// file can hold.
#include "play_fixture.h"

#include "platform/platform.h"
#include "play/blocks.h"
#include "play/play_modes.h"
#include "play/play_stats.h"
#include "play/power_ups.h"
#include "screens/level_select.h"
#include "shell/autoplay.h"
#include "shell/input.h"

namespace {

class Autoplay : public PlayField {
protected:
    void SetUp() override {
        PlayField::SetUp();
        resetAutoplay();
        appActive = 1;
        currentMode = nextMode = MODE_PLAY;
        // The frame of every level: walls along the top and the sides, sand on the floor.
        fill(0, 0, 240, 4, packColor(0, 0, 31));
        fill(0, 0, 4, 320, packColor(0, 0, 31));
        fill(236, 0, 4, 320, packColor(0, 0, 31));
        fill(0, 319, 240, 1, SAND_COLOR);
    }
    // One update step as the main loop runs it: the player's turn, its messages, the game's step.
    void step() {
        updateTick++;
        autoplayStep();
        PlatformMessage m;
        while (platformPeekMessage(&m)) handleInput(m.message, m.wParam, m.lParam);
        if (currentMode == MODE_PLAY) updatePlay();
    }
    // The stylus messages the player posts over the next `ticks` steps, without the game running.
    std::vector<PlatformMessage> postedOver(int ticks) {
        std::vector<PlatformMessage> posted;
        for (int t = 0; t < ticks; t++) {
            updateTick++;
            autoplayStep();
            PlatformMessage m;
            while (platformPeekMessage(&m)) posted.push_back(m);
        }
        return posted;
    }
};

TEST_F(Autoplay, TapsTheCentreOfTheCellItChooses) {
    currentMode = nextMode = MODE_LEVEL_SELECT;
    for (int highest : {0, 15, 47, 99}) {
        SCOPED_TRACE(highest);
        for (int i = 0; i <= highest; i++) unlockedLevels[difficulty - 1][i] = 1;
        std::vector<PlatformMessage> posted = postedOver(30);
        ASSERT_EQ(posted.size(), 2u);
        EXPECT_EQ(posted[1].message, WM_LBUTTONUP);
        int x = stylusParamX(posted[1].lParam), y = stylusParamY(posted[1].lParam), c, r;
        ASSERT_TRUE(levelSelectCell(x, y, &c, &r));
        EXPECT_EQ(10 * r + c, highest);
        EXPECT_EQ(x, LEVEL_CELL_SIZE * c + LEVEL_CELL_SIZE / 2);
        EXPECT_EQ(y, LEVEL_GRID_TOP + LEVEL_CELL_SIZE * r + LEVEL_CELL_SIZE / 2);
    }
}

TEST_F(Autoplay, SendsAVerticalBallOffAtAnAngleToTheBlock) {
    // A ball falling straight down, a block nearly straight above it: aiming with the angle cut
    // to whole multiples of 3 degrees puts the paddle dead under the ball, which then goes
    // straight up and down for good.
    addBlock(FIX_WIDE, 113, 60);
    addBlock(FIX_WIDE, 200, 20);  // a second one keeps the level going once the first breaks
    placeBall(120, 200, 0, 2500);
    int destroyedAt = -1;
    for (int t = 0; t < 900 && destroyedAt < 0; t++) {
        step();
        if (levelBlockCount == 1) destroyedAt = t;
        for (int i = 0; i < ballCount; i++) {
            if (balls[i].vy < 0 && (balls[i].y >> 10) < paddleY - 8) {
                EXPECT_NE(balls[i].vx, 0) << "t " << t;
            }
        }
    }
    EXPECT_GE(destroyedAt, 0) << "the block was never hit";
    EXPECT_EQ(ballCount, 1);  // and the ball stayed in play
}

TEST_F(Autoplay, OnlyPowerUpsThePlayfieldShowsSwayItsAim) {
    // Two blocks the falling ball can be sent to; a harmful power-up on either one. Hidden, it
    // must not change where the paddle goes; shown (the See-Power-ups cheat), it does.
    enum { NONE = -1 };
    auto aimWith = [&](int carrier, int shown) {
        SetUp();
        cheatSeePowerUps = shown;
        int blocks[2] = {addBlock(FIX_WIDE, 60, 90), addBlock(FIX_WIDE, 150, 60)};
        if (carrier != NONE) levelBlocks[blocks[carrier]].powerUp = 15;  // kill balls
        placeBall(120, 200, 0, 2500);
        std::vector<int> columns;
        for (const PlatformMessage& m : postedOver(20)) columns.push_back(stylusParamX(m.lParam));
        return columns;
    };
    std::vector<int> plain = aimWith(NONE, 0);
    ASSERT_FALSE(plain.empty());
    for (int carrier : {0, 1}) {
        SCOPED_TRACE(carrier);
        EXPECT_EQ(aimWith(carrier, 0), plain);
    }
    EXPECT_TRUE(aimWith(0, 1) != plain || aimWith(1, 1) != plain) << "shown power-ups should count";
}

TEST_F(Autoplay, MeetsTheBallAtTheRowThePaddleHasRisenTo) {
    // During Get Ready the paddle rises from the floor to its resting row while the served ball
    // waits. A landing foreseen for the floor row is 37 pixels off at the new row.
    addBlock(FIX_WIDE, 200, 20);
    placeBall(60, 200, 1500, 2000);
    stateTimer = 100;
    paddleY = 300;
    postedOver(5);
    paddleY = 250;
    std::vector<PlatformMessage> posted = postedOver(5);
    ASSERT_FALSE(posted.empty());
    int landing = 60 + (paddleY - 3 - 200) * 1500 / 2000;
    EXPECT_LE(abs(stylusParamX(posted.back().lParam) - landing), paddleHalfWidth);
}

TEST_F(Autoplay, StepsOutOfTheWayOfAHarmfulPowerUp) {
    // Kill Balls falls onto the paddle while the ball climbs above it: caught, it bursts the
    // ball. The paddle must step aside and be back when the ball comes down. Each case: the
    // column the power-up falls in, and the ball's column.
    struct Case {
        int column, ballColumn;
    } cases[] = {{120, 120}, {60, 70}, {200, 190}, {30, 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        SetUp();
        addBlock(FIX_WIDE, 100, 20);
        paddleX = c.column;
        paddleFixedX = paddleX * 1024;
        placeBall(c.ballColumn, 150, 300, -2500);
        dropPowerUp(c.column, 150, PU_KILL_BALLS);
        for (int t = 0; t < 240; t++) step();
        EXPECT_EQ(playStats.powerUpsCaught, 0);
        EXPECT_EQ(ballCount, 1);
    }
}

TEST_F(Autoplay, SendsNoBallWhereItWouldComeBackIntoAWallHeap) {
    // Sand heaped high against the left wall: a ball that comes down there sinks in it, out of
    // the paddle's reach. A block above the heap would send the ball back into it; one far on
    // the right would not. Each case: the near block's place.
    struct Case {
        int x, y;
    } cases[] = {{6, 120}, {10, 120}, {18, 120}, {34, 120}, {10, 130}, {14, 130}, {38, 130}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        SetUp();
        fill(4, 200, 30, 120, SAND_COLOR);
        addBlock(FIX_WIDE, c.x, c.y);
        addBlock(FIX_WIDE, 170, 20);
        placeBall(120, 150, 0, 2500);
        for (int t = 0; t < 1200 && levelBlockCount == 2 && ballCount == 1; t++) step();
        for (int t = 0; t < 300 && ballCount == 1; t++) step();
        EXPECT_EQ(playStats.ballsLost, 0);
    }
}

TEST_F(Autoplay, LetsABallGoRatherThanShrinkThePaddleToAStub) {
    // A Paddle Shrink falls onto the ball's landing place. A paddle it would leave under 16
    // pixels wide misses ball after ball, so it is worse than the one ball; a wider paddle takes
    // it and keeps the ball. Each case: the difficulty (the paddle's width), and whether the
    // ball is kept.
    struct Case {
        int difficulty, keepsBall;
    } cases[] = {{4, 0}, {3, 1}, {1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        SetUp();
        difficulty = c.difficulty;
        paddleHalfWidth = paddleHalfWidthTarget = 2 * (10 - difficulty);
        addBlock(FIX_WIDE, 100, 20);
        placeBall(120, 150, 0, 2000);
        dropPowerUp(120, 190, PU_PADDLE_SHRINK);
        for (int t = 0; t < 100; t++) step();
        EXPECT_EQ(playStats.powerUpsCaught, c.keepsBall);
        EXPECT_EQ(playStats.ballsLost, 1 - c.keepsBall);
    }
}

TEST_F(Autoplay, KeepsClearOfAHarmfulPowerUpThatFallsJustAfterTheBall) {
    // On Insane a power-up falls just behind the ball. The paddle meets the ball and slides away
    // if it has the time; if not, it lets the ball go for a Freeze (worse than a ball) and for a
    // lesser one while another ball is in play, and takes only a lesser one with its last ball.
    // Against the side wall the way out is to stay at the wall. Each case: where the paddle
    // starts, the ball's and the power-up's column, the power-up's height, its kind, whether a
    // second ball climbs far away, and whether it is caught and the ball lost.
    struct Case {
        int paddle, ballColumn, column, y, kind, second, caught, lost;
    } cases[] = {
        {120, 120, 120, 165, PU_FREEZE, 0, 0, 0},     {120, 120, 120, 170, PU_FREEZE, 0, 0, 1},
        {120, 120, 120, 170, PU_FAST_BALLS, 0, 1, 0}, {120, 120, 120, 170, PU_FAST_BALLS, 1, 0, 1},
        {17, 26, 40, 160, PU_FREEZE, 0, 0, 0},        {17, 22, 40, 190, PU_FREEZE, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.paddle << " " << c.y << " " << c.kind << " " << c.second);
        SetUp();
        difficulty = 4;
        paddleHalfWidth = paddleHalfWidthTarget = 12;
        paddleX = c.paddle;
        paddleFixedX = paddleX * 1024;
        addBlock(FIX_WIDE, 100, 20);
        placeBall(c.ballColumn, 150, 0, 2000);
        if (c.second) placeBall(60, 40, 0, -2000);
        dropPowerUp(c.column, c.y, c.kind);
        for (int t = 0; t < 100; t++) step();
        EXPECT_EQ(playStats.powerUpsCaught, c.caught);
        EXPECT_EQ(playStats.ballsLost, c.lost);
    }
}

TEST_F(Autoplay, AimsAnewOnceTheBlockTheBallIsHeadingForBreaks) {
    // The ball climbs straight to a block above it; the last block stands elsewhere. The aim
    // chosen as the ball left holds the first block as the nearest target: once it breaks the
    // aim must be chosen again, so the ball's next trip up meets the last block. Each case: the
    // last block's place.
    struct Case {
        int x, y;
    } cases[] = {{30, 40}, {190, 40}, {60, 120}, {170, 100}, {100, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        SetUp();
        addBlock(FIX_WIDE, 105, 150);
        addBlock(FIX_WIDE, c.x, c.y);
        placeBall(120, 200, 0, -2500);
        int trips = 0, prevVy = -1;
        for (int t = 0; t < 3000 && ballCount == 1 && levelBlockCount > 0 && trips < 2; t++) {
            step();
            if (prevVy > 0 && balls[0].vy < 0 && (balls[0].y >> 10) > paddleY - 12) trips++;
            prevVy = balls[0].vy;
        }
        EXPECT_EQ(levelBlockCount, 0);
    }
}

TEST_F(Autoplay, SendsTheBallBehindARowRatherThanAtItsUnderside) {
    // Six blocks in a row under the ceiling, a gap at one end: a ball sent up through the gap
    // bounces between the ceiling and the row and breaks block after block, where one sent at
    // the row's underside (the nearest target) breaks one a trip. Each case: the gap's side and
    // the ball's column; counted are the trips up from the paddle until the row is gone.
    struct Case {
        int gapLeft, ballColumn;
    } cases[] = {{0, 80}, {0, 100}, {0, 120}, {0, 140}, {1, 100}, {1, 120}, {1, 140}, {1, 160}};
    int trips = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gapLeft << "," << c.ballColumn);
        SetUp();
        for (int k = 0; k < 6; k++) addBlock(FIX_WIDE, (c.gapLeft ? 56 : 4) + 30 * k, 100);
        placeBall(c.ballColumn, 200, 0, 2500);
        int prevVy = 0, mine = 0;
        for (int t = 0; t < 6000 && ballCount == 1 && levelBlockCount > 0; t++) {
            step();
            if (prevVy > 0 && balls[0].vy < 0 && (balls[0].y >> 10) > paddleY - 12) mine++;
            prevVy = balls[0].vy;
        }
        EXPECT_EQ(levelBlockCount, 0);
        trips += mine;
    }
    EXPECT_LT(trips, 6 * 8);  // one block a trip would take 48, and a few trips miss
}

TEST_F(Autoplay, BlocksAtTheFarEndOfTheFileRangeAreHarmless) {
    // A level file may place a record anywhere in 0..65535; the player must not trip over it.
    levelBlocks[levelBlockCount++] = BlockRecord{65535, 65535, FIX_WIDE, 255, 255, {0, 0, 0}, 3};
    levelBlocks[levelBlockCount++] = BlockRecord{60000, 0, FIX_WIDE, 30, 10, {0, 0, 0}, 0};
    addBlock(FIX_WIDE, 100, 40);
    placeBall(120, 150, 700, 2400);
    for (int t = 0; t < 120; t++) {
        step();
        EXPECT_GE(stylusX, 0);
        EXPECT_LT(stylusX, 240);
    }
}

}  // namespace
