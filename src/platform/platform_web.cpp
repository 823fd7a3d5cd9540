// Browser backend: what the desktop backend cannot do inside a web page. The page runs one pass
// of the main loop per animation frame and may never block; saves go to the page's lasting
// storage, a folder web/saves.js mounts; a second tab of the page waits for this one to hand
// over (web/tabs.js). Most data arrives after the first frame (web/files.js); a pass that could
// read a file still on its way waits for it.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>

#include "platform/platform_internal.h"

namespace {

void (*loopPass)() = nullptr;
void (*hiddenHook)() = nullptr;
int (*passGate)() = nullptr;
int skipping = 0;
int64_t skipUntil = 0;
int waiting = 0;   // the page shows the loading for a held pass
int passesRun = 0;

// The clock a pass reads: the animation frame's own time, not a reading taken somewhere inside
// the callback, whose jitter of a millisecond or two would decide each frame whether the next
// step is due. On a 60 Hz display the frame times, which the browser rounds, are put on a grid
// of 16667 us, a microsecond over the loop's step, so every frame is exactly one step; a few
// milliseconds ahead of the frame's start, so the clock is not behind the mixer's readings,
// and drawn back there whenever it strays (a display not quite at 60 Hz, another rate).
enum { GRID_US = 16667, LEAD_US = 6000, STRAY_US = 4000, SNAP_US = 2000 };
int inPass = 0;
int64_t passClock = 0;
int64_t lastFrameUs = -1;

void stepPassClock(double frameMs) {
    int64_t frame = (int64_t)(frameMs * 1000.0);
    if (lastFrameUs < 0) {
        passClock = frame + LEAD_US;
    } else {
        int64_t d = frame - lastFrameUs;
        int64_t frames = (d + GRID_US / 2) / GRID_US;
        int64_t off = d - frames * GRID_US;
        passClock += frames >= 1 && off > -SNAP_US && off < SNAP_US ? frames * GRID_US : d;
        int64_t lead = passClock - frame;
        if (lead < LEAD_US - STRAY_US || lead > LEAD_US + STRAY_US) passClock = frame + LEAD_US;
    }
    lastFrameUs = frame;
}

void runPass() {
    if (!loopPass) return;
    if (skipping && platformQueryPerformanceCounter() < skipUntil) return;
    skipping = 0;
    int mayRun = !passGate || passGate();
    if (mayRun != !waiting) {
        waiting = !mayRun;
        EM_ASM({ if (Module.zapblokWaiting) Module.zapblokWaiting($0); }, waiting);
    }
    if (!mayRun) return;
    loopPass();
    if (++passesRun == 1) EM_ASM(if (Module.zapblokStarted) Module.zapblokStarted(););
}

EM_BOOL animationFrame(double frameMs, void*) {
    if (!loopPass) return EM_FALSE;
    stepPassClock(frameMs);
    inPass = 1;
    runPass();
    inPass = 0;
    return loopPass ? EM_TRUE : EM_FALSE;
}

}  // namespace

int webPassClock(int64_t* now) {
    if (!inPass) return 0;
    *now = passClock;
    return 1;
}

void webSkipPasses(int milliseconds) {
    skipping = 1;
    skipUntil = platformQueryPerformanceCounter() + (int64_t)milliseconds * 1000;
}

void webRunMainLoop(void (*pass)()) {
    loopPass = pass;
    emscripten_request_animation_frame_loop(animationFrame, nullptr);
}

void webStopMainLoop() {
    loopPass = nullptr;  // the next animation frame ends the loop
    EM_ASM(if (Module.zapblokEnded) Module.zapblokEnded(););
}

// The page calls this as it is hidden. A hidden page gets no animation frames, so the pass
// that notices the lost focus, pauses and silences the game runs at once.
extern "C" EMSCRIPTEN_KEEPALIVE void zapblokPageHidden() {
    platform.foreground = 0;
    runPass();
    if (loopPass && hiddenHook) hiddenHook();
}

void webSetHiddenHook(void (*hook)()) { hiddenHook = hook; }

void webSetPassGate(int (*mayRun)()) { passGate = mayRun; }

// Files are only ever taken off the pending list: once it is empty, every file is there, and
// the passes stop asking the page about each one.
namespace {
int allArrived = 0;

int everythingArrived() {
    if (!allArrived) allArrived = EM_ASM_INT({ return !Module.zapblokPending || Module.zapblokPending.size === 0 ? 1 : 0; });
    return allArrived;
}
}  // namespace

int webFileReady(const char* path) {
    if (everythingArrived()) return 1;
    return EM_ASM_INT({ return Module.zapblokPending && Module.zapblokPending.has(Module.zapblokPathOf(UTF8ToString($0))) ? 0 : 1; }, path);
}

void webSetLaterFiles(const char* const* paths, int count) {
    for (int i = 0; i < count; i++)
        EM_ASM({ if (Module.zapblokLater) Module.zapblokLater.add(Module.zapblokPathOf(UTF8ToString($0))); }, paths[i]);
}

int webReadyExceptLater() {
    if (everythingArrived()) return 1;
    return EM_ASM_INT({
        if (!Module.zapblokPending) return 1;
        for (const path of Module.zapblokPending) if (!Module.zapblokLater.has(path)) return 0;
        return 1;
    });
}

// Another tab takes the game over: the progress is saved as for a hidden page, then the loop
// stops for good and this tab writes nothing more.
extern "C" EMSCRIPTEN_KEEPALIVE void zapblokHandOver() {
    zapblokPageHidden();
    loopPass = nullptr;
}

void webUseSaveFolder() {
    char dir[256] = "";
    EM_ASM({ stringToUTF8(Module.zapblokSaveDir + '/', $0, $1); }, dir, (int)sizeof dir);
    platformSetUserDataDirectory(dir);
}

void webToggleFullscreen() {
    EM_ASM(if (Module.zapblokToggleFullscreen) Module.zapblokToggleFullscreen(););
}

void platformFileSaved(const char* path) {
    EM_ASM({ if (Module.zapblokFileSaved) Module.zapblokFileSaved(UTF8ToString($0)); }, path);
}

void platformPictureSaved(const char* path) {
    EM_ASM({ if (Module.zapblokPictureSaved) Module.zapblokPictureSaved(UTF8ToString($0)); }, path);
}

int platformClaimSingleInstance(const char*) { return 1; }
void platformReleaseSingleInstance() {}
int singleInstancePoll() { return 0; }

#endif
