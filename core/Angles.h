#pragma once
// The game's one angle rule: degrees turn into radians in double precision and are rounded to
// float; cosines and sines are taken in double and rounded to float too. On the y-down window
// a positive angle turns clockwise.
#include <cmath>
#include "kit/of.h"

constexpr double radiansPerDegree = 3.14159265358979323846 / 180.0;
constexpr float pi = 3.14159265358979f;

inline float degreesToRadians(float degrees) { return float(double(degrees) * radiansPerDegree); }
inline float radiansToDegrees(float radians) { return float(double(radians) / radiansPerDegree); }

// A turn by a fixed angle, as its rounded cosine and sine.
struct Turn {
    float c = 1, s = 0;
    explicit Turn(float degrees = 0) {
        const float radians = degreesToRadians(degrees);
        c = float(std::cos(double(radians)));
        s = float(std::sin(double(radians)));
    }
    ofVec2f apply(ofVec2f v) const { return {v.x * c - v.y * s, v.x * s + v.y * c}; }
};
