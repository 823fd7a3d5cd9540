#include "play_fixture.h"

#include "platform/platform.h"
#include "play/blocks.h"
#include "play/play_modes.h"
#include "play/play_stats.h"
#include "play/power_ups.h"
#include "screens/main_menu.h"
#include "shell/input.h"
#include "shell/window.h"

namespace {

class GameFlow : public PlayField {
protected:
    void SetUp() override {
        PlayField::SetUp();
        fill(0, 319, 240, 1, SAND_COLOR);
        lives = 3;
        stateTimer = -10;
        gameInProgress = 1;
        currentMode = nextMode = MODE_PLAY;
        appActive = 1;
    }
    // Runs play ticks until the mode changes; returns the new mode (or MODE_PLAY at the limit).
    int playUntilNext(int limit) {
        for (int t = 0; t < limit; t++) {
            updateTick++;
            int next = updatePlay();
            if (next != MODE_PLAY) return next;
        }
        return MODE_PLAY;
    }
};

// Cashing in starts on the first tick or on a later one, with no debris yet: the level ends only
// once every ball is cashed in.
TEST_F(GameFlow, AClearedLevelCashesInItsBalls) {
    addBlock(FIX_PLATE, 10, 10);  // only indestructible blocks remain
    for (int firstTick : {3, 0}) {
        SCOPED_TRACE(firstTick);
        score = 0;
        ballCount = 0;
        updateTick = firstTick;
        for (int k = 0; k < 3; k++) placeBall(60 + 40 * k, 100, 0, -800);
        EXPECT_EQ(playUntilNext(3000), MODE_LEVEL_DONE);
        EXPECT_EQ(ballCount, 0);
        EXPECT_EQ(score, 33 + 50 + 100);  // each ball earns 100 shared by those still in play
        EXPECT_EQ(playStats.ballsLost, 0);  // cashed in, not lost
    }
}

TEST_F(GameFlow, ALostBallCostsALifeAndServesANewOne) {
    addBlock(FIX_WIDE, 60, 40);
    EXPECT_EQ(playUntilNext(120), MODE_PLAY);  // "Doh!" until the timer has reached -250
    EXPECT_EQ(lives, 3);
    playUntilNext(1);
    EXPECT_EQ(lives, 2);
    EXPECT_EQ(playStats.livesLost, 1);
    EXPECT_EQ(ballCount, 1);
    EXPECT_GT(stateTimer, 0);  // Get Ready again
    EXPECT_EQ(paddleX, 120);

    cheatUnlimitedLives = 1;
    ballCount = 0;
    stateTimer = -10;
    playUntilNext(121);
    EXPECT_EQ(lives, 2);
    EXPECT_EQ(playStats.livesLost, 2);  // the run report still counts it
    EXPECT_EQ(ballCount, 1);
}

TEST_F(GameFlow, TheLastLifeEndsTheGame) {
    addBlock(FIX_WIDE, 60, 40);
    lives = 0;
    EXPECT_EQ(playUntilNext(400), MODE_GAME_OVER);
    EXPECT_EQ(playStats.livesLost, 1);
}

TEST_F(GameFlow, ABuriedPaddleRisesAndEarnsZoneGrants) {
    addBlock(FIX_WIDE, 60, 40);
    fill(0, 200, 240, 120, SAND_COLOR);  // the paddle's spot is deep in sand
    zoneHeight = zoneHeightTarget = 78;
    playUntilNext(400);
    EXPECT_LT(paddleY, 200);
    EXPECT_GT(powerCount[PU_ZONE_UP], 0);
    EXPECT_EQ(zoneHeight, baseZoneHeight() > 315 ? 315 : baseZoneHeight());
}

// One rise can earn several grants: the zone keeps growing until its top is above the paddle.
// With the effect list full a grant adds nothing, and the grants stop.
TEST_F(GameFlow, ZoneGrantsAfterALostLifeGoOnUntilTheZoneTopIsAboveThePaddle) {
    addBlock(FIX_WIDE, 60, 40);
    fill(0, 304, 240, 1, SAND_COLOR);  // under the paddle's place (y 300): one row of sand
    powerCount[PU_ZONE_DOWN] = 5;       // zone 20 x (grants - 5) + 78
    zoneHeight = zoneHeightTarget = 10;
    ASSERT_EQ(loseLife(), MODE_PLAY);
    EXPECT_EQ(paddleY, 298);
    EXPECT_EQ(powerCount[PU_ZONE_UP], 3);  // the zone top went 310, 322, 302, 282
    EXPECT_EQ(zoneHeight, 38);

    for (int i = 0; i < MAX_ACTIVE_EFFECTS; i++) applyPowerUp(PU_ZONE_DOWN);
    ASSERT_EQ(effectCount, MAX_ACTIVE_EFFECTS);
    int grants = powerCount[PU_ZONE_UP];
    zoneHeight = zoneHeightTarget = 10;
    ASSERT_EQ(loseLife(), MODE_PLAY);
    EXPECT_EQ(powerCount[PU_ZONE_UP], grants);
}

// After a lost life the paddle rises out of a pile of sand; the new ball must start above it,
// not under it in the sand, also when the effect list is full and the zone cannot grow.
TEST_F(GameFlow, TheBallServedAfterALostLifeStartsAboveARisenPaddle) {
    for (int fullList : {0, 1}) {
        SCOPED_TRACE(fullList);
        SetUp();
        addBlock(FIX_WIDE, 60, 40);
        fill(0, 200, 240, 120, SAND_COLOR);
        zoneHeight = zoneHeightTarget = 78;
        if (fullList)
            while (effectCount < MAX_ACTIVE_EFFECTS) applyPowerUp(PU_SLOW_PADDLE);
        ASSERT_EQ(loseLife(), MODE_PLAY);
        ASSERT_LT(paddleY, 200);
        ASSERT_EQ(ballCount, 1);
        EXPECT_LE((balls[0].y >> 10) + 14, paddleY);
    }
}

TEST_F(GameFlow, AfterTheHundredthLevelTheGameIsOver) {
    currentLevel = 99;
    enterLevelDone();
    EXPECT_EQ(gameInProgress, 0);
    EXPECT_EQ(playStats.levelsCleared, 1);
    EXPECT_EQ(updateLevelDone(), MODE_GAME_OVER);
    currentLevel = 41;
    EXPECT_EQ(updateLevelDone(), MODE_LEVEL_START);
}

TEST_F(GameFlow, EscapeAndResumeKeepTheGame) {
    platformCreateWindow("Zapblok", windowProc);
    keyBindings[KEY_ESCAPE] = VK_ESCAPE;
    addBlock(FIX_WIDE, 60, 40);
    placeBall(100, 150, 300, -900);
    stateTimer = -40;
    int ballX = balls[0].x;
    handleInput(WM_KEYUP, VK_ESCAPE, 0);
    EXPECT_EQ(nextMode, MODE_MAIN_MENU);
    leaveMode(MODE_PLAY);
    currentMode = MODE_MAIN_MENU;
    enterMode(MODE_MAIN_MENU);
    handleInput(WM_LBUTTONUP, 0, makeStylusParam(5, menuRowTop(0) + 5));
    EXPECT_EQ(nextMode, MODE_PLAY);
    leaveMode(MODE_MAIN_MENU);
    currentMode = MODE_PLAY;
    enterMode(MODE_PLAY);
    EXPECT_EQ(gameInProgress, 1);
    EXPECT_EQ(ballCount, 1);
    EXPECT_EQ(balls[0].x, ballX);
    EXPECT_EQ(stateTimer, -40);
    EXPECT_EQ(stylusCursorEnabled, 0);
}

TEST_F(GameFlow, KeysReleasedOnAnotherScreenAreNotHeldOnReturn) {
    keyBindings[KEY_RIGHT] = VK_RIGHT;
    keyBindings[KEY_ESCAPE] = VK_ESCAPE;
    handleInput(WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_EQ(heldRight, 1);
    handleInput(WM_KEYUP, VK_ESCAPE, 0);  // to the menu with the key still down...
    currentMode = nextMode = MODE_MAIN_MENU;
    handleInput(WM_KEYUP, VK_RIGHT, 0);   // ...released there
    handleInput(WM_LBUTTONUP, 0, makeStylusParam(5, menuRowTop(0) + 5));  // Resume
    ASSERT_EQ(nextMode, MODE_PLAY);
    currentMode = MODE_PLAY;
    enterPlay();
    int x = paddleX;
    paddleStep();
    paddleStep();
    EXPECT_EQ(heldRight, 0);
    EXPECT_EQ(paddleX, x);
}

// Keys do not repeat: a direction held from one level into the next keeps steering there.
TEST_F(GameFlow, AKeyHeldIntoTheNextLevelKeepsSteering) {
    keyBindings[KEY_RIGHT] = VK_RIGHT;
    handleInput(WM_KEYDOWN, VK_RIGHT, 0);
    currentMode = nextMode = MODE_LEVEL_START;  // the next level set up on the same field
    enterPlay();
    currentMode = nextMode = MODE_PLAY;
    int x = paddleX;
    for (int t = 0; t < 20; t++) paddleStep();
    EXPECT_EQ(heldRight, 1);
    EXPECT_GT(paddleX, x);
}

TEST_F(GameFlow, TappingTheHintBoxCutsTheWait) {
    hintsEnabled = 1;
    stateTimer = 1000;
    hintBoxX = 20;
    hintBoxY = 100;
    hintBoxWidth = 200;
    hintBoxHeight = 40;
    handleInput(WM_LBUTTONDOWN, 1, makeStylusParam(60, 120));
    EXPECT_EQ(stateTimer, 300);
    EXPECT_EQ(stylusHeldFromTap, 1);
    EXPECT_EQ(hintDismissed, 1);
    int x = paddleX;
    paddleStep();  // the paddle does not jump to the tap
    EXPECT_EQ(paddleX, x);
    handleInput(WM_LBUTTONUP, 0, makeStylusParam(60, 120));
    EXPECT_EQ(stylusHeldFromTap, 0);
}

}  // namespace
