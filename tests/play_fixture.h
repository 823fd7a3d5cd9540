// A small play world: an empty 240 x 320 level with hand-made block types, so each rule of play
// can be tried on a field that shows it.
#pragma once

#include <gtest/gtest.h>

#include "core/flow_state.h"
#include "gfx/blit.h"
#include "gfx/color.h"
#include "gfx/surface.h"
#include "level/block_descriptions.h"
#include "play/angles.h"
#include "play/balls.h"
#include "play/paddle.h"
#include "play/particles.h"
#include "play/play_state.h"
#include "screens/mode_machine.h"
#include "shell/main_loop.h"
#include "test_support.h"

// Block types of the fixture's sheet: 0 an indestructible 30 x 10 plate, then breakable blocks
// of 30 x 10, 8 x 8 and 4 x 4, each a solid sprite.
enum { FIX_PLATE = 0, FIX_WIDE = 1, FIX_SQUARE = 2, FIX_JEWEL = 3 };

class PlayField : public ::testing::Test {
protected:
    void SetUp() override {
        resetGameForTest();
        backBuffer = createSurface(240, 320);
        initGame();
        difficulty = 1;
        collisionMap = createSurface(240, 320);
        backgroundImage = createSurface(240, 320);
        pristineBackground = createSurface(240, 320);
        playfieldImage = createSurface(240, 320);
        blockSheet = createSurface(64, 32);
        struct Sprite {
            int x, y, w, h, colour;
        } sprites[] = {{0, 20, 30, 10, packColor(10, 10, 10)},
                       {32, 20, 30, 10, packColor(31, 16, 0)},
                       {0, 10, 8, 8, packColor(0, 31, 0)},
                       {10, 10, 4, 4, packColor(31, 31, 0)}};
        blockDescriptionCount = 4;
        for (int t = 0; t < 4; t++) {
            const Sprite& s = sprites[t];
            blit(blockSheet, s.x, s.y, s.w, s.h, blockSheet, 0, 0, BLIT_FILL, s.colour);
            blockDescriptions[t] = BlockRecord{(uint16_t)s.x, (uint16_t)s.y, (uint8_t)t, (uint8_t)s.w, (uint8_t)s.h, {0, 0, 0}, 0};
        }
        paddleX = 120;
        paddleY = 280;
        paddleHalfWidth = paddleHalfWidthTarget = 18;
        zoneHeight = zoneHeightTarget = 78;
        paddleMaxSpeed = 3;
        paddleFixedX = paddleX * 1024;
        paddleFixedY = paddleY * 1024;
        prevPaddleX = paddleX;
        prevPaddleY = paddleY;
    }
    // Places a block and stamps its mark into the collision map, as the playfield drawing does.
    int addBlock(int type, int x, int y, int powerUp = 0) {
        const BlockRecord& d = blockDescriptions[type];
        levelBlocks[levelBlockCount] = BlockRecord{(uint16_t)x, (uint16_t)y, (uint8_t)type, d.width, d.height, {0, 0, 0}, (uint16_t)powerUp};
        if (type == 0) indestructibleCount++;
        blit(collisionMap, x, y, d.width, d.height, blockSheet, d.x, d.y, BLIT_SILHOUETTE, BLOCK_MARK_COLOR);
        return levelBlockCount++;
    }
    void fill(int x, int y, int w, int h, int colour) { blit(collisionMap, x, y, w, h, collisionMap, 0, 0, BLIT_FILL, colour); }
    // A ball at pixel (x, y) with the given raw velocity, not normalised.
    int placeBall(int x, int y, int vx, int vy) {
        Ball& b = balls[ballCount];
        b.x = b.prevX = x * 1024;
        b.y = b.prevY = y * 1024;
        b.vx = vx;
        b.vy = vy;
        b.speed = 2500;
        b.idleSteps = 0;
        return ballCount++;
    }
    int ballAngle(int i) { return tableAngle(bearing(0, 0, balls[i].vx, balls[i].vy)); }
};
