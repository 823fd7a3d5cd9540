/*
 * Keeps one recording open at a time and counts its sample bytes in dataBytes. Opening writes a
 * 44-byte header and appending adds little-endian samples; both then rewrite the two header sizes
 * from that count. With no file open, appending and closing do nothing, so they may be called
 * after a failed open.
 */
#include "platform/wav_writer.h"

#include <cstdio>

namespace {

FILE* wavFile = nullptr;
uint32_t dataBytes = 0;

void putLe(unsigned char* p, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; i++) p[i] = (unsigned char)(value >> (8 * i));
}

// Rewrites the two sizes in the header and puts the file position back at the end.
void writeSizes() {
    unsigned char b[4];
    // The first size covers what follows its own field: the other 36 header bytes and the samples.
    // After 1024 samples the two sizes are 2084 and 2048.
    putLe(b, 36 + dataBytes, 4);
    fseek(wavFile, 4, SEEK_SET);
    fwrite(b, 1, 4, wavFile);
    putLe(b, dataBytes, 4);
    fseek(wavFile, 40, SEEK_SET);
    fwrite(b, 1, 4, wavFile);
    fseek(wavFile, 0, SEEK_END);
    // Flushing hands the data to the system, where it outlives a killed process.
    fflush(wavFile);
}

}  // namespace

int wavWriterOpen(const char* path, int sampleRate) {
    wavWriterClose();
    wavFile = fopen(path, "wb");
    if (!wavFile) return 0;
    dataBytes = 0;
    unsigned char h[44] = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
    putLe(h + 16, 16, 4);              // fmt chunk size
    putLe(h + 20, 1, 2);               // PCM
    putLe(h + 22, 1, 2);               // mono
    putLe(h + 24, (uint32_t)sampleRate, 4);
    putLe(h + 28, (uint32_t)sampleRate * 2, 4);  // bytes per second
    putLe(h + 32, 2, 2);               // block alignment
    putLe(h + 34, 16, 2);              // bits per sample
    h[36] = 'd', h[37] = 'a', h[38] = 't', h[39] = 'a';
    fwrite(h, 1, sizeof h, wavFile);
    writeSizes();
    return 1;
}

void wavWriterAppend(const int16_t* samples, int count) {
    if (!wavFile || count <= 0) return;
    unsigned char buffer[2048];
    while (count > 0) {
        int n = count < 1024 ? count : 1024;
        for (int i = 0; i < n; i++) putLe(buffer + 2 * i, (uint16_t)samples[i], 2);
        fwrite(buffer, 1, 2 * (size_t)n, wavFile);
        dataBytes += 2 * (uint32_t)n;
        samples += n;
        count -= n;
    }
    writeSizes();
}

void wavWriterClose() {
    if (!wavFile) return;
    writeSizes();
    fclose(wavFile);
    wavFile = nullptr;
}
