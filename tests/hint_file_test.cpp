#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "gfx/image.h"
#include "gfx/surface.h"
#include "play/hints.h"
#include "play/play_state.h"
#include "core/console.h"
#include "shell/main_loop.h"
#include "test_support.h"

namespace {

// The hint box is drawn on every frame of Get Ready; its file is read on the first frame of a
// level only, and the frames after it draw the same box.
class HintFile : public ::testing::Test {
protected:
    std::string dir;
    Surface* screen = nullptr;
    void SetUp() override {
        resetGameForTest();
        snprintf(DataDir, sizeof DataDir, "%s", buildDataDir().c_str());
        loadImage("smallchars.png", &consoleFont);
        dir = makeTempDir("hints");
        snprintf(DataDir, sizeof DataDir, "%s", dir.c_str());
        screen = createSurface(240, 320);
        hintBoxWidth = 200;
    }
    void TearDown() override {
        destroySurface(&screen);
        destroySurface(&consoleFont);
    }
    void writeHint(int level, const std::string& text) {
        FILE* f = fopen((dir + "hint" + std::to_string(level) + ".txt").c_str(), "w");
        ASSERT_NE(f, nullptr);
        fputs(text.c_str(), f);
        fclose(f);
    }
    std::vector<uint16_t> frame(int level) {
        for (int y = 0; y < 320; y++)
            for (int x = 0; x < 240; x++) setPixel(screen, x, y, 0x4208);
        drawHint(screen, 20, 100, level);
        std::vector<uint16_t> pixels;
        for (int y = 0; y < 320; y++)
            for (int x = 0; x < 240; x++) pixels.push_back(getPixel(screen, x, y));
        return pixels;
    }
};

TEST_F(HintFile, ReadOnceALevelAndDrawnTheSameOnEveryFrame) {
    writeHint(3, "[hint|Catch the ^AAZblue^ZZZ one.]");
    frame(3);  // the first frame finds the height and draws the box again with it
    std::vector<uint16_t> steady = frame(3);
    int height = hintBoxHeight;
    writeHint(3, "[hint|Another text\nover two lines]");
    EXPECT_EQ(frame(3), steady);  // the same level: the file is not read again
    EXPECT_EQ(hintBoxHeight, height);

    resetHints();  // the next level start
    frame(3);
    EXPECT_NE(frame(3), steady);
    EXPECT_EQ(hintBoxHeight, 6 + 16);

    writeHint(4, "[hint|Catch the ^AAZblue^ZZZ one.]");
    frame(4);  // another level's file is read when that level shows its box
    EXPECT_EQ(frame(4), steady);
}

TEST_F(HintFile, AMissingFileCutsEveryFrameOfALongWait) {
    std::vector<uint16_t> untouched = frame(7);
    for (int frameNumber = 0; frameNumber < 3; frameNumber++) {
        stateTimer = 900;
        EXPECT_EQ(frame(7), untouched);
        EXPECT_EQ(stateTimer, 200);
    }
}

}  // namespace
