// The game's sound effects, each synthesised for its use in the game.
#include <algorithm>
#include <cmath>

#include "sound_effects.h"
#include "sound_synth.h"

namespace {

Wave blank(int rate, float seconds) { return Wave((size_t)(rate * seconds), 0.0f); }

// Menu click: a short bright blip with a tick on top.
Wave click(int rate) {
    Wave w = blank(rate, 0.06f);
    Osc o;
    Rng rng(11);
    for (size_t i = 0; i < w.size(); i++) {
        float t = (float)i / rate;
        double hz = 2200.0 - 9000.0 * t;
        w[i] = o.sine(hz / rate) * expDecay(t, 0.010f, 0.0005f) + rng.bipolar() * expDecay(t, 0.0015f, 0.0002f) * 0.4f;
    }
    return w;
}

// A ball hitting something: a short glassy tick with a little electric fall in its pitch. It
// plays up to fifteen times a second at one pitch, so it is made for repetition: a 4 ms
// raised-cosine attack (stacked copies start without a click), no noise, nothing below 1 kHz
// where copies pile up into a drone, inharmonic partials that blur instead of beating, and gone
// within 70 ms.
Wave electron(int rate) {
    Wave w = blank(rate, 0.07f);
    Osc a, b, c;
    const float PI = (float)(TWO_PI / 2);
    for (size_t i = 0; i < w.size(); i++) {
        float t = (float)i / rate;
        float attack = t < 0.004f ? 0.5f - 0.5f * sm::cos(PI * t / 0.004f) : 1.0f;
        double hz = 1650.0 + 350.0 * sm::exp(-t * 80.0);
        float v = a.sine(hz / rate) * expDecay(t, 0.011f, 0.0f) +
                  b.sine(hz * 1.51 / rate) * 0.4f * expDecay(t, 0.006f, 0.0f) +
                  c.sine(hz * 2.76 / rate) * 0.15f * expDecay(t, 0.003f, 0.0f);
        w[i] = v * attack;
    }
    return w;
}

// A bomb: a deep thump under a long rumbling noise burst that darkens as it dies. The roar
// holds its first quarter second, so the blast has the body of the loudest sound in play.
Wave bomb(int rate) {
    Wave w = blank(rate, 1.3f);
    Osc thump;
    Rng rng(37);
    Svf f, g;
    for (size_t i = 0; i < w.size(); i++) {
        float t = (float)i / rate;
        double hz = 30.0 + 110.0 * sm::exp(-t * 18.0);
        float body = thump.sine(hz / rate) * expDecay(t, 0.12f, 0.001f);
        float n = rng.bipolar();
        f.run(n, 200.0f + 4500.0f * (float)sm::exp(-t * 6.0), 0.8f, (float)rate);
        g.run(n, 90.0f, 2.0f, (float)rate);
        float hold = t < 0.25f ? 1.0f : expDecay(t - 0.25f, 0.16f, 0.0f);
        float roar = f.low * hold * expDecay(t, 0.6f, 0.004f) + g.band * expDecay(t, 0.35f, 0.02f) * 1.5f;
        w[i] = sm::tanh((body * 1.2f + roar) * 4.0f);  // driven hard: a dense, saturated blast
    }
    return w;
}

// A bite: two crunchy snaps of filtered noise with a low jaw knock, close enough together to be
// heard as one bite.
Wave chomp(int rate) {
    Wave w = blank(rate, 0.3f);
    Rng rng(41);
    Svf f;
    Osc knock;
    const float starts[2] = {0.0f, 0.11f};
    for (size_t i = 0; i < w.size(); i++) {
        float t = (float)i / rate, v = 0;
        for (float s : starts) {
            float u = t - s;
            if (u < 0) continue;
            float grit = rng.unit() < 0.35f ? rng.bipolar() : rng.bipolar() * 0.2f;
            v += grit * expDecay(u, 0.04f, 0.001f);
            v += knock.sine((180.0 - 600.0 * u) / rate) * expDecay(u, 0.02f, 0.001f) * 0.8f;
        }
        f.run(v, 1400.0f, 1.2f, (float)rate);
        w[i] = sm::tanh((f.low + f.band * 0.5f) * 3.0f);  // crunched
    }
    return w;
}

// The fountain: a soda fizz. Band-passed noise falling from about 3 kHz to 1.5 kHz, made grainy
// by sparse crackles, with small bubbles popping in it, all dying away over the second.
Wave fizz(int rate) {
    Wave w = blank(rate, 1.0f);
    Rng rng(53);
    Svf hiss;
    OnePole soft;
    float crackle = 0;
    const float crackleFade = (float)sm::exp2(-1.0 / (0.008 * rate));
    for (size_t i = 0; i < w.size(); i++) {
        float t = (float)i / rate;
        float env = expDecay(t, 0.22f, 0.012f);
        if (rng.unit() < (0.004f + 0.02f * env) * 22050.0f / rate) crackle = 0.4f + 0.6f * rng.unit();
        crackle *= crackleFade;
        hiss.run(rng.bipolar(), 1500.0f + 1500.0f * (float)sm::exp(-t * 3.0f), 0.9f, (float)rate);
        w[i] = soft.lowpass(hiss.band, 5000.0f, (float)rate) * env * (0.3f + 0.7f * crackle);
    }
    // Bubbles: short rising blips, close together at first and thinning out.
    float t0 = 0.01f;
    while (t0 < 0.85f) {
        float len = 0.012f + 0.02f * rng.unit(), hz = 700.0f + 900.0f * rng.unit();
        float level = 0.35f * expDecay(t0, 0.3f, 0.0f);
        Osc blip;
        size_t at = (size_t)(t0 * rate), count = (size_t)(len * rate);
        for (size_t k = 0; k < count && at + k < w.size(); k++) {
            float u = (float)k / count;
            float shape = 0.5f - 0.5f * sm::cos((float)TWO_PI * u);
            w[at + k] += blip.sine(hz * (1.0 + 0.8 * u) / rate) * shape * level;
        }
        t0 += 0.012f + 0.05f * rng.unit() * (1.0f + 3.0f * t0);
    }
    return w;
}

// A power-up pickup (and the cheat lid): a quick rising sweep with vibrato, its octave an
// additive triangle so the top of the sweep folds nothing back.
Wave zwiff(int rate) {
    Wave w = blank(rate, 0.35f);
    Osc a, b;
    for (size_t i = 0; i < w.size(); i++) {
        float t = (float)i / rate;
        double hz = 300.0 * sm::exp(t * 7.0) * (1.0 + 0.03 * sm::sin(TWO_PI * 30.0 * t));
        float v = a.sine(hz / rate) * 0.7f + b.additiveTriangle(hz * 2.0 / rate) * 0.3f;
        w[i] = v * adsr(t, 0.01f, 0.2f, 0.7f, 0.05f, 0.25f);
    }
    return w;
}

// Rising (grow) or falling (shrink) chip arpeggio over a sweep, band-limited so the high notes
// stay clean.
Wave arpeggio(int rate, int rising) {
    Wave w = blank(rate, 0.48f);
    const int steps[6] = {0, 4, 7, 12, 16, 19};
    Osc a, sweep;
    for (size_t i = 0; i < w.size(); i++) {
        float t = (float)i / rate;
        int k = (int)(t / 0.07f);
        if (k > 5) k = 5;
        int note = rising ? 72 + steps[k] : 91 - steps[k];
        float local = t - k * 0.07f;
        double sweepHz = rising ? 200.0 + 1600.0 * t : 1800.0 - 1600.0 * t;
        // Each note fades out over its last 2 ms, so the next one starts without a click.
        float tail = k < 5 ? std::min(1.0f, (0.07f - local) / 0.002f) : 1.0f;
        float v = a.additivePulse(noteHz(note) / rate, 0.25) * expDecay(local, 0.05f, 0.002f) * tail * 0.6f +
                  sweep.additiveTriangle(sweepHz / rate) * 0.3f;
        w[i] = v * adsr(t, 0.005f, 0.3f, 0.8f, 0.06f, 0.4f);
    }
    return w;
}

// Bell notes: a decaying sine pair with a metallic overtone; silent before t = 0.
float bell(Osc& a, Osc& b, double hz, float t, float rate, float halfLife = 0.18f, float attack = 0.002f) {
    float env = expDecay(t, halfLife, attack);
    return (a.sine(hz / rate) + b.sine(hz * 2.76 / rate) * 0.35f * expDecay(t, 0.05f)) * env;
}

// The good jingle: a bright major arpeggio into a held chord.
Wave goodJingle(int rate) {
    Wave w = blank(rate, 0.9f);
    const int notes[5] = {72, 76, 79, 84, 88};
    Osc a[5], b[5];
    for (size_t i = 0; i < w.size(); i++) {
        float t = (float)i / rate, v = 0;
        for (int k = 0; k < 5; k++) {
            float u = t - 0.08f * k;
            if (u >= 0) v += bell(a[k], b[k], noteHz(notes[k]), u, (float)rate);
        }
        w[i] = v;
    }
    return w;
}

// The bad jingle: a buzzy descent onto a sour tritone.
Wave badJingle(int rate) {
    Wave w = blank(rate, 0.9f);
    const int notes[4] = {64, 61, 58, 52};
    Osc a[4], b[4];
    Svf f;
    for (size_t i = 0; i < w.size(); i++) {
        float t = (float)i / rate, v = 0;
        for (int k = 0; k < 4; k++) {
            float u = t - 0.14f * k;
            if (u < 0) continue;
            double hz = noteHz(notes[k]) * (1.0 - 0.02 * u);
            float gate = k == 3 ? 0.4f : 0.12f;
            v += (a[k].saw(hz / rate) + b[k].saw(hz * 1.414 / rate) * 0.5f) * adsr(u, 0.005f, 0.1f, 0.6f, 0.06f, gate);
        }
        f.run(v, 1800.0f, 1.0f, (float)rate);
        w[i] = f.low;
    }
    return w;
}

// A formant voice following a pitch and vowel contour: points of (time, pitch, F1, F2, F3, level).
struct VoicePoint {
    float t, pitch, f1, f2, f3, level;
};

Wave speak(int rate, float seconds, const VoicePoint* points, int count, float breath, uint32_t seed) {
    Wave w = blank(rate, seconds);
    Voice3 voice;
    Rng rng(seed);
    int seg = 0;
    for (size_t i = 0; i < w.size(); i++) {
        float t = (float)i / rate;
        while (seg + 1 < count - 1 && t >= points[seg + 1].t) seg++;
        const VoicePoint& p = points[seg];
        const VoicePoint& q = points[seg + 1];
        float k = (t - p.t) / (q.t - p.t);
        k = k < 0 ? 0 : k > 1 ? 1 : k;
        auto mix = [k](float x, float y) { return x + (y - x) * k; };
        float formants[3] = {mix(p.f1, q.f1), mix(p.f2, q.f2), mix(p.f3, q.f3)};
        double pitch = mix(p.pitch, q.pitch) * (1.0 + 0.015 * sm::sin(TWO_PI * 5.5 * t));
        w[i] = voice.sample(pitch, formants, breath, rng, (float)rate) * mix(p.level, q.level);
    }
    return w;
}

// "Doh": a stop burst and a falling, rounded "o", lightly saturated.
Wave doh(int rate) {
    const VoicePoint pts[] = {
        {0.00f, 170, 300, 1600, 2600, 0.0f}, {0.02f, 165, 450, 1100, 2400, 1.0f}, {0.12f, 150, 520, 880, 2400, 1.0f},
        {0.35f, 120, 480, 820, 2300, 0.8f},  {0.50f, 100, 450, 800, 2300, 0.0f},
    };
    Wave w = speak(rate, 0.5f, pts, 5, 0.05f, 61);
    Rng rng(62);
    for (int i = 0; i < rate / 80; i++) w[i] += rng.bipolar() * 0.6f * (1.0f - (float)i / (rate / 80.0f));
    for (float& v : w) v = sm::tanh(v * 2.0f);  // a rounder, fuller voice
    return w;
}

// A scream: an "aah" that leaps up, wavers wildly and breaks off.
Wave scream(int rate) {
    const VoicePoint pts[] = {
        {0.00f, 380, 700, 1200, 2600, 0.0f}, {0.05f, 520, 800, 1250, 2700, 1.0f}, {0.30f, 820, 850, 1300, 2800, 1.0f},
        {0.80f, 760, 820, 1250, 2700, 0.9f}, {1.15f, 560, 760, 1200, 2600, 0.5f}, {1.30f, 450, 700, 1150, 2500, 0.0f},
    };
    Wave w = speak(rate, 1.3f, pts, 6, 0.15f, 71);
    for (size_t i = 0; i < w.size(); i++) {
        float t = (float)i / rate;
        w[i] *= 1.0f + 0.25f * sm::sin((float)TWO_PI * 9.0f * t);  // a shaky voice
    }
    return w;
}

// Score counting up: quick coin-like double blips climbing, a band-limited square.
Wave scoreUp(int rate) {
    Wave w = blank(rate, 0.5f);
    Osc a;
    for (size_t i = 0; i < w.size(); i++) {
        float t = (float)i / rate;
        int k = (int)(t / 0.06f);
        float u = t - k * 0.06f;
        int note = 83 + 2 * k + (u > 0.025f ? 5 : 0);
        w[i] = a.additiveSquare(noteHz(note) / rate) * expDecay(u, 0.03f, 0.001f) * adsr(t, 0.002f, 0.2f, 0.8f, 0.05f, 0.42f);
    }
    return w;
}

// "Fear me": a low, growling two-syllable threat.
Wave fearMe(int rate) {
    const VoicePoint pts[] = {
        {0.00f, 95, 300, 1800, 2500, 0.0f},  {0.10f, 95, 320, 2000, 2600, 0.5f},  // f-ee
        {0.30f, 92, 330, 2100, 2700, 1.0f},  {0.45f, 85, 650, 1100, 2400, 1.0f},  // -ar
        {0.60f, 80, 600, 1000, 2300, 0.2f},  {0.70f, 78, 300, 1200, 2300, 0.6f},  // m-
        {0.95f, 72, 320, 2100, 2600, 1.0f},  {1.25f, 62, 330, 2000, 2500, 0.0f},  // -ee
    };
    Wave w = speak(rate, 1.25f, pts, 8, 0.1f, 81);
    Rng rng(82);
    Svf hiss;
    for (size_t i = 0; i < w.size(); i++) {
        float t = (float)i / rate;
        hiss.run(rng.bipolar(), 3000.0f, 1.0f, (float)rate);
        if (t < 0.12f) w[i] += hiss.band * 0.6f * sm::sin(3.14159265f * t / 0.12f);
        w[i] = sm::tanh(w[i] * 2.5f);  // a growl
    }
    return w;
}

// The intro monkey's chatter: a run of quick "ook" and "eek" calls of varying pitch.
Wave monkey(int rate) {
    const float seconds = 2.6f;
    Wave w = blank(rate, seconds);
    Rng rng(91);
    float t0 = 0.02f;
    while (t0 < seconds - 0.2f) {
        int eek = rng.below(3) == 0;
        float len = eek ? 0.09f + rng.unit() * 0.08f : 0.06f + rng.unit() * 0.05f;
        float pitch = eek ? 700.0f + rng.unit() * 400.0f : 320.0f + rng.unit() * 200.0f;
        VoicePoint pts[3] = {
            {0.0f, pitch * 0.8f, eek ? 400.0f : 300.0f, eek ? 2200.0f : 700.0f, 2800, 0.0f},
            {len * 0.3f, pitch * 1.15f, eek ? 500.0f : 450.0f, eek ? 2300.0f : 800.0f, 2900, 1.0f},
            {len, pitch * 0.9f, eek ? 450.0f : 350.0f, eek ? 2000.0f : 650.0f, 2700, 0.0f},
        };
        Wave call = speak(rate, len, pts, 3, 0.12f, rng.next());
        size_t at = (size_t)(t0 * rate);
        for (size_t i = 0; i < call.size() && at + i < w.size(); i++) w[at + i] += call[i];
        // Calls come in bursts with the odd breath between them.
        t0 += len + (rng.below(4) == 0 ? 0.12f + rng.unit() * 0.1f : 0.01f + rng.unit() * 0.03f);
    }
    return w;
}

// The splash's sting: a soft shimmer of bell notes over a rising breath of air, so the intros do
// not open in silence.
Wave chime(int rate) {
    Wave w = blank(rate, 1.4f);
    const int notes[4] = {79, 84, 88, 91};
    Osc a[4], b[4];
    Rng rng(97);
    Svf air;
    for (size_t i = 0; i < w.size(); i++) {
        float t = (float)i / rate, v = 0;
        for (int k = 0; k < 4; k++) v += bell(a[k], b[k], noteHz(notes[k]), t - 0.06f * k, (float)rate, 0.32f, 0.03f);
        air.run(rng.bipolar(), 1500.0f + 3000.0f * t, 1.2f, (float)rate);
        w[i] = v * 0.5f + air.band * 0.25f * adsr(t, 0.35f, 0.2f, 0.3f, 0.3f, 0.5f);
    }
    return w;
}

}  // namespace

const EffectSpec effectTable[] = {
    {"generalsfx8.raw", 22050, ROLE_EVENT, goodJingle},
    {"generalsfx48.raw", 22050, ROLE_EVENT, badJingle},
    {"maximize03.raw", 22050, ROLE_EVENT, [](int rate) { return arpeggio(rate, 1); }},
    {"minimize3.raw", 22050, ROLE_EVENT, [](int rate) { return arpeggio(rate, 0); }},
    {"zwiff.raw", 22050, ROLE_EVENT, zwiff},
    {"DESTROY.raw", 22050, ROLE_BIG, bomb},
    {"chomp.raw", 22050, ROLE_EVENT, chomp},
    {"fizz.raw", 22050, ROLE_EVENT, fizz},
    {"doh.raw", 22050, ROLE_EVENT, doh},
    {"cleep2.raw", 22050, ROLE_INTERFACE, click},
    {"scream.raw", 11025, ROLE_BIG, scream},
    {"scoreup.raw", 22050, ROLE_EVENT, scoreUp},
    {"fearme1.raw", 22050, ROLE_BIG, fearMe},
    {"electron.raw", 22050, ROLE_HIT, electron},
    {"monkey.raw", 11025, ROLE_EVENT, monkey},
    {"chime.raw", 22050, ROLE_EVENT, chime},
};
const int soundEffectCount = sizeof effectTable / sizeof effectTable[0];
