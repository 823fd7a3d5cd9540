// Playfield drawing: playfieldImage rebuilt from the background and the blocks, the blocks'
// marks stamped into collisionMap, and the lives row or the editor's grid and palettes.
#pragma once

struct Surface;

void drawPlayfield();
// 1 when play shows the power-ups the blocks carry: the See-Power-ups cheat or the reveal
// power-up (the editor always shows them).
int blockPowerUpsShown();
// Draws a power-up kind's icon centred on (x, y) with its glow; dim 0..31 weakens the glow.
// The glow follows the screen shake and the icon moves against it. Unknown kinds draw nothing.
void drawPowerUpIcon(Surface* dst, int x, int y, int dim, int kind);
// The icon in the middle of the 30 x 30 area at (x, y), its glow pulsing with updateTick.
void drawPulsingPowerUpIcon(Surface* dst, int x, int y, int kind);
