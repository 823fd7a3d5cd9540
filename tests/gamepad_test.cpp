// A controller, played through SDL's virtual joystick: its buttons and stick arrive as the
// handheld's key messages, and one plugged in while the game runs works at once.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "core/flow_state.h"
#include "platform/gamepad.h"
#include "platform/platform.h"
#include "play/paddle.h"
#include "screens/mode_machine.h"
#include "shell/input.h"
#include "shell/main_loop.h"
#include "test_support.h"

namespace {

class Gamepad : public ::testing::Test {
protected:
    SDL_Joystick* stick = nullptr;
    void SetUp() override {
        resetGameForTest();
        ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        gamepadInit();
        drainEvents();
        // Plugged in after start-up, as a player would.
        int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                              SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(index, 0) << SDL_GetError();
        stick = SDL_JoystickOpen(index);
        ASSERT_NE(stick, nullptr);
        SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);  // at rest
        drainEvents();
        messages();  // nothing but the arrival so far
    }
    void TearDown() override {
        resetGamepads();
        if (stick) SDL_JoystickClose(stick);
        SDL_JoystickDetachVirtual(0);
        SDL_Quit();
    }
    void drainEvents() {
        SDL_JoystickUpdate();
        SDL_Event e;
        while (SDL_PollEvent(&e)) gamepadHandleEvent(e);
    }
    void button(int b, int down) {
        SDL_JoystickSetVirtualButton(stick, b, (Uint8)down);
        drainEvents();
    }
    void axis(int a, int value) {
        SDL_JoystickSetVirtualAxis(stick, a, (Sint16)value);
        drainEvents();
    }
    // The key and stylus messages posted since the last call, as "down 0x26" / "up 0x26" and
    // "tap 12 34" / "drag 12 34" / "lift 12 34".
    std::vector<std::string> messages() {
        std::vector<std::string> out;
        PlatformMessage m;
        while (platformPeekMessage(&m)) {
            char text[32];
            if (m.message == WM_KEYDOWN || m.message == WM_KEYUP)
                snprintf(text, sizeof text, "%s 0x%02X", m.message == WM_KEYDOWN ? "down" : "up", m.wParam);
            else if (m.message == WM_LBUTTONDOWN || m.message == WM_MOUSEMOVE || m.message == WM_LBUTTONUP)
                snprintf(text, sizeof text, "%s %d %d",
                         m.message == WM_LBUTTONDOWN ? "tap" : m.message == WM_MOUSEMOVE ? "drag" : "lift",
                         stylusParamX(m.lParam), stylusParamY(m.lParam));
            else
                continue;
            out.push_back(text);
        }
        return out;
    }
    // One event pump elapsedMs after the last; returns where the pointer is.
    std::string pointerAfter(int elapsedMs) {
        int x = -1, y = -1;
        gamepadPointerStep(elapsedMs, &x, &y);
        return std::to_string(x) + " " + std::to_string(y);
    }
};

TEST_F(Gamepad, ButtonsArriveAsTheHandheldsKeys) {
    struct Case {
        int button;
        int key;
    } cases[] = {
        {SDL_CONTROLLER_BUTTON_A, VK_SPACE},     {SDL_CONTROLLER_BUTTON_B, VK_ESCAPE},
        {SDL_CONTROLLER_BUTTON_START, 'P'},      {SDL_CONTROLLER_BUTTON_BACK, VK_F12},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, VK_UP},  {SDL_CONTROLLER_BUTTON_DPAD_LEFT, VK_LEFT},
        {SDL_CONTROLLER_BUTTON_X, VK_RETURN},    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, VK_NEXT},
    };
    for (const Case& c : cases) {
        char down[16], up[16];
        snprintf(down, sizeof down, "down 0x%02X", c.key);
        snprintf(up, sizeof up, "up 0x%02X", c.key);
        button(c.button, 1);
        EXPECT_EQ(messages(), std::vector<std::string>{down}) << c.button;
        button(c.button, 0);
        EXPECT_EQ(messages(), std::vector<std::string>{up}) << c.button;
    }
}

// After rebinding in the control configuration the buttons of the game keys send the bound
// codes; a button held across a change lets go of the code it pressed.
TEST_F(Gamepad, GameKeyButtonsSendTheBoundCodes) {
    const int bound[GAMEPAD_GAME_KEYS] = {'W', 'S', 'A', 'D', VK_RETURN, 'Q', 0, VK_F1};
    gamepadBindKeys(bound);
    struct Case {
        int button;
        const char* down;
    } cases[] = {
        {SDL_CONTROLLER_BUTTON_A, "down 0x0D"},     {SDL_CONTROLLER_BUTTON_B, "down 0x51"},
        {SDL_CONTROLLER_BUTTON_START, "down 0x70"}, {SDL_CONTROLLER_BUTTON_BACK, "down 0x7B"},  // unbound: default
        {SDL_CONTROLLER_BUTTON_DPAD_UP, "down 0x57"}, {SDL_CONTROLLER_BUTTON_Y, "down 0x09"},     // free key: fixed
    };
    for (const Case& c : cases) {
        button(c.button, 1);
        EXPECT_EQ(messages(), std::vector<std::string>{c.down}) << c.button;
        button(c.button, 0);
        messages();
    }
    axis(SDL_CONTROLLER_AXIS_LEFTX, 30000);
    EXPECT_EQ(messages(), std::vector<std::string>{"down 0x44"});

    button(SDL_CONTROLLER_BUTTON_A, 1);
    const int defaults[GAMEPAD_GAME_KEYS] = {VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT, VK_SPACE, VK_ESCAPE, VK_F12, 'P'};
    gamepadBindKeys(defaults);
    button(SDL_CONTROLLER_BUTTON_A, 0);
    axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    EXPECT_EQ(messages(), (std::vector<std::string>{"down 0x0D", "up 0x0D", "up 0x44"}));
}

TEST_F(Gamepad, StickAndDpadShareTheDirectionsWithoutChatter) {
    axis(SDL_CONTROLLER_AXIS_LEFTX, 12000);  // not yet half way
    EXPECT_TRUE(messages().empty());
    axis(SDL_CONTROLLER_AXIS_LEFTX, 30000);
    EXPECT_EQ(messages(), std::vector<std::string>{"down 0x27"});
    axis(SDL_CONTROLLER_AXIS_LEFTX, 12000);  // still beyond the release point
    EXPECT_TRUE(messages().empty());
    button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1);  // already held by the stick
    EXPECT_TRUE(messages().empty());
    axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    EXPECT_TRUE(messages().empty());  // the d-pad still holds it
    button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 0);
    EXPECT_EQ(messages(), std::vector<std::string>{"up 0x27"});
    axis(SDL_CONTROLLER_AXIS_LEFTX, -30000);  // straight across to the other side
    axis(SDL_CONTROLLER_AXIS_LEFTY, 30000);
    EXPECT_EQ(messages(), (std::vector<std::string>{"down 0x25", "down 0x28"}));
}

TEST_F(Gamepad, UnpluggingLetsGoOfHeldDirections) {
    axis(SDL_CONTROLLER_AXIS_LEFTY, -30000);
    EXPECT_EQ(messages(), std::vector<std::string>{"down 0x26"});
    SDL_JoystickClose(stick);
    stick = nullptr;
    SDL_JoystickDetachVirtual(0);
    drainEvents();
    EXPECT_EQ(messages(), std::vector<std::string>{"up 0x26"});
}

// The right stick moves a pointer from the screen's centre; the right trigger presses it, so
// menus are tapped from the controller.
TEST_F(Gamepad, RightStickAndTriggerTapLikeTheStylus) {
    EXPECT_EQ(pointerAfter(16), "120 160");
    axis(SDL_CONTROLLER_AXIS_RIGHTX, 5000);  // inside the dead zone
    EXPECT_EQ(pointerAfter(500), "120 160");
    axis(SDL_CONTROLLER_AXIS_RIGHTX, 32767);
    EXPECT_EQ(pointerAfter(100), "146 160");  // 260 pixels a second
    axis(SDL_CONTROLLER_AXIS_RIGHTX, 0);
    axis(SDL_CONTROLLER_AXIS_RIGHTY, -32767);
    EXPECT_EQ(pointerAfter(5000), "146 134");  // a stall moves it by 100 ms' worth at most
    for (int i = 0; i < 10; i++) pointerAfter(100);
    EXPECT_EQ(pointerAfter(100), "146 0");  // and it stays on the screen
    axis(SDL_CONTROLLER_AXIS_RIGHTY, 0);
    EXPECT_TRUE(messages().empty());

    axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    pointerAfter(16);
    axis(SDL_CONTROLLER_AXIS_RIGHTY, 32767);
    pointerAfter(100);
    axis(SDL_CONTROLLER_AXIS_RIGHTY, 0);
    axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);  // a trigger at rest (its raw axis is two-sided)
    pointerAfter(16);
    EXPECT_EQ(messages(), (std::vector<std::string>{"tap 146 0", "drag 146 26", "lift 146 26"}));
}

void dispatchToGame() {
    PlatformMessage m;
    while (platformPeekMessage(&m)) handleInput(m.message, m.wParam, m.lParam);
}

// The controller alone takes the title menu to the options and back.
TEST_F(Gamepad, DrivesTheTitleMenu) {
    appActive = 1;
    currentMode = nextMode = MODE_MAIN_MENU;
    gameInProgress = 0;
    keyBindings[KEY_ESCAPE] = VK_ESCAPE;  // the default binding
    axis(SDL_CONTROLLER_AXIS_RIGHTY, 32767);
    pointerAfter(100);  // from the centre down to y 186: the Options row
    axis(SDL_CONTROLLER_AXIS_RIGHTY, 0);
    axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    pointerAfter(16);
    axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
    pointerAfter(16);
    dispatchToGame();
    EXPECT_EQ(nextMode, MODE_OPTIONS);
    currentMode = nextMode;
    button(SDL_CONTROLLER_BUTTON_B, 1);
    button(SDL_CONTROLLER_BUTTON_B, 0);
    dispatchToGame();
    EXPECT_EQ(nextMode, MODE_MAIN_MENU);
}

// A paused game resumes on a controller button as on a click, and the button does nothing
// else: East is Escape, which on the title menu would otherwise lead to the exit screen.
TEST_F(Gamepad, AButtonResumesAPausedGameAndDoesNothingElse) {
    appActive = 0;
    currentMode = nextMode = MODE_MAIN_MENU;
    keyBindings[KEY_ESCAPE] = VK_ESCAPE;
    button(SDL_CONTROLLER_BUTTON_B, 1);
    button(SDL_CONTROLLER_BUTTON_B, 0);
    dispatchToGame();
    EXPECT_EQ(appActive, 1);
    EXPECT_EQ(nextMode, MODE_MAIN_MENU);
}

// In play the stick steers the paddle through the bound direction keys.
TEST_F(Gamepad, SteersThePaddleInPlay) {
    appActive = 1;
    currentMode = nextMode = MODE_PLAY;
    keyBindings[KEY_LEFT] = VK_LEFT;
    keyBindings[KEY_RIGHT] = VK_RIGHT;
    axis(SDL_CONTROLLER_AXIS_LEFTX, -30000);
    dispatchToGame();
    EXPECT_EQ(heldLeft, 1);
    EXPECT_EQ(heldRight, 0);
    axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1);
    dispatchToGame();
    EXPECT_EQ(heldLeft, 0);
    EXPECT_EQ(heldRight, 1);
}

}  // namespace
