// datagen OUTDIR: writes OUTDIR/Data, OUTDIR/Sound and OUTDIR/Icons.
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "datagen.h"

int main(int argc, char** argv) {
    // An option is never taken for the output folder (a folder named "./-x" still can be).
    std::string arg = argc == 2 ? argv[1] : "";
    if (arg == "--help" || arg == "-h") {
        printf("usage: datagen OUTDIR\nwrites the game's data into OUTDIR/Data, OUTDIR/Sound and OUTDIR/Icons\n");
        return 0;
    }
    if (argc != 2 || arg.empty() || arg[0] == '-') {
        fprintf(stderr, "usage: datagen OUTDIR\n");
        return 2;
    }
    if (!checkFonts()) return 1;
    std::string out = argv[1];
    if (!out.empty() && out.back() != '/') out += '/';
    std::string data = out + "Data/", sound = out + "Sound/", icons = out + "Icons/";
    mkdir(out.c_str(), 0755);
    mkdir(data.c_str(), 0755);
    mkdir(sound.c_str(), 0755);
    mkdir(icons.c_str(), 0755);
    if (!generateArt(data) || !generateLevels(data) || !generateHints(data) || !generateSounds(sound) ||
        !generateIcons(icons, data))
        return 1;
    return 0;
}
