/*
 * Converts float colour channels to bytes, intersects two segments in the x-y plane, and sizes or
 * empties an RGBA byte buffer.
 */
#include "kit/types.h"

#include <string>

#include "kit/log.h"

namespace kit {

unsigned char clampChannel(float v) {
    // Saturate rather than wrap: fades overshoot 255 and glow alphas go negative.
    if (std::isnan(v) || v <= 0.0f) return 0;
    if (v >= 255.0f) return 255;
    // Truncates, so 254.9 gives 254; the tests above matter because converting an out-of-range
    // float is undefined.
    return static_cast<unsigned char>(v);
}

}  // namespace kit

// g and b copy the clamped r, so r must be declared before them.
ofColor::ofColor(float gray, float alpha)
    : r(kit::clampChannel(gray)), g(r), b(r), a(kit::clampChannel(alpha)) {}

ofColor::ofColor(float red, float green, float blue, float alpha)
    : r(kit::clampChannel(red)), g(kit::clampChannel(green)), b(kit::clampChannel(blue)),
      a(kit::clampChannel(alpha)) {}

// The given alpha replaces c's own; the two are not multiplied.
ofColor::ofColor(const ofColor& c, float alpha) : r(c.r), g(c.g), b(c.b), a(kit::clampChannel(alpha)) {}

bool ofLineSegmentIntersection(const ofVec3f& a1, const ofVec3f& a2, const ofVec3f& b1, const ofVec3f& b2,
                               ofVec3f& out) {
    // Doubles, so that crossings exactly at an end point are not lost to rounding.
    const double ax = double(a2.x) - a1.x, ay = double(a2.y) - a1.y;
    const double bx = double(b2.x) - b1.x, by = double(b2.y) - b1.y;
    const double denom = ax * by - ay * bx;
    if (denom == 0.0) return false;  // parallel, collinear or degenerate
    const double cx = double(b1.x) - a1.x, cy = double(b1.y) - a1.y;
    // t and u are fractions along a and b: (0,0)-(4,0) against (1,-1)-(1,1) gives denom 8, t 0.25,
    // u 0.5, out (1,0). Out is written only on success.
    const double t = (cx * by - cy * bx) / denom;
    const double u = (cx * ay - cy * ax) / denom;
    if (t < 0.0 || t > 1.0 || u < 0.0 || u > 1.0) return false;
    out = ofVec3f(float(a1.x + t * ax), float(a1.y + t * ay), 0.0f);
    return true;
}

void ofPixels::allocate(int w, int h, int channels) {
    if (channels != 4) {
        kit::log(kit::LogLevel::Error, "ofPixels",
                 "allocate(): only 4 channels (RGBA) are supported, got " + std::to_string(channels));
        // The existing pixels and size stay as they were.
        return;
    }
    if (w <= 0 || h <= 0) {
        clear();
        return;
    }
    width = w;
    height = h;
    // Widened before multiplying so large sizes don't overflow int; old contents are zeroed too.
    data.assign(std::size_t(w) * std::size_t(h) * 4, 0);
}

void ofPixels::clear() {
    width = height = 0;
    data.clear();
    data.shrink_to_fit();
}
