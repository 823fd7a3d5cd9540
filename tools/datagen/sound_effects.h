// The table of sound effects: file, rate, role and generator, and the levels they are made to.
#pragma once

#include "sound_synth.h"

// Levels, as parts of full scale. The mixer adds up to ten effect voices and two music voices
// (during a cross-fade) into a 16-bit sum that wraps, each at most a quarter of its level
// (group gain 127 of 512): ten effects at 0.3 and two music voices at 0.5 stay just under full
// scale even if every peak met.
const float EFFECT_PEAK = 0.3f;    // no effect sample above it, -10.5 dB
const float MUSIC_CEILING = 0.5f;  // no music sample above it, -6 dB
const float MUSIC_RMS = 0.09f;     // every track's loudness, -21 dB RMS

// What a sound is for decides how loud it is heard: its loudest 400 ms, in dB of full scale,
// against the music's -21 dB RMS (both groups play at the same volume by default). The menu
// click sits under everything, a ball's hit under the music it repeats over, power-up catches
// and losses clearly over it, explosions and the big events loudest.
enum EffectRole { ROLE_INTERFACE, ROLE_HIT, ROLE_EVENT, ROLE_BIG, EFFECT_ROLES };
const float ROLE_LOUDNESS_DB[EFFECT_ROLES] = {-32.0f, -29.0f, -18.0f, -15.0f};

struct EffectSpec {
    const char* file;
    int rate;  // 22050, or 11025 for the sounds the game doubles on loading
    EffectRole role;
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
