// Backend-independent parts of the platform layer: options, the message queue, the script
// player, the emulated screen of the paused window and the frame buffer's device layout.
#include <getopt.h>
#include <signal.h>
#include <unistd.h>

#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>

#include "platform/gdi_font.h"
#include "platform/platform_internal.h"

// Parses the command line into platformOptions, starts the run from them, then passes clock,
// sleep, pump and frame calls to either the SDL or the headless backend, as the headless option
// says. Script events, window moves, caught signals and platformPostMessage feed one queue, which
// platformPeekMessage empties and platformDispatchMessage hands to the window procedure. Options
// must be parsed before platformInit, and the window made after it, because platformInit replaces
// the shared platform state. Window graphics go into gdiScreen, which is laid out in rows, while
// game frames use frameBuffer, whose layout depends on the chosen device.
PlatformOptions platformOptions;
// platformInit replaces this object as a whole, so whatever is stored in it earlier, such as the
// handler from platformSetShotHandler, is lost.
PlatformState platform;

namespace {

// First in, first out: a message posted while another is being dispatched waits behind those
// already queued.
std::deque<PlatformMessage> messageQueue;
// 1 from the moment a drain has read new events until platformPeekMessage reports the queue empty.
// Without it a steady stream of input could keep one drain going for ever.
int pumpedThisDrain = 0;

// Hang-up, interrupt and terminate end the run as closing the window does, through the exit
// sequence that saves. The handler only notes the signal; the next pump posts the close. It
// is one-shot: a second signal, should the game hang, ends the process at once.
volatile sig_atomic_t endSignal = 0;
// endSignal stays set after the close is posted, so this flag keeps later pumps from posting
// WM_CLOSE again. platformInit clears both.
int endSignalPosted = 0;

#ifndef __EMSCRIPTEN__
// Storing a sig_atomic_t is allowed inside a signal handler. Queueing the message here is not,
// since the deque may allocate memory or be in the middle of a change when the signal arrives.
void onEndSignal(int number) { endSignal = number; }
#endif

void catchEndSignals() {
#ifndef __EMSCRIPTEN__
    struct sigaction action;
    memset(&action, 0, sizeof action);
    action.sa_handler = onEndSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESETHAND puts back the default action for the signal number just caught. SA_RESTART lets
    // restartable system calls carry on after the handler instead of failing with EINTR.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    for (int number : {SIGHUP, SIGINT, SIGTERM}) sigaction(number, &action, nullptr);
#endif
}

void postCloseOnSignal() {
    if (!endSignal || endSignalPosted) return;
    endSignalPosted = 1;
    queueMessage(WM_CLOSE, 0, 0);
}

// The stream is a parameter because --help writes this to stdout as its answer, while a bad option
// writes it to stderr.
void usage(FILE* to) {
    fprintf(to,
            "usage: zapblok [--headless] [--script FILE] [--seed N] [--home DIR] [--report]\n"
            "               [--device ipaq3800] [--max-ms N] [--wav FILE] [--autoplay]\n"
            "               [--start-level N] [--difficulty N] [--overlay] [--levels N]\n"
            "               [--autoplay-human] [--record FILE] [--replay FILE] [--timedemo]\n"
            "               [--help] [--version]\n");
}

// The limits and defaults quoted in this text are typed by hand. They have to be kept in step with
// the ranges table in platformParseArgs and with resetPlatformOptions, which sets the 60000 ms.
void help() {
    usage(stdout);
    printf("\nA falling-sand brick breaker.\n\n"
           "  --headless         no window and no sound device; a virtual clock (tests)\n"
           "  --script FILE      play the input events of FILE\n"
           "  --seed N           seed the random numbers\n"
           "  --home DIR         keep everything under DIR (DIR/Data, DIR/Sound, DIR/Pictures)\n"
           "  --report           at exit print the game state as one JSON object\n"
           "  --device ipaq3800  use that handheld's frame-buffer layout\n"
           "  --max-ms N         headless: end after N virtual milliseconds (default 60000)\n"
           "  --wav FILE         record everything the game plays into a WAV file\n"
           "  --autoplay         a built-in player taps through the menus and plays\n"
           "  --autoplay-human   the same player, playing as a person would: it sees the ball\n"
           "                     a fifth of a second late, does not aim and ignores power-ups\n"
           "  --start-level N    go straight to a new game at level N (0 to 99)\n"
           "  --difficulty N     play this run at difficulty N (1 Easy to 4 Insane); the saved\n"
           "                     setting stays as it is\n"
           "  --overlay          keep the developer overlay on for the whole run\n"
           "  --levels N         end the run once N levels have been cleared\n"
           "  --record FILE      record the run into a replay file\n"
           "  --replay FILE      play a replay back (in a window: Space pauses, Right or +\n"
           "                     plays faster, Left or - slower, Escape leaves)\n"
           "  --timedemo         with --replay: print how fast the playback ran\n"
           "  --replay-shots DIR with --replay: take the recorded screenshots again into DIR\n"
           "  --help, --version  print this or the version and exit\n\n"
           "Every option taking a value is written --option VALUE or --option=VALUE.\n"
           "Settings, high scores and edited levels are saved in $XDG_DATA_HOME/zapblok\n"
           "(by default ~/.local/share/zapblok), and replays of the last game and of every\n"
           "game that entered a high-score table in its replays/ folder.\n");
}

// A whole decimal number within low..high. White space before it (which strtoll would skip)
// and values beyond the range of long long (which strtoll saturates) are refused.
int parseInt(const char* text, long long low, long long high, long long* out) {
    if (isspace((unsigned char)text[0])) return 0;
    // strtoll leaves end at the first character it did not use: for "12x" that is the x, so the
    // value is refused, and for an empty text it is the start, which is refused too.
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
    // otherwise make a good number fail.
    errno = 0;
    long long v = strtoll(text, &end, 10);
    if (end == text || *end != 0 || errno == ERANGE || v < low || v > high) return 0;
    *out = v;
    return 1;
}

}  // namespace

void resetPlatformOptions() {
    // Value-initialising sets the flags and numbers to 0 and the paths to null; the two fields
    // below are the ones whose "not given" value is something else.
    platformOptions = PlatformOptions();
    platformOptions.maxMs = 60000;
    // Level 0 is a valid start level, so -1 has to stand for no start level.
    platformOptions.startLevel = -1;
}

// The path options keep pointers into argv rather than copies, so argv must outlive
// platformOptions. A refused command line leaves the options read before the error in place, and
// when an option is repeated the last value counts.
int platformParseArgs(int argc, char** argv) {
    resetPlatformOptions();
    // OPT_HELP is 'h' so that -h and --help reach the same case. The others start at 256, beyond
    // any character, so they cannot be mistaken for a short option or for the '?' that getopt_long
    // returns on an error.
    enum {
        OPT_HELP = 'h',
        OPT_VERSION = 256,
        OPT_HEADLESS,
        OPT_REPORT,
        OPT_AUTOPLAY,
        OPT_AUTOPLAY_HUMAN,
        OPT_OVERLAY,
        OPT_SCRIPT,
        OPT_HOME,
        OPT_WAV,
        OPT_DEVICE,
        OPT_SEED,
        OPT_MAX_MS,
        OPT_START_LEVEL,
        OPT_LEVELS,
        OPT_DIFFICULTY,
        OPT_RECORD,
        OPT_REPLAY,
        OPT_TIMEDEMO,
        OPT_REPLAY_SHOTS,
        OPT_REPLAY_RETURN,
    };
    static const struct option options[] = {
        {"help", no_argument, nullptr, OPT_HELP},
        {"version", no_argument, nullptr, OPT_VERSION},
        {"headless", no_argument, nullptr, OPT_HEADLESS},
        {"report", no_argument, nullptr, OPT_REPORT},
        {"autoplay", no_argument, nullptr, OPT_AUTOPLAY},
        {"autoplay-human", no_argument, nullptr, OPT_AUTOPLAY_HUMAN},
        {"overlay", no_argument, nullptr, OPT_OVERLAY},
        {"script", required_argument, nullptr, OPT_SCRIPT},
        {"home", required_argument, nullptr, OPT_HOME},
        {"wav", required_argument, nullptr, OPT_WAV},
        {"device", required_argument, nullptr, OPT_DEVICE},
        {"seed", required_argument, nullptr, OPT_SEED},
        {"max-ms", required_argument, nullptr, OPT_MAX_MS},
        {"start-level", required_argument, nullptr, OPT_START_LEVEL},
        {"levels", required_argument, nullptr, OPT_LEVELS},
        {"difficulty", required_argument, nullptr, OPT_DIFFICULTY},
        {"record", required_argument, nullptr, OPT_RECORD},
        {"replay", required_argument, nullptr, OPT_REPLAY},
        {"timedemo", no_argument, nullptr, OPT_TIMEDEMO},
        {"replay-shots", required_argument, nullptr, OPT_REPLAY_SHOTS},
        {"replay-return", no_argument, nullptr, OPT_REPLAY_RETURN},
        {nullptr, 0, nullptr, 0},
    };
    // A whole number option: its name, range and where it goes.
    struct Range {
        int option;
        const char* name;
        long long low, high;
    };
    // An option listed here has its value checked and converted before the switch. A new numeric
    // option needs a row here as well as its own case, or its case would see n as 0.
    static const Range ranges[] = {
        {OPT_SEED, "--seed", 0, UINT_MAX},          {OPT_MAX_MS, "--max-ms", 1, LLONG_MAX},
        {OPT_START_LEVEL, "--start-level", 0, 99}, {OPT_LEVELS, "--levels", 1, 100},
        {OPT_DIFFICULTY, "--difficulty", 1, 4},
    };
    // "+": the first word that is not an option ends the options (it is refused below). Setting
    // optind to 0 starts the scan afresh, so the parser can run more than once in one process.
    optind = 0;
    int c;
    while ((c = getopt_long(argc, argv, "+h", options, nullptr)) != -1) {
        long long n = 0;
        // Options without a range match no row and leave n at 0. For "--start-level 100" the row's
        // upper limit of 99 makes parseInt fail, and the whole parse ends with the message.
        for (const Range& r : ranges) {
            if (r.option != c) continue;
            if (!parseInt(optarg, r.low, r.high, &n)) {
                fprintf(stderr, "zapblok: %s takes a whole number from %lld to %lld, not '%s'\n", r.name, r.low,
                        r.high, optarg);
                return 0;
            }
        }
        switch (c) {
            // Help and version return at once, so the words after them are not examined. The
            // result is 1 because nothing went wrong; answered tells the caller that there is no
            // run to start.
            case OPT_HELP:
                help();
                platformOptions.answered = 1;
                return 1;
            case OPT_VERSION:
                printf("zapblok %s\n", ZAPBLOK_VERSION);
                platformOptions.answered = 1;
                return 1;
            case OPT_HEADLESS: platformOptions.headless = 1; break;
            case OPT_REPORT: platformOptions.report = 1; break;
            case OPT_AUTOPLAY: platformOptions.autoplay = 1; break;
            // The human style is a variant of autoplay, so both flags are set and --autoplay need
            // not be given as well.
            case OPT_AUTOPLAY_HUMAN: platformOptions.autoplay = platformOptions.autoplayHuman = 1; break;
            case OPT_OVERLAY: platformOptions.overlay = 1; break;
            case OPT_SCRIPT: platformOptions.scriptPath = optarg; break;
            case OPT_HOME: platformOptions.homeDir = optarg; break;
            case OPT_WAV: platformOptions.wavPath = optarg; break;
            case OPT_DEVICE:
                // "default" is accepted and stored too. platformInit compares the name with
                // "ipaq3800" only, so it gives the same layout as no --device at all.
                if (strcmp(optarg, "ipaq3800") != 0 && strcmp(optarg, "default") != 0) {
                    fprintf(stderr, "zapblok: unknown device '%s' (known: default, ipaq3800)\n", optarg);
                    return 0;
                }
                platformOptions.device = optarg;
                break;
            case OPT_SEED:
                // The ranges table stops at UINT_MAX, so the cast loses nothing.
                platformOptions.seed = (unsigned)n;
                platformOptions.seedGiven = 1;
                break;
            case OPT_MAX_MS: platformOptions.maxMs = n; break;
            case OPT_START_LEVEL: platformOptions.startLevel = (int)n; break;
            case OPT_LEVELS: platformOptions.levelLimit = (int)n; break;
            case OPT_DIFFICULTY: platformOptions.difficulty = (int)n; break;
            case OPT_RECORD: platformOptions.recordPath = optarg; break;
            case OPT_REPLAY: platformOptions.replayPath = optarg; break;
            case OPT_TIMEDEMO: platformOptions.timedemo = 1; break;
            case OPT_REPLAY_SHOTS: platformOptions.replayShotsDir = optarg; break;
            case OPT_REPLAY_RETURN: platformOptions.replayReturn = 1; break;
            default:  // getopt_long has said what was wrong
                usage(stderr);
                return 0;
        }
    }
    // Scanning stopped at the first word that is not an option, or after a "--", and optind is the
    // index of that word.
    if (optind < argc) {
        fprintf(stderr, "zapblok: unexpected argument '%s' (see zapblok --help)\n", argv[optind]);
        return 0;
    }
    return 1;
}

int platformCheckHome(size_t room) {
    const char* home = platformOptions.homeDir;
    if (!home) return 1;
    struct stat st;
    if (!*home) {
        fprintf(stderr, "zapblok: --home needs a folder name\n");
        return 0;
    }
    // sizeof counts the terminating null, so "/Data/" takes 7 bytes: a room of 256 leaves 249
    // characters for the name, and 249 + 6 + 1 fills it exactly. The comparison keeps the unsigned
    // subtraction from wrapping round when room is 7 or less.
    size_t longest = room > sizeof "/Data/" ? room - sizeof "/Data/" : 0;
    if (strlen(home) > longest) {
        fprintf(stderr, "zapblok: --home: the folder name is too long (at most %zu characters)\n", longest);
        return 0;
    }
    // stat follows symbolic links, so a link that leads to a folder is accepted.
    if (stat(home, &st) != 0) {
        fprintf(stderr, "zapblok: --home %s: %s\n", home, strerror(errno));
        return 0;
    }
    if (!S_ISDIR(st.st_mode)) {
        fprintf(stderr, "zapblok: --home %s: not a folder\n", home);
        return 0;
    }
    return 1;
}

// A failure returns before initialized is set, which makes a following platformShutdown do
// nothing.
int platformInit() {
    platform = PlatformState();
    messageQueue.clear();
    pumpedThisDrain = 0;
    platform.foreground = 1;
    platform.taskbarShown = 1;
    platform.deviceIpaq = platformOptions.device && strcmp(platformOptions.device, "ipaq3800") == 0;
    // The script is loaded before SDL starts, so a script that cannot be loaded ends the start-up
    // without a backend to shut down.
    if (platformOptions.scriptPath && !loadScript(platformOptions.scriptPath, &platform.script))
        return 0;
    if (!platformOptions.headless && !sdlInit()) return 0;
    endSignal = 0;
    endSignalPosted = 0;
    catchEndSignals();
    platform.initialized = 1;
    // Read last, so that loading the script and starting SDL do not count in platformElapsedMs.
    platform.startCounter = platformQueryPerformanceCounter();
    return 1;
}

void platformShutdown() {
    // Makes a second call, or a call after a failed platformInit, harmless.
    if (!platform.initialized) return;
    platformReleaseSingleInstance();
    if (!platformOptions.headless) sdlShutdown();
#ifndef __EMSCRIPTEN__
    // From here on no pump is expected to turn a noted signal into a close, so the signals get
    // their default action back and end the process directly.
    for (int number : {SIGHUP, SIGINT, SIGTERM}) signal(number, SIG_DFL);
#endif
    platform.initialized = 0;
}

// ---------------------------------------------------------------------------------------------
// System services.

int platformQueryPerformanceFrequency(int64_t* frequency) {
    *frequency = 1000000;  // both clocks count microseconds
    return 1;
}

int64_t platformQueryPerformanceCounter() {
    return platformOptions.headless ? headlessCounter() : sdlCounter();
}

void platformSleep(int milliseconds) {
    if (platformOptions.headless) headlessSleep(milliseconds);
    else sdlSleep(milliseconds);
}

// The counter is in microseconds and the division drops the remainder: 2,500,999 counts after the
// start give 2500 ms.
int64_t platformElapsedMs() { return (platformQueryPerformanceCounter() - platform.startCounter) / 1000; }

// With --home the given folder is the answer and the executable is not looked up. A buffer that is
// too small gets a shortened path, still terminated.
void platformModuleDirectory(char* buffer, size_t size) {
    if (platformOptions.homeDir) {
        size_t n = strlen(platformOptions.homeDir);
        // Adds a slash only where one is missing: both "demo" and "demo/" give "demo/".
        const char* slash = (n > 0 && platformOptions.homeDir[n - 1] == '/') ? "" : "/";
        snprintf(buffer, size, "%s%s", platformOptions.homeDir, slash);
        return;
    }
    char path[4096];
    // readlink does not terminate what it writes, so one byte is held back for the null stored
    // below.
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) {
        snprintf(buffer, size, "./");
        return;
    }
    path[n] = 0;
    // Everything after the last slash is dropped; the slash stays.
    char* slash = strrchr(path, '/');
    if (slash) slash[1] = 0;
    snprintf(buffer, size, "%s", path);
}

const char* platformOemInfo() { return platform.deviceIpaq ? "Compaq iPAQ H3800" : "Zapblok Desktop"; }

// ---------------------------------------------------------------------------------------------
// Window manager.

int platformCreateWindow(const char*, WindowProc proc) {
    // There is one window per platformInit: a second call fails and leaves the first window and
    // its procedure in place.
    if (platform.windowCreated) return 0;
    if (!platformOptions.headless && !sdlCreateWindow()) return 0;
    // The procedure, the flag and the size are stored before WM_CREATE goes out, so the procedure
    // can already ask for the client rectangle or open the display while handling it.
    platform.windowProc = proc;
    platform.windowCreated = 1;
    platform.windowX = 0;
    platform.windowY = 0;
    platform.windowW = SCREEN_W;
    platform.windowH = SCREEN_H;
    // The window is created before the message queue runs: the creation message comes first.
    if (proc) proc(WM_CREATE, 0, 0);
    return 1;
}

void platformMoveWindow(int x, int y, int width, int height) {
    platform.windowX = x;
    platform.windowY = y;
    platform.windowW = width;
    platform.windowH = height;
    // Set by each change to the paused window's picture: a move, the taskbar, drawing and
    // gxSuspend.
    platform.gdiDirty = 1;
    // Moved with repainting, as the handheld's window manager does: the window is sent a paint.
    queueMessage(WM_PAINT, 0, 0);
}

// The corner is (0, 0) wherever the window lies, since the drawing functions add windowX and
// windowY themselves. A 240 x 294 window placed at y = 26 gives 0, 0, 240, 294.
void platformGetClientRect(int* left, int* top, int* right, int* bottom) {
    *left = 0;
    *top = 0;
    *right = platform.windowW;
    *bottom = platform.windowH;
}

int platformIsForeground() { return platform.foreground; }

void platformShowTaskbar(int show) {
    platform.taskbarShown = show;
    platform.gdiDirty = 1;
}

void queueMessage(int message, uint32_t wParam, int32_t lParam) {
    messageQueue.push_back(PlatformMessage{message, wParam, lParam});
}

void platformPostMessage(int message, uint32_t wParam, int32_t lParam) { queueMessage(message, wParam, lParam); }

// Call it until it returns 0. Messages already waiting come first, then one batch of new events is
// read; the 0 at the end allows the next series of calls to read again.
int platformPeekMessage(PlatformMessage* message) {
    // Each drain of the queue reads new events once, when it first finds the queue empty.
    if (messageQueue.empty() && !pumpedThisDrain) {
        // Set before pumping, so that if the pump brings nothing, or once its messages are used
        // up, the next look at the empty queue ends the drain.
        pumpedThisDrain = 1;
        if (platformOptions.headless) headlessPumpEvents();
        else sdlPumpEvents();
        // Comes after the pump, so the close lines up behind the input just read, and a signal
        // raised during the pump is noticed in the same drain.
        postCloseOnSignal();
    }
    if (messageQueue.empty()) {
        pumpedThisDrain = 0;
        return 0;
    }
    *message = messageQueue.front();
    messageQueue.pop_front();
    return 1;
}

int platformDispatchMessage(const PlatformMessage* message) {
    if (!platform.windowProc) return 0;
    return platform.windowProc(message->message, message->wParam, message->lParam);
}

// Skips the queue: the procedure runs before this returns and ahead of any message still waiting.
// Without a window procedure the result is 0.
int platformSendMessage(int message, uint32_t wParam, int32_t lParam) {
    if (!platform.windowProc) return 0;
    return platform.windowProc(message, wParam, lParam);
}

int platformMessageBox(const char* text, const char* caption, int buttons) {
    if (!platformOptions.headless) return sdlMessageBox(text, caption, buttons);
    fprintf(stderr, "[%s] %s\n", caption, text);
    // Nobody can answer in a headless run. Cancel, rather than Retry, lets a caller that repeats
    // while the answer is Retry come to an end.
    return buttons == MB_RETRYCANCEL ? IDCANCEL : IDOK;
}

void platformSetShotHandler(ShotHandler handler) { platform.shotHandler = handler; }

#ifndef __EMSCRIPTEN__
void platformFileSaved(const char*) {}  // a written file is already where it lasts
void platformPictureSaved(const char*) {}
#endif

// Plays every event that has fallen due since the last call, not just one: if the time jumps from
// 0 to 100 ms, events at 20 and 50 ms both play now, in list order.
void playDueScriptEvents(int64_t nowMs) {
    std::vector<ScriptEvent>& events = platform.script.events;
    // Stops at the first event still in the future, so the list has to be in time order; an
    // earlier time placed after a later one would wait for it.
    while (platform.nextScriptEvent < (int)events.size() && events[platform.nextScriptEvent].ms <= nowMs) {
        // The index moves on before the event acts, so an event is not played twice even if its
        // handler leads back here. e refers into the vector, which must not change meanwhile.
        const ScriptEvent& e = events[platform.nextScriptEvent++];
        switch (e.kind) {
            case SCRIPT_DOWN:
                platform.foreground = 1;  // a tap on the window brings it to the front
                queueMessage(WM_LBUTTONDOWN, 1, makeStylusParam(e.a, e.b));
                break;
            case SCRIPT_MOVE: queueMessage(WM_MOUSEMOVE, 1, makeStylusParam(e.a, e.b)); break;
            case SCRIPT_UP: queueMessage(WM_LBUTTONUP, 0, makeStylusParam(e.a, e.b)); break;
            case SCRIPT_KEYDOWN: queueMessage(WM_KEYDOWN, (uint32_t)e.a & 0xFFFF, 1); break;
            // In the window manager's key-up format the low bits hold a repeat count of 1, and the
            // top two bits say that the key was down before and is now being released.
            case SCRIPT_KEYUP: queueMessage(WM_KEYUP, (uint32_t)e.a & 0xFFFF, (int32_t)0xC0000001); break;
            case SCRIPT_SHOT:
                // Called at once, whereas taps and keys only join the queue. A shot due together
                // with a tap is therefore taken before the game has handled the tap.
                if (platform.shotHandler) platform.shotHandler(e.path.c_str());
                break;
            case SCRIPT_QUIT: queueMessage(WM_CLOSE, 0, 0); break;
            case SCRIPT_BLUR: platform.foreground = 0; break;
            case SCRIPT_FOCUS: platform.foreground = 1; break;
            // raise returns only after the handler has run, so a caught signal is already noted in
            // endSignal for the next postCloseOnSignal.
            case SCRIPT_SIGNAL: raise(e.a); break;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Window graphics on the paused window.

void gdiFillRect(int x, int y, int width, int height, uint16_t color) {
    // x and y are relative to the game window. Pixels are clipped one by one against the screen,
    // not against the window, so a rectangle may start at negative coordinates; a width or height
    // of 0 or less paints nothing.
    for (int j = 0; j < height; j++)
        for (int i = 0; i < width; i++) {
            int sx = platform.windowX + x + i, sy = platform.windowY + y + j;
            if (sx >= 0 && sx < SCREEN_W && sy >= 0 && sy < SCREEN_H) platform.gdiScreen[sy * SCREEN_W + sx] = color;
        }
    platform.gdiDirty = 1;
}

// Each font pixel becomes a 2 x 2 block, so a glyph is 10 x 14 screen pixels. The rectangle only
// centres the text and does not clip it: text wider than the rectangle sticks out on both sides.
void gdiDrawTextCentered(const char* text, int left, int top, int right, int bottom, uint16_t color) {
    int scale = 2;
    int width = gdiTextWidth(text) * scale;
    int height = GDI_GLYPH_H * scale;
    int x0 = left + (right - left - width) / 2;
    // In a rectangle 40 pixels high the 14 pixel text starts (40 - 14) / 2 = 13 pixels below the
    // top.
    int y0 = top + (bottom - top - height) / 2;
    for (const char* c = text; *c; c++) {
        // Null for a character the font lacks. It draws nothing but still takes its place in the
        // line, as a space does.
        const uint8_t* rows = gdiGlyph(*c);
        for (int gy = 0; gy < GDI_GLYPH_H; gy++)
            for (int gx = 0; gx < GDI_GLYPH_W; gx++)
                if (rows && (rows[gy] >> (GDI_GLYPH_W - 1 - gx)) & 1)
                    gdiFillRect(x0 + gx * scale, y0 + gy * scale, scale, scale, color);
        // Five columns and one empty one, doubled: the next glyph starts 12 pixels further right.
        x0 += (GDI_GLYPH_W + 1) * scale;
    }
}

// pixels holds exactly width values per row with no padding. The source index uses the unclipped i
// and j, so a part hanging off the screen is skipped without shifting the rest.
void gdiDrawImage(int x, int y, int width, int height, const uint16_t* pixels) {
    for (int j = 0; j < height; j++)
        for (int i = 0; i < width; i++) {
            int sx = platform.windowX + x + i, sy = platform.windowY + y + j;
            if (sx >= 0 && sx < SCREEN_W && sy >= 0 && sy < SCREEN_H)
                platform.gdiScreen[sy * SCREEN_W + sx] = pixels[j * width + i];
        }
    platform.gdiDirty = 1;
}

// This is the live buffer, not a copy: later drawing changes what the pointer shows.
const uint16_t* gdiScreenPixels() { return platform.gdiScreen; }

// ---------------------------------------------------------------------------------------------
// The GX display. The default device has rows of 240 pixels one after the other; the iPAQ H3800
// stores columns right to left, each top to bottom (x pitch -320 pixels, y pitch +1).

int deviceXPitch() { return platform.deviceIpaq ? -SCREEN_H : 1; }
int deviceYPitch() { return platform.deviceIpaq ? 1 : SCREEN_W; }
// Address of pixel (0, 0), from which pixel (x, y) lies x * deviceXPitch() + y * deviceYPitch()
// further on. On the iPAQ layout it is index 239 * 320 = 76480; (1, 0) is at 76160, (0, 1) at
// 76481 and (239, 319) at 319, so every screen pixel stays inside the buffer.
uint16_t* deviceOrigin() {
    return platform.deviceIpaq ? platform.frameBuffer + (SCREEN_W - 1) * SCREEN_H : platform.frameBuffer;
}

// Opening fails until platformCreateWindow has succeeded; the flags are not looked at.
int gxOpenDisplay(int) { return platform.windowCreated ? 1 : 0; }
int gxOpenInput() { return 1; }

GXDisplayProperties gxGetDisplayProperties() {
    GXDisplayProperties p;
    p.cxWidth = SCREEN_W;
    p.cyHeight = SCREEN_H;
    // The device pitches count 16-bit pixels and the properties count bytes, hence the doubling: 2
    // and 480 by default, -640 and 2 on the iPAQ layout.
    p.cbxPitch = deviceXPitch() * 2;
    p.cbyPitch = deviceYPitch() * 2;
    p.cBPP = 16;
    p.ffFormat = platform.deviceIpaq ? 0xA8 : 0x88;
    return p;
}

GXKeyList gxGetDefaultKeys(int) {
    // Value-initialised, so the key positions on the device, which are not filled in here, are all
    // (0, 0).
    GXKeyList k = GXKeyList();
    k.vkUp = VK_UP;
    k.vkDown = VK_DOWN;
    k.vkLeft = VK_LEFT;
    k.vkRight = VK_RIGHT;
    k.vkA = VK_SPACE;     // Action1
    k.vkB = VK_F12;       // Screenshot
    k.vkC = VK_ESCAPE;    // Escape
    k.vkStart = 'P';      // Suspend
    return k;
}

// On the iPAQ layout this points at the last column in memory, not at the start of the buffer, and
// moving right goes backwards. Callers must step by the pitches from gxGetDisplayProperties.
void* gxBeginDraw() { return deviceOrigin(); }
int gxEndDraw() { return 1; }
int gxSuspend() {
    platform.gxSuspended = 1;
    // Marks the paused window's picture as changed even when nothing has been drawn on it since
    // the last time.
    platform.gdiDirty = 1;
    return 1;
}
int gxResume() {
    platform.gxSuspended = 0;
    return 1;
}
int gxIsDisplayDRAMBuffer() { return 0; }
int gxCloseInput() { return 1; }
uint16_t* gxDeviceFrameBuffer() { return deviceOrigin(); }

void gxNextStepDue(int64_t due, int64_t interval) {
    // With a step due at 1,000,000 and an interval of 20,000 the target is 1,010,000, halfway to
    // the following step. Headless runs are never held back.
    if (!platformOptions.headless) sdlPaceTo(due + interval / 2);
}

void gxShowFrame() {
    if (!platformOptions.headless) sdlShowFrame();
}

void platformShowFrame(const uint16_t* rowMajor) {
    if (!platformOptions.headless) sdlShowRows(rowMajor);
}

uint16_t gxFrameBufferPixel(int x, int y) {
    // A position off the screen reads as 0, which cannot be told from a black pixel.
    if (x < 0 || y < 0 || x >= SCREEN_W || y >= SCREEN_H) return 0;
    // The index may be negative on the iPAQ layout; it is still within the buffer because the
    // origin lies near its end.
    return deviceOrigin()[x * deviceXPitch() + y * deviceYPitch()];
}
