/*
 * Routes entering, leaving, updating, drawing and input to the functions of the screen a mode
 * number names. An update returns the mode to run next, while input asks for a change by setting
 * nextMode; currentMode tells which screen has really been entered. Input first passes rules
 * shared by the screens and only then reaches the screen itself. initGame must run before the
 * first pass, as it fills the shared tables and requests the logo screen.
 */
#include "screens/mode_machine.h"

#include <cmath>

#include "core/flow_state.h"
#include "core/input_state.h"
#include "core/loop_state.h"
#include "core/mode_request.h"
#include "gfx/screenshot.h"
#include "platform/platform.h"
#include "play/level_editor.h"
#include "play/particles.h"
#include "play/play_modes.h"
#include "screens/backgrounds.h"
#include "screens/controls_screen.h"
#include "screens/exit_screen.h"
#include "screens/game_over.h"
#include "screens/high_scores.h"
#include "screens/intro_screens.h"
#include "screens/level_select.h"
#include "screens/main_menu.h"
#include "screens/name_entry.h"
#include "screens/options_screen.h"
#include "screens/scroll_page.h"
#include "sound/sample_bank.h"

// Only raised here, on the key press; the handling of the pause lies with the caller.
int suspendRequested;

void resetModeMachine() {
    updateTick = 0;
    suspendRequested = 0;
    resetIntroScreens();
    resetMainMenu();
    resetHighScores();
    resetExitScreen();
    resetScrollPage();
    resetGameOverScreen();
    resetNameEntry();
    resetOptionsScreen();
    resetControlsScreen();
    resetLevelEditor();
}

// Loads what a screen needs. MODE_NEW_GAME has no case because its work is done in its update.
void enterMode(int mode) {
    switch (mode) {
        case MODE_LOGO_INTRO: enterLogoIntro(); break;
        case MODE_IMAGE_INTRO: enterImageIntro(); break;
        case MODE_MONKEY_INTRO: enterMonkeyIntro(); break;
        case MODE_MAIN_MENU: enterMainMenu(); break;
        case MODE_LEVEL_SELECT: enterLevelSelect(); break;
        case MODE_LEVEL_START: enterLevelStart(); break;
        case MODE_PLAY: enterPlay(); break;
        case MODE_LEVEL_DONE: enterLevelDone(); break;
        case MODE_GAME_OVER: enterGameOverScreen(); break;
        case MODE_ENTER_NAME: enterNameEntry(); break;
        case MODE_HIGH_SCORES: enterHighScores(); break;
        case MODE_OPTIONS: enterOptions(); break;
        case MODE_CONTROLS: enterControls(); break;
        case MODE_SCROLL_PAGE: enterScrollPage(); break;
        case MODE_EDITOR: enterEditor(); break;
        case MODE_EXIT: enterExitScreen(); break;
        default: break;
    }
}

// Releases what enterMode's screen loaded. Starting, playing and finishing a level have no case,
// so the level and playfield survive a trip to the main menu and the game can be resumed.
void leaveMode(int mode) {
    switch (mode) {
        case MODE_LOGO_INTRO: leaveLogoIntro(); break;
        case MODE_IMAGE_INTRO: leaveImageIntro(); break;
        case MODE_MONKEY_INTRO: leaveMonkeyIntro(); break;
        case MODE_MAIN_MENU: leaveMainMenu(); break;
        case MODE_LEVEL_SELECT: leaveLevelSelect(); break;
        case MODE_GAME_OVER: leaveGameOverScreen(); break;
        case MODE_ENTER_NAME: leaveNameEntry(); break;
        case MODE_HIGH_SCORES: leaveHighScores(); break;
        case MODE_OPTIONS: leaveOptions(); break;
        case MODE_CONTROLS: leaveControls(); break;
        case MODE_SCROLL_PAGE: leaveScrollPage(); break;
        case MODE_EDITOR: leaveEditor(); break;
        case MODE_EXIT: leaveExitScreen(); break;
        default: break;
    }
}

int updateMode(int mode) {
    // Must stay ahead of the switch: screens test updateTick for their timing, such as the
    // thumbnails on every fourth tick, and should see the new count.
    updateMusic(mode);  // counts updateTick first, then steps the music cross-fade
    switch (mode) {
        case MODE_LOGO_INTRO: return updateLogoIntro();
        case MODE_IMAGE_INTRO: return updateImageIntro();
        case MODE_MONKEY_INTRO: return updateMonkeyIntro();
        // These updates return nothing, so the mode is handed back unchanged; the menu leaves
        // through nextMode when a row is tapped.
        case MODE_MAIN_MENU: updateMainMenu(); return mode;
        case MODE_LEVEL_SELECT: return updateLevelSelect();
        case MODE_NEW_GAME: return updateNewGame();
        case MODE_LEVEL_START: return updateLevelStart();
        case MODE_PLAY: return updatePlay();
        case MODE_LEVEL_DONE: return updateLevelDone();
        case MODE_GAME_OVER: return updateGameOverScreen();
        case MODE_ENTER_NAME: return updateNameEntry();
        case MODE_OPTIONS: updateOptions(); return mode;
        case MODE_SCROLL_PAGE: return updateScrollPage();
        case MODE_EDITOR: return updateEditor();
        // Modes without an update of their own, such as the high scores, stay until input changes
        // nextMode.
        default: return mode;
    }
}

namespace {

int isIntro(int mode) { return mode == MODE_LOGO_INTRO || mode == MODE_IMAGE_INTRO || mode == MODE_MONKEY_INTRO; }

// Asked both when drawing the button and when testing a tap, so a screen added here gets the two
// together.
int hasBackButton(int mode) {
    return mode == MODE_OPTIONS || mode == MODE_CONTROLS || mode == MODE_HIGH_SCORES || mode == MODE_SCROLL_PAGE ||
           mode == MODE_EDITOR;
}

}  // namespace

int renderMode(int mode, int) {
    switch (mode) {
        case MODE_LOGO_INTRO: renderLogoIntro(); break;
        case MODE_IMAGE_INTRO: renderImageIntro(); break;
        case MODE_MONKEY_INTRO: renderMonkeyIntro(); break;
        case MODE_MAIN_MENU: renderMainMenu(); break;
        case MODE_LEVEL_SELECT: renderLevelSelect(); break;
        case MODE_PLAY: renderPlay(); break;
        case MODE_GAME_OVER: renderGameOverScreen(); break;
        case MODE_ENTER_NAME: renderNameEntry(); break;
        case MODE_HIGH_SCORES: renderHighScores(); break;
        case MODE_OPTIONS: renderOptions(); break;
        case MODE_CONTROLS: renderControls(); break;
        case MODE_SCROLL_PAGE: renderScrollPage(); break;
        case MODE_EDITOR: renderEditor(); break;
        case MODE_EXIT: renderExitScreen(); break;
        // A mode without a case draws nothing and leaves the back buffer as it was.
        default: break;
    }
    // The back button goes over everything else of its screens (the editor draws nothing
    // without a back buffer).
    if (hasBackButton(mode) && backBuffer) drawBackButton();
    return mode;
}

void modeInput(int message, uint32_t wParam, int32_t key) {
    (void)wParam;
    // key holds a key code only for key messages. For the stylus it holds packed coordinates,
    // which could equal a key code by chance, so the key rules below test this first.
    int keyMessage = message == WM_KEYDOWN || message == WM_KEYUP;

    // Rules that hold on every screen, in order; the first that matches ends the call.
    if (keyMessage && key == VK_LWIN) return;
    // The controls screen is left out so that it receives these keys itself. Elsewhere the press
    // acts and the release is swallowed too, so no screen sees half of the pair.
    if (keyMessage && nextMode != MODE_CONTROLS &&
        (key == keyBindings[KEY_SCREENSHOT] || key == keyBindings[KEY_SUSPEND])) {
        if (message == WM_KEYDOWN) {
            if (key == keyBindings[KEY_SCREENSHOT]) saveScreenshot();
            else suspendRequested = 1;
        }
        return;
    }
    // Works on the requested mode, not the entered one: a first release during play asks for the
    // main menu, and a second one before the menu is entered already asks for the exit screen. The
    // intros ignore the key.
    if (message == WM_KEYUP && key == keyBindings[KEY_ESCAPE] && !isIntro(nextMode) && nextMode != MODE_EXIT &&
        nextMode != MODE_CONTROLS) {
        nextMode = nextMode == MODE_MAIN_MENU ? MODE_EXIT : MODE_MAIN_MENU;
        return;
    }
    // The tap ends here, so the screen below the button never gets it as well.
    if (message == WM_LBUTTONUP && hasBackButton(nextMode) && inBackButtonCorner(stylusX, stylusY)) {
        nextMode = MODE_MAIN_MENU;
        return;
    }

    // A screen that has been asked for but not yet entered has loaded nothing: its input is
    // dropped until the pass that enters it.
    if (nextMode != currentMode) return;

    // The intros and the level start and level done modes have no case and take no input through
    // here.
    switch (nextMode) {
        case MODE_MAIN_MENU: mainMenuInput(message, key); break;
        case MODE_LEVEL_SELECT: levelSelectInput(message, key); break;
        case MODE_PLAY: playInput(message, key); break;
        case MODE_GAME_OVER: gameOverScreenInput(message, key); break;
        case MODE_ENTER_NAME: nameEntryInput(message, key); break;
        case MODE_HIGH_SCORES: highScoresInput(message, key); break;
        case MODE_OPTIONS: optionsInput(message, key); break;
        case MODE_CONTROLS: controlsInput(message, key); break;
        case MODE_SCROLL_PAGE: scrollPageInput(message, key); break;
        case MODE_EDITOR: editorInput(message, key); break;
        case MODE_EXIT: exitScreenInput(message); break;
        default: break;
    }
}

void initGame() {
    for (int i = 0; i < 360; i++) {
        // 57.3 is about the number of degrees in a radian, so the index is an angle in whole
        // degrees. Values are scaled by 256 and cut towards zero: cosTable[0] is 256, but
        // sinTable[90] is 255 because 90 / 57.3 falls just short of a right angle.
        double r = i / 57.3;
        sinTable[i] = (int)(sin(r) * 256);
        cosTable[i] = (int)(cos(r) * 256);
    }
    fillExplosionFrames();
    // Only requests the first screen; its pictures are loaded when enterMode runs for it.
    nextMode = MODE_LOGO_INTRO;
    static const char* tracks[MUSIC_TRACK_COUNT] = {"coolcat.raw",   "claudioa.raw",      "percmysterya.raw",
                                                    "burningloveb.raw", "slowbassorgan.raw", "spacemonkey.raw"};
    for (int i = 0; i < MUSIC_TRACK_COUNT; i++) musicTracks[i] = tracks[i];
    // -1 lies outside the track indexes and means no track. The end of the monkey screen sets
    // pendingTrack to 0, the first name in the list.
    requestedTrack = pendingTrack = currentTrack = -1;
    // The developer overlay stays on only when the command line asks for it.
    overlayDisabled = platformOptions.overlay ? 0 : 1;
}

void shutdownGame() {}
