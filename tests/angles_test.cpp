#include <gtest/gtest.h>

#include "play/angles.h"

TEST(Angles, BearingsRunClockwiseFromUp) {
    struct Case {
        int dx, dy;
        int raw;                   // bearing(), unreduced
        int reduced, distance;     // bearingDistance()
    } cases[] = {
        {0, -5, 0, 0, 5},
        {0, 5, 180, 180, 5},
        {5, 0, 450, 90, 5},        // an infinite quotient: straight right
        {-5, 0, 630, 270, 5},
        {3, -3, 405, 45, 4},
        {-3, 3, 585, 225, 4},
        {3, 4, 504, 144, 5},       // atan(0.75) x 57.3 truncates to 36
        {0, 0, 180, 180, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        EXPECT_EQ(bearing(0, 0, c.dx, c.dy), c.raw);
        BearingDistance bd = bearingDistance(10, 20, 10 + c.dx, 20 + c.dy);
        EXPECT_EQ(bd.bearing, c.reduced);
        EXPECT_EQ(bd.distance, c.distance);
    }
}

TEST(Angles, HorizontalDifferencesWrapAroundA750Cycle) {
    // 400 to the right is nearer as 350 to the left.
    BearingDistance bd = bearingDistance(0, 0, 400, 0);
    EXPECT_EQ(bd.bearing, 270);
    EXPECT_EQ(bd.distance, 350);
    bd = bearingDistance(0, 0, 375, 0);  // a tie keeps the direct way
    EXPECT_EQ(bd.bearing, 90);
    bd = bearingDistance(0, 0, -376, 10);
    EXPECT_EQ(bd.distance, 374);
}

TEST(Angles, TableAnglesAreBearingsLessNinety) {
    EXPECT_EQ(tableAngle(0), 270);   // up
    EXPECT_EQ(tableAngle(90), 0);    // right
    EXPECT_EQ(tableAngle(180), 90);  // down
    EXPECT_EQ(tableAngle(630), 180);
}
