#include "level/settings.h"

#include <cstdint>
#include <cstdio>
#include <vector>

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

// The bindings of a fresh start: the device's keys. Key codes are 16-bit and widened with
// their sign.
void defaultKeyBindings(int* keys) {
    for (int i = 0; i < KEY_COUNT; i++) keys[i] = 0;
    keys[KEY_UP] = (int16_t)defaultKeys.vkUp;
    keys[KEY_DOWN] = (int16_t)defaultKeys.vkDown;
    keys[KEY_LEFT] = (int16_t)defaultKeys.vkLeft;
    keys[KEY_RIGHT] = (int16_t)defaultKeys.vkRight;
    keys[KEY_ACTION1] = (int16_t)defaultKeys.vkA;
    keys[KEY_ESCAPE] = (int16_t)defaultKeys.vkC;
    keys[KEY_SCREENSHOT] = (int16_t)defaultKeys.vkB;
    keys[KEY_SUSPEND] = (int16_t)defaultKeys.vkStart;
}

void settingsPath(char* path, size_t size) { snprintf(path, size, "%ssettings.dat", UserDataDir); }

void putInt(uint8_t* p, int value) {
    // Unsigned shifts give the same bytes for negative values on any host: -1 becomes four bytes
    // of 0xFF, 220 becomes DC 00 00 00.
    uint32_t v = (uint32_t)value;
    p[0] = (uint8_t)v;
    p[1] = (uint8_t)(v >> 8);
    p[2] = (uint8_t)(v >> 16);
    p[3] = (uint8_t)(v >> 24);
}

int getInt(const uint8_t* p) {
    // Each byte is widened before its shift, since a top byte of 128 or more shifted by 24 would
    // not fit a signed int.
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

// A key code the keyboard can send: the virtual-key range 1..254.
int validKeyCode(int code) { return code >= 1 && code <= 0xFE; }

int loadSettings() {
    char path[PATH_SIZE + 64];
    settingsPath(path, sizeof path);
    std::vector<uint8_t> bytes;
    int longer = 0;
    // A missing or unreadable file gives the defaults; the unreadable one is also left alone.
    if (loadPlayerFile(PLAYER_SETTINGS, path, SETTINGS_SIZE, &bytes, &longer) != PLAYER_FILE_READ) return 0;
    if (bytes.size() != SETTINGS_SIZE || longer) {
        consoleLog(1, "[WARNING] Settings size mismatch.  Loading defaults.\n");
        keepDamagedFile(PLAYER_SETTINGS, path,
                        bytes.empty() ? "it is empty" : longer ? "it is longer than a settings file" : "it is cut short");
        return 0;
    }
    const uint8_t* record = bytes.data();
    for (int d = 0; d < DIFFICULTY_COUNT; d++)
        for (int l = 0; l < LEVEL_COUNT; l++)
            unlockedLevels[d][l] = getInt(record + SETTINGS_UNLOCKED_OFFSET + 4 * (d * LEVEL_COUNT + l));
    // A binding no key can send would leave that action dead: it gets its default key.
    int defaults[KEY_COUNT];
    defaultKeyBindings(defaults);
    for (int i = 0; i < KEY_COUNT; i++) {
        keyBindings[i] = getInt(record + SETTINGS_KEYS_OFFSET + 4 * i);
        if (!validKeyCode(keyBindings[i]) && validKeyCode(defaults[i])) keyBindings[i] = defaults[i];
    }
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
    difficulty = 1;
    hintsEnabled = 1;
    setGroupVolume(GROUP_EFFECTS, 255);
    setGroupVolume(GROUP_MUSIC, 220);
    musicVolume = getGroupVolume(GROUP_MUSIC);
    defaultKeyBindings(keyBindings);
}
