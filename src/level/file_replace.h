// Writing a whole file so that a crash or a full disk never leaves a truncated one behind.
#pragma once

#include <cstddef>

// Writes the bytes to a new temporary file of a unique name in path's folder ("<name>.tmp-"
// and six letters or digits; created exclusively, a link at that name never followed), flushes
// it to disk, renames it over path and flushes the folder. Returns 1 on success; on failure
// removes the temporary file, leaves path untouched and returns 0 with errno telling why.
int replaceFile(const char* path, const void* data, size_t size);

// Creates path as a new file (mode 0644 less the umask), never following a link and never
// opening a file that is already there. The descriptor, or -1 with errno (EEXIST when taken).
int createNewFile(const char* path);

// Removes the temporaries a save left behind in folder (with a trailing slash) when it was cut
// short, those older than a minute: a newer one may belong to a save running now.
void removeStaleTemporaries(const char* folder);
