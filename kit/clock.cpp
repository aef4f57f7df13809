#include <chrono>
#include <cmath>
#include <thread>

#include "kit/app.h"
#include "kit/internal.h"
#include "kit/shell.h"

namespace kit {
namespace detail {
namespace {

double steadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// A frame can never last zero time: the game's pending scene switch waits for dt > 0.001.
constexpr double minFrameTime = 1e-6;
constexpr double firstFrameTime = 1.0 / 60.0;

// A frame done within this share of the period of its due time counts as one whose swap waited
// for the display: timing jitter, not a driver that ignores the swap interval.
constexpr double swapSlack = 1.0 / 16.0;
constexpr int unknownRefreshRate = 60;

void sleepUntilSteady(double seconds) {
    using namespace std::chrono;
    const auto wake = steady_clock::time_point(duration_cast<steady_clock::duration>(duration<double>(seconds)));
    std::this_thread::sleep_until(wake);
}

}  // namespace

FrameClock::FrameClock() : now(steadySeconds) {}

void FrameClock::start() {
    started = true;
    startTime = now();
    lastFrameStart = startTime;
    frame = 0;
    excluded = 0;
    dt = fixed ? fixedDt : firstFrameTime;
}

void FrameClock::beginFrame() {
    ++frame;
    if (fixed) {
        dt = fixedDt;
        return;
    }
    const double t = now();
    if (frame == 1) {
        dt = firstFrameTime;
    } else {
        dt = t - lastFrameStart - excluded;
        if (!(dt >= minFrameTime)) dt = minFrameTime;
    }
    lastFrameStart = t;
    excluded = 0;
}

double FrameClock::elapsed() const {
    if (fixed) return double(frame) * fixedDt;
    if (!started) return 0;
    return now() - startTime;
}

double FrameClock::lastFrameTime() const { return fixed ? fixedDt : dt; }

std::time_t FrameClock::wall() const {
    if (!fixed) return std::time(nullptr);
    return wallBase + std::time_t(std::floor(elapsed()));
}

void FrameClock::exclude(double seconds) {
    if (seconds > 0) excluded += seconds;
}

FrameClock& frameClock() {
    static FrameClock clock;
    return clock;
}

FramePacer::FramePacer() : now(steadySeconds), sleepUntil(sleepUntilSteady) {}

void FramePacer::setRefreshRate(int hz) { period = 1.0 / (hz > 0 ? hz : unknownRefreshRate); }

void FramePacer::frameDone() {
    const double t = now();
    const double due = frameStart + period;
    if (started && t < due - period * swapSlack) {
        sleepUntil(due);
        ++waits;
        frameStart = due;  // on the beat, so a late wake-up is not taken from the next frame
    } else {
        frameStart = t;  // the swap waited for the display, or the frame ran long: no catching up
    }
    started = true;
}

FramePacer& framePacer() {
    static FramePacer pacer;
    return pacer;
}

double clockSeconds() { return frameClock().elapsed(); }

void excludeFromNextDt(double seconds) { frameClock().exclude(seconds); }

}  // namespace detail

std::time_t wallClock() { return detail::frameClock().wall(); }

long frameNumber() { return detail::frameClock().frame; }

}  // namespace kit

double ofGetLastFrameTime() { return kit::detail::frameClock().lastFrameTime(); }

float ofGetElapsedTimef() { return float(kit::detail::frameClock().elapsed()); }
