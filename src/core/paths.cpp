/*
 * Reserves the path buffers, with 16 extra characters for the appended subfolder.
 */
#include "core/paths.h"

char programDir[PATH_SIZE];
char DataDir[PATH_SIZE + 16];
char SoundDir[PATH_SIZE + 16];
char UserDataDir[PATH_SIZE];
