// Replays: every run is recorded (the seed, the run's options, the player's files at start-up,
// digests of the shipped levels, blocks and hints, and per pass what it ran and the input it
// handled), and a replay file is played back exactly, in a window at real speed or headless at
// full speed. The game keeps the last game and every game that entered a high-score table in
// the player's folder, under replays/.
#pragma once

#include <cstdint>
#include <string>

#include "platform/platform.h"

// Playback keys in the window: Space pauses, Right or + plays faster, Left or - slower, Escape
// leaves the replay.
enum { REPLAY_KEEP_SCORES = 30 };  // replays of high-score games kept, the oldest going first

extern int replayPlaying;  // a replay is being played back

void resetReplay();

// Start-up, in order: after the command line is read (loads --replay and applies its options;
// 0 after saying why a replay is refused), once the player's folder is known (playback moves it
// to a scratch folder holding the recorded player's files; recording takes their copies), and
// just before the first pass.
int replayLoad();
int replayPrepareFolders();
void replayBegin();
// The exit sequence: saves what is recorded, checks that a playback ended as recorded, prints
// the timedemo line and removes the scratch folder. Returns the process exit code (1 when the
// playback went out of step).
int replayFinish();

// The main loop's hooks. replayPassBegins is 0 when playback has no pass due yet (paused, or
// ahead of real time); the window's input has been read then.
int replayPassBegins();
// 1 when a playback has its next pass due already (the browser then runs it in the same frame).
int replayPassDue();
int replayUpdateDue(int due, int steps);
int replayRenderDue(int due);
int replayForeground(int foreground);
int replayShowsFrames();
// The frame to present: during playback in a window, a copy with the replay caption.
struct Surface;
Surface* replayFrame(Surface* frame);
void replayPassRan(int steps, int rendered);
void replayPassEnds();
// The drain: playback dispatches the pass's recorded input first; every message of the queue
// then goes through replayLetThrough, which notes input while recording and keeps the window's
// own input from the game during playback (it steers the playback instead).
void replayDispatchRecorded();
int replayLetThrough(const PlatformMessage* message);
// Wraps the script's screenshot handler so the replay knows where shots were taken.
ShotHandler replayWrapShots(ShotHandler real);

// The replay of the high-score entry of difficulty d and rank (its file in the player's
// folder), or "" when none is kept.
std::string replayOfScore(int d, int rank);
// The last game's file in the player's folder.
std::string replayLastGamePath();
// Starts playing a kept replay: the game closes and starts again playing it, and comes back
// when it ends or is left (desktop); 0 when that cannot be done here.
int replayWatch(const std::string& path);
// After the exit sequence: starts the game again to watch a replay asked for, or, at the end of
// a watched one, as it was started before. Returns only when there is nothing to start.
void replayAfterExit();
// Keeps the command line the game was started with (to come back to after a watched replay).
void replayKeepCommandLine(int argc, char** argv);
