// Slider input handling, one update per frame at the kit's default frame time of 1/60 s,
// with the mouse written straight into the input record.
#include <gtest/gtest.h>

#include <string>

#include "core/InputState.h"
#include "core/Sliders.h"
#include "kit/of.h"

namespace {

// Drives the two slider types frame by frame: each test places the mouse, calls an update, and
// reads back handle positions and values. An update first looks for a press edge over a handle,
// then moves the grabbed handle, and derives the values from the positions. Since the edge depends
// on the button state of the previous update, the order of pointer and update calls matters. The
// sliders read the mouse from the shared input record, and the fixture rebuilds both sliders and
// releases the button; tests call SetUp again wherever a new case needs that clean start.
constexpr float trackLeftX = 100, trackRightX = 300;  // a 200 px track
constexpr float handleY = 50;
constexpr double frameDt = 1.0 / 60.0;

void pointer(float x, float y, bool down) {
    InputState& in = getInputState();
    in.mouseX = x;
    in.mouseY = y;
    in.mouseXInt = int(x);
    in.mouseYInt = int(y);
    in.leftDown = down;
}

// Inverse of the slider's value: 0.25 gives 100 + 0.25 * 200 = 150 px.
float atValue(float v) { return trackLeftX + v * (trackRightX - trackLeftX); }

class CoreSliders : public ::testing::Test {
protected:
    TwoHandleSlider two;
    MultiHandleSlider multi;

    void SetUp() override {
        ASSERT_DOUBLE_EQ(ofGetLastFrameTime(), frameDt) << "the tests assume the kit's default frame time";
        // A new object also drops the remembered button state and any running drag, which matters
        // when SetUp is called in the middle of a test.
        two = TwoHandleSlider();
        multi = MultiHandleSlider();
        pointer(0, 0, false);
        two.grabbed = 0;
        two.grabOffset = 0;

        two.trackLeft = trackLeftX;
        two.trackRight = trackRightX;
        // With a half width of 10 the handles reach over 190 to 210 and 240 to 260, so a press can
        // hit only one of them unless a test moves them together.
        two.handle1X = 200;
        two.handle2X = 250;
        two.handle1Y = two.handle2Y = handleY;
        two.grabHalfWidth = 10;
        two.grabHalfHeight = 20;
        two.snapTolerance = 2;

        multi.trackLeft = trackLeftX;
        multi.trackRight = trackRightX;
        multi.grabHalfWidth = 10;
        multi.grabHalfHeight = 20;
        // All handles lie on one spot, so a press at 200 is over each counted handle and the
        // overlap rule decides which is taken.
        for (auto& h : multi.handles) h = ofVec2f(200, handleY);
    }

    // Press on (x, y) in one update, then hold at (toX, y) for the next.
    void dragTwo(float x, float toX, int handles, int steps) {
        // The first update sees the press edge and takes the handle; the second one carries it.
        // Pressing on the handle's centre keeps the grab offset at zero.
        pointer(x, handleY, true);
        two.update(handles, steps);
        pointer(toX, handleY, true);
        two.update(handles, steps);
    }
};

TEST_F(CoreSliders, TwoHandleDragClosesFiveTimesTheDistancePerSecondUpToFiveHundredPixels) {
    // Worked at 1/60 s: 30 px away gives 150 px/s, so 2.5 px; 600 px away would give 3000 px/s, is
    // capped at 500, and moves about 8.33 px. The speed factor scales the cap too, giving about
    // 16.67 px for a factor of 2.
    struct Case {
        float mouseOffset, speedFactor, moved;
    } cases[] = {
        {600, 1, float(500 * frameDt)}, {30, 1, float(5 * frameDt * 30)}, {-600, 1, float(-500 * frameDt)},
        {600, 2, float(1000 * frameDt)}, {-30, 1, float(-5 * frameDt * 30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mouseOffset) + " px, factor " + std::to_string(c.speedFactor));
        SetUp();
        two.speedFactor = c.speedFactor;
        dragTwo(200, 200 + c.mouseOffset, 1, 0);
        EXPECT_TRUE(two.dragging);
        EXPECT_NEAR(two.handle1X - 200, c.moved, 1e-3);
    }
}

TEST_F(CoreSliders, TwoHandleDragKeepsTheGrabOffset) {
    // Grabbed 6 px right of its centre: the handle heads for the mouse minus those 6 px.
    pointer(206, handleY, true);
    two.update(1, 0);
    EXPECT_FLOAT_EQ(two.grabOffset, 6);
    pointer(236, handleY, true);
    two.update(1, 0);
    // The distance left is 236 - 6 - 200 = 30 px, so the handle moves 2.5 px; ignoring the offset
    // would give 3 px.
    EXPECT_NEAR(two.handle1X, 200 + 5 * frameDt * 30, 1e-3);
}

TEST_F(CoreSliders, TwoHandleSnapsByTheTenthsDigitOfTheStep) {
    // With ten steps, 0.485 is 4.85 steps: its tenths digit 8 is within 2 of the next step, so it
    // snaps up to 0.5. 0.445 has digit 4, too far from either step at tolerance 2, and stays.
    // Tolerance 5 leaves no free zone, and digit 5 goes up, as 0.555 shows.
    struct Case {
        float value;
        int tolerance;
        float snapped;
    } cases[] = {
        {0.445f, 2, 0.445f}, {0.515f, 2, 0.5f}, {0.485f, 2, 0.5f}, {0.415f, 2, 0.4f},
        {0.445f, 5, 0.4f},   {0.46f, 5, 0.5f},  {0.43f, 5, 0.4f},  {0.555f, 5, 0.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("value " + std::to_string(c.value) + " tolerance " + std::to_string(c.tolerance));
        SetUp();
        two.snapTolerance = c.tolerance;
        dragTwo(200, atValue(c.value), 1, 10);
        EXPECT_NEAR(two.value1, c.snapped, 1e-5);
    }
}

TEST_F(CoreSliders, TwoHandleWithStepsFollowsTheMouseAtOnce) {
    dragTwo(200, 290, 1, 4);  // 0.95 of the track: 3.8 steps, tenths digit 8, snaps up to 1
    EXPECT_FLOAT_EQ(two.handle1X, trackRightX);
    EXPECT_FLOAT_EQ(two.value1, 1);
}

TEST_F(CoreSliders, TwoHandleStopsAtTheTrackEnds) {
    // Negative steps: the handle jumps to the mouse without snapping back onto a step.
    dragTwo(200, -5000, 1, -1);
    // The left stop lies 0.001 px inside the track, which keeps the value just above zero; the
    // right stop is the exact end.
    EXPECT_FLOAT_EQ(two.handle1X, trackLeftX + 0.001f);
    EXPECT_GT(two.value1, 0);
    SetUp();
    dragTwo(200, 5000, 1, -1);
    EXPECT_FLOAT_EQ(two.value1, 1);
}

TEST_F(CoreSliders, TwoHandleGrabRules) {
    // Overlapping handles: the first wins.
    two.handle2X = 200;
    pointer(200, handleY, true);
    two.update(2, 0);
    EXPECT_EQ(two.grabbed, 0);

    // The second handle can be grabbed only when two are shown.
    SetUp();
    // A marker that no grab would store, so finding it unchanged shows that no handle was taken.
    two.grabbed = 7;
    pointer(250, handleY, true);
    two.update(1, 0);
    EXPECT_FALSE(two.dragging);
    EXPECT_EQ(two.grabbed, 7);

    // Only the press edge grabs: holding the button and sliding onto a handle does nothing.
    SetUp();
    // This press lands on neither handle but uses up the edge, so the next update sees a button
    // already held.
    pointer(150, handleY, true);
    two.update(1, 0);
    pointer(200, handleY, true);
    two.update(1, 0);
    EXPECT_FALSE(two.dragging);

    // Disabled: presses are ignored.
    SetUp();
    two.enabled = false;
    pointer(200, handleY, true);
    two.update(1, 0);
    EXPECT_FALSE(two.dragging);

    // The vertical reach is strict.
    SetUp();
    // Exactly grabHalfHeight away from the centre, which already counts as a miss.
    pointer(200, handleY + 20, true);
    two.update(1, 0);
    EXPECT_FALSE(two.dragging);
}

TEST_F(CoreSliders, TwoHandleSecondHandleJumpsToTheMouseAndReleaseEndsTheDrag) {
    // The second handle covers all 30 px in one update although steps is 0, where the first would
    // ease by 2.5 px. Its value is (280 - 100) / 200 = 0.9.
    dragTwo(250, 280, 2, 0);
    EXPECT_EQ(two.grabbed, 1);
    EXPECT_FLOAT_EQ(two.handle2X, 280);
    EXPECT_FLOAT_EQ(two.value2, 0.9f);
    EXPECT_FLOAT_EQ(two.handle1X, 200);
    pointer(150, handleY, false);
    two.update(2, 0);
    EXPECT_FALSE(two.dragging);
    EXPECT_FLOAT_EQ(two.handle2X, 280);
}

TEST_F(CoreSliders, TwoHandleValuesFollowPresetPositions) {
    // No button is down: values are recomputed from the positions on an idle update as well.
    two.handle1X = atValue(0.25f);
    two.handle2X = atValue(0.75f);
    two.update(2, 0);
    EXPECT_FLOAT_EQ(two.value1, 0.25f);
    EXPECT_FLOAT_EQ(two.value2, 0.75f);
}

TEST_F(CoreSliders, MultiHandleOverlapGrabsFirstOrLastByRule) {
    multi.update(3, 0);  // no press: prevLeftDown stays clear
    pointer(200, handleY, true);
    multi.update(3, 0);
    EXPECT_TRUE(multi.dragging);
    EXPECT_EQ(multi.grabbed, 0);

    SetUp();
    pointer(200, handleY, true);
    // The last hit among the three counted handles is index 2, although the uncounted ones lie on
    // the same spot.
    multi.updateLastHit(3, 0);
    EXPECT_EQ(multi.grabbed, 2);
}

TEST_F(CoreSliders, MultiHandleSkipFirstNeitherGrabsNorHidesTheValue) {
    multi.skipFirst = true;
    multi.handles[0].x = atValue(0.1f);
    multi.handles[1].x = atValue(0.6f);
    // The handles are 100 px apart, so this press reaches only the skipped one. Its value must
    // still be updated.
    pointer(atValue(0.1f), handleY, true);
    multi.update(2, 0);
    EXPECT_FALSE(multi.dragging);
    EXPECT_FLOAT_EQ(multi.value[0], 0.1f);

    // With handle 1 under the same press, handle 1 is taken.
    SetUp();
    multi.skipFirst = true;
    pointer(200, handleY, true);
    multi.update(2, 0);
    EXPECT_TRUE(multi.dragging);
    EXPECT_EQ(multi.grabbed, 1);
}

TEST_F(CoreSliders, MultiHandleSnapping) {
    // update snaps only close to a step: 0.405 is 4.05 steps and snaps, while 0.415 at 4.15 stays
    // free. updateLastHit goes to the nearest step from anywhere, and the halfway value 0.95, 9.5
    // steps, goes up to 1.
    struct Case {
        bool lastHit;
        float value, snapped;
    } cases[] = {
        {false, 0.43f, 0.43f}, {false, 0.405f, 0.4f}, {false, 0.395f, 0.4f}, {false, 0.415f, 0.415f},
        {true, 0.43f, 0.4f},   {true, 0.46f, 0.5f},   {true, 0.405f, 0.4f},  {true, 0.95f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lastHit ? "updateLastHit " : "update ") + std::to_string(c.value));
        SetUp();
        pointer(200, handleY, true);
        if (c.lastHit) multi.updateLastHit(1, 10);
        else multi.update(1, 10);
        pointer(atValue(c.value), handleY, true);
        if (c.lastHit) multi.updateLastHit(1, 10);
        else multi.update(1, 10);
        EXPECT_NEAR(multi.value[0], c.snapped, 1e-5);
    }
}

TEST_F(CoreSliders, MultiHandleOnlyTheDraggedHandleSnaps) {
    multi.handles[0].x = atValue(0.43f);
    multi.handles[1].x = atValue(0.72f);
    pointer(atValue(0.72f), handleY, true);
    // One call both grabs and snaps: 0.72 is 7.2 steps and becomes 0.7. Handle 0 at 4.3 steps
    // would show 0.4 if the snap reached it too.
    multi.updateLastHit(2, 10);
    EXPECT_EQ(multi.grabbed, 1);
    EXPECT_NEAR(multi.value[1], 0.7f, 1e-5);
    EXPECT_NEAR(multi.value[0], 0.43f, 1e-5);
}

TEST_F(CoreSliders, MultiHandleStopsAtTheTrackEnds) {
    pointer(200, handleY, true);
    multi.update(1, -1);
    pointer(-100, handleY, true);
    multi.update(1, -1);
    EXPECT_FLOAT_EQ(multi.handles[0].x, trackLeftX + 0.001f);
    EXPECT_GT(multi.value[0], 0);
    // The button has stayed down, so the same drag crosses from the left stop to the right one.
    pointer(900, handleY, true);
    multi.update(1, -1);
    EXPECT_FLOAT_EQ(multi.value[0], 1);
}

TEST_F(CoreSliders, MultiHandleValuesOnlyForTheHandlesCounted) {
    multi.handles[0].x = atValue(0.2f);
    multi.handles[1].x = atValue(0.8f);
    multi.update(1, 0);
    EXPECT_FLOAT_EQ(multi.value[0], 0.2f);
    EXPECT_FLOAT_EQ(multi.value[1], 1);  // its initial value, untouched

    // No handles: nothing to grab.
    pointer(200, handleY, true);
    multi.update(0, 0);
    EXPECT_FALSE(multi.dragging);
}

TEST_F(CoreSliders, MultiHandleCountBeyondTheArraysIsHeldToTen) {
    // Distinct positions from 0.05 to 0.5 give each handle its own expected value, so a wrong
    // index would show.
    for (int i = 0; i < MultiHandleSlider::maxHandles; ++i) multi.handles[i].x = atValue(0.05f * i + 0.05f);
    multi.update(25, 0);
    multi.updateLastHit(25, 0);
    for (int i = 0; i < MultiHandleSlider::maxHandles; ++i) EXPECT_NEAR(multi.value[i], 0.05f * i + 0.05f, 1e-5);
}

}  // namespace
