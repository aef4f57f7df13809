/*
 * Turns mouse drags into handle positions on a horizontal track, and those positions into
 * fractions from 0 at the left end to 1 at the right. Each slider needs setup() first, then an
 * update() that grabs on a fresh press, moves and perhaps snaps the held handle and recomputes the
 * fractions, and a draw() that reads the result. Both sliders share the helpers for dragging,
 * clamping, snapping and hit testing. The handle's x is the real state: the fractions are derived
 * from it at each update, so writing to a fraction moves nothing.
 */
#include "core/Sliders.h"
#include <algorithm>
#include "core/DrawHelper.h"
#include "core/ImageBank.h"
#include "core/InputState.h"

namespace {

// The drag law both sliders share: a handle closes five times its distance to the mouse per
// second, at most 500 pixels per second; with snapping it jumps straight to the mouse.
constexpr double approachRate = 5;
// At a speed factor of 1 the limit takes over beyond 100 pixels, where 5 times the distance passes
// 500.
constexpr double maxSpeed = 500;
constexpr float trackLeftMargin = 0.001f;

// Gives the wanted x before clamping. At 60 frames a second a handle 60 pixels away moves 5
// pixels, and one 200 away moves 8.3 instead of 16.7. The grab offset keeps the point first
// pressed under the mouse, but it is ignored when `steps` is not 0.
float dragCandidate(float handleX, int mouseX, float grabOffset, double speedFactor, int steps) {
    const InputState& input = getInputState();
    if (steps != 0) return input.mouseX;
    const double dt = ofGetLastFrameTime();
    const double cap = maxSpeed * dt * speedFactor;
    const double v = std::clamp(approachRate * dt * (mouseX - grabOffset - handleX), -cap, cap);
    return float(handleX + v);
}

// The left bound is applied last and wins if the two cross. The margin keeps a freely dragged
// fraction just above 0, while the right end gives exactly 1; snapping runs after this and can
// still land on exactly 0.
float clampToTrack(float x, float left, float right) {
    x = std::min(x, right);
    return std::max(x, left + trackLeftMargin);
}

// The first decimal of u, cut and not rounded: 3.47 gives 34, then 4. It expects u of 0 or more,
// which clamped handles give.
int tenthsDigit(float u) { return int(u * 10) % 10; }

// The track must have some length, since equal ends would divide by zero.
float fractionOnTrack(float x, float left, float right) { return (x - left) / (right - left); }

// Sticks to a step within `tolerance` tenths of a step of it, below or above.
float snapWithinTolerance(float x, float left, float right, int steps, int tolerance) {
    // With 10 steps and a tolerance of 2, a fraction of 0.31 gives u = 3.1 and sticks to 0.3, 0.38
    // gives 3.8 and sticks to 0.4, and 0.35 stays where it is.
    const float range = right - left;
    float value = (x - left) / range;
    float u = float(steps) * value;
    if (tenthsDigit(u) < tolerance) {
        value = float(int(u)) / float(steps);
        x = value * range + left;
    }
    // Measured again because the first test may have moved x. If rounding leaves u just under the
    // whole number, its digit is 9 and int(u) + 1 leads back to the same step.
    u = float(steps) * value;
    if (tenthsDigit(u) >= 10 - tolerance) {
        value = float(int(u) + 1) / float(steps);
        x = value * range + left;
    }
    return x;
}

// Leaves no free stretch between steps: with 4 steps, u = 2.6 has the digit 6 and goes up to 3, a
// fraction of 0.75, while u = 2.4 falls to 0.5.
float snapToNearest(float x, float left, float right, int steps) {
    const float range = right - left;
    const float u = float(steps) * ((x - left) / range);
    const int roundUp = tenthsDigit(u) >= 5 ? 1 : 0;
    const float value = float(int(u) + roundUp) / float(steps);
    return left + range * value;
}

// The half sizes given here are also the full sizes the knobs are drawn at, so the area that takes
// a press is twice as wide and twice as high as the knob. A mouse exactly on its border misses.
bool underMouse(float hx, float hy, float halfWidth, float halfHeight) {
    const InputState& input = getInputState();
    return std::abs(input.mouseXInt - hx) < halfWidth && std::abs(input.mouseYInt - hy) < halfHeight;
}

void drawEndCaps(float left, float right, float y, float size, float inset) {
    ofImage& bar = getImageBank().bar;
    bar.bind();
    DrawHelper::drawRotatedQuad(left - inset, y, size, size, 1, 1, -90);
    DrawHelper::drawRotatedQuad(right + inset, y, size, size, 1, 1, 90);
    bar.unbind();
}

constexpr int multiSnapTolerance = 1;  // the general slider sticks only within a tenth of a step

}  // namespace

// ---- TwoHandleSlider ------------------------------------------------------------------------

namespace {
// These sizes are fractions of the window's height. At 1000 pixels the track runs from 195 left of
// the middle to 190 right of it, so its centre is not quite the window's.
constexpr double twoGrabHalfWidth = 0.028, twoGrabHalfHeight = 0.056;
constexpr double twoTrackY = 0.225;
constexpr double twoSecondHandleOffset = 0.1;
constexpr double twoTrackLeftReach = 0.195, twoTrackRightReach = 0.19;
constexpr int defaultSnapTolerance = 2;
constexpr double twoLineOverhang = 0.02, twoLineHalfWidth = 0.002;
constexpr double twoCapSize = 0.07, twoCapInset = 0.0425;
constexpr double twoTickWidth = 0.003, twoTickBase = 0.007, twoTickGrowth = 0.002;
}  // namespace

void TwoHandleSlider::setup(float yOffset) {
    const int W = ofGetWidth(), H = ofGetHeight();
    grabHalfWidth = float(twoGrabHalfWidth * H);
    grabHalfHeight = float(twoGrabHalfHeight * H);
    y = float(twoTrackY * H + yOffset);
    handle1X = float(W / 2);
    handle2X = float(W * 0.5 + twoSecondHandleOffset * H);
    // The knob is drawn grabHalfHeight tall, so a centre half of that from the line puts the
    // knob's edge on the track.
    handle1Y = handle2Y = y + grabHalfHeight * 0.5f;
    trackLeft = float(W * 0.5 - twoTrackLeftReach * H);
    trackRight = float(W * 0.5 + twoTrackRightReach * H);
    color1 = color2 = ofColor(255, 255, 255, 255);
    snapTolerance = defaultSnapTolerance;
}

// `steps` of 0 drags freely and a positive count snaps; a negative one jumps to the mouse without
// snapping. Disabling the slider during a drag only suspends it: with the button still held, the
// drag goes on once it is enabled again.
void TwoHandleSlider::update(int handles, int steps) {
    const InputState& input = getInputState();
    const int mx = input.mouseXInt;
    // Only the frame in which the button goes down can grab, so a press begun elsewhere and slid
    // onto a handle does nothing.
    if (input.leftDown && !prevLeftDown && enabled) {
        if (underMouse(handle1X, handle1Y, grabHalfWidth, grabHalfHeight)) {
            grabbed = 0;
            grabOffset = float(mx) - handle1X;
            dragging = true;
        } else if (handles == 2 && underMouse(handle2X, handle2Y, grabHalfWidth, grabHalfHeight)) {
            grabbed = 1;
            dragging = true;
        }
    }
    if (!input.leftDown) {
        dragging = false;
    } else if (dragging && enabled) {
        const float candidate = dragCandidate(handle1X, mx, grabOffset, speedFactor, steps);
        if (grabbed == 0) handle1X = clampToTrack(candidate, trackLeft, trackRight);
        // The second handle goes straight to the mouse, with neither the speed limit nor the grab
        // offset.
        if (grabbed == 1) handle2X = clampToTrack(float(mx), trackLeft, trackRight);
        // Both handles are snapped whichever is held, so a resting handle close to a step moves
        // onto it too.
        if (steps > 0) {
            handle1X = snapWithinTolerance(handle1X, trackLeft, trackRight, steps, snapTolerance);
            handle2X = snapWithinTolerance(handle2X, trackLeft, trackRight, steps, snapTolerance);
        }
    }
    value1 = fractionOnTrack(handle1X, trackLeft, trackRight);
    value2 = fractionOnTrack(handle2X, trackLeft, trackRight);
    // Stored last because the press test above needs the previous frame's value, and stored while
    // disabled too, so enabling the slider in mid-press grabs nothing.
    prevLeftDown = input.leftDown;
}

void TwoHandleSlider::draw(int handles, int ticks) {
    const float H = float(ofGetHeight());
    ofSetColor(255, 255, 255, 255);
    DrawHelper::drawSegment(float(trackLeft - twoLineOverhang * H), y, float(trackRight + twoLineOverhang * H), y,
                            float(twoLineHalfWidth * H));
    drawEndCaps(trackLeft, trackRight, y, float(twoCapSize * H), float(twoCapInset * H));

    ofSetColor(255, 255, 255, 255);
    const float tickWidth = float(twoTickWidth * H);
    auto tickHeight = [&](int i) { return float(twoTickBase * H + twoTickGrowth * H * i); };
    const float range = trackRight - trackLeft;
    // A positive count spreads ticks from the left end, each taller than the one before. A
    // negative count mirrors them about the middle: -2 on a 400 pixel track puts them at 0, 100
    // and 200 pixels to either side. Zero draws none.
    if (ticks > 0) {
        for (int i = 0; i <= ticks; ++i)
            DrawHelper::drawQuad(trackLeft + range * float(i) / float(ticks), y, tickWidth, tickHeight(i), 1, 1);
    } else if (ticks < 0) {
        const int n = -ticks;
        const float mid = (trackLeft + trackRight) / 2;
        for (int i = 0; i <= n; ++i) {
            const float offset = range / 2 * float(i) / float(n);
            DrawHelper::drawQuad(mid + offset, y, tickWidth, tickHeight(i), 1, 1);
            DrawHelper::drawQuad(mid - offset, y, tickWidth, tickHeight(i), 1, 1);
        }
    }

    ofImage& knob = getImageBank().bar1;
    ofSetColor(color1);
    knob.bind();
    DrawHelper::drawQuad(handle1X, handle1Y, grabHalfWidth, grabHalfHeight, 1, 1);
    if (handles == 2) {
        ofSetColor(color2);
        DrawHelper::drawQuad(handle2X, handle2Y, grabHalfWidth, grabHalfHeight, 1, 1);
    }
    knob.unbind();
}

// ---- MultiHandleSlider ----------------------------------------------------------------------

namespace {
// Knobs and caps scale with the window's height, but the line's thickness and the ticks scale with
// its width.
constexpr double multiGrabHalfWidth = 0.015 * 2, multiGrabHalfHeight = 0.03 * 2;
constexpr int handleRedStep = 20;
constexpr double multiTrackLengthFactor = 1.13, multiTrackThickness = 0.002;
constexpr double largeCapSize = 0.07, largeCapInset = 0.0425;
constexpr double smallCapSize = 0.05, smallCapInset = 0.02;
constexpr double multiTickWidth = 0.002, multiTickBase = 0.003;
constexpr double multiTickGrowth = 0.001, multiCentredTickGrowth = 0.005;

// More handles than the arrays hold would index past them.
int clampHandleCount(int handles) { return std::clamp(handles, 0, MultiHandleSlider::maxHandles); }
}  // namespace

// The window's size is kept here, and reach() and draw() both work from it, so a resized window
// needs another setup().
void MultiHandleSlider::setup(float centreX, int yPos, float halfLength) {
    skipFirst = false;
    y = float(yPos);
    windowWidth = ofGetWidth();
    windowHeight = ofGetHeight();
    const int W = windowWidth, H = windowHeight;
    grabHalfWidth = float(multiGrabHalfWidth * H);
    grabHalfHeight = float(multiGrabHalfHeight * H);
    for (int k = 0; k < maxHandles; ++k) {
        colors[k] = ofColor(float(255 - handleRedStep * k), 0, 0, 255);
        // Handles start at the window's middle, not at centreX, so a track placed elsewhere needs
        // its handles moved after this.
        handles[k] = ofVec2f(float(W / 2), y + grabHalfHeight * 0.5f);
    }
    trackLeft = centreX - halfLength;
    trackRight = centreX + halfLength;
}

namespace {
// Where handles overlap, FirstHit takes the lowest index and LastHit the highest, which is the
// knob draw() paints on top.
enum class GrabRule { FirstHit, LastHit };
enum class SnapRule { WithinTenth, Nearest };

// One step for both public updates, which differ in the grab and snap rules alone. Only the held
// handle is moved and snapped; the others keep their places.
void updateMulti(MultiHandleSlider& s, int count, int steps, GrabRule grabRule, SnapRule snapRule) {
    count = clampHandleCount(count);
    const InputState& input = getInputState();
    const int mx = input.mouseXInt;
    if (input.leftDown && !s.prevLeftDown && s.enabled) {
        for (int i = s.skipFirst ? 1 : 0; i < count; ++i) {
            if (!underMouse(s.handles[i].x, s.handles[i].y, s.grabHalfWidth, s.grabHalfHeight)) continue;
            s.grabbed = i;
            s.dragging = true;
            s.grabOffset = float(mx) - s.handles[i].x;
            // Without the break, each later hit replaces the index and its grab offset together,
            // so the last one stands.
            if (grabRule == GrabRule::FirstHit) break;
        }
    }
    if (!input.leftDown) {
        s.dragging = false;
    } else if (s.dragging && s.enabled) {
        float& x = s.handles[s.grabbed].x;
        x = clampToTrack(dragCandidate(x, mx, s.grabOffset, 1, steps), s.trackLeft, s.trackRight);
        if (steps > 0) {
            x = snapRule == SnapRule::Nearest
                    ? snapToNearest(x, s.trackLeft, s.trackRight, steps)
                    : snapWithinTolerance(x, s.trackLeft, s.trackRight, steps, multiSnapTolerance);
        }
    }
    // A skipped first handle cannot be grabbed and is not drawn, but its fraction is still kept up
    // to date.
    for (int i = 0; i < count; ++i) s.value[i] = fractionOnTrack(s.handles[i].x, s.trackLeft, s.trackRight);
    s.prevLeftDown = input.leftDown;
}
}  // namespace

void MultiHandleSlider::update(int count, int steps) {
    updateMulti(*this, count, steps, GrabRule::FirstHit, SnapRule::WithinTenth);
}

void MultiHandleSlider::updateLastHit(int count, int steps) {
    updateMulti(*this, count, steps, GrabRule::LastHit, SnapRule::Nearest);
}

// Bounds what draw() paints for the same arguments, with the handles where they stand now. A
// change to the sizes or offsets in draw() has to be made here too, or the box may miss some of
// the picture.
FrameChange MultiHandleSlider::reach(int count, int ticks, bool smallCaps) const {
    count = clampHandleCount(count);
    const double W = windowWidth, H = windowHeight;
    const float range = trackRight - trackLeft, mid = (trackLeft + trackRight) / 2;
    const float track = float(multiTrackLengthFactor * range) / 2;
    const float cap = float((smallCaps ? smallCapSize : largeCapSize) * H) / 2;
    const float inset = float((smallCaps ? smallCapInset : largeCapInset) * H);
    const int tickCount = ticks < 0 ? -ticks : ticks;
    // Covers both tick styles: 10 ticks reach 0.003 + 0.010 = 0.013 of the width, while centred
    // ones stay below 0.003 + 0.005. It is halved because ticks are centred on the line.
    const float tick = float((multiTickBase + std::max(multiTickGrowth * tickCount, multiCentredTickGrowth)) * W) / 2;
    float x0 = std::min(mid - track, trackLeft - inset - cap), x1 = std::max(mid + track, trackRight + inset + cap);
    float y0 = y - std::max({cap, tick, float(multiTrackThickness * W)}), y1 = y + std::max(cap, tick);
    for (int i = skipFirst ? 1 : 0; i < count; ++i) {
        x0 = std::min(x0, handles[i].x - grabHalfWidth / 2);
        x1 = std::max(x1, handles[i].x + grabHalfWidth / 2);
        y0 = std::min(y0, handles[i].y - grabHalfHeight / 2);
        y1 = std::max(y1, handles[i].y + grabHalfHeight / 2);
    }
    return FrameChange::box(x0, y0, x1, y1);
}

void MultiHandleSlider::draw(int count, int ticks, bool smallCaps) {
    count = clampHandleCount(count);
    const double W = windowWidth, H = windowHeight;
    const float range = trackRight - trackLeft;
    const float mid = (trackLeft + trackRight) / 2;
    ofSetColor(255, 255, 255, 255);
    // The line is longer than the range the handles travel: 400 pixels give 452, or 26 past each
    // end.
    DrawHelper::drawQuad(mid, y, float(multiTrackLengthFactor * range), float(multiTrackThickness * W), 1, 1);
    if (smallCaps)
        drawEndCaps(trackLeft, trackRight, y, float(smallCapSize * H), float(smallCapInset * H));
    else
        drawEndCaps(trackLeft, trackRight, y, float(largeCapSize * H), float(largeCapInset * H));

    const float tickWidth = float(multiTickWidth * W);
    if (ticks > 0) {
        for (int i = 0; i <= ticks; ++i)
            DrawHelper::drawQuad(trackLeft + range * float(i) / float(ticks), y, tickWidth,
                                 float(multiTickBase * W + multiTickGrowth * W * i), 1, 1);
    } else if (ticks < 0) {
        const int n = -ticks;
        for (int i = 0; i <= n; ++i) {
            const float offset = range / 2 * float(i) / float(n);
            // Dividing by n + 1 keeps the growth under its full amount: with n = 4 the outermost
            // tick is 0.003 + 0.005 * 0.8 = 0.007 of the width. The cast to double keeps the
            // division from cutting to 0.
            const float height = float(multiTickBase * W + multiCentredTickGrowth * W * (double(i) / (n + 1)));
            DrawHelper::drawQuad(mid + offset, y, tickWidth, height, 1, 1);
            DrawHelper::drawQuad(mid - offset, y, tickWidth, height, 1, 1);
        }
    }

    ofImage& knob = getImageBank().bar1;
    for (int i = skipFirst ? 1 : 0; i < count; ++i) {
        ofSetColor(colors[i]);
        knob.bind();
        DrawHelper::drawQuad(handles[i].x, handles[i].y, grabHalfWidth, grabHalfHeight, 1, 1);
    }
    knob.unbind();
}
