// Slider layouts taken from the window and their drawings, recorded on a real context.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "core/DrawHelper.h"
#include "core/Sliders.h"
#include "core_gl_support.h"

namespace {

constexpr int testWindowWidth = 640, testWindowHeight = 360;

class CoreSliderDraw : public ::testing::Test {
protected:
    DrawRecording rec;
    void SetUp() override { coregl::start(1.0 / 60.0, testWindowWidth, testWindowHeight); }

    template <class Draw>
    void record(Draw draw) {
        rec.batches.clear();
        coregl::runFrame([&] {
            setDrawRecording(&rec);
            draw();
            setDrawRecording(nullptr);
        });
    }

    static float centreX(const DrawRecording::Batch& b) {
        float s = 0;
        for (const auto& v : b.vertices) s += v.x;
        return s / float(b.vertices.size());
    }
    static float height(const DrawRecording::Batch& b) {
        float lo = 1e9f, hi = -1e9f;
        for (const auto& v : b.vertices) {
            lo = std::min(lo, v.y);
            hi = std::max(hi, v.y);
        }
        return hi - lo;
    }
};

TEST_F(CoreSliderDraw, TwoHandleLayoutFollowsTheWindow) {
    TwoHandleSlider s;
    s.setup(10);
    EXPECT_FLOAT_EQ(s.grabHalfWidth, 0.028f * testWindowHeight);
    EXPECT_FLOAT_EQ(s.grabHalfHeight, 0.056f * testWindowHeight);
    EXPECT_FLOAT_EQ(s.y, 0.225f * testWindowHeight + 10);
    EXPECT_FLOAT_EQ(s.handle1X, testWindowWidth / 2);
    EXPECT_FLOAT_EQ(s.handle2X, testWindowWidth / 2 + 0.1f * testWindowHeight);
    EXPECT_FLOAT_EQ(s.handle1Y, s.y + s.grabHalfHeight / 2);
    // Not centred on W/2: 0.195 H to the left, 0.19 H to the right.
    EXPECT_NEAR(s.trackLeft, testWindowWidth / 2 - 0.195 * testWindowHeight, 1e-3);
    EXPECT_NEAR(s.trackRight, testWindowWidth / 2 + 0.19 * testWindowHeight, 1e-3);
    EXPECT_EQ(s.snapTolerance, 2);
}

TEST_F(CoreSliderDraw, TwoHandleCentredTicksSpreadToTheEndsGrowingOutwards) {
    TwoHandleSlider s;
    s.setup(0);
    record([&] { s.draw(1, -5); });
    // Track line, two caps, twelve ticks (the middle one twice), one handle.
    ASSERT_EQ(rec.batches.size(), 1u + 2u + 12u + 1u);
    std::map<int, float> tallestAt;  // tick x (rounded) -> height
    for (size_t i = 3; i < 15; ++i) {
        const int x = int(std::lround(centreX(rec.batches[i])));
        tallestAt[x] = std::max(tallestAt[x], height(rec.batches[i]));
    }
    EXPECT_EQ(tallestAt.size(), 11u);
    EXPECT_EQ(tallestAt.begin()->first, int(std::lround(s.trackLeft)));
    EXPECT_EQ(tallestAt.rbegin()->first, int(std::lround(s.trackRight)));
    EXPECT_NEAR(tallestAt.begin()->second, 0.017f * testWindowHeight, 1e-3);
    EXPECT_NEAR(tallestAt.rbegin()->second, 0.017f * testWindowHeight, 1e-3);
}

TEST_F(CoreSliderDraw, TwoHandleSecondHandleOnlyWhenAsked) {
    TwoHandleSlider s;
    s.setup(0);
    record([&] { s.draw(2, 0); });
    ASSERT_EQ(rec.batches.size(), 5u);
    EXPECT_NEAR(centreX(rec.batches[3]), s.handle1X, 1e-3);
    EXPECT_NEAR(centreX(rec.batches[4]), s.handle2X, 1e-3);
}

TEST_F(CoreSliderDraw, MultiHandleDrawsTrackCapsAndTicksThenTheCountedHandles) {
    MultiHandleSlider s;
    s.setup(320, 100, 100);
    EXPECT_FLOAT_EQ(s.grabHalfWidth, 0.03f * testWindowHeight);
    EXPECT_FLOAT_EQ(s.grabHalfHeight, 0.06f * testWindowHeight);
    EXPECT_EQ(s.colors[3], ofColor(195, 0, 0, 255));
    EXPECT_FLOAT_EQ(s.handles[7].x, testWindowWidth / 2);

    record([&] { s.draw(0, 4, false); });
    ASSERT_EQ(rec.batches.size(), 1u + 2u + 5u);
    // The track bar is 1.13 times the track and 0.002 W thick.
    float lo = 1e9f, hi = -1e9f;
    for (const auto& v : rec.batches[0].vertices) {
        lo = std::min(lo, v.x);
        hi = std::max(hi, v.x);
    }
    EXPECT_NEAR(hi - lo, 1.13f * 200, 1e-3);
    EXPECT_NEAR(height(rec.batches[0]), 0.002f * testWindowWidth, 1e-4);

    s.skipFirst = true;
    record([&] { s.draw(3, 0, true); });
    ASSERT_EQ(rec.batches.size(), 1u + 2u + 2u);  // handle 0 left out
}

// Where a multi-handle slider says its drawing reaches holds every vertex it draws: handles at
// the track's ends and off its middle, ticks either way, both cap sizes, the first handle left out.
TEST_F(CoreSliderDraw, MultiHandleReachHoldsWhatItDraws) {
    struct Case {
        const char* name;
        int handles, ticks;
        bool smallCaps, skipFirst;
        float handleShares[3];
    };
    const Case cases[] = {
        {"two handles at the ends", 2, 0, false, false, {0, 1, 0}},
        {"three handles, ticks", 3, 5, false, false, {0.2f, 0.5f, 0.9f}},
        {"centred ticks, small caps", 2, -5, true, false, {1, 0, 0}},
        {"the first left out", 3, 0, true, true, {0, 0.5f, 1}},
        {"no handles, ticks", 0, 10, false, false, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MultiHandleSlider s;
        s.setup(320, 100, 100);
        s.skipFirst = c.skipFirst;
        for (int i = 0; i < 3; ++i) s.handles[i].x = s.trackLeft + c.handleShares[i] * (s.trackRight - s.trackLeft);
        record([&] { s.draw(c.handles, c.ticks, c.smallCaps); });
        const FrameChange reach = s.reach(c.handles, c.ticks, c.smallCaps);
        ASSERT_FALSE(reach.whole);
        int vertices = 0, outside = 0;
        for (const auto& b : rec.batches)
            for (const auto& v : b.vertices) {
                ++vertices;
                // The box keeps a pixel to spare round the drawing for its soft edges.
                outside += v.x < float(reach.x0 + 1) || v.x > float(reach.x1 - 1) || v.y < float(reach.y0 + 1) ||
                                   v.y > float(reach.y1 - 1)
                               ? 1
                               : 0;
            }
        EXPECT_GT(vertices, 0);
        EXPECT_EQ(outside, 0);
    }
}

}  // namespace
