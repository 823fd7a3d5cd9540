#include "level/file_replace.h"

#include <unistd.h>

#include <cstdio>
#include <string>

int replaceFile(const char* path, const void* data, size_t size) {
    std::string temp = std::string(path) + ".tmp";
    FILE* f = fopen(temp.c_str(), "wb");
    if (!f) return 0;
    int ok = fwrite(data, 1, size, f) == size;
    if (fflush(f) != 0) ok = 0;
    if (ok && fsync(fileno(f)) != 0) ok = 0;
    if (fclose(f) != 0) ok = 0;
    if (ok && rename(temp.c_str(), path) != 0) ok = 0;
    if (!ok) remove(temp.c_str());
    return ok;
}
