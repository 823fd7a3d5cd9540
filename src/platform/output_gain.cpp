/*
 * Scales samples through a 32-bit product; at gain 1536, sample 6000 clamps to 32767.
 */
#include "platform/output_gain.h"

void applyOutputGain(int16_t* samples, int count, int gainQ8) {
    for (int i = 0; i < count; i++) {
        int32_t v = ((int32_t)samples[i] * gainQ8) / 256;
        samples[i] = (int16_t)(v > 32767 ? 32767 : v < -32768 ? -32768 : v);
    }
}
