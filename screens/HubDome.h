#pragma once
// The laws of the dome pass, by intro time t: the picture behind the facade during the intro
// (24 sectors of tiles and outline segments, the facade outline traced stroke by stroke).

// The dome's tilt in degrees: flat until t = 11, easing to its full tilt at t = 17.
float domeTiltAt(float t);
// Fully tilted, the dome lies on the ground, seen edge-on from the facade's view.
constexpr float domeFullTilt = 90;
// Once risen, the dome's top, and the apex sprite on it, stands this many radii high.
constexpr float apexHeightOfRadius = 1.5f;
// From this intro time on, the outline's outer bright pass keeps to the dome's upper half.
constexpr float domeUpperHalfOnlyFrom = 13;

// The alphas of the two bright outline passes drawn without the depth test: they fade out just
// after the intro jumps to t = 9 and come back between t = 17 and 19.
struct BrightAlphas {
    float outer, inner;
};
BrightAlphas brightPassAlphas(float t);

// How far the three stages of the dome's outline have grown (t from -6 to 3).
struct OutlineGrowth {
    float first, second, third;
};
OutlineGrowth outlineGrowth(float t);

// The fraction of facade stroke `stroke` (1..17, in build order) drawn at outline progress ip.
float strokeFraction(int stroke, float ip);

// The apex sprite fades out while the tilt passes 60 to 75 degrees.
float apexAlpha(float tilt);

// The intro times after which the rings of tiles fade in, innermost first.
extern const float ringThresholds[6];
constexpr float ringFadeRate = 455;  // per second
// Each ring past its time fades in until it reaches 255 (the last step may pass it: the colour
// saturates where it is drawn).
void advanceRingAlphas(float ringAlpha[], float t, float dt);
