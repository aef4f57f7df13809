// Chapter 3's reveals without a window: the string-art crossings of level 4 and its mirror
// image, and level 7's fill channels, whose triangles are recorded instead of drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "chapters/Chapter3Reveals.h"
#include "core/DrawHelper.h"

namespace {

constexpr float W = 1280, H = 720;

// Line i joins (W/2 + s - i e, H/2 - s) on the square's top edge to (W/2 + s, H/2 + s - i e).
float lineSide(int i, ofVec3f p) {
    const float s = 0.2f * H, e = 0.4f * H / 14;
    const ofVec2f a(W / 2 + s - i * e, H / 2 - s), b(W / 2 + s, H / 2 + s - i * e);
    const ofVec2f d = b - a;
    return (d.x * (p.y - a.y) - d.y * (p.x - a.x)) / d.length();
}

TEST(Chapter3Grid, RowsHoldEachLinesCrossingsInOrder) {
    Chapter3Grid grid;
    grid.build(W, H);
    for (int i = 0; i < Chapter3Grid::lineCount; ++i) {
        for (int k = 0; k < Chapter3Grid::lineCount - 1; ++k) {
            const int j = k < i ? k : k + 1;
            const ofVec3f& p = grid.points[i][k];
            SCOPED_TRACE("row " + std::to_string(i) + ", column " + std::to_string(k));
            EXPECT_NEAR(lineSide(i, p), 0, 0.01f);
            EXPECT_NEAR(lineSide(j, p), 0, 0.01f);
            EXPECT_EQ(p.z, 0);
        }
        for (int k = Chapter3Grid::lineCount - 1; k < Chapter3Grid::side; ++k) EXPECT_EQ(grid.points[i][k].x, 0);
    }
    // Line 0 is the square's right edge, line 14 its top edge.
    for (int k = 0; k < 14; ++k) {
        EXPECT_NEAR(grid.points[0][k].x, W / 2 + 0.2f * H, 0.01f);
        EXPECT_NEAR(grid.points[14][k].y, H / 2 - 0.2f * H, 0.01f);
    }
    for (int i = Chapter3Grid::lineCount; i < Chapter3Grid::side; ++i) EXPECT_EQ(grid.points[i][0].x, 0);
}

// After a pick on the lower-left side the tiles follow that side's fan into the lower-left
// corner: the crossing of lines 0 and 1 moves from near the lower-right corner of the square
// to near its upper-left one.
TEST(Chapter3Grid, MirrorTurnsTheTableAboutTheCentre) {
    Chapter3Grid grid;
    grid.build(W, H);
    const Chapter3Grid before = grid;
    grid.mirror(W, H);
    EXPECT_GT(before.points[0][0].y, H / 2 + 0.15f * H);
    EXPECT_LT(grid.points[0][0].x, W / 2 - 0.15f * H);
    EXPECT_LT(grid.points[0][0].y, H / 2 - 0.15f * H);
    for (int i = 0; i < Chapter3Grid::lineCount; ++i)
        for (int k = 0; k < Chapter3Grid::lineCount - 1; ++k) {
            EXPECT_FLOAT_EQ(grid.points[i][k].x, W - before.points[i][k].x);
            EXPECT_FLOAT_EQ(grid.points[i][k].y, H - before.points[i][k].y);
        }
}

// ---- level 7's fill channels --------------------------------------------------------------

class Chapter3FillChannels : public ::testing::Test {
protected:
    DrawRecording recording;
    Chapter3FillChannel channel;
    const ofVec2f centre{640, 400};
    static constexpr float dt = 1.0f / 60;

    void SetUp() override { setDrawRecording(&recording); }
    void TearDown() override { setDrawRecording(nullptr); }

    // A point running round a circle of radius r, one turn in `seconds`, for `frames` frames.
    int runCircle(float r, float seconds, int frames) {
        const size_t before = recording.batches.size();
        for (int i = 0; i < frames; ++i) {
            const double a = 2 * M_PI * i * dt / seconds;
            channel.run({centre.x + r * float(std::cos(a)), centre.y + r * float(std::sin(a))}, centre, dt);
        }
        return int(recording.batches.size() - before);
    }
};

// It "closes" after a second with a triangle of no area: nothing shows.
TEST_F(Chapter3FillChannels, StillPointDrawsNothing) {
    for (int i = 0; i < 180; ++i) channel.run({700.0f + 0.4f * float(i % 2), 300}, centre, dt);
    EXPECT_TRUE(channel.closed);
    for (const auto& b : recording.batches) {
        ASSERT_EQ(b.vertices.size(), 4u);
        const auto& v = b.vertices;
        const float area = (v[1].x - v[0].x) * (v[3].y - v[0].y) - (v[1].y - v[0].y) * (v[3].x - v[0].x);
        EXPECT_EQ(area, 0);
    }
}

// Triangles from the centre, one a frame, each from the new point back to the previous one.
TEST_F(Chapter3FillChannels, FanClosesAfterASecondBackAtItsStart) {
    const int frames = 2 * 60 + 1;  // two seconds a turn
    EXPECT_EQ(runCircle(100, 2, frames), frames - 1);
    EXPECT_TRUE(channel.closed);
    const auto& last = recording.batches.back().vertices;
    ASSERT_EQ(last.size(), 4u);
    EXPECT_EQ(last[0].x, centre.x);
    EXPECT_EQ(last[0].y, centre.y);
    EXPECT_NEAR(last[1].x, centre.x + 100, 0.01f);  // back to the start
    // Closed: the curve may go round again without adding a layer.
    EXPECT_EQ(runCircle(100, 2, 200), 0);
}

TEST_F(Chapter3FillChannels, CurveBackWithinItsFirstSecondDoesNotClose) {
    // Half a second a turn: at its start again after 0.5 s, yet it keeps painting until 1 s.
    EXPECT_EQ(runCircle(100, 0.5f, 59), 58);
    EXPECT_FALSE(channel.closed);
    runCircle(100, 0.5f, 40);
    EXPECT_TRUE(channel.closed);
}

}  // namespace
