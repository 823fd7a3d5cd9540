// The counter the game's rules read (the intros' wait, the stylus tap time). A replay puts its
// own source in: recording notes every reading, playback hands the recorded readings back.
#pragma once

#include <cstdint>

typedef int64_t (*GameCounterSource)();
extern GameCounterSource gameCounterSource;  // null: the platform's counter

int64_t gameCounter();
