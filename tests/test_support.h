// Shared test set-up: every subsystem back to its start state, with a chosen display layout.
#pragma once

#include <string>
#include <vector>

struct Surface;

enum TestLayout { LAYOUT_HORIZONTAL, LAYOUT_IPAQ, LAYOUT_ROW_PITCH_256 };

// Resets the game's state and describes a 240 x 320 display of the given layout (no window).
void resetGameForTest(TestLayout layout = LAYOUT_HORIZONTAL);
// A fresh, empty folder under the build tree for one test.
std::string makeTempDir(const std::string& name);
// Path of the generated data folder (build/Data/) and of the game binary.
std::string buildDataDir();
std::string gameBinary();
// Runs a command; returns its exit status and fills output with what it printed on stdout.
int runCommand(const std::string& command, std::string* output);
// Everything the console holds, oldest line first, with the line breaks left out.
std::string consoleTranscript();
// How often text occurs in s.
int countOccurrences(const std::string& s, const std::string& text);
// A private copy of the game's home for a headless run: the generated Data copied (so the run's
// settings file stays its own), Sound linked. Returns the folder with a trailing slash.
std::string makeGameHome(const std::string& name);
// Reads "name": value from the one-line run report (-999999 when the name is missing).
long long reportValue(const std::string& report, const std::string& name);
// The whole content of a file (empty when it cannot be read).
std::vector<unsigned char> readFileBytes(const std::string& path);
// The names in a folder (without "." and ".."), sorted.
std::vector<std::string> folderEntries(const std::string& dir);

// While alive, files cannot grow past bytes (writes fail with EFBIG): a failing save that even
// root meets.
class FileSizeCap {
public:
    explicit FileSizeCap(unsigned long bytes);
    ~FileSizeCap();
    FileSizeCap(const FileSizeCap&) = delete;
    FileSizeCap& operator=(const FileSizeCap&) = delete;

private:
    unsigned long long oldSoft;
};
