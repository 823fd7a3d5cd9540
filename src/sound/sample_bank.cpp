#include "sound/sample_bank.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

#include "core/flow_state.h"
#include "core/mode_request.h"
#include "core/paths.h"
#include "platform/regular_file.h"
#include "sound/mixer.h"

SampleSlot sampleSlots[MAX_SLOTS];
int groupVolume[MAX_GROUPS];
int groupGain[MAX_GROUPS];
int numGroups = 2;
const char* musicTracks[MUSIC_TRACK_COUNT] = {"coolcat.raw",     "claudioa.raw",      "percmysterya.raw",
                                              "burningloveb.raw", "slowbassorgan.raw", "spacemonkey.raw"};
int currentTrack = -1;
int requestedTrack = -1;
int pendingTrack = -1;
int musicLevel = 255;
int musicVolume = 255;
int musicSlot = 15;
int slotReleaseCountdown = 0;

namespace {

enum { MUSIC_SLOT_A = 15, MUSIC_SLOT_B = 18, RELEASE_STEPS = 20, FADE_STEP = 10, FADE_FLOOR = -100 };

// The largest sound file loaded: ten times the longest shipped track (about 1.5 MB). A larger
// file is refused rather than held in memory twice over (the music is doubled on load).
enum { MAX_RAW_BYTES = 16 << 20 };

// Reads a headerless file of 16-bit little-endian samples. Returns the number of samples (a
// trailing odd byte is ignored) with a new block in *out, or 0 when there is nothing to load.
// With room for twice as many, the block is that long and the samples fill its second half.
// A file that is missing, unreadable, empty or too large is told once on stderr.
int readRawFile(const char* name, int16_t** out, int roomForTwice) {
    char path[PATH_SIZE + 64 + 256];
    snprintf(path, sizeof path, "%s%s", SoundDir, name);
    int error = 0;
    FILE* f = openRegularFile(path, &error);
    if (!f) {
        tellBadDataFile(path, error == ENOENT ? "missing sound" : fileErrorText(error));
        return 0;
    }
    long bytes = 0;
    if (fseek(f, 0, SEEK_END) == 0) bytes = ftell(f);
    long count = bytes / 2;
    if (count < 1 || bytes > MAX_RAW_BYTES || fseek(f, 0, SEEK_SET) != 0) {
        fclose(f);
        tellBadDataFile(path, bytes > MAX_RAW_BYTES ? "sound larger than 16 MB, not loaded" : "empty sound");
        return 0;
    }
    // One read of the whole file; on a processor of the other byte order the little-endian pairs
    // are then turned into samples in place.
    int16_t* block = new (std::nothrow) int16_t[roomForTwice ? 2 * count : count];
    int16_t* data = roomForTwice && block ? block + count : block;
    size_t got = data ? fread(data, 2, (size_t)count, f) : 0;
    fclose(f);
    if (!data || got < (size_t)count) {  // the file changed under us or the memory ran out
        delete[] block;
        tellBadDataFile(path, "cannot be read whole");
        return 0;
    }
#if !defined(__BYTE_ORDER__) || __BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__
    const unsigned char* raw = (const unsigned char*)data;
    for (long i = 0; i < count; i++) data[i] = (int16_t)((signed char)raw[2 * i + 1] * 256 + raw[2 * i]);
#endif
    *out = block;
    return (int)count;
}

void setSlot(int slot, int group, int16_t* data, int length) {
    std::lock_guard<std::mutex> hold(soundLock);
    SampleSlot& s = sampleSlots[slot];
    s.group = group;
    s.length = length;
    s.loopStart = 0;
    s.loopEnd = 0;
    s.data = data;  // whatever was here before belongs to a caller that should have freed it
}

int validSlot(int slot, int group) {
    return slot >= 0 && slot < MAX_SLOTS && group >= 0 && group < MAX_GROUPS;
}

int otherMusicSlot(int slot) { return slot == MUSIC_SLOT_A ? MUSIC_SLOT_B : MUSIC_SLOT_A; }

void setMusicGain(int level) { setGroupVolume(GROUP_MUSIC, level <= 0 ? 0 : musicVolume * level / 255); }

}  // namespace

void resetSampleBank() {
    {
        std::lock_guard<std::mutex> hold(soundLock);
        for (int i = 0; i < MAX_SLOTS; i++) delete[] sampleSlots[i].data;
        memset(sampleSlots, 0, sizeof sampleSlots);
        memset(groupVolume, 0, sizeof groupVolume);
        memset(groupGain, 0, sizeof groupGain);
        numGroups = 2;
    }
    currentTrack = requestedTrack = pendingTrack = -1;
    musicLevel = 255;
    musicVolume = 255;
    musicSlot = MUSIC_SLOT_A;
    slotReleaseCountdown = 0;
}

void loadSample(const char* name, int slot, int group) {
    if (!validSlot(slot, group)) return;
    int16_t* data = nullptr;
    int count = readRawFile(name, &data, 0);
    if (count > 0) setSlot(slot, group, data, count);
}

void loadSampleDoubled(const char* name, int slot, int group) {
    if (!validSlot(slot, group)) return;
    int16_t* data = nullptr;
    int count = readRawFile(name, &data, 1);
    if (count < 1) return;
    // Halfway values between neighbours; the last one, past the final input, repeats it. The
    // input fills the block's second half and is widened forwards over it, a chunk at a time
    // through a copy: output k is written only after input k / 2 + 1 was read.
    const int16_t* in = data + count;
    enum { CHUNK = 2048 };
    int16_t chunk[CHUNK + 1];
    for (int from = 0; from + 1 < count; from += CHUNK) {
        int n = count - 1 - from < CHUNK ? count - 1 - from : CHUNK;
        memcpy(chunk, in + from, sizeof(int16_t) * (size_t)(n + 1));
        int16_t* o = data + 2 * (size_t)from;
        for (int k = 0; k < n; k++) {
            o[2 * k] = chunk[k];
            o[2 * k + 1] = (int16_t)((chunk[k] + chunk[k + 1]) / 2);
        }
    }
    int16_t last = in[count - 1];
    data[2 * (size_t)count - 2] = data[2 * (size_t)count - 1] = last;
    setSlot(slot, group, data, 2 * count);
}

void freeSample(int slot) {
    if (slot < 0 || slot >= MAX_SLOTS) return;
    std::lock_guard<std::mutex> hold(soundLock);
    int i = 0;
    while (i < voiceCount) {
        if (voices[i].slot == slot) removeVoiceLocked(i);  // another voice moved into i: look again
        else i++;
    }
    delete[] sampleSlots[slot].data;
    sampleSlots[slot].data = nullptr;
}

void setLoopToEnd(int slot) {
    if (slot < 0 || slot >= MAX_SLOTS) return;
    std::lock_guard<std::mutex> hold(soundLock);
    sampleSlots[slot].loopEnd = sampleSlots[slot].length;
}

void initSoundGroups() {
    std::lock_guard<std::mutex> hold(soundLock);
    numGroups = 2;
    for (int g = 0; g < 2; g++)
        if (groupVolume[g] == 0) {
            groupVolume[g] = 255;
            groupGain[g] = 255;
        }
}

void setGroupVolume(int group, int volume) {
    if (volume < 0) volume = 0;
    if (volume > 255) volume = 255;
    if (group < 0 || group >= MAX_GROUPS) return;
    std::lock_guard<std::mutex> hold(soundLock);
    groupVolume[group] = volume;
    // The gain follows the square of the volume, shared out between the groups for headroom.
    groupGain[group] = ((volume * volume * 255) / 65025) / (numGroups > 0 ? numGroups : 1);
}

int getGroupVolume(int group) { return group >= 0 && group < MAX_GROUPS ? groupVolume[group] : 0; }

void updateMusic(int mode) {
    updateTick++;
    if (currentTrack != requestedTrack) {
        // Fading out; once silent for a while, the requested track starts in the other slot.
        musicLevel -= FADE_STEP;
        setMusicGain(musicLevel);
        if (musicLevel < FADE_FLOOR) musicLevel = FADE_FLOOR;
        if (musicLevel == FADE_FLOOR && slotReleaseCountdown == 0) {
            slotReleaseCountdown = RELEASE_STEPS;
            musicSlot = otherMusicSlot(musicSlot);
            // A request outside the track list stops the music instead of loading a track.
            if (requestedTrack >= 0 && requestedTrack < MUSIC_TRACK_COUNT) {
                loadSampleDoubled(musicTracks[requestedTrack], musicSlot, GROUP_MUSIC);
                setLoopToEnd(musicSlot);
                startVoice(musicSlot, 1);
            }
            currentTrack = requestedTrack;
            musicLevel = 0;
        }
    } else if (musicLevel < 255) {
        musicLevel = (mode == MODE_OPTIONS ? 255 : musicLevel) + FADE_STEP;
        if (musicLevel > 255) musicLevel = 255;
        setMusicGain(musicLevel);
    } else if (pendingTrack != requestedTrack) {
        requestedTrack = pendingTrack;
    }
    if (slotReleaseCountdown > 0) {
        slotReleaseCountdown--;
        if (slotReleaseCountdown == 1) freeSample(otherMusicSlot(musicSlot));
    }
}
