// The table of sound effects: file, rate, peak level and generator.
#pragma once

#include "sound_synth.h"

struct EffectSpec {
    const char* file;
    int rate;    // 22050, or 11025 for the sounds the game doubles on loading
    float peak;  // of full scale: up to ten voices add up without clamping
    Wave (*make)(int rate);
};

extern const EffectSpec effectTable[];
extern const int soundEffectCount;

// The music tracks: each a looping piece rendered at 11025 Hz.
struct TrackSpec {
    const char* file;
    Wave (*make)(int rate);
};
extern const TrackSpec trackTable[];
extern const int trackCount;
