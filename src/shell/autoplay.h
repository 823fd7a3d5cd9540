// The built-in player for tests, benchmarks and the level checks: it taps through the menus and
// plays, feeding stylus messages through the normal input path as a player's hand would. It
// foresees where each ball comes down, sends it off at an angle towards a block it can reach,
// catches good power-ups and dodges harmful ones. It draws no random numbers and changes no
// game state itself, so an autoplayed run is exactly the game's own. It plays only on what the
// screen shows: the power-ups blocks carry count only while the playfield shows them. With
// --autoplay-human it plays as a person would instead (shell/autoplay_human.h).
#pragma once

void resetAutoplay();
// Called once per main-loop pass; acts at most once per update step.
void autoplayStep();
