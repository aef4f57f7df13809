// Frame timing on an injected monotonic clock, the harness's fixed clock, and the pacing that
// holds a real window's frames to the display's refresh rate.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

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

namespace {

// A pacer on a hand-driven clock: time passes only through the frames' work and the pacer's
// sleeps, so a pacer that spun instead of sleeping would never return.
struct PacedFrames {
    double t = 50.0;
    double lateWake = 0;  // how long after its due time every sleep ends
    kit::detail::FramePacer pacer;
    explicit PacedFrames(int hz, double lateWake = 0) : lateWake(lateWake) {
        pacer.now = [this] { return t; };
        pacer.sleepUntil = [this](double until) { t = std::max(t, until) + this->lateWake; };
        pacer.setRefreshRate(hz);
    }
    // Runs one frame per entry of `work` (drawing plus swap) and gives the time from each
    // frame's start to the next one's.
    std::vector<double> run(const std::vector<double>& work) {
        std::vector<double> gaps;
        for (double w : work) {
            const double start = t;
            t += w;
            pacer.frameDone();
            gaps.push_back(t - start);
        }
        return gaps;
    }
};

constexpr double at60 = 1.0 / 60;

}  // namespace

TEST(KitFramePacing, FramesStartNoFasterThanTheDisplayRefreshes) {
    const double P = at60;
    const struct {
        const char* name;
        int hz;
        double lateWake;
        std::vector<double> work;
        std::vector<double> gaps;  // frame start to frame start
        long waits;
    } cases[] = {
        {"a swap that returns at once, or a minimised frame with none, waits out the period", 60, 0,
         {0.002, 0.002, 0.002, 0.0}, {0.002, P, P, P}, 3},
        {"a swap that waited for the display is not waited on again", 60, 0, {P, P, P}, {P, P, P}, 0},
        {"jitter within a sixteenth of the period is left alone", 60, 0,
         {P, P - 0.0008, P + 0.0008, P - 0.0005}, {P, P - 0.0008, P + 0.0008, P - 0.0005}, 0},
        {"a long frame is not caught up afterwards", 60, 0, {0.002, 0.002, 0.05, 0.002, 0.002},
         {0.002, P, 0.05, P, P}, 3},
        {"a late wake-up is not taken from the next frame", 60, 0.003, {0.002, 0.002, 0.002, 0.002},
         {0.002, P + 0.003, P, P}, 3},
        {"a faster display gives shorter periods", 144, 0, {0.001, 0.001, 0.001}, {0.001, 1.0 / 144, 1.0 / 144}, 2},
        {"an unknown refresh rate paces at 60 Hz", 0, 0, {0.001, 0.001}, {0.001, P}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PacedFrames frames(c.hz, c.lateWake);
        const std::vector<double> gaps = frames.run(c.work);
        ASSERT_EQ(gaps.size(), c.gaps.size());
        for (std::size_t i = 0; i < gaps.size(); ++i) EXPECT_NEAR(gaps[i], c.gaps[i], 1e-9) << "frame " << i + 1;
        EXPECT_EQ(frames.pacer.waits, c.waits);
    }
}

TEST(KitFramePacing, QuickFramesHoldTheRefreshRateOverTime) {
    PacedFrames frames(60, 0.0004);  // every sleep ends a little late, as real ones do
    const std::vector<double> gaps = frames.run(std::vector<double>(600, 0.003));
    double start = 0;
    int startedInSecondTwo = 0;
    for (double g : gaps) {
        if (start >= 1.0 && start < 2.0) ++startedInSecondTwo;
        start += g;
    }
    EXPECT_EQ(startedInSecondTwo, 60);
    EXPECT_NEAR(start, 0.003 + 0.0004 + 599 * at60, 1e-6) << "late wake-ups do not add up";
}
