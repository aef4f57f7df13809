// The path of a point on a tumbling square.
#include <gtest/gtest.h>

#include <string>

#include "chapters/RollingSquare.h"

namespace {

TEST(RollingSquare, QuarterPointsOfTheCycle) {
    struct Case {
        float f, px, py;
        float x, y;
    };
    const Case cases[] = {
        {0, 3, 0, 3, 0},
        {0.25f, 3, 0, 0, 3},
        {0.5f, 3, 0, 3, 6},
        {0.75f, 3, 0, 6, 3},
        {0.9999f, 3, 0, 3, 0},
        // Off the side's line: the first quarter turn about the origin takes (x, y) to (-y, x).
        {0.25f, 2, 1, -1, 2},
        {0.5f, 2, 1, 2, 3},
    };
    for (const Case& c : cases) {
        const ofVec2f p = rollingSquarePoint(c.f, c.px, c.py);
        EXPECT_NEAR(p.x, c.x, 2e-3) << "f " << c.f << " p " << c.px << "," << c.py;
        EXPECT_NEAR(p.y, c.y, 2e-3) << "f " << c.f << " p " << c.px << "," << c.py;
    }
}

// Each quarter is an arc about its own corner, and one arc ends where the next begins.
TEST(RollingSquare, ArcsAboutEachCornerJoinUp) {
    const float px = 5, py = 0;
    const ofVec2f corners[4] = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE("quarter " + std::to_string(k));
        for (float g : {0.0f, 0.05f, 0.13f, 0.2f, 0.2499f}) {
            const ofVec2f p = rollingSquarePoint(k * 0.25f + g, px, py);
            EXPECT_NEAR((p - corners[k]).length(), px, 1e-3) << g;
        }
        if (k > 0) {
            const ofVec2f before = rollingSquarePoint(k * 0.25f - 1e-5f, px, py);
            const ofVec2f at = rollingSquarePoint(k * 0.25f, px, py);
            EXPECT_NEAR((before - at).length(), 0, 1e-2);
        }
    }
}

}  // namespace
