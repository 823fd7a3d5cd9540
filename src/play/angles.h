// Directions in whole degrees. A bearing runs clockwise from straight up (0 up, 90 right,
// 180 down, 270 left); a table angle (bearing - 90) indexes sinTable and cosTable, so table
// angle 0 points right, 90 down and 270 up.
#pragma once

struct BearingDistance {
    int bearing;   // 0..359
    int distance;  // whole pixels
};

// The bearing from (x1, y1) to (x2, y2), not reduced into 0..359 (callers reduce).
int bearing(int x1, int y1, int x2, int y2);
// Bearing and distance, the horizontal difference taken the short way around a 750 cycle.
BearingDistance bearingDistance(int x1, int y1, int x2, int y2);
// bearing - 90, brought into 0..359.
int tableAngle(int bearing);
