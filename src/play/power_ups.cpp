/*
 * Keeps the falling and the active power-ups. A drop enters fallingPowerUps, the update moves it
 * with growing speed, and a catch by the paddle passes its kind to applyPowerUp, which scores,
 * sounds and adds an activeEffects entry. Both lists are packed arrays with a count and no lasting
 * order, since a removal moves the last entry into the gap. powerCount tallies the active entries
 * by kind, so entries must come and go through applyPowerUp and removeEffect to keep the two in
 * step.
 */
#include "play/power_ups.h"

#include "core/flow_state.h"
#include "core/loop_state.h"
#include "gfx/surface.h"
#include "level/playfield.h"
#include "play/paddle.h"
#include "play/play_state.h"
#include "play/play_stats.h"
#include "sound/mixer.h"

FallingPowerUp fallingPowerUps[MAX_FALLING_POWERUPS];
int fallingCount;
ActiveEffect activeEffects[MAX_ACTIVE_EFFECTS];
int effectCount;

namespace {

struct KindRule {
    int score;
    int sound;      // sample slot, 0 for none
    int longQueue;  // started with the ten-voice limit
    int duration;   // age at which an entry ends
    int doubled;    // "Max Power-up" doubles the duration
};

// Indexed directly by kind, so the rows must stay in the order of the PU_ numbers.
const KindRule kindRules[POWERUP_KINDS] = {
    {100, 5, 0, 300, 1},     // homing
    {100, 5, 0, 300, 1},     // slow motion
    {1000, 2, 1, 255, 1},    // ball burst
    {100, 8, 1, 32, 1},      // ball fountain
    {100, 5, 0, 700, 1},     // split
    {50, 3, 0, 2000, 1},     // paddle grow
    {-200, 4, 0, 2000, 1},   // paddle shrink
    {100, 5, 0, 500, 1},     // fast balls
    {100, 5, 0, 129, 1},     // bombs
    {100, 0, 0, 5, 0},       // chomp
    {-200, 4, 0, 2000, 0},   // slow paddle
    {100, 5, 0, 300, 1},     // laser
    {100, 5, 0, 1000, 1},    // fireball
    {50, 3, 0, 2000, 1},     // fast paddle
    {-1000, 2, 1, 1, 0},     // kill balls
    {100, 1, 0, 1, 0},       // extra life
    {-200, 2, 1, 300, 1},    // freeze
    {100, 3, 0, 2000, 1},    // zone up
    {-200, 4, 0, 2000, 0},   // zone down
    {100, 5, 0, 3000, 1},    // reveal
    {100, 5, 0, 1, 0},       // crater
    {100, 5, 0, 1, 0},       // melt
};

}  // namespace

int powerUpDuration(int kind) {
    if (kind < 0 || kind >= POWERUP_KINDS) return 1;
    const KindRule& r = kindRules[kind];
    // With cheatMaxPowerUp at 1, homing lasts 600 instead of 300, while chomp stays at 5.
    return r.doubled ? r.duration * (1 + cheatMaxPowerUp) : r.duration;
}

void resetPowerUps() {
    fallingCount = 0;
    effectCount = 0;
}

void dropPowerUp(int x, int y, int kind) {
    if (fallingCount >= MAX_FALLING_POWERUPS || kind < 0 || kind >= POWERUP_KINDS) return;
    // The fall starts at 500/1024, about half a pixel per update. A full list ignores the drop.
    fallingPowerUps[fallingCount++] = FallingPowerUp{x * 1024, y * 1024, 0, 500, kind, 0};
}

void updateFallingPowerUps() {
    for (int i = 0; i < fallingCount;) {
        FallingPowerUp& f = fallingPowerUps[i];
        f.x += f.vx;
        f.y += f.vy;
        f.frame++;
        // Speed grows after the move, so the steps are 500, 530, 560 and so on; ten updates cover
        // 6350/1024, about 6 pixels.
        f.vy += 30;
        int x = f.x >> 10, y = f.y >> 10;
        // One that has fallen past the bottom is lost, even if the paddle slides under it now.
        if (y > collisionMap->height) {
            // The last entry takes this slot and i stays put, so the moved entry still gets its
            // update in this pass.
            fallingPowerUps[i] = fallingPowerUps[--fallingCount];
            continue;
        }
        int dx = x - paddleX < 0 ? paddleX - x : x - paddleX;
        // With paddleHalfWidth at 20, the icon is caught up to 27 pixels to either side and 15
        // above or below.
        if (paddleY - 16 < y && y < paddleY + 16 && dx < paddleHalfWidth + 8) {
            // f refers to slot i, which the next line overwrites, so the kind is copied out first.
            int kind = f.kind;
            fallingPowerUps[i] = fallingPowerUps[--fallingCount];
            playStats.powerUpsCaught++;
            applyPowerUp(kind);
            if (kind == PU_BALL_BURST) startVoiceExtra(11, 0);
            continue;
        }
        i++;
    }
}

void applyPowerUp(int kind) {
    if (kind < 0 || kind >= POWERUP_KINDS) return;
    const KindRule& r = kindRules[kind];
    score += r.score;
    if (r.sound) {
        if (r.longQueue) startVoiceExtra(r.sound, 0);
        else playSample(r.sound);
    }
    // A full list costs only the effect, as score and sound were already given. The tally rises
    // only with an entry, so removeEffect can undo it one for one.
    if (effectCount < MAX_ACTIVE_EFFECTS) {
        activeEffects[effectCount++] = ActiveEffect{kind, 0};
        powerCount[kind]++;
    }
    if (kind == PU_BALL_BURST) shakeAmount = 16;
    // A second overlapping reveal raises the tally to 2 and needs no redraw.
    if (kind == PU_REVEAL && powerCount[PU_REVEAL] == 1) drawPlayfield();
}

void removeEffect(int i) {
    if (i < 0 || i >= effectCount) return;
    int kind = activeEffects[i].kind;
    powerCount[kind]--;
    if (kind == PU_REVEAL && powerCount[PU_REVEAL] == 0) drawPlayfield();
    // After this, slot i may hold a different entry, so a loop that removes at i must look at i
    // again.
    activeEffects[i] = activeEffects[--effectCount];
}

int findEffect(int kind) {
    for (int i = 0; i < effectCount; i++)
        if (activeEffects[i].kind == kind) return i;
    return -1;
}

void dropHarmfulEffects() {
    static const int harmful[] = {PU_PADDLE_SHRINK, PU_SLOW_PADDLE, PU_ZONE_DOWN, PU_FREEZE, PU_FAST_BALLS};
    // Difficulty 1 gives one pass, 2 and above none. A pass takes one entry per kind, so stacked
    // ones remain.
    for (int n = 0; n < 2 - difficulty; n++)
        for (int kind : harmful)
            if (powerCount[kind] > 0) {
                int i = findEffect(kind);
                if (i >= 0) removeEffect(i);
            }
}

void drawPowerUps() {
    for (int i = 0; i < fallingCount; i++)
        drawPowerUpIcon(backBuffer, fallingPowerUps[i].x >> 10, fallingPowerUps[i].y >> 10, fallingPowerUps[i].frame & 31,
                        fallingPowerUps[i].kind);
    // Icons stand 16 pixels apart from y 12 down, so entry 3 sits at 60.
    for (int l = 0; l < effectCount; l++) drawPowerUpIcon(backBuffer, 12, 12 + 16 * l, activeEffects[l].age & 31, activeEffects[l].kind);
}
