#include <gtest/gtest.h>

#include "core/flow_state.h"
#include "gfx/color.h"
#include "gfx/display.h"
#include "gfx/surface.h"
#include "level/block_descriptions.h"
#include "level/playfield.h"
#include "level_fixtures.h"
#include "play/play_state.h"
#include "screens/mode_machine.h"

namespace {

const int ICON_GREEN = 31;

// Power-up kind k's icon is packColor(k + 8, 31, 0) behind a full mask; its glow adds blue 10.
Surface* makePowerUpSheet() {
    Surface* s = createSurface(24 * 22, 72);
    for (int k = 0; k < 22; k++)
        for (int i = 0; i < 16; i++)
            for (int j = 0; j < 16; j++) {
                setPixel(s, 24 * k + 4 + i, 4 + j, packColor(k + 8, ICON_GREEN, 0));
                setPixel(s, 24 * k + 4 + i, 28 + j, packColor(0, 0, 31));
            }
    for (int k = 0; k < 22; k++)
        for (int i = 0; i < 24; i++)
            for (int j = 0; j < 24; j++) setPixel(s, 24 * k + i, 48 + j, packColor(0, 0, 10));
    return s;
}

// The kind whose icon covers this pixel of a black picture, or -1.
int iconKindAt(Surface* s, int x, int y) {
    int r, g, b;
    unpackColor(getPixel(s, x, y), &r, &g, &b);
    if (g < 20 || b > 2) return -1;  // block sprites and glows carry blue
    return r + 1 - 8;  // the mask weight 248 takes one step off the red
}

class PlayfieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetGameForTest();
        backBuffer = createSurface(240, 320);
        collisionMap = createSurface(240, 320);
        backgroundImage = createSurface(240, 320);
        playfieldImage = createSurface(240, 320);
        blockSheet = createSurface(40, 20);
        // Type 0: a 6 x 4 sprite at (2, 3) whose left column is transparent.
        for (int x = 3; x < 8; x++)
            for (int y = 3; y < 7; y++) setPixel(blockSheet, x, y, packColor(0, 20, 20));
        blockDescriptions[0] = makeBlock(2, 3, 0, 6, 4);
        blockDescriptionCount = 1;
        powerUpSheet = makePowerUpSheet();
        spriteSheet = createSurface(32, 40);
        for (int x = 0; x < 7; x++)
            for (int y = 32; y < 39; y++) setPixel(spriteSheet, x, y, 0xFFFF);
        nextMode = MODE_PLAY;
    }
};

TEST_F(PlayfieldTest, BlocksAreDrawnAndStampedRedWhereTheSpriteHasInk) {
    for (int x = 0; x < 240; x++)
        for (int y = 0; y < 320; y++) setPixel(backgroundImage, x, y, packColor(2, 2, 2));
    setPixel(collisionMap, 50, 60, packColor(0, 0, 31));
    levelBlocks[0] = makeBlock(50, 60, 0, 6, 4);
    levelBlockCount = 1;
    drawPlayfield();
    EXPECT_EQ(getPixel(playfieldImage, 50, 60), packColor(2, 2, 2));  // transparent column
    EXPECT_EQ(getPixel(collisionMap, 50, 60), packColor(0, 0, 31));
    EXPECT_EQ(getPixel(playfieldImage, 51, 60), packColor(0, 20, 20));
    EXPECT_EQ(getPixel(collisionMap, 51, 60), BLOCK_MARK_COLOR);
    EXPECT_EQ(getPixel(collisionMap, 55, 63), BLOCK_MARK_COLOR);
    EXPECT_EQ(getPixel(collisionMap, 56, 63), 0);
    EXPECT_EQ(getPixel(collisionMap, 51, 64), 0);
    // Drawing again over the same store rebuilds the same pictures.
    drawPlayfield();
    EXPECT_EQ(getPixel(playfieldImage, 51, 60), packColor(0, 20, 20));
    EXPECT_EQ(getPixel(playfieldImage, 100, 100), packColor(2, 2, 2));
}

TEST_F(PlayfieldTest, HiddenPowerUpShowsOnlyInTheEditorWithTheCheatOrWhileRevealed) {
    struct Case {
        int mode, cheat, reveal, shown;
    } cases[] = {
        {MODE_PLAY, 0, 0, 0}, {MODE_EDITOR, 0, 0, 1}, {MODE_PLAY, 1, 0, 1}, {MODE_PLAY, 0, 1, 1},
    };
    for (const Case& c : cases) {
        nextMode = c.mode;
        cheatSeePowerUps = c.cheat;
        powerCount[PU_REVEAL] = (int16_t)c.reveal;
        levelBlocks[0] = makeBlock(100, 100, 0, 6, 4, 3);
        levelBlocks[1] = makeBlock(150, 100, 0, 6, 4, 0);
        levelBlockCount = 2;
        drawPlayfield();
        // The marker is centred on the block's centre (103, 102).
        EXPECT_EQ(iconKindAt(playfieldImage, 103, 102), c.shown ? 2 : -1) << c.mode << c.cheat << c.reveal;
        EXPECT_EQ(iconKindAt(playfieldImage, 153, 102), -1);
    }
}

// Each icon sits on a dark halo one pixel wide, so it reads on light backgrounds too.
TEST_F(PlayfieldTest, LivesRowRunsLeftwardFromTheTopRightFadingAsItGoes) {
    const int halo = packColor(2, 3, 6);
    lives = 40;
    drawPlayfield();
    int w = collisionMap->width;
    for (int i = 0; i < 33; i++) {
        int x = w - 7 * i - 9;
        int expected = i < 32 ? blendColors(0xFFFF, halo, 255 - 4 * i) : 0;
        EXPECT_EQ(getPixel(playfieldImage, x, 1), expected) << i;
        EXPECT_EQ(getPixel(playfieldImage, x + 6, 7), i < 32 ? expected : halo) << i;  // the 32nd's halo
    }
    EXPECT_EQ(getPixel(playfieldImage, w - 9, 0), halo);
    EXPECT_EQ(getPixel(playfieldImage, w - 9, 8), halo);
    EXPECT_EQ(getPixel(playfieldImage, w - 2, 1), halo);
    EXPECT_EQ(getPixel(playfieldImage, w - 1, 1), 0);
    EXPECT_EQ(getPixel(playfieldImage, w - 8, 9), 0);

    lives = 5;
    drawPlayfield();
    EXPECT_EQ(getPixel(playfieldImage, w - 37, 1), blendColors(0xFFFF, halo, 239));
    EXPECT_EQ(getPixel(playfieldImage, w - 38, 1), halo);  // the fifth icon's halo, one pixel on
    EXPECT_EQ(getPixel(playfieldImage, w - 39, 1), 0);
}

TEST_F(PlayfieldTest, EditorDrawsTheGridAndBothPalettesInsteadOfLives) {
    nextMode = MODE_EDITOR;
    lives = 5;
    drawPlayfield();
    EXPECT_EQ(getPixel(playfieldImage, collisionMap->width - 9, 1), 0);  // no lives row
    EXPECT_EQ(getPixel(playfieldImage, 20, 7), packColor(5, 5, 5));
    EXPECT_EQ(getPixel(playfieldImage, 40, 40), packColor(10, 10, 10));  // crossings twice
    EXPECT_EQ(getPixel(playfieldImage, 21, 7), 0);
    // The block palette's single entry sits at (0, 300) on a cleared frame.
    EXPECT_EQ(getPixel(playfieldImage, 1, 300), packColor(0, 20, 20));
    EXPECT_EQ(getPixel(playfieldImage, 0, 300), 0);
    EXPECT_EQ(getPixel(playfieldImage, 7, 300), 0);  // the grid is cleared inside the frame
    EXPECT_EQ(getPixel(playfieldImage, 8, 300), packColor(5, 5, 5));
    // Power-up palette: nine per row from x 12, rows 16 apart from y 288 upward.
    for (int kind = 0; kind < 22; kind++) {
        int x = 12 + 24 * (kind % 9), y = 288 - 16 * (kind / 9);
        EXPECT_EQ(iconKindAt(playfieldImage, x + 1, y + 1), kind) << kind;
    }
}

TEST_F(PlayfieldTest, EditorPaletteWrapsRowsTwentyTwoPixelsUp) {
    nextMode = MODE_EDITOR;
    // Six 30-pixel entries: five fit into the 190-pixel row, the sixth starts the row at y 278.
    for (int i = 0; i < 6; i++) blockDescriptions[i] = makeBlock(2, 3, 0, 30, 4);
    blockDescriptionCount = 6;
    drawPlayfield();
    EXPECT_EQ(getPixel(playfieldImage, 4 * 32 + 1, 301), packColor(0, 20, 20));
    EXPECT_EQ(getPixel(playfieldImage, 5 * 32 + 1, 301), 0);
    EXPECT_EQ(getPixel(playfieldImage, 1, 279), packColor(0, 20, 20));
    EXPECT_EQ(iconKindAt(playfieldImage, 13, 278 - 12 + 1), 0);
}

TEST_F(PlayfieldTest, GlowFollowsTheShakeAndTheIconMovesAgainstIt) {
    Surface* dst = createSurface(100, 100);
    shakeX = 3;
    shakeY = -2;
    drawPowerUpIcon(dst, 50, 50, 4, 5);
    // Glow's corner at (50 + 3 - 12, 50 - 2 - 12); its blue is 10 - 4 added to black.
    EXPECT_EQ(getPixel(dst, 41, 36), packColor(0, 0, 6));
    EXPECT_EQ(getPixel(dst, 40, 36), 0);
    EXPECT_EQ(getPixel(dst, 41, 35), 0);
    // Icon's corner at (50 - 3 - 8, 50 + 2 - 8).
    EXPECT_EQ(iconKindAt(dst, 39, 44), 5);
    EXPECT_EQ(iconKindAt(dst, 38, 44), -1);
    EXPECT_EQ(iconKindAt(dst, 39, 43), -1);
    EXPECT_EQ(iconKindAt(dst, 54, 59), 5);
    EXPECT_EQ(iconKindAt(dst, 55, 59), -1);

    // Kinds outside the sheet draw nothing.
    clearSurface(dst);
    drawPowerUpIcon(dst, 50, 50, 0, 22);
    drawPowerUpIcon(dst, 50, 50, 0, -1);
    EXPECT_EQ(getPixel(dst, 50, 50), 0);

    // The pulsing form centres on the 30 x 30 area and dims by updateTick AND 31.
    shakeX = shakeY = 0;
    updateTick = 35;
    clearSurface(dst);
    drawPulsingPowerUpIcon(dst, 10, 10, 1);
    EXPECT_EQ(getPixel(dst, 13, 13), packColor(0, 0, 7));
    EXPECT_EQ(iconKindAt(dst, 17, 17), 1);
    EXPECT_EQ(iconKindAt(dst, 16, 17), -1);
    destroySurface(&dst);
}

}  // namespace
