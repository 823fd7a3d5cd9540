#include "level/settings.h"

#include "gfx/display.h"
#include "screens/flow_state.h"

int loadSettings() { return 0; }
int saveSettings() { return 0; }
void resetSettings() {
    keyBindings[KEY_UP] = defaultKeys.vkUp;
    keyBindings[KEY_DOWN] = defaultKeys.vkDown;
    keyBindings[KEY_LEFT] = defaultKeys.vkLeft;
    keyBindings[KEY_RIGHT] = defaultKeys.vkRight;
    keyBindings[KEY_ACTION1] = defaultKeys.vkA;
    keyBindings[KEY_ESCAPE] = defaultKeys.vkC;
    keyBindings[KEY_SCREENSHOT] = defaultKeys.vkB;
    keyBindings[KEY_SUSPEND] = defaultKeys.vkStart;
}
