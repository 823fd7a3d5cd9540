// The six music tracks: a small pattern sequencer (chords, bass lines, drum patterns and
// generated melodies over them) rendering instruments into a loop. Notes that ring past the
// end of the loop wrap round to its start, so every track repeats without a seam.
#include <cmath>
#include <cstring>

#include "sound_effects.h"
#include "sound_synth.h"

namespace {

// Both tailSeconds and NoteVoice::sample switch on these values. A new instrument needs its own
// case in sample, or it falls through to the final return 0 and plays silence; in tailSeconds it
// gets the 0.5 s default.
enum Instrument {
    BASS_PLUCK, BASS_ROUND, BASS_UPRIGHT, EPIANO, PAD, ORGAN, LEAD_SQUARE, LEAD_SAW, FLUTE, BELL, PLUCK,
    POWER, KICK, SNARE, HAT, OPEN_HAT, TOM, SHAKER, RIM, BRUSH,
};

// Seconds rendered after the gate closes, so that releases and decays can ring out. Song::note
// adds this to the gate to get its sample count: an EPIANO note held for 0.5 s renders 1.7 s. Too
// short a tail cuts the note off with a click; a longer one only costs time.
float tailSeconds(int instrument) {
    switch (instrument) {
        case PAD: return 1.5f;
        case EPIANO: return 1.2f;
        case BELL: return 2.0f;
        case FLUTE: case ORGAN: case LEAD_SQUARE: case LEAD_SAW: return 0.4f;
        default: return 0.5f;
    }
}

// One note of an instrument, t seconds after its start, held for gate seconds.
struct NoteVoice {
    // Oscillators and filter carry state from one sample to the next, so a voice serves a single
    // note and sample must be called once for each output sample, in order. Song::note makes a new
    // voice for every note.
    Osc o[4];
    Svf f;
    Rng rng{1};
    // Switches on the instrument for every sample and mixes oscillators, filter and envelopes from
    // t and gate. Of the drums only TOM uses hz; the others have fixed pitches or filtered noise.
    float sample(int instrument, float t, float gate, double hz, float rate) {
        switch (instrument) {
            case BASS_PLUCK: {
                float v = o[0].saw(hz / rate) * 0.6f + o[1].square(hz * 0.5 / rate) * 0.4f;
                // The cutoff falls from 1650 Hz at the attack towards 250 Hz, which gives the note
                // its plucked edge.
                f.run(v, 250.0f + 1400.0f * (float)sm::exp(-t * 14.0f), 1.4f, rate);
                return f.low * adsr(t, 0.004f, 0.18f, 0.55f, 0.04f, gate);
            }
            case BASS_ROUND:
                return (o[0].sine(hz / rate) + o[1].triangle(hz / rate) * 0.35f) * adsr(t, 0.01f, 0.4f, 0.8f, 0.08f, gate);
            case BASS_UPRIGHT: {
                float v = o[0].sine(hz / rate) + o[1].sine(2 * hz / rate) * 0.35f * expDecay(t, 0.08f);
                return v * expDecay(t, 0.35f, 0.006f) * adsr(t, 0.001f, 1, 1, 0.05f, gate);
            }
            case EPIANO: {
                // Depth of the phase modulation: 1.35 at the attack, sinking towards 0.15, so the
                // tone starts bright and ends close to a plain sine.
                float index = 1.2f * (float)sm::exp(-t * 3.0f) + 0.15f;
                float mod = o[0].sine(hz / rate) * index;
                // The carrier's phase is read before it moves on, and the sine call below is there
                // only to advance it; its result is dropped. The modulator is added to the phase
                // here instead of to the frequency, so the carrier itself keeps exact pitch.
                double p = o[1].phase;
                o[1].sine(hz / rate);
                float v = (float)sm::sin(TWO_PI * p + mod);
                // The seventh harmonic is left out near the top of the band, where it would alias.
                // At 11025 Hz the limit is 4961 Hz, so notes above about 708 Hz go without it.
                if (hz * 7 < rate * 0.45) v += o[2].sine(7 * hz / rate) * 0.22f * expDecay(t, 0.04f);
                return v * expDecay(t, 0.7f, 0.003f) * adsr(t, 0.001f, 1, 1, 0.12f, gate);
            }
            case PAD: {
                // Two saws 0.3% below and above the pitch beat slowly against each other, with a
                // third an octave down at half level for body.
                float v = o[0].saw(hz * 0.997 / rate) + o[1].saw(hz * 1.003 / rate) + o[2].saw(hz * 0.5 / rate) * 0.5f;
                // The cutoff drifts between 1100 and 2100 Hz, once in about 3.3 s. It runs on the
                // note's own time, so each note starts the sweep at 1600 Hz.
                f.run(v, 1600.0f + 500.0f * (float)sm::sin(TWO_PI * 0.3 * t), 0.9f, rate);
                return f.low * 0.4f * adsr(t, 0.35f, 1.0f, 0.85f, 0.45f, gate);
            }
            case ORGAN: {
                double wobble = 1.0 + 0.003 * sm::sin(TWO_PI * 6.0 * t);
                const float levels[4] = {1.0f, 0.6f, 0.35f, 0.2f};
                const double ratios[4] = {1, 2, 3, 4};
                float v = 0;
                // Four harmonics, each skipped once it reaches 0.45 of the sample rate, to keep it
                // from aliasing. At 11025 Hz the fourth one drops out for notes above about 1240
                // Hz.
                for (int k = 0; k < 4; k++)
                    if (hz * ratios[k] < rate * 0.45) v += o[k].sine(hz * ratios[k] * wobble / rate) * levels[k];
                return v * adsr(t, 0.015f, 0.2f, 0.9f, 0.09f, gate);
            }
            case LEAD_SQUARE: case LEAD_SAW: {
                // Vibrato waits 0.18 s so that short notes stay straight. By then the 5.5 Hz sine
                // has run 0.99 of a turn, so it comes in close to zero and the pitch does not
                // jump.
                double vib = 1.0 + (t > 0.18f ? 0.006 * sm::sin(TWO_PI * 5.5 * t) : 0.0);
                float v = instrument == LEAD_SQUARE ? o[0].square(hz * vib / rate, 0.4)
                                                    : o[0].saw(hz * vib / rate) + o[1].saw(hz * vib * 1.004 / rate);
                // Bright at the attack, mellowing as the note holds: the lead sings at the top of the band.
                f.run(v, 3200.0f + 1600.0f * (float)sm::exp(-t * 5.0f), 0.8f, rate);
                return f.low * adsr(t, 0.01f, 0.25f, 0.7f, 0.08f, gate);
            }
            case FLUTE: {
                double vib = 1.0 + (t > 0.12f ? 0.008 * sm::sin(TWO_PI * 5.0 * t) : 0.0);
                // Breath: noise filtered around the second harmonic, so it follows the pitch of
                // the note instead of hissing at a fixed height.
                f.run(rng.bipolar(), (float)hz * 2, 2.0f, rate);
                float v = o[0].sine(hz * vib / rate) + o[1].sine(2 * hz * vib / rate) * 0.12f + f.band * 0.15f;
                return v * adsr(t, 0.06f, 0.3f, 0.85f, 0.12f, gate);
            }
            case BELL: {
                // The modulator runs at 3.5 times the pitch, a ratio that is not whole, so the
                // partials are inharmonic like struck metal. Its depth falls from 1.8, leaving a
                // purer tone as the bell rings. The gate is not used here: a bell rings on however
                // short its step.
                float mod = o[0].sine(3.5 * hz / rate) * 1.8f * (float)sm::exp(-t * 4.0f);
                double p = o[1].phase;
                o[1].sine(hz / rate);
                return (float)sm::sin(TWO_PI * p + mod) * expDecay(t, 0.45f, 0.002f);
            }
            case PLUCK: {
                float v = o[0].saw(hz / rate) + o[1].square(hz * 1.005 / rate, 0.3) * 0.4f;
                f.run(v, 600.0f + 3800.0f * (float)sm::exp(-t * 16.0f), 1.2f, rate);
                return f.low * expDecay(t, 0.13f, 0.002f) * adsr(t, 0.001f, 1, 1, 0.05f, gate);
            }
            case POWER: {
                // Root, a tempered fifth (1.4983 is 2 to the power 7/12) and an octave below,
                // summed before the tanh, so the distortion acts on the whole chord and creates
                // tones between its notes. The filter comes after it to take the harsh top off.
                float v = o[0].saw(hz / rate) + o[1].saw(hz * 1.4983 / rate) * 0.8f + o[2].saw(hz * 0.5 / rate) * 0.5f;
                v = sm::tanh(v * 1.6f);
                f.run(v, 1600.0f, 0.9f, rate);
                return f.low * adsr(t, 0.004f, 0.12f, 0.75f, 0.05f, gate);
            }
            case KICK: {
                // The pitch drops from 144 Hz towards 44 Hz; after 50 ms it is about 69 Hz. The
                // short noise burst added below is the click of the beater.
                double k = 44.0 + 100.0 * sm::exp(-t * 28.0);
                return o[0].sine(k / rate) * expDecay(t, 0.09f, 0.001f) + rng.bipolar() * 0.3f * expDecay(t, 0.003f, 0.0005f);
            }
            case SNARE: {
                f.run(rng.bipolar(), 1800.0f, 0.7f, rate);
                return o[0].sine(190.0 / rate) * 0.5f * expDecay(t, 0.03f, 0.001f) + (f.high + f.band * 0.5f) * expDecay(t, 0.05f, 0.001f);
            }
            // Both hats are the same filtered noise and differ only in decay time, 0.014 against
            // 0.09.
            case HAT: case OPEN_HAT:
                f.run(rng.bipolar(), 4200.0f, 0.8f, rate);
                return f.high * expDecay(t, instrument == HAT ? 0.014f : 0.09f, 0.0005f) * 1.2f;
            case TOM: {
                // Starts at 1.6 times the note's pitch and settles down to it, so the pitch given
                // to Song::drums sets where the tom ends up.
                double k = hz * (1.0 + 0.6 * sm::exp(-t * 22.0));
                return o[0].sine(k / rate) * expDecay(t, 0.12f, 0.001f);
            }
            case SHAKER:
                f.run(rng.bipolar(), 3800.0f, 1.5f, rate);
                return f.band * adsr(t, 0.012f, 0.03f, 0.0f, 0.02f, gate) * 1.6f;
            case RIM:
                f.run(rng.bipolar(), 2200.0f, 3.0f, rate);
                return (f.band + o[0].sine(820.0 / rate) * 0.6f) * expDecay(t, 0.01f, 0.0005f);
            case BRUSH:
                f.run(rng.bipolar(), 3000.0f, 0.6f, rate);
                return f.low * adsr(t, 0.02f, 0.06f, 0.0f, 0.05f, gate) * 0.9f;
        }
        return 0;
    }
};

// The order matches the rows of chordIntervals. A type added here without a row would get zeros,
// which chordSize reads as a chord of five roots.
enum { MAJ, MIN, MAJ7, MIN7, DOM7, SUS4, DIM, MIN9, DOM9, CHORD_TYPES };
// Semitones above the root, lowest first, with -1 filling the unused places. Index 1 is the third
// (the fourth in SUS4) and index 3, where there is one, the seventh; Song::bass relies on these
// positions.
const int chordIntervals[CHORD_TYPES][5] = {
    {0, 4, 7, -1, -1}, {0, 3, 7, -1, -1}, {0, 4, 7, 11, -1}, {0, 3, 7, 10, -1}, {0, 4, 7, 10, -1},
    {0, 5, 7, -1, -1}, {0, 3, 6, -1, -1}, {0, 3, 7, 10, 14}, {0, 4, 7, 10, 14},
};

// The bass plays the root as it stands, while inChord and chordTone use only its pitch class, so
// changing the octave here moves the bass line alone.
struct Chord {
    int root;  // MIDI note in the bass octave
    int type;
};

int chordSize(const Chord& c) {
    int n = 0;
    while (n < 5 && chordIntervals[c.type][n] >= 0) n++;
    return n;
}

// Compares pitch classes, so the octave does not matter. C's % keeps the sign of a negative
// difference, hence the added 12 and second %: -5 becomes 7, not -5.
int inChord(const Chord& c, int pitch) {
    for (int i = 0; i < chordSize(c); i++)
        if (((pitch - c.root - chordIntervals[c.type][i]) % 12 + 12) % 12 == 0) return 1;
    return 0;
}

// The chord tone at index k counted upward from the root in octave base.
int chordTone(const Chord& c, int k, int base) {
    // Indices past the chord's size go on in the next octave. For {45, MIN} with base 48, k = 3
    // gives octave 1 and tone 0: 48 + 9 + 0 + 12 = 69. The same k on a four-note chord is its
    // seventh.
    int n = chordSize(c);
    int octave = k / n;
    return base + (c.root % 12) + chordIntervals[c.type][k % n] + 12 * octave;
}

// One loop being rendered. The arranging methods turn pattern strings into calls of note, which
// adds samples to dry and, for notes with a send level, also to send. The buses are summed only,
// so the order of the calls changes the mix only through the random numbers they draw.
struct Song {
    int rate;
    double bpm;
    double swing;  // delay of the off-beat eighth, in sixteenths
    int bars;
    int length;    // samples of one loop
    Wave dry, send;
    // Each note draws its noise seed from here and drums draw their velocities too, so adding or
    // removing one note changes the noise of all the notes after it. Melodies have their own seeds
    // and keep their tune.
    Rng rng;
    Song(int r, double tempo, double sw, int barCount, uint32_t seed)
        : rate(r), bpm(tempo), swing(sw), bars(barCount), rng(seed) {
        // Rounded to whole samples, as a loop need not come out even: 24 bars at 118 bpm and 11025
        // Hz are 538169.49 samples, so 538169.
        length = (int)std::lround(barSeconds() * bars * rate);
        dry.assign(length, 0.0f);
        send.assign(length, 0.0f);
    }
    double barSeconds() const { return 240.0 / bpm; }
    double stepSeconds() const { return 15.0 / bpm; }
    // Start of sixteenth step s of a bar, with swing.
    double at(int bar, double step) const {
        double shift = 0;
        // With a swing of 0.66, step 2 of each beat moves to 2.66, two thirds of the way through
        // it, and steps 1 and 3 move half as far, to 1.33 and 3.33. Step 0 stays, so the beats
        // remain even.
        int whole = (int)step;
        if (whole % 4 == 2) shift = swing;
        else if (whole % 2 == 1) shift = swing * 0.5;
        return bar * barSeconds() + (step + shift) * stepSeconds();
    }
    // Renders one note into the loop; start and gate are in seconds, pitch in semitones. The full
    // signal goes to dry and a scaled copy to send, which addEcho later turns into repeats.
    void note(double start, double gate, double pitch, float velocity, int instrument, float sendLevel = 0) {
        NoteVoice v;
        v.rng = Rng(rng.next());
        double hz = noteHz(pitch);
        int first = (int)std::lround(start * rate);
        int count = (int)((gate + tailSeconds(instrument)) * rate);
        for (int i = 0; i < count; i++) {
            float x = v.sample(instrument, (float)i / rate, (float)gate, hz, (float)rate) * velocity;
            // Wraps the position into the loop, also for a start below zero or a tail longer than
            // the loop. Writing by addition lets the wrapped tail sound on top of the opening
            // notes.
            int at = ((first + i) % length + length) % length;
            dry[at] += x;
            if (sendLevel > 0) send[at] += x * sendLevel;
        }
    }
    // 16 pattern characters per bar: 'X' accent, 'x' hit, 'o' soft, 'g' ghost, anything else rests.
    void drums(int bar, int instrument, const char* pattern, float velocity, double pitch = 60) {
        // A pattern may be shorter than 16 characters, the rest of the bar being silent. bass,
        // comp and arp have no such check and need all 16.
        for (int s = 0; s < 16 && pattern[s]; s++) {
            float v = pattern[s] == 'X' ? 1.0f : pattern[s] == 'x' ? 0.8f : pattern[s] == 'o' ? 0.55f : pattern[s] == 'g' ? 0.3f : 0;
            if (v > 0) note(at(bar, s), stepSeconds(), pitch, velocity * v * (0.92f + 0.08f * rng.unit()), instrument);
        }
    }
    // Bass line: 'R' root, '3' third, '5' fifth, '7' seventh, 'O' octave, 'A' a half step under the
    // next chord's root; '-' holds the note, '.' rests.
    void bass(int bar, const Chord& c, const Chord& next, const char* pattern, int instrument, float velocity) {
        for (int s = 0; s < 16; s++) {
            char ch = pattern[s];
            int pitch;
            switch (ch) {
                case 'R': pitch = c.root; break;
                case '3': pitch = c.root + chordIntervals[c.type][1]; break;
                case '5': pitch = c.root + 7; break;
                // Chords of three notes have no seventh, so '7' plays the octave there.
                case '7': pitch = c.root + (chordSize(c) > 3 ? chordIntervals[c.type][3] : 12); break;
                case 'O': pitch = c.root + 12; break;
                // For example F (41) followed by D (38) gives 37, which leads up into the next
                // bar's root.
                case 'A': pitch = next.root - 1; break;
                // Rests and '-' both end up here. A held '-' has already been counted in the
                // length of the note before it.
                default: continue;
            }
            int len = 1;
            while (s + len < 16 && pattern[s + len] == '-') len++;
            // The gate is 0.9 of the written length, so repeated notes separate: "R-------" holds
            // 7.2 of its 8 sixteenths. Notes other than the root are played a little softer.
            note(at(bar, s), stepSeconds() * len * 0.9, pitch, velocity * (ch == 'R' ? 1.0f : 0.85f), instrument);
        }
    }
    // Chord hits: 'x' starts the chord (held over '-'), voiced from base upward.
    void comp(int bar, const Chord& c, const char* pattern, int instrument, float velocity, int base, int voices) {
        for (int s = 0; s < 16; s++) {
            if (pattern[s] != 'x') continue;
            int len = 1;
            while (s + len < 16 && pattern[s + len] == '-') len++;
            // Voices begin at index 1, so the chord is voiced from its second tone; with four
            // voices a triad reaches its root at index 3, an octave up. Dividing by the number of
            // voices keeps the chord's total level the same however many play.
            for (int k = 0; k < voices; k++)
                note(at(bar, s), stepSeconds() * len * 0.95, chordTone(c, k + 1, base),
                     velocity / voices * 1.6f, instrument);
        }
    }
    // Arpeggio: digits pick chord tones upward from base; '.' rests.
    void arp(int bar, const Chord& c, const char* pattern, int instrument, float velocity, int base, float sendLevel) {
        for (int s = 0; s < 16; s++)
            if (pattern[s] >= '0' && pattern[s] <= '9')
                note(at(bar, s), stepSeconds() * 1.5, chordTone(c, pattern[s] - '0', base), velocity, instrument, sendLevel);
    }
};

// A melody over the chords: each phrase of two bars takes a rhythm and a contour from its own
// seed, so a repeated phrase letter repeats the tune while its notes follow the new chords.
struct Tune {
    int key;             // pitch class of the tonic
    const int* scale;    // seven intervals
    int low, high;       // range
    const char* const* rhythms;  // 32 characters each: 'x' a note, '-' held, '.' rest
    int rhythmCount;
};

const int MAJOR[7] = {0, 2, 4, 5, 7, 9, 11};
const int MINOR[7] = {0, 2, 3, 5, 7, 8, 10};
const int DORIAN[7] = {0, 2, 3, 5, 7, 9, 10};
const int PHRYGIAN[7] = {0, 1, 3, 5, 7, 8, 10};
const int MIXOLYDIAN[7] = {0, 2, 4, 5, 7, 9, 10};

int inScale(const Tune& tune, int pitch) {
    int pc = ((pitch - tune.key) % 12 + 12) % 12;
    for (int i = 0; i < 7; i++)
        if (tune.scale[i] == pc) return 1;
    return 0;
}

// A pitch fits a chord when it is a chord tone, or a scale tone that does not rub a half step
// against a chord tone from outside the scale.
int fits(const Tune& tune, const Chord& c, int pitch) {
    if (inChord(c, pitch)) return 1;
    if (!inScale(tune, pitch)) return 0;
    for (int d = -1; d <= 1; d += 2)
        if (inChord(c, pitch + d) && !inScale(tune, pitch + d)) return 0;
    return 1;
}

// Moves by whole steps among the pitches that fit the chord. The search for the next one always
// ends, because chord tones fit and recur in every octave.
int stepBy(const Tune& tune, const Chord& c, int pitch, int steps) {
    int dir = steps > 0 ? 1 : -1;
    for (int n = 0; n < (steps > 0 ? steps : -steps); n++) {
        int p = pitch + dir;
        while (!fits(tune, c, p)) p += dir;
        pitch = p;
    }
    // Past the end of the range the walk turns back with twice the steps: three up over the top,
    // then six down, lands about three below the start. The range must have room for the doubled
    // count, or the walk bounces off the other end and doubles again.
    if (pitch > tune.high) return stepBy(tune, c, pitch, -2 * (steps > 0 ? steps : -steps));
    if (pitch < tune.low) return stepBy(tune, c, pitch, 2 * (steps > 0 ? steps : -steps));
    return pitch;
}

// Searches outward from the pitch, below before above, so a tie goes to the lower note: over C
// major, D (74) gives C (72), not E (76). A distance up to 11 covers every pitch class, and each
// tune's range spans at least 19 semitones, so a pitch in range finds its tone; otherwise it comes
// back unchanged.
int nearestChordTone(const Tune& tune, const Chord& c, int pitch, int rootOnly) {
    for (int d = 0; d < 12; d++)
        for (int sgn = -1; sgn <= 1; sgn += 2) {
            int p = pitch + sgn * d;
            if (p < tune.low || p > tune.high) continue;
            if (rootOnly ? ((p - c.root) % 12 + 12) % 12 == 0 : inChord(c, p)) return p;
        }
    return pitch;
}

void phrase(Song& song, const Tune& tune, int bar, const Chord* chords, uint32_t seed, int instrument, float velocity,
            float sendLevel, int cadence) {
    // The numbers drawn depend on the seed and the rhythm, never on the chords. That is what lets
    // a repeated letter keep its rhythm and contour while stepBy and nearestChordTone fit the
    // pitches to other harmony.
    Rng r(seed);
    const char* rhythm = tune.rhythms[r.below(tune.rhythmCount)];
    // Begins near the middle of the range, leaving room to move either way.
    int pitch = nearestChordTone(tune, chords[0], (tune.low + tune.high) / 2 + r.below(5) - 2, 0);
    int trend = r.below(2) ? 1 : -1;
    int last = -1;
    // The final onset is found beforehand because it is treated differently: it closes the phrase
    // on a chord tone, or on the root at a cadence.
    for (int s = 0; s < 32; s++)
        if (rhythm[s] == 'x') last = s;
    for (int s = 0; s < 32; s++) {
        if (rhythm[s] != 'x') continue;
        const Chord& c = chords[s / 16];
        int len = 1;
        while (s + len < 32 && rhythm[s + len] == '-') len++;
        if (s == last) {
            // cadence is passed as rootOnly, so a cadence settles on the nearest root and any
            // other phrase on the nearest chord tone.
            pitch = nearestChordTone(tune, c, pitch, cadence);
        } else if (s % 8 == 0) {
            pitch = nearestChordTone(tune, c, stepBy(tune, c, pitch, trend * (1 + r.below(2))), 0);
        } else {
            int move = r.below(6) == 0 ? 3 : 1;
            // The direction is turned before the move, so a reversal already shows in this note.
            if (r.below(4) == 0) trend = -trend;
            pitch = stepBy(tune, c, pitch, trend * move);
        }
        song.note(song.at(bar + s / 16, s % 16), song.stepSeconds() * len * 0.92, pitch, velocity, instrument, sendLevel);
    }
}

// Each letter takes two bars and two chords, and '.' leaves its two bars empty. The phrases are
// written at once, so an arrangement calls this only on a section's first bar.
void melody(Song& song, const Tune& tune, int bar, const Chord* chords, const char* letters, uint32_t trackSeed,
            int instrument, float velocity, float sendLevel) {
    for (int p = 0; letters[p]; p++) {
        if (letters[p] == '.') continue;
        // Every second phrase ends on the root, like an answer to the one before, and so does the
        // last. In "ABAC" these are B and C; in "A.B." neither phrase qualifies.
        int cadence = letters[p + 1] == 0 || p % 2 == 1;
        // The seed comes from track and letter alone, not from the bar, so A is the same phrase in
        // every section of a track and a different one in another track.
        phrase(song, tune, bar + 2 * p, chords + 2 * p, trackSeed * 977u + (uint32_t)letters[p] * 131u, instrument,
               velocity, sendLevel, cadence);
    }
}

// Echoes of the send bus, fed back round the loop until they settle.
void addEcho(Song& song, double seconds, float feedback, float level) {
    // The delay in whole samples: three sixteenths at 112 bpm and 11025 Hz are 4429.
    int d = (int)(seconds * song.rate), n = song.length;
    Wave y = song.send;
    // y is updated in place, so every repeat feeds the next. The first samples read the end of the
    // loop, which holds finished echoes only after an earlier pass, hence the several passes.
    // Feedback has to stay below 1 for them to settle.
    for (int pass = 0; pass < 4; pass++)
        for (int i = 0; i < n; i++) y[i] = song.send[i] + feedback * y[((i - d) % n + n) % n];
    // Takes the send itself out again, as dry already has those notes, and adds just the repeats.
    // In coolCat the first is 0.35 * 0.5 = 0.175 of the send.
    for (int i = 0; i < n; i++) song.dry[i] += (y[i] - song.send[i]) * level;
}

// A presence shelf: everything above about 1.5 kHz lifted by 8 dB, so the top of the half-rate
// band (up to 5.5 kHz) carries the hats, the leads' edges and the bells' shimmer instead of
// leaving the track dull. The high-pass runs round the loop until its state settles.
void brighten(Wave& w, int rate) {
    OnePole split;
    // A separate buffer leaves w unchanged through both passes; the second overwrites the first
    // with the same input, now starting from a settled filter.
    Wave high(w.size());
    for (int pass = 0; pass < 2; pass++)
        for (size_t i = 0; i < w.size(); i++) high[i] = split.highpass(w[i], 1500.0f, (float)rate);
    // Well above the corner high equals the signal, so the gain is 1 + 1.5 = 2.5, or 8 dB.
    for (size_t i = 0; i < w.size(); i++) w[i] += high[i] * 1.5f;
}

// Every track brightened, without DC and at the same loudness, its peaks under the music ceiling.
Wave finish(Song& song) {
    brighten(song.dry, song.rate);
    removeDcLoop(song.dry, song.rate);
    levelLoop(song.dry, song.rate, MUSIC_RMS, MUSIC_CEILING);
    return song.dry;
}

// Plays each section's chords through the track's own arrangement.
struct Section {
    const Chord* chords;  // 8 bars
    const char* melody;   // 4 phrase letters
    // The arrangements only test for more than 1, so 0 and 1 sound alike.
    int energy;           // 0 quiet .. 2 full
};

template <typename Arrange>
void playSections(const Section* sections, int count, Arrange arrange) {
    int bar = 0;
    for (int i = 0; i < count; i++) {
        const Section& s = sections[i];
        // After the last section comes the first again, so the bass's approach note in the final
        // bar leads into the repeat of the loop.
        const Section& nextSection = sections[(i + 1) % count];
        for (int b = 0; b < 8; b++) {
            const Chord& next = b < 7 ? s.chords[b + 1] : nextSection.chords[0];
            arrange(bar + b, b, s, s.chords[b], next);
        }
        bar += 8;
    }
}

// --- The title theme: a cool swinging tune in F over walking bass, brushes and electric piano.
Wave coolCat(int rate) {
    static const Chord a[8] = {{41, MAJ7}, {38, MIN7}, {43, MIN7}, {36, DOM7}, {45, MIN7}, {38, DOM7}, {43, MIN7}, {36, DOM7}};
    static const Chord b[8] = {{46, MAJ7}, {46, MIN7}, {45, MIN7}, {38, DOM7}, {43, MIN7}, {36, DOM7}, {41, MAJ7}, {36, DOM7}};
    static const Section sections[4] = {{a, "ABAC", 1}, {a, "ABAC", 2}, {b, "DEDF", 2}, {a, "ABAC", 1}};
    static const char* const rhythms[] = {
        "x--.x.x-x---..x.x-x-x---........", "..x-x-x.x--.x-x-x---x-.x--......",
        "x-.xx-x.x---x-x.x-.x-x--x---....", "x--x--x-x.x.x---..x-x-x-x-----..",
    };
    Tune tune = {5, MAJOR, 65, 84, rhythms, 4};
    Song song(rate, 112, 0.66, 32, 1001);
    playSections(sections, 4, [&](int bar, int b, const Section& s, const Chord& c, const Chord& next) {
        song.bass(bar, c, next, b % 2 ? "R...5...3...A..." : "R...3...5...A...", BASS_UPRIGHT, 0.9f);
        song.comp(bar, c, b % 2 ? "..x-........x..." : "x--.....x-......", EPIANO, 0.5f, 53, 4);
        song.drums(bar, HAT, "x...x.x.x...x.x.", 0.22f);
        song.drums(bar, BRUSH, "....x.......x...", 0.35f);
        if (s.energy > 1) song.drums(bar, KICK, "o.........o.....", 0.4f);
        if (b == 7) song.drums(bar, SNARE, "..........g.o.x.", 0.35f);
        // The lead is the only part here with a send level, so it alone echoes.
        if (b == 0) melody(song, tune, bar, s.chords, s.melody, 1, LEAD_SQUARE, 0.32f, 0.4f);
    });
    addEcho(song, song.stepSeconds() * 3, 0.35f, 0.5f);
    return finish(song);
}

// --- An elegant minor piece: arpeggios, strings and a flute.
Wave claudio(int rate) {
    static const Chord a[8] = {{45, MIN}, {41, MAJ}, {36, MAJ}, {43, MAJ}, {38, MIN}, {45, MIN}, {40, DOM7}, {45, MIN}};
    static const Chord b[8] = {{41, MAJ7}, {43, MAJ}, {40, MIN}, {45, MIN}, {38, MIN7}, {43, DOM7}, {36, MAJ}, {40, DOM7}};
    static const Section sections[3] = {{a, "ABAC", 1}, {b, "DEDF", 2}, {a, "ABAC", 1}};
    static const char* const rhythms[] = {
        "x---x-x-x-------x---x-x-x-------", "x-----x-x---x---x---x---x-------",
        "x-x-x-x-x---x---x-----x-x-------", "x---x---x-x-x---x-------x-------",
    };
    Tune tune = {9, MINOR, 67, 88, rhythms, 4};
    Song song(rate, 84, 0, 24, 2002);
    playSections(sections, 3, [&](int bar, int b, const Section& s, const Chord& c, const Chord& next) {
        // On the triads digit 3 is the root an octave up; on the DOM7 bars it is the seventh.
        song.arp(bar, c, "0123210101232101", PLUCK, 0.22f, 48, 0.3f);
        song.bass(bar, c, next, "R-------5-------", BASS_ROUND, 0.7f);
        song.comp(bar, c, "x---------------", PAD, s.energy > 1 ? 0.45f : 0.3f, 60, 3);
        song.drums(bar, SHAKER, "..o...o...o...o.", 0.12f);
        if (b == 0) melody(song, tune, bar, s.chords, s.melody, 2, FLUTE, 0.38f, 0.3f);
    });
    addEcho(song, song.stepSeconds() * 4, 0.3f, 0.5f);
    return finish(song);
}

// --- A mysterious percussion piece in D phrygian: toms, shaker, a drone and sparse bells.
Wave percMystery(int rate) {
    static const Chord a[8] = {{38, MIN}, {39, MAJ}, {38, MIN}, {36, MIN}, {38, MIN}, {39, MAJ}, {46, MAJ}, {45, MAJ}};
    static const Chord b[8] = {{46, MAJ}, {45, MAJ}, {43, MIN}, {38, MIN}, {46, MAJ}, {48, MIN}, {39, MAJ}, {45, MAJ}};
    static const Section sections[3] = {{a, "A.B.", 1}, {a, "ACBD", 2}, {b, "E.F.", 2}};
    static const char* const rhythms[] = {
        "x-----x---x-----x-------........", "x---x-------x-x-x---------------",
        "......x-x---x---x-------x-------", "x-------x-x-x-------x-----------",
    };
    Tune tune = {2, PHRYGIAN, 62, 81, rhythms, 4};
    Song song(rate, 96, 0, 24, 3003);
    playSections(sections, 3, [&](int bar, int b, const Section& s, const Chord& c, const Chord& next) {
        song.drums(bar, TOM, "X..x..x...x.x...", 0.55f, 45);
        song.drums(bar, TOM, "......o.....o..x", 0.4f, 52);
        song.drums(bar, SHAKER, "xoxoxoxoxoxoxoxo", 0.16f);
        song.drums(bar, RIM, "....x.......x..o", 0.3f);
        if (s.energy > 1) song.drums(bar, KICK, "x.....x.........", 0.6f);
        song.bass(bar, c, next, "R--.....R--..5..", BASS_PLUCK, 0.6f);
        // The pad holds every other bar, leaving the bars between to the drums and bass.
        if (b % 2 == 0) song.comp(bar, c, "x---------------", PAD, 0.3f, 50, 3);
        if (b == 0) melody(song, tune, bar, s.chords, s.melody, 3, BELL, 0.35f, 0.5f);
    });
    addEcho(song, song.stepSeconds() * 3, 0.45f, 0.6f);
    return finish(song);
}

// --- A driving rock tune in E: power chords, eighth-note bass, a square lead.
Wave burningLove(int rate) {
    static const Chord a[8] = {{40, MAJ}, {47, MAJ}, {49, MIN}, {45, MAJ}, {40, MAJ}, {47, MAJ}, {45, MAJ}, {47, MAJ}};
    static const Chord b[8] = {{45, MAJ}, {47, MAJ}, {40, MAJ}, {49, MIN}, {45, MAJ}, {47, MAJ}, {49, MIN}, {47, MAJ}};
    static const Section sections[4] = {{a, "ABAC", 1}, {b, "DEDF", 2}, {a, "ABAC", 2}, {b, "DEDG", 2}};
    static const char* const rhythms[] = {
        "x-x-x-x-x---x---x-x-x-x-x-------", "..x-x-x-x-x-x---..x-x-x-x-------",
        "x-xxx-x-x-x-x---x-x-x-xxx-------", "x---x-x-x---x-x-x---x-x-x-------",
    };
    Tune tune = {4, MAJOR, 64, 83, rhythms, 4};
    Song song(rate, 150, 0, 32, 4004);
    playSections(sections, 4, [&](int bar, int b, const Section& s, const Chord& c, const Chord& next) {
        song.drums(bar, KICK, "X.....x.x.......", 0.8f);
        song.drums(bar, SNARE, "....X.......X...", 0.6f);
        song.drums(bar, HAT, "x.x.x.x.x.x.x.x.", 0.25f);
        // A tom fill in the last half of each section, answered by the open hat on the next
        // section's first beat.
        if (b == 7) song.drums(bar, TOM, "........x.x.x.xx", 0.5f, 48);
        if (b == 0) song.drums(bar, OPEN_HAT, "X...............", 0.35f);
        song.bass(bar, c, next, "R-R-R-R-R-R-5-O-", BASS_PLUCK, 0.75f);
        song.comp(bar, c, s.energy > 1 ? "x-.x-.x-x-.x-.x-" : "x-------x-------", POWER, 0.3f, 52, 1);
        if (b == 0) melody(song, tune, bar, s.chords, s.melody, 4, LEAD_SQUARE, 0.38f, 0.25f);
    });
    addEcho(song, song.stepSeconds() * 3, 0.25f, 0.4f);
    return finish(song);
}

// --- A slow, warm groove in C: held organ chords over a deep bass, half-time drums.
Wave slowBassOrgan(int rate) {
    static const Chord a[8] = {{36, MAJ7}, {45, MIN7}, {38, MIN7}, {43, DOM7}, {40, MIN7}, {41, MAJ}, {41, MIN}, {43, DOM7}};
    static const Chord b[8] = {{41, MAJ7}, {40, MIN7}, {38, MIN7}, {36, MAJ}, {41, MAJ}, {43, SUS4}, {43, DOM7}, {43, DOM7}};
    static const Section sections[2] = {{a, "ABAC", 1}, {b, "DEFG", 2}};
    static const char* const rhythms[] = {
        "x-----x-x-------x-------x-------", "....x---x---x---x---------------",
        "x---x-x-----x---x-----x-x-------", "x-------x-x-x-----------x-------",
    };
    Tune tune = {0, MAJOR, 64, 84, rhythms, 4};
    Song song(rate, 72, 0.5, 16, 5005);
    playSections(sections, 2, [&](int bar, int b, const Section& s, const Chord& c, const Chord& next) {
        song.comp(bar, c, "x-------------x-", ORGAN, 0.35f, 60, 4);
        song.bass(bar, c, next, "R-------...R5-A-", BASS_ROUND, 0.8f);
        song.drums(bar, KICK, "X.........x.....", 0.7f);
        song.drums(bar, SNARE, "........X.......", 0.45f);
        song.drums(bar, HAT, "x...x...x...x.o.", 0.2f);
        // The flute plays the first section and the saw lead takes over in the fuller second one.
        if (b == 0) melody(song, tune, bar, s.chords, s.melody, 5, s.energy > 1 ? LEAD_SAW : FLUTE, 0.3f, 0.35f);
    });
    addEcho(song, song.stepSeconds() * 6, 0.3f, 0.4f);
    return finish(song);
}

// --- A spacey funk in E dorian: syncopated bass, echoing arpeggios and tight drums.
Wave spaceMonkey(int rate) {
    static const Chord a[8] = {{40, MIN9}, {40, MIN9}, {45, DOM9}, {45, DOM9}, {40, MIN9}, {40, MIN9}, {48, MAJ7}, {47, DOM7}};
    static const Chord b[8] = {{48, MAJ7}, {47, MIN7}, {45, MIN7}, {38, MAJ}, {48, MAJ7}, {47, MIN7}, {45, DOM7}, {47, DOM7}};
    static const Section sections[3] = {{a, "ABAC", 1}, {b, "DEDF", 2}, {a, "ABAC", 2}};
    static const char* const rhythms[] = {
        "x-.x..x-x-.x....x-.x..x-x-x-----", "..x.x-x...x.x---..x.x-x...x-x---",
        "x--x--x-..x.x-x-x--x--x---------", "x.x.x---..x-x---x.x.x---x-------",
    };
    Tune tune = {4, DORIAN, 64, 83, rhythms, 4};
    Song song(rate, 118, 0, 24, 6006);
    playSections(sections, 3, [&](int bar, int b, const Section& s, const Chord& c, const Chord& next) {
        song.drums(bar, KICK, "X..x..x...x.x...", 0.75f);
        song.drums(bar, SNARE, "....X..g.g..X..g", 0.5f);
        song.drums(bar, HAT, "xoxoxoxoxoxoxoxo", 0.2f);
        if (b % 4 == 3) song.drums(bar, OPEN_HAT, "..............x.", 0.3f);
        song.bass(bar, c, next, "R-.R..O.5-.7.R.A", BASS_PLUCK, 0.7f);
        // On the ninth chords digit 4 is the ninth and 5 the root an octave up; on four-note
        // chords 4 is that root and 5 the third above it. The high send level makes the echoes
        // nearly as important as the notes.
        song.arp(bar, c, s.energy > 1 ? "0.2.4.2.1.3.5.3." : "0...2...4...2...", PLUCK, 0.16f, 60, 0.8f);
        if (b % 2 == 0) song.comp(bar, c, "x---------------", PAD, 0.25f, 52, 4);
        if (b == 0) melody(song, tune, bar, s.chords, s.melody, 6, LEAD_SAW, 0.3f, 0.5f);
    });
    addEcho(song, song.stepSeconds() * 3, 0.45f, 0.55f);
    return finish(song);
}

}  // namespace

// The extern declaration in sound_effects.h gives this const table external linkage; without that
// include it would be private to this source file.
const TrackSpec trackTable[] = {
    {"coolcat.raw", coolCat},         {"claudioa.raw", claudio},           {"percmysterya.raw", percMystery},
    {"burningloveb.raw", burningLove}, {"slowbassorgan.raw", slowBassOrgan}, {"spacemonkey.raw", spaceMonkey},
};
const int trackCount = sizeof trackTable / sizeof trackTable[0];
