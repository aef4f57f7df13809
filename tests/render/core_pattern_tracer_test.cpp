// The dashed hint tracer, whose dash lengths come from the window height, and the band the
// pattern builders draw in place of the fine tracers' step-by-step discs and segments.
#include <gtest/gtest.h>

#include <cmath>

#include "core/ArmCurve.h"
#include "core/DrawHelper.h"
#include "core/PatternRenderer.h"
#include "render/core_pattern_support.h"

using corerender::startWindow;

namespace {

constexpr int kW = 1000, kH = 500;

TEST(DashedArmTracer, DashesTheSweptPointsAtWindowScaledLengths) {
    startWindow(kW, kH);
    DrawRecording rec;
    setDrawRecording(&rec);
    // Arm 1 alone: a circle of radius 100; trim 0 sweeps half of it, 90 points 2 degrees apart.
    DrawHelper::traceArmsDashed(2, 500, 250, ofColor(117, 155, 0, 255), 1, 0, 1, 0, 100, 0, 1, 0, 0);
    setDrawRecording(nullptr);
    EXPECT_EQ(kit::currentColor(), ofColor(117, 155, 0, 255));
    float drawn = 0;
    for (const auto& b : rec.batches) {
        ASSERT_EQ(b.vertices.size(), 4u);
        // Each piece is 2 x 0.0025 H thick.
        float thickness = std::hypot(b.vertices[0].x - b.vertices[1].x, b.vertices[0].y - b.vertices[1].y);
        EXPECT_NEAR(thickness, 2 * 0.0025f * kH, 1e-3);
        drawn += std::hypot((b.vertices[0].x + b.vertices[1].x - b.vertices[2].x - b.vertices[3].x) / 2,
                            (b.vertices[0].y + b.vertices[1].y - b.vertices[2].y - b.vertices[3].y) / 2);
    }
    // The polyline from the first step's point runs 178 degrees of the circle; dashes of
    // 0.011 H and gaps of 0.002 H cover 11/13 of it, give or take the last dash.
    const float path = 178 * float(M_PI) / 180 * 100;
    EXPECT_NEAR(drawn, path * 11 / 13, 0.011f * kH);
}

TEST(DashedArmTracer, AnEmptySweepLeavesTheColourAsItWas) {
    startWindow(kW, kH);
    ofSetColor(1, 2, 3, 4);
    DrawRecording rec;
    setDrawRecording(&rec);
    DrawHelper::traceArmsDashed(2, 500, 250, ofColor(117, 155, 0, 255), 1, 0, 1, 0, 100, 180, 1, 0, 0);
    setDrawRecording(nullptr);
    EXPECT_TRUE(rec.batches.empty());
    EXPECT_EQ(kit::currentColor(), ofColor(1, 2, 3, 4));
}

// The builders' band must cover what the step-by-step tracer covers, pixel for pixel but for
// a sample at its edges: no gaps between steps, no spikes at cusps, the same width.
TEST(ArmBand, CoversWhatTheStepByStepTracerCovers) {
    startWindow(kW, kH);
    struct Case {
        const char* name;
        bool vector;
        float turn3, turn2, halfWidth;
    };
    const Case cases[] = {
        {"cusps and loops, mask width", false, 12, 4, 9},
        {"tight rates", false, -32, 8, 9},
        {"thin outline", false, 16, 4, 1},
        {"vector arms", true, -12, -4, 11},
    };
    constexpr int side = 400;
    const ofVec2f vectors[3] = {{3, 0}, {2, 1}, {1, -1}};
    auto render = [&](const Case& c, bool band) {
        ofFbo target;
        target.allocate(side, side, GL_RGBA, 4);
        target.begin();
        ofBackground(0, 0, 0, 0);
        const ofColor white(255, 255, 255, 255);
        if (c.vector) {
            ArmChain chain = ArmChain::vectorArms(200, 200, c.turn3, c.turn2, 0, 180, vectors[0], vectors[1], vectors[2]);
            if (band) {
                ofSetColor(white);
                strokeArmCurve(vectorArmPoints(chain), c.halfWidth, 16);
            } else {
                PatternRenderer::traceVectorArms(200, 200, white, c.halfWidth, c.turn3, c.turn2, 0, 180, vectors[0],
                                                 vectors[1], vectors[2]);
            }
        } else if (band) {
            ofSetColor(white);
            ArmChain chain = ArmChain::numberArms(200, 200, c.turn3, c.turn2, 0, 180, 3, 2, 1);
            strokeArmCurve(sweptArmPoints(chain, -180, ArmSweep::Tenths, 0), c.halfWidth, 8);
        } else {
            DrawHelper::traceArms(200, 200, white, c.halfWidth, c.turn3, c.turn2, 0, 180, -180, 3, 2, 1);
        }
        target.end();
        ofPixels p;
        target.readToPixels(p);
        return p;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ofPixels steps = render(c, false), band = render(c, true);
        long stepAlpha = 0, bandAlpha = 0;
        int covered = 0, apart = 0;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const int a = steps.getColor(x, y).a, b = band.getColor(x, y).a;
                stepAlpha += a;
                bandAlpha += b;
                covered += a > 0;
                apart += std::abs(a - b) > 128;  // more than two of the four samples
            }
        ASSERT_GT(covered, 1000);
        EXPECT_NEAR(double(bandAlpha), double(stepAlpha), 0.01 * double(stepAlpha));
        EXPECT_LE(apart, covered / 200);
    }
    EXPECT_EQ(corerender::takeGlError(), GLenum(GL_NO_ERROR));
}

}  // namespace
