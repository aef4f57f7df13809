// The play frame's tile rings: how many tiles an edge takes and the mitred corner pieces.
#include <gtest/gtest.h>

#include <string>

#include "chapters/PlayFrame.h"

namespace {

struct RingCase {
    const char* name;
    float width, height, margin, tile;
    int columns;
    float columnStep;
    int rows;
    float rowStep;
};
void PrintTo(const RingCase& c, std::ostream* os) { *os << c.name; }

class Chapter1FrameRing : public ::testing::TestWithParam<RingCase> {};

TEST_P(Chapter1FrameRing, WholeTilesStretchedToClose) {
    const RingCase& c = GetParam();
    const FrameTileRing ring = layoutFrameTiles(c.width, c.height, c.margin, c.tile);
    EXPECT_EQ(ring.columns, c.columns);
    EXPECT_NEAR(ring.columnStep, c.columnStep, 1e-4);
    EXPECT_EQ(ring.rows, c.rows);
    EXPECT_NEAR(ring.rowStep, c.rowStep, 1e-4);
    // The last tile's centre lies at or just past the far margin, never short of it by a step.
    EXPECT_GE(c.margin + (ring.columns - 1) * ring.columnStep, c.width - c.margin - 1e-3);
    EXPECT_LT(c.margin + (ring.columns - 1) * ring.columnStep, c.width - c.margin + ring.columnStep);
}

INSTANTIATE_TEST_SUITE_P(Buffers, Chapter1FrameRing,
                         ::testing::Values(RingCase{"Outer1000x600", 1000, 600, 15, 30, 34, 29.4118f, 20, 30},
                                           RingCase{"Inner1000x600", 1000, 600, 37.5f, 15, 63, 14.9206f, 36, 15},
                                           RingCase{"Outer1344x756", 1344, 756, 18.9f, 37.8f, 36, 37.3333f, 20,
                                                    37.8f}),
                         [](const ::testing::TestParamInfo<RingCase>& info) { return std::string(info.param.name); });

TEST(Chapter1FrameRing, LastColumnOf1000x600IsNotExactlyAtTheMargin) {
    const FrameTileRing ring = layoutFrameTiles(1000, 600, 15, 30);
    EXPECT_NEAR(15 + (ring.columns - 1) * ring.columnStep, 985.588f, 1e-3);
}

// Each corner piece keeps three corners of its quad in order, with their texture corners.
TEST(Chapter1FrameTriangle, DropsTheNamedCorner) {
    const float quadX[4] = {-5, 5, 5, -5}, quadY[4] = {-5, -5, 5, 5};
    const float texS[4] = {0, 1, 1, 0}, texT[4] = {0, 0, 1, 1};
    for (int drop = 0; drop < 4; ++drop) {
        const TileTriangle tri = tileTriangle(100, 50, 10, 10, 1, 1, 0, drop);
        int k = 0;
        for (int corner = 0; corner < 4; ++corner) {
            if (corner == drop) continue;
            SCOPED_TRACE("drop " + std::to_string(drop) + " corner " + std::to_string(corner));
            EXPECT_FLOAT_EQ(tri.corners[k].x, 100 + quadX[corner]);
            EXPECT_FLOAT_EQ(tri.corners[k].y, 50 + quadY[corner]);
            EXPECT_FLOAT_EQ(tri.corners[k].s, texS[corner]);
            EXPECT_FLOAT_EQ(tri.corners[k].t, texT[corner]);
            ++k;
        }
    }
}

// Turned a quarter clockwise (y down), the local corner (w/2, -h/2) lands at (x + h/2, y + w/2):
// the right edge's pieces face outwards.
TEST(Chapter1FrameTriangle, TurnsWithTheEdge) {
    const TileTriangle tri = tileTriangle(0, 0, 20, 10, 1, 1, 90, 0);
    EXPECT_NEAR(tri.corners[0].x, 5, 1e-4);
    EXPECT_NEAR(tri.corners[0].y, 10, 1e-4);
}

}  // namespace
