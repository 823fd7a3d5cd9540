#include <gtest/gtest.h>

#include <string>

#include "gfx/color.h"
#include "gfx/surface.h"
#include "level_fixtures.h"
#include "play/hints.h"
#include "play/play_state.h"
#include "shell/main_loop.h"

namespace {

TEST(HintTags, WidthTagsNarrowTagAfterTagAndShowTagsMarkTheIndent) {
    struct Case {
        const char* content;
        int width, icon, shown;
    } cases[] = {
        {"[width|150][width|180]", 150, -1, 0},
        {"[width|180][width|150]", 150, -1, 0},
        {"[width|250]", 250, -1, 0},  // wider than the box: drawHint keeps its width
        {"[show|3]", -1, 3, 1},
        {"[show|-1]", -1, -1, 1},
        {"[Show|3][Width|10]", -1, -1, 0},
    };
    for (const Case& c : cases) {
        HintText hint;
        parseHint(c.content, &hint);
        EXPECT_EQ(hint.width, c.width) << c.content;
        EXPECT_EQ(hint.icon, c.icon) << c.content;
        EXPECT_EQ(hint.shown, c.shown) << c.content;
    }
}

// A solid small font draws every character as a full 6 x 6 square, so the first text column
// shows where the line starts.
class HintBox : public ::testing::Test {
protected:
    std::string dir;
    void SetUp() override {
        resetGameForTest();
        dir = useTempDataDir("hints");
        backBuffer = createSurface(240, 320);
        consoleFont = createSurface(224, 40);
        for (int x = 0; x < 224; x++)
            for (int y = 0; y < 40; y++) setPixel(consoleFont, x, y, 0xFFFF);
        hintBoxWidth = 200;
        hintBoxHeight = 100;
    }
    void TearDown() override { consoleLevel = 0; }
};

TEST_F(HintBox, AnyShowTagIndentsAndTheNarrowestWidthHolds) {
    const int x = 10, y = 40;
    struct Case {
        const char* content;
        int textX, width;
    } cases[] = {
        {"[hint|A]", x + 5, 200},
        {"[show|-1][hint|A]", x + 5 + 27, 200},
        {"[width|150][width|180][hint|A]", x + 5, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        writeText(dir + "hint4.txt", c.content);
        resetHints();  // each case is a level start of its own, which reads the file again
        hintBoxWidth = 200;
        drawHint(backBuffer, x, y, 4);
        EXPECT_EQ(hintBoxWidth, c.width);
        EXPECT_EQ(getPixel(backBuffer, c.textX, y + 5), packColor(31, 31, 31));
        EXPECT_NE(getPixel(backBuffer, c.textX - 1, y + 5), packColor(31, 31, 31));
        destroySurface(&backBuffer);
        backBuffer = createSurface(240, 320);
    }
}

}  // namespace
