// The pen on a real GL context: its ink and segment limits, what it leaves in the shared
// buffer (row 0 on top), and the colour its draw leaves set for the chapters that draw after it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "core/DrawHelper.h"
#include "core/Pen.h"
#include "render/core_pattern_support.h"

using corerender::takeGlError;
using corerender::startWindow;

namespace {

constexpr int testWindowWidth = 320, testWindowHeight = 200;
const ofColor strokeColour(200, 40, 40, 255);

class PenTest : public ::testing::Test {
protected:
    Pen1 pen;
    void SetUp() override {
        startWindow(testWindowWidth, testWindowHeight);
        ofEnableAlphaBlending();
    }
    // One frame of the pen at (x, y), as the chapter screens do it.
    void frameAt(float x, float y) {
        pen.moveTo(x, y);
        pen.update();
        pen.draw();
    }
    int inkedPixels() {
        ofPixels p;
        penFbo.readToPixels(p);
        int n = 0;
        for (int y = 0; y < p.getHeight(); ++y)
            for (int x = 0; x < p.getWidth(); ++x) n += p.getColor(x, y).a > 0;
        return n;
    }
};

TEST_F(PenTest, InkRunsOutAfterTheSegmentThatPassesIt) {
    struct Case {
        const char* name;
        float stepPerFrame;
        int frames;
        int expectedSegments;
        float expectedLength;
        bool stillDrawing;
    };
    const Case cases[] = {
        // The first active frame counts 1; then 30, 60, 90 and 120: the fourth passes the ink.
        {"fast", 30, 7, 5, 120, false},
        // Movements of 0.1 pixel or less add nothing: one segment every third frame, no ink lost.
        {"creeping", 0.04f, 10, 4, 0.36f, true},
        {"atRest", 0, 5, 1, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pen.setup(strokeColour, 100, 2, 100);
        pen.moveTo(20, 100);
        pen.start();
        for (int i = 0; i < c.frames; ++i) frameAt(20 + c.stepPerFrame * i, 100);
        EXPECT_EQ(pen.segments, c.expectedSegments);
        EXPECT_NEAR(pen.lengthDrawn, c.expectedLength, 1e-3);
        EXPECT_EQ(pen.drawing, c.stillDrawing);
    }
}

TEST_F(PenTest, DrawingDimsWhenTheInkIsGoneUnlessKeptFull) {
    for (bool keepFull : {false, true}) {
        pen.setup(strokeColour, 50, 2, 100);
        pen.moveTo(20, 100);
        pen.start();
        pen.keepFull = keepFull;
        for (int i = 0; i < 5; ++i) frameAt(20 + 30 * i, 100);
        ASSERT_GE(pen.lengthDrawn, pen.maxLength);
        // No tip once the ink is used: the last colour set is the tinted copy's.
        EXPECT_EQ(kit::currentColor(), ofColor(strokeColour.r, strokeColour.g, strokeColour.b, keepFull ? 255 : 100));
    }
}

TEST_F(PenTest, ColourLeftSetAfterDrawFollowsThePensState) {
    pen.setup(strokeColour, 1000, 2, 100);
    pen.tipColor.a = 180;
    pen.moveTo(50, 50);
    pen.start();
    frameAt(50, 50);
    EXPECT_EQ(kit::currentColor(), ofColor(255, 255, 255, 180)) << "active with ink: the tip's";
    pen.stop();
    pen.draw();
    EXPECT_EQ(kit::currentColor(), ofColor(0, 0, 0, 100)) << "stopped: the grey copy's";
}

TEST_F(PenTest, SegmentLimitStopsAddingAndShowing) {
    pen.setup(strokeColour, 1e9f, 2, 100);
    pen.moveTo(10, 10);
    pen.start();
    frameAt(10, 10);
    pen.segments = Pen1::maxSegments - 1;
    frameAt(20, 10);
    EXPECT_EQ(pen.segments, Pen1::maxSegments);
    EXPECT_FALSE(pen.drawing);
    EXPECT_EQ(kit::currentColor(), ofColor(0, 0, 0, 100));
    float before = pen.lengthDrawn;
    frameAt(40, 10);
    EXPECT_EQ(pen.segments, Pen1::maxSegments);
    EXPECT_EQ(pen.lengthDrawn, before);
}

TEST_F(PenTest, StrokesLandInTheBufferWhereTheyWereDrawnRowZeroOnTop) {
    pen.setup(strokeColour, 1000, 3, 100);
    pen.moveTo(40, 20);
    pen.start();
    for (int i = 0; i <= 10; ++i) frameAt(40 + 20 * float(i), 20);
    ofPixels p;
    penFbo.readToPixels(p);
    ASSERT_EQ(p.getWidth(), testWindowWidth);
    ASSERT_EQ(p.getHeight(), testWindowHeight);
    // White at the stroke alpha on transparent white.
    EXPECT_EQ(p.getColor(150, 20), ofColor(255, 255, 255, 255));
    EXPECT_EQ(p.getColor(150, testWindowHeight - 1 - 20).a, 0);
    EXPECT_EQ(p.getColor(150, 60), ofColor(255, 255, 255, 0));
    EXPECT_EQ(takeGlError(), GLenum(GL_NO_ERROR));
}

// The buffer is shown only where it holds ink: over any background the window must look as if
// the whole buffer had been laid over it, wherever the strokes went (across tiles, along the
// last partial row of tiles, right up to the buffer's edges).
TEST_F(PenTest, InkShowsAsIfTheWholeBufferWereLaidOver) {
    pen.setup(strokeColour, 1e6f, 3, 100);
    const float path[][2] = {{5, 5}, {40, 30}, {90, 31}, {150, 100}, {150, 190}, {250, 197}, {316, 197}, {316, 120}};
    pen.moveTo(path[0][0], path[0][1]);
    pen.start();
    for (const auto& p : path) frameAt(p[0], p[1]);
    pen.stop();

    auto show = [](const std::function<void()>& overlay) {
        ofFbo target;
        target.allocate(testWindowWidth, testWindowHeight, GL_RGBA, 4);
        target.begin();
        ofBackground(30, 60, 90, 255);
        overlay();
        target.end();
        ofPixels p;
        target.readToPixels(p);
        return p;
    };
    const ofPixels shown = show([&] { pen.draw(); });  // the grey copy of a stopped pen
    const ofPixels whole = show([] {
        ofSetColor(0, 0, 0, 100);
        penFbo.getTextureReference().bind();
        DrawHelper::drawRotatedQuad(testWindowWidth / 2.0f, testWindowHeight / 2.0f, float(testWindowWidth),
                                    float(testWindowHeight), 1, 1, 0);
        penFbo.getTextureReference().unbind();
    });
    int inked = 0, differing = 0;
    for (int y = 0; y < testWindowHeight; ++y)
        for (int x = 0; x < testWindowWidth; ++x) {
            const ofColor a = shown.getColor(x, y), b = whole.getColor(x, y);
            inked += b != ofColor(30, 60, 90, 255);
            differing += std::abs(a.r - b.r) > 1 || std::abs(a.g - b.g) > 1 || std::abs(a.b - b.b) > 1;
        }
    EXPECT_GT(inked, 1500) << "the strokes must show";
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(takeGlError(), GLenum(GL_NO_ERROR));
}

// A frame's update inks the stroke and counts the ink; its draw only shows the pen, so drawing one
// moment twice gives one picture and leaves the pen and its buffer as they were. In the frame its
// stroke begins, while it draws, and once its ink is gone.
TEST_F(PenTest, DrawingTwiceShowsOnePictureAndLeavesThePenAsItWas) {
    pen.setup(strokeColour, 100, 2, 100);
    pen.moveTo(20, 100);
    pen.start();
    auto drawn = [&] {
        ofFbo target;
        target.allocate(testWindowWidth, testWindowHeight, GL_RGBA, 4);
        target.begin();
        ofBackground(30, 60, 90, 255);
        pen.draw();
        target.end();
        ofPixels p;
        target.readToPixels(p);
        return p;
    };
    for (int frame = 0; frame < 7; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        pen.moveTo(20 + 30 * float(frame), 100);
        pen.update();
        const int segments = pen.segments;
        const float length = pen.lengthDrawn, lastX = pen.lastX;
        const bool drawing = pen.drawing;
        ofPixels ink;
        penFbo.readToPixels(ink);
        const ofPixels first = drawn(), second = drawn();
        EXPECT_TRUE(testsupport::samePixels(first, second));
        EXPECT_EQ(pen.segments, segments);
        EXPECT_EQ(pen.lengthDrawn, length);
        EXPECT_EQ(pen.lastX, lastX);
        EXPECT_EQ(pen.drawing, drawing);
        ofPixels inkAfter;
        penFbo.readToPixels(inkAfter);
        EXPECT_TRUE(testsupport::samePixels(ink, inkAfter)) << "the buffer's ink";
    }
    EXPECT_FALSE(pen.drawing) << "the ink ran out";
}

TEST_F(PenTest, HiddenStrokesUseInkAtTheSamePaceButDrawNothing) {
    pen.setup(strokeColour, 100, 2, 100);
    pen.hideStrokes = 1;
    pen.moveTo(20, 100);
    pen.start();
    for (int i = 0; i < 7; ++i) frameAt(20 + 30 * float(i), 100);
    EXPECT_EQ(pen.segments, 5);
    EXPECT_FLOAT_EQ(pen.lengthDrawn, 120);
    EXPECT_EQ(inkedPixels(), 0);
}

TEST_F(PenTest, StartingAnyPenClearsEveryPensDrawing) {
    Pen1 other;
    pen.setup(strokeColour, 1000, 2, 100);
    pen.moveTo(20, 100);
    pen.start();
    for (int i = 0; i < 4; ++i) frameAt(20 + 30 * float(i), 100);
    ASSERT_GT(inkedPixels(), 0);
    other.setup(strokeColour, 1000, 2, 100);
    other.moveTo(0, 0);
    EXPECT_EQ(inkedPixels(), 0);
}

TEST_F(PenTest, TipOnlyModeNeverInks) {
    pen.setup(strokeColour, 100, 2, 7);
    EXPECT_EQ(pen.mode, 100) << "any mode but 3 draws";
    pen.setup(strokeColour, 100, 2, Pen1::tipOnlyMode);
    pen.moveTo(20, 100);
    pen.start();
    for (int i = 0; i < 5; ++i) frameAt(20 + 30 * float(i), 100);
    EXPECT_EQ(pen.lengthDrawn, 0);
    EXPECT_EQ(pen.segments, 1);
    EXPECT_TRUE(pen.drawing);
}

}  // namespace
