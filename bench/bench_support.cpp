/*
 * Starts the real game once per process in a temporary directory and gives the benchmarks a
 * repeatable play state. startBenchLevel runs the start-up on demand, so a benchmark can call it
 * alone. savePlaySnapshot copies the play globals into one static buffer, and restorePlaySnapshot
 * writes them back. A restore needs an earlier save on the same level, because it copies into
 * whatever surfaces and arrays exist at that moment. There is one buffer, so a second save
 * replaces the first.
 */
#include "bench_support.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "core/flow_state.h"
#include "core/random.h"
#include "gfx/surface.h"
#include "play/balls.h"
#include "play/paddle.h"
#include "play/particles.h"
#include "play/play_modes.h"
#include "play/play_state.h"
#include "play/power_ups.h"
#include "screens/mode_machine.h"
#include "shell/main_loop.h"

namespace fs = std::filesystem;

namespace {

std::string benchHome;

void removeBenchHome() {
    std::error_code ignored;
    // remove_all deletes the Sound link itself and not the files behind it. The error_code
    // overload keeps a file-system failure from throwing while the process exits.
    if (!benchHome.empty()) fs::remove_all(benchHome, ignored);
}

// A private home: the generated Data copied (the run writes its settings there), Sound linked.
int makeBenchHome() {
    // A writable array, because mkdtemp replaces the X characters in place.
    char pattern[] = "/tmp/zapblok-bench-XXXXXX";
    if (!mkdtemp(pattern)) return 0;
    benchHome = pattern;
    // Registered before the copy, so a half-filled home is removed too, even when start-up ends in
    // exit(1). benchHome was constructed earlier and is therefore still alive when the handler
    // runs.
    atexit(removeBenchHome);
    std::error_code error;
    fs::copy(fs::path(ZAPBLOK_BUILD_DIR) / "Data", fs::path(benchHome) / "Data", fs::copy_options::recursive, error);
    if (error) return 0;
    fs::create_directory_symlink(fs::path(ZAPBLOK_BUILD_DIR) / "Sound", fs::path(benchHome) / "Sound", error);
    return !error;
}

// The long lists are vectors holding just the live entries. The short fixed arrays are copied
// whole and rely on the count stored beside them.
struct PlaySnapshot {
    std::vector<uint16_t> pictures[4];
    std::vector<Ball> savedBalls;
    std::vector<Particle> savedParticles;
    std::vector<BlockRecord> blocks;
    int blockCount, indestructible, particles, savedScore, timer, tick;
    int16_t counts[POWERUP_KINDS];
    int effects;
    ActiveEffect savedEffects[MAX_ACTIVE_EFFECTS];
    int falling;
    FallingPowerUp savedFalling[MAX_FALLING_POWERUPS];
    int explosionsAlive;
    Explosion savedExplosions[MAX_EXPLOSIONS];
    // In order: x, y, half width, zone height; save and restore must agree on it.
    int paddle[4];
    uint32_t randState;
} snapshot;

// Addresses of the global pointers rather than the surfaces themselves, so each save and restore
// finds the surfaces loaded at that time.
Surface** levelPictures[4] = {&collisionMap, &backgroundImage, &playfieldImage, &pristineBackground};

}  // namespace

double benchSeconds() {
    // The epoch is arbitrary, so only the difference of two readings means anything.
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void startBenchGame() {
    static int started = 0;
    if (started) return;
    started = 1;
    if (!makeBenchHome()) {
        fprintf(stderr, "bench: cannot make a private game home under /tmp\n");
        exit(1);
    }
    std::string home = benchHome + "/";
    const char* argv[] = {"zapblok", "--headless", "--home", home.c_str(), "--seed", "1", "--max-ms", "1000000000000"};
    int exitCode = 0;
    // The division gives 8 here, program name included, and follows the list when an option is
    // added. home is a named local so that its c_str() stays valid during the call.
    if (!gameStartUp((int)(sizeof argv / sizeof argv[0]), (char**)argv, &exitCode)) {
        fprintf(stderr, "bench: the game did not start (exit code %d)\n", exitCode);
        exit(1);
    }
    // The intros load the fonts, the sprite sheets and the sounds.
    for (int pass = 0; pass < 100000 && currentMode != MODE_MAIN_MENU; pass++) mainLoopPass();
    // The loop also ends when its pass limit runs out; this test turns a stuck intro into an error
    // instead of an endless wait.
    if (currentMode != MODE_MAIN_MENU) {
        fprintf(stderr, "bench: the intros did not reach the title menu\n");
        exit(1);
    }
}

void startBenchLevel(int level) {
    startBenchGame();
    // Seeding after the start-up discards whatever draws the intros made, so a level begins from
    // the same generator state whichever benchmark ran before.
    seedGameRand(1);
    currentLevel = level;
    difficulty = 1;
    hintsEnabled = 0;
    updateNewGame();
    enterLevelStart();
    stateTimer = -10;
}

void savePlaySnapshot() {
    for (int k = 0; k < 4; k++) {
        Surface* s = *levelPictures[k];
        // Copies the block in address order, whatever the orientation: a 240 x 320 picture is
        // 76800 elements, 153600 bytes.
        snapshot.pictures[k].assign(s->pixelBlock, s->pixelBlock + (size_t)s->width * s->height);
    }
    snapshot.savedBalls.assign(balls, balls + ballCount);
    snapshot.savedParticles.assign(particles, particles + particleCount);
    snapshot.blocks.assign(levelBlocks, levelBlocks + levelBlockCount);
    snapshot.blockCount = levelBlockCount;
    snapshot.indestructible = indestructibleCount;
    snapshot.particles = particleCount;
    snapshot.savedScore = score;
    snapshot.timer = stateTimer;
    snapshot.tick = updateTick;
    // The size is that of the live array, so the snapshot's member must keep the same element type
    // and length.
    memcpy(snapshot.counts, powerCount, sizeof powerCount);
    snapshot.effects = effectCount;
    memcpy(snapshot.savedEffects, activeEffects, sizeof activeEffects);
    snapshot.falling = fallingCount;
    memcpy(snapshot.savedFalling, fallingPowerUps, sizeof fallingPowerUps);
    snapshot.explosionsAlive = explosionCount;
    memcpy(snapshot.savedExplosions, explosions, sizeof explosions);
    snapshot.paddle[0] = paddleX;
    snapshot.paddle[1] = paddleY;
    snapshot.paddle[2] = paddleHalfWidth;
    snapshot.paddle[3] = zoneHeight;
    snapshot.randState = gameRandState;
}

void restorePlaySnapshot() {
    for (int k = 0; k < 4; k++) {
        Surface* s = *levelPictures[k];
        // The length is the saved one, so the surface must still be at least as large as at the
        // save.
        memcpy(s->pixelBlock, snapshot.pictures[k].data(), snapshot.pictures[k].size() * sizeof(uint16_t));
    }
    // Setting the count back is enough to drop balls added since the save; entries beyond it keep
    // their old bytes.
    ballCount = (int)snapshot.savedBalls.size();
    memcpy(balls, snapshot.savedBalls.data(), snapshot.savedBalls.size() * sizeof(Ball));
    particleCount = snapshot.particles;
    memcpy(particles, snapshot.savedParticles.data(), snapshot.savedParticles.size() * sizeof(Particle));
    levelBlockCount = snapshot.blockCount;
    memcpy(levelBlocks, snapshot.blocks.data(), snapshot.blocks.size() * sizeof(BlockRecord));
    indestructibleCount = snapshot.indestructible;
    score = snapshot.savedScore;
    stateTimer = snapshot.timer;
    updateTick = snapshot.tick;
    memcpy(powerCount, snapshot.counts, sizeof powerCount);
    effectCount = snapshot.effects;
    memcpy(activeEffects, snapshot.savedEffects, sizeof activeEffects);
    fallingCount = snapshot.falling;
    memcpy(fallingPowerUps, snapshot.savedFalling, sizeof fallingPowerUps);
    explosionCount = snapshot.explosionsAlive;
    memcpy(explosions, snapshot.savedExplosions, sizeof explosions);
    paddleX = snapshot.paddle[0];
    paddleY = snapshot.paddle[1];
    paddleHalfWidth = snapshot.paddle[2];
    zoneHeight = snapshot.paddle[3];
    // The fixed-point position is not saved but rebuilt at 1024 units per pixel: paddleX 120 gives
    // 122880. A fraction held at the save is dropped, alike on every restore.
    paddleFixedX = paddleX * 1024;
    paddleFixedY = paddleY * 1024;
    // With the generator put back as well, each timed tick makes the same random draws.
    gameRandState = snapshot.randState;
}
