// The primitives' geometry, read from a recording of what they would send to GL.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "core/DrawHelper.h"

namespace {

using Vertex = DrawRecording::Vertex;

// Collects what the primitives would send to GL and compares it with hand-worked geometry. SetUp
// attaches the recording, a test body then calls one or more primitives, and the checks read
// rec.batches afterwards. GoogleTest builds a new fixture for each test, so a test starts with no
// batches from another. Positions follow the y-down screen, so a smaller y is higher up.
class CorePrimitives : public ::testing::Test {
protected:
    DrawRecording rec;
    void SetUp() override { setDrawRecording(&rec); }
    // Detached before rec dies with the fixture; otherwise the drawing code would keep a pointer
    // to a destroyed object.
    void TearDown() override { setDrawRecording(nullptr); }

    // For tests that expect exactly one batch. The size check does not stop the test: with no
    // batch at(0) throws, and with several the first is returned. The reference points into rec,
    // so read it before clearing the batches or drawing again.
    const DrawRecording::Batch& only() {
        EXPECT_EQ(rec.batches.size(), 1u);
        return rec.batches.at(0);
    }
};

struct Expected {
    float x, y, s, t;
};

// Compares vertex by vertex, so the winding and the starting corner count as well as the shape.
// The tolerance applies to positions alone, and 0 asks for exact equality.
void expectQuad(const DrawRecording::Batch& b, const std::vector<Expected>& want, float tol = 1e-4f) {
    EXPECT_EQ(b.mode, GLenum(GL_QUADS));
    // Fatal because the loop indexes both lists by want's size. It leaves only this helper; the
    // calling test goes on.
    ASSERT_EQ(b.vertices.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE("vertex " + std::to_string(i));
        EXPECT_NEAR(b.vertices[i].x, want[i].x, tol);
        EXPECT_NEAR(b.vertices[i].y, want[i].y, tol);
        EXPECT_TRUE(b.vertices[i].hasTexCoord);
        EXPECT_FLOAT_EQ(b.vertices[i].s, want[i].s);
        EXPECT_FLOAT_EQ(b.vertices[i].t, want[i].t);
    }
}

// The width reaches out to each side: 2 gives y from -2 to 2, a band 4 across. Here s runs across
// the band and t along it, from 0 at the first end to 1 at the second.
TEST_F(CorePrimitives, SegmentIsExactlyAsLongAsItsEndsWithTheNormalPointingUp) {
    DrawHelper::drawSegment(0, 0, 10, 0, 2);
    expectQuad(only(), {{0, -2, 0, 0}, {0, 2, 1, 0}, {10, 2, 1, 1}, {10, -2, 0, 1}}, 0);
}

// Normalising a zero length would give NaN, which equals nothing, so the exact comparisons below
// would fail on it.
TEST_F(CorePrimitives, ZeroLengthSegmentCollapsesOntoItsPointWithoutDividingByZero) {
    DrawHelper::drawSegment(5, 7, 5, 7, 3);
    const auto& b = only();
    ASSERT_EQ(b.vertices.size(), 4u);
    for (const Vertex& v : b.vertices) {
        EXPECT_EQ(v.x, 5);
        EXPECT_EQ(v.y, 7);
    }
}

// The first two arguments are the centre and the next two the full size: 100 ± 20/2 gives x 90 and
// 110, 50 ± 10/2 gives y 45 and 55.
TEST_F(CorePrimitives, QuadHasTheTopEdgeAtTZeroSoImagesShowUpright) {
    DrawHelper::drawQuad(100, 50, 20, 10, 1, 1);
    expectQuad(only(), {{90, 45, 0, 0}, {110, 45, 1, 0}, {110, 55, 1, 1}, {90, 55, 0, 1}}, 0);
}

TEST_F(CorePrimitives, QuadRepeatCountsScaleTheTextureCoordinates) {
    DrawHelper::drawQuad(0, 0, 2, 2, 30, 4);
    expectQuad(only(), {{-1, -1, 0, 0}, {1, -1, 30, 0}, {1, 1, 30, 4}, {-1, 1, 0, 4}}, 0);
}

TEST_F(CorePrimitives, RotatedQuadTurnsClockwiseOnTheYDownScreen) {
    // 90 degrees: the local top-right corner (w/2, -h/2) goes to (x + h/2, y + w/2).
    DrawHelper::drawRotatedQuad(100, 200, 40, 20, 1, 1, 90);
    // With the offset from the centre turned from (a, b) to (-b, a), the top-left corner (-20,
    // -10) becomes (10, -20) and lands at (110, 180). The default tolerance is needed because 90
    // degrees has no exact value in radians.
    expectQuad(only(), {{110, 180, 0, 0}, {110, 220, 1, 0}, {90, 220, 1, 1}, {90, 180, 0, 1}});
}

// Unequal sizes and repeat counts make a swap of the two axes show up. Equality is exact, since a
// turn by zero has sine 0 and cosine 1.
TEST_F(CorePrimitives, RotatedQuadAtZeroMatchesThePlainQuad) {
    DrawHelper::drawRotatedQuad(100, 50, 20, 10, 2, 3, 0);
    DrawHelper::drawQuad(100, 50, 20, 10, 2, 3);
    ASSERT_EQ(rec.batches.size(), 2u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(rec.batches[0].vertices[i].x, rec.batches[1].vertices[i].x);
        EXPECT_EQ(rec.batches[0].vertices[i].y, rec.batches[1].vertices[i].y);
        EXPECT_EQ(rec.batches[0].vertices[i].s, rec.batches[1].vertices[i].s);
        EXPECT_EQ(rec.batches[0].vertices[i].t, rec.batches[1].vertices[i].t);
    }
}

TEST_F(CorePrimitives, DiscIsAFanOfDegenerateQuadsWithoutTextureCoordinates) {
    DrawHelper::drawDisc(0, 0, 1, 4);
    const auto& b = only();
    EXPECT_EQ(b.mode, GLenum(GL_QUADS));
    ASSERT_EQ(b.vertices.size(), 16u);
    // Two rim points for each segment, at seg * 2 and seg * 2 + 1. A segment's second point is the
    // first point of the one before it, as (0, 1) is for segments 1 and 0, so the wedges close
    // without gaps.
    const float want[8][2] = {{0, 1}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}, {-1, 0}, {1, 0}, {0, -1}};
    for (int seg = 0; seg < 4; ++seg) {
        SCOPED_TRACE("segment " + std::to_string(seg));
        const Vertex* q = &b.vertices[seg * 4];
        EXPECT_NEAR(q[0].x, want[seg * 2][0], 1e-6);
        EXPECT_NEAR(q[0].y, want[seg * 2][1], 1e-6);
        EXPECT_NEAR(q[1].x, want[seg * 2 + 1][0], 1e-6);
        EXPECT_NEAR(q[1].y, want[seg * 2 + 1][1], 1e-6);
        // The last two vertices both sit on the centre, which turns the quad into a triangle.
        for (int c = 2; c < 4; ++c) {
            EXPECT_EQ(q[c].x, 0);
            EXPECT_EQ(q[c].y, 0);
        }
    }
    for (const Vertex& v : b.vertices) EXPECT_FALSE(v.hasTexCoord);
}

// Either no batch or an empty batch will do. Clearing in each round ties a failure to the segment
// count in its message.
TEST_F(CorePrimitives, DiscWithoutSegmentsDrawsNothing) {
    for (int segments : {0, -3}) {
        rec.batches.clear();
        DrawHelper::drawDisc(0, 0, 1, segments);
        DrawHelper::drawDisc3D(0, 0, 0, 1, segments, 0, 0, 1, 0);
        for (const auto& b : rec.batches) EXPECT_TRUE(b.vertices.empty()) << segments;
    }
}

TEST_F(CorePrimitives, Disc3DAboutZIsARegularPolygonStartingAtTheGivenAngle) {
    DrawHelper::drawDisc3D(10, 20, 5, 2, 4, 0, 0, 1, 45);
    const auto& b = only();
    EXPECT_EQ(b.mode, GLenum(GL_TRIANGLES));
    ASSERT_EQ(b.vertices.size(), 12u);
    // The radius 2 at 45 degrees gives 2 / √2, about 1.414, along both axes.
    const float r = 2 / std::sqrt(2.0f);
    // The first corner is repeated at the end so that segment 3 can read corners[seg + 1] without
    // wrapping round.
    const float corners[5][2] = {{r, r}, {-r, r}, {-r, -r}, {r, -r}, {r, r}};
    for (int seg = 0; seg < 4; ++seg) {
        SCOPED_TRACE("segment " + std::to_string(seg));
        const Vertex* tri = &b.vertices[seg * 3];
        EXPECT_NEAR(tri[0].x, 10 + corners[seg][0], 1e-4);
        EXPECT_NEAR(tri[0].y, 20 + corners[seg][1], 1e-4);
        EXPECT_NEAR(tri[1].x, 10 + corners[seg + 1][0], 1e-4);
        EXPECT_NEAR(tri[1].y, 20 + corners[seg + 1][1], 1e-4);
        EXPECT_EQ(tri[2].x, 10);
        EXPECT_EQ(tri[2].y, 20);
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(tri[c].z, 5, 1e-6);
    }
}

TEST_F(CorePrimitives, Disc3DTurnsZFirstThenYThenX) {
    // Turning (1,0,0) by 90 about z gives (0,1,0); a further 90 about x then lifts it to (0,0,1).
    // Taken x first, the x turn would leave (1,0,0) alone and z would give (0,1,0).
    DrawHelper::drawDisc3D(0, 0, 0, 1, 1, 1, 0, 1, 90);
    const auto& b = only();
    ASSERT_EQ(b.vertices.size(), 3u);
    EXPECT_NEAR(b.vertices[0].x, 0, 1e-6);
    EXPECT_NEAR(b.vertices[0].y, 0, 1e-6);
    EXPECT_NEAR(b.vertices[0].z, 1, 1e-6);
}

// The disc's points start out along the x axis, and a turn about x leaves them there, so the
// triangles have no area.
TEST_F(CorePrimitives, Disc3DWeightedAboutXAloneShowsNothing) {
    DrawHelper::drawDisc3D(0, 0, 0, 3, 6, 1, 0, 0, 30);
    for (const Vertex& v : only().vertices) {
        EXPECT_NEAR(v.y, 0, 1e-6);
        EXPECT_NEAR(v.z, 0, 1e-6);
    }
}

// One line to draw and the number of dashes it must give. The name becomes part of the test's
// name, so it must be unique and made of letters and digits.
struct DashCase {
    const char* name;
    float x1, y1, x2, y2, width;
    int dashes;
};

// Takes the recording set-up from CorePrimitives and adds only the parameter; TestWithParam would
// bring in a second Test base.
class CoreDashedLine : public CorePrimitives, public ::testing::WithParamInterface<DashCase> {};

TEST_P(CoreDashedLine, DrawsOneSegmentPerWholeStep) {
    const DashCase& c = GetParam();
    DrawHelper::drawDashedLine(c.x1, c.y1, c.x2, c.y2, c.width);
    EXPECT_EQ(int(rec.batches.size()), c.dashes);
}

const float inf = std::numeric_limits<float>::infinity();
// NaN makes every ordered comparison false, so a check such as width <= 0 does not catch it.
const float nan = std::numeric_limits<float>::quiet_NaN();

// Width 2 has a step of 12.5, so 100 holds 8 whole steps and 11 holds none. The huge and
// non-finite cases must draw nothing, because converting a float outside int's range to int is
// undefined.
INSTANTIATE_TEST_SUITE_P(Core, CoreDashedLine,
                         ::testing::Values(DashCase{"eight", 0, 0, 100, 0, 2, 8},
                                           DashCase{"shorterThanAStep", 0, 0, 11, 0, 2, 0},
                                           DashCase{"zeroWidth", 0, 0, 100, 0, 0, 0},
                                           DashCase{"negativeWidth", 0, 0, 100, 0, -2, 0},
                                           DashCase{"nanWidth", 0, 0, 100, 0, nan, 0},
                                           DashCase{"infiniteLength", 0, 0, inf, 0, 2, 0},
                                           DashCase{"nanEnd", 0, 0, nan, 0, 2, 0},
                                           DashCase{"countBeyondInt", 0, 0, 1e30f, 0, 1e-9f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CorePrimitives, DashesCoverTheFirstEightTenthsOfEachStep) {
    DrawHelper::drawDashedLine(0, 0, 100, 0, 2);
    ASSERT_EQ(rec.batches.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE("dash " + std::to_string(i));
        // A dash of 10 and a gap of 2.5 make the step of 12.5. Dash 7 runs from 87.5 to 97.5, and
        // its gap ends exactly at 100.
        const float start = 12.5f * i, end = start + 10;
        expectQuad(rec.batches[i], {{start, -2, 0, 0}, {start, 2, 1, 0}, {end, 2, 1, 1}, {end, -2, 0, 1}});
    }
}

TEST_F(CorePrimitives, Segment3DBandFacesTheVectorAndRepeatsFiveTimesAcross) {
    DrawHelper::drawSegment3D(0, 0, 0, 10, 0, 0, 2, 0, 0, 1);
    const auto& b = only();
    ASSERT_EQ(b.vertices.size(), 4u);
    // (10,0,0) x (0,0,1) = (0,-10,0): the side points up the y-down screen.
    const float want[4][5] = {{0, -2, 0, 0, 0}, {0, 2, 0, 5, 0}, {10, 2, 0, 5, 1}, {10, -2, 0, 0, 1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(b.vertices[i].x, want[i][0], 1e-6);
        EXPECT_NEAR(b.vertices[i].y, want[i][1], 1e-6);
        EXPECT_NEAR(b.vertices[i].z, want[i][2], 1e-6);
        EXPECT_EQ(b.vertices[i].s, want[i][3]);
        EXPECT_EQ(b.vertices[i].t, want[i][4]);
    }
}

// The cross product of parallel vectors is zero and cannot be normalised. The band must lose its
// width and still have finite coordinates, z included.
TEST_F(CorePrimitives, Segment3DAlongItsOwnVectorCollapsesToTheLine) {
    DrawHelper::drawSegment3D(0, 0, 0, 0, 0, 10, 2, 0, 0, 1);
    for (const Vertex& v : only().vertices) {
        EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
        EXPECT_EQ(v.x, 0);
        EXPECT_EQ(v.y, 0);
    }
}

TEST_F(CorePrimitives, SquareFrameIsFourSidesThenFourCornerSquares) {
    DrawHelper::drawSquareFrame(0, 0, 100, 100, 7, 7, 0, 2);
    ASSERT_EQ(rec.batches.size(), 8u);
    // Each row is a start and an end point. The first three sides follow one another round the
    // square; the last starts again at the top left and runs down.
    const float sideEnds[4][4] = {{-50, -50, 50, -50}, {50, -50, 50, 50}, {50, 50, -50, 50}, {-50, -50, -50, 50}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE("side " + std::to_string(i));
        const auto& v = rec.batches[i].vertices;
        EXPECT_EQ(rec.batches[i].mode, GLenum(GL_QUADS));
        // The first two vertices lie on opposite sides of the segment's start, so their midpoint
        // is the start itself; the last two give the end in the same way.
        EXPECT_NEAR((v[0].x + v[1].x) / 2, sideEnds[i][0], 1e-4);
        EXPECT_NEAR((v[0].y + v[1].y) / 2, sideEnds[i][1], 1e-4);
        EXPECT_NEAR((v[2].x + v[3].x) / 2, sideEnds[i][2], 1e-4);
        EXPECT_NEAR((v[2].y + v[3].y) / 2, sideEnds[i][3], 1e-4);
    }
    const float corners[4][2] = {{-50, -50}, {50, -50}, {50, 50}, {-50, 50}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE("corner " + std::to_string(i));
        const auto& b = rec.batches[4 + i];
        EXPECT_EQ(b.mode, GLenum(GL_TRIANGLES));
        ASSERT_EQ(b.vertices.size(), 12u);
        // The limits start inside out, so the first vertex replaces all four.
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (const Vertex& v : b.vertices) {
            minX = std::min(minX, v.x);
            maxX = std::max(maxX, v.x);
            minY = std::min(minY, v.y);
            maxY = std::max(maxY, v.y);
        }
        // An axis-aligned 4 x 4 square centred on the corner.
        EXPECT_NEAR(minX, corners[i][0] - 2, 1e-4);
        EXPECT_NEAR(maxX, corners[i][0] + 2, 1e-4);
        EXPECT_NEAR(minY, corners[i][1] - 2, 1e-4);
        EXPECT_NEAR(maxY, corners[i][1] + 2, 1e-4);
    }
}

TEST_F(CorePrimitives, TexturedQuad3DGoesThroughItsCornersInOrder) {
    drawTexturedQuad3D(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12);
    const auto& b = only();
    ASSERT_EQ(b.vertices.size(), 4u);
    const float tex[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        // The arguments count from 1 to 12, three to a corner, so corner 2 is (7, 8, 9). With no
        // value repeated, any mix-up of corners or axes shows.
        EXPECT_EQ(b.vertices[i].x, 1 + 3 * i);
        EXPECT_EQ(b.vertices[i].y, 2 + 3 * i);
        EXPECT_EQ(b.vertices[i].z, 3 + 3 * i);
        EXPECT_EQ(b.vertices[i].s, tex[i][0]);
        EXPECT_EQ(b.vertices[i].t, tex[i][1]);
    }
}

}  // namespace
