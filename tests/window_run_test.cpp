// The game in a real window on a virtual X server (Xvfb), where one is installed.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "level/settings.h"
#include "test_support.h"

namespace {

// Starts Xvfb on a free display; returns its process (0 when it cannot run) and the number.
pid_t startXServer(int* display) {
    if (access("/usr/bin/Xvfb", X_OK) != 0) return 0;
    int fds[2];
    if (pipe(fds) != 0) return 0;
    pid_t server = fork();
    if (server == 0) {
        close(fds[0]);
        std::string fd = std::to_string(fds[1]);
        freopen("/dev/null", "w", stderr);
        execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0", "800x600x24",
              (char*)nullptr);
        _exit(127);
    }
    close(fds[1]);
    // The server writes the number and its newline apart: the pipe stays open until both are
    // read, or the second write fails and the server ends with a fatal error.
    char text[16] = {0};
    size_t n = 0;
    while (n < sizeof text - 1 && !strchr(text, '\n')) {
        ssize_t got = read(fds[0], text + n, sizeof text - 1 - n);
        if (got <= 0) break;
        n += (size_t)got;
    }
    close(fds[0]);
    if (!strchr(text, '\n')) {
        kill(server, SIGTERM);
        waitpid(server, nullptr, 0);
        return 0;
    }
    *display = atoi(text);
    return server;
}

// Starts the game in a window on the display with a private home and a script; returns the
// game's process. The script's files and the game's stderr go to dir.
pid_t startGame(int display, const std::string& home, const std::string& dir, const std::string& script) {
    std::ofstream(dir + "script.txt") << script;
    // In a sanitizer build the leak check stays off here: the desktop's own libraries (D-Bus,
    // the X drivers SDL loads and unloads) keep memory to the end; headless runs check ours.
    const char* asan = getenv("ASAN_OPTIONS");
    std::string sanitizer = "ASAN_OPTIONS='" + std::string(asan ? asan : "") + ":detect_leaks=0' ";
    std::string command = sanitizer + "DISPLAY=:" + std::to_string(display) + " SDL_AUDIODRIVER=dummy " + gameBinary() +
                          " --home '" + home + "' --start-level 0 --script '" + dir + "script.txt' 2>'" + dir +
                          "stderr.txt'";
    pid_t game = fork();
    if (game == 0) {
        execl("/bin/sh", "sh", "-c", command.c_str(), (char*)nullptr);
        _exit(127);
    }
    return game;
}

std::string gameErrors(const std::string& dir) {
    std::vector<unsigned char> err = readFileBytes(dir + "stderr.txt");
    return std::string(err.begin(), err.end());
}

int waitForExit(pid_t game) {
    int status = 0;
    waitpid(game, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Losing the display used to end in Xlib's "fatal IO error" with nothing saved: the game now
// saves what its exit sequence saves (here the settings, this run never passed the main menu).
TEST(WindowRun, LosingTheDisplaySavesFirst) {
    int display = 0;
    pid_t server = startXServer(&display);
    if (!server) GTEST_SKIP() << "no Xvfb";
    std::string home = makeGameHome("display-lost");
    std::string dir = makeTempDir("display-lost-run");
    std::string marker = dir + "in-play.png";
    pid_t game = startGame(display, home, dir, "15000 shot " + marker + "\n");
    ASSERT_GT(game, 0);
    struct stat st;
    for (int i = 0; i < 600 && stat(marker.c_str(), &st) != 0; i++) usleep(100000);
    EXPECT_EQ(stat(marker.c_str(), &st), 0) << "the game never reached play; it printed:\n" << gameErrors(dir);
    kill(server, SIGKILL);
    waitpid(server, nullptr, 0);
    EXPECT_EQ(waitForExit(game), 1);
    std::string err = gameErrors(dir);
    EXPECT_EQ(countOccurrences(err, "the connection to the display was lost"), 1) << err;
    EXPECT_EQ(readFileBytes(home + "Data/settings.dat").size(), (size_t)SETTINGS_SIZE);
}

// A hang-up used to kill the windowed game outright: it now closes it as the window's close does.
TEST(WindowRun, AHangUpClosesTheWindowAndSaves) {
    int display = 0;
    pid_t server = startXServer(&display);
    if (!server) GTEST_SKIP() << "no Xvfb";
    std::string home = makeGameHome("hang-up");
    std::string dir = makeTempDir("hang-up-run");
    pid_t game = startGame(display, home, dir, "15000 signal 1\n");
    ASSERT_GT(game, 0);
    EXPECT_EQ(waitForExit(game), 0) << gameErrors(dir);
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    EXPECT_EQ(readFileBytes(home + "Data/settings.dat").size(), (size_t)SETTINGS_SIZE);
}

}  // namespace
