#include "datagen.h"
#include "level_data.h"

#ifndef ZAPBLOK_LEVEL_LAYOUTS
#error "ZAPBLOK_LEVEL_LAYOUTS must name the folder of the level layout files"
#endif

// The five block sets first: the level compiler checks every level against its set's sprites
// and walls.
int generateLevels(const std::string& dataDir) {
    static BlockSet sets[SET_COUNT];
    for (int set = 1; set <= SET_COUNT; set++)
        if (!generateBlockSet(set, dataDir, &sets[set - 1])) return 0;
    return compileLevels(ZAPBLOK_LEVEL_LAYOUTS, dataDir, sets);
}
