#include "shell/autoplay.h"

#include <cmath>

#include "platform/platform.h"
#include "play/balls.h"
#include "play/paddle.h"
#include "play/play_state.h"
#include "screens/flow_state.h"
#include "screens/main_menu.h"
#include "screens/mode_machine.h"
#include "shell/input.h"
#include "shell/main_loop.h"

namespace {

int lastTick = -1;
int pressed = 0;
int tapCountdown = 0;

void tap(int x, int y) {
    platformPostMessage(WM_LBUTTONDOWN, 1, makeStylusParam(x, y));
    platformPostMessage(WM_LBUTTONUP, 0, makeStylusParam(x, y));
    pressed = 0;
}

// The x the paddle should take so that the ball leaves towards the nearest breakable block.
int aimedPaddleX(const Ball& ball) {
    int bx = ball.x >> 10;
    int best = -1, bestDistance = 1 << 30;
    for (int i = 0; i < levelBlockCount; i++) {
        const BlockRecord& b = levelBlocks[i];
        if (b.type == 0) continue;
        int cx = b.x + b.width / 2, cy = b.y + b.height / 2;
        int d = (cx - bx) * (cx - bx) + (cy - paddleY) * (cy - paddleY);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    if (best < 0) return bx;
    const BlockRecord& b = levelBlocks[best];
    // Leaving at 3m degrees off vertical needs the ball m/20 of the half-width off centre.
    double degrees = atan2((double)(b.x + b.width / 2 - bx), (double)(paddleY - b.y)) * 57.3;
    int m = (int)(degrees / 3);
    if (m > 15) m = 15;
    if (m < -15) m = -15;
    int scale = paddleHalfWidth > 20 ? paddleHalfWidth : 20;
    return bx - m * scale / 20;
}

void steer() {
    // The lowest ball on its way down; else the lowest ball.
    int chosen = -1;
    for (int pass = 0; pass < 2 && chosen < 0; pass++)
        for (int i = 0; i < ballCount; i++)
            if ((pass == 1 || balls[i].vy > 0) && (chosen < 0 || balls[i].y > balls[chosen].y)) chosen = i;
    int x = chosen >= 0 ? aimedPaddleX(balls[chosen]) : 120;
    int32_t at = makeStylusParam(x, paddleY + 12);  // the paddle heads for 12 pixels above the stylus
    platformPostMessage(pressed ? WM_MOUSEMOVE : WM_LBUTTONDOWN, 1, at);
    pressed = 1;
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
            int level = highestUnlockedLevel();
            tap(24 * (level % 10) + 12, 57 + 24 * (level / 10) + 12);
            break;
        }
        case MODE_GAME_OVER: tap(120, 160); break;
        case MODE_ENTER_NAME: tap(200, 315); break;    // DONE
        case MODE_HIGH_SCORES: tap(230, 310); break;   // the back button
        default: break;
    }
}
