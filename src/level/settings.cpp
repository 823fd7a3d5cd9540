#include "level/settings.h"

#include <cstdint>
#include <cstdio>

#include "core/console.h"
#include "core/flow_state.h"
#include "core/paths.h"
#include "gfx/display.h"
#include "level/player_files.h"
#include "sound/sample_bank.h"

namespace {

// With --difficulty the run plays at another difficulty while the file keeps the stored one,
// until the player picks a difficulty in the options.
int storedDifficulty = 1;
int difficultyOverridden = 0;

void settingsPath(char* path, size_t size) { snprintf(path, size, "%ssettings.dat", UserDataDir); }

void putInt(uint8_t* p, int value) {
    uint32_t v = (uint32_t)value;
    p[0] = (uint8_t)v;
    p[1] = (uint8_t)(v >> 8);
    p[2] = (uint8_t)(v >> 16);
    p[3] = (uint8_t)(v >> 24);
}

int getInt(const uint8_t* p) {
    return (int32_t)((uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) | ((uint32_t)p[3] << 24));
}

}  // namespace

int saveSettings() {
    uint8_t record[SETTINGS_SIZE];
    for (int i = 0; i < KEY_COUNT; i++) putInt(record + SETTINGS_KEYS_OFFSET + 4 * i, keyBindings[i]);
    putInt(record + SETTINGS_DIFFICULTY_OFFSET, difficultyOverridden ? storedDifficulty : difficulty);
    putInt(record + SETTINGS_EFFECTS_VOLUME_OFFSET, getGroupVolume(GROUP_EFFECTS));
    // The volume the player set: a music fade lowers the group's gain for a while, and saving
    // that would shrink the volume a little every session.
    putInt(record + SETTINGS_MUSIC_VOLUME_OFFSET, musicVolume);
    putInt(record + SETTINGS_HINTS_OFFSET, hintsEnabled);
    for (int d = 0; d < DIFFICULTY_COUNT; d++)
        for (int l = 0; l < LEVEL_COUNT; l++)
            putInt(record + SETTINGS_UNLOCKED_OFFSET + 4 * (d * LEVEL_COUNT + l), unlockedLevels[d][l]);
    char path[PATH_SIZE + 64];
    settingsPath(path, sizeof path);
    return savePlayerFile(PLAYER_SETTINGS, path, record, sizeof record);
}

int loadSettings() {
    char path[PATH_SIZE + 64];
    settingsPath(path, sizeof path);
    FILE* f = fopen(path, "rb");
    if (!f) return 0;
    uint8_t record[SETTINGS_SIZE];
    size_t got = fread(record, 1, sizeof record, f);
    int longer = fgetc(f) != EOF;
    int failed = ferror(f);
    fclose(f);
    if (failed) return 0;
    if (got != SETTINGS_SIZE || longer) {
        consoleLog(1, "[WARNING] Settings size mismatch.  Loading defaults.\n");
        return 0;
    }
    for (int d = 0; d < DIFFICULTY_COUNT; d++)
        for (int l = 0; l < LEVEL_COUNT; l++)
            unlockedLevels[d][l] = getInt(record + SETTINGS_UNLOCKED_OFFSET + 4 * (d * LEVEL_COUNT + l));
    for (int i = 0; i < KEY_COUNT; i++) keyBindings[i] = getInt(record + SETTINGS_KEYS_OFFSET + 4 * i);
    // The difficulty indexes the unlock table; a value no screen can show becomes Easy.
    difficulty = getInt(record + SETTINGS_DIFFICULTY_OFFSET);
    if (difficulty < 1 || difficulty > DIFFICULTY_COUNT) difficulty = 1;
    difficultyOverridden = 0;
    hintsEnabled = getInt(record + SETTINGS_HINTS_OFFSET);
    setGroupVolume(GROUP_EFFECTS, getInt(record + SETTINGS_EFFECTS_VOLUME_OFFSET));
    setGroupVolume(GROUP_MUSIC, getInt(record + SETTINGS_MUSIC_VOLUME_OFFSET));
    musicVolume = getGroupVolume(GROUP_MUSIC);
    return 1;
}

void overrideDifficulty(int d) {
    if (d < 1 || d > DIFFICULTY_COUNT) return;
    if (!difficultyOverridden) storedDifficulty = difficulty;
    difficulty = d;
    difficultyOverridden = 1;
}

void keepChosenDifficulty() { difficultyOverridden = 0; }

void resetSettings() {
    difficultyOverridden = 0;
    for (int d = 0; d < DIFFICULTY_COUNT; d++)
        for (int l = 0; l < LEVEL_COUNT; l++) unlockedLevels[d][l] = 0;
    for (int i = 0; i < KEY_COUNT; i++) keyBindings[i] = 0;
    difficulty = 1;
    hintsEnabled = 1;
    setGroupVolume(GROUP_EFFECTS, 255);
    setGroupVolume(GROUP_MUSIC, 220);
    musicVolume = getGroupVolume(GROUP_MUSIC);
    // Key codes are 16-bit and widened with their sign.
    keyBindings[KEY_UP] = (int16_t)defaultKeys.vkUp;
    keyBindings[KEY_DOWN] = (int16_t)defaultKeys.vkDown;
    keyBindings[KEY_LEFT] = (int16_t)defaultKeys.vkLeft;
    keyBindings[KEY_RIGHT] = (int16_t)defaultKeys.vkRight;
    keyBindings[KEY_ACTION1] = (int16_t)defaultKeys.vkA;
    keyBindings[KEY_ESCAPE] = (int16_t)defaultKeys.vkC;
    keyBindings[KEY_SCREENSHOT] = (int16_t)defaultKeys.vkB;
    keyBindings[KEY_SUSPEND] = (int16_t)defaultKeys.vkStart;
}
