#include "screens/options_screen.h"

#include "core/flow_state.h"
#include "core/input_state.h"
#include "core/loop_state.h"
#include "core/mode_request.h"
#include "gfx/blit.h"
#include "gfx/display.h"
#include "gfx/font.h"
#include "gfx/image.h"
#include "gfx/surface.h"
#include "level/level_file.h"
#include "level/settings.h"
#include "platform/platform.h"
#include "play/play_state.h"
#include "screens/backgrounds.h"
#include "screens/high_scores.h"
#include "screens/mode_machine.h"
#include "sound/mixer.h"
#include "sound/sample_bank.h"

Surface* optionsWindow;

namespace {

Surface* optionsBackground;  // "bg.png"

// Window coordinates of the two knob rows and of the knob's left edge at volume 0; at 255 it
// stands 127 pixels further right.
enum { EFFECTS_KNOB_Y = 72, MUSIC_KNOB_Y = 103, KNOB_LEFT = 11 };

// Settings loaded from a file are taken as stored; the window shows only what it can.
void correctShownSettings() {
    if (difficulty < 1 || difficulty > DIFFICULTY_COUNT) difficulty = 1;
    if (hintsEnabled != 0) hintsEnabled = 1;
}

const char* difficultyLabel() {
    switch (difficulty) {
        case 2: return "Difficulty: Meduim";
        case 3: return "Difficulty: Hard";
        case 4: return "Difficulty: Insane";
        default: return "Difficulty: Easy";
    }
}

// Both sliders follow the stylus along their rows, wherever it is across.
void moveSliders(int wx, int wy) {
    int u = stylusX - wx - KNOB_LEFT, v = stylusY - wy - EFFECTS_KNOB_Y;
    if (v > 0 && v < 18) setGroupVolume(GROUP_EFFECTS, 2 * u);
    if (v - 31 > 0 && v - 31 < 18) {
        setGroupVolume(GROUP_MUSIC, 2 * u);
        // The music fade scales this value, so it keeps the clamped volume the group took.
        musicVolume = getGroupVolume(GROUP_MUSIC);
    }
}

// The next difficulty, 4 wrapping to 1. A paused game cannot carry over into another difficulty.
void changeDifficulty() {
    difficulty = difficulty + 1 > DIFFICULTY_COUNT ? 1 : difficulty + 1;
    keepChosenDifficulty();
    loadHighScores(difficulty);
    if (gameInProgress == 1) {
        unloadLevel();
        destroySurface(&playfieldImage);
        gameInProgress = 0;
    }
}

int inside(int x, int y, int left, int top, int right, int bottom) { return x > left && x < right && y > top && y < bottom; }

void tap(int wx, int wy) {
    int x = stylusX, y = stylusY;
    if (inside(x, y, wx + 144, wy + 4, wx + 195, wy + 21)) nextMode = MODE_MAIN_MENU;
    if (inside(x, y, wx + 10, wy + 125, wx + 137, wy + 152)) nextMode = MODE_CONTROLS;
    if (y > wy + 30 && y < wy + 43) hintsEnabled = hintsEnabled ? 0 : 1;
    if (inside(x, y, wx + 10, wy + 153, wx + 197, wy + 168)) changeDifficulty();
    playSample(SAMPLE_CLICK);
}

}  // namespace

void resetOptionsScreen() {
    destroySurface(&optionsWindow);
    destroySurface(&optionsBackground);
}

void optionsWindowOrigin(int* wx, int* wy) {
    int w = optionsWindow ? optionsWindow->width : OPTIONS_FALLBACK_W;
    int h = optionsWindow ? optionsWindow->height : OPTIONS_FALLBACK_H;
    *wx = 120 - w / 2;
    *wy = 150 - h / 2;
}

void enterOptions() {
    loadImage("bg.png", &optionsBackground);
    loadImage("optionsWin.png", &optionsWindow);
    scrollY = 0;
    // The music plays at full level here, any cross-fade cut short, so the slider is heard as set.
    musicLevel = 255;
    setGroupVolume(GROUP_MUSIC, musicVolume * 255 / 255);
    requestedTrack = currentTrack = pendingTrack;
}

void leaveOptions() {
    destroySurface(&optionsBackground);
    destroySurface(&optionsWindow);
}

void updateOptions() { stepBackgroundPhase(optionsBackground); }

void renderOptions() {
    int wx, wy;
    optionsWindowOrigin(&wx, &wy);
    drawScrollingBackground(optionsBackground);

    if (optionsWindow && optionsWindow->height > OPTIONS_KNOB_H) {
        int knobY = optionsWindow->height - OPTIONS_KNOB_H;
        blit(backBuffer, wx, wy, optionsWindow->width, knobY, optionsWindow, 0, 0, BLIT_COPY);
        blit(backBuffer, wx + KNOB_LEFT + getGroupVolume(GROUP_EFFECTS) / 2, wy + EFFECTS_KNOB_Y, OPTIONS_KNOB_W,
             OPTIONS_KNOB_H, optionsWindow, 0, knobY, BLIT_COPY);
        blit(backBuffer, wx + KNOB_LEFT + getGroupVolume(GROUP_MUSIC) / 2, wy + MUSIC_KNOB_Y, OPTIONS_KNOB_W,
             OPTIONS_KNOB_H, optionsWindow, 0, knobY, BLIT_COPY);
    }

    correctShownSettings();
    drawText(backBuffer, difficultyLabel(), wx + 12, wy + 165, FONT_NEOPOLITICAL);
    drawText(backBuffer, hintsEnabled ? "Helpful Hints: ON" : "Helpful Hints: OFF", wx + 14, wy + 40,
             FONT_NEOPOLITICAL);
}

void optionsInput(int message, int32_t) {
    int wx, wy;
    optionsWindowOrigin(&wx, &wy);
    if (message == WM_LBUTTONDOWN || (message == WM_MOUSEMOVE && stylusDown == 1)) {
        moveSliders(wx, wy);
    } else if (message == WM_LBUTTONUP) {
        // A tap can come before the first frame has corrected what the settings file held.
        correctShownSettings();
        tap(wx, wy);
    }
}
