#include "shell/autoplay_human.h"

#include "core/flow_state.h"
#include "gfx/surface.h"
#include "play/balls.h"
#include "play/paddle.h"
#include "play/play_state.h"

namespace {

enum {
    SEEN_BALLS = 8,   // balls a player keeps an eye on
    LATE = 12,        // ticks between what happens and what the player acts on (200 ms)
    GAUGE = 4,        // ticks over which the player judges a ball's motion
    HISTORY = LATE + GAUGE + 1,
    LOOK_AHEAD = 600, // ticks a flight is followed forward
    WALL_LEFT = 8,    // ball centres bounce off the side walls here, as a player judges them
};

// The balls' pixel positions on the screen, one row per tick, oldest overwritten.
struct Seen {
    int count;
    int x[SEEN_BALLS], y[SEEN_BALLS];
};
Seen history[HISTORY];
int seenTicks = 0;

const Seen& seenAgo(int ticks) { return history[(seenTicks - 1 - ticks + 2 * HISTORY) % HISTORY]; }

// Where a ball seen at (x, y) moving (vx, vy) per GAUGE ticks crosses the paddle line after
// `ahead` ticks of flight, reflected at the side walls; -1 if it is not on its way down.
int landingColumn(int x, int y, int vx, int vy, int ahead, int* ticks) {
    if (vy <= 0) return -1;
    int left = WALL_LEFT, right = collisionMap->width - WALL_LEFT;
    int fx = x * GAUGE, fy = y * GAUGE;  // in 1/GAUGE pixel
    for (int t = 1; t <= LOOK_AHEAD; t++) {
        fx += vx;
        fy += vy;
        if (fx < left * GAUGE) {
            fx = 2 * left * GAUGE - fx;
            vx = -vx;
        } else if (fx > right * GAUGE) {
            fx = 2 * right * GAUGE - fx;
            vx = -vx;
        }
        if (fy >= (paddleY - 3) * GAUGE) {
            *ticks = t - ahead;
            return fx / GAUGE;
        }
    }
    return -1;
}

}  // namespace

void resetHumanPlay() {
    seenTicks = 0;
    for (Seen& s : history) s = Seen();
}

int humanPaddleColumn(int idleColumn) {
    Seen& now = history[seenTicks % HISTORY];
    now.count = ballCount < SEEN_BALLS ? ballCount : SEEN_BALLS;
    for (int i = 0; i < now.count; i++) {
        now.x[i] = balls[i].x >> 10;
        now.y[i] = balls[i].y >> 10;
    }
    seenTicks++;
    if (seenTicks < HISTORY) return idleColumn;
    const Seen& late = seenAgo(LATE);
    const Seen& before = seenAgo(LATE + GAUGE);
    int best = -1, bestTicks = 1 << 30;
    for (int i = 0; i < late.count && i < before.count; i++) {
        int vx = late.x[i] - before.x[i], vy = late.y[i] - before.y[i];
        // During Get Ready the ball waits and its aiming line shows where it will go.
        if (stateTimer > 0 && i < ballCount) {
            vx = balls[i].vx * GAUGE / 1024;
            vy = balls[i].vy * GAUGE / 1024;
        }
        // A jump further than a ball flies is another ball taking the slot: not judged yet.
        if (vx > 8 * GAUGE || vx < -8 * GAUGE || vy > 8 * GAUGE || vy < -8 * GAUGE) continue;
        int ticks = 0;
        int column = landingColumn(late.x[i], late.y[i], vx, vy, LATE, &ticks);
        if (column >= 0 && ticks > -LATE && ticks < bestTicks) {
            bestTicks = ticks;
            best = column;
        }
    }
    // No aiming: the paddle moves only until the ball should land on its inner half, and meets
    // it at least a quarter of the half-width off the middle, as a hand never hits the exact
    // middle twice. While no ball comes down the paddle stays where it is.
    int slack = paddleHalfWidth / 2, least = paddleHalfWidth / 4;
    if (best < 0) return paddleX;
    int off = paddleX - best;
    if (off > slack) off = slack;
    if (off < -slack) off = -slack;
    if (off >= 0 && off < least) off = least;
    if (off < 0 && off > -least) off = -least;
    return best + off;
}
