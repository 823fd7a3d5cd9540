// Writing a whole file so that a crash or a full disk never leaves a truncated one behind.
#pragma once

#include <cstddef>

// Writes the bytes to path + ".tmp", flushes it to disk, renames it over path and flushes the
// folder. Returns 1 on success; on failure removes the temporary file, leaves path untouched and
// returns 0 with errno telling why.
int replaceFile(const char* path, const void* data, size_t size);
