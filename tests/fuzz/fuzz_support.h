// Shared set-up of the fuzz targets: the game's state reset once, a private data folder that the
// targets write their input into, and a check that stops the run on a broken invariant.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Resets the game (headless, a 240 x 320 display, no console lines) and points DataDir,
// SoundDir and UserDataDir at an empty folder of this process. Runs once; later calls do nothing.
void fuzzSetUp();
// The private folder, with a trailing slash.
const std::string& fuzzFolder();
// Writes the bytes as a file of the private folder.
void fuzzWriteFile(const char* name, const uint8_t* data, size_t size);
std::string fuzzReadFile(const char* name);
// Writes a solid picture of the given size as a PNG of the private folder.
void fuzzWritePicture(const char* name, int width, int height);

// A broken invariant: says which and aborts, so the fuzzer keeps the input.
#define FUZZ_CHECK(condition) ((condition) ? (void)0 : fuzzFail(#condition, __FILE__, __LINE__))
[[noreturn]] void fuzzFail(const char* what, const char* file, int line);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
