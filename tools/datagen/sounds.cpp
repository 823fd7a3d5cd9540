#include <algorithm>
#include <cmath>
#include <cstdio>

#include "datagen.h"
#include "sound_effects.h"

// Every sound of the game: the effects at their rate, free of DC and each as loud as its role;
// the music tracks at 11025 Hz (the game doubles them on loading), each levelled in sound_music.cpp.
int generateSounds(const std::string& soundDir) {
    for (int i = 0; i < soundEffectCount; i++) {
        const EffectSpec& e = effectTable[i];
        Wave w = e.make(e.rate);
        removeDc(w, e.rate);
        fadeEdges(w, e.rate);
        levelEffect(w, e.rate, (float)std::pow(10.0, ROLE_LOUDNESS_DB[e.role] / 20.0), EFFECT_PEAK * 0.99f);
        removeDc(w, e.rate);  // the limiter's moving gain leaves a trace of DC on some sounds
        for (float& v : w) v = std::max(-EFFECT_PEAK, std::min(EFFECT_PEAK, v));
        if (!writeRaw(soundDir + e.file, w)) return 0;
    }
    for (int i = 0; i < trackCount; i++)
        if (!writeRaw(soundDir + trackTable[i].file, trackTable[i].make(11025))) return 0;
    return 1;
}
