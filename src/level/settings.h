// "settings.dat": key bindings, difficulty, volumes, hints and the unlocked levels, a fixed-size
// record of 32-bit little-endian ints.
#pragma once

enum {
    SETTINGS_SIZE = 1648,
    SETTINGS_KEYS_OFFSET = 0,
    SETTINGS_DIFFICULTY_OFFSET = 32,
    SETTINGS_EFFECTS_VOLUME_OFFSET = 36,
    SETTINGS_MUSIC_VOLUME_OFFSET = 40,
    SETTINGS_HINTS_OFFSET = 44,
    SETTINGS_UNLOCKED_OFFSET = 48,
};

// 1 when the file was written, 0 when it could not be; the old file then stays as it was.
int saveSettings();
// 1 when the settings were taken from the file, 0 when it is missing, unreadable or foreign.
int loadSettings();
void resetSettings();
// Plays this run at difficulty d (1..4) while saves keep the difficulty the settings had.
void overrideDifficulty(int d);
// The player picked the current difficulty: saves store it from now on.
void keepChosenDifficulty();
