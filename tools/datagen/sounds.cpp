#include "datagen.h"

int generateSounds(const std::string&) { return 1; }
