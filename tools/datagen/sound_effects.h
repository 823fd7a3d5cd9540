// The table of sound effects: file, rate, peak level and generator.
#pragma once

#include "sound_synth.h"

// Levels, as parts of full scale. The mixer adds up to ten effect voices and two music voices
// (during a cross-fade) into a 16-bit sum that wraps, each at most a quarter of its level
// (group gain 127 of 512): ten effects at 0.3 and two music voices at 0.5 stay just under full
// scale even if every peak met.
const float EFFECT_PEAK = 0.3f;    // every effect's largest sample, -10.5 dB
const float MUSIC_CEILING = 0.5f;  // no music sample above it, -6 dB
const float MUSIC_RMS = 0.09f;     // every track's loudness, -21 dB RMS

struct EffectSpec {
    const char* file;
    int rate;  // 22050, or 11025 for the sounds the game doubles on loading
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

// Every sound of the game, effects first, then the tracks: its file name, and its samples as
// the game loads them. The browser build makes them in the page with this same code.
int soundCount();
const char* soundFile(int index);
std::vector<int16_t> renderSound(int index);
