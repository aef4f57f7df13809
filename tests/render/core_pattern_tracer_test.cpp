// The dashed hint tracer, whose dash lengths come from the window height, the batch the long
// strokes are sent in, and the band the pattern builders draw in place of the fine tracers'
// step-by-step discs and segments.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "core/ArmCurve.h"
#include "core/DrawHelper.h"
#include "core/PatternRenderer.h"
#include "render/core_pattern_support.h"

using corerender::startWindow;

namespace {

constexpr int testWindowWidth = 1000, testWindowHeight = 500;

TEST(DashedArmTracer, DashesTheSweptPointsAtWindowScaledLengths) {
    startWindow(testWindowWidth, testWindowHeight);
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
        EXPECT_NEAR(thickness, 2 * 0.0025f * testWindowHeight, 1e-3);
        drawn += std::hypot((b.vertices[0].x + b.vertices[1].x - b.vertices[2].x - b.vertices[3].x) / 2,
                            (b.vertices[0].y + b.vertices[1].y - b.vertices[2].y - b.vertices[3].y) / 2);
    }
    // The polyline from the first step's point runs 178 degrees of the circle; dashes of
    // 0.011 H and gaps of 0.002 H cover 11/13 of it, give or take the last dash.
    const float path = 178 * float(M_PI) / 180 * 100;
    EXPECT_NEAR(drawn, path * 11 / 13, 0.011f * testWindowHeight);
}

TEST(DashedArmTracer, AnEmptySweepLeavesTheColourAsItWas) {
    startWindow(testWindowWidth, testWindowHeight);
    ofSetColor(1, 2, 3, 4);
    DrawRecording rec;
    setDrawRecording(&rec);
    DrawHelper::traceArmsDashed(2, 500, 250, ofColor(117, 155, 0, 255), 1, 0, 1, 0, 100, 180, 1, 0, 0);
    setDrawRecording(nullptr);
    EXPECT_TRUE(rec.batches.empty());
    EXPECT_EQ(kit::currentColor(), ofColor(1, 2, 3, 4));
}

// A batch sends what the same primitives drawn one by one would draw, each in the colour set
// when it was drawn, and leaves the colour and texture coordinate as they would be left; a
// batch opened inside another joins it.
TEST(DrawBatch, DrawsWhatThePrimitivesDrawnAloneWould) {
    startWindow(testWindowWidth, testWindowHeight);
    auto strokes = [] {
        ofSetColor(200, 30, 30, 255);
        DrawHelper::drawSegment(20, 20, 180, 90, 6);
        DrawHelper::drawDisc(180, 90, 6, 8);
        ofSetColor(30, 200, 60, 128);  // blended over the red where they cross
        DrawHelper::drawQuad(100, 60, 60, 80, 1, 1);
        ofSetColor(20, 40, 250, 255);
        DrawHelper::drawDisc3D(60, 100, 0, 15, 6, 0, 0, 1, 10);
        DrawHelper::drawSquareFrame(150, 40, 40, 30, 1, 1, 20, 2);
    };
    struct Drawn {
        ofPixels pixels;
        ofColor colour;
        float s = 0, t = 0;
    };
    auto render = [&](int batches) {
        ofFbo target;
        target.allocate(200, 120, GL_RGBA, 0);
        target.begin();
        ofBackground(0, 0, 0, 0);
        if (batches == 0) {
            strokes();
        } else {
            DrawBatch outer;
            if (batches == 2) {
                DrawBatch inner;
                strokes();
            } else {
                strokes();
            }
        }
        Drawn d;
        d.colour = kit::currentColor();
        float current[4] = {};
        glGetFloatv(GL_CURRENT_TEXTURE_COORDS, current);
        d.s = current[0];
        d.t = current[1];
        target.end();
        target.readToPixels(d.pixels);
        return d;
    };
    const Drawn alone = render(0);
    for (int batches : {1, 2}) {
        SCOPED_TRACE(batches == 1 ? "one batch" : "a batch inside a batch");
        const Drawn batched = render(batches);
        int differing = 0, drawn = 0;
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 200; ++x) {
                const ofColor a = alone.pixels.getColor(x, y), b = batched.pixels.getColor(x, y);
                drawn += a.a > 0;
                differing += std::abs(a.r - b.r) > 1 || std::abs(a.g - b.g) > 1 || std::abs(a.b - b.b) > 1 ||
                             std::abs(a.a - b.a) > 1;
            }
        EXPECT_GT(drawn, 3000);
        EXPECT_EQ(differing, 0);
        EXPECT_EQ(batched.colour, alone.colour);
        EXPECT_EQ(batched.s, alone.s);
        EXPECT_EQ(batched.t, alone.t);
    }
    EXPECT_EQ(alone.colour, ofColor(20, 40, 250, 255));
    EXPECT_EQ(corerender::takeGlError(), GLenum(GL_NO_ERROR));
}

// The builders' band must cover what the step-by-step tracer covers, pixel for pixel but for
// a sample at its edges: no gaps between steps, no spikes at cusps, the same width.
TEST(ArmBand, CoversWhatTheStepByStepTracerCovers) {
    startWindow(testWindowWidth, testWindowHeight);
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
