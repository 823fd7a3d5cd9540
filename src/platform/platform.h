// The platform layer: the few operating-system services the game relies on, provided by a
// desktop backend (SDL2: a window showing the 240 x 320 handheld screen scaled up, mouse as
// stylus, keyboard as hardware keys) or a headless one (virtual clock, scripted input).
#pragma once

#include <cstddef>
#include <cstdint>

// ---------------------------------------------------------------------------------------------
// Window messages, numbered as the handheld's window manager numbers them.
enum {
    WM_CREATE = 0x0001,
    WM_DESTROY = 0x0002,
    WM_ACTIVATE = 0x0006,
    WM_SETFOCUS = 0x0007,
    WM_KILLFOCUS = 0x0008,
    WM_ENABLE = 0x000A,
    WM_PAINT = 0x000F,
    WM_CLOSE = 0x0010,
    WM_KEYDOWN = 0x0100,
    WM_KEYUP = 0x0101,
    WM_COMMAND = 0x0111,
    WM_MOUSEMOVE = 0x0200,
    WM_LBUTTONDOWN = 0x0201,
    WM_LBUTTONUP = 0x0202,
};

struct PlatformMessage {
    int message;
    uint32_t wParam;
    int32_t lParam;
};

// Stylus messages carry x in the low 16 bits of lParam and y in the high 16 bits.
inline int32_t makeStylusParam(int x, int y) {
    return (int32_t)(((uint32_t)(uint16_t)y << 16) | (uint32_t)(uint16_t)x);
}
inline int stylusParamX(int32_t lParam) { return (int16_t)(lParam & 0xFFFF); }
inline int stylusParamY(int32_t lParam) { return (int16_t)(((uint32_t)lParam >> 16) & 0xFFFF); }

// ---------------------------------------------------------------------------------------------
// Hardware key codes (virtual-key numbering). Letters and digits are their upper-case ASCII.
enum {
    VK_BACK = 0x08,
    VK_TAB = 0x09,
    VK_RETURN = 0x0D,
    VK_SHIFT = 0x10,
    VK_CONTROL = 0x11,
    VK_MENU = 0x12,
    VK_PAUSE = 0x13,
    VK_CAPITAL = 0x14,
    VK_ESCAPE = 0x1B,
    VK_SPACE = 0x20,
    VK_PRIOR = 0x21,
    VK_NEXT = 0x22,
    VK_END = 0x23,
    VK_HOME = 0x24,
    VK_LEFT = 0x25,
    VK_UP = 0x26,
    VK_RIGHT = 0x27,
    VK_DOWN = 0x28,
    VK_INSERT = 0x2D,
    VK_DELETE = 0x2E,
    VK_LWIN = 0x5B,
    VK_NUMPAD0 = 0x60,
    VK_MULTIPLY = 0x6A,
    VK_ADD = 0x6B,
    VK_SUBTRACT = 0x6D,
    VK_DECIMAL = 0x6E,
    VK_DIVIDE = 0x6F,
    VK_F1 = 0x70,
    VK_F11 = 0x7A,
    VK_F12 = 0x7B,
    VK_OEM_1 = 0xBA,       // ;
    VK_OEM_PLUS = 0xBB,    // =
    VK_OEM_COMMA = 0xBC,   // ,
    VK_OEM_MINUS = 0xBD,   // -
    VK_OEM_PERIOD = 0xBE,  // .
    VK_OEM_2 = 0xBF,       // /
    VK_OEM_3 = 0xC0,       // `
    VK_OEM_4 = 0xDB,       // [
    VK_OEM_5 = 0xDC,       // backslash
    VK_OEM_6 = 0xDD,       // ]
    VK_OEM_7 = 0xDE,       // '
};

// ---------------------------------------------------------------------------------------------
// Start-up options, from the command line.
struct PlatformOptions {
    int headless;            // 1: no window, no audio device, virtual clock, never paced
    const char* scriptPath;  // input events to play (headless runs and desktop demos), or null
    const char* homeDir;     // stands in for the executable's directory, or null
    const char* wavPath;     // record every queued sound buffer into this WAV file, or null
    const char* device;      // "ipaq3800" selects that device's display layout, or null
    int64_t maxMs;           // headless: the run ends after this many virtual milliseconds
    int report;              // print a JSON report of the game state on exit
    int seedGiven;
    unsigned seed;
    int autoplay;            // the built-in player taps through the menus and plays
    int autoplayHuman;       // ... and plays as a person would: late, without aiming or power-ups
    int startLevel;          // >= 0: after the intros go straight to a new game at this level
    int overlay;             // keep the developer overlay on for the whole run
    int levelLimit;          // > 0: the run ends once this many levels have been cleared
    int difficulty;          // 1..4: this run's difficulty, the saved setting kept; 0: the saved one
    const char* recordPath;  // record the run into this replay file, or null
    const char* replayPath;  // play this replay file back, or null
    int timedemo;            // at the end of a playback print how fast it ran
    const char* replayShotsDir;  // playback: the recorded run's screenshots are taken again here
    int replayReturn;        // a replay watched from the game: start the game again at its end
    int answered;            // --help or --version printed its answer: nothing more to do
};

extern PlatformOptions platformOptions;

// Parses the command line into platformOptions. Returns 1 on success, 0 after printing a usage
// message for an unknown or malformed option.
int platformParseArgs(int argc, char** argv);
void resetPlatformOptions();

// Selects and starts the backend chosen by platformOptions (loads the script). 1 on success.
int platformInit();
void platformShutdown();

// ---------------------------------------------------------------------------------------------
// System services.
int platformQueryPerformanceFrequency(int64_t* frequency);
int64_t platformQueryPerformanceCounter();
void platformSleep(int milliseconds);
// Directory of the executable with a trailing '/'.
void platformModuleDirectory(char* buffer, size_t size);
// The folder holding the shipped Data/ and Sound/, with a trailing '/': --home DIR; else the
// executable's folder when it has Data/ (a build tree); else the install's data folder at its
// place relative to the executable (so the install can be moved), else where it was configured
// to go. Only ever read.
void platformGameDirectory(char* buffer, size_t size);
// 1 when gameDir holds readable game data; otherwise 0 after one line on stderr naming the
// folder and what is missing.
int platformCheckGameData(const char* gameDir);
// The player's own folder for everything the game writes (settings, high scores, edited
// levels), with a trailing '/'. In order: a folder set with platformSetUserDataDirectory (a
// backend whose storage lives elsewhere, such as a browser's mounted file system); DIR/Data/
// with --home DIR; $XDG_DATA_HOME/zapblok/; ~/.local/share/zapblok/.
void platformUserDataDirectory(char* buffer, size_t size);
// Points the player's folder somewhere else (null or "" goes back to the rules above).
void platformSetUserDataDirectory(const char* dir);
// Creates a folder and its missing parents (mode 0700). 1 when the folder exists afterwards.
int platformMakeDirectories(const char* path);
// 1 when --home is not given, or names an existing folder whose name, with a slash and "Data/"
// after it, fits in room bytes; otherwise 0 after saying why on stderr.
int platformCheckHome(size_t room);
// The same for the player's folder under $XDG_DATA_HOME (when --home is not given).
int platformCheckDataHome(size_t room);
// The device's OEM name ("Compaq iPAQ H3800" with --device ipaq3800).
const char* platformOemInfo();
// Milliseconds of (virtual or real) time since platformInit.
int64_t platformElapsedMs();

// ---------------------------------------------------------------------------------------------
// Window manager. There is one game window; its procedure receives every dispatched message.
typedef int (*WindowProc)(int message, uint32_t wParam, int32_t lParam);

// Creates the game window (once). Returns 1, or 0 when no window can be made.
int platformCreateWindow(const char* title, WindowProc proc);
// Single instance: returns 1 when this is the only running copy for this data directory; when
// another copy runs it is asked to come to the front and 0 is returned. Headless runs always 1.
int platformClaimSingleInstance(const char* dataDir);
void platformReleaseSingleInstance();
// Places the game window on the emulated handheld screen (screen pixels) and, as a move with
// repainting does, posts the window a paint message.
void platformMoveWindow(int x, int y, int width, int height);
// Client rectangle of the game window: left, top, right, bottom in screen pixels.
void platformGetClientRect(int* left, int* top, int* right, int* bottom);
// 1 when the game window is in front (the desktop window has focus).
int platformIsForeground();
// Shows or hides the emulated taskbar and input-panel button.
void platformShowTaskbar(int show);
void platformPostMessage(int message, uint32_t wParam, int32_t lParam);
// Takes the next message, reading new desktop events (or due script events) when the queue is
// empty. Returns 1 with a message, 0 when none is left.
int platformPeekMessage(PlatformMessage* message);
int platformDispatchMessage(const PlatformMessage* message);
// Sends a message straight to the window procedure and returns its result.
int platformSendMessage(int message, uint32_t wParam, int32_t lParam);

enum { MB_OK = 0, MB_RETRYCANCEL = 5 };
enum { IDOK = 1, IDCANCEL = 2, IDRETRY = 4 };
// Shows a modal message box. Headless runs print it on stderr and answer OK or Cancel.
int platformMessageBox(const char* text, const char* caption, int buttons);

// Drawing on the paused window with the handheld's window graphics, in screen pixels, RGB565.
void gdiFillRect(int x, int y, int width, int height, uint16_t color);
void gdiDrawTextCentered(const char* text, int left, int top, int right, int bottom, uint16_t color);
void gdiDrawImage(int x, int y, int width, int height, const uint16_t* rowMajorPixels);
// Reads back the emulated screen as the player sees it (for tests): 240 x 320 row-major.
const uint16_t* gdiScreenPixels();

// The script's "shot FILE.png" lines call this handler with the file name.
typedef void (*ShotHandler)(const char* path);
void platformSetShotHandler(ShotHandler handler);

// ---------------------------------------------------------------------------------------------
// The GX-like display: a frame buffer in the device's memory layout.
struct GXDisplayProperties {
    uint32_t cxWidth;
    uint32_t cyHeight;
    int32_t cbxPitch;  // bytes between horizontally adjacent pixels
    int32_t cbyPitch;  // bytes between vertically adjacent pixels
    int32_t cBPP;
    uint32_t ffFormat;
};

struct GXKeyPoint {
    int32_t x, y;
};

struct GXKeyList {
    int16_t vkUp;
    GXKeyPoint ptUp;
    int16_t vkDown;
    GXKeyPoint ptDown;
    int16_t vkLeft;
    GXKeyPoint ptLeft;
    int16_t vkRight;
    GXKeyPoint ptRight;
    int16_t vkA;
    GXKeyPoint ptA;
    int16_t vkB;
    GXKeyPoint ptB;
    int16_t vkC;
    GXKeyPoint ptC;
    int16_t vkStart;
    GXKeyPoint ptStart;
};

enum { GX_FULLSCREEN = 1, GX_NORMALKEYS = 2 };

int gxOpenDisplay(int flags);
int gxOpenInput();
GXDisplayProperties gxGetDisplayProperties();
GXKeyList gxGetDefaultKeys(int options);
void* gxBeginDraw();
int gxEndDraw();
int gxSuspend();
int gxResume();
int gxIsDisplayDRAMBuffer();
int gxCloseInput();
// Where the frame buffer's pixel (0, 0) lies on the selected device: what the device's fixed
// hardware address stands for.
uint16_t* gxDeviceFrameBuffer();
// The frame just copied into the frame buffer is shown. The desktop paces this to the display.
void gxShowFrame();
// Shows a frame of SCREEN_W x SCREEN_H pixels in rows, as gxShowFrame shows the frame buffer,
// without it passing through the frame buffer (which keeps what it held).
void platformShowFrame(const uint16_t* rowMajor);
// The counter reading after which the loop's next fixed step falls due, and the steps' interval.
// Where presenting does not wait for the display, the desktop holds each present until half a
// step past that reading, so the next pass runs exactly one step whatever the timing jitter.
void gxNextStepDue(int64_t due, int64_t interval);
// Reads back the frame buffer pixel as the display shows it (for tests).
uint16_t gxFrameBufferPixel(int x, int y);

// Headless only: sets the virtual clock (tests drive the main loop with it).
void headlessSetCounter(int64_t counter);
// Headless only: puts the game window in front of or behind another window (tests, scripts).
void headlessSetForeground(int foreground);

// ---------------------------------------------------------------------------------------------
// Saves. Called once a file the player owns (settings, scores, a level) has been written in
// full; the browser copies it into its lasting storage, the desktop has nothing more to do.
void platformFileSaved(const char* path);
// Called once a screenshot has been written in full; the browser offers it as a download.
void platformPictureSaved(const char* path);

// Desktop: called when the connection to the display is lost, just before the process ends
// (exit code 1); it should save what the exit sequence saves.
void platformSetLostDisplayHook(void (*hook)());

// Browser only: the page calls pass once per animation frame until webStopMainLoop; this
// returns at once.
void webRunMainLoop(void (*pass)());
void webStopMainLoop();
// Browser only: called each time the page is hidden, which is also the last a closing tab does.
void webSetHiddenHook(void (*hook)());
// Browser only: the page fetches most data files, and makes the sounds, after the first frame.
// Before each pass mayRun is asked whether the pass could read a file still on its way; while
// it says no, the pass waits and the page shows the loading.
void webSetPassGate(int (*mayRun)());
// 1 unless the file (a full path) is still on its way.
int webFileReady(const char* path);
// Names files that may come last (the levels' music): webReadyExceptLater overlooks them.
void webSetLaterFiles(const char* const* paths, int count);
// 1 when every file still on its way is one of the later ones.
int webReadyExceptLater();
