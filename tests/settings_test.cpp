/*
 * Checks that the player's settings survive being written to settings.dat and read back, and that
 * damaged or odd files do no harm. The values live in globals such as keyBindings, difficulty and
 * unlockedLevels, which the tests set, save, disturb and load again. The fixture gives each test
 * its own data folder and known platform keys; these must be in place before a reset or load,
 * since both take default bindings from them. Two byte helpers read and build files independently
 * of the code under test, so the layout itself is pinned down.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "core/flow_state.h"
#include "gfx/display.h"
#include "level/settings.h"
#include "level_fixtures.h"
#include "sound/sample_bank.h"

namespace {

// Reads low byte first. Bytes are widened to unsigned before shifting, so a top byte of 0x80 or
// more does not overflow and -5 comes back as -5. The caller must leave four bytes from offset.
int intAt(const std::vector<uint8_t>& bytes, size_t offset) {
    return (int32_t)((uint32_t)bytes[offset] | ((uint32_t)bytes[offset + 1] << 8) | ((uint32_t)bytes[offset + 2] << 16) |
                     ((uint32_t)bytes[offset + 3] << 24));
}

// The vector must already reach offset + 4, as nothing is grown here. Going through unsigned turns
// -1 into four 0xFF bytes.
void putIntAt(std::vector<uint8_t>* bytes, size_t offset, int value) {
    for (int i = 0; i < 4; i++) (*bytes)[offset + i] = (uint8_t)((uint32_t)value >> (8 * i));
}

class SettingsTest : public ::testing::Test {
protected:
    std::string dir, path;
    void SetUp() override {
        resetGameForTest();
        dir = useTempDataDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        path = dir + "settings.dat";
        consoleLevel = 1;
        defaultKeys.vkUp = 0x26;
        defaultKeys.vkDown = 0x28;
        defaultKeys.vkLeft = 0x25;
        defaultKeys.vkRight = 0x27;
        defaultKeys.vkA = 'A';
        defaultKeys.vkB = 'B';
        defaultKeys.vkC = 'C';
        defaultKeys.vkStart = (int16_t)0xC1;
    }
};

TEST_F(SettingsTest, DefaultsComeFromThePlatformKeys) {
    // As a 16-bit value this is -32575, and the binding must keep that sign.
    defaultKeys.vkStart = (int16_t)0x80C1;  // widened with its sign
    difficulty = 3;
    hintsEnabled = 0;
    unlockedLevels[2][5] = 1;
    resetSettings();
    // Bindings run A, C, B, unlike the order of the defaultKeys fields.
    int expected[KEY_COUNT] = {0x26, 0x28, 0x25, 0x27, 'A', 'C', 'B', (int16_t)0x80C1};
    for (int i = 0; i < KEY_COUNT; i++) EXPECT_EQ(keyBindings[i], expected[i]) << i;
    EXPECT_LT(keyBindings[KEY_SUSPEND], 0);
    EXPECT_EQ(difficulty, 1);
    EXPECT_EQ(hintsEnabled, 1);
    EXPECT_EQ(unlockedLevels[2][5], 0);
    EXPECT_EQ(getGroupVolume(GROUP_EFFECTS), 255);
    EXPECT_EQ(getGroupVolume(GROUP_MUSIC), 220);
    EXPECT_EQ(musicVolume, 220);
}

TEST_F(SettingsTest, SavedFileHasEveryFieldAtItsOffset) {
    resetSettings();
    difficulty = 3;
    hintsEnabled = 0;
    unlockedLevels[2][12] = 1;
    unlockedLevels[3][99] = 7;
    keyBindings[KEY_SUSPEND] = -5;
    ASSERT_EQ(saveSettings(), 1);
    std::vector<uint8_t> bytes = readBytes(path);
    ASSERT_EQ(bytes.size(), (size_t)SETTINGS_SIZE);
    // Eight keys fill bytes 0 to 31, then come difficulty, the two volumes and hints. Unlocks
    // start at 48 with 100 levels per difficulty, so [2][12] is at 48 + 4 * 212 = 896 and the last
    // entry, [3][99], at 1644.
    EXPECT_EQ(intAt(bytes, 0), 0x26);
    EXPECT_EQ(intAt(bytes, 16), 'A');
    EXPECT_EQ(intAt(bytes, 20), 'C');
    EXPECT_EQ(intAt(bytes, 28), -5);
    EXPECT_EQ(intAt(bytes, 32), 3);
    EXPECT_EQ(intAt(bytes, 36), 255);
    EXPECT_EQ(intAt(bytes, 40), 220);
    EXPECT_EQ(intAt(bytes, 44), 0);
    EXPECT_EQ(intAt(bytes, 896), 1);
    EXPECT_EQ(intAt(bytes, 1644), 7);
    // The neighbour [2][11] stays 0, which would show an index off by one.
    EXPECT_EQ(intAt(bytes, 892), 0);
    EXPECT_EQ(folderEntries(dir), std::vector<std::string>{"settings.dat"});  // renamed, nothing left
}

TEST_F(SettingsTest, SaveAndLoadRoundTrip) {
    resetSettings();
    difficulty = 4;
    hintsEnabled = 0;
    for (int d = 0; d < DIFFICULTY_COUNT; d++)
        for (int l = 0; l < LEVEL_COUNT; l++) unlockedLevels[d][l] = (d * 7 + l) % 3 == 0;
    // Codes 100 to 107 are ones the loader accepts, so none is swapped for a default.
    for (int i = 0; i < KEY_COUNT; i++) keyBindings[i] = 100 + i;
    setGroupVolume(GROUP_EFFECTS, 17);
    setGroupVolume(GROUP_MUSIC, 90);
    musicVolume = 90;
    ASSERT_EQ(saveSettings(), 1);

    int savedUnlocks[DIFFICULTY_COUNT][LEVEL_COUNT];
    // Copied because the reset clears the table; the comparison then sees only what the load
    // brought back.
    memcpy(savedUnlocks, unlockedLevels, sizeof savedUnlocks);
    resetSettings();
    ASSERT_EQ(loadSettings(), 1);
    EXPECT_EQ(difficulty, 4);
    EXPECT_EQ(hintsEnabled, 0);
    EXPECT_EQ(memcmp(savedUnlocks, unlockedLevels, sizeof savedUnlocks), 0);
    for (int i = 0; i < KEY_COUNT; i++) EXPECT_EQ(keyBindings[i], 100 + i);
    EXPECT_EQ(getGroupVolume(GROUP_EFFECTS), 17);
    EXPECT_EQ(getGroupVolume(GROUP_MUSIC), 90);
    EXPECT_EQ(musicVolume, 90);
}

TEST_F(SettingsTest, MusicVolumeSurvivesSavesMadeDuringAFade) {
    resetSettings();
    for (int session = 0; session < 4; session++) {
        // The main menu saves on entry while the music fades in at a lower gain.
        setGroupVolume(GROUP_MUSIC, musicVolume * 230 / 255);
        // The group is at 220 * 230 / 255 = 198 here, but the file must hold musicVolume, 220.
        // Storing the group's value would shrink it each session: 198, 178, 160, 144.
        ASSERT_EQ(saveSettings(), 1);
        resetSampleBank();
        ASSERT_EQ(loadSettings(), 1);
        EXPECT_EQ(musicVolume, 220) << session;
        EXPECT_EQ(getGroupVolume(GROUP_MUSIC), 220) << session;
    }
}

TEST_F(SettingsTest, FileOfAnyOtherSizeIsRefusedWithTheWarning) {
    // One byte either side of the true 1648, besides empty and far too long.
    for (size_t size : {(size_t)0, (size_t)1647, (size_t)1649, (size_t)4000}) {
        resetConsole();
        consoleLevel = 1;
        writeBytes(path, std::vector<uint8_t>(size, 1));
        // Not the default of 1, so this shows that a refused load returns 0 and leaves the
        // difficulty as it was.
        difficulty = 2;
        EXPECT_EQ(loadSettings(), 0) << size;
        EXPECT_EQ(difficulty, 2) << size;
        EXPECT_NE(consoleTranscript().find("[WARNING] Settings size mismatch.  Loading defaults."), std::string::npos)
            << size;
        EXPECT_EQ(readBytes(path).size(), size);  // the odd file stays until the next save
    }
    // A missing file also returns 0, but without a warning.
    remove(path.c_str());
    resetConsole();
    consoleLevel = 1;
    EXPECT_EQ(loadSettings(), 0);
    EXPECT_EQ(consoleTranscript(), "");
}

TEST_F(SettingsTest, ZeroFileIsTakenAsStoredExceptForTheDifficultyAndTheKeys) {
    writeBytes(path, std::vector<uint8_t>(SETTINGS_SIZE, 0));
    resetSettings();
    unlockedLevels[0][0] = 1;
    ASSERT_EQ(loadSettings(), 1);
    EXPECT_EQ(difficulty, 1);  // 0 would index the unlock table before its start
    EXPECT_EQ(hintsEnabled, 0);
    EXPECT_EQ(getGroupVolume(GROUP_EFFECTS), 0);
    EXPECT_EQ(getGroupVolume(GROUP_MUSIC), 0);
    EXPECT_EQ(unlockedLevels[0][0], 0);
    int defaults[KEY_COUNT] = {0x26, 0x28, 0x25, 0x27, 'A', 'C', 'B', 0xC1};
    for (int i = 0; i < KEY_COUNT; i++) EXPECT_EQ(keyBindings[i], defaults[i]);  // 0 is no key
}

// A binding no key can send would leave its action dead: it loads as the default key.
TEST_F(SettingsTest, KeyCodesNoKeyCanSendBecomeTheDefaults) {
    struct Case {
        int stored, loaded;
    } cases[] = {{0x7fffffff, 0x25}, {-1, 0x25}, {0x100, 0x25}, {0, 0x25}, {0xFE, 0xFE}, {'Z', 'Z'}, {1, 1}};
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes(SETTINGS_SIZE, 0);
        putIntAt(&bytes, SETTINGS_KEYS_OFFSET + 4 * KEY_LEFT, c.stored);
        // A valid neighbour shows that one bad code does not reset the other bindings.
        putIntAt(&bytes, SETTINGS_KEYS_OFFSET + 4 * KEY_UP, 'U');
        writeBytes(path, bytes);
        ASSERT_EQ(loadSettings(), 1);
        EXPECT_EQ(keyBindings[KEY_LEFT], c.loaded) << c.stored;
        EXPECT_EQ(keyBindings[KEY_UP], 'U');
    }
}

TEST_F(SettingsTest, DifficultyOutsideTheTableBecomesEasy) {
    struct Case {
        int stored, loaded;
    } cases[] = {{-1, 1}, {0, 1}, {1, 1}, {4, 4}, {5, 1}, {1000000, 1}};
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes(SETTINGS_SIZE, 0);
        putIntAt(&bytes, SETTINGS_DIFFICULTY_OFFSET, c.stored);
        writeBytes(path, bytes);
        ASSERT_EQ(loadSettings(), 1);
        EXPECT_EQ(difficulty, c.loaded) << c.stored;
    }
}

TEST_F(SettingsTest, FailedSaveKeepsTheOldFile) {
    resetSettings();
    unlockedLevels[0][30] = 1;
    ASSERT_EQ(saveSettings(), 1);
    std::vector<uint8_t> before = readBytes(path);
    // Makes the new contents differ from the file, or an overwrite would go unnoticed.
    unlockedLevels[0][30] = 0;
    {
        FileSizeCap cap(100);
        EXPECT_EQ(saveSettings(), 0);
    }
    EXPECT_EQ(readBytes(path), before);
    // A folder that does not exist makes the save fail too; it is not created.
    snprintf(UserDataDir, sizeof UserDataDir, "%s", (dir + "missing/").c_str());
    EXPECT_EQ(saveSettings(), 0);
}

}  // namespace
