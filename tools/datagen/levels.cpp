#include "datagen.h"

int generateLevels(const std::string&) { return 1; }
