/*
 * Checks how one script line, a time followed by an event name and its arguments, becomes a
 * ScriptEvent or is turned down, and that a stylus position survives packing into one 32-bit
 * value.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/platform.h"
#include "platform/script.h"

TEST(Script, ParsesEveryEventAndRejectsMalformedLines) {
    struct Case {
        const char* line;
        // 1 for an event, 0 for a blank or comment-only line, -1 for a malformed one.
        int result;
        // Compared only when the result is 1; arguments an event doesn't take must come back as 0.
        int kind, a, b;
        long long ms;
    } cases[] = {
        {"100 down 10 20", 1, SCRIPT_DOWN, 10, 20, 100},
        {"  5 move -3 400  # a comment", 1, SCRIPT_MOVE, -3, 400, 5},
        {"7 up 0 0", 1, SCRIPT_UP, 0, 0, 7},
        {"8 keydown 0x1B", 1, SCRIPT_KEYDOWN, 27, 0, 8},
        {"9 keyup 32", 1, SCRIPT_KEYUP, 32, 0, 9},
        {"10 quit", 1, SCRIPT_QUIT, 0, 0, 10},
        {"11 blur", 1, SCRIPT_BLUR, 0, 0, 11},
        {"# only a comment", 0, 0, 0, 0, 0},
        {"   ", 0, 0, 0, 0, 0},
        {"down 1 2", -1, 0, 0, 0, 0},
        {"10 jump", -1, 0, 0, 0, 0},
        {"10 down 1", -1, 0, 0, 0, 0},
        {"10 keyup x", -1, 0, 0, 0, 0},
        {"10 quit now", -1, 0, 0, 0, 0},
        {"-4 quit", -1, 0, 0, 0, 0},
        {"10 shot", -1, 0, 0, 0, 0},
        // Numbers are decimal or 0x hex, never octal: a leading 0 changes nothing.
        {"010 keydown 010", 1, SCRIPT_KEYDOWN, 10, 0, 10},
        {"08 move 09 -010", 1, SCRIPT_MOVE, 9, -10, 8},
        {"0X10 keyup 0x7b", 1, SCRIPT_KEYUP, 0x7B, 0, 16},
        {"10 keydown 0x", -1, 0, 0, 0, 0},
        {"10 keydown 0b1", -1, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Fresh for each case, so an earlier error text can't satisfy a later check.
        ScriptEvent e;
        std::string error;
        int r = parseScriptLine(c.line, &e, &error);
        ASSERT_EQ(r, c.result);
        if (r == 1) {
            EXPECT_EQ(e.kind, c.kind);
            EXPECT_EQ(e.a, c.a);
            EXPECT_EQ(e.b, c.b);
            EXPECT_EQ(e.ms, c.ms);
        } else if (r < 0) {
            EXPECT_FALSE(error.empty());
        }
    }
    // A shot carries a path, which the table has no column for.
    ScriptEvent shot;
    std::string error;
    ASSERT_EQ(parseScriptLine("30 shot out/menu.png", &shot, &error), 1);
    EXPECT_EQ(shot.path, "out/menu.png");
}

TEST(Script, StylusPositionsPackIntoLParam) {
    int32_t l = makeStylusParam(239, 319);
    // x fills the low 16 bits, y the high: 319 * 65536 + 239 = 20906223.
    EXPECT_EQ(l & 0xFFFF, 239);
    EXPECT_EQ((l >> 16) & 0xFFFF, 319);
    // -5 is stored as 0xFFFB; without sign extension it would read back as 65531.
    EXPECT_EQ(stylusParamX(makeStylusParam(-5, 7)), -5);  // positions left of the screen stay negative
    EXPECT_EQ(stylusParamY(makeStylusParam(3, -9)), -9);
}
