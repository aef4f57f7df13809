// Bodies drawn on a real GL context: the alpha cut-off, rod corners rebuilt from the axis at
// each draw, and the three pieces of a jointed bar.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/Body.h"
#include "core/DrawHelper.h"
#include "render/core_pattern_support.h"

using corerender::startWindow;

namespace {

// The red a body leaves at (x, y) when drawn into a buffer cleared to opaque black.
int redAfterDrawing(Cube& cube, int x, int y) {
    ofFbo target;
    target.allocate(64, 64, GL_RGBA, 0);
    target.begin();
    ofBackground(0, 0, 0, 255);
    cube.draw();
    target.end();
    ofPixels p;
    target.readToPixels(p);
    return p.getColor(x, y).r;
}

TEST(BodyDraw, CubesBelowAlphaTenAreNotDrawn) {
    startWindow(320, 200);
    ofEnableAlphaBlending();
    Cube faint = Cube::rectangle(32, 32, ofColor(255, 0, 0, 9), 20, 20);
    Cube shown = Cube::rectangle(32, 32, ofColor(255, 0, 0, 10), 20, 20);
    EXPECT_EQ(redAfterDrawing(faint, 32, 32), 0);
    EXPECT_GT(redAfterDrawing(shown, 32, 32), 0);
}

TEST(BodyDraw, RodFarCornersFollowItsAxisVectorAtTheNextDraw) {
    startWindow(320, 200);
    Cube rod = Cube::rod(0, 0, ofColor(255, 0, 0, 255), 100, 20);
    rod.rotate(90);
    rod.vertices[5] = {0, 150};
    EXPECT_FALSE(rod.contains(0, 120)) << "the corners are rebuilt by the draw, not before it";
    redAfterDrawing(rod, 0, 0);
    EXPECT_NEAR(rod.vertices[2].x, 10, 1e-4);
    EXPECT_NEAR(rod.vertices[2].y, 150, 1e-4);
    EXPECT_NEAR(rod.vertices[3].x, -10, 1e-4);
    EXPECT_NEAR(rod.vertices[3].y, 150, 1e-4);
    EXPECT_TRUE(rod.contains(0, 120));
}

struct Piece {
    float cx, cy, length, width;
};

// Centre, extent along the bar (x here) and signed width of each recorded rotated quad.
std::vector<Piece> jointedPieces(float length, float width) {
    Cube bar = Cube::rod(100, 50, ofColor(255, 255, 255, 255), length, width);
    DrawRecording rec;
    setDrawRecording(&rec);
    bar.drawJointed();
    setDrawRecording(nullptr);
    std::vector<Piece> pieces;
    for (const auto& b : rec.batches) {
        const auto& v = b.vertices;
        Piece p{};
        for (const auto& vertex : v) {
            p.cx += vertex.x / 4;
            p.cy += vertex.y / 4;
        }
        // The quad is turned by -180 degrees: its local width runs along -x.
        p.length = v[0].x - v[1].x;
        p.width = v[0].y - v[3].y;
        pieces.push_back(p);
    }
    return pieces;
}

TEST(BodyDraw, JointedBarStretchesItsMiddleAndPlacesTheEndPieces) {
    startWindow(320, 200);
    struct Case {
        float length, width, middle, endWidth, endOffset;
    };
    const Case cases[] = {
        // Long bar: middle L - 1.5 w, square end pieces centred 95 from the middle.
        {200, 20, 170, 20, 95},
        // Short bar: the end pieces shrink by k = 0.825.
        {30, 20, 30 - 1.5f * 20 * 0.825f, 20 * 0.825f, 15 - 5 * 0.825f},
    };
    for (const Case& c : cases) {
        std::vector<Piece> pieces = jointedPieces(c.length, c.width);
        ASSERT_EQ(pieces.size(), 3u);
        const float middleX = 100 + c.length / 2;
        EXPECT_NEAR(pieces[0].cx, middleX, 1e-3);
        EXPECT_NEAR(pieces[0].cy, 50, 1e-3);
        EXPECT_NEAR(std::fabs(pieces[0].length), c.middle, 1e-3);
        EXPECT_NEAR(std::fabs(pieces[0].width), c.width, 1e-3);
        // One end piece is mirrored (a negative width), one is not; both sit at the ends.
        EXPECT_NEAR(std::fabs(pieces[1].length), c.endWidth, 1e-3);
        EXPECT_NEAR(std::fabs(pieces[2].length), c.endWidth, 1e-3);
        EXPECT_LT(pieces[1].length * pieces[2].length, 0);
        EXPECT_NEAR(std::fabs(pieces[1].cx - middleX), c.endOffset, 1e-3);
        EXPECT_NEAR(pieces[1].cx + pieces[2].cx, 2 * middleX, 1e-3);
    }
}

}  // namespace
