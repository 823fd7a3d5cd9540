#include <gtest/gtest.h>

#include <cmath>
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

// The colours of the shipped hints read on the box at its worst: the box darkens what lies under
// it to 6/16, and nothing under it is brighter than white. Running text (white) keeps a contrast
// ratio of 4.5, the coloured titles and keywords 3, by the usual relative-luminance formula.
double relativeLuminance(double r, double g, double b) {
    auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

TEST(ShippedHints, EveryColourReadsOnTheDarkenedBox) {
    const double boxGrey = ((31 * 6) >> 4) / 31.0;
    const double box = relativeLuminance(boxGrey, boxGrey, boxGrey);
    int files = 0;
    for (int level = 0; level < 100; level++) {
        FILE* f = fopen((buildDataDir() + "hint" + std::to_string(level) + ".txt").c_str(), "rb");
        if (!f) continue;
        std::string content;
        for (int c; (c = fgetc(f)) != EOF;) content += (char)c;
        fclose(f);
        files++;
        HintText hint;
        parseHint(content, &hint);
        for (size_t i = 0; i + 3 < hint.text.size(); i++) {
            if (hint.text[i] != '^') continue;
            double rgb[3];
            for (int k = 0; k < 3; k++) {
                int c = (unsigned char)hint.text[i + 1 + k];
                rgb[k] = (c < 'A' ? 0 : c - 'A' > 31 ? 31 : c - 'A') / 31.0;
            }
            double text = relativeLuminance(rgb[0], rgb[1], rgb[2]);
            double contrast = (text + 0.05) / (box + 0.05);
            int white = rgb[0] == 1 && rgb[1] == 1 && rgb[2] == 1;
            EXPECT_GE(contrast, white ? 4.5 : 3.0) << "hint" << level << ".txt: " << hint.text.substr(i, 4);
            i += 3;
        }
    }
    EXPECT_GT(files, 0);
}

}  // namespace
