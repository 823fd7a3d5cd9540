/*
 * Closes a finished game and decides where the player goes next. Entering frees the level, ranks
 * the score and plays the matching sound; each update then moves the background and each frame
 * draws the result. The first accepted release leads to name entry for a ranked score, otherwise
 * to the main menu. Each ranking goes through findScoreRank, which also reloads the shared
 * highScoreTable for the current difficulty.
 */
#include "screens/game_over.h"

#include <cstdio>
#include <cstring>

#include "core/flow_state.h"
#include "core/input_state.h"
#include "core/loop_state.h"
#include "core/mode_request.h"
#include "gfx/color.h"
#include "gfx/display.h"
#include "gfx/font.h"
#include "gfx/image.h"
#include "gfx/surface.h"
#include "level/level_file.h"
#include "platform/platform.h"
#include "play/play_state.h"
#include "screens/backgrounds.h"
#include "screens/high_scores.h"
#include "screens/mode_machine.h"
#include "sound/mixer.h"
#include "sound/sample_bank.h"

namespace {

Surface* gameOverBackground;  // "bg.png"

enum { SAMPLE_HIGH_SCORE = 1, SAMPLE_NO_HIGH_SCORE = 2 };

void drawCentred(const char* text, int y, int slot) {
    // 120 is the middle of a 240-pixel screen: a text 100 wide starts at 70.
    drawText(backBuffer, text, 120 - textWidth(text, slot) / 2, y, slot);
}

int isSteeringKey(int32_t key) {
    // Compares with the current bindings, so keys changed on the control screen are followed.
    return key == keyBindings[KEY_UP] || key == keyBindings[KEY_DOWN] || key == keyBindings[KEY_LEFT] ||
           key == keyBindings[KEY_RIGHT];
}

}  // namespace

void resetGameOverScreen() {
    if (gameOverBackground) destroySurface(&gameOverBackground);
}

void enterGameOverScreen() {
    // The flag is cleared at the end of this function, so entering again without a new game does
    // not unload the level twice.
    if (gameInProgress == 1) {
        unloadLevel();
        if (playfieldImage) destroySurface(&playfieldImage);
        stylusCursorEnabled = 1;
    }
    loadImage("bg.png", &gameOverBackground);
    // A stylus still down from play must not count as a tap when it is lifted here. Without one,
    // a flag left over from play (its release may have come before this screen was entered)
    // must not swallow the first real tap.
    stylusHeldFromTap = stylusDown == 1;
    // A score outside the table gives HIGH_SCORE_RANKS, which matches no row when the table is
    // drawn.
    highScoreHighlight = findScoreRank(score, difficulty);
    playSample(highScoreHighlight < HIGH_SCORE_RANKS ? SAMPLE_HIGH_SCORE : SAMPLE_NO_HIGH_SCORE);
    gameInProgress = 0;
}

void leaveGameOverScreen() {
    if (gameOverBackground) destroySurface(&gameOverBackground);
}

int updateGameOverScreen() {
    stepBackgroundPhase(gameOverBackground);
    return MODE_GAME_OVER;
}

void renderGameOverScreen() {
    drawScrollingBackground(gameOverBackground);
    drawCentred("Game Over", 40, FONT_TICKERTAPE);
    char text[32];
    snprintf(text, sizeof text, "Score %d", score);
    drawCentred(text, 80, FONT_TICKERTAPE);
    // Ranked on every frame from the file itself.
    if (findScoreRank(score, difficulty) < HIGH_SCORE_RANKS) {
        const char* notice = "You have a high score!!";
        drawTextColored(backBuffer, notice, 120 - textWidth(notice, FONT_NEOPOLITICAL) / 2, 160, FONT_NEOPOLITICAL,
                        packColor(0, 31, 31));
    }
    const char* prompt = "Tap to continue";
    drawSmallText(backBuffer, prompt, 120 - 3 * (int)strlen(prompt), 320 - 25, packColor(31, 31, 0));
}

void gameOverScreenInput(int message, int32_t key) {
    // Steering keys are often still down when the last ball is lost, so their release must not
    // skip the screen.
    if (message == WM_KEYUP && isSteeringKey(key)) return;
    if (message != WM_KEYUP && message != WM_LBUTTONUP) return;
    // The first release to get this far, stylus or other key, only clears the flag; the next one
    // continues.
    if (stylusHeldFromTap == 1) {
        stylusHeldFromTap = 0;
        return;
    }
    // Ranked again just before the choice, so the next screen and the highlight rest on the file
    // as it is now.
    highScoreHighlight = findScoreRank(score, difficulty);
    if (highScoreHighlight < HIGH_SCORE_RANKS) {
        nextMode = MODE_ENTER_NAME;
        playSample(SAMPLE_HIGH_SCORE);
    } else {
        playSample(SAMPLE_NO_HIGH_SCORE);
        nextMode = MODE_MAIN_MENU;
    }
    pendingTrack = 0;
}
