#include <gtest/gtest.h>

#include "gfx/color.h"
#include "gfx/surface.h"
#include "test_support.h"

TEST(Color, PackAndUnpack) {
    int r, g, b;
    unpackColor(0xFFFF, &r, &g, &b);
    EXPECT_EQ(r, 31);
    EXPECT_EQ(g, 31);
    EXPECT_EQ(b, 31);
    EXPECT_EQ(packColor(31, 31, 31), 0xFFDF);  // bit 5 is always clear
}
