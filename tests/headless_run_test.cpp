// The real game, started as a player would start it, driven by scripts on the virtual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "gfx/png_codec.h"
#include "level/settings.h"
#include "test_support.h"

namespace {

std::string writeScript(const std::string& dir, const std::string& text) {
    std::string path = dir + "script.txt";
    std::ofstream(path) << text;
    return path;
}

// Runs the game headless in a private home (its settings file is written there).
std::string run(const std::string& args, int* status) {
    std::string home = makeGameHome("home");
    std::string out;
    *status = runCommand(gameBinary() + " --headless --home '" + home + "' " + args + " 2>/dev/null", &out);
    return out;
}

}  // namespace

TEST(HeadlessRun, PlaysAScriptAndReports) {
    std::string dir = makeTempDir("run-basic");
    std::string script = writeScript(dir, "# the first intro, then quit\n500 shot " + dir + "a.png\n1000 quit\n");
    for (const char* device : {"default", "ipaq3800"}) {
        SCOPED_TRACE(device);
        int status = 0;
        std::string report = run("--report --device " + std::string(device) + " --script " + script, &status);
        ASSERT_EQ(status, 0) << report;
        EXPECT_EQ(reportValue(report, "mode"), 500);
        long long tick = reportValue(report, "tick");
        EXPECT_GE(tick, 58);  // a second of 60 steps
        EXPECT_LE(tick, 60);
        EXPECT_GE(reportValue(report, "frames"), 90);
        EXPECT_LE(reportValue(report, "frames"), 100);

        int w = 0, h = 0;
        std::vector<uint8_t> rgb;
        ASSERT_EQ(decodePng((dir + "a.png").c_str(), &w, &h, &rgb), PNG_DECODE_OK);
        EXPECT_EQ(w, 240);
        EXPECT_EQ(h, 320);
    }
}

TEST(HeadlessRun, RunsAreRepeatableAndEndByThemselves) {
    std::string dir = makeTempDir("run-repeat");
    int s1 = 0, s2 = 0;
    std::string a = run("--report --max-ms 2500 --seed 5", &s1);
    std::string b = run("--report --max-ms 2500 --seed 5", &s2);
    EXPECT_EQ(s1, 0);
    EXPECT_EQ(a, b);
    EXPECT_EQ(reportValue(a, "updatesPerSecond"), 60);
    EXPECT_EQ(reportValue(a, "framesPerSecond"), 100);  // one present per rendered frame
}

// A run whose frames nobody can see draws less of them; what it plays must not change. A script
// without events makes the same run seen (its frames could be shot).
TEST(HeadlessRun, UnseenFramesPlayTheSameGame) {
    std::string dir = makeTempDir("run-unseen");
    std::string script = writeScript(dir, "# nothing happens\n");
    for (const char* level : {"0", "51"}) {
        SCOPED_TRACE(level);
        std::string args = std::string("--report --autoplay --max-ms 20000 --seed 3 --start-level ") + level;
        int s1 = 0, s2 = 0;
        std::string unseen = run(args, &s1);
        std::string seen = run(args + " --script " + script, &s2);
        EXPECT_EQ(s1, 0);
        EXPECT_EQ(s2, 0);
        EXPECT_GT(reportValue(unseen, "frames"), 1000);
        EXPECT_EQ(unseen, seen);
    }
}

TEST(HeadlessRun, LosingFocusPausesUntilATap) {
    std::string dir = makeTempDir("run-pause");
    std::string script = writeScript(dir, "300 blur\n2300 down 10 10\n2310 up 10 10\n2500 quit\n");
    int status = 0;
    std::string report = run("--report --script " + script, &status);
    ASSERT_EQ(status, 0);
    // 300 ms before the pause and 200 after: the two seconds paused run no updates.
    long long tick = reportValue(report, "tick");
    EXPECT_GE(tick, 28);
    EXPECT_LE(tick, 40);
}

// Keys and shots due at 0 ms arrive while start-up drains its messages, before the back buffer
// exists: key 0 is then every unbound game key, the Screenshot key among them.
TEST(HeadlessRun, KeysAndShotsBeforeTheFirstFrameAreSafe) {
    std::string dir = makeTempDir("run-early-keys");
    std::string script = writeScript(dir, "0 keydown 0\n0 keyup 0\n0 shot " + dir + "early.png\n500 shot " + dir +
                                              "later.png\n600 quit\n");
    std::string home = makeGameHome("early-keys");
    std::string out;
    int status = runCommand("HOME='" + dir + "' XDG_PICTURES_DIR= " + gameBinary() + " --headless --home '" + home + "' --script " +
                                script + " 2>&1", &out);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("no shot " + dir + "early.png: nothing is drawn yet"), std::string::npos) << out;
    EXPECT_TRUE(readFileBytes(dir + "early.png").empty());
    EXPECT_FALSE(readFileBytes(dir + "later.png").empty());
}

TEST(HeadlessRun, RejectsBadInput) {
    std::string dir = makeTempDir("run-bad");
    std::string script = writeScript(dir, "10 quit\n20 explode\n");
    int status = 0;
    run("--script " + script, &status);
    EXPECT_EQ(status, 1);
    run("--no-such-option", &status);
    EXPECT_EQ(status, 2);
    run("--device toaster", &status);
    EXPECT_EQ(status, 2);
    run("--levels 0", &status);
    EXPECT_EQ(status, 2);
}

TEST(DataGenerator, WritesTheSameBytesEveryRun) {
    std::string a = makeTempDir("datagen-a"), b = makeTempDir("datagen-b");
    std::string datagen = std::string(ZAPBLOK_BUILD_DIR) + "/datagen";
    std::string out;
    ASSERT_EQ(runCommand(datagen + " " + a, &out), 0);
    ASSERT_EQ(runCommand(datagen + " " + b, &out), 0);
    std::string listing, hashesA, hashesB;
    ASSERT_EQ(runCommand("cd " + a + " && find . -type f | sort | xargs sha256sum", &hashesA), 0);
    ASSERT_EQ(runCommand("cd " + b + " && find . -type f | sort | xargs sha256sum", &hashesB), 0);
    EXPECT_NE(hashesA.find("Data/loading.png"), std::string::npos);
    EXPECT_EQ(hashesA, hashesB);
}

TEST(DataGenerator, TakesNoOptionForItsOutputFolder) {
    std::string dir = makeTempDir("datagen-options");
    std::string datagen = std::string(ZAPBLOK_BUILD_DIR) + "/datagen";
    struct Case {
        const char* args;
        int status;
    } cases[] = {{"--help", 0}, {"-h", 0}, {"--bogus", 2}, {"", 2}, {"a b", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        std::string out;
        EXPECT_EQ(runCommand("cd '" + dir + "' && " + datagen + " " + c.args + " 2>&1", &out), c.status);
        EXPECT_NE(out.find("usage: datagen OUTDIR"), std::string::npos) << out;
    }
    std::string listing;
    runCommand("ls -A '" + dir + "'", &listing);
    EXPECT_EQ(listing, "");
}

TEST(HeadlessRun, ThroughTheIntrosToTheOptions) {
    std::string dir = makeTempDir("run-menu");
    // Each intro lasts two seconds and 27 updates; the title menu opens after about 7.4 s.
    std::string script = writeScript(dir,
                                     "1000 shot " + dir + "logo.png\n"
                                     "3500 shot " + dir + "splash.png\n"
                                     "6000 shot " + dir + "monkey.png\n"
                                     "9000 shot " + dir + "menu.png\n"
                                     "9100 down 120 180\n"
                                     "9150 up 120 180\n"
                                     "9500 quit\n");
    int status = 0;
    std::string report = run("--report --script " + script, &status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(reportValue(report, "mode"), 40);
    for (const char* shot : {"logo.png", "splash.png", "monkey.png", "menu.png"}) {
        int w = 0, h = 0;
        std::vector<uint8_t> rgb;
        EXPECT_EQ(decodePng((dir + shot).c_str(), &w, &h, &rgb), PNG_DECODE_OK) << shot;
    }
}

TEST(HeadlessRun, RecordsWhatTheGamePlays) {
    std::string dir = makeTempDir("run-wav");
    // The splash opens with its sting at about 2.5 s, the monkey talks from about 5.4 s, and the
    // title music starts at about 7.4 s.
    std::string script = writeScript(dir, "9000 quit\n");
    int status = 0;
    run("--wav " + dir + "out.wav --script " + script, &status);
    ASSERT_EQ(status, 0);
    FILE* f = fopen((dir + "out.wav").c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::vector<unsigned char> b;
    int c;
    while ((c = fgetc(f)) != EOF) b.push_back((unsigned char)c);
    fclose(f);
    ASSERT_GT(b.size(), 44u + 2u * 22050u * 8u);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 12), "WAVE");
    EXPECT_EQ(b[24] | b[25] << 8 | b[26] << 16, 22050);
    auto loudest = [&](double from, double to) {
        int peak = 0;
        for (size_t i = 44 + 2 * (size_t)(from * 22050); i + 1 < b.size() && i < 44 + 2 * (size_t)(to * 22050); i += 2) {
            int v = (int16_t)(b[i] | b[i + 1] << 8);
            peak = std::max(peak, std::abs(v));
        }
        return peak;
    };
    EXPECT_EQ(loudest(0.5, 2.3), 0);      // the logos are silent: the effects load as they end
    EXPECT_GT(loudest(2.6, 3.4), 500);    // the splash's sting
    EXPECT_GT(loudest(5.5, 7.0), 500);    // the monkey's chatter
    EXPECT_GT(loudest(7.6, 8.9), 500);    // the title music
}

TEST(HeadlessRun, AutoplayClearsTheFirstLevelAndTheRunEndsThere) {
    int status = 0;
    std::string report = run("--autoplay --start-level 0 --levels 1 --report --max-ms 240000 --seed 3", &status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(reportValue(report, "levelsCleared"), 1) << report;
    EXPECT_EQ(reportValue(report, "level"), 1) << report;  // the next level is reached ...
    EXPECT_LT(reportValue(report, "tick"), 240 * 60) << report;  // ... and the run ends there
    EXPECT_GT(reportValue(report, "clearTicks"), 0) << report;
    EXPECT_GT(reportValue(report, "clearSand"), 240) << report;  // more than the floor row
    EXPECT_EQ(reportValue(report, "startBlocks"), (long long)readFileBytes(buildDataDir() + "level0.dat").size() / 12)
        << report;
}

TEST(HeadlessRun, LevelsReachedInPlayAreKeptWhenTheWindowCloses) {
    // The settings are otherwise written only on entering the main menu: a player who clears a
    // level and closes the window from play would find the next level locked again. Level 1 is
    // cleared by 27 s with this seed, and the next level starts at about 30 s.
    struct Case {
        int ms;
        const char* when;
    } cases[] = {{28000, "before the next level started"}, {33000, "after the next level started"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        std::string home = makeGameHome("reached");
        std::string out;
        int status = runCommand(gameBinary() + " --headless --home '" + home +
                                    "' --autoplay --start-level 0 --report --max-ms " + std::to_string(c.ms) +
                                    " --seed 1 2>/dev/null",
                                &out);
        ASSERT_EQ(status, 0);
        if (c.ms == 28000) {
            EXPECT_EQ(reportValue(out, "mode"), 110) << out;  // still in play on level 1 ...
            EXPECT_EQ(reportValue(out, "level"), 0) << out;
            EXPECT_EQ(reportValue(out, "blocks"), reportValue(out, "indestructible")) << out;  // ... cleared
        }
        std::vector<unsigned char> bytes = readFileBytes(home + "Data/settings.dat");
        ASSERT_EQ(bytes.size(), (size_t)SETTINGS_SIZE);
        auto unlocked = [&](int level) {  // Easy's row of the unlock table
            const unsigned char* p = &bytes[SETTINGS_UNLOCKED_OFFSET + 4 * level];
            return p[0] | p[1] << 8 | p[2] << 16 | p[3] << 24;
        };
        // Started straight into play, this run never passed the main menu: only the exit wrote them.
        EXPECT_NE(unlocked(1), 0);
        EXPECT_EQ(unlocked(2), 0);
    }
}

namespace {

// The way into the editor as a player finds it: the scroll page from the main menu, 18 pages
// down, the secret spot, and the "Level Editor" row once the lid has lifted. Ends in the editor
// on level 1 (number 0) at about 34.2 s.
std::string editorRoute() {
    std::string s;
    int t = 29000;
    auto tap = [&](int x, int y, int after) {
        s += std::to_string(t) + " down " + std::to_string(x) + " " + std::to_string(y) + "\n";
        s += std::to_string(t + 20) + " up " + std::to_string(x) + " " + std::to_string(y) + "\n";
        t += after;
    };
    tap(120, 205, 550);  // "Scroll page"
    for (int i = 0; i < 18; i++) tap(10, 310, 50);
    tap(120, 120, 3200);  // the spot: the panel opens
    tap(120, 83, 500);    // "Level Editor"
    return s;
}

}  // namespace

// Closing in the same pass as a mode change leaves the mode that runs, never the one only asked
// for: an edit is saved, and a level is never written from a store the editor did not load.
TEST(HeadlessRun, ClosingDuringAModeChangeKeepsTheLevelFiles) {
    std::string dir = makeTempDir("run-editor-close");
    std::string home = makeGameHome("editor-close");
    std::string level0 = home + "Data/level0.dat";
    size_t size = readFileBytes(level0).size();
    ASSERT_GT(size, 0u);
    auto play = [&](const std::string& name, const std::string& events) {
        std::string script = dir + name;
        std::ofstream(script) << editorRoute() << events;
        std::string out;
        int status = runCommand(gameBinary() + " --headless --report --home '" + home + "' --script " + script +
                                    " 2>/dev/null", &out);
        EXPECT_EQ(status, 0);
        return out;
    };

    // Erase along the top row of blocks, then Escape and the close in the same millisecond.
    std::string erase = "34300 keydown 0x20\n34310 down 10 100\n";
    for (int k = 0; k < 10; k++) erase += std::to_string(34320 + 10 * k) + " move " + std::to_string(30 + 20 * k) + " 35\n";
    erase += "34450 up 10 100\n34460 keyup 0x20\n34600 keyup 0x1B\n34600 quit\n";
    std::string report = play("erase.txt", erase);
    EXPECT_EQ(reportValue(report, "mode"), 200);  // the main menu was asked for, never entered
    EXPECT_LT(readFileBytes(level0).size(), size);

    // Back to the menu, to the scroll page, and "Level Editor" tapped in the pass that closes.
    std::vector<unsigned char> before = readFileBytes(level0);
    report = play("reenter.txt", "34300 keyup 0x1B\n34800 down 120 205\n34820 up 120 205\n35400 down 120 83\n"
                                 "35420 up 120 83\n35420 quit\n");
    EXPECT_EQ(reportValue(report, "mode"), 70);
    EXPECT_EQ(readFileBytes(level0), before);
}

// Left held in play and let go on the title menu: the next game's paddle is not pinned to the
// wall (it stays where it was placed, as in the same run without the key).
TEST(HeadlessRun, AKeyLetGoOnTheMenuIsNotHeldInTheNextGame) {
    std::string dir = makeTempDir("run-stuck-key");
    auto newGameAtLevel1 = [](int t) {  // "New Game", then level 1 once the grid shows
        std::string s;
        for (int k = 0; k < 2; k++) {
            int x = k ? 12 : 120, y = k ? 92 : 165, ms = t + 600 * k;
            s += std::to_string(ms) + " down " + std::to_string(x) + " " + std::to_string(y) + "\n";
            s += std::to_string(ms + 20) + " up " + std::to_string(x) + " " + std::to_string(y) + "\n";
        }
        return s;
    };
    for (int withKey = 0; withKey < 2; withKey++) {
        SCOPED_TRACE(withKey ? "Left let go on the menu" : "no key");
        std::string keys = withKey ? "20000 keydown 0x25\n20500 keydown 0x1B\n20520 keyup 0x1B\n21500 keyup 0x25\n"
                                   : "20500 keydown 0x1B\n20520 keyup 0x1B\n";
        std::string script = writeScript(dir, newGameAtLevel1(9100) + keys + newGameAtLevel1(22000) + "30000 quit\n");
        int status = 0;
        std::string report = run("--report --script " + script, &status);
        ASSERT_EQ(status, 0);
        EXPECT_EQ(reportValue(report, "mode"), 110) << report;  // in play
        EXPECT_EQ(reportValue(report, "paddleX"), 120) << report;
    }
}

// Hang-up, interrupt and terminate end the run as closing the window does: the exit sequence
// saves the editor's edit and the settings, and the exit code is the normal one.
TEST(HeadlessRun, EndingSignalsSaveTheEditAndExitNormally) {
    std::string dir = makeTempDir("run-signals");
    for (int number : {1, 2, 15}) {
        SCOPED_TRACE(number);
        std::string home = makeGameHome("signal-" + std::to_string(number));
        std::string level0 = home + "Data/level0.dat";
        size_t shipped = readFileBytes(level0).size();
        ASSERT_GT(shipped, 0u);
        std::string erase = "34300 keydown 0x20\n34310 down 10 100\n";
        for (int k = 0; k < 10; k++)
            erase += std::to_string(34320 + 10 * k) + " move " + std::to_string(30 + 20 * k) + " 35\n";
        erase += "34450 up 10 100\n34460 keyup 0x20\n34600 signal " + std::to_string(number) + "\n";
        std::string script = dir + "signal" + std::to_string(number) + ".txt";
        std::ofstream(script) << editorRoute() << erase;
        std::string out;
        int status = runCommand(gameBinary() + " --headless --report --max-ms 120000 --home '" + home +
                                    "' --script " + script + " 2>/dev/null",
                                &out);
        EXPECT_EQ(status, 0);
        EXPECT_LT(reportValue(out, "tick"), 36 * 60) << out;  // ended at the signal, not at --max-ms
        size_t edited = readFileBytes(level0).size();  // the top row's blocks erased and saved
        EXPECT_LT(edited, shipped);
        EXPECT_EQ(edited % 12, 0u);
        EXPECT_EQ(readFileBytes(home + "Data/settings.dat").size(), (size_t)SETTINGS_SIZE);
    }
}

// The settings as a player meets them through the main menu, which writes them on every entry:
// a file that cannot be read stays as it is, a damaged one is kept beside the new one; each is
// told in one line.
TEST(HeadlessRun, TheMenuNeverWritesOverUnreadableOrDamagedSettings) {
    struct Case {
        const char* name;
        int damaged;  // 1: a short file, kept as .damaged; 0: a folder at the name
        const char* told;
    } cases[] = {{"folder", 0, "[Not read] Your settings could not be read from "},
                 {"short", 1, "[Damaged file] Your settings in "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string home = makeGameHome(std::string("menu-settings-") + c.name);
        std::string path = home + "Data/settings.dat";
        if (c.damaged) std::ofstream(path) << "cut short";
        else ASSERT_EQ(system(("mkdir '" + path + "'").c_str()), 0);
        std::string said;
        int status = runCommand(gameBinary() + " --headless --max-ms 12000 --home '" + home + "' 2>&1 >/dev/null", &said);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(countOccurrences(said, c.told + path), 1) << said;
        EXPECT_EQ(countOccurrences(said, "\n"), 1) << said;
        if (c.damaged) {
            EXPECT_EQ(readFileBytes(path + ".damaged").size(), 9u);
            EXPECT_EQ(readFileBytes(path).size(), (size_t)SETTINGS_SIZE);  // the defaults, written at the menu
        } else {
            EXPECT_EQ(system(("test -d '" + path + "'").c_str()), 0);
        }
    }
}
