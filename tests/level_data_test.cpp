// The generated block sets and levels, read through the game's own loaders.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "gfx/color.h"
#include "gfx/font.h"
#include "gfx/image.h"
#include "level/block_descriptions.h"
#include "level/level_file.h"
#include "level/playfield.h"
#include "level_fixtures.h"
#include "play/hints.h"
#include "play/play_state.h"
#include "play/power_ups.h"
#include "screens/mode_machine.h"

namespace {

// Each test starts from a reset game whose data folder is the built one, so files load by bare
// name into the game's globals. The loops destroy or unload what a pass loaded before the next
// pass fills the same globals.
class GeneratedDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetGameForTest();
        backBuffer = createSurface(240, 320);
        snprintf(DataDir, sizeof DataDir, "%s", buildDataDir().c_str());
        consoleLevel = 1;
    }
};

TEST_F(GeneratedDataTest, BlockSetsHoldPaddlePiecesAndTheirBlockTypes) {
    for (int set = 1; set <= 5; set++) {
        SCOPED_TRACE(set);
        loadBlockDescriptions(set);
        ASSERT_GE(blockDescriptionCount, 12);
        char name[32];
        snprintf(name, sizeof name, "blocks%d.png", set);
        loadImage(name, &blockSheet);
        ASSERT_NE(blockSheet, nullptr);
        // The paddle's middle piece is drawn without a key, so every pixel must have colour.
        for (int x = 13; x < 16; x++)
            for (int y = 1; y < 8; y++) EXPECT_NE(getPixel(blockSheet, x, y), 0);
        // Each end piece is 4 x 11, or 44 pixels, in columns 9-12 and 16-19 on either side of the
        // middle piece. At least 31 must be non-zero, which leaves up to 13 transparent ones for
        // shaping the corners.
        int leftInk = 0, rightInk = 0;
        for (int x = 0; x < 4; x++)
            for (int y = 0; y < 11; y++) {
                leftInk += getPixel(blockSheet, 9 + x, y) != 0;
                rightInk += getPixel(blockSheet, 16 + x, y) != 0;
            }
        EXPECT_GT(leftInk, 30);
        EXPECT_GT(rightInk, 30);
        // Widths keep only their low 8 bits, so 255 is a safe start for the minimum.
        int smallest = 255, widest = 0;
        for (int t = 0; t < blockDescriptionCount; t++) {
            const BlockRecord& d = blockDescriptions[t];
            if (d.width < smallest) smallest = d.width;
            if (d.width > widest) widest = d.width;
            // Sprites lie in the sheet, clear of the paddle pieces.
            EXPECT_LE(d.x + d.width, blockSheet->width);
            EXPECT_LE(d.y + d.height, blockSheet->height);
            // The end pieces reach column 19 and row 10. A sprite at (24, 0) or (0, 12) passes,
            // while one at (20, 0) fails even though it would not touch them.
            EXPECT_TRUE(d.y >= 12 || d.x >= 24) << t;
        }
        EXPECT_EQ(smallest, 5);
        EXPECT_GT(widest, 20);
        destroySurface(&blockSheet);
    }
}

TEST_F(GeneratedDataTest, CollisionMapsHoldOnlyWallsAndLeaveThePaddleZoneOpen) {
    for (int set = 1; set <= 5; set++) {
        SCOPED_TRACE(set);
        char name[32];
        snprintf(name, sizeof name, "scheme%d.png", set);
        loadImage(name, &collisionMap);
        snprintf(name, sizeof name, "scheme%dv.png", set);
        loadImage(name, &backgroundImage);
        ASSERT_NE(collisionMap, nullptr);
        ASSERT_NE(backgroundImage, nullptr);
        ASSERT_EQ(collisionMap->width, 240);
        ASSERT_EQ(collisionMap->height, 320);
        int walls = 0;
        for (int x = 0; x < 240; x++)
            for (int y = 0; y < 320; y++) {
                int p = getPixel(collisionMap, x, y), r, g, b;
                unpackColor(p, &r, &g, &b);
                if (p == 0) continue;
                walls++;
                ASSERT_TRUE(r == 0 && g == 0 && b > 0) << x << "," << y;
                // From row 200 down, walls may stand only in columns 0-3 and 236-239.
                if (y >= 200) {
                    ASSERT_TRUE(x < 4 || x >= 236) << x << "," << y;
                }
                // The shown picture draws something on every wall pixel.
                ASSERT_NE(getPixel(backgroundImage, x, y), 0);
            }
        // This demands more than two 4-pixel side strips of full height, 2560 pixels. Rows 200-319
        // can supply at most 960 of them, so over 1600 must lie higher up.
        EXPECT_GT(walls, 320 * 8);
        destroySurface(&collisionMap);
        destroySurface(&backgroundImage);
    }
}

TEST_F(GeneratedDataTest, EveryLevelLoadsWholeAndItsBlocksStampWithoutOverlap) {
    // Counts the levels in which a kind occurs, not the blocks carrying it; the per-level set
    // below removes duplicates.
    int kindLevels[POWERUP_KINDS] = {0};
    int firstTen = 0, lastTen = 0;
    for (int level = 0; level < 100; level++) {
        SCOPED_TRACE(level);
        std::vector<uint8_t> bytes = readBytes(buildDataDir() + "level" + std::to_string(level) + ".dat");
        ASSERT_EQ(bytes.size() % 12, 0u);
        // Empties the transcript before loading, so that an error found in it belongs to this
        // level.
        resetConsole();
        consoleLevel = 1;
        loadLevel(level);
        ASSERT_NE(collisionMap, nullptr);
        ASSERT_NE(blockSheet, nullptr);
        EXPECT_EQ(consoleTranscript().find("[ERROR]"), std::string::npos);
        ASSERT_EQ(levelBlockCount, (int)bytes.size() / 12);  // nothing dropped
        // At least one block must be destructible.
        ASSERT_GT(levelBlockCount, indestructibleCount);
        if (level < 10) firstTen += levelBlockCount;
        if (level >= 90) lastTen += levelBlockCount;
        std::set<int> kinds;
        int opaque = 0;
        for (int i = 0; i < levelBlockCount; i++) {
            const BlockRecord& r = levelBlocks[i];
            const BlockRecord& d = blockDescriptions[r.type];
            EXPECT_EQ(r.width, d.width);
            EXPECT_EQ(r.height, d.height);
            EXPECT_LE(r.x + r.width, 240);
            EXPECT_LE(r.y + r.height, 240);
            // Records store the kind plus one, with 0 for no power-up: a stored 7 is kind 6.
            if (r.powerUp) kinds.insert(r.powerUp - 1);
            for (int u = 0; u < r.width; u++)
                for (int v = 0; v < r.height; v++) {
                    // Transparent sprite pixels may lie over a wall, so only opaque ones are
                    // counted and checked.
                    if (!getPixel(blockSheet, d.x + u, d.y + v)) continue;
                    opaque++;
                    // This has to run before drawPlayfield(), which stamps block marks into the
                    // same collision map.
                    ASSERT_EQ(getPixel(collisionMap, r.x + u, r.y + v), 0) << "block " << i << " on a wall";
                }
        }
        for (int k : kinds) kindLevels[k]++;
        playfieldImage = createSurface(240, 320);
        nextMode = MODE_PLAY;
        drawPlayfield();
        int marked = 0;
        for (int x = 0; x < 240; x++)
            for (int y = 0; y < 320; y++) marked += getPixel(collisionMap, x, y) == BLOCK_MARK_COLOR;
        // A map pixel is marked once however many blocks cover it. Two solid 8 x 8 blocks sharing
        // a 3 x 8 strip give 128 opaque pixels but only 104 marked.
        EXPECT_EQ(marked, opaque) << "blocks overlap";
        destroySurface(&playfieldImage);
        pristineBackground = createSurface(1, 1);
        ASSERT_EQ(unloadLevel(), 1);
    }
    for (int k = 0; k < POWERUP_KINDS; k++) EXPECT_GE(kindLevels[k], 3) << "power-up kind " << k;
    // Compares block totals of levels 90-99 and 0-9: with 300 in the first ten, the last ten need
    // at least 601.
    EXPECT_GT(lastTen, 2 * firstTen);
}

// Every opaque block pixel of the loaded level, as a 240 x 320 map.
std::vector<uint8_t> blockPixels() {
    std::vector<uint8_t> m(240 * 320, 0);
    for (int i = 0; i < levelBlockCount; i++) {
        const BlockRecord& r = levelBlocks[i];
        const BlockRecord& d = blockDescriptions[r.type];
        for (int u = 0; u < r.width; u++)
            for (int v = 0; v < r.height; v++)
                if (getPixel(blockSheet, d.x + u, d.y + v) && r.x + u < 240 && r.y + v < 320)
                    m[(r.y + v) * 240 + r.x + u] = 1;
    }
    return m;
}

// What the game draws over the playfield while playing, as ink on a black screen: the widest
// score it is likely to show, three active power-up icons and the lives row of eight lives.
// The faint rim of an icon's glow does not count.
std::vector<uint8_t> hudInk() {
    std::vector<uint8_t> m(240 * 320, 0);
    auto collect = [&m](Surface* s) {
        for (int x = 0; x < 240; x++)
            for (int y = 0; y < 320; y++) {
                int r, g, b;
                unpackColor(getPixel(s, x, y), &r, &g, &b);
                if (std::max(r, std::max(g, b)) >= 10) m[y * 240 + x] = 1;
            }
    };
    scaleRect(backBuffer, 0, 0, 240, 320, 0);
    drawText(backBuffer, "-888888", collisionMap->centerX - textWidth("-888888", FONT_NEOPOLITICAL) / 2, 20,
             FONT_NEOPOLITICAL);
    fallingCount = 0;
    effectCount = 3;
    for (int l = 0; l < effectCount; l++) activeEffects[l] = ActiveEffect{l, 0};
    drawPowerUps();
    effectCount = 0;
    collect(backBuffer);
    // The lives row is drawn into the playfield picture: drawn here over a black background
    // with no blocks.
    Surface* picture = backgroundImage;
    int blocks = levelBlockCount;
    backgroundImage = createSurface(240, 320);
    playfieldImage = createSurface(240, 320);
    levelBlockCount = 0;
    lives = 8;
    nextMode = MODE_PLAY;
    drawPlayfield();
    collect(playfieldImage);
    destroySurface(&playfieldImage);
    destroySurface(&backgroundImage);
    backgroundImage = picture;
    levelBlockCount = blocks;
    return m;
}

// WCAG relative luminance of a 5-bit-per-channel colour.
double luminance(double r, double g, double b) {
    auto lin = [](double c) {
        c /= 31.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}

double contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

class LevelLookTest : public GeneratedDataTest {
protected:
    void SetUp() override {
        GeneratedDataTest::SetUp();
        loadImage("c_neopolitical.png", &font);
        loadFont(font, FONT_NEOPOLITICAL, 18);
        loadImage("sprites.png", &spriteSheet);
        loadImage("power-ups.png", &powerUpSheet);
        loadImage("smallchars.png", &consoleFont);
        ASSERT_TRUE(font && spriteSheet && powerUpSheet && consoleFont);
    }
    void TearDown() override {
        resetFonts();
        destroySurface(&font);
    }
    Surface* font = nullptr;
};

// The score, the power-up icons and the lives row never cover a block, and while Get Ready
// shows a level's hint the box covers none of its blocks.
TEST_F(LevelLookTest, TheScoreIconsLivesAndHintBoxLeaveEveryBlockInSight) {
    for (int level = 0; level < 100; level++) {
        SCOPED_TRACE(level);
        loadLevel(level);
        ASSERT_NE(collisionMap, nullptr);
        std::vector<uint8_t> blocks = blockPixels(), hud = hudInk();
        int covered = 0, firstX = -1, firstY = -1;
        for (int i = 0; i < 240 * 320; i++)
            if (blocks[i] && hud[i] && covered++ == 0) firstX = i % 240, firstY = i / 240;
        EXPECT_EQ(covered, 0) << "the score, an icon or a life is drawn over a block at (" << firstX << ", " << firstY << ")";

        hintBoxWidth = 200;
        hintBoxHeight = 100;
        stateTimer = 400;
        drawHint(backBuffer, backBuffer->centerX - 100, 100, level);
        drawHint(backBuffer, backBuffer->centerX - hintBoxWidth / 2, 100, level);
        if (stateTimer == 400) {
            // The box's resting place: the tab over its left end, the box from y = 100 down.
            int x = backBuffer->centerX - hintBoxWidth / 2, y = 100;
            for (int i = 0; i < 240 * 320; i++) {
                int px = i % 240, py = i / 240;
                int inBox = px >= x && px < x + hintBoxWidth && py >= y && py < y + hintBoxHeight;
                int onTab = px >= x && px < x + 88 && py >= y - 12 && py < y;
                if (blocks[i] && (inBox || onTab)) {
                    ADD_FAILURE() << "the hint box, down to y = " << y + hintBoxHeight << ", hides a block at (" << px
                                  << ", " << py << ")";
                    break;
                }
            }
        }
        pristineBackground = createSurface(1, 1);
        ASSERT_EQ(unloadLevel(), 1);
    }
}

// Blocks stand out from the picture behind them, and so does the sand they crumble into (the
// blocks' own colours, here their average), on every level's colour variant.
TEST_F(LevelLookTest, BlocksAndSandStandOutFromTheBackground) {
    for (int level = 0; level < 100; level++) {
        SCOPED_TRACE(level);
        loadLevel(level);
        ASSERT_NE(backgroundImage, nullptr);
        // The background's light parts (its pattern) count: the brightest tenth of its pixels.
        std::vector<double> back;
        for (int x = 0; x < 240; x++)
            for (int y = 0; y < 240; y++) {
                if (getPixel(collisionMap, x, y)) continue;
                int r, g, b;
                unpackColor(getPixel(backgroundImage, x, y), &r, &g, &b);
                back.push_back(luminance(r, g, b));
            }
        std::sort(back.begin(), back.end());
        double light = back[back.size() * 9 / 10];
        double sr = 0, sg = 0, sb = 0, dimmest = 1;
        int pixels = 0;
        for (int i = 0; i < levelBlockCount; i++) {
            const BlockRecord& r = levelBlocks[i];
            if (r.type == 0) continue;
            const BlockRecord& d = blockDescriptions[r.type];
            double lum = 0;
            int ink = 0;
            for (int u = 0; u < r.width; u++)
                for (int v = 0; v < r.height; v++) {
                    int p = getPixel(blockSheet, d.x + u, d.y + v), cr, cg, cb;
                    if (!p) continue;
                    unpackColor(p, &cr, &cg, &cb);
                    lum += luminance(cr, cg, cb);
                    ink++;
                    sr += cr;
                    sg += cg;
                    sb += cb;
                }
            pixels += ink;
            if (ink && lum / ink < dimmest) dimmest = lum / ink;
        }
        ASSERT_GT(pixels, 0);
        double sand = luminance(sr / pixels, sg / pixels, sb / pixels);
        EXPECT_GE(contrast(dimmest, light), 3.0) << "the dimmest block type against the background";
        EXPECT_GE(contrast(sand, light), 3.0) << "the sand against the background";
        pristineBackground = createSurface(1, 1);
        ASSERT_EQ(unloadLevel(), 1);
    }
}

// The first level's cell is the only open one a new player sees: its miniature must show a
// level, lit over a sixth of the cell and a third of its rows, not a dark square with a bar.
TEST_F(GeneratedDataTest, TheFirstLevelsThumbnailFillsItsCell) {
    levelSelectImage = createSurface(240, 240);
    drawLevelThumbnail(0);
    int lit = 0, rows = 0;
    for (int y = 0; y < 24; y++) {
        int inRow = 0;
        for (int x = 0; x < 24; x++) {
            int r, g, b;
            unpackColor(getPixel(levelSelectImage, x, y), &r, &g, &b);
            inRow += std::max(r, std::max(g, b)) >= 8;
        }
        lit += inRow;
        rows += inRow > 0;
    }
    EXPECT_GE(lit, 24 * 24 / 6);
    EXPECT_GE(rows, 8);
    destroySurface(&levelSelectImage);
}

}  // namespace
