// The built-in player's human way of play: it sees the balls as they were a fifth of a second
// ago, foresees straight flights that bounce only off the side walls, moves the paddle only
// until the ball should land on its inner half (no aiming) and ignores power-ups. For judging
// how hard a level is for a person.
#pragma once

void resetHumanPlay();
// Called once per play update: notes what is on the screen and returns the column the paddle
// heads for (the given column when no ball is to be seen yet).
int humanPaddleColumn(int idleColumn);
