/*
 * Turns the difference between two points into whole degrees with an arctangent, y growing
 * downwards. bearingDistance shortens dx around the cycle before it calls bearing and reduces the
 * result; tableAngle then makes a table index of it.
 */
#include "play/angles.h"

#include <cmath>
#include <cstdlib>

int bearing(int x1, int y1, int x2, int y2) {
    int dx = x2 - x1, dy = y2 - y1;
    if (dx == 0) return dy < 0 ? 0 : 180;
    // The quotient in single precision, the arctangent in double: dy = 0 gives 90 or 270.
    float q = (float)dx / (float)dy;
    int deg = (int)(atan((double)q) * 57.3);
    if (dy < 0) deg += 180;
    // For dx = 10, dy = -10 the arctangent gives -45, deg becomes 135 and the result is 405, which
    // reduces to 45.
    return 540 - deg;
}

BearingDistance bearingDistance(int x1, int y1, int x2, int y2) {
    int dx = x2 - x1, dy = y2 - y1;
    // A dx of 700 becomes -50.
    if (abs(dx + 750) < abs(dx)) dx += 750;
    else if (abs(dx - 750) < abs(dx)) dx -= 750;
    BearingDistance r;
    if (dx == 0 && dy == 0) {
        r.bearing = 180;
        r.distance = 0;
        return r;
    }
    r.distance = (int)sqrt((double)dx * dx + (double)dy * dy);
    if (dx == 0) {
        r.bearing = dy < 0 ? 0 : 180;
        return r;
    }
    int b = bearing(0, 0, dx, dy);
    if (b < 0) b += 360;
    if (b > 359) b -= 360;
    r.bearing = b;
    return r;
}

int tableAngle(int b) {
    int a = b - 90;
    while (a < 0) a += 360;
    while (a > 359) a -= 360;
    return a;
}
