// Hint boxes: the designers' hint texts, one file per level that has one, copied as they are.
#include <dirent.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "datagen.h"

#ifndef ZAPBLOK_HINT_TEXTS
#error "ZAPBLOK_HINT_TEXTS must name the folder of the hint texts"
#endif

int generateHints(const std::string& dataDir) {
    DIR* dir = opendir(ZAPBLOK_HINT_TEXTS);
    if (!dir) {
        fprintf(stderr, "datagen: no hint folder %s\n", ZAPBLOK_HINT_TEXTS);
        return 0;
    }
    std::vector<std::string> names;
    while (dirent* e = readdir(dir)) {
        int level = -1;
        char rest[8] = "";
        // Both conversions must succeed: "hint7.txt" gives level 7 and rest "t", while "hint7.tx"
        // yields only one and is skipped.
        if (sscanf(e->d_name, "hint%d.tx%1s", &level, rest) == 2 && level >= 0 && level < 100) names.push_back(e->d_name);
    }
    closedir(dir);
    // readdir promises no order; sorting makes the copy order the same on every run.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        // Joined without a separator, so both folders must end in a slash.
        std::string from = std::string(ZAPBLOK_HINT_TEXTS) + name, to = dataDir + name;
        FILE* in = fopen(from.c_str(), "rb");
        // Opened only after the source, so a failed read open leaves no empty copy.
        FILE* out = in ? fopen(to.c_str(), "wb") : nullptr;
        if (!in || !out) {
            fprintf(stderr, "datagen: cannot copy %s\n", from.c_str());
            if (in) fclose(in);
            return 0;
        }
        // An int keeps EOF distinct from a 0xFF byte.
        int c;
        while ((c = fgetc(in)) != EOF) fputc(c, out);
        fclose(in);
        fclose(out);
    }
    return 1;
}
