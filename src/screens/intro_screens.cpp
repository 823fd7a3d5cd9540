#include "screens/intro_screens.h"

#include <cstring>

#include "core/console.h"
#include "core/flow_state.h"
#include "core/game_clock.h"
#include "core/input_state.h"
#include "core/loop_state.h"
#include "gfx/blit.h"
#include "gfx/color.h"
#include "gfx/display.h"
#include "gfx/font.h"
#include "gfx/image.h"
#include "gfx/surface.h"
#include "level/settings.h"
#include "platform/platform.h"
#include "play/play_state.h"
#include "screens/mode_machine.h"
#include "sound/mixer.h"
#include "sound/sample_bank.h"

int logoCounter;
int introCounter;
// In performance counter ticks, taken again by stepCounter whenever a screen's counter is still 0.
int64_t introStartTime;
int mouthCounter;

namespace {

Surface* companyLogo;
Surface* technologyLogo;
Surface* introPicture;
Surface* blackScreen;
Surface* monkeyPicture;
Surface* monkeyMouth;
Surface* fontPictures[2];  // kept for the whole run, like the fonts that use them

enum { LOAD_POINT = 280, INTRO_END = 550 };
// The splash's sting, in a slot the game leaves free; loaded with the other effects.
enum { SAMPLE_SPLASH_CHIME = 21 };

const char* loadingText = "...Loading...";

void destroyIfLoaded(Surface** s) {
    if (*s) destroySurface(s);
}

// The shared step: count to the loading point, wait there until two whole seconds have passed
// since the first update (or while the stylus is held), then count on to the end.
// Returns 1 when the counter has passed the end.
int stepCounter(int* n, void (*loadBefore)(), void (*loadAfter)()) {
    if (*n == 0) introStartTime = gameCounter();
    if (loadBefore && *n == LOAD_POINT) loadBefore();
    int64_t now = gameCounter();
    if (*n <= LOAD_POINT || (now - introStartTime) / ticksPerSecond >= 2 || stylusDown == 1) *n += 10;
    if (loadAfter && *n == LOAD_POINT) loadAfter();
    return *n > INTRO_END;
}

void drawLoadingText(int grey) {
    // Small text is laid out at 6 pixels a character, so 3 per character is half the width: the 13
    // characters here start at 120 - 39 = 81.
    drawSmallText(backBuffer, loadingText, 120 - 3 * (int)strlen(loadingText), 280, packColor(grey, grey, grey));
}

void blitWhole(Surface* s, int x, int y, int mode, int param) {
    if (s) blit(backBuffer, x, y, s->width, s->height, s, 0, 0, mode, param);
}

void logoLoading() {
    static const struct {
        int slot;
        const char* file;
    } effects[] = {
        {10, "cleep2.raw"}, {13, "fearme1.raw"}, {14, "electron.raw"}, {12, "scoreup.raw"}, {1, "generalsfx8.raw"},
        {2, "generalsfx48.raw"}, {6, "DESTROY.raw"}, {3, "maximize03.raw"}, {4, "minimize3.raw"}, {7, "chomp.raw"},
        {8, "fizz.raw"}, {9, "doh.raw"}, {5, "zwiff.raw"}, {SAMPLE_SPLASH_CHIME, "chime.raw"},
    };
    for (const auto& e : effects) loadSample(e.file, e.slot, GROUP_EFFECTS);
    if (!loadSettings()) {
        consoleLog(1, "[WARNING] Unable to load settings. Setting defaults.\n");
        resetSettings();
    }
    if (platformOptions.difficulty) overrideDifficulty(platformOptions.difficulty);
}

void imageLoading() {
    // The two font pictures are loaded with the gamma table built for 80 instead of the current
    // setting. The current value is saved first and its table rebuilt before the sprite sheets
    // load, so the order of these calls matters.
    int previousGamma = gammaValue;
    buildGammaTable(80);
    loadImage("c_tickertape.png", &fontPictures[0]);
    loadFont(fontPictures[0], FONT_TICKERTAPE, 30);
    loadImage("c_neopolitical.png", &fontPictures[1]);
    loadFont(fontPictures[1], FONT_NEOPOLITICAL, 18);
    buildGammaTable(previousGamma);
    loadImage("sprites.png", &spriteSheet);
    loadImage("icons.png", &iconSheet);
    loadImage("power-ups.png", &powerUpSheet);
    loadSampleDoubled("coolcat.raw", 15, GROUP_MUSIC);
    loadSampleDoubled("scream.raw", 11, GROUP_EFFECTS);
    setLoopToEnd(15);
}

// Loads nothing in spite of its place in stepCounter: sample 20 was loaded by enterMonkeyIntro and
// is started here at the loading point.
void monkeyLoading() { playSample(20); }

}  // namespace

void resetIntroScreens() {
    logoCounter = introCounter = 0;
    introStartTime = 0;
    mouthCounter = 0;
    destroyIfLoaded(&companyLogo);
    destroyIfLoaded(&technologyLogo);
    destroyIfLoaded(&introPicture);
    destroyIfLoaded(&blackScreen);
    destroyIfLoaded(&monkeyPicture);
    destroyIfLoaded(&monkeyMouth);
    destroyIfLoaded(&fontPictures[0]);
    destroyIfLoaded(&fontPictures[1]);
    destroyIfLoaded(&spriteSheet);
    destroyIfLoaded(&iconSheet);
    destroyIfLoaded(&powerUpSheet);
}

int introFade(int n) {
    // The two slopes are cut off at 255, which gives a plateau: 100 gives 100, 255 to 300 give
    // 255, 310 gives 245, and 560 gives -5, held to 0.
    int a = n <= 300 ? n : 555 - n;
    return a < 0 ? 0 : a > 255 ? 255 : a;
}

// --- The company and technology logos; loads the effects and the settings. -----------------

void enterLogoIntro() {
    loadImage("kqlogo.png", &companyLogo);
    loadImage("tulvar.png", &technologyLogo);
    logoCounter = 0;
}

void leaveLogoIntro() {
    destroyIfLoaded(&companyLogo);
    destroyIfLoaded(&technologyLogo);
}

int logoIntroBeforeLoading(int steps) { return logoCounter + 10 * (steps - 1) < LOAD_POINT; }

int updateLogoIntro() { return stepCounter(&logoCounter, nullptr, logoLoading) ? MODE_IMAGE_INTRO : MODE_LOGO_INTRO; }

void renderLogoIntro() {
    int n = logoCounter, a = introFade(n);
    // f runs from -20 at n = 0 to 14 - 20 = -6 at n = 230. The upper logo's centre so rises from y
    // 130 to 116 while the lower one's sinks from 200 to 214.
    int f = (n < 230 ? n : 230) / 16 - 20;  // the logos move 14 pixels apart while fading in
    clearSurface(backBuffer);
    if (companyLogo)
        blitWhole(companyLogo, 120 - companyLogo->width / 2, 160 - 50 - f - companyLogo->height / 2, BLIT_ALPHA, a);
    int techHeight = technologyLogo ? technologyLogo->height : 0;
    int t = 160 + f + 60 - techHeight / 2;
    if (technologyLogo) blitWhole(technologyLogo, 120 - technologyLogo->width / 2, t, BLIT_ALPHA, a);
    int grey = packColor(a / 16, a / 16, a / 16);
    drawSmallText(backBuffer, "Built on", 120 - 3 * 8, t - 9, grey);
    drawSmallText(backBuffer, "Technology", 120 - 3 * 10, t + techHeight + 4, grey);
    drawSmallText(backBuffer, loadingText, 120 - 3 * (int)strlen(loadingText), 280, grey);
}

// --- The splash picture; loads the fonts, the sprite sheets and the first music. -----------

void enterImageIntro() {
    loadImage("zvintro.png", &introPicture);
    introCounter = 0;
}

void leaveImageIntro() { destroyIfLoaded(&introPicture); }

int updateImageIntro() {
    // The splash opens with a sting, at the effects' volume: the settings are loaded by now.
    if (introCounter == 0) playSample(SAMPLE_SPLASH_CHIME);
    return stepCounter(&introCounter, imageLoading, nullptr) ? MODE_MONKEY_INTRO : MODE_IMAGE_INTRO;
}

void renderImageIntro() {
    int a = introFade(introCounter);
    clearSurface(backBuffer);
    if (introPicture)
        blitWhole(introPicture, backBuffer->centerX - introPicture->centerX, backBuffer->centerY - introPicture->centerY,
                  BLIT_ALPHA, a);
    drawLoadingText(a / 8);
}

// --- The monkey, who talks while a sound plays. --------------------------------------------

void enterMonkeyIntro() {
    blackScreen = createSurface(backBuffer->width, backBuffer->height);
    loadSampleDoubled("monkey.raw", 20, GROUP_EFFECTS);
    loadImage("monkey.png", &monkeyPicture);
    loadImage("monkeym.png", &monkeyMouth);
    introCounter = 0;
}

void leaveMonkeyIntro() {
    destroyIfLoaded(&monkeyPicture);
    destroyIfLoaded(&monkeyMouth);
    destroyIfLoaded(&blackScreen);
    startVoice(15, 1);  // the title music begins as the main menu opens
}

int updateMonkeyIntro() {
    if (!stepCounter(&introCounter, monkeyLoading, nullptr)) return MODE_MONKEY_INTRO;
    pendingTrack = 0;
    if (platformOptions.startLevel >= 0) {
        // --start-level: straight into a new game, as a tap in the level select would.
        currentLevel = platformOptions.startLevel;
        // The option is used up here, so the start level applies once.
        platformOptions.startLevel = -1;
        return MODE_NEW_GAME;
    }
    return MODE_MAIN_MENU;
}

void renderMonkeyIntro() {
    int a = introFade(introCounter);
    if (blackScreen) blitCentered(backBuffer, blackScreen);
    int px = 0, py = 0;
    if (monkeyPicture) {
        px = backBuffer->centerX - monkeyPicture->centerX;
        py = backBuffer->centerY - monkeyPicture->centerY;
        blitWhole(monkeyPicture, px, py, BLIT_ALPHA, a);
    }
    // The counter gains 2 a frame while any voice plays and loses 1 a frame in silence. The mouth
    // shows above 4, so from 0 it appears on the third frame; after a count of 40 it stays for
    // another 35 silent frames.
    if (voiceCount > 0) mouthCounter += 2;
    else if (mouthCounter > 0) mouthCounter--;
    if (mouthCounter > 4 && monkeyMouth) {
        // The mouth's rectangle is filled first, then the mouth is blended with the same weight as
        // the monkey, so the two fade together.
        blit(backBuffer, px + 104, py + 128, monkeyMouth->width, monkeyMouth->height, monkeyMouth, 0, 0, BLIT_FILL, 0);
        blitWhole(monkeyMouth, px + 104, py + 128, BLIT_ALPHA, a);
    }
    drawLoadingText(a / 8);
}
