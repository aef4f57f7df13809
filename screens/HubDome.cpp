/*
 * Turns the hub's intro time into the dome's tilt, growth, alphas and stroke lengths, and packs
 * them for the pass that draws them. renderDome first moves the stored state on in advanceDome,
 * then builds a HubDomeKey from it and hands that to domePass. Disc scale and ring alphas build up
 * from dt, so they depend on earlier passes, not on t alone.
 */
#include "screens/HubDome.h"

#include <algorithm>

#include "kit/render.h"
#include "screens/HubDomePass.h"
#include "screens/HubPrimitives.h"
#include "screens/HubScreen.h"

const float ringThresholds[6] = {-2.25f, -1.6499996f, -0.1499996f, 0.8999996f, 2.25f, 2.7000008f};

namespace {

float clamp01(float v) { return std::min(std::max(v, 0.0f), 1.0f); }

constexpr float tiltStart = 11, tiltLength = 6;
constexpr float discShrinkFrom = 3;
// These belong together: 17 a degree over the 15 degrees from 60 to 75 takes off 255, so the alpha
// meets 0 without a jump.
constexpr float apexFadeFrom = 60, apexGoneAbove = 75, apexFadeRate = 17;

}  // namespace

float domeTiltAt(float t) {
    if (t < tiltStart) return 0;
    // Returns the constant itself, since currentDomeKey tests the tilt for exact equality with it.
    if (t > tiltStart + tiltLength) return domeFullTilt;
    const float rest = 1 - (t - tiltStart) / tiltLength;
    // Eases out: at t = 14 rest is 0.5, which gives 90 * 0.75 = 67.5 degrees.
    return domeFullTilt * (1 - rest * rest);
}

BrightAlphas brightPassAlphas(float t) {
    BrightAlphas a{255, 255};
    // Later lines overwrite earlier ones, and min holds the faded value: outer is 127.5 at t =
    // 9.5, 0 from 10 to 18 and 255 from 19.
    if (t > 9) a.outer = 255 * (10 - std::min(t, 10.0f));
    if (t > 18) a.outer = 255 * (std::min(t, 19.0f) - 18);
    if (t > 9) a.inner = 127.5f * (11 - std::min(t, 11.0f));
    if (t > 17) a.inner = 255 * (std::min(t, 18.0f) - 17);
    return a;
}

OutlineGrowth outlineGrowth(float t) { return {clamp01((t + 6) / 3), clamp01((t + 3) / 3), clamp01(t / 3)}; }

// Slope and offset set when a stroke starts and ends: 10 * (ip - 0.45) runs from 0.45 to 0.55, 4 *
// ip - 2.9 from 0.725 to 0.975.
float strokeFraction(int stroke, float ip) {
    switch (stroke) {
        case 1: return std::min(2 * ip, 1.0f);
        case 2: return clamp01(2 * ip - 0.3f);
        case 3:
        case 4: return clamp01(4 * ip - 2.9f);
        case 5: return clamp01(3 * ip - 1);
        case 6:
        case 7: return clamp01(10 * (ip - 0.45f));
        case 8:
        case 9: return clamp01(10 * (ip - 0.55f));
        case 10:
        case 11: return clamp01(10 * (ip - 0.65f));
        case 12:
        case 13: return clamp01(10 * (ip - 0.51f));
        case 14:
        case 15: return clamp01(10 * (ip - 0.61f));
        case 16:
        case 17: return clamp01(10 * (ip - 0.71f));
        default: return 0;
    }
}

float apexAlpha(float tilt) {
    if (tilt > apexGoneAbove) return 0;
    if (tilt > apexFadeFrom) return 255 - apexFadeRate * (tilt - apexFadeFrom);
    return 255;
}

void advanceRingAlphas(float ringAlpha[], float t, float dt) {
    for (int i = 0; i < hubRingCount; ++i)
        if (t > ringThresholds[i] && ringAlpha[i] < 255) ringAlpha[i] += ringFadeRate * dt;
}

HubView HubScreen::strokeView() const { return hubView(width, height, introTime, domeFullTilt, domeTilt); }

void HubScreen::renderDome() {
    advanceDome(float(ofGetLastFrameTime()));
    // With true, paint forgets what the buffer holds and paints even an unchanged key.
    domePass.paint(currentDomeKey(), true);
}

void HubScreen::advanceDome(float dt) {
    const float t = introTime;
    if (t > discShrinkFrom) discScale = std::max(discScale - dt, 0.0f);
    // The shift still follows the tilt of the previous pass.
    domeShiftTilt = domeTilt;
    domeTilt = domeTiltAt(t);
    domeRadius = HubDomePass::radiusFor(float(height));
    advanceRingAlphas(ringAlpha, t, dt);
}

namespace {
// A layerAlpha up to 0.8 leaves the strokes whole, 0.9 halves them and 1 removes them; sceneAlpha
// counts on the 255 scale.
float strokeFade(float layerAlpha, float sceneAlpha) {
    return (1 - 5 * std::max(layerAlpha - 0.8f, 0.0f)) * (255 - sceneAlpha);
}
}  // namespace

// Call it after advanceDome: fillTiles and fillSegments read the screen's fields themselves, and
// this key decides whether their last meshes are kept.
HubDomeKey HubScreen::currentDomeKey() const {
    const float t = introTime;
    HubDomeKey k;
    k.view = hubView(width, height, t, domeShiftTilt, domeTilt);
    k.strokeView = strokeView();
    k.shiftTilt = domeShiftTilt;
    const float rise = domeHeight(float(width / 2), float(height / 2), t, 1, width, height);
    k.tiles.shape = {width, height, rise, domeRadius};
    for (int ring = 0; ring < hubRingCount; ++ring) k.tiles.rings[ring] = kit::clampChannel(ringAlpha[ring]);
    HubSegmentKey& s = k.segments;
    s.width = width;
    s.height = height;
    s.tilt = domeTilt;
    s.rise = rise;
    s.radius = domeRadius;
    const OutlineGrowth g = outlineGrowth(t);
    s.first = g.first;
    s.second = g.second;
    s.third = g.third;
    const BrightAlphas bright = brightPassAlphas(t);
    s.outer = float(kit::clampChannel(bright.outer));
    s.inner = float(kit::clampChannel(bright.inner));
    s.upperHalfOnly = t >= domeUpperHalfOnlyFrom;
    // Lying on the ground, the discs are seen edge-on once the dome has fully tilted: they cover
    // nothing, however large.
    k.discScale = domeTilt == domeFullTilt ? 0 : discScale;
    k.apexAlpha = kit::clampChannel(apexAlpha(domeTilt));
    // With no radius the top has no height.
    k.apexHeight = t >= 6 ? apexHeightOfRadius * domeRadius * std::min(2 * (t - 6), 1.0f) : 0;
    k.strokeAlpha = kit::clampChannel(strokeFade(layerAlpha, sceneAlpha));
    // Strokes of no alpha show nothing, however far they are traced.
    k.introProgress = k.strokeAlpha > 0 ? introProgress : 0;
    return k;
}

