// Ribbon offsets and progressive drawing, and the dashed walk of a point list.
#include <gtest/gtest.h>

#include <vector>
#include "core/Strokes.h"

namespace {

void expectVec(ofVec3f actual, ofVec3f expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3) << what;
}

Ribbon flatRibbon(std::vector<ofVec3f> points, float halfWidth = 5) {
    Ribbon ribbon;
    ribbon.axis = {0, 0, 1};
    for (const ofVec3f& p : points) ribbon.addPoint(p, halfWidth);
    return ribbon;
}

TEST(Ribbon, StraightStartTakesThePerpendicularOfItsFirstSegment) {
    Ribbon ribbon = flatRibbon({{0, 0, 0}, {10, 0, 0}});
    ASSERT_EQ(ribbon.offsets.size(), 2u);
    expectVec(ribbon.offsets[0], {0, -5, 0}, "first");
    expectVec(ribbon.offsets[1], {0, -5, 0}, "second");
    EXPECT_FLOAT_EQ(ribbon.length, 10);
}

TEST(Ribbon, JointsTakeTheMitreOrThePlainPerpendicularWithinTheirLimits) {
    struct Case {
        const char* name;
        ofVec3f third;
        ofVec3f joint;
        ofVec3f last;
    };
    const Case cases[] = {
        // A right-angle turn: the mitre reaches the outer corner, 5 / cos 45 long.
        {"rightAngle", {10, 10, 0}, {5, -5, 0}, {5, 0, 0}},
        // Doubling back: no mitre, the outgoing perpendicular at no more than the half width.
        {"reversal", {0, 0, 0}, {0, 5, 0}, {0, 5, 0}},
        // Straight on: the sum of the two directions vanishes.
        {"straight", {20, 0, 0}, {0, -5, 0}, {0, -5, 0}},
        // A sharp turn of 160 degrees: a mitre, capped at twice the half width.
        {"sharp", {10 - 9.3969262f, 3.4202014f, 0}, {9.8480775f, -1.7364818f, 0}, {1.7101007f, 4.6984631f, 0}},
    };
    for (const Case& c : cases) {
        Ribbon ribbon = flatRibbon({{0, 0, 0}, {10, 0, 0}, c.third});
        ASSERT_EQ(ribbon.offsets.size(), 3u) << c.name;
        expectVec(ribbon.offsets[1], c.joint, c.name);
        expectVec(ribbon.offsets[2], c.last, c.name);
    }
}

TEST(Ribbon, ZeroAxisLeavesZeroOffsets) {
    Ribbon ribbon;
    ribbon.addPoint({0, 0, 0}, 5);
    ribbon.addPoint({10, 0, 0}, 5);
    expectVec(ribbon.offsets[0], {0, 0, 0}, "first");
    expectVec(ribbon.offsets[1], {0, 0, 0}, "second");
}

struct Emitted {
    std::vector<ofVec3f> positions;
    std::vector<ofVec2f> tex;
};

Emitted walk(const Ribbon& ribbon, float uMax, float fraction, float mirrorX) {
    Emitted e;
    ribbon.walkQuads(uMax, fraction, mirrorX, [&](ofVec3f p, float s, float t) {
        e.positions.push_back(p);
        e.tex.push_back({s, t});
    });
    return e;
}

TEST(Ribbon, DrawsTheFirstFractionWithTheLastPieceCutShortAtFullWidth) {
    Ribbon ribbon = flatRibbon({{0, 0, 0}, {10, 0, 0}, {40, 0, 0}}, 2);
    Emitted half = walk(ribbon, 3, 0.5f, 100);
    ASSERT_EQ(half.positions.size(), 16u);  // two segments, each a quad and its mirror
    // Second quad: from x = 10 to x = 20, far offset unchanged.
    expectVec(half.positions[8], {10, -2, 0}, "near edge");
    expectVec(half.positions[10], {20, 2, 0}, "far edge, minus offset");
    expectVec(half.positions[11], {20, -2, 0}, "far edge, plus offset");
    // The mirror repeats the vertices about x = 100, same order and texture coordinates.
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(half.positions[12 + i].x, 200 - half.positions[8 + i].x);
        EXPECT_FLOAT_EQ(half.positions[12 + i].y, half.positions[8 + i].y);
        EXPECT_EQ(half.tex[12 + i].x, half.tex[8 + i].x);
        EXPECT_EQ(half.tex[12 + i].y, half.tex[8 + i].y);
    }
    EXPECT_FLOAT_EQ(half.tex[1].x, 3);
    EXPECT_FLOAT_EQ(half.tex[2].y, 1);

    EXPECT_TRUE(walk(ribbon, 1, 0, 0).positions.empty());
    EXPECT_EQ(walk(ribbon, 1, 1, 0).positions.size(), 16u);
    EXPECT_TRUE(walk(Ribbon(), 1, 1, 0).positions.empty());
}

// ---------------------------------------------------------------------------------------------

struct Piece {
    float from, to;  // x along a list on the x axis
};

std::vector<Piece> dashes(std::vector<ofVec2f> points, float dash, float gap) {
    PointList list;
    list.points = std::move(points);
    std::vector<Piece> pieces;
    list.walkDashes(dash, gap, [&](ofVec2f a, ofVec2f b) { pieces.push_back({a.x, b.x}); });
    return pieces;
}

void expectPieces(const std::vector<Piece>& actual, const std::vector<Piece>& expected, const char* name) {
    ASSERT_EQ(actual.size(), expected.size()) << name;
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i].from, expected[i].from, 1e-3) << name << " piece " << i;
        EXPECT_NEAR(actual[i].to, expected[i].to, 1e-3) << name << " piece " << i;
    }
}

TEST(DashedPointList, WalksExactDashesAndGapsAlongThePath) {
    struct Case {
        const char* name;
        std::vector<ofVec2f> points;
        std::vector<Piece> expected;
    };
    const std::vector<Case> cases = {
        {"straight", {{0, 0}, {100, 0}},
         {{0, 10}, {15, 25}, {30, 40}, {45, 55}, {60, 70}, {75, 85}, {90, 100}}},
        // The dash across the middle point is two pieces; the end rule stops the stub at 90.
        {"openCurveEnd", {{0, 0}, {50, 0}, {95, 0}},
         {{0, 10}, {15, 25}, {30, 40}, {45, 50}, {50, 55}, {60, 70}, {75, 85}}},
        // One segment: the end rule cannot apply, so the short dash is drawn.
        {"singleSegment", {{0, 0}, {95, 0}},
         {{0, 10}, {15, 25}, {30, 40}, {45, 55}, {60, 70}, {75, 85}, {90, 95}}},
        {"repeatedPoints", {{0, 0}, {0, 0}, {0.005f, 0}, {30, 0}}, {{0, 10}, {15, 25}}},
        // A dash ending exactly on a vertex is followed by its gap like every other dash.
        {"dashEndsOnVertex", {{0, 0}, {10, 0}, {30, 0}}, {{0, 10}, {15, 25}}},
        {"dashEndsOnLaterVertex", {{0, 0}, {25, 0}, {40, 0}}, {{0, 10}, {15, 25}, {30, 40}}},
        {"tooShort", {{0, 0}}, {}},
    };
    for (const Case& c : cases) expectPieces(dashes(c.points, 10, 5), c.expected, c.name);
}

TEST(DashedPointList, ClosedSquareKeepsDashingRoundItsCorners) {
    PointList list;
    list.points = {{0, 0}, {40, 0}, {40, 40}, {0, 40}, {0, 0}};
    float drawn = 0;
    int pieces = 0;
    list.walkDashes(10, 5, [&](ofVec2f a, ofVec2f b) {
        drawn += a.distance(b);
        ++pieces;
    });
    // 160 around: dashes start every 15, the last one at 150 runs to the end.
    EXPECT_NEAR(drawn, 10 * 10 + 10, 1e-3);
    EXPECT_GT(pieces, 11);
}

TEST(DashedPointList, NoDashLengthDrawsNothingAndReturns) {
    for (float dash : {0.0f, -3.0f}) EXPECT_TRUE(dashes({{0, 0}, {100, 0}}, dash, 5).empty()) << dash;
}

}  // namespace
