/*
 * Places the point by replaying the finished quarter turns exactly, then turning it about the
 * current pivot by the angle that remains.
 */
#include "chapters/RollingSquare.h"

#include "core/Angles.h"

namespace {
constexpr int quarterTurns = 4;
constexpr float quarterTurnDegrees = 90;

// A quarter turn about the pivot, exactly: (x, y) -> (-y, x) on the offset.
ofVec2f quarterTurnAbout(ofVec2f p, ofVec2f pivot) {
    const ofVec2f d = p - pivot;
    return pivot + ofVec2f(-d.y, d.x);
}
}  // namespace

ofVec2f rollingSquarePoint(float f, float px, float py) {
    const float a = 2 * px;
    const ofVec2f pivots[quarterTurns] = {{0, 0}, {0, a}, {a, a}, {a, 0}};
    int k = 3;
    if (f < 0.25f)
        k = 0;
    else if (f < 0.5f)
        k = 1;
    else if (f < 0.75f)
        k = 2;
    // For f = 0.6, k is 2 and theta is (0.6 - 0.5) * 4 * 90 = 36 degrees; f = 1 keeps k = 3 and
    // gives the full 90.
    const float theta = (f - float(k) / quarterTurns) * quarterTurns * quarterTurnDegrees;
    ofVec2f p(px, py);
    for (int i = 1; i <= k; ++i) p = quarterTurnAbout(p, pivots[i - 1]);
    return pivots[k] + Turn(theta).apply(p - pivots[k]);
}
