/*
 * Takes each reading from the installed source, else from the platform.
 */
#include "core/game_clock.h"

#include "platform/platform.h"

GameCounterSource gameCounterSource;

int64_t gameCounter() { return gameCounterSource ? gameCounterSource() : platformQueryPerformanceCounter(); }
