#include "play_fixture.h"

#include <string>
#include <vector>

#include "gfx/png_codec.h"
#include "level/level_file.h"
#include "level/playfield.h"
#include "level_fixtures.h"
#include "platform/platform.h"
#include "play/blocks.h"
#include "play/level_editor.h"
#include "shell/input.h"

namespace {

const int WALL = packColor(0, 0, 31);

void bindEditorKeys() {
    keyBindings[KEY_UP] = 0x26;
    keyBindings[KEY_DOWN] = 0x28;
    keyBindings[KEY_LEFT] = 0x25;
    keyBindings[KEY_RIGHT] = 0x27;
    keyBindings[KEY_ACTION1] = 0x0D;
    keyBindings[KEY_ESCAPE] = 0x1B;
    keyBindings[KEY_SCREENSHOT] = 0x70;
    keyBindings[KEY_SUSPEND] = 0x71;
}

// Stylus and key messages as the input routing hands them on.
void stylus(int message, int x, int y) {
    stylusX = x;
    stylusY = y;
    stylusDown = message != WM_LBUTTONUP;
    editorInput(message, makeStylusParam(x, y));
}
void tap(int x, int y) {
    stylus(WM_LBUTTONDOWN, x, y);
    stylus(WM_LBUTTONUP, x, y);
}
void key(int message, int binding) { editorInput(message, keyBindings[binding]); }

// The fixture's palette: its four types in one row at y 300 (x 0, 32, 64, 74), the power-up
// icons above it, nine to a row, centred at (12 + 24k, 288).
const int SQUARE_CELL_X = 68, SQUARE_CELL_Y = 304;
int powerUpIconX(int kind) { return 12 + 24 * (kind % 9); }
int powerUpIconY(int kind) { return 288 - 16 * (kind / 9); }

// The play world with the editor running on it.
class Editor : public PlayField {
protected:
    void SetUp() override {
        PlayField::SetUp();
        destroySurface(&pristineBackground);
        bindEditorKeys();
        nextMode = currentMode = MODE_EDITOR;
    }
    void fillWall(int x, int y, int w, int h) { fill(x, y, w, h, WALL); }
    int placedAt(int x, int y) {
        int b = blockAt(x, y);
        return b >= 0 ? levelBlocks[b].type : -1;
    }
};

TEST_F(Editor, PaletteBlocksArePlacedOnlyWithAction1AndPaintAlongThePath) {
    tap(SQUARE_CELL_X, SQUARE_CELL_Y);
    EXPECT_EQ(editBlock, FIX_SQUARE);
    EXPECT_EQ(editGrabX, 4);
    EXPECT_EQ(editGrabY, 4);
    tap(52, 52);  // Action1 is not held
    EXPECT_EQ(levelBlockCount, 0);

    // Pressing Action1 places at once, where the stylus is, snapped to the grid.
    key(WM_KEYDOWN, KEY_ACTION1);
    ASSERT_EQ(levelBlockCount, 1);
    EXPECT_EQ(levelBlocks[0].x, 45);
    EXPECT_EQ(levelBlocks[0].y, 45);
    EXPECT_EQ(levelBlocks[0].type, FIX_SQUARE);
    EXPECT_EQ(levelBlocks[0].width, 8);
    EXPECT_EQ(levelBlocks[0].height, 8);
    EXPECT_EQ(levelBlocks[0].powerUp, 0);
    EXPECT_EQ(getPixel(collisionMap, 46, 46), BLOCK_MARK_COLOR);

    // Held, every stylus position where a copy fits gets one; overlapping ones are skipped.
    stylus(WM_LBUTTONDOWN, 80, 52);  // (75, 45)
    stylus(WM_MOUSEMOVE, 54, 52);    // (50, 45) overlaps the first
    stylus(WM_MOUSEMOVE, 64, 52);    // (60, 45)
    stylus(WM_MOUSEMOVE, 64, 60);    // (60, 55) is free again below
    EXPECT_EQ(levelBlockCount, 4);
    EXPECT_EQ(placedAt(61, 46), FIX_SQUARE);
    EXPECT_EQ(placedAt(61, 56), FIX_SQUARE);
    EXPECT_EQ(blockAt(51, 46), 0);  // the first block, no copy over it

    // Releasing Action1 with the stylus down keeps the selection; a plain move places nothing.
    key(WM_KEYUP, KEY_ACTION1);
    EXPECT_EQ(editBlock, FIX_SQUARE);
    stylus(WM_MOUSEMOVE, 150, 150);
    stylus(WM_LBUTTONUP, 150, 150);
    EXPECT_EQ(levelBlockCount, 4);
}

TEST_F(Editor, CarriedBlockFitsOnlyOverFreeSpaceInsideThePlayfield) {
    // FIX_WIDE's left ten columns become transparent.
    blit(blockSheet, 32, 20, 10, 10, blockSheet, 0, 0, BLIT_FILL, 0);
    fillWall(100, 100, 10, 10);
    addBlock(FIX_SQUARE, 150, 100);
    struct Case {
        int type, x, y, fits;
    } cases[] = {
        {FIX_WIDE, 20, 20, 1},
        {FIX_WIDE, 75, 100, 0},    // opaque part over the wall
        {FIX_WIDE, 100, 100, 1},   // only the transparent part over the wall
        {FIX_WIDE, 125, 100, 0},   // opaque part over another block
        {FIX_SQUARE, 232, 20, 1},  // flush with the right edge
        {FIX_SQUARE, 235, 20, 0},
        {FIX_SQUARE, 20, 232, 1},  // flush with the bottom of the playfield
        {FIX_SQUARE, 20, 240, 1},  // top on the last row: kept by the loader, so placeable
        {FIX_SQUARE, 20, 245, 0},  // below the playfield
        {FIX_SQUARE, -5, 20, 0},
        {FIX_SQUARE, 20, -5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " at " << c.x << "," << c.y);
        editBlock = c.type;
        editSnapX = c.x;
        editSnapY = c.y;
        EXPECT_EQ(carriedBlockFits(), c.fits);
    }
    editBlock = blockDescriptionCount;  // no such description
    editSnapX = editSnapY = 20;
    EXPECT_EQ(carriedBlockFits(), 0);
}

// A block of the file whose top is at row 235 reaches into the paddle zone; it is picked up and
// dropped back in its place, not left on the stylus.
TEST_F(Editor, ABlockReachingIntoTheZoneCanBeDroppedBack) {
    addBlock(FIX_WIDE, 50, 235);
    stylus(WM_LBUTTONDOWN, 55, 240);
    ASSERT_EQ(editDragging, 1);
    stylus(WM_LBUTTONUP, 55, 240);
    EXPECT_EQ(editDragging, 0);
    ASSERT_EQ(levelBlockCount, 1);
    EXPECT_EQ(levelBlocks[0].x, 50);
    EXPECT_EQ(levelBlocks[0].y, 235);
}

TEST_F(Editor, PickedUpBlockIsDroppedOnTheGridWithoutItsPowerUp) {
    addBlock(FIX_SQUARE, 50, 50, 3);
    fillWall(150, 150, 20, 20);
    stylus(WM_LBUTTONDOWN, 53, 52);
    EXPECT_EQ(levelBlockCount, 0);
    EXPECT_EQ(editBlock, FIX_SQUARE);
    EXPECT_EQ(editDragging, 1);
    EXPECT_EQ(editGrabX, 3);
    EXPECT_EQ(editGrabY, 2);
    EXPECT_EQ(getPixel(collisionMap, 51, 51), 0);  // its mark went with it

    stylus(WM_MOUSEMOVE, 101, 77);
    stylus(WM_LBUTTONUP, 101, 77);
    ASSERT_EQ(levelBlockCount, 1);
    EXPECT_EQ(levelBlocks[0].x, 95);
    EXPECT_EQ(levelBlocks[0].y, 75);
    EXPECT_EQ(levelBlocks[0].powerUp, 0);
    EXPECT_EQ(editBlock, -1);
    EXPECT_EQ(editDragging, 0);

    // Lifted over a wall it stays on the stylus; the next lift where it fits drops it.
    stylus(WM_LBUTTONDOWN, 96, 76);
    stylus(WM_LBUTTONUP, 156, 156);
    EXPECT_EQ(levelBlockCount, 0);
    EXPECT_EQ(editDragging, 1);
    stylus(WM_LBUTTONDOWN, 31, 31);  // a carried picked-up block is not copied
    EXPECT_EQ(levelBlockCount, 0);
    stylus(WM_LBUTTONUP, 31, 31);
    ASSERT_EQ(levelBlockCount, 1);
    EXPECT_EQ(levelBlocks[0].x, 30);
    EXPECT_EQ(levelBlocks[0].y, 30);
}

TEST_F(Editor, PickedUpBlockThatLeavesTheStylusGoesBackAsItWas) {
    enum { RELEASE_ACTION1, NEXT_TYPE, PALETTE_TAP };
    for (int way : {RELEASE_ACTION1, NEXT_TYPE, PALETTE_TAP}) {
        SCOPED_TRACE(way);
        levelBlockCount = 0;
        editBlock = editPowerUp = -1;
        addBlock(FIX_WIDE, 50, 50, 3);
        fillWall(150, 150, 40, 20);
        stylus(WM_LBUTTONDOWN, 55, 55);
        stylus(WM_LBUTTONUP, 160, 160);  // over the wall: still carried
        ASSERT_EQ(editDragging, 1);
        if (way == RELEASE_ACTION1) {
            key(WM_KEYDOWN, KEY_ACTION1);
            key(WM_KEYUP, KEY_ACTION1);
            EXPECT_EQ(editBlock, -1);
        } else if (way == NEXT_TYPE) {
            key(WM_KEYUP, KEY_RIGHT);
            EXPECT_EQ(editBlock, FIX_SQUARE);
        } else {
            tap(SQUARE_CELL_X, SQUARE_CELL_Y);
            EXPECT_EQ(editBlock, FIX_SQUARE);
        }
        EXPECT_EQ(editDragging, 0);
        ASSERT_EQ(levelBlockCount, 1);
        EXPECT_EQ(levelBlocks[0].x, 50);
        EXPECT_EQ(levelBlocks[0].y, 50);
        EXPECT_EQ(levelBlocks[0].powerUp, 3);
        EXPECT_EQ(getPixel(collisionMap, 55, 55), BLOCK_MARK_COLOR);
        stylus(WM_LBUTTONUP, 100, 100);  // a selected palette block is not dropped as if dragged
        EXPECT_EQ(levelBlockCount, 1);
    }
}

TEST_F(Editor, DraggingWithAction1HeldErasesWhatThePathCrosses) {
    for (int k = 0; k < 5; k++) addBlock(FIX_JEWEL, 20 + 10 * k, 100);
    addBlock(FIX_PLATE, 20, 150);
    stylus(WM_LBUTTONDOWN, 10, 101);
    stylus(WM_MOUSEMOVE, 21, 101);  // without Action1 nothing happens
    EXPECT_EQ(levelBlockCount, 6);
    key(WM_KEYDOWN, KEY_ACTION1);  // with nothing selected the key alone changes nothing
    EXPECT_EQ(levelBlockCount, 6);
    for (int x = 10; x <= 70; x++) stylus(WM_MOUSEMOVE, x, 101);
    ASSERT_EQ(levelBlockCount, 1);
    EXPECT_EQ(levelBlocks[0].y, 150);
    EXPECT_EQ(getPixel(collisionMap, 41, 101), 0);
    stylus(WM_MOUSEMOVE, 25, 155);  // indestructible blocks are erased too
    EXPECT_EQ(levelBlockCount, 0);
    EXPECT_EQ(indestructibleCount, 0);
}

TEST_F(Editor, PowerUpsAreGivenToBlocksAndReleasingAction1ClearsTheSelection) {
    addBlock(FIX_WIDE, 20, 20);
    addBlock(FIX_WIDE, 20, 40);
    addBlock(FIX_WIDE, 20, 60);
    addBlock(FIX_WIDE, 100, 20);
    tap(powerUpIconX(12), powerUpIconY(12));
    EXPECT_EQ(editPowerUp, 12);
    EXPECT_EQ(editBlock, -1);

    tap(25, 25);  // a tap gives the power-up; nothing is picked up
    EXPECT_EQ(levelBlocks[0].powerUp, 13);
    EXPECT_EQ(levelBlockCount, 4);
    EXPECT_EQ(editDragging, 0);

    stylusX = 25, stylusY = 45;  // Action1 gives it to the block under the last stylus position
    key(WM_KEYDOWN, KEY_ACTION1);
    EXPECT_EQ(levelBlocks[1].powerUp, 13);
    stylus(WM_LBUTTONDOWN, 110, 25);
    stylus(WM_MOUSEMOVE, 25, 65);  // and dragging hands it out along the path
    EXPECT_EQ(levelBlocks[3].powerUp, 13);
    EXPECT_EQ(levelBlocks[2].powerUp, 13);
    EXPECT_EQ(levelBlockCount, 4);

    key(WM_KEYUP, KEY_ACTION1);  // the stylus is still down
    EXPECT_EQ(editPowerUp, 12);
    stylus(WM_LBUTTONUP, 25, 65);
    key(WM_KEYDOWN, KEY_ACTION1);
    key(WM_KEYUP, KEY_ACTION1);
    EXPECT_EQ(editPowerUp, -1);
    EXPECT_EQ(editBlock, -1);
}

TEST_F(Editor, LeftAndRightStepThroughTheBlockTypes) {
    struct Step {
        int binding, type, grabX, grabY;
    } steps[] = {
        {KEY_RIGHT, FIX_PLATE, 15, 5}, {KEY_RIGHT, FIX_WIDE, 15, 5},   {KEY_RIGHT, FIX_SQUARE, 4, 4},
        {KEY_RIGHT, FIX_JEWEL, 2, 2},  {KEY_RIGHT, FIX_PLATE, 15, 5},  {KEY_LEFT, FIX_JEWEL, 2, 2},
        {KEY_LEFT, FIX_SQUARE, 4, 4},
    };
    for (const Step& s : steps) {
        key(WM_KEYUP, s.binding);
        EXPECT_EQ(editBlock, s.type);
        EXPECT_EQ(editGrabX, s.grabX);
        EXPECT_EQ(editGrabY, s.grabY);
    }
    editBlock = -1;
    key(WM_KEYUP, KEY_LEFT);  // from nothing, Left takes the last type
    EXPECT_EQ(editBlock, FIX_JEWEL);
}

TEST_F(Editor, StoreNeverHoldsMoreThanAThousandBlocks) {
    for (int i = 0; i < MAX_LEVEL_BLOCKS; i++) ASSERT_EQ(::addBlock((i % 60) * 4, (i / 60) * 4, FIX_JEWEL, 0), 1);
    drawPlayfield();
    EXPECT_EQ(::addBlock(150, 150, FIX_JEWEL, 0), 0);

    key(WM_KEYUP, KEY_RIGHT);  // carrying a plate
    stylusX = stylusY = 150;
    key(WM_KEYDOWN, KEY_ACTION1);
    stylus(WM_LBUTTONDOWN, 150, 180);
    stylus(WM_MOUSEMOVE, 150, 200);
    stylus(WM_LBUTTONUP, 150, 200);
    EXPECT_EQ(levelBlockCount, MAX_LEVEL_BLOCKS);
    key(WM_KEYUP, KEY_ACTION1);

    // A block picked up from a full store can still be put down elsewhere.
    stylus(WM_LBUTTONDOWN, 1, 1);
    EXPECT_EQ(levelBlockCount, MAX_LEVEL_BLOCKS - 1);
    stylus(WM_LBUTTONUP, 150, 150);
    EXPECT_EQ(levelBlockCount, MAX_LEVEL_BLOCKS);
    EXPECT_EQ(placedAt(146, 146), FIX_JEWEL);
}

// A block is added with its top in the playfield (its lower part may reach into the zone).
TEST_F(Editor, BlocksAreNeverAddedOutsideThePlayfield) {
    struct Case {
        int x, y, type, added;
    } cases[] = {
        {232, 232, FIX_SQUARE, 1}, {-1, 10, FIX_SQUARE, 0},  {10, -1, FIX_SQUARE, 0},
        {233, 10, FIX_SQUARE, 0},  {10, 240, FIX_SQUARE, 1}, {10, 241, FIX_SQUARE, 0}, {10, 10, -1, 0},
        {10, 10, 4, 0},            {70000, 10, FIX_JEWEL, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " type " << c.type);
        int before = levelBlockCount;
        EXPECT_EQ(::addBlock(c.x, c.y, c.type, 0), c.added);
        EXPECT_EQ(levelBlockCount, before + c.added);
    }

    // Taps anywhere, even far off the screen, with a block carried and Action1 held.
    levelBlockCount = 0;
    key(WM_KEYUP, KEY_RIGHT);
    key(WM_KEYUP, KEY_RIGHT);  // the 30 x 10 breakable block
    key(WM_KEYDOWN, KEY_ACTION1);
    const int taps[][2] = {{-20, 50}, {250, 50}, {120, 260}, {-32768, -32768}, {32767, 32767}, {5, 130}};
    for (const auto& t : taps) {
        SCOPED_TRACE(testing::Message() << t[0] << "," << t[1]);
        tap(t[0], t[1]);
        EXPECT_EQ(levelBlockCount, 0);
    }
    tap(20, 130);  // a plain position still works
    ASSERT_EQ(levelBlockCount, 1);
    EXPECT_EQ(levelBlocks[0].x, 5);
    EXPECT_EQ(levelBlocks[0].y, 125);
}

TEST_F(Editor, RenderDrawsTheCarriedBlockAtItsSnapWithoutAnyPictures) {
    // The fixture has no fonts, icons or power-up pictures.
    blit(backgroundImage, 0, 0, 240, 320, backgroundImage, 0, 0, BLIT_FILL, packColor(3, 3, 3));
    drawPlayfield();
    key(WM_KEYUP, KEY_RIGHT);
    key(WM_KEYUP, KEY_RIGHT);
    key(WM_KEYUP, KEY_RIGHT);  // the 8 x 8 square, held at its centre
    editPowerUp = 5;
    stylusX = 64, stylusY = 83;
    renderEditor();
    EXPECT_EQ(editSnapX, 60);
    EXPECT_EQ(editSnapY, 75);
    EXPECT_EQ(getPixel(backBuffer, 60, 75), packColor(0, 31, 0));
    EXPECT_EQ(getPixel(backBuffer, 59, 75), packColor(3, 3, 3));
    EXPECT_EQ(getPixel(backBuffer, 68, 75), packColor(3, 3, 3));
    stylusX = -4000, stylusY = 9000;
    renderEditor();
}

// The editor over a data folder of its own: block descriptions, optional pictures, level files.
class EditorFiles : public ::testing::Test {
protected:
    std::string dir;
    void SetUp() override {
        resetGameForTest();
        backBuffer = createSurface(240, 320);
        initGame();
        bindEditorKeys();
        dir = useTempDataDir("editor");
        // Set 1: an 8 x 8 and a 4 x 4 block; set 2: only the 8 x 8.
        writeText(dir + "blocks1.txt", "[block,0,0,8,8][block,8,0,4,4]");
        writeText(dir + "blocks2.txt", "[block,0,0,8,8]");
        nextMode = currentMode = MODE_EDITOR;
    }
    void TearDown() override { consoleLevel = 0; }
    void writePictures() {
        for (int set = 1; set <= 2; set++) {
            Surface* scheme = createSurface(240, 320);
            for (int x = 0; x < 240; x++)
                for (int y = 0; y < 5; y++) setPixel(scheme, x, y, WALL);  // a wall along the top
            saveSurfacePng(scheme, (dir + "scheme" + std::to_string(set) + ".png").c_str());
            destroySurface(&scheme);
            writeSolidPng(dir + "scheme" + std::to_string(set) + "v.png", 240, 320, packColor(4, 8, 4));
            writeSolidPng(dir + "blocks" + std::to_string(set) + ".png", 16, 8, packColor(31, 31, 31));
        }
    }
    std::vector<BlockRecord> fileRecords(int level) {
        std::vector<uint8_t> bytes = readBytes(dir + "level" + std::to_string(level) + ".dat");
        std::vector<BlockRecord> records(bytes.size() / BLOCK_RECORD_SIZE);
        for (size_t i = 0; i < records.size(); i++) decodeBlockRecord(&bytes[i * BLOCK_RECORD_SIZE], &records[i]);
        return records;
    }
    bool fileExists(int level) {
        FILE* f = fopen((dir + "level" + std::to_string(level) + ".dat").c_str(), "rb");
        if (f) fclose(f);
        return f != nullptr;
    }
};

bool holds(const std::vector<BlockRecord>& records, const BlockRecord& r) {
    for (const BlockRecord& x : records)
        if (sameBlock(x, r)) return true;
    return false;
}

TEST_F(EditorFiles, LeavingSavesTheEditedLevelThroughTheLevelFile) {
    writePictures();
    writeLevelFile(dir, 3, {makeBlock(10, 10, 0, 8, 8), makeBlock(40, 10, 1, 4, 4, 5)});
    currentLevel = 3;
    enterEditor();
    ASSERT_EQ(levelBlockCount, 2);
    ASSERT_NE(playfieldImage, nullptr);

    key(WM_KEYUP, KEY_RIGHT);
    key(WM_KEYUP, KEY_RIGHT);  // the 4 x 4 block
    stylusX = stylusY = 102;
    key(WM_KEYDOWN, KEY_ACTION1);
    stylusX = stylusY = 102;  // over the wall of the scheme picture: nothing
    stylus(WM_LBUTTONDOWN, 102, 4);
    stylus(WM_LBUTTONUP, 102, 4);
    key(WM_KEYUP, KEY_ACTION1);
    EXPECT_EQ(levelBlockCount, 3);

    tap(powerUpIconX(6), powerUpIconY(6));
    tap(12, 12);  // the first block gets kind 6
    key(WM_KEYDOWN, KEY_ACTION1);
    key(WM_KEYUP, KEY_ACTION1);

    // Leaving while a block picked up from the level is on the stylus keeps that block.
    stylus(WM_LBUTTONDOWN, 41, 11);
    ASSERT_EQ(editDragging, 1);
    leaveEditor();
    EXPECT_EQ(playfieldImage, nullptr);
    EXPECT_EQ(collisionMap, nullptr);

    std::vector<BlockRecord> saved = fileRecords(3);
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_TRUE(holds(saved, makeBlock(10, 10, 0, 8, 8, 7)));
    EXPECT_TRUE(holds(saved, makeBlock(40, 10, 1, 4, 4, 5)));
    EXPECT_TRUE(holds(saved, makeBlock(100, 100, 1, 4, 4)));

    enterEditor();
    EXPECT_EQ(levelBlockCount, 3);
    EXPECT_EQ(editDragging, 0);
    leaveEditor();
}

TEST_F(EditorFiles, UpAndDownSaveTheLevelLeftAndStopAtTheEnds) {
    writePictures();
    writeText(dir + "blocks5.txt", "[block,0,0,8,8]");
    writeLevelFile(dir, 1, {makeBlock(10, 10, 0, 8, 8), makeBlock(30, 10, 0, 8, 8)});
    currentLevel = 100;  // after a game that ended on the last level
    enterEditor();
    EXPECT_EQ(currentLevel, 0);
    key(WM_KEYUP, KEY_DOWN);
    EXPECT_EQ(currentLevel, 0);
    EXPECT_FALSE(fileExists(0));

    key(WM_KEYUP, KEY_RIGHT);
    stylusX = stylusY = 50;
    key(WM_KEYDOWN, KEY_ACTION1);
    key(WM_KEYUP, KEY_ACTION1);
    key(WM_KEYUP, KEY_UP);
    EXPECT_EQ(currentLevel, 1);
    EXPECT_EQ(levelBlockCount, 2);
    EXPECT_EQ(fileRecords(0).size(), 1u);
    key(WM_KEYUP, KEY_DOWN);
    EXPECT_EQ(currentLevel, 0);
    EXPECT_EQ(levelBlockCount, 1);
    leaveEditor();

    // A carried type that the next level's set lacks is let go.
    currentLevel = 9;
    enterEditor();
    key(WM_KEYUP, KEY_LEFT);  // the 4 x 4, type 1
    key(WM_KEYUP, KEY_UP);
    EXPECT_EQ(currentLevel, 10);
    EXPECT_EQ(blockDescriptionCount, 1);
    EXPECT_EQ(editBlock, -1);
    leaveEditor();

    currentLevel = -1;
    enterEditor();
    EXPECT_EQ(currentLevel, 99);
    key(WM_KEYUP, KEY_UP);
    EXPECT_EQ(currentLevel, 99);
    leaveEditor();
    EXPECT_FALSE(fileExists(99));  // nothing was edited
}

// Opening and browsing levels never writes a file: not with descriptions that lack most types,
// not for records the loader leaves out. An edit keeps the records of types it does not know.
TEST_F(EditorFiles, OnlyAnEditedLevelIsWrittenAndItKeepsWhatTheLoaderLeftOut) {
    writePictures();
    const BlockRecord unknownType = makeBlock(60, 60, 7, 8, 8);
    for (int level = 0; level <= 9; level++)
        writeLevelFile(dir, level, {makeBlock(10, 20, 0, 8, 8), makeBlock(30, 250, 1, 4, 4), unknownType,
                                    makeBlock(50, 20, 1, 4, 4, 99)});
    std::vector<std::vector<uint8_t>> before;
    for (int level = 0; level <= 9; level++) before.push_back(readBytes(dir + "level" + std::to_string(level) + ".dat"));

    currentLevel = 0;
    enterEditor();
    for (int i = 0; i < 9; i++) key(WM_KEYUP, KEY_UP);
    EXPECT_EQ(currentLevel, 9);
    stylus(WM_LBUTTONDOWN, 12, 22);  // picked up, and put back on leaving: no edit
    ASSERT_EQ(editDragging, 1);
    leaveEditor();
    for (int level = 0; level <= 9; level++)
        EXPECT_EQ(readBytes(dir + "level" + std::to_string(level) + ".dat"), before[level]) << "level " << level;

    // Erasing one block is an edit: the level is written with the unknown type still in it.
    currentLevel = 4;
    enterEditor();
    key(WM_KEYDOWN, KEY_ACTION1);
    stylus(WM_LBUTTONDOWN, 100, 100);
    stylus(WM_MOUSEMOVE, 12, 22);
    stylus(WM_LBUTTONUP, 100, 100);
    key(WM_KEYUP, KEY_ACTION1);
    leaveEditor();
    std::vector<BlockRecord> saved = fileRecords(4);
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_TRUE(holds(saved, unknownType));
    EXPECT_TRUE(holds(saved, makeBlock(50, 20, 1, 4, 4)));
}

// A leave that follows no entry (a mode asked for in the pass that closed the game) writes
// nothing, even after an earlier visit left the editor's flags behind.
TEST_F(EditorFiles, LeavingWithoutEnteringWritesNothing) {
    writePictures();
    writeLevelFile(dir, 0, {makeBlock(10, 20, 0, 8, 8)});
    std::vector<uint8_t> before = readBytes(dir + "level0.dat");
    currentLevel = 0;
    enterEditor();
    key(WM_KEYUP, KEY_RIGHT);
    stylusX = stylusY = 100;
    key(WM_KEYDOWN, KEY_ACTION1);
    key(WM_KEYUP, KEY_ACTION1);
    leaveEditor();
    std::vector<uint8_t> edited = readBytes(dir + "level0.dat");
    EXPECT_EQ(edited.size(), before.size() + BLOCK_RECORD_SIZE);
    leaveEditor();
    EXPECT_EQ(readBytes(dir + "level0.dat"), edited);
}

TEST_F(EditorFiles, EditsWithEveryPictureMissing) {
    writeLevelFile(dir, 2, {makeBlock(10, 10, 0, 8, 8, 1)});
    // A game in progress is given up first.
    gameInProgress = 1;
    collisionMap = createSurface(240, 320);
    backgroundImage = createSurface(240, 320);
    pristineBackground = createSurface(240, 320);
    blockSheet = createSurface(16, 16);
    playfieldImage = createSurface(240, 320);
    currentLevel = 2;
    enterEditor();
    EXPECT_EQ(gameInProgress, 0);
    EXPECT_EQ(pristineBackground, nullptr);
    ASSERT_NE(playfieldImage, nullptr);

    renderEditor();
    key(WM_KEYUP, KEY_RIGHT);
    tap(powerUpIconX(20), powerUpIconY(20));
    EXPECT_EQ(editPowerUp, 20);
    stylusX = stylusY = 60;
    renderEditor();
    key(WM_KEYDOWN, KEY_ACTION1);  // invisible without its picture, but placed
    key(WM_KEYUP, KEY_ACTION1);
    EXPECT_EQ(levelBlockCount, 2);
    stylus(WM_LBUTTONDOWN, 12, 12);
    renderEditor();
    EXPECT_EQ(editDragging, 1);
    leaveEditor();
    std::vector<BlockRecord> saved = fileRecords(2);
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_TRUE(holds(saved, makeBlock(10, 10, 0, 8, 8, 1)));
    EXPECT_TRUE(holds(saved, makeBlock(55, 55, 0, 8, 8)));
}

TEST_F(EditorFiles, LevelOpenedWithoutBlockTypesIsLeftAsItWas) {
    remove((dir + "blocks1.txt").c_str());
    writeLevelFile(dir, 5, {makeBlock(10, 10, 0, 8, 8), makeBlock(30, 10, 1, 4, 4, 2)});
    std::vector<uint8_t> before = readBytes(dir + "level5.dat");
    currentLevel = 5;
    enterEditor();
    EXPECT_EQ(blockDescriptionCount, 0);
    key(WM_KEYUP, KEY_RIGHT);  // no types to step through
    key(WM_KEYUP, KEY_LEFT);
    EXPECT_EQ(editBlock, -1);
    tap(20, 20);
    renderEditor();
    leaveEditor();
    EXPECT_EQ(readBytes(dir + "level5.dat"), before);
}

}  // namespace
