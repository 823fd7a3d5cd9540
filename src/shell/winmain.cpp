// The life of the game process: start-up, the main loop, and the exit sequence.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "core/console.h"
#include "core/random.h"
#include "gfx/blit.h"
#include "gfx/color.h"
#include "gfx/display.h"
#include "gfx/image.h"
#include "gfx/png_codec.h"
#include "gfx/surface.h"
#include "level/file_replace.h"
#include "level/settings.h"
#include "platform/platform.h"
#include "screens/intro_screens.h"
#include "screens/mode_machine.h"
#include "shell/input.h"
#include "shell/main_loop.h"
#include "shell/overlay.h"
#include "shell/replay.h"
#include "shell/present_log.h"
#include "shell/report.h"
#include "shell/window.h"
#include "sound/mixer.h"
#include "sound/sample_bank.h"

namespace {

void saveShot(const char* path) {
    if (!backBuffer) fprintf(stderr, "zapblok: no shot %s: nothing is drawn yet\n", path);
    else if (!saveSurfacePng(backBuffer, path)) fprintf(stderr, "zapblok: cannot write %s\n", path);
}

void showLoadingPicture() {
    Surface* loading = nullptr;
    loadImage("loading.png", &loading);
    if (!loading) return;
    blit(backBuffer, backBuffer->centerX - loading->centerX, backBuffer->centerY - loading->centerY - 30, loading->width,
         loading->height, loading, 0, 0, BLIT_COPY);
    presentFrame(backBuffer);
    destroySurface(&loading);
}

void startupReport() {
    char line[96];
    consoleLog(1, "Init Console [");
    for (int i = 0; i <= 6; i++) {
        snprintf(line, sizeof line, "%d", i);
        consolePrint(1, line, i);
    }
    consoleLog(1, "]\n");
    consoleLog(1, "Allocating Memory:\n");
    consoleLog(1, "  Sound\n");
    consoleLog(1, "Display Specifics\n");
    snprintf(line, sizeof line, "  width,height: %dx%d\n", displayInfo.width, displayInfo.height);
    consoleLog(1, line);
    snprintf(line, sizeof line, "  xspan,yspan : %dx%d\n", displayInfo.xPitch, displayInfo.yPitch);
    consoleLog(1, line);
    consoleLog(1, displayInfo.landscape ? "  orientation : Landscape\n" : "  orientation : Portait\n");
    consoleLog(1, displayInfo.vertical ? "  memory      : Vertical\n" : "  memory      : Horizontal\n");
    snprintf(line, sizeof line, "  bits/pixel  : %d\n", displayInfo.bitsPerPixel);
    consoleLog(1, line);
    snprintf(line, sizeof line, "  fullscreen  : %d\n", displayInfo.fullscreen);
    consoleLog(1, line);
    snprintf(line, sizeof line, "  format      : %d\n", displayInfo.format);
    consoleLog(1, line);
    consolePrint(1, gxIsDisplayDRAMBuffer() == 1 ? "  Display     : Buffered\n" : "  Display     : Unbuffered\n",
                 CONSOLE_RED);
    consoleLog(1, "Program State\n");
}

// The settings are written on every entry to the main menu; whatever was unlocked since then
// is also written when the game ends (and when the browser page is hidden, since a closed tab
// has no exit sequence), so closing the window in play keeps the levels reached. Never during
// the intros, before the player's settings have been read.
void saveProgress() {
    if (currentMode < MODE_MAIN_MENU || currentMode >= MODE_LOGO_INTRO) return;
    if (!saveSettings()) consoleLog(1, "[WARNING] Unable to save settings.\n");
}

// The display is gone: what the exit sequence would save is saved before the process ends.
void saveOnLostDisplay() {
    leaveMode(currentMode);
    saveProgress();
}

#ifdef __EMSCRIPTEN__

// A pass in the browser waits while it could read a file the page has not got yet.
int browserTrackReady(int track) {
    if (track < 0 || track >= MUSIC_TRACK_COUNT) return 1;
    char path[PATH_SIZE + 32];
    snprintf(path, sizeof path, "%s%s", SoundDir, musicTracks[track]);
    return webFileReady(path);
}

int browserPassMayRun() {
    // The first intro's first steps read only its two logos, which come with the code; its
    // loading point reads the effects, and the menus the rest of the data.
    if (nextMode == MODE_LOGO_INTRO && logoIntroBeforeLoading(4)) return 1;
    if (!webReadyExceptLater()) return 0;
    // The second intro loads the title music, and a level start its own track.
    if (nextMode != MODE_LOGO_INTRO && !browserTrackReady(0)) return 0;
    return browserTrackReady(requestedTrack) && browserTrackReady(pendingTrack);
}

void browserUseLaterFiles() {
    static char paths[MUSIC_TRACK_COUNT][PATH_SIZE + 32];
    const char* names[MUSIC_TRACK_COUNT];
    for (int i = 0; i < MUSIC_TRACK_COUNT; i++) {
        snprintf(paths[i], sizeof paths[i], "%s%s", SoundDir, musicTracks[i]);
        names[i] = paths[i];
    }
    webSetLaterFiles(names, MUSIC_TRACK_COUNT);
    webSetPassGate(browserPassMayRun);
}

// The browser calls this once per animation frame; the exit sequence follows the last pass.
void browserPass() {
    mainLoopPass();
    // A replay records more passes than the page has frames: those due run in this frame too.
    for (int more = 0; more < 64 && !quitRequested && replayPassDue(); more++) mainLoopPass();
    if (!quitRequested) return;
    webStopMainLoop();
    gameShutDown();
}
#endif

}  // namespace

#ifdef __EMSCRIPTEN__
// The run report on demand, for the page (and its tests): the same JSON as --report.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zapblokReport() {
    static char* text = nullptr;
    static size_t size = 0;
    free(text);
    text = nullptr;
    FILE* f = open_memstream(&text, &size);
    if (!f) return "{}";
    writeRunReport(f);
    fclose(f);
    return text;
}
#endif

int gameStartUp(int argc, char** argv, int* exitCode) {
    *exitCode = 0;
    consoleErrorListener = showConsoleForError;
    if (!platformParseArgs(argc, argv)) {
        *exitCode = 2;
        return 0;
    }
    if (platformOptions.answered) return 0;
    replayKeepCommandLine(argc, argv);
    if (!replayLoad()) {
        *exitCode = 1;
        return 0;
    }
    // A home that cannot be used would only bring one missing-picture box after another, and
    // one too long for the game's paths would be cut to name another folder.
    if (!platformCheckHome(PATH_SIZE) || !platformCheckDataHome(PATH_SIZE) || !platformInit()) {
        *exitCode = 1;
        return 0;
    }
    if (platformOptions.overlay) consoleLevel = OVERLAY_CONSOLE_LEVEL;  // its console has lines to show
    frameBufferUnread = platformOptions.headless;
    framesShownFromRows = !platformOptions.headless;
    // Nobody sees a headless frame unless a script or a replay takes shots, or the overlay runs.
    framesUnseen = platformOptions.headless && !platformOptions.scriptPath && !platformOptions.overlay &&
                   !platformOptions.replayShotsDir;
    seedGameRand(platformOptions.seedGiven ? platformOptions.seed : platformOptions.headless ? 1u : (unsigned)time(nullptr));
    platformSetShotHandler(replayWrapShots(saveShot));

    gxReady = 0;
    platformGameDirectory(programDir, sizeof programDir);
    // Without its data the game would only show a black screen over a row of load failures.
    if (!platformCheckGameData(programDir)) {
        platformShutdown();
        *exitCode = 1;
        return 0;
    }
    snprintf(DataDir, sizeof DataDir, "%sData/", programDir);
    snprintf(SoundDir, sizeof SoundDir, "%sSound/", programDir);
    platformUserDataDirectory(UserDataDir, sizeof UserDataDir);
    // Without the folder every save fails; each save path reports its own failure.
    if (!platformMakeDirectories(UserDataDir))
        fprintf(stderr, "zapblok: cannot create the save folder %s; nothing will be saved\n", UserDataDir);
    // Temporaries of saves cut short (a crash, a power cut) would pile up otherwise.
    removeStaleTemporaries(UserDataDir);
    platformSetLostDisplayHook(saveOnLostDisplay);
    if (!replayPrepareFolders()) {
        *exitCode = 1;
        return 0;
    }

    if (!createMainWindow("Zapblok")) {
        platformMessageBox("Unable to create window.", "Critical", MB_OK);
        exit(1);
    }
    buildGammaTable(128);
    openDisplay();
    goFullScreen();
    setDefaultKeyCodes();
    drainMessages();

    if (openSound()) {
        mixingEnabled = 1;
        startSound();
    } else {
        consoleLog(1, "[ERROR] Sound Init Failed.\n");
    }

    backBuffer = createSurface(displayInfo.width, displayInfo.height);
    fillSurface(backBuffer, 0);
    showLoadingPicture();

    if (!startTiming()) {
        *exitCode = -1;
        return 0;
    }

    consoleColors[0] = packColor(31, 31, 31);
    consoleColors[1] = packColor(31, 31, 0);
    consoleColors[2] = packColor(0, 31, 31);
    consoleColors[3] = packColor(0, 0, 31);
    consoleColors[4] = packColor(31, 0, 31);
    consoleColors[5] = packColor(0, 31, 0);
    consoleColors[6] = packColor(31, 0, 0);
    startupReport();

    loadImage("smallchars.png", &consoleFont);

    nextMode = 1;
    setDefaultKeyCodes();
    initGame();

    appActive = 1;
    gxReady = 1;
    retractConsolePanel();
    replayBegin();
    return 1;
}

int gameShutDown() {
    // The mode last entered is the one running; a mode only asked for was never entered.
    leaveMode(currentMode);
    saveProgress();
    int code = replayFinish();
    shutdownGame();
    gxCloseInput();
    gxEndDraw();
    closeSound();
    if (platformOptions.report) writeRunReport(stdout);
    resetPresentLog();
    platformShutdown();
    return code;
}

int gameMain(int argc, char** argv) {
    int exitCode;
    if (!gameStartUp(argc, argv, &exitCode)) return exitCode;
#ifdef __EMSCRIPTEN__
    webSetHiddenHook(saveProgress);
    browserUseLaterFiles();
    webRunMainLoop(browserPass);  // returns at once; the page runs the passes
    return 0;
#else
    while (!quitRequested) mainLoopPass();
    int code = gameShutDown();
    replayAfterExit();
    return code;
#endif
}
