// Feeds a fuzz target every file it is given, without the fuzzing engine: arguments are files,
// folders (every file in them) or patterns such as DIR/level*.dat. A fixed crash stays fixed.
#include <dirent.h>
#include <glob.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "fuzz_support.h"

namespace {

// A file that cannot be opened comes back as no bytes, just as an empty one does, so main still
// runs the target on it with size 0.
std::vector<uint8_t> readAll(const std::string& path) {
    std::vector<uint8_t> bytes;
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) return bytes;
    uint8_t buffer[65536];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, f)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
    fclose(f);
    return bytes;
}

void addFiles(const std::string& argument, std::vector<std::string>* files) {
    struct stat st;
    // The '*' test comes first, so a name holding one is always taken as a pattern; a name with
    // only '?' or '[' goes to stat as a plain path.
    if (argument.find('*') != std::string::npos) {
        glob_t found;
        if (glob(argument.c_str(), 0, nullptr, &found) == 0)
            for (size_t i = 0; i < found.gl_pathc; i++) files->push_back(found.gl_pathv[i]);
        globfree(&found);
    } else if (stat(argument.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        DIR* dir = opendir(argument.c_str());
        if (!dir) return;
        while (dirent* e = readdir(dir)) {
            std::string path = argument + "/" + e->d_name;
            // Skipping names that begin with '.' drops "." and ".." along with hidden files, and
            // S_ISREG leaves subfolders out, so a folder is read one level deep.
            if (e->d_name[0] != '.' && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) files->push_back(path);
        }
        closedir(dir);
    } else if (stat(argument.c_str(), &st) == 0) {
        files->push_back(argument);
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> files;
    for (int i = 1; i < argc; i++) addFiles(argv[i], &files);
    // Finding nothing counts as a failure, so a mistyped folder or pattern cannot pass as a good
    // run.
    if (files.empty()) {
        fprintf(stderr, "replay: no input files found\n");
        return 1;
    }
    for (const std::string& path : files) {
        std::vector<uint8_t> bytes = readAll(path);
        // Printed before the call, so when an input aborts the process the last line names it.
        fprintf(stderr, "replay: %s (%zu bytes)\n", path.c_str(), bytes.size());
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    }
    printf("replay: %zu files, no fault\n", files.size());
    return 0;
}
