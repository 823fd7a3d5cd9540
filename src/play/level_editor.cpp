#include "play/level_editor.h"

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <vector>

#include "core/console.h"
#include "core/flow_state.h"
#include "core/input_state.h"
#include "core/loop_state.h"
#include "core/mode_request.h"
#include "gfx/blit.h"
#include "gfx/font.h"
#include "gfx/surface.h"
#include "level/block_descriptions.h"
#include "level/level_file.h"
#include "level/playfield.h"
#include "platform/platform.h"
#include "play/blocks.h"
#include "play/play_state.h"

int editBlock = -1;
int editPowerUp = -1;
int editGrabX;
int editGrabY;
int editSnapX;
int editSnapY;
int editDragging;
int editActionHeld;
BlockRecord editPickedUp;
int editLevelSavable;
int editLevelOpen;
int editLevelChanged;

namespace {

enum { LAST_LEVEL = LEVEL_COUNT - 1 };

// Records of the level file that the loader dropped for a type the descriptions do not know
// (a damaged descriptions file): written back with the level, so an edit never loses them.
std::vector<BlockRecord> keptAside;

int screenWidth() { return backBuffer ? backBuffer->width : 240; }

int validDescription(int type) { return type >= 0 && type < blockDescriptionCount; }

// Carrying description t, held at its centre.
void carry(int t) {
    editBlock = t;
    editGrabX = blockDescriptions[t].width >> 1;
    editGrabY = blockDescriptions[t].height >> 1;
}

// A block picked up from the level that leaves the stylus without being dropped goes back
// where it was, power-up and all, so no block is lost by changing the selection, switching
// levels or leaving.
void returnPickedUp() {
    if (!editDragging) return;
    editDragging = 0;
    if (levelBlockCount >= MAX_LEVEL_BLOCKS) return;  // its own slot was freed; cannot happen
    levelBlocks[levelBlockCount++] = editPickedUp;
    if (editPickedUp.type == 0) indestructibleCount++;
    drawPlayfield();
}

// The level's pictures may be missing: the editor then works on an empty field of screen size,
// and playfieldImage is always there to draw into.
void ensureEditorSurfaces() {
    int w = backBuffer ? backBuffer->width : 240, h = backBuffer ? backBuffer->height : 320;
    if (!collisionMap) collisionMap = createSurface(w, h);
    if (!backgroundImage) backgroundImage = createSurface(w, h);
    if (!blockSheet) blockSheet = createSurface(32, 32);
    destroySurface(&playfieldImage);
    playfieldImage = createSurface(backgroundImage->width, backgroundImage->height);
}

// The file's records that lie in the playfield but have a type without a description.
void keepUnknownRecords() {
    keptAside.clear();
    std::vector<BlockRecord> loaded(levelBlocks, levelBlocks + levelBlockCount);
    if (readLevelFile(currentLevel)) {
        int limit = (backBuffer ? backBuffer->height : 320) - 80;
        for (int i = 0; i < levelBlockCount; i++)
            if (levelBlocks[i].y <= limit && !validDescription(levelBlocks[i].type)) keptAside.push_back(levelBlocks[i]);
    }
    levelBlockCount = (int)loaded.size();
    std::copy(loaded.begin(), loaded.end(), levelBlocks);
}

void openLevel() {
    loadLevel(currentLevel);
    keepUnknownRecords();
    // Without descriptions every record of the file was dropped as unknown; the file is kept.
    editLevelSavable = blockDescriptionCount > 0;
    editLevelOpen = 1;
    editLevelChanged = 0;
    ensureEditorSurfaces();
    if (!validDescription(editBlock)) editBlock = -1;
}

// Only a level opened in this visit and really edited is written: opening or browsing levels
// never changes a file, and a store the editor did not load is never written over one.
void saveEditedLevel() {
    if (!editLevelOpen || !editLevelChanged) return;
    if (!editLevelSavable) {
        consolePrint(1, "[WARNING] Level has no block types; not saved\n", CONSOLE_RED);
        return;
    }
    int count = levelBlockCount;
    int total = count + (int)keptAside.size();
    if (total > MAX_LEVEL_BLOCKS) total = MAX_LEVEL_BLOCKS;
    std::copy(keptAside.begin(), keptAside.begin() + (total - count), levelBlocks + count);
    levelBlockCount = total;
    saveLevel(currentLevel);
    levelBlockCount = count;
}

void switchLevel(int level) {
    returnPickedUp();
    saveEditedLevel();
    unloadLevel();
    currentLevel = level;
    openLevel();
    drawPlayfield();
}

// Placing a new copy of the carried description: only with Action1 held, never for a block
// that was picked up from the level.
void placeCarried() {
    if (editBlock < 0 || editDragging || !editActionHeld) return;
    updateEditSnap();
    if (!carriedBlockFits()) return;
    if (!addBlock(editSnapX, editSnapY, editBlock, 0)) return;
    editLevelChanged = 1;
    drawPlayfield();
}

void givePowerUp(int b) {
    uint16_t powerUp = (uint16_t)(editPowerUp + 1);
    if (levelBlocks[b].powerUp != powerUp) editLevelChanged = 1;
    levelBlocks[b].powerUp = powerUp;
    drawPlayfield();
}

enum { TOUCH_DOWN, TOUCH_MOVE };

// The block under the stylus is picked up (stylus down), erased (stylus move) or, with a
// power-up selected, given that power-up.
void touchLevel(int how) {
    int b = blockAt(stylusX, stylusY);
    if (b < 0 || b >= levelBlockCount) return;
    if (editPowerUp >= 0) {
        if (editPowerUp < POWERUP_KINDS) givePowerUp(b);
        else drawPlayfield();
        return;
    }
    if (how == TOUCH_DOWN) {
        const BlockRecord r = levelBlocks[b];
        if (!validDescription(r.type)) return;
        editBlock = r.type;
        editGrabX = stylusX - r.x;
        editGrabY = stylusY - r.y;
        editPickedUp = r;
        destroyBlock(b);
        editDragging = 1;
    } else {
        destroyBlock(b);
        editLevelChanged = 1;
    }
    drawPlayfield();
}

// The palettes as drawPlayfield lays them out. A block description under (sx, sy) is taken up
// and counts as a hit (a later one that also holds the point wins); a power-up icon under it
// is selected without counting.
int paletteTest(int sx, int sy) {
    int hit = -1;
    int px = 0, py = 300;
    int rowLimit = screenWidth() - 50;
    for (int t = 0; t < blockDescriptionCount; t++) {
        const BlockRecord& d = blockDescriptions[t];
        if (px + d.width + 2 > rowLimit) {
            px = 0;
            py -= 22;
        }
        if (px <= sx && sx <= px + d.width && py <= sy && sy <= py + d.height) hit = t;
        px += d.width + 2;
    }
    int ix = 12, iy = py - 12;
    for (int kind = 0; kind < POWERUP_KINDS; kind++) {
        if (ix - 10 <= sx && sx <= ix + 10 && iy - 10 <= sy && sy <= iy + 10) editPowerUp = kind;
        ix += 24;
        if (ix > screenWidth() - 24) {
            ix = 12;
            iy -= 16;
        }
    }
    if (hit < 0) return 0;
    returnPickedUp();
    carry(hit);
    return 1;
}

void stylusDownInput() {
    if (paletteTest(stylusX, stylusY)) return;
    if (editBlock >= 0) placeCarried();
    else touchLevel(TOUCH_DOWN);
}

// A picked-up block is dropped where the stylus is lifted, without its power-up; where it does
// not fit it stays on the stylus.
void stylusUpInput() {
    if (editBlock < 0 || !editDragging) return;
    updateEditSnap();
    if (!carriedBlockFits() || !addBlock(editSnapX, editSnapY, editBlock, 0)) return;
    editLevelChanged = 1;
    editBlock = -1;
    editDragging = 0;
    drawPlayfield();
}

void keyDownInput(int32_t key) {
    if (key != keyBindings[KEY_ACTION1]) return;
    editActionHeld = 1;
    if (editBlock >= 0) {
        placeCarried();
    } else if (editPowerUp >= 0 && editPowerUp < POWERUP_KINDS) {
        int b = blockAt(stylusX, stylusY);
        if (b < 0 || b >= levelBlockCount) return;
        givePowerUp(b);
    }
}

void keyUpInput(int32_t key) {
    if (key == keyBindings[KEY_ACTION1]) {
        editActionHeld = 0;
        if (stylusDown) return;
        returnPickedUp();
        editPowerUp = -1;
        editBlock = -1;
    } else if (key == keyBindings[KEY_LEFT]) {
        if (blockDescriptionCount <= 0) return;
        returnPickedUp();
        int t = editBlock - 1;
        carry(t < 0 ? blockDescriptionCount - 1 : t);
    } else if (key == keyBindings[KEY_RIGHT]) {
        if (blockDescriptionCount <= 0) return;
        returnPickedUp();
        carry((editBlock + 1) % blockDescriptionCount);
    } else if (key == keyBindings[KEY_DOWN]) {
        if (currentLevel > 0) switchLevel(currentLevel - 1);
    } else if (key == keyBindings[KEY_UP]) {
        if (currentLevel < LAST_LEVEL) switchLevel(currentLevel + 1);
    }
}

}  // namespace

void resetLevelEditor() {
    editBlock = -1;
    editPowerUp = -1;
    editGrabX = editGrabY = 0;
    editSnapX = editSnapY = 0;
    editDragging = 0;
    editActionHeld = 0;
    memset(&editPickedUp, 0, sizeof editPickedUp);
    editLevelSavable = 0;
    editLevelOpen = 0;
    editLevelChanged = 0;
    keptAside.clear();
}

int addBlock(int x, int y, int type, int powerUp) {
    if (levelBlockCount >= MAX_LEVEL_BLOCKS || !validDescription(type)) return 0;
    const BlockRecord& d = blockDescriptions[type];
    // Its top in the playfield, as the level loader keeps it; it may reach into the paddle zone.
    if (x < 0 || y < 0 || x + d.width > EDIT_FIELD_WIDTH || y > EDIT_FIELD_HEIGHT) return 0;
    BlockRecord& r = levelBlocks[levelBlockCount++];
    memset(&r, 0, sizeof r);
    r.x = (uint16_t)x;
    r.y = (uint16_t)y;
    r.type = (uint8_t)type;
    r.width = d.width;
    r.height = d.height;
    r.powerUp = (uint16_t)powerUp;
    if (type == 0) indestructibleCount++;
    return 1;
}

void updateEditSnap() {
    // Integer division truncates toward zero, as the grid has always snapped.
    editSnapX = (stylusX - editGrabX) / EDIT_GRID * EDIT_GRID;
    editSnapY = (stylusY - editGrabY) / EDIT_GRID * EDIT_GRID;
}

int carriedBlockFits() {
    if (!validDescription(editBlock) || !collisionMap) return 0;
    const BlockRecord& d = blockDescriptions[editBlock];
    int fieldW = collisionMap->width < EDIT_FIELD_WIDTH ? collisionMap->width : EDIT_FIELD_WIDTH;
    int fieldH = collisionMap->height < EDIT_FIELD_HEIGHT ? collisionMap->height : EDIT_FIELD_HEIGHT;
    if (editSnapX < 0 || editSnapY < 0 || editSnapX + d.width > fieldW || editSnapY > fieldH) return 0;
    if (!blockSheet) return 1;  // no picture: nothing of the sprite is opaque
    for (int i = 0; i < d.width; i++)
        for (int j = 0; j < d.height; j++)
            if (getPixel(blockSheet, d.x + i, d.y + j) != 0 && getPixel(collisionMap, editSnapX + i, editSnapY + j) != 0)
                return 0;
    return 1;
}

void enterEditor() {
    if (gameInProgress == 1) {
        unloadLevel();
        destroySurface(&playfieldImage);
        gameInProgress = 0;
    }
    if (currentLevel > LAST_LEVEL) currentLevel = 0;
    else if (currentLevel < 0) currentLevel = LAST_LEVEL;
    editBlock = -1;
    editPowerUp = -1;
    editActionHeld = 0;
    // A block still carried when the editor was left went back to the level then.
    editDragging = 0;
    openLevel();
    drawPlayfield();
}

void leaveEditor() {
    if (!editLevelOpen) return;  // never entered: nothing of the editor's is loaded
    returnPickedUp();
    saveEditedLevel();
    editLevelOpen = 0;
    unloadLevel();
    destroySurface(&playfieldImage);
}

int updateEditor() { return MODE_EDITOR; }

void renderEditor() {
    if (!backBuffer) return;
    if (playfieldImage) blitCentered(backBuffer, playfieldImage);
    char text[32];
    snprintf(text, sizeof text, "Level %d", currentLevel + 1);
    drawSmallText(backBuffer, text, backBuffer->centerX - 3 * (int)strlen(text), 2, 0xFFFF);
    if (editBlock >= 0) {
        updateEditSnap();
        if (validDescription(editBlock) && blockSheet) {
            const BlockRecord& d = blockDescriptions[editBlock];
            blit(backBuffer, editSnapX, editSnapY, d.width, d.height, blockSheet, d.x, d.y, BLIT_KEYED);
        }
    }
    if (editPowerUp >= 0) drawPowerUpIcon(backBuffer, stylusX, stylusY, updateTick & 31, editPowerUp);
}

void editorInput(int message, int32_t key) {
    switch (message) {
        case WM_LBUTTONDOWN: stylusDownInput(); break;
        case WM_MOUSEMOVE:
            // Painting copies, erasing or handing out power-ups along the path, with Action1 held.
            if (!editActionHeld) break;
            if (editBlock >= 0) placeCarried();
            else touchLevel(TOUCH_MOVE);
            break;
        case WM_LBUTTONUP: stylusUpInput(); break;
        case WM_KEYDOWN: keyDownInput(key); break;
        case WM_KEYUP: keyUpInput(key); break;
        default: break;
    }
}
