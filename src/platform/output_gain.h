// The desktop's master gain: what the mixer produces is raised to a comfortable level on its
// way to the sound card. The mixer itself and the --wav recording are not touched.
#pragma once

#include <cstdint>

// Gain in 1/256 steps: 1536 is 6 times (+15.6 dB). The mixer leaves headroom for ten voices, so
// a typical mix peaks near -20 dBFS (RMS near -36 dBFS); raised, the title music peaks near
// -5 dBFS and play near -3 to -5 dBFS, and only the busiest moments touch full scale.
enum { OUTPUT_GAIN_Q8 = 1536 };

// Multiplies count samples by gainQ8 / 256 in place, saturating at the 16-bit limits (a sum
// that overflows is held at full scale, never wrapped round to the opposite sign).
void applyOutputGain(int16_t* samples, int count, int gainQ8);
