// Frame timing on an injected monotonic clock, and the harness's fixed clock.
#include <gtest/gtest.h>

#include "kit/shell.h"

using kit::detail::FrameClock;

namespace {

struct ManualClock {
    double t = 100.0;
    FrameClock clock;
    explicit ManualClock(bool fixed = false, double dt = 1.0 / 60.0) {
        clock.now = [this] { return t; };
        clock.fixed = fixed;
        clock.fixedDt = dt;
    }
};

}  // namespace

TEST(KitClock, RealFrameTimeIsMeasuredFromFrameStartToFrameStart) {
    ManualClock m;
    m.clock.start();
    EXPECT_EQ(m.clock.elapsed(), 0.0);
    m.t += 0.3;  // a slow setup does not reach frame 1
    m.clock.beginFrame();
    EXPECT_EQ(m.clock.frame, 1);
    EXPECT_DOUBLE_EQ(m.clock.lastFrameTime(), 1.0 / 60.0);
    m.t += 0.025;
    EXPECT_DOUBLE_EQ(m.clock.lastFrameTime(), 1.0 / 60.0) << "fixed for the whole frame";
    EXPECT_NEAR(m.clock.elapsed(), 0.325, 1e-12) << "elapsed is read live";
    m.clock.beginFrame();
    EXPECT_NEAR(m.clock.lastFrameTime(), 0.025, 1e-12);
}

TEST(KitClock, RealFrameTimeIsNeverZero) {
    ManualClock m;
    m.clock.start();
    m.clock.beginFrame();
    m.clock.beginFrame();  // no time passed
    EXPECT_GT(m.clock.lastFrameTime(), 0.0);
    EXPECT_LE(m.clock.lastFrameTime(), 1e-6);
}

TEST(KitClock, DialogTimeIsLeftOutOfTheNextFrameOnly) {
    ManualClock m;
    m.clock.start();
    m.clock.beginFrame();
    m.t += 0.01;
    m.clock.exclude(5.0);  // a modal save dialog inside this frame
    m.t += 5.0 + 0.006;
    m.clock.beginFrame();
    EXPECT_NEAR(m.clock.lastFrameTime(), 0.016, 1e-9);
    m.t += 0.02;
    m.clock.beginFrame();
    EXPECT_NEAR(m.clock.lastFrameTime(), 0.02, 1e-9);
}

TEST(KitClock, FixedClockStepsExactly) {
    ManualClock m(true, 0.02);
    m.clock.wallBase = 1000;
    m.clock.start();
    EXPECT_EQ(m.clock.lastFrameTime(), 0.02) << "setup already sees the fixed dt";
    EXPECT_EQ(m.clock.elapsed(), 0.0);
    for (int f = 1; f <= 120; ++f) {
        m.t += 3.0;  // real time is irrelevant
        m.clock.beginFrame();
        ASSERT_EQ(m.clock.lastFrameTime(), 0.02);
        ASSERT_EQ(m.clock.elapsed(), f * 0.02);
    }
    EXPECT_EQ(m.clock.wall(), 1000 + 2) << "base plus whole seconds of elapsed time";
    m.clock.exclude(5.0);
    m.clock.beginFrame();
    EXPECT_EQ(m.clock.lastFrameTime(), 0.02);
}
