// Bad command lines and scripts end the game at once with one clear reason.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "level/settings.h"
#include "platform/script.h"
#include "test_support.h"

namespace {

// Runs the game headless with the arguments; returns the exit status and what it said on stderr.
// Runs the game headless with the given XDG_DATA_HOME (none when empty).
int runGame(const std::string& args, std::string* said, const std::string& dataHome = "") {
    std::string env = dataHome.empty() ? "" : "env XDG_DATA_HOME='" + dataHome + "' ";
    return runCommand(env + gameBinary() + " --headless " + args + " 2>&1 >/dev/null", said);
}

TEST(CommandLine, BadValuesEndTheRunAtOnce) {
    std::string dir = makeTempDir("cli");
    std::ofstream(dir + "file") << "not a folder\n";
    // An existing folder whose name the system takes but the game's paths cannot hold.
    std::string deep = dir;
    while (deep.size() < 4093) deep += "./";
    deep.resize(4095, '.');
    struct Case {
        std::string args;
        int status;
        std::string said;  // the one line told, or "" for a usage error
        std::string dataHome = "";  // XDG_DATA_HOME for the run
    } cases[] = {
        {"--max-ms 99999999999999999999", 2, ""},
        {"--max-ms -99999999999999999999", 2, ""},
        {"--seed ' 5'", 2, ""},
        {"--seed=", 2, "--seed takes a whole number"},
        {"--difficulty 5", 2, "--difficulty takes a whole number from 1 to 4"},
        {"--difficulty", 2, ""},
        {"--headless=1", 2, ""},
        {"stray", 2, "unexpected argument 'stray'"},
        {"--start-level ' 3'", 2, ""},
        {"--home '" + dir + "missing'", 1, "No such file or directory"},
        {"--home '" + dir + "file'", 1, "not a folder"},
        {"--home ''", 1, "needs a folder name"},
        {"--home '" + deep + "'", 1, "folder name is too long"},
        {"--home '" + dir + "' --script '" + dir + "'", 1, "it is a folder"},
        {"--home '" + dir + "'", 1, "the game's data is not in " + dir + " (Data/: missing)"},
        // Without --home the player's folder lies under XDG_DATA_HOME, held to the same room.
        {"", 1, "XDG_DATA_HOME: the folder name is too long", deep},
        {"--replay '" + dir + "'", 1, "cannot read the replay"},
        {"--replay '" + dir + "file'", 1, "not a replay file"},
        {"--replay", 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.substr(0, 80));
        std::string said;
        EXPECT_EQ(runGame(c.args + " --max-ms 100", &said, c.dataHome), c.status) << said;
        if (!c.said.empty()) {
            EXPECT_NE(said.find(c.said), std::string::npos) << said;
            EXPECT_EQ(countOccurrences(said, "\n"), 1) << said;
        }
    }
}

// Both spellings of a value give the same run; --difficulty plays at that difficulty and the
// settings file keeps the one it had.
TEST(CommandLine, ValuesAfterAnEqualsSignOrAsTheNextWord) {
    std::string home = makeGameHome("cli-forms");
    auto report = [&](const std::string& args) {
        std::string out;
        int status = runCommand(gameBinary() + " --headless --report --home '" + home + "' " + args + " 2>/dev/null", &out);
        EXPECT_EQ(status, 0) << args;
        return out;
    };
    std::string spaced = report("--seed 5 --max-ms 12000 --difficulty 3");
    std::string joined = report("--seed=5 --max-ms=12000 --difficulty=3");
    EXPECT_EQ(spaced, joined);
    EXPECT_EQ(reportValue(joined, "difficulty"), 3);
    std::ifstream in(home + "Data/settings.dat", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(bytes.size(), (size_t)SETTINGS_SIZE);
    EXPECT_EQ(bytes[SETTINGS_DIFFICULTY_OFFSET], 1);  // the default, saved on reaching the main menu
}

TEST(CommandLine, LongScriptLinesAreReadWhole) {
    std::string dir = makeTempDir("script-long");
    // A comment longer than any line buffer whose tail looks like an event, and a shot whose
    // path is longer than 511 characters.
    std::string shot = dir;
    while (shot.size() < 600) shot += "./";
    shot += "long.png";
    std::string path = dir + "script.txt";
    std::ofstream(path) << "#" << std::string(1100, ' ') << "5 quit\n"
                        << "10 shot " << shot << "\n"
                        << "20" << std::string(3000, ' ') << "quit\n";
    Script script;
    ASSERT_EQ(loadScript(path.c_str(), &script), 1);
    ASSERT_EQ(script.events.size(), 2u);
    EXPECT_EQ(script.events[0].kind, SCRIPT_SHOT);
    EXPECT_EQ(script.events[0].path, shot);
    EXPECT_EQ(script.events[1].kind, SCRIPT_QUIT);
    EXPECT_EQ(script.events[1].ms, 20);

    std::ofstream(path) << "10 quit\n20 keydown \v7\n";
    testing::internal::CaptureStderr();
    EXPECT_EQ(loadScript(path.c_str(), &script), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("script.txt:2: keydown needs a key code"), std::string::npos);
}

}  // namespace

namespace {

// Without a display the game's own message is the only line, also when the libraries SDL tries
// would have something to say about a missing XDG_RUNTIME_DIR.
TEST(CommandLine, WithoutADisplayTheGameSaysSoInOneLine) {
    std::string home = makeGameHome("no-display");
    const char* runtimes[] = {"-u XDG_RUNTIME_DIR", "XDG_RUNTIME_DIR=/nonexistent"};
    for (const char* runtime : runtimes) {
        SCOPED_TRACE(runtime);
        std::string said;
        int status = runCommand(std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ") + runtime + " " +
                                    gameBinary() + " --home '" + home + "' 2>&1",
                                &said);
        EXPECT_EQ(status, 1);
        EXPECT_EQ(said, "zapblok: no display found (DISPLAY and WAYLAND_DISPLAY are not set)\n");
    }
}

}  // namespace
