/*
 * Records the passes of the main loop, and plays a recording back by giving the loop the same
 * counter readings, messages and decisions again. While recording, events gather in rec.pass until
 * replayPassEnds writes them to the stream; in playback replayPassBegins reads one pass into
 * play.pass and the other hooks answer from it. The flag replayPlaying chooses between the two
 * sides. Start-up needs the order replayLoad, replayPrepareFolders, replayBegin, since each builds
 * on what the one before set; replayFinish ends the run, and replayAfterExit may then replace the
 * process.
 */
#include "shell/replay.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/console.h"
#include "core/flow_state.h"
#include "core/game_clock.h"
#include "core/game_progress.h"
#include "core/loop_state.h"
#include "core/mode_request.h"
#include "core/paths.h"
#include "core/random.h"
#include "core/replay_format.h"
#include "gfx/color.h"
#include "gfx/display.h"
#include "gfx/font.h"
#include "gfx/png_codec.h"
#include "gfx/surface.h"
#include "level/file_replace.h"
#include "level/level_state.h"
#include "screens/high_scores.h"
#include "shell/main_loop.h"

int replayPlaying;

namespace {

const char LAST_GAME[] = "last-game.zbr";
// Playback factors that steer walks through by index; NORMAL_SPEED is such an index, and SPEEDS[2]
// is the factor 1.
const double SPEEDS[] = {0.25, 0.5, 1, 2, 4, 8, 16};
enum { SPEED_COUNT = 7, NORMAL_SPEED = 2, MAX_INPUT_STEPS = 4 };

struct Recorder {
    int on;
    ReplayHeader start;  // what the run started with
    ReplayStreamWriter writer;
    ReplayPass pass;
    uint32_t passes, updates;
    int64_t startCounter;
    int foreground;
    int inGame, enteredTable;
    // Number of the pass in which the running game began; it becomes watchFrom of the kept file.
    uint32_t gameStart;
    int64_t lastCounter;
    ReplayEnd end;  // the state at the end of the last pass
    int lastMode;   // the mode entered when the last pass ended
};

struct Player {
    ReplayHeader header;
    std::string stream;
    ReplayStreamReader reader;
    ReplayPass pass;
    std::vector<int64_t> clocks;  // the readings of the running pass
    // The next reading to hand out. A pass that ran as recorded leaves it equal to clocks.size().
    size_t clockAt;
    int64_t lastClock;
    uint32_t passesDone, updatesDone;
    int foreground;
    int speed, paused, reachedEnd, outOfStep;
    uint32_t outOfStepAt;  // the first pass that did not run as recorded
    // wallStart times the whole playback for the timedemo report; paceStart, with paceUpdates, is
    // the point the playback speed is measured from and moves whenever the viewer presses a key.
    std::chrono::steady_clock::time_point wallStart, paceStart;
    uint32_t paceUpdates;
    std::string sandbox;
    int shots;
    // Our own copy of the frame with the caption on it, so that the text does not get into the
    // game's back buffer, which recorded shots are saved from.
    Surface* captioned;
    std::string shownCaption;  // the caption of the frame last shown
};

Recorder rec;
Player play;
ShotHandler realShotHandler;
std::vector<std::string> commandLine;
std::string pendingWatch;

int headless() { return platformOptions.headless; }

// Replay files are far smaller (about 10 kB a minute); a file beyond this is not read whole.
const size_t MAX_REPLAY_BYTES = 64u << 20;

// Returns 1 with the whole content, or 0 for a file that cannot be opened, is not a regular file,
// fails in reading or is larger than limit. Reading stops soon after the limit is passed, so out
// holds at most limit plus one buffer.
int readWhole(const std::string& path, std::string* out, size_t limit = MAX_REPLAY_BYTES) {
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) return 0;
    struct stat st;
    if (fstat(fileno(f), &st) != 0 || !S_ISREG(st.st_mode)) {
        fclose(f);
        return 0;
    }
    out->clear();
    char buffer[65536];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, f)) > 0 && out->size() <= limit) out->append(buffer, n);
    int ok = !ferror(f) && out->size() <= limit;
    if (out->size() > limit) errno = EFBIG;
    fclose(f);
    return ok;
}

// The digest of one kind of shipped file, numbered 0 .. 99: each file's number, size and bytes.
uint64_t digestShipped(const char* pattern) {
    uint64_t d = REPLAY_DIGEST_START;
    for (int i = 0; i < LEVEL_COUNT; i++) {
        char name[64];
        snprintf(name, sizeof name, pattern, i);
        std::string bytes;
        // A missing file is left out. As the number is hashed with the bytes, the same content
        // under another number gives another digest, and the size marks where one file ends and
        // the next begins.
        if (!readWhole(std::string(DataDir) + name, &bytes)) continue;
        uint64_t size = bytes.size();
        d = replayDigest(d, &i, sizeof i);
        d = replayDigest(d, &size, sizeof size);
        d = replayDigest(d, bytes.data(), bytes.size());
    }
    return d;
}

// The player's files a run reads: settings, the high-score tables and the edited levels.
std::vector<std::string> playerFileNames() {
    std::vector<std::string> names = {"settings.dat"};
    for (int d = 1; d <= DIFFICULTY_COUNT; d++) names.push_back("Zapblok" + std::to_string(d) + ".dat");
    for (int i = 0; i < LEVEL_COUNT; i++) names.push_back("level" + std::to_string(i) + ".dat");
    return names;
}

std::string replaysFolder() { return std::string(UserDataDir) + "replays/"; }

// Taken after each recorded pass and once after the last pass of a playback, where checkEnd
// compares the two.
ReplayEnd endState() {
    ReplayEnd e;
    e.mode = currentMode;
    e.level = currentLevel;
    e.score = score;
    e.lives = lives;
    e.blocks = levelBlockCount;
    e.tick = updateTick;
    e.randState = gameRandState;
    return e;
}

// Builds a complete file from the recording so far without ending it, so a game can be kept while
// the run goes on. The stream starts at the first pass of the run even for a later game, because
// the state that game began in comes from the passes before it; watchFrom only says where showing
// starts.
std::string encodeRecording(uint32_t watchFrom) {
    ReplayHeader h = rec.start;
    h.watchFrom = watchFrom;
    h.passCount = rec.passes;
    h.updateCount = rec.updates;
    h.durationUs = (uint64_t)(rec.lastCounter - rec.startCounter);
    h.end = rec.end;
    return encodeReplay(h, replayWriterBytes(rec.writer));
}

// A failed write is reported and the run goes on; replayFinish alone turns it into an exit code,
// for the file the user asked for.
int writeReplay(const std::string& path, const std::string& bytes) {
    if (replaceFile(path.c_str(), bytes.data(), bytes.size())) {
        platformFileSaved(path.c_str());
        return 1;
    }
    fprintf(stderr, "zapblok: cannot save the replay %s: %s\n", path.c_str(), strerror(errno));
    consoleLog(1, "[WARNING] Unable to save a replay.\n");
    return 0;
}

// The key is a digest of the table entry's bytes, not of its rank, so a replay still belongs to
// its entry after a better score has pushed that entry down.
std::string recordKey(int rank) {
    uint64_t d = replayDigest(REPLAY_DIGEST_START, &highScoreTable[HIGH_SCORE_RECORD * rank], HIGH_SCORE_RECORD);
    char text[40];
    snprintf(text, sizeof text, "%016llx", (unsigned long long)d);
    return text;
}

std::string scoreFileName(int d, int rank) { return "score-" + std::to_string(d) + "-" + recordKey(rank) + ".zbr"; }

// Keeps at most REPLAY_KEEP_SCORES high-score replays: the oldest go first.
void pruneScoreReplays() {
    std::string folder = replaysFolder();
    DIR* dir = opendir(folder.c_str());
    if (!dir) return;
    std::vector<std::pair<long long, std::string>> kept;
    while (dirent* e = readdir(dir)) {
        std::string name = e->d_name;
        // Only names of the form score-*.zbr count, which leaves the last game's file out of the
        // pruning.
        if (name.compare(0, 6, "score-") != 0 || name.size() < 4 || name.compare(name.size() - 4, 4, ".zbr") != 0)
            continue;
        struct stat st;
        if (stat((folder + name).c_str(), &st) == 0)
            kept.push_back({(long long)st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec, name});
    }
    closedir(dir);
    if (kept.size() <= REPLAY_KEEP_SCORES) return;
    // The pairs sort by modification time in nanoseconds, then by name, so the oldest come first.
    std::sort(kept.begin(), kept.end());
    // Runs over the surplus alone: with three files too many, i takes 0, 1 and 2.
    for (size_t i = 0; i + REPLAY_KEEP_SCORES < kept.size(); i++) remove((folder + kept[i].second).c_str());
}

// A game has ended: it is kept as the last game and, when it entered a table, by its entry.
void keepGame() {
    if (!platformMakeDirectories(replaysFolder().c_str())) {
        fprintf(stderr, "zapblok: cannot create %s; the game's replay is not kept\n", replaysFolder().c_str());
        return;
    }
    std::string bytes = encodeRecording(rec.gameStart);
    writeReplay(replaysFolder() + LAST_GAME, bytes);
    // The highlight is used as a rank into highScoreTable, hence the range test. A run that quits
    // while the name is still being typed is not in MODE_HIGH_SCORES yet, so its game is kept as
    // the last game only.
    if (rec.enteredTable && currentMode == MODE_HIGH_SCORES && highScoreHighlight >= 0 &&
        highScoreHighlight < HIGH_SCORE_RANKS) {
        if (writeReplay(replaysFolder() + scoreFileName(difficulty, highScoreHighlight), bytes)) pruneScoreReplays();
    }
}

// The modes that together make up one game; replayPassEnds keeps the game when the run leaves this
// set. Entering the name belongs to it, so a replay includes the typing.
int isGameMode(int mode) {
    return mode == MODE_NEW_GAME || mode == MODE_LEVEL_START || mode == MODE_PLAY || mode == MODE_LEVEL_DONE ||
           mode == MODE_GAME_OVER || mode == MODE_ENTER_NAME;
}

void addEvent(int kind, int32_t a = 0, int32_t b = 0, int32_t c = 0, int64_t clock = 0) {
    rec.pass.events.push_back(ReplayEvent{kind, a, b, c, clock});
}

// Serves as gameCounterSource while recording: each reading becomes an event, so that playback can
// return the same number. The main loop reads the platform's counter directly instead, since its
// decisions are recorded as step and render counts.
int64_t recordCounter() {
    int64_t v = platformQueryPerformanceCounter();
    if (rec.on) addEvent(REPLAY_CLOCK, 0, 0, 0, v);
    return v;
}

// Remembers the first pass that differed; later calls leave that number alone and playback goes
// on.
void outOfStep() {
    if (!play.outOfStep) play.outOfStepAt = play.passesDone;
    play.outOfStep = 1;
}

// Hands the recorded readings out in the order they were taken. A request beyond them repeats the
// last one and marks the playback as out of step, except after the end, when further readings are
// expected.
int64_t playbackCounter() {
    if (play.clockAt < play.clocks.size()) play.lastClock = play.clocks[play.clockAt++];
    else if (!play.reachedEnd) outOfStep();
    return play.lastClock;
}

// The messages that are recorded, and held back from the game in playback. Others, such as
// WM_PAINT, pass in both cases and leave no event.
int isInput(int message) {
    return message == WM_KEYDOWN || message == WM_KEYUP || message == WM_LBUTTONDOWN || message == WM_MOUSEMOVE ||
           message == WM_LBUTTONUP || message == WM_CLOSE || message == WM_COMMAND;
}

// The short event kinds store only part of a message, so they are used when the remaining
// parameters are the ones dispatchEvent will put back. Anything else breaks out of the switch and
// is stored whole as REPLAY_MESSAGE. A change to the constants here needs the same change there.
void recordMessage(const PlatformMessage& m) {
    int x = stylusParamX(m.lParam), y = stylusParamY(m.lParam);
    switch (m.message) {
        case WM_KEYDOWN:
        case WM_KEYUP:
            if (m.wParam <= 0xFFFF && m.lParam == (m.message == WM_KEYDOWN ? 1 : (int32_t)0xC0000001)) {
                addEvent(m.message == WM_KEYDOWN ? REPLAY_KEY_DOWN : REPLAY_KEY_UP, (int32_t)m.wParam);
                return;
            }
            break;
        case WM_LBUTTONDOWN:
            if (m.wParam == 1) return addEvent(REPLAY_STYLUS_DOWN, x, y);
            break;
        case WM_MOUSEMOVE:
            if (m.wParam == 1) return addEvent(REPLAY_STYLUS_MOVE, x, y);
            break;
        case WM_LBUTTONUP:
            if (m.wParam == 0) return addEvent(REPLAY_STYLUS_UP, x, y);
            break;
        case WM_CLOSE:
            if (m.wParam == 0 && m.lParam == 0) return addEvent(REPLAY_CLOSE);
            break;
        default: break;
    }
    addEvent(REPLAY_MESSAGE, m.message, (int32_t)m.wParam, m.lParam);
}

void dispatchEvent(const ReplayEvent& e) {
    switch (e.kind) {
        case REPLAY_KEY_DOWN: platformSendMessage(WM_KEYDOWN, (uint32_t)e.a, 1); break;
        case REPLAY_KEY_UP: platformSendMessage(WM_KEYUP, (uint32_t)e.a, (int32_t)0xC0000001); break;
        case REPLAY_STYLUS_DOWN: platformSendMessage(WM_LBUTTONDOWN, 1, makeStylusParam(e.a, e.b)); break;
        case REPLAY_STYLUS_MOVE: platformSendMessage(WM_MOUSEMOVE, 1, makeStylusParam(e.a, e.b)); break;
        case REPLAY_STYLUS_UP: platformSendMessage(WM_LBUTTONUP, 0, makeStylusParam(e.a, e.b)); break;
        case REPLAY_CLOSE: platformSendMessage(WM_CLOSE, 0, 0); break;
        case REPLAY_MESSAGE: platformSendMessage(e.a, (uint32_t)e.b, e.c); break;
        case REPLAY_SHOT:
            if (platformOptions.replayShotsDir && backBuffer) {
                char path[PATH_SIZE + 32];
                // Shots are numbered in the order of their events, from shot-001.png; the
                // recording does not hold the path they were first written to.
                snprintf(path, sizeof path, "%s/shot-%03d.png", platformOptions.replayShotsDir, ++play.shots);
                if (!saveSurfacePng(backBuffer, path)) fprintf(stderr, "zapblok: cannot write %s\n", path);
            }
            break;
        default: break;
    }
}

void recordShot(const char* path) {
    if (rec.on) addEvent(REPLAY_SHOT);
    if (realShotHandler) realShotHandler(path);
}

// The window's own input during playback steers it.
void steer(const PlatformMessage& m) {
    if (m.message != WM_KEYDOWN) return;
    int key = (int)(m.wParam & 0xFFFF);
    auto now = std::chrono::steady_clock::now();
    if (key == VK_SPACE || key == 'P') play.paused = !play.paused;
    else if ((key == VK_RIGHT || key == VK_ADD || key == VK_OEM_PLUS) && play.speed < SPEED_COUNT - 1) play.speed++;
    else if ((key == VK_LEFT || key == VK_SUBTRACT || key == VK_OEM_MINUS) && play.speed > 0) play.speed--;
    else if (key == VK_ESCAPE) quitRequested = 1;
    // Pace is measured afresh from each key press. Without this a new speed would also apply to
    // the time already played, and playback would rush to make up for a pause.
    play.paceStart = now;
    play.paceUpdates = play.updatesDone;
}

// passesDone counts finished passes, so with watchFrom 120 the passes 0 to 119 run unseen and pass
// 120 is the first one shown. A watchFrom of 0 shows the run from its start.
int watching() { return play.passesDone >= play.header.watchFrom; }

// Also tells replayPassBegins whether the shown frame is out of date, by comparison with
// shownCaption. The %g prints 0.25 as x0.25 and 16 as x16.
std::string caption() {
    char text[48];
    if (play.paused) snprintf(text, sizeof text, "REPLAY  PAUSED");
    else if (play.speed == NORMAL_SPEED) snprintf(text, sizeof text, "REPLAY");
    else snprintf(text, sizeof text, "REPLAY  x%g", SPEEDS[play.speed]);
    return text;
}

// Real speed: each update stands for 1/60 s of play; the passes before the watched game and
// every pass while the recorded window was in the background go by at once.
int passDue() {
    if (headless()) return 1;
    auto now = std::chrono::steady_clock::now();
    if (!watching()) {
        // The starting point moves along with the skipped passes, so the watched game begins with
        // nothing to catch up or wait for.
        play.paceStart = now;
        play.paceUpdates = play.updatesDone;
        return 1;
    }
    if (play.paused) return 0;
    double wall = std::chrono::duration<double>(now - play.paceStart).count();
    double game = (double)(play.updatesDone - play.paceUpdates) / 60.0;
    // At x4, half a second of real time covers 2 s of play: passes are due until more than 120
    // updates have run since paceStart. A pass without updates adds nothing to game, so idle
    // stretches of the recording pass quickly.
    return wall * SPEEDS[play.speed] >= game;
}

// Lists each value that differs, not just the first, and any difference counts as out of step,
// which replayFinish turns into exit code 1.
void checkEnd() {
    ReplayEnd want = play.header.end, got = endState();
    struct Field {
        const char* name;
        long long want, got;
    };
    const Field fields[] = {{"mode", want.mode, got.mode},       {"level", want.level, got.level},
                            {"score", want.score, got.score},    {"lives", want.lives, got.lives},
                            {"blocks", want.blocks, got.blocks}, {"tick", want.tick, got.tick},
                            {"random state", want.randState, got.randState}};
    if (play.outOfStep)
        fprintf(stderr, "zapblok: the replay went out of step at pass %u of %u: it did not run as recorded\n",
                play.outOfStepAt, play.header.passCount);
    for (const Field& f : fields)
        if (f.want != f.got) {
            fprintf(stderr, "zapblok: the replay ended with %s %lld; the recorded run ended with %lld\n", f.name, f.got,
                    f.want);
            play.outOfStep = 1;
        }
}

void removeSandbox() {
    if (play.sandbox.empty()) return;
    DIR* dir = opendir(play.sandbox.c_str());
    if (dir) {
        while (dirent* e = readdir(dir)) {
            std::string name = e->d_name;
            if (name == "." || name == "..") continue;
            std::string path = play.sandbox + "/" + name;
            struct stat st;
            // lstat looks at a link itself, so a link to a folder is removed as an entry and what
            // it points to is left alone.
            if (lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
                // replays/ and whatever else a run makes one level down
                DIR* sub = opendir(path.c_str());
                if (sub) {
                    while (dirent* s = readdir(sub))
                        if (strcmp(s->d_name, ".") && strcmp(s->d_name, "..")) remove((path + "/" + s->d_name).c_str());
                    closedir(sub);
                }
                rmdir(path.c_str());
            } else {
                remove(path.c_str());
            }
        }
        closedir(dir);
    }
    rmdir(play.sandbox.c_str());
    // An empty name makes a second call do nothing: replayFinish and resetReplay both call this.
    play.sandbox.clear();
}

// A tap on a high-score entry watches its game; one on the table's title the last game.
void watchTapped(int d, int rank) {
    // A rank below 0 stands for the title. An entry without a replay gives an empty path, and the
    // tap does nothing.
    std::string path = rank < 0 ? replayLastGamePath() : replayOfScore(d, rank);
    struct stat st;
    if (!path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) replayWatch(path);
}

}  // namespace

void resetReplay() {
    // The surface and the scratch folder are released before play is overwritten, because play
    // holds the only reference to them.
    if (play.captioned) destroySurface(&play.captioned);
    removeSandbox();
    rec = Recorder();
    play = Player();
    replayPlaying = 0;
    realShotHandler = nullptr;
    gameCounterSource = nullptr;
    pendingWatch.clear();
    highScoreTapListener = nullptr;
}

// Returns 1 when there is nothing to play or the replay is ready, 0 after reporting why not.
// replayPlaying is set only once the file has been read, decoded and matched to this version, so a
// failed load does not switch the hooks to playback.
int replayLoad() {
    const char* path = platformOptions.replayPath;
    if (!path) return 1;
    std::string bytes, error;
    // readWhole refuses a folder without setting errno, so a value still 0 afterwards is reported
    // as "not a file".
    errno = 0;
    if (!readWhole(path, &bytes)) {
        fprintf(stderr, "zapblok: cannot read the replay %s: %s\n", path, errno ? strerror(errno) : "not a file");
        return 0;
    }
    if (!decodeReplay(bytes, &play.header, &play.stream, &error)) {
        fprintf(stderr, "zapblok: %s: %s\n", path, error.c_str());
        return 0;
    }
    const ReplayHeader& h = play.header;
    if (h.gameVersion != ZAPBLOK_VERSION) {
        fprintf(stderr, "zapblok: %s was recorded by zapblok %s; this is zapblok %s, whose rules may differ\n", path,
                h.gameVersion.c_str(), ZAPBLOK_VERSION);
        return 0;
    }
    // The run is started as it was recorded; its input comes from the replay alone.
    PlatformOptions& o = platformOptions;
    o.seedGiven = 1;
    o.seed = h.seed;
    o.difficulty = h.difficulty;
    o.startLevel = h.startLevel;
    o.overlay = h.overlay;
    o.device = h.ipaq ? "ipaq3800" : nullptr;
    // Input from the built-in player or a script would mix with the recorded input, and a level or
    // time limit could end the run before the recording does.
    o.autoplay = 0;
    o.levelLimit = 0;
    o.maxMs = LLONG_MAX;
    o.scriptPath = nullptr;
    o.recordPath = nullptr;
    replayPlaying = 1;
    play.speed = NORMAL_SPEED;
    play.foreground = 1;
    return 1;
}

// Needs replayLoad first, to know which side to prepare. A recording notes the digests of the
// shipped files and copies the player's files into its header; a playback compares those digests
// and lays the copied files out in a folder of its own.
int replayPrepareFolders() {
    uint64_t levels = digestShipped("level%d.dat"), blocks = digestShipped("blocks%d.txt"),
             hints = digestShipped("hint%d.txt");
    if (!replayPlaying) {
        rec.start = ReplayHeader();
        rec.start.gameVersion = ZAPBLOK_VERSION;
        rec.start.difficulty = platformOptions.difficulty;
        rec.start.startLevel = platformOptions.startLevel;
        rec.start.overlay = platformOptions.overlay;
        rec.start.ipaq = platformOptions.device && strcmp(platformOptions.device, "ipaq3800") == 0;
        rec.start.levelDigest = levels;
        rec.start.blockDigest = blocks;
        rec.start.hintDigest = hints;
        // With --home the player's folder is the data folder: its levels are the shipped ones.
        int ownFolder = strcmp(UserDataDir, DataDir) != 0;
        for (const std::string& name : playerFileNames()) {
            if (!ownFolder && name.compare(0, 5, "level") == 0) continue;
            ReplayFile f;
            f.name = name;
            // A file the player does not have is simply not listed, so playback starts without it
            // as well.
            if (readWhole(std::string(UserDataDir) + name, &f.bytes)) rec.start.files.push_back(f);
        }
        return 1;
    }
    const ReplayHeader& h = play.header;
    std::string differ;
    if (h.levelDigest != levels) differ += differ.empty() ? "levels" : ", levels";
    if (h.blockDigest != blocks) differ += differ.empty() ? "block descriptions" : ", block descriptions";
    if (h.hintDigest != hints) differ += differ.empty() ? "hints" : ", hints";
    if (!differ.empty()) {
        fprintf(stderr, "zapblok: %s was recorded with other game data: the %s differ from this game's\n",
                platformOptions.replayPath, differ.c_str());
        return 0;
    }
    // The run reads and writes a scratch folder holding the player's files as they were: the
    // player's own are never touched by a replay.
    const char* tmp = getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/zapblok-replay-XXXXXX";
    // mkdtemp writes the finished name over the X's, so it needs a writable buffer that ends in a
    // zero.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back(0);
    if (!mkdtemp(name.data())) {
        fprintf(stderr, "zapblok: cannot make a scratch folder for the replay: %s\n", strerror(errno));
        return 0;
    }
    // Noted before the files are written, so removeSandbox can find the folder even if one of the
    // writes fails.
    play.sandbox = name.data();
    for (const ReplayFile& f : h.files) {
        std::string path = play.sandbox + "/" + f.name;
        if (!replaceFile(path.c_str(), f.bytes.data(), f.bytes.size())) {
            fprintf(stderr, "zapblok: cannot write %s: %s\n", path.c_str(), strerror(errno));
            return 0;
        }
    }
    // The two extra bytes are the closing slash and the terminating zero.
    if (play.sandbox.size() + 2 > sizeof UserDataDir) return 0;
    snprintf(UserDataDir, sizeof UserDataDir, "%s/", play.sandbox.c_str());
    return 1;
}

// Must come after replayPrepareFolders, which starts rec.start afresh and would wipe the seed set
// here. Recording and playback have to reach this call at the same point of start-up, as the
// random numbers and counter readings are matched from here on.
void replayBegin() {
    if (replayPlaying) {
        seedGameRand(play.header.seed);
        gameCounterSource = playbackCounter;
        replayReaderStart(&play.reader, play.stream);
        play.wallStart = play.paceStart = std::chrono::steady_clock::now();
        return;
    }
    rec.on = 1;
    // Set for a normal run only, so a tap inside a replay does not start another one.
    highScoreTapListener = watchTapped;
    // The generator's state at this moment is what playback later passes to seedGameRand, whether
    // or not the run was given a seed.
    rec.start.seed = gameRandState;
    replayWriterReset(&rec.writer);
    rec.pass = ReplayPass();
    rec.passes = rec.updates = 0;
    rec.startCounter = rec.lastCounter = platformQueryPerformanceCounter();
    rec.foreground = 1;
    rec.end = endState();
    rec.lastMode = currentMode;
    gameCounterSource = recordCounter;
}

int replayFinish() {
    int code = 0;
    if (rec.on) {
        rec.lastCounter = platformQueryPerformanceCounter();
        // A game cut short by quitting is still kept as the last game.
        if (rec.inGame) keepGame();
        if (platformOptions.recordPath &&
            !writeReplay(platformOptions.recordPath, encodeRecording(0)))
            code = 1;
        rec.on = 0;
    }
    if (replayPlaying) {
        // A viewer who closes the window early has not reached the end, and that is not counted as
        // a failure.
        if (play.reachedEnd && play.outOfStep) code = 1;
        if (platformOptions.timedemo) {
            double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - play.wallStart).count();
            double game = (double)play.header.durationUs / 1e6;
            // A recording of 90 s played in 3 s prints 30.0 times real time.
            printf("timedemo: %u passes, %u updates, %.2f s of play in %.3f s: %.1f times real time\n",
                   play.passesDone, play.updatesDone, game, wall, wall > 0 ? game / wall : 0.0);
        }
        removeSandbox();
    }
    gameCounterSource = nullptr;
    return code;
}

// Returns 1 when the loop should run a pass now. In playback it also loads that pass, so the hooks
// called later in the pass depend on it.
int replayPassBegins() {
    if (!replayPlaying) return 1;
    if (play.reachedEnd || quitRequested) return 0;
    // Until the next pass is due the window is read here (each read waits a millisecond); a
    // pass that runs reads it in its own drain.
    if (!headless() && !passDue()) {
        PlatformMessage m;
        while (platformPeekMessage(&m))
            if (replayLetThrough(&m)) platformDispatchMessage(&m);
        // Paused, or the speed changed: the frame shown says so at once.
        if (backBuffer && frameReady && appActive && watching() && caption() != play.shownCaption)
            presentFrame(replayFrame(backBuffer));
        return 0;
    }
    // replayPassEnds normally notices the end first; this branch covers a stream that holds no
    // pass at all.
    if (replayReadPass(&play.reader, &play.pass) <= 0) {  // damaged passes were refused on loading
        play.reachedEnd = 1;
        quitRequested = 1;
        return 0;
    }
    // The readings are collected before the pass runs because its updates ask for them, while the
    // messages wait for replayDispatchRecorded at the pass's end. A change of foreground stays in
    // force for later passes until the opposite event comes.
    play.clocks.clear();
    play.clockAt = 0;
    for (const ReplayEvent& e : play.pass.events) {
        if (e.kind == REPLAY_CLOCK) play.clocks.push_back(e.clock);
        else if (e.kind == REPLAY_BACKGROUND) play.foreground = 0;
        else if (e.kind == REPLAY_FOREGROUND) play.foreground = 1;
    }
    return 1;
}

// paused is tested here as well, since passDue says yes to the passes before the watched game
// without looking at it.
int replayPassDue() { return replayPlaying && !play.reachedEnd && !play.paused && passDue(); }

// With three recorded updates, steps 0, 1 and 2 are due and step 3 is not. The loop keeps its own
// limits, a mode change among them; if they stop it sooner, replayPassRan sees the difference.
int replayUpdateDue(int due, int steps) { return replayPlaying ? steps < play.pass.updates : due; }
int replayRenderDue(int due) { return replayPlaying ? play.pass.rendered : due; }

// Only changes are recorded. This works because both sides start out as being in the foreground:
// replayBegin sets that for a recording and replayLoad for a playback.
int replayForeground(int foreground) {
    if (replayPlaying) return play.foreground;
    if (rec.on && foreground != rec.foreground) addEvent(foreground ? REPLAY_FOREGROUND : REPLAY_BACKGROUND);
    rec.foreground = foreground;
    return foreground;
}

// In a window a frame is shown only while the playback keeps up with its speed: each shown
// frame waits for the display, which would hold a fast playback back to the display's rate.
int replayShowsFrames() {
    if (!replayPlaying || headless()) return 1;
    if (!watching()) return 0;
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - play.paceStart).count();
    double game = (double)(play.updatesDone - play.paceUpdates) / 60.0;
    // Frames are shown while playback is less than 1/30 s of play, or two updates, behind.
    return wall * SPEEDS[play.speed] - game < 1.0 / 30;
}

// Returns the frame itself, except in a windowed playback, where it returns a copy with the
// caption. That copy is used again on the next call, so it must not be kept or destroyed by the
// caller.
Surface* replayFrame(Surface* frame) {
    if (!replayPlaying || headless() || !frame) return frame;
    if (play.captioned && (play.captioned->width != frame->width || play.captioned->height != frame->height))
        destroySurface(&play.captioned);
    if (!play.captioned) play.captioned = createSurface(frame->width, frame->height);
    // Copies the pixels as one block of 16-bit values, which relies on both surfaces having rows
    // without gaps; the size check above makes them equally large.
    memcpy(play.captioned->pixelBlock, frame->pixelBlock, sizeof(uint16_t) * frame->width * frame->height);
    play.shownCaption = caption();
    if (consoleFont) drawSmallText(play.captioned, play.shownCaption.c_str(), 4, 12, packColor(31, 31, 0));
    return play.captioned;
}

// Called once the loop knows what the pass did and before the messages are drained. Recording
// stores the two counts for replayPassEnds to write; playback checks them against the recorded
// ones.
void replayPassRan(int steps, int rendered) {
    if (replayPlaying) {
        if (steps != play.pass.updates || rendered != play.pass.rendered) outOfStep();
        return;
    }
    rec.pass.updates = steps;
    rec.pass.rendered = rendered;
}

void replayPassEnds() {
    if (replayPlaying) {
        if (play.reachedEnd) return;
        // Readings left over mean that the game asked for fewer than were recorded;
        // playbackCounter catches the opposite case.
        if (play.clockAt != play.clocks.size()) outOfStep();
        play.passesDone++;
        play.updatesDone += (uint32_t)play.pass.updates;
        // The state after the last pass is the state the recording ended in.
        if (replayReaderAtEnd(play.reader)) {
            play.reachedEnd = 1;
            checkEnd();
            quitRequested = 1;
        }
        return;
    }
    if (!rec.on) return;
    // Read before rec.passes grows, so it is this pass's own number if the pass is kept. Passes in
    // which nothing happened are dropped and take no number.
    uint32_t index = rec.passes;
    // A pass that entered another mode is kept too: a replay cut after it ends in that mode.
    if (rec.pass.updates || rec.pass.rendered || !rec.pass.events.empty() || currentMode != rec.lastMode) {
        // Stopping at half the size readWhole accepts, 32 MiB of stream, leaves room for the
        // header and the player's files, so that saved replays can be loaded again.
        if (rec.writer.bytes.size() > MAX_REPLAY_BYTES / 2) {  // days of play: recording stops
            consoleLog(1, "[WARNING] The run is too long to record; its replay stops here.\n");
            fprintf(stderr, "zapblok: the run is too long to record; its replay is not kept\n");
            rec.on = 0;
            gameCounterSource = nullptr;
            return;
        }
        replayWritePass(&rec.writer, rec.pass);
        rec.passes++;
        rec.updates += (uint32_t)rec.pass.updates;
        rec.lastCounter = platformQueryPerformanceCounter();
    }
    // Starts the next pass empty; whatever is recorded from here on, even between two passes,
    // belongs to that one.
    rec.pass = ReplayPass();
    rec.end = endState();
    rec.lastMode = currentMode;
    if (!rec.inGame && isGameMode(currentMode)) {
        rec.inGame = 1;
        rec.enteredTable = 0;
        rec.gameStart = index;
    } else if (rec.inGame && currentMode == MODE_ENTER_NAME) {
        rec.enteredTable = 1;
    } else if (rec.inGame && !isGameMode(currentMode)) {
        // rec.end and the stream already include this pass, so the kept game ends on the screen
        // that followed it, which is also the mode keepGame looks at.
        rec.inGame = 0;
        keepGame();
    }
}

// Runs at the point of the pass where the recording took its messages, before the window's own are
// read. The kinds left out were already used by replayPassBegins.
void replayDispatchRecorded() {
    if (!replayPlaying || play.reachedEnd) return;
    for (const ReplayEvent& e : play.pass.events)
        if (e.kind != REPLAY_CLOCK && e.kind != REPLAY_BACKGROUND && e.kind != REPLAY_FOREGROUND) dispatchEvent(e);
}

// Returns 1 when the caller should dispatch the message. In playback, input from the window goes
// to steer and not to the game, as a single extra key would change the run.
int replayLetThrough(const PlatformMessage* message) {
    if (!isInput(message->message)) return 1;
    if (replayPlaying) {
        if (message->message == WM_CLOSE) return 1;  // the viewer closed the window
        steer(*message);
        return 0;
    }
    if (rec.on) recordMessage(*message);
    return 1;
}

// The caller installs the returned handler in place of its own, which recordShot then calls.
ShotHandler replayWrapShots(ShotHandler real) {
    realShotHandler = real;
    return recordShot;
}

std::string replayOfScore(int d, int rank) {
    // An entry whose first byte is 0 is taken as empty. The key is computed from the table now in
    // highScoreTable, so d must be the difficulty that table belongs to.
    if (rank < 0 || rank >= HIGH_SCORE_RANKS || highScoreTable[HIGH_SCORE_RECORD * rank] == 0) return "";
    std::string path = replaysFolder() + scoreFileName(d, rank);
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? path : "";
}

std::string replayLastGamePath() { return replaysFolder() + LAST_GAME; }

void replayKeepCommandLine(int argc, char** argv) {
    commandLine.assign(argv, argv + argc);
}

int replayWatch(const std::string& path) {
#ifdef __EMSCRIPTEN__
    // The page keeps the file and loads itself again to play it.
    if (replayPlaying) return 0;
    EM_ASM({ if (Module.zapblokWatchReplay) Module.zapblokWatchReplay(UTF8ToString($0)); }, path.c_str());
    return 1;
#else
    // Watching means starting the program again, which needs the stored command line. Here the
    // request is only noted and the loop told to quit, so replayFinish can still save the running
    // game before replayAfterExit acts.
    if (replayPlaying || headless() || commandLine.empty()) return 0;
    pendingWatch = path;
    quitRequested = 1;
    return 1;
#endif
}

// Meant as the last step of the process, since on success execv does not return. A run started as
// "game --overlay" becomes "game --overlay --replay FILE --replay-return", and when that replay is
// over its last three words are dropped again.
void replayAfterExit() {
#ifndef __EMSCRIPTEN__
    std::vector<std::string> args;
    if (!pendingWatch.empty()) {
        args = commandLine;
        args.push_back("--replay");
        args.push_back(pendingWatch);
        args.push_back("--replay-return");
    } else if (replayPlaying && platformOptions.replayReturn && commandLine.size() >= 4) {
        // back to the game as it was started: without the three words the watch added
        args.assign(commandLine.begin(), commandLine.end() - 3);
    } else {
        return;
    }
    std::vector<char*> argv;
    // These pointers lead into the strings of args, so args must not change between here and
    // execv.
    for (std::string& a : args) argv.push_back(&a[0]);
    argv.push_back(nullptr);
    // execv discards whatever is still in the stdio buffers, so they are written out first.
    fflush(nullptr);
    // This path names the running program itself, so the restart does not depend on the current
    // folder or on how the program was called.
    execv("/proc/self/exe", argv.data());
    fprintf(stderr, "zapblok: cannot start again to play the replay: %s\n", strerror(errno));
#endif
}
