/*
 * Gives tests a known starting point and the helpers to look at what the game did.
 * resetGameForTest puts the process-wide state back and describes a display whose pixels are plain
 * memory, so tests in one process do not inherit each other's state. The folder helpers build on
 * makeTempDir, which names folders after the running test. The remaining helpers run commands,
 * read back files, reports and console text, or make writes fail on purpose.
 */
#include "test_support.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/console.h"
#include "core/flow_state.h"
#include "gfx/display.h"
#include "gfx/font.h"
#include "gfx/screenshot.h"
#include "gfx/surface.h"
#include "level/level_file.h"
#include "level/player_files.h"
#include "platform/platform.h"
#include "platform/regular_file.h"
#include "play/balls.h"
#include "play/hints.h"
#include "play/level_editor.h"
#include "play/paddle.h"
#include "play/particles.h"
#include "play/play_state.h"
#include "play/play_stats.h"
#include "play/power_ups.h"
#include "screens/controls_screen.h"
#include "screens/game_over.h"
#include "screens/level_select.h"
#include "screens/mode_machine.h"
#include "screens/name_entry.h"
#include "screens/options_screen.h"
#include "screens/scroll_page.h"
#include "shell/autoplay.h"
#include "shell/input.h"
#include "shell/main_loop.h"
#include "shell/overlay.h"
#include "shell/replay.h"
#include "sound/mixer.h"
#include "sound/sample_bank.h"

namespace {
// Big enough for the widest layout below: 512 bytes x 320 rows is 163840 bytes, and this holds
// 307200.
std::vector<uint16_t> fakeFrameBuffer(240 * 320 * 2);
}

void resetGameForTest(TestLayout layout) {
    // Options come first, so that platformInit already runs with headless and the device name set.
    resetPlatformOptions();
    platformOptions.headless = 1;
    if (layout == LAYOUT_IPAQ) platformOptions.device = "ipaq3800";
    platformInit();
    resetConsole();
    resetMainLoopState();
    resetInputState();
    resetOverlay();
    resetModeMachine();
    resetScreenshots();
    resetFlowState();
    resetFonts();
    resetMixer();
    resetSampleBank();
    resetDisplayState();
    resetPlayState();
    resetPlayStats();
    resetAutoplay();
    resetBalls();
    resetPaddle();
    resetParticles();
    resetHints();
    resetPowerUps();
    resetLevelEditor();
    resetLevelData();
    resetPlayerFiles();
    resetBadDataFiles();
    resetLevelSelect();
    resetScrollPage();
    resetOptionsScreen();
    resetControlsScreen();
    resetGameOverScreen();
    resetNameEntry();
    resetReplay();
    // The back buffer of an earlier test has to go before the display is described anew.
    if (backBuffer) destroySurface(&backBuffer);
    // A row is 240 pixels of 2 bytes, so 480 bytes with no padding.
    GXDisplayProperties p = {240, 320, 2, 480, 16, 0x88};
    uint16_t* pixelZero = fakeFrameBuffer.data();
    const char* oem = "test";
    if (layout == LAYOUT_IPAQ) {
        oem = "Compaq iPAQ H3800";
    } else if (layout == LAYOUT_ROW_PITCH_256) {
        // 512 bytes are 256 pixels, which leaves 16 unused ones after the 240 visible in each row.
        p.cbyPitch = 512;
    }
    describeDisplay(p, pixelZero, oem);
    buildGammaTable(128);
    // No data unless a test points DataDir at some: nothing a test saves lands beside it.
    snprintf(DataDir, sizeof DataDir, "%s/test-tmp/no-data/", ZAPBLOK_BUILD_DIR);
    snprintf(SoundDir, sizeof SoundDir, "%s/test-tmp/no-data/", ZAPBLOK_BUILD_DIR);
    snprintf(UserDataDir, sizeof UserDataDir, "%s/test-tmp/no-data/", ZAPBLOK_BUILD_DIR);
}

std::string makeTempDir(const std::string& name) {
    std::string dir = std::string(ZAPBLOK_BUILD_DIR) + "/test-tmp";
    mkdir(dir.c_str(), 0755);
    // ctest runs tests in parallel processes: each test gets folders of its own.
    std::string test = "";
    if (const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info())
        test = std::string(info->test_suite_name()) + "." + info->name() + ".";
    // Parameterized tests have slashes in their names; left in, they would ask for nested folders,
    // which the single mkdir below cannot create.
    for (char& c : test)
        if (c == '/') c = '_';
    dir += "/" + test + name;
    // Clears what an earlier run left. A second call with the same name in one test therefore
    // empties the first folder.
    std::string command = "rm -rf '" + dir + "'";
    int ignored = system(command.c_str());
    (void)ignored;
    mkdir(dir.c_str(), 0755);
    return dir + "/";
}

std::string buildDataDir() { return std::string(ZAPBLOK_BUILD_DIR) + "/Data/"; }

std::string gameBinary() { return std::string(ZAPBLOK_BUILD_DIR) + "/zapblok"; }

int runCommand(const std::string& command, std::string* output) {
    output->clear();
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output->append(buffer, n);
    int status = pclose(pipe);
    // -1 covers both a pipe that did not open and a shell that did not exit normally.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string consoleTranscript() {
    std::string all;
    // The length is capped because a full row may have no terminating zero.
    for (int i = CONSOLE_LINES - 1; i >= 0; i--) all += std::string(consoleText[i], strnlen(consoleText[i], CONSOLE_COLUMNS));
    return all;
}

int countOccurrences(const std::string& s, const std::string& text) {
    int n = 0;
    // Moves on by one character, so overlapping matches count: "aa" occurs twice in "aaa".
    for (size_t at = s.find(text); at != std::string::npos; at = s.find(text, at + 1)) n++;
    return n;
}

std::string makeGameHome(const std::string& name) {
    std::string home = makeTempDir(name);
    std::string build = ZAPBLOK_BUILD_DIR;
    // Data must not exist in the new home yet, or cp would nest a second Data inside it.
    std::string command = "cp -r '" + build + "/Data' '" + home + "Data' && rm -f '" + home +
                          "Data/settings.dat' && ln -s '" + build + "/Sound' '" + home + "Sound'";
    int ignored = system(command.c_str());
    (void)ignored;
    return home;
}

long long reportValue(const std::string& report, const std::string& name) {
    size_t at = report.find("\"" + name + "\": ");
    if (at == std::string::npos) return -999999;
    // The 4 skips two quotes, the colon and the space; atoll stops at the first character after
    // the number.
    return atoll(report.c_str() + at + name.size() + 4);
}

std::vector<unsigned char> readFileBytes(const std::string& path) {
    std::vector<unsigned char> bytes;
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) return bytes;
    int c;
    while ((c = fgetc(f)) != EOF) bytes.push_back((unsigned char)c);
    fclose(f);
    return bytes;
}

std::vector<std::string> folderEntries(const std::string& dir) {
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d))
            if (strcmp(e->d_name, ".") != 0 && strcmp(e->d_name, "..") != 0) names.push_back(e->d_name);
        closedir(d);
    }
    // readdir promises no order, so sorting keeps comparisons stable.
    std::sort(names.begin(), names.end());
    return names;
}

FileSizeCap::FileSizeCap(unsigned long bytes) {
    signal(SIGXFSZ, SIG_IGN);  // the write fails instead of ending the process
    rlimit limit;
    getrlimit(RLIMIT_FSIZE, &limit);
    oldSoft = limit.rlim_cur;
    // Only the soft limit drops; with the hard one untouched, the destructor can raise it again
    // without privileges.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeCap::~FileSizeCap() {
    rlimit limit;
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = (rlim_t)oldSoft;
    setrlimit(RLIMIT_FSIZE, &limit);
}
