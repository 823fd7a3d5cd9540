// Writing a whole file so that a crash or a full disk never leaves a truncated one behind.
#pragma once

#include <cstddef>

// Writes the bytes to path + ".tmp", flushes it to disk and renames it over path.
// Returns 1 on success; on failure removes the temporary file, leaves path untouched, returns 0.
int replaceFile(const char* path, const void* data, size_t size);
