/*
 * The four generators ignore their argument, write nothing and return 1; both power-up tables hold
 * null pointers.
 */
#include "art_draw.h"
int generateIntroArt(const std::string&) { return 1; }
int generateMenuArt(const std::string&) { return 1; }
int generateSpriteArt(const std::string&) { return 1; }
int generateScrollPage(const std::string&) { return 1; }
const char* const powerUpNames[POWER_UP_KINDS] = {};
const char* const powerUpText[POWER_UP_KINDS] = {};
