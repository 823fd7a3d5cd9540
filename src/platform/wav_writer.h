// Records a stream of 16-bit mono samples into a WAV file whose header stays valid after every
// append, so a recording cut short by a killed process still plays.
#pragma once

#include <cstdint>

// 1 when the file was created.
int wavWriterOpen(const char* path, int sampleRate);
void wavWriterAppend(const int16_t* samples, int count);
void wavWriterClose();
