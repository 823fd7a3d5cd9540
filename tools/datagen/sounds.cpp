#include <algorithm>
#include <cstdio>

#include "datagen.h"
#include "sound_effects.h"

int soundCount() { return soundEffectCount + trackCount; }

const char* soundFile(int index) {
    return index < soundEffectCount ? effectTable[index].file : trackTable[index - soundEffectCount].file;
}

// The effects at their rate, free of DC and each as loud as its role; the music tracks at
// 11025 Hz (the game doubles them on loading), each levelled in sound_music.cpp.
std::vector<int16_t> renderSound(int index) {
    if (index >= soundEffectCount) return toSamples(trackTable[index - soundEffectCount].make(11025));
    const EffectSpec& e = effectTable[index];
    Wave w = e.make(e.rate);
    removeDc(w, e.rate);
    fadeEdges(w, e.rate);
    const double LN10_OVER_20 = 0.11512925464970229;  // dB to a level, by the generator's own exp
    levelEffect(w, e.rate, (float)sm::exp(ROLE_LOUDNESS_DB[e.role] * LN10_OVER_20), EFFECT_PEAK * 0.99f);
    removeDc(w, e.rate);  // the limiter's moving gain leaves a trace of DC on some sounds
    for (float& v : w) v = std::max(-EFFECT_PEAK, std::min(EFFECT_PEAK, v));
    return toSamples(w);
}

int generateSounds(const std::string& soundDir) {
    for (int i = 0; i < soundCount(); i++)
        if (!writeRaw(soundDir + soundFile(i), renderSound(i))) return 0;
    return 1;
}
