#include "platform/gamepad.h"

#include <SDL.h>

#include "platform/platform_internal.h"

namespace {

enum { MAX_PADS = 8 };
// The stick counts as pushed beyond half way and as released below a quarter, so a stick
// resting near the threshold does not chatter.
enum { STICK_PRESS = 16384, STICK_RELEASE = 8192 };
enum { FROM_DPAD = 1, FROM_STICK = 2 };
enum { DIR_UP, DIR_DOWN, DIR_LEFT, DIR_RIGHT, DIR_COUNT };

// The codes the game keys are bound to, in the order of gamepadBindKeys; a button standing for a
// game key sends its bound code, so rebinding a key in the control configuration keeps the
// button doing what it did.
const int defaultKeys[GAMEPAD_GAME_KEYS] = {VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT, VK_SPACE, VK_ESCAPE, VK_F12, 'P'};
int boundKeys[GAMEPAD_GAME_KEYS] = {VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT, VK_SPACE, VK_ESCAPE, VK_F12, 'P'};
enum { GAME_ACTION = 4, GAME_ESCAPE, GAME_SCREENSHOT, GAME_SUSPEND };
// The code each held direction and button went down with: its release sends the same code even
// when the binding changed in between.
int directionSent[DIR_COUNT];
int buttonSent[SDL_CONTROLLER_BUTTON_MAX];

// The pointer: a stick pushed all the way crosses the screen's width in about a second.
enum { POINTER_DEAD_ZONE = 6000, POINTER_SPEED = 260, TRIGGER_PRESS = 16384, TRIGGER_RELEASE = 8192 };

SDL_GameController* pads[MAX_PADS];
int held[DIR_COUNT];  // per direction, which sources hold it (the d-pad, the stick or both)
float pointerX = SCREEN_W / 2, pointerY = SCREEN_H / 2;
int pointerDown = 0;

// A direction is one key however many sources hold it: down when the first takes it, up when
// the last lets go.
void holdDirection(int dir, int source, int on) {
    int before = held[dir];
    held[dir] = on ? (held[dir] | source) : (held[dir] & ~source);
    if (!before && held[dir]) {
        directionSent[dir] = boundKeys[dir];
        queueMessage(WM_KEYDOWN, (uint32_t)directionSent[dir], 1);
    }
    if (before && !held[dir]) queueMessage(WM_KEYUP, (uint32_t)directionSent[dir], (int32_t)0xC0000001);
}

int dpadDirection(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return DIR_UP;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return DIR_DOWN;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return DIR_LEFT;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return DIR_RIGHT;
        default: return -1;
    }
}

void stickAxis(int axis, int value) {
    int negative = axis == SDL_CONTROLLER_AXIS_LEFTX ? DIR_LEFT : DIR_UP;
    int positive = axis == SDL_CONTROLLER_AXIS_LEFTX ? DIR_RIGHT : DIR_DOWN;
    int negHeld = held[negative] & FROM_STICK, posHeld = held[positive] & FROM_STICK;
    holdDirection(negative, FROM_STICK, value <= -(negHeld ? STICK_RELEASE : STICK_PRESS));
    holdDirection(positive, FROM_STICK, value >= (posHeld ? STICK_RELEASE : STICK_PRESS));
}

// The strongest deflection of an axis over every open pad, so any controller can steer.
int strongestAxis(SDL_GameControllerAxis axis) {
    int best = 0;
    for (SDL_GameController* pad : pads)
        if (pad) {
            int v = SDL_GameControllerGetAxis(pad, axis);
            if (v * (v < 0 ? -1 : 1) > best * (best < 0 ? -1 : 1)) best = v;
        }
    return best;
}

float pointerSpeed(int value) {
    int magnitude = value < 0 ? -value : value;
    if (magnitude <= POINTER_DEAD_ZONE) return 0;
    float f = (float)(magnitude - POINTER_DEAD_ZONE) / (32767 - POINTER_DEAD_ZONE);
    return (value < 0 ? -f : f) * POINTER_SPEED;
}

int32_t pointerParam() {
    return makeStylusParam((int)pointerX - platform.windowX, (int)pointerY - platform.windowY);
}

void openPad(int deviceIndex) {
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) return;
    for (SDL_GameController*& slot : pads)
        if (slot == pad) return;  // already open: SDL hands out the same record
    for (SDL_GameController*& slot : pads)
        if (!slot) {
            slot = pad;
            return;
        }
    SDL_GameControllerClose(pad);
}

void closePad(SDL_JoystickID id) {
    for (SDL_GameController*& slot : pads)
        if (slot && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(slot)) == id) {
            SDL_GameControllerClose(slot);
            slot = nullptr;
        }
    // A direction or a press held on the pad that went away is let go.
    for (int d = 0; d < DIR_COUNT; d++) holdDirection(d, FROM_DPAD | FROM_STICK, 0);
    if (pointerDown) queueMessage(WM_LBUTTONUP, 0, pointerParam());
    pointerDown = 0;
}

}  // namespace

int vkFromGamepadButton(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return boundKeys[GAME_ACTION];          // south: Action 1
        case SDL_CONTROLLER_BUTTON_B: return boundKeys[GAME_ESCAPE];          // east: Escape
        case SDL_CONTROLLER_BUTTON_START: return boundKeys[GAME_SUSPEND];     // Suspend
        case SDL_CONTROLLER_BUTTON_BACK: return boundKeys[GAME_SCREENSHOT];   // Screenshot
        case SDL_CONTROLLER_BUTTON_X: return VK_RETURN;      // the rest: keys free to bind
        case SDL_CONTROLLER_BUTTON_Y: return VK_TAB;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return VK_PRIOR;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return VK_NEXT;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return VK_HOME;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return VK_END;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return boundKeys[DIR_UP];
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return boundKeys[DIR_DOWN];
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return boundKeys[DIR_LEFT];
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return boundKeys[DIR_RIGHT];
        default: return 0;
    }
}

void gamepadBindKeys(const int codes[GAMEPAD_GAME_KEYS]) {
    // An unbound key (0) keeps its default code, so the button still does something.
    for (int i = 0; i < GAMEPAD_GAME_KEYS; i++) boundKeys[i] = codes[i] ? codes[i] : defaultKeys[i];
}

int gamepadPointerStep(int elapsedMs, int* x, int* y) {
    if (elapsedMs > 100) elapsedMs = 100;  // after a stall the pointer does not leap
    float dx = pointerSpeed(strongestAxis(SDL_CONTROLLER_AXIS_RIGHTX)) * (float)elapsedMs / 1000.0f;
    float dy = pointerSpeed(strongestAxis(SDL_CONTROLLER_AXIS_RIGHTY)) * (float)elapsedMs / 1000.0f;
    int oldX = (int)pointerX, oldY = (int)pointerY;
    pointerX += dx;
    pointerY += dy;
    if (pointerX < 0) pointerX = 0;
    if (pointerX > SCREEN_W - 1) pointerX = SCREEN_W - 1;
    if (pointerY < 0) pointerY = 0;
    if (pointerY > SCREEN_H - 1) pointerY = SCREEN_H - 1;
    int moved = (int)pointerX != oldX || (int)pointerY != oldY;

    int trigger = strongestAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
    int press = trigger >= (pointerDown ? TRIGGER_RELEASE : TRIGGER_PRESS);
    if (press && !pointerDown) queueMessage(WM_LBUTTONDOWN, 1, pointerParam());
    else if (press && moved) queueMessage(WM_MOUSEMOVE, 1, pointerParam());
    else if (!press && pointerDown) queueMessage(WM_LBUTTONUP, 0, pointerParam());
    pointerDown = press;
    *x = (int)pointerX;
    *y = (int)pointerY;
    return moved;
}

void gamepadInit() { SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER); }

void resetGamepads() {
    for (SDL_GameController*& slot : pads) {
        if (slot) SDL_GameControllerClose(slot);
        slot = nullptr;
    }
    for (int& h : held) h = 0;
    for (int& code : buttonSent) code = 0;
    for (int i = 0; i < GAMEPAD_GAME_KEYS; i++) boundKeys[i] = defaultKeys[i];
    pointerX = SCREEN_W / 2;
    pointerY = SCREEN_H / 2;
    pointerDown = 0;
}

void gamepadShutdown() {
    resetGamepads();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

int gamepadHandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED: openPad(e.cdevice.which); return 1;
        case SDL_CONTROLLERDEVICEREMOVED: closePad(e.cdevice.which); return 1;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            int down = e.type == SDL_CONTROLLERBUTTONDOWN;
            int dir = dpadDirection(e.cbutton.button);
            if (dir >= 0) {
                holdDirection(dir, FROM_DPAD, down);
                return 1;
            }
            int b = e.cbutton.button;
            if (b < 0 || b >= SDL_CONTROLLER_BUTTON_MAX) return 1;
            int vk = down ? vkFromGamepadButton(b) : buttonSent[b] ? buttonSent[b] : vkFromGamepadButton(b);
            buttonSent[b] = down ? vk : 0;
            if (vk) queueMessage(down ? WM_KEYDOWN : WM_KEYUP, (uint32_t)vk, down ? 1 : (int32_t)0xC0000001);
            return 1;
        }
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                stickAxis(e.caxis.axis, e.caxis.value);
            return 1;
        default: return 0;
    }
}
