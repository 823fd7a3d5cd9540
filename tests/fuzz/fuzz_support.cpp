/*
 * Gives the fuzz targets one game state per process and a private folder for their files. Each
 * target calls fuzzSetUp first, but only the first call does the work, so what one run changes
 * stays for the next unless the target resets it. A broken check ends in abort, which the fuzzer
 * reports as a crash.
 */
#include "fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/console.h"
#include "core/flow_state.h"
#include "gfx/display.h"
#include "gfx/png_codec.h"
#include "gfx/surface.h"
#include "level/level_file.h"
#include "level/player_files.h"
#include "platform/platform.h"
#include "play/play_state.h"
#include "screens/high_scores.h"
#include "shell/main_loop.h"
#include "sound/mixer.h"
#include "sound/sample_bank.h"

namespace {

std::string folder;
std::vector<uint16_t> frameBuffer(240 * 320);

// Runs at normal exit only: abort skips atexit handlers, so a failed check leaves the folder and
// its input file behind.
void removeFolder() {
    std::string command = "rm -rf '" + folder + "'";
    int ignored = system(command.c_str());
    (void)ignored;
}

}  // namespace

void fuzzSetUp() {
    // A folder name that is already set marks the set-up as done.
    if (!folder.empty()) return;
    // In memory where there is such a folder: every save syncs to disk, which would slow each
    // run down to a crawl on a real one.
    char name[] = "/dev/shm/zapblok-fuzz-XXXXXX";
    char fallback[] = "/tmp/zapblok-fuzz-XXXXXX";
    const char* made = mkdtemp(name);
    if (!made) made = mkdtemp(fallback);
    if (!made) fuzzFail("a private folder", __FILE__, __LINE__);
    // mkdtemp fills in the local array, so the name is copied out; the slash lets file names be
    // appended directly.
    folder = std::string(made) + "/";
    atexit(removeFolder);

    resetPlatformOptions();
    platformOptions.headless = 1;
    platformInit();
    resetConsole();
    consoleLevel = 0;
    resetMainLoopState();
    resetFlowState();
    resetMixer();
    resetSampleBank();
    resetDisplayState();
    resetPlayState();
    resetLevelData();
    resetHighScores();
    resetPlayerFiles();
    // Pitches are in bytes: 2 per pixel, and 240 * 2 = 480 per row.
    GXDisplayProperties p = {240, 320, 2, 480, 16, 0x88};
    describeDisplay(p, frameBuffer.data(), "fuzz");
    buildGammaTable(128);
    backBuffer = createSurface(240, 320);
    snprintf(DataDir, sizeof DataDir, "%s", folder.c_str());
    snprintf(SoundDir, sizeof SoundDir, "%s", folder.c_str());
    snprintf(UserDataDir, sizeof UserDataDir, "%s", folder.c_str());
}

const std::string& fuzzFolder() { return folder; }

void fuzzWriteFile(const char* name, const uint8_t* data, size_t size) {
    FILE* f = fopen((folder + name).c_str(), "wb");
    if (!f) fuzzFail("writing the input file", __FILE__, __LINE__);
    // An empty input skips fwrite and leaves an empty file.
    if (size && fwrite(data, 1, size, f) != size) fuzzFail("writing the input file", __FILE__, __LINE__);
    fclose(f);
}

std::string fuzzReadFile(const char* name) {
    std::string bytes;
    FILE* f = fopen((folder + name).c_str(), "rb");
    if (!f) return bytes;
    int c;
    while ((c = fgetc(f)) != EOF) bytes += (char)c;
    fclose(f);
    return bytes;
}

void fuzzWritePicture(const char* name, int width, int height) {
    Surface* s = createSurface(width, height);
    fillSurface(s, 0x7BEF);
    if (!saveSurfacePng(s, (folder + name).c_str())) fuzzFail("writing a picture", __FILE__, __LINE__);
    destroySurface(&s);
}

void fuzzFail(const char* what, const char* file, int line) {
    fprintf(stderr, "%s:%d: broken: %s\n", file, line, what);
    abort();
}
