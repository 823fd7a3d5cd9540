/*
 * Checks which messages the text console records, how it wraps and scrolls them, and how it
 * colours them, with resetConsole first in each test because the text, cursor and level are
 * globals.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/console.h"
#include "test_support.h"

namespace {
// The length is bounded because a full row may have no terminating zero.
std::string line(int i) { return std::string(consoleText[i], strnlen(consoleText[i], CONSOLE_COLUMNS)); }
}  // namespace

TEST(Console, RecordsOnlyAdmittedLevels) {
    resetConsole();
    consolePrint(1, "hidden\n", CONSOLE_RED);
    consoleLog(1, "hidden too");
    EXPECT_EQ(consoleCursor, 0);
    for (int i = 0; i < CONSOLE_LINES; i++) ASSERT_EQ(line(i), "");
    consoleLevel = 1;
    consoleLog(1, "shown");
    EXPECT_EQ(line(0), "shown");
}

TEST(Console, WrapsAndScrolls) {
    resetConsole();
    consoleAppend(std::string(65, 'x').c_str(), 2);  // 30, 30 and 5 characters
    EXPECT_EQ(line(2), std::string(30, 'x'));
    EXPECT_EQ(line(1), std::string(30, 'x'));
    EXPECT_EQ(line(0), std::string(5, 'x'));
    EXPECT_EQ(consoleCursor, 5);

    resetConsole();
    consoleAppend("done\n", 0);
    EXPECT_EQ(consoleCursor, 0);
    EXPECT_EQ(line(0), "");
    EXPECT_EQ(line(1), "done");

    // The 100th completed line pushes the first one out.
    resetConsole();
    for (int i = 0; i < 100; i++) consoleAppend((std::to_string(i) + "\n").c_str(), 0);
    EXPECT_EQ(line(1), "99");
    EXPECT_EQ(line(99), "1");
}

TEST(Console, ColoursArePerCharacter) {
    resetConsole();
    consoleAppend("ab", 3);
    consoleAppend("c", 6);
    EXPECT_EQ(consoleColorIndex[0][0], 3);
    EXPECT_EQ(consoleColorIndex[0][1], 3);
    EXPECT_EQ(consoleColorIndex[0][2], 6);
}
