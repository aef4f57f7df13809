// The dashed hint tracer, whose dash lengths come from the window height.
#include <gtest/gtest.h>

#include <cmath>

#include "core/DrawHelper.h"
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

}  // namespace
