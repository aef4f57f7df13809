// Chapter 3 on a real GL context: the area fill's buffer keeps every faint layer in float, and
// the pass that paints it leaves nothing of its blending behind for what is drawn next. Also the
// level drawing that binds pictures, with its geometry recorded rather than drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "chapters/Chapter3Levels.h"
#include "chapters/Chapter3Reveals.h"
#include "core/DrawHelper.h"
#include "core/Pen.h"
#include "render/core_pattern_support.h"

using corerender::startWindow;
using corerender::takeGlError;

namespace {

constexpr int windowW = 96, windowH = 64;

// One layer over the whole buffer, as one channel's triangle would paint it.
void paintLayer(Chapter3Fill& fill) {
    fill.beginPass();
    drawTexturedQuad3D(0, 0, 0, windowW, 0, 0, windowW, windowH, 0, 0, windowH, 0);
    fill.endPass();
}

class Chapter3FillRender : public ::testing::Test {
protected:
    void SetUp() override { startWindow(windowW, windowH); }
};

// After n layers of alpha 50/255 the buffer holds 1 - (1 - 50/255)^n, and its red (cleared to
// white, painted green) (1 - 50/255)^n: an 8-bit buffer would be off by up to half a 1/255 step.
TEST_F(Chapter3FillRender, LayersAccumulateInFloat) {
    Chapter3Fill fill;
    fill.allocate(windowW, windowH);
    ASSERT_TRUE(fill.buffer.isAllocated());
    std::vector<float> rgba;
    fill.buffer.readToFloats(rgba);
    ASSERT_EQ(rgba.size(), size_t(windowW * windowH * 4));
    EXPECT_EQ(rgba[0], 1.0f);
    EXPECT_EQ(rgba[3], 0.0f);

    const double alpha = 50.0 / 255.0;
    for (int n = 1; n <= 30; ++n) {
        paintLayer(fill);
        fill.buffer.readToFloats(rgba);
        const double remaining = std::pow(1 - alpha, n);
        SCOPED_TRACE("layer " + std::to_string(n));
        for (size_t pixel : {size_t(0), size_t(windowW * windowH / 2 + windowW / 3), size_t(windowW * windowH - 1)}) {
            EXPECT_NEAR(rgba[4 * pixel + 3], 1 - remaining, 1e-4);
            EXPECT_NEAR(rgba[4 * pixel + 0], remaining, 1e-4);
            EXPECT_NEAR(rgba[4 * pixel + 1], 1.0, 1e-4);
        }
    }
    EXPECT_EQ(takeGlError(), GLenum(GL_NO_ERROR));
}

// What the screen draws after the fill: a translucent stroke into a cleared buffer must get the
// plain alpha (alpha x alpha), not the fill's accumulating one (alpha alone).
TEST_F(Chapter3FillRender, DrawingAfterThePassBlendsPlainly) {
    struct After {
        const char* name;
        std::function<int()> drawAndReadAlpha;  // 0 to 255
        int plain;
    };
    ofFbo fresh;
    fresh.allocate(windowW, windowH);
    Pen1 pen;
    const After afters[] = {
        {"translucent quad",
         [&] {
             fresh.begin();
             ofBackground(0, 0);
             ofSetColor(255, 255, 255, 128);
             DrawHelper::drawQuad(windowW / 2, windowH / 2, windowW, windowH, 1, 1);
             fresh.end();
             ofPixels p;
             fresh.readToPixels(p);
             return int(p.getColor(windowW / 2, windowH / 2).a);
         },
         64},
        // The pen, the first thing drawn after the pass: its strokes at the level's alpha.
        {"pen stroke",
         [&] {
             pen.setup(ofColor(0, 0, 0, 100), 1000, 3, 0);
             pen.strokeColor.a = 100;
             pen.moveTo(10, windowH / 2);
             pen.start();
             pen.update();
             pen.moveTo(windowW - 10, windowH / 2);
             pen.update();
             ofPixels p;
             penFbo.readToPixels(p);
             return int(p.getColor(windowW / 2, windowH / 2).a);
         },
         39},
    };
    Chapter3Fill fill;
    fill.allocate(windowW, windowH);
    for (const After& after : afters) {
        SCOPED_TRACE(after.name);
        paintLayer(fill);
        EXPECT_NEAR(after.drawAndReadAlpha(), after.plain, 1);
        // And on the next frame, after the kit's own frame set-up.
        kit::harness::step(1);
        paintLayer(fill);
        kit::harness::step(1);
        EXPECT_NEAR(after.drawAndReadAlpha(), after.plain, 1);
    }
    EXPECT_EQ(takeGlError(), GLenum(GL_NO_ERROR));
}

class Chapter3Drawing : public ::testing::Test {
protected:
    DrawRecording recording;
    Pen1 pen;
    Sphere probes[chapter3ProbeCount];
    void SetUp() override { startWindow(windowW, windowH); }
    void TearDown() override { setDrawRecording(nullptr); }

    Chapter3Frame frame(float runningClock) {
        Chapter3Frame f;
        f.W = windowW;
        f.H = windowH;
        f.dt = 1.0f / 60;
        f.runningClock = runningClock;
        f.pen = &pen;
        f.probes = probes;
        return f;
    }
};

TEST_F(Chapter3Drawing, PolygonBeadsSitOnAVertexAtWholeParameters) {
    setDrawRecording(&recording);
    buildChapter3Bodies(3, windowW, windowH);
    const Chapter3Level& level = chapter3Level(3);
    const ofVec2f centre(windowW / 2, 0.575f * windowH);
    for (int a : {3, 4, 7, 15}) {
        const float R = float(0.065 * windowH / std::sin(M_PI / a));
        for (int k = 1; k <= 3; ++k) {
            // tau at which bead a has run exactly k edges past the running clock's zero.
            const float rate = chapter3BeadParameter(a, 1);
            level.move(frame(float(k) / rate));
            SCOPED_TRACE("a " + std::to_string(a) + ", k " + std::to_string(k));
            EXPECT_NEAR(ofVec2f(chapter3Beads[a].x, chapter3Beads[a].y).distance(centre), R, 0.01f * windowH);
        }
    }
}

// Tiles: one cell between each pair of neighbouring lines, rows 1, 3, ... 13 all blue, rows 2,
// 4, ... 12 alternating, yellow where m is even. A stand-in table puts P(r, m) on a pixel
// lattice, so cell (r, m) is the square whose far corner is P(r, m).
TEST_F(Chapter3Drawing, EveryTileCellOnceInItsColour) {
    setDrawRecording(nullptr);
    constexpr int cell = 4;
    Chapter3Grid grid;
    for (int r = 0; r < Chapter3Grid::side; ++r)
        for (int m = 0; m < Chapter3Grid::side; ++m) grid.points[r][m] = ofVec3f(float(m * cell), float(r * cell), 0);
    ofFbo target;
    target.allocate(14 * cell, 14 * cell);
    target.begin();
    ofBackground(0, 0);
    ofImage noTile;
    drawChapter3Tiles(grid, noTile, 1);
    target.end();
    ofPixels p;
    target.readToPixels(p);
    const ofColor blue(0, 60, 220), yellow(255, 255, 0), none(0, 0, 0, 0);
    for (int r = 1; r <= 13; ++r)
        for (int m = 1; m <= 13; ++m) {
            const ofColor expected = m < r ? none : (r % 2 == 1 || m % 2 == 1) ? blue : yellow;
            EXPECT_EQ(p.getColor((m - 1) * cell + cell / 2, (r - 1) * cell + cell / 2), expected)
                << "row " << r << ", column " << m;
        }
    EXPECT_EQ(takeGlError(), GLenum(GL_NO_ERROR));
}

}  // namespace
