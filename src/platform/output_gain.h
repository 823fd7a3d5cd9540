// The desktop's master gain: what the mixer produces is raised to a comfortable level on its
// way to the sound card. The mixer itself and the --wav recording are not touched.
#pragma once

#include <cstdint>

// Gain in 1/256 steps: 896 is 3.5 times (+10.9 dB), which brings the title music's peaks from
// about -18 dBFS to -7 dBFS and the loudest measured play mixes just under full scale.
enum { OUTPUT_GAIN_Q8 = 896 };

// Multiplies count samples by gainQ8 / 256 in place, saturating at the 16-bit limits (a sum
// that overflows is held at full scale, never wrapped round to the opposite sign).
void applyOutputGain(int16_t* samples, int count, int gainQ8);
