// The level compiler's vertical-trap check on small hand-made fields.
#include <gtest/gtest.h>

#include "vertical_trap.h"

namespace {

struct Field {
    std::vector<uint8_t> solid = std::vector<uint8_t>((size_t)TRAP_MAP_W * TRAP_MAP_H, 0);
    Field() {
        // The frame of every level: the top wall and the side walls, 4 pixels thick.
        fill(0, 0, TRAP_MAP_W, 4);
        fill(0, 0, 4, TRAP_MAP_H);
        fill(TRAP_MAP_W - 4, 0, 4, TRAP_MAP_H);
    }
    void fill(int x, int y, int w, int h) {
        for (int v = y; v < y + h; v++)
            for (int u = x; u < x + w; u++) solid[(size_t)v * TRAP_MAP_W + u] = 1;
    }
};

TEST(VerticalTrap, FoundOnlyWhereNothingTurnsAVerticalBall) {
    struct Case {
        const char* what;
        void (*build)(Field&);
        bool trapped;
    } cases[] = {
        {"a plate under open sky", [](Field&) {}, true},
        {"a plate against the top wall", [](Field& f) { f.fill(100, 4, 20, 116); }, false},
        {"a plate under a sloped roof",
         [](Field& f) {
             for (int x = 80; x < 160; x++) f.fill(x, 4, 1, 4 + (x - 80) / 2);
         },
         false},
        {"a plate too close below another for a ball to fit", [](Field& f) { f.fill(90, 114, 40, 4); }, false},
        {"a plate facing another plate's flat bottom", [](Field& f) { f.fill(60, 60, 100, 10); }, true},
        // A stair of plates: what a step leaves open lies within reach of the step above or of
        // its own edge, as long as it sticks out no more than 10 pixels.
        {"a step 10 pixels out from the plate above", [](Field& f) { f.fill(90, 110, 20, 10); }, false},
        {"a step 15 pixels out from the plate above", [](Field& f) { f.fill(85, 110, 20, 10); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Field f;
        f.fill(100, 120, 20, 10);  // the plate whose top face is checked
        c.build(f);
        int x = -1;
        EXPECT_EQ(findVerticalTrap(f.solid, 100, 120, 20, &x) == 1, c.trapped);
        if (c.trapped) {
            EXPECT_GE(x, 105);  // only where the face is flat all across the bounce disc
            EXPECT_LE(x, 114);
        }
    }
}

}  // namespace
