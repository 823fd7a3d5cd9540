#include "shell/autoplay.h"

#include <cstdlib>

#include "core/flow_state.h"
#include "gfx/color.h"
#include "gfx/surface.h"
#include "level/playfield.h"
#include "platform/platform.h"
#include "play/balls.h"
#include "play/blocks.h"
#include "play/paddle.h"
#include "play/play_state.h"
#include "play/power_ups.h"
#include "screens/level_select.h"
#include "screens/main_menu.h"
#include "screens/mode_machine.h"
#include "shell/autoplay_human.h"
#include "shell/input.h"
#include "shell/main_loop.h"

namespace {

enum {
    WATCHED_BALLS = 48,      // balls whose flights are foreseen; the rest are left to luck
    LANDING_HORIZON = 900,   // ball steps looked ahead for a landing
    AIM_HORIZON = 420,       // ball steps looked ahead from the paddle for a block
    LOWEST_AIM = 2,          // smaller offsets leave the ball (nearly) vertical
    MORE_BLOCKS_SEEN = 8,    // blocks counted after the first one an aim meets
    MORE_BLOCK_WORTH = 300,  // an aim's worth for each of them
};

enum { FLY_ON, FLY_PADDLE, FLY_BLOCK, FLY_LOST };

// A ball's flight as the player foresees it: the game's own step and bounce arithmetic on a
// copy, without the random unsticking and with the blocks as they stand now.
struct Flight {
    int x, y, vx, vy, speed;  // 1/1024 pixel, as a Ball
    int idleSteps;            // as a Ball: steps since the paddle or a broken block
};

struct Landing {
    int valid;     // the flight comes down to the paddle line within the horizon
    int steps;     // ball steps until then
    int x;         // the ball's pixel column there
    int fineX;     // and its x in 1/1024 pixel, where the bounce starts from
    int vx, vy;    // the velocity it was foreseen from
    int expectX, expectY;  // where the ball should be next tick if the forecast holds
    int paddleRow;         // the paddle's row it was foreseen for
};

int lastTick = -1;
int pressed = 0;
int tapCountdown = 0;
int approachCount = 0;  // paddle bounces planned, to vary the fallback side
Landing landings[WATCHED_BALLS];
int planBall = -1, planX = 0, planSteps = 0, planTarget = 120;
int planBlocks = -1;               // the blocks standing when the aim was last checked
int aimBlockX = -1, aimBlockY = -1;  // the centre of the block the chosen aim meets, if any
int blocksSeen = -1, ticksSinceBreak = 0;  // how long the field has looked the same

void tap(int x, int y) {
    platformPostMessage(WM_LBUTTONDOWN, 1, makeStylusParam(x, y));
    platformPostMessage(WM_LBUTTONUP, 0, makeStylusParam(x, y));
    pressed = 0;
}

void bounce(Flight& f) {
    int n = solidMassAngle(f.x >> 10, f.y >> 10);
    if (n >= 0) bounceVelocity(n, f.speed, f.idleSteps, f.x >> 10, &f.vx, &f.vy);
    f.x += f.vx;
    f.y += f.vy;
}

// The probes' element offsets in the collision map's memory, for the layout they were made for.
struct ProbeOffsets {
    int xStep = 0, yStep = 0;
    int at[8] = {};
};
ProbeOffsets probeOffsets;

// 1 when every probe around (px, py) lies inside the collision map and none of them has red or
// blue, the components the probe loop tests: then a step meets nothing.
int probesClear(int px, int py) {
    const Surface* m = collisionMap;
    if (px < 3 || py < 3 || px + 3 >= m->width || py + 3 >= m->height) return 0;
    if (probeOffsets.xStep != m->xStep || probeOffsets.yStep != m->yStep) {
        probeOffsets.xStep = m->xStep;
        probeOffsets.yStep = m->yStep;
        for (int j = 0; j < 8; j++) probeOffsets.at[j] = PROBE_DX[j] * m->xStep + PROBE_DY[j] * m->yStep;
    }
    const uint16_t* centre = m->origin + px * m->xStep + py * m->yStep;
    unsigned seen = 0;
    for (int j = 0; j < 8; j++) seen |= centre[probeOffsets.at[j]];
    return (seen & 0xF81F) == 0;
}

// One foreseen ball step. With stopAtBlocks a breakable block ends the flight (FLY_BLOCK, its
// index in *block); otherwise the ball bounces off it as it does before breaking it.
int flyStep(Flight& f, int stopAtBlocks, int* block) {
    f.x += f.vx;
    f.y += f.vy;
    f.idleSteps++;
    int px = f.x >> 10, py = f.y >> 10;
    if (px > backBuffer->width || f.x < 0 || f.y < 0 || py > backBuffer->height - 1) return FLY_LOST;
    if (f.vy > 0 && py > paddleY - 3) return FLY_PADDLE;
    if (probesClear(px, py)) return FLY_ON;  // most steps: open space
    int fireball = powerCount[PU_FIREBALL] > 0;
    for (int j = 0; j < 8; j++) {
        int qx = px + PROBE_DX[j], qy = py + PROBE_DY[j];
        int r, g, b;
        unpackColor(getPixel(collisionMap, qx, qy), &r, &g, &b);
        if (r != 0) {
            int hit = blockAt(qx, qy);
            if (hit >= 0 && levelBlocks[hit].type != 0) {
                *block = hit;
                if (stopAtBlocks) return FLY_BLOCK;
                f.idleSteps = 0;
                if (fireball) return FLY_ON;
            }
            bounce(f);
            return FLY_ON;
        }
        if (b != 0) {
            if (g != 0 && sandReachesBottom(qx, qy)) return FLY_LOST;
            bounce(f);
            return FLY_ON;
        }
    }
    return FLY_ON;
}

// Ticks that pass while the balls take this many steps (slow motion skips every other tick,
// fast balls take extra steps), plus what is left of Get Ready.
int ticksFor(int steps) {
    int fast = powerCount[PU_FAST_BALLS];
    int ticks = steps * (powerCount[PU_SLOW_MOTION] > 0 ? 2 : 1) / (1 + fast * fast);
    return ticks + (stateTimer > 0 ? stateTimer / 2 : 0);
}

// The forecast of ball i, kept while the ball flies as foreseen.
const Landing& landingOf(int i) {
    Landing& l = landings[i];
    const Ball& b = balls[i];
    // The paddle line moves with the paddle (it rises out of sand and to its resting row during
    // Get Ready), and the landing with it.
    if (l.vx == b.vx && l.vy == b.vy && l.paddleRow == paddleY && abs(l.expectX - b.x) < 2048 &&
        abs(l.expectY - b.y) < 2048) {
        if (stateTimer <= 0) {
            l.steps--;
            l.expectX += b.vx;
            l.expectY += b.vy;
        }
        if (l.steps > 0) return l;
    }
    Flight f = {b.x, b.y, b.vx, b.vy, b.speed, b.idleSteps};
    l.valid = 0;
    if ((b.y >> 10) >= paddleY + 3) return l;  // past the paddle: lost already
    l.vx = b.vx;
    l.vy = b.vy;
    l.paddleRow = paddleY;
    l.expectX = b.x + (stateTimer <= 0 ? b.vx : 0);
    l.expectY = b.y + (stateTimer <= 0 ? b.vy : 0);
    int block = -1;
    for (int t = 1; t <= LANDING_HORIZON; t++) {
        int r = flyStep(f, 0, &block);
        if (r == FLY_LOST) break;
        if (r == FLY_PADDLE) {
            l.valid = 1;
            l.steps = t;
            l.x = f.x >> 10;
            l.fineX = f.x;
            break;
        }
    }
    return l;
}

// How much the player wants the power-up a block carries: good ones help, harmful ones hurt.
int powerUpWorth(int stored) {
    static const int worth[POWERUP_KINDS] = {
        40,   // homing
        60,   // slow motion
        120,  // ball burst
        80,   // ball fountain
        80,   // split
        60,   // paddle grow
        -80,  // paddle shrink
        -60,  // fast balls
        80,   // bombs
        60,   // chomp
        -80,  // slow paddle
        80,   // laser
        80,   // fireball
        40,   // fast paddle
        -150, // kill balls
        100,  // extra life
        -100, // freeze
        20,   // zone up
        -60,  // zone down
        0,    // reveal
        20,   // crater
        20,   // melt
    };
    int kind = stored - 1;
    return kind >= 0 && kind < POWERUP_KINDS ? worth[kind] : 0;
}

// Ticks until a falling power-up reaches the paddle's catch band, or -1 if it never does.
int catchTicks(const FallingPowerUp& p) {
    int y = p.y, vy = p.vy;
    for (int t = 1; t < 400; t++) {
        y += vy;
        vy += 30;
        int py = y >> 10;
        if (py > collisionMap->height) return -1;
        if (paddleY - 16 < py && py < paddleY + 16) return t;
    }
    return -1;
}

// A harmful power-up would be caught by a paddle standing at x around the given tick.
int harmfulNear(int x, int tick) {
    for (int i = 0; i < fallingCount; i++) {
        const FallingPowerUp& p = fallingPowerUps[i];
        if (powerUpWorth(p.kind + 1) >= 0) continue;
        int t = catchTicks(p);
        if (t >= 0 && abs(t - tick) < 12 && abs((p.x >> 10) - x) < paddleHalfWidth + 10) return 1;
    }
    return 0;
}

// The columns the paddle can slide to along the row it stands on: inside the side walls and
// short of any wall or sand it would run into with its bottom row. Found once per tick.
int paddleLeftmost = 0, paddleRightmost = 0;

void findPaddleRoom() {
    paddleLeftmost = 5 + paddleHalfWidth;
    paddleRightmost = backBuffer->width - 5 - paddleHalfWidth;
    const Surface* m = collisionMap;
    int y = paddleY + 4;
    if (y < 0 || y >= m->height) return;
    for (int x = paddleX - paddleHalfWidth - 1; x >= 0; x--)
        if (x < m->width && getPixel(m, x, y) != 0) {
            if (x + 1 + paddleHalfWidth > paddleLeftmost) paddleLeftmost = x + 1 + paddleHalfWidth;
            break;
        }
    for (int x = paddleX + paddleHalfWidth; x < m->width; x++)
        if (x >= 0 && getPixel(m, x, y) != 0) {
            if (x - paddleHalfWidth < paddleRightmost) paddleRightmost = x - paddleHalfWidth;
            break;
        }
}

int paddleXAllowed(int x) { return x >= paddleLeftmost && x <= paddleRightmost; }

// Where a paddle heading from `from` to `to` at its top speed stands after t ticks.
int columnAfter(int from, int to, int t) {
    int reach = paddleMaxSpeed * t;
    if (to > from + reach) return from + reach;
    if (to < from - reach) return from - reach;
    return to;
}

// Harmful power-ups that cost at least a missed ball: Kill Balls bursts the ball anyway, a
// frozen or crawling paddle mostly misses the ball's next return, a paddle shrunk under 16
// pixels misses ball after ball, and a lowered zone heaps the sand against the side walls,
// where balls sink out of the paddle's reach. Above Easy a lost life does not end those effects.
int worseThanABall(int kind) {
    return kind == PU_KILL_BALLS || kind == PU_SLOW_PADDLE || kind == PU_FREEZE || (difficulty > 1 && kind == PU_ZONE_DOWN) ||
           (kind == PU_PADDLE_SHRINK && paddleHalfWidthTarget - 6 < 8);
}

// Where the paddle stands after t ticks when it heads for `target` and, when `turn` is not
// negative, slides on from tick `turn` at its top speed in direction `dir` (-1 or 1), up to the
// ends of its room: the way it meets a ball and then gets out from under a power-up.
int pathColumn(int target, int turn, int dir, int t) {
    if (turn < 0 || t <= turn) return columnAfter(paddleX, target, t);
    int x = columnAfter(paddleX, target, turn) + dir * paddleMaxSpeed * (t - turn);
    return x < paddleLeftmost ? paddleLeftmost : x > paddleRightmost ? paddleRightmost : x;
}

// 1 when the paddle on that path would catch a harmful power-up (only one worse than a ball
// with `worstOnly`) within `until` ticks (at any time when negative): the ticks each spends in
// the catch band are followed one by one.
int harmfulOnTheWay(int target, int turn, int dir, int until, int worstOnly) {
    int window = paddleHalfWidth + 10;
    for (int i = 0; i < fallingCount; i++) {
        const FallingPowerUp& p = fallingPowerUps[i];
        if (powerUpWorth(p.kind + 1) >= 0 || (worstOnly && !worseThanABall(p.kind))) continue;
        int y = p.y, vy = p.vy, px = p.x >> 10;
        for (int t = 1; t < 400; t++) {
            y += vy;
            vy += 30;
            int py = y >> 10;
            if (py >= paddleY + 16 || py > collisionMap->height || (until >= 0 && t > until)) break;
            if (py > paddleY - 16 && abs(px - pathColumn(target, turn, dir, t)) < window) return 1;
        }
    }
    return 0;
}

// The nearest column to `target` (itself included) where the paddle, in time, meets the ball at
// ballX in ballTicks ticks (no ball when ballTicks is negative), clear of those power-ups: by
// staying there or, with `escape`, by sliding away either way after the hit. -1 when there is
// none. Columns are tried 4 pixels apart and each end of the paddle's room once, since against
// a side wall the way out is often to stay at the wall.
int clearColumn(int target, int ballX, int ballTicks, int until, int worstOnly, int escape) {
    int endTried[2] = {0, 0};
    for (int d = 0; d < collisionMap->width; d += 4)
        for (int side = -1; side <= 1; side += 2) {
            int c = target + side * d;
            if (!paddleXAllowed(c)) {
                int end = c < paddleLeftmost ? 0 : 1;
                if (endTried[end]) continue;
                endTried[end] = 1;
                c = end ? paddleRightmost : paddleLeftmost;
                if (!paddleXAllowed(c)) continue;
            }
            if (ballTicks >= 0 && (abs(c - ballX) > paddleHalfWidth - 2 || abs(c - paddleX) > paddleMaxSpeed * ballTicks))
                continue;
            if (!harmfulOnTheWay(c, -1, 0, until, worstOnly)) return c;
            if (escape && (!harmfulOnTheWay(c, ballTicks, -1, until, worstOnly) ||
                           !harmfulOnTheWay(c, ballTicks, 1, until, worstOnly)))
                return c;
        }
    return -1;
}

// The paddle steps aside from a harmful power-up falling into its way, as long as it can still
// meet the ball that comes down first (at column ballX in ballTicks ticks; ballTicks negative
// when none does): best clear for good, else meeting the ball and sliding away after the hit.
// When it cannot, it meets the ball and takes a lesser one, or lets the ball go for one worse
// than a ball, or for any harmful one while other balls are in play (a freeze among many balls
// loses them all). Where no column is clear for good it meets the ball, clear until the hit.
int dodgeHarmful(int target, int ballX, int ballTicks) {
    if (ballTicks >= 0 && abs(ballX - paddleX) > paddleHalfWidth - 2 + paddleMaxSpeed * ballTicks)
        ballTicks = -1;  // out of reach already
    if (!harmfulOnTheWay(target, -1, 0, -1, 0)) return target;
    int c = clearColumn(target, ballX, ballTicks, -1, 0, 0);
    if (c >= 0 || ballTicks < 0) return c >= 0 ? c : target;
    if ((c = clearColumn(target, ballX, ballTicks, -1, 0, 1)) >= 0) return c;
    int worstOnly = ballCount > 1 ? 0 : 1;
    if (worstOnly && (c = clearColumn(target, ballX, ballTicks, -1, 1, 1)) >= 0) return c;
    if ((c = clearColumn(target, 0, -1, -1, worstOnly, 0)) >= 0) return c;
    if ((c = clearColumn(target, ballX, ballTicks, ballTicks, 0, 0)) >= 0) return c;
    return target;
}

// 1 when sand under a paddle at column x stands within a few pixels of the zone's top: sand
// settling there would lift the paddle against the top and crush the balls.
int crushRisk(int x) {
    const Surface* m = collisionMap;
    int y = m->height - zoneHeight + 8;
    if (y < 0 || y >= m->height) return 0;
    for (int k = -paddleHalfWidth; k < paddleHalfWidth; k += 2) {
        int px = x + k;
        if (px >= 0 && px < m->width && getPixel(m, px, y) == SAND_COLOR) return 1;
    }
    return 0;
}

// The column nearest x the paddle can reach without standing over sand that could crush it.
int saferColumn(int x) {
    for (int d = 0; d < collisionMap->width; d += 4) {
        if (paddleXAllowed(x - d) && !crushRisk(x - d)) return x - d;
        if (paddleXAllowed(x + d) && !crushRisk(x + d)) return x + d;
    }
    return x;
}

// What a ball does after it meets a block, flying on from there until it comes down: how many
// other blocks it meets on the way (up to MORE_BLOCKS_SEEN), and 1 in *outOfReach when it comes
// down where the paddle cannot meet it: into sand heaped against a side wall, or beside the room
// the sand leaves the paddle.
int moreBlocksMet(Flight f, int first, int* outOfReach) {
    int block = -1, met[MORE_BLOCKS_SEEN], count = 0;
    *outOfReach = 0;
    bounce(f);
    for (int t = 1; t <= AIM_HORIZON; t++) {
        int r = flyStep(f, 0, &block);
        if (block >= 0 && block != first && count < MORE_BLOCKS_SEEN) {
            int known = 0;
            for (int k = 0; k < count; k++) known |= met[k] == block;
            if (!known) met[count++] = block;
        }
        block = -1;
        if (r == FLY_LOST) {
            *outOfReach = 1;
            break;
        }
        if (r == FLY_PADDLE) {
            int x = f.x >> 10, reach = paddleHalfWidth - 2;
            *outOfReach = x < paddleLeftmost - reach || x > paddleRightmost + reach;
            break;
        }
    }
    return count;
}

// Worth of the flight that leaves the paddle with offset m from a ball hitting it at fineX
// (1/1024 pixel: half a pixel decides whether a small block far away is met); the block it
// meets first in *meets, or -1.
int aimWorth(int fineX, int m, int* meets) {
    Flight f;
    f.idleSteps = 0;
    f.speed = balls[planBall].speed - (int16_t)paddleVelY;
    int low = (difficulty + 4) * 375, high = (difficulty + 4) * 750;
    if (f.speed < low) f.speed = low;
    if (f.speed > high) f.speed = high;
    int a = (m + 90) * 3;
    f.vx = (f.speed * cosTable[a]) >> 8;
    f.vy = (f.speed * sinTable[a]) >> 8;
    normalizeVelocity(f.speed, &f.vx, &f.vy);
    f.x = fineX + f.vx;
    f.y = (paddleY - 6) * 1024;
    int block = -1;
    *meets = -1;
    for (int t = 1; t <= AIM_HORIZON; t++) {
        int r = flyStep(f, 1, &block);
        if (r == FLY_BLOCK) {
            *meets = block;
            // What a block carries counts only while the playfield shows it.
            int carried = blockPowerUpsShown() ? powerUpWorth(levelBlocks[block].powerUp) : 0;
            // A flight that goes on to meet more blocks (behind a row, along a gap) saves trips.
            int outOfReach = 0, more = moreBlocksMet(f, block, &outOfReach);
            return 10000 - 8 * t + 20 * carried + MORE_BLOCK_WORTH * more - (outOfReach ? 4000 : 0);
        }
        if (r == FLY_LOST) return -10000;
        if (r == FLY_PADDLE) return 1000 + 10 * abs(m);  // back to the paddle: still in play
    }
    return 500;
}

// Keeps where the block an aim meets stands (its centre), to know when it is gone.
void noteAimBlock(int block) {
    aimBlockX = aimBlockY = -1;
    if (block < 0 || block >= levelBlockCount) return;
    aimBlockX = levelBlocks[block].x + levelBlocks[block].width / 2;
    aimBlockY = levelBlocks[block].y + levelBlocks[block].height / 2;
}

// Picks the paddle column for the ball landing at fineX in `ticks` ticks: the offset that sends
// the ball at a block soonest, never straight up, within the paddle's reach.
int aimedPaddleX(int fineX, int ticks) {
    int x = fineX >> 10;
    int scale = paddleHalfWidth > 20 ? paddleHalfWidth : 20;
    int reach = paddleMaxSpeed * (ticks - 1);
    int span = paddleHalfWidth - 2;  // hitting the last pixels risks a miss
    if (span < 1) span = 1;
    int worth[41], column[41], usable[41], meets[41];
    for (int m = -20; m <= 20; m++) {
        int k = m + 20;
        usable[k] = 0;
        // The offset nearest the centre that gives m.
        int off = m * scale / 20;
        if (abs(m) < LOWEST_AIM || abs(off) > span || off * 20 / scale != m) continue;
        column[k] = x - off;
        if (!paddleXAllowed(column[k]) || abs(column[k] - paddleX) > reach) continue;
        usable[k] = 1;
        worth[k] = aimWorth(fineX, m, &meets[k]) - (harmfulNear(column[k], ticks) ? 3000 : 0) -
                   (crushRisk(column[k]) ? 3000 : 0);
    }
    int best = -1, bestWorth = -(1 << 30);
    for (int k = 0; k <= 40; k++) {
        if (!usable[k]) continue;
        // Neighbours count a little: a plan that still works one pixel off is the safer one.
        int left = k > 0 && usable[k - 1] ? worth[k - 1] : worth[k];
        int right = k < 40 && usable[k + 1] ? worth[k + 1] : worth[k];
        int w = worth[k] + (left + right) / 4;
        if (worth[k] < 5000) w += ((k - 20 > 0) == (approachCount & 1)) ? 50 : 0;  // vary the idle side
        if (w > bestWorth) {
            bestWorth = w;
            best = k;
        }
    }
    // No block has broken for a while although aims were foreseen to hit one (a pixel off at
    // the paddle misses a small block far away) or none was: the same approaches would come
    // back the same way, so each one tries another of the offsets, those foreseen to hit first.
    // After 20 s they take turns, 5 s each, with any offset: a foreseen hit that misses (the
    // only one there is, say) would miss the same way each time.
    if (best >= 0 && ticksSinceBreak > 600) {
        int anyOffset = ticksSinceBreak > 1200 && (ticksSinceBreak / 300) % 2;
        int hitting = worth[best] >= 5000 && !anyOffset, count = 0;
        for (int k = 0; k <= 40; k++) count += usable[k] && (!hitting || worth[k] >= 5000);
        int pick = (approachCount * 7) % count;
        for (int k = 0; k <= 40; k++)
            if (usable[k] && (!hitting || worth[k] >= 5000) && pick-- == 0) {
                noteAimBlock(meets[k]);
                return column[k];
            }
    }
    if (best >= 0) {
        noteAimBlock(meets[best]);
        return column[best];
    }
    // Out of reach for any aim: the nearest place that still meets the ball.
    noteAimBlock(-1);
    int target = x;
    if (target < paddleX - span) target = x + span;
    else if (target > paddleX + span) target = x - span;
    return target;
}

// A good power-up the paddle can catch on its way, or -1.
int catchablePowerUp(int ballTicks, int ballColumn, int* column) {
    int best = -1, bestWorth = 0;
    for (int i = 0; i < fallingCount; i++) {
        const FallingPowerUp& p = fallingPowerUps[i];
        int w = powerUpWorth(p.kind + 1);
        int t = catchTicks(p);
        if (w <= bestWorth || t < 0) continue;
        int px = p.x >> 10, window = paddleHalfWidth + 5;
        int c = ballColumn < px - window ? px - window : ballColumn > px + window ? px + window : ballColumn;
        if (!paddleXAllowed(c)) continue;
        if (abs(c - paddleX) > paddleMaxSpeed * t) continue;
        if (ballTicks >= 0 && (t > ballTicks || abs(ballColumn - c) > paddleMaxSpeed * (ballTicks - t))) continue;
        best = i;
        bestWorth = w;
        *column = c;
    }
    return best;
}

// Where the paddle waits: as low as a zone without power-ups would let it, for the most time to
// reach a ball, but above the highest sand in the zone, which it cannot move into sideways.
int restingRow() {
    const Surface* m = collisionMap;
    int row = m->height - (85 - 7 * difficulty);
    int zoneTop = m->height - zoneHeight;
    // Every tick: the rows are read straight from memory (outside the map there is no sand).
    for (int y = zoneTop < 0 ? 0 : zoneTop; y < row + 8 && y < m->height; y++) {
        const uint16_t* line = m->origin + y * m->yStep;
        for (int x = 0; x < m->width; x += 2)
            if (line[x * m->xStep] == SAND_COLOR) return y - 8 < row ? y - 8 : row;
    }
    return row;
}

// The paddle heads for 12 pixels above the stylus (and never above its zone).
void pointAt(int column) {
    int32_t at = makeStylusParam(column, restingRow() + 12);
    platformPostMessage(pressed ? WM_MOUSEMOVE : WM_LBUTTONDOWN, 1, at);
    pressed = 1;
}

void steer() {
    if (platformOptions.autoplayHuman) {
        planTarget = humanPaddleColumn(planTarget);
        pointAt(planTarget);
        return;
    }
    findPaddleRoom();
    if (levelBlockCount != blocksSeen) {
        blocksSeen = levelBlockCount;
        ticksSinceBreak = 0;
    } else {
        ticksSinceBreak++;
    }
    // The watched ball that comes down first.
    int chosen = -1, chosenTicks = 1 << 30;
    for (int i = 0; i < ballCount && i < WATCHED_BALLS; i++) {
        const Landing& l = landingOf(i);
        if (!l.valid) continue;
        int t = ticksFor(l.steps);
        if (t < chosenTicks) {
            chosenTicks = t;
            chosen = i;
        }
    }
    int target = planTarget;
    if (chosen >= 0) {
        const Landing& l = landings[chosen];
        // A new landing (not the same one a tick nearer) calls for a new aim, and so does the
        // loss of the block the aim meets: the aim is chosen as the ball leaves the paddle, and
        // the block the ball is on its way to break would otherwise stay its target once gone.
        int aimGone = 0;
        if (levelBlockCount != planBlocks) {
            planBlocks = levelBlockCount;
            aimGone = aimBlockX >= 0 && blockAt(aimBlockX, aimBlockY) < 0;
        }
        if (chosen != planBall || l.x != planX || l.steps != planSteps || aimGone) {
            // A new approach: another ball, another column, or the same ball foreseen afresh
            // after a bounce (a ball on a closed path comes back to the very same column).
            if (chosen != planBall || abs(l.x - planX) > 1 || l.steps > planSteps + 1) approachCount++;
            planBall = chosen;
            planX = l.x;
            planTarget = aimedPaddleX(l.fineX, chosenTicks);
        }
        planSteps = l.steps - (stateTimer <= 0 ? 1 : 0);
        target = planTarget;
    } else if (ballCount > 0) {
        target = saferColumn(balls[0].x >> 10);
    }
    int column = 0;
    if (catchablePowerUp(chosen >= 0 ? chosenTicks : -1, target, &column) >= 0) target = column;
    target = dodgeHarmful(target, chosen >= 0 ? landings[chosen].x : 0, chosen >= 0 ? chosenTicks : -1);
    pointAt(target);
}

int highestUnlockedLevel() {
    int row = difficulty >= 1 && difficulty <= DIFFICULTY_COUNT ? difficulty - 1 : 0;
    int level = 0;
    for (int i = 0; i < LEVEL_COUNT; i++)
        if (unlockedLevels[row][i] || cheatUnlockAllLevels) level = i;
    return level;
}

}  // namespace

void resetAutoplay() {
    lastTick = -1;
    pressed = 0;
    tapCountdown = 0;
    approachCount = 0;
    for (Landing& l : landings) l = Landing();
    planBall = -1;
    planX = planSteps = 0;
    planTarget = 120;
    planBlocks = aimBlockX = aimBlockY = -1;
    blocksSeen = -1;
    ticksSinceBreak = 0;
    resetHumanPlay();
}

void autoplayStep() {
    if (updateTick == lastTick || nextMode != currentMode) return;
    lastTick = updateTick;
    if (currentMode == MODE_PLAY) {
        steer();
        return;
    }
    // Menus: a tap every half second, as a patient player would.
    if (++tapCountdown < 30) return;
    tapCountdown = 0;
    switch (currentMode) {
        case MODE_MAIN_MENU: tap(120, menuRowTop(gameInProgress ? 0 : 1) + 12); break;
        case MODE_LEVEL_SELECT: {
            int x, y;
            levelCellCentre(highestUnlockedLevel(), &x, &y);
            tap(x, y);
            break;
        }
        case MODE_GAME_OVER: tap(120, 160); break;
        case MODE_ENTER_NAME: tap(200, 315); break;    // DONE
        case MODE_HIGH_SCORES: tap(230, 310); break;   // the back button
        default: break;
    }
}
