// The rotating-arm tracers: how many steps each sweep draws under its float or integer counter,
// the arm rates and argument order, the pre-roll and what each step emits.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/ArmCurve.h"
#include "core/DrawHelper.h"
#include "core/PatternRenderer.h"

namespace {

const ofColor inkColour(10, 20, 30, 200);

class ArmTracers : public ::testing::Test {
protected:
    DrawRecording rec;
    void SetUp() override { setDrawRecording(&rec); }
    void TearDown() override { setDrawRecording(nullptr); }

    // Segments are the 4-vertex quads; discs have 4 vertices per segment of their fan.
    int countBatches(size_t vertices) const {
        int n = 0;
        for (const auto& b : rec.batches) n += b.vertices.size() == vertices ? 1 : 0;
        return n;
    }
    // drawSegment(P, Q) puts P midway between its first two vertices and Q between the last two.
    ofVec2f segmentStart(size_t batch) const {
        const auto& v = rec.batches.at(batch).vertices;
        return {(v[0].x + v[1].x) / 2, (v[0].y + v[1].y) / 2};
    }
    ofVec2f segmentEnd(size_t batch) const {
        const auto& v = rec.batches.at(batch).vertices;
        return {(v[2].x + v[3].x) / 2, (v[2].y + v[3].y) / 2};
    }
};

TEST_F(ArmTracers, StepCountsFollowEachVariantsCounter) {
    enum Variant { Fine, Coarse, Smoothed };
    struct Case {
        Variant variant;
        int trim, stepDegrees, expectedSegments;
    };
    const Case cases[] = {
        // 0.1-degree steps on a float counter: single precision decides the odd ones.
        {Fine, -180, 0, 3600}, {Fine, -60, 0, 2400}, {Fine, 0, 0, 1800}, {Fine, 1, 0, 1790},
        {Fine, 65, 0, 1151},   {Fine, 179, 0, 10},   {Fine, 180, 0, 0},   {Fine, 250, 0, 0},
        {Coarse, -180, 0, 360}, {Coarse, 65, 0, 115}, {Coarse, 179, 0, 1}, {Coarse, 180, 0, 0},
        {Smoothed, -180, 9, 40}, {Smoothed, 0, 7, 26}, {Smoothed, 178, 9, 1}, {Smoothed, 180, 9, 0},
    };
    for (const Case& c : cases) {
        rec.batches.clear();
        if (c.variant == Fine)
            DrawHelper::traceArms(0, 0, inkColour, 1, 0, 2, 0, 50, c.trim, 3, 2, 1);
        else if (c.variant == Coarse)
            DrawHelper::traceArmsCoarse(0, 0, inkColour, 1, 0, 2, 0, 50, c.trim, 3, 2, 1);
        else
            DrawHelper::traceArmsSmoothed(c.stepDegrees, 0, 0, inkColour, 1, 0, 2, 0, 50, c.trim, 3, 2, 1);
        EXPECT_EQ(countBatches(4), c.expectedSegments) << "variant " << c.variant << " trim " << c.trim;
        EXPECT_EQ(countBatches(8 * 4), c.variant == Fine ? c.expectedSegments : 0) << "discs, trim " << c.trim;
    }
}

TEST_F(ArmTracers, VectorTracerDrawsFiveTurnsOfSegmentsAndDiscs) {
    PatternRenderer::traceVectorArms(0, 0, inkColour, 1, 0, 3.2f, 0, 50, {3, 0}, {0, 2}, {1, 1});
    EXPECT_EQ(countBatches(4), 1800);
    EXPECT_EQ(countBatches(16 * 4), 1800);
}

// The closed form of the curve: arm 1 at a, arm 2 at (1 - turn2) a, arm 3 at (1 - turn2 + turn3) a.
ofVec2f closedForm(float degrees, float turn3, float turn2, const float lengths[3], float k, float start) {
    const double rates[3] = {1, 1 - turn2, 1 - turn2 + turn3};
    ofVec2f p;
    for (int i = 0; i < 3; ++i) {
        double a = (start + rates[i] * degrees) * M_PI / 180;
        p += ofVec2f(float(std::cos(a)), float(std::sin(a))) * (k * lengths[i]);
    }
    return p;
}

TEST_F(ArmTracers, ArmsTurnAtTheirOwnRatesInArgumentOrderTurn3ThenTurn2) {
    // turn3 = 5, turn2 = 2: rates 1, -1 and 4 degrees per degree of arm 1.
    const float lengths[3] = {1, 1, 1};
    DrawHelper::traceArmsCoarse(100, 50, inkColour, 1, 5, 2, 0, 30, -180, 1, 1, 1);
    ASSERT_EQ(rec.batches.size(), 360u);
    for (size_t step : {0u, 1u, 2u, 89u, 359u}) {
        ofVec2f expected = ofVec2f(100, 50) + closedForm(float(step + 1), 5, 2, lengths, 10, 0);
        ofVec2f actual = segmentStart(step);
        EXPECT_NEAR(actual.x, expected.x, 2e-3) << "step " << step;
        EXPECT_NEAR(actual.y, expected.y, 2e-3) << "step " << step;
    }
    // Each segment runs back to where the previous step ended.
    EXPECT_NEAR(segmentEnd(1).x, segmentStart(0).x, 1e-4);
    EXPECT_NEAR(segmentEnd(0).x, 130, 1e-4);
}

TEST_F(ArmTracers, PreRollTurnsOneDegreeAStepBeforeTheSweep) {
    // trim 65: 32 degrees of pre-roll, whatever the drawing step.
    const float lengths[3] = {2, -1, 1};
    DrawHelper::traceArmsSmoothed(9, 0, 0, inkColour, 1, 3, 2, 30, 40, 65, 2, -1, 1);
    // The first stroke ends 80 % of the way from the pre-rolled point to the first step.
    ofVec2f before = closedForm(32, 3, 2, lengths, 10, 30);
    ofVec2f after = closedForm(41, 3, 2, lengths, 10, 30);
    ofVec2f stroke0 = segmentStart(0), stroke1 = segmentEnd(0);
    EXPECT_NEAR(stroke0.x, after.x, 2e-3);
    EXPECT_NEAR(stroke0.y, after.y, 2e-3);
    EXPECT_NEAR(stroke1.x, (before * 0.8f + after * 0.2f).x, 2e-3);
    EXPECT_NEAR(stroke1.y, (before * 0.8f + after * 0.2f).y, 2e-3);
}

TEST_F(ArmTracers, RatesOfOneAndZeroTraceACircleOfTheFirstArm) {
    DrawHelper::traceArmsCoarse(0, 0, inkColour, 1, 0, 1, 0, 60, -180, 4, 1, 1);
    // k = 10: arm 1 is 40 long; arms 2 and 3 stay at (20, 0).
    for (size_t i = 0; i < rec.batches.size(); i += 37) {
        ofVec2f p = segmentStart(i) - ofVec2f(20, 0);
        EXPECT_NEAR(p.length(), 40, 2e-3) << "step " << i;
    }
}

TEST_F(ArmTracers, NegativeLengthStartsItsArmTheOtherWay) {
    // Arms 3 and -1 at start angle 90: the point starts at (0, 20) and arm 1 turns a degree.
    DrawHelper::traceArmsCoarse(0, 0, inkColour, 1, 0, 1, 90, 40, -180, 3, -1, 0);
    EXPECT_NEAR(segmentEnd(0).x, 0, 1e-4);
    EXPECT_NEAR(segmentEnd(0).y, 20, 1e-4);
}

TEST_F(ArmTracers, SweepCountersOnTheSharedCore) {
    struct Case {
        ArmSweep sweep;
        int trim, stepDegrees, expected;
    };
    const Case cases[] = {
        {ArmSweep::Tenths, 65, 0, 1151}, {ArmSweep::Degrees, -180, 0, 360}, {ArmSweep::IntegerPart, 0, 4, 45},
        {ArmSweep::IntegerPart, -180, 9, 40}, {ArmSweep::IntegerPart, 175, 9, 1}, {ArmSweep::Tenths, 180, 0, 0},
    };
    for (const Case& c : cases) {
        ArmChain chain = ArmChain::numberArms(0, 0, 0, 2, 0, 10, 1, 1, 1);
        int visited = 0;
        int steps = sweepArms(chain, c.trim, c.sweep, c.stepDegrees, [&](ofVec2f, ofVec2f) { ++visited; });
        EXPECT_EQ(steps, c.expected) << "trim " << c.trim;
        EXPECT_EQ(visited, steps);
    }
}

}  // namespace
