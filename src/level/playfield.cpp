/*
 * Composes the visible playfield in layers: background first, then each stored block with its
 * power-up icon, then either the lives row or the editor's grid and palettes. The same pass stamps
 * each block's outline into collisionMap, which is only added to here, never cleared, so marks
 * from earlier calls remain. The icon routines take any destination surface and are also usable on
 * their own.
 */
#include "level/playfield.h"

#include "core/flow_state.h"
#include "core/game_progress.h"
#include "core/loop_state.h"
#include "core/mode_request.h"
#include "gfx/blit.h"
#include "gfx/surface.h"
#include "level/block_descriptions.h"
#include "level/level_state.h"

namespace {

int screenWidth() { return backBuffer ? backBuffer->width : 240; }

// Lines start at 20, leaving the top and left edges bare; where two lines cross, the pixel is
// brightened twice.
void drawEditorGrid() {
    Surface* p = playfieldImage;
    for (int x = 20; x < p->width; x += 20)
        for (int y = 0; y < p->height; y++) brightenPixel(p, x, y, 5);
    for (int y = 20; y < p->height; y += 20)
        for (int x = 0; x < p->width; x++) brightenPixel(p, x, y, 5);
}

// Block types in rows filling upward from y 300; returns the y of the last row.
int drawBlockPalette() {
    // A row wraps when the next block and its 2-pixel gap would pass the limit. On a 240-wide
    // screen the limit is 190, so 20-wide blocks sit at x 0, 22, up to 154, eight to a row.
    int px = 0, py = 300;
    int rowLimit = screenWidth() - 50;
    for (int i = 0; i < blockDescriptionCount; i++) {
        const BlockRecord& d = blockDescriptions[i];
        if (px + d.width + 2 > rowLimit) {
            px = 0;
            py -= 22;
        }
        for (int x = px - 2; x <= px + d.width + 1; x++)
            for (int y = py - 2; y <= py + d.height + 1; y++) setPixel(playfieldImage, x, y, 0);
        blit(playfieldImage, px, py, d.width, d.height, blockSheet, d.x, d.y, BLIT_KEYED);
        px += d.width + 2;
    }
    return py;
}

void drawPowerUpPalette(int lastRowY) {
    // Positions are icon centres, hence the 12 for half of the 24-pixel glow. At width 240 the
    // centres run from 12 to 204, nine to a row. Rows are 16 apart, the icon's height, so only the
    // glows overlap.
    int px = 12, py = lastRowY - 12;
    for (int kind = 0; kind < POWERUP_KINDS; kind++) {
        drawPowerUpIcon(playfieldImage, px, py, 0, kind);
        px += 24;
        if (px > screenWidth() - 24) {
            px = 12;
            py -= 16;
        }
    }
}

void drawLivesRow() {
    if (!spriteSheet) return;
    // Runs leftward from the right edge, each sprite fainter by 4. The alpha test ends the row at
    // 32 sprites: i = 31 gives 131, i = 32 would give 127.
    for (int i = 0; i < lives && 255 - 4 * i >= 128; i++)
        blit(playfieldImage, collisionMap->width - 7 * i - 9, 1, 7, 7, spriteSheet, 0, 32, BLIT_ALPHA, 255 - 4 * i);
}

}  // namespace

int blockPowerUpsShown() { return cheatSeePowerUps == 1 || powerCount[PU_REVEAL] > 0; }

void drawPlayfield() {
    // Only a loaded level has a playfield; a level whose pictures failed to load draws what it has.
    if (!playfieldImage || !backgroundImage || !collisionMap || !blockSheet) return;
    blitCentered(playfieldImage, backgroundImage);
    int editing = nextMode == MODE_EDITOR;
    int showPowerUps = editing || blockPowerUpsShown();
    for (int i = 0; i < levelBlockCount; i++) {
        const BlockRecord& r = levelBlocks[i];
        // loadLevel drops records without a description; the editor only places known types.
        if (r.type >= blockDescriptionCount) continue;
        const BlockRecord& d = blockDescriptions[r.type];
        blit(playfieldImage, r.x, r.y, r.width, r.height, blockSheet, d.x, d.y, BLIT_KEYED);
        // powerUp stores the kind plus one, with 0 for none: a value of 3 draws kind 2.
        if (r.powerUp != 0 && showPowerUps)
            drawPowerUpIcon(playfieldImage, r.x + r.width / 2, r.y + r.height / 2, 0, r.powerUp - 1);
        blit(collisionMap, r.x, r.y, r.width, r.height, blockSheet, d.x, d.y, BLIT_SILHOUETTE, BLOCK_MARK_COLOR);
    }
    if (editing) {
        // The grid goes first so that the palettes cover it; the block palette's top row then
        // places the power-ups above it.
        drawEditorGrid();
        drawPowerUpPalette(drawBlockPalette());
        return;
    }
    drawLivesRow();
}

void drawPowerUpIcon(Surface* dst, int x, int y, int dim, int kind) {
    if (!powerUpSheet || kind < 0 || kind >= POWERUP_KINDS) return;
    // The glow is added before the icon so the icon lies on top. For kind 2 the glow comes from
    // (48, 48), the icon from (52, 4) and its mask from (52, 28).
    blit(dst, x + shakeX - 12, y + shakeY - 12, 24, 24, powerUpSheet, 24 * kind, 48, BLIT_ADD, -(dim & 31));
    blitMasked(dst, x - shakeX - 8, y - shakeY - 8, 16, 16, powerUpSheet, 24 * kind + 4, 4, powerUpSheet,
               24 * kind + 4, 28);
}

// The dimming climbs from 0 to 31 and then drops straight back to 0, so the glow fades gradually
// and returns at once.
void drawPulsingPowerUpIcon(Surface* dst, int x, int y, int kind) {
    drawPowerUpIcon(dst, x + 15, y + 15, updateTick & 31, kind);
}
