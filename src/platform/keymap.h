// Desktop keys to the handheld's hardware key codes (virtual-key numbering).
#pragma once

// Returns the key code for an SDL keycode, or 0 for keys the game cannot see.
int vkFromSdlKey(int sdlKeycode);
