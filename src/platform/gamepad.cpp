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

const int directionKeys[DIR_COUNT] = {VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT};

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
    if (!before && held[dir]) queueMessage(WM_KEYDOWN, (uint32_t)directionKeys[dir], 1);
    if (before && !held[dir]) queueMessage(WM_KEYUP, (uint32_t)directionKeys[dir], (int32_t)0xC0000001);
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
        case SDL_CONTROLLER_BUTTON_A: return VK_SPACE;       // south: Action 1
        case SDL_CONTROLLER_BUTTON_B: return VK_ESCAPE;      // east: Escape
        case SDL_CONTROLLER_BUTTON_START: return 'P';        // Suspend
        case SDL_CONTROLLER_BUTTON_BACK: return VK_F12;      // Screenshot
        case SDL_CONTROLLER_BUTTON_X: return VK_RETURN;      // the rest: keys free to bind
        case SDL_CONTROLLER_BUTTON_Y: return VK_TAB;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return VK_PRIOR;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return VK_NEXT;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return VK_HOME;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return VK_END;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return VK_UP;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return VK_DOWN;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return VK_LEFT;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return VK_RIGHT;
        default: return 0;
    }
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
            int vk = vkFromGamepadButton(e.cbutton.button);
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
