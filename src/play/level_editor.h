// The level editor: blocks taken from a palette of the level's block types and placed on a
// 5-pixel grid, blocks of the level picked up, moved and erased, power-ups given to blocks. The
// level, if it was edited, is saved when the editor switches to another level and when it is left.
#pragma once

#include <cstdint>

#include "level/block_record.h"

enum {
    EDIT_GRID = 5,
    // Blocks have their top-left corner in the 240 x 240 playfield above the paddle zone; like
    // the level loader, the editor lets a block's lower part reach into the zone.
    EDIT_FIELD_WIDTH = 240,
    EDIT_FIELD_HEIGHT = 240,
};

extern int editBlock;       // description carried by the stylus, -1 for none
extern int editPowerUp;     // power-up kind selected in the palette, -1 for none
extern int editGrabX;       // point of the carried block under the stylus
extern int editGrabY;
extern int editSnapX;       // where the carried block would go, on the grid
extern int editSnapY;
extern int editDragging;    // 1 while the carried block is one picked up from the level
extern int editActionHeld;  // 1 while Action1 is held
// The block picked up from the level, as it was: it goes back there if it leaves the stylus
// without being dropped.
extern BlockRecord editPickedUp;
// 0 when the level was opened without block descriptions: every block of its file was dropped
// at load, and saving would write the level away.
extern int editLevelSavable;
// 1 from the editor's opening of a level to its leaving.
extern int editLevelOpen;
// 1 once the level opened in this visit has been edited; only then is it saved.
extern int editLevelChanged;

void resetLevelEditor();
void enterEditor();
// Saves the level if it was edited in this visit, and unloads it.
void leaveEditor();
// Nothing moves in the editor; the mode stays.
int updateEditor();
void renderEditor();
// key is the sign-extended key code for key messages, the message's lParam for the stylus.
void editorInput(int message, int32_t key);

// Appends a block with its description's size. 0, and nothing added, when the store is full,
// the type has no description, or the block sticks out at the sides or its top lies outside
// the playfield.
int addBlock(int x, int y, int type, int powerUp);
// Where the carried block would go for the current stylus position (editSnapX, editSnapY).
void updateEditSnap();
// 1 when the carried block fits at (editSnapX, editSnapY): its top in the playfield, and every
// opaque pixel of its sprite over free space of the collision map.
int carriedBlockFits();
