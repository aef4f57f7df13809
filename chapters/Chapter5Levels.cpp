#include "chapters/Chapter5Levels.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "chapters/AnswerBox.h"
#include "chapters/ChainArms.h"
#include "core/Angles.h"
#include "core/DrawHelper.h"
#include "core/ImageBank.h"
#include "core/PatternRenderer.h"
#include "core/Sliders.h"

Sphere chapter5LargeDisc, chapter5MiddleDisc, chapter5SmallDisc;
Cube chapter5Bars[3];
Sphere chapter5RingDiscs[chapter5RingCount];

namespace {

const ofColor white(255, 255, 255, 255);
const ofColor lightBlue(0, 130, 170, 255);
const ofColor darkBlue(0, 90, 110, 255);

ofVec2f centreOf(const Object& body) { return {body.x, body.y}; }
ofVec2f axisOf(const Cube& bar) { return bar.vertices[5]; }
float distance(ofVec2f a, ofVec2f b) { return (a - b).length(); }
ofVec2f unit(ofVec2f v) { return v.getNormalized(); }

// The axis alone takes the new length; what the bar carries stays where it is.
void setAxisLength(Cube& bar, float length) {
    bar.vertices[5] = unit(axisOf(bar)) * length;
    bar.rebuildRodCorners();
}

// ---- the bodies --------------------------------------------------------------------------

// Every bar of the chain is the window-sized rod: half width 0.012 H, length 0.16 H x scale.
constexpr float rodUnit = 0.16f, rodHalfWidth = 0.012f;
constexpr float barY = 0.55f;
// Bar 2 starts 0.75 H + 0.048 H right of the middle, not at the end of bar 1: the levels that
// show it move it there in their first frame, and level 1 carries it far off with bar 1.
constexpr float barPivots[3] = {0, 0.12f, 0.798f};
constexpr float barScales[3] = {0.75f, 0.3f, 0.1f};
const ofColor barColours[3] = {lightBlue, white, darkBlue};

void buildBars(float W, float H) {
    for (int i = 0; i < 3; ++i)
        chapter5Bars[i] = Cube::rod(W / 2 + barPivots[i] * H, barY * H, barColours[i], rodUnit * barScales[i] * H,
                                    2 * rodHalfWidth * H);
    chapter5Bars[0].addChild(&chapter5Bars[1]);
    chapter5Bars[1].addChild(&chapter5Bars[2]);
}

constexpr float discRowY = 0.57f;

void buildDiscChain(float W, float H) {
    const float y = discRowY * H;
    chapter5LargeDisc = Sphere(W / 2, y, 0.05f * H, white);
    chapter5MiddleDisc = Sphere(W / 2 + 0.15f * H, y, 0.026f * H, lightBlue);
    chapter5SmallDisc = Sphere(W / 2 + 0.21f * H, y, 0.013f * H, darkBlue);
    chapter5LargeDisc.addChild(&chapter5MiddleDisc);
    chapter5MiddleDisc.addChild(&chapter5SmallDisc);
}

constexpr float ringY = 0.59f, ringDiscRadius = 0.007f, ringSpacing = 0.1f;
constexpr float ringStepDegrees = 45;

void buildRing(float W, float H) {
    Sphere* ring = chapter5RingDiscs;
    ring[0] = Sphere(W / 2, ringY * H, 0, white);
    ring[chapter5RingCentre] = Sphere(W / 2 + ringSpacing * H, ringY * H, ringDiscRadius * H, white);
    ring[0].addChild(&ring[chapter5RingCentre]);
    // The offset turns 45 degrees before each disc, so the last one comes back to the right.
    const Turn step(ringStepDegrees);
    ofVec2f offset(ringSpacing * H, 0);
    const ofVec2f centre = centreOf(ring[chapter5RingCentre]);
    for (int i = chapter5RingFirst; i < chapter5RingCount; ++i) {
        offset = step.apply(offset);
        ring[i] = Sphere(centre.x + offset.x, centre.y + offset.y, ringDiscRadius * H, white);
        ring[chapter5RingCentre].addChild(&ring[i]);
    }
}

// ---- picks -------------------------------------------------------------------------------

// The first bar of `order` under the mouse; the pen goes on its centre line at the mouse's
// distance from its pivot.
Chapter5Pick barPick(ofVec2f mouse, std::initializer_list<int> order, bool restoresInk) {
    Chapter5Pick pick;
    pick.mouse = mouse;
    for (int i : order) {
        Cube& bar = chapter5Bars[i];
        if (!bar.contains(mouse.x, mouse.y)) continue;
        pick.body = &bar;
        pick.penPoint = centreOf(bar) + unit(axisOf(bar)) * distance(mouse, centreOf(bar));
        pick.restoresInk = restoresInk;
        break;
    }
    return pick;
}

// The chain's bars from the last: the unseen third one of level 1 is still tested first.
Chapter5Pick lastBarFirst(ofVec2f mouse) { return barPick(mouse, {2, 1, 0}, true); }

// ---- level 1: a bar on the end of a bar, its length on the slider -------------------------

constexpr float level1Reach = 0.0792f, level1Tolerance = 0.015f;
constexpr float lengthBase = 0.025f, lengthRange = 0.25f;  // a bar's length: 0.025 H + 0.25 H v

void moveLevel1(const float* rates, const TwoHandleSlider& slider, float, float H, float step) {
    chapter5Bars[0].rotate(rates[0] * step);
    chapter5Bars[1].rotate(rates[1] * step);
    setBarLength(chapter5Bars[1], (lengthBase + lengthRange * slider.value1) * H);
}

float level1Miss(ofVec2f pen, float H) {
    return std::fabs(distance(pen, centreOf(chapter5Bars[1])) - level1Reach * H);
}

// Bar 1, 0.0792 H from its pivot, while that point is above bar 0's pivot.
bool level1Succeeds(const Chapter5Pick& pick, const TwoHandleSlider&, float, float H) {
    return pick.body == &chapter5Bars[1] && level1Miss(pick.penPoint, H) < level1Tolerance * H &&
           chapter5Bars[0].y - pick.penPoint.y > (level1Reach - level1Tolerance) * H;
}

bool level1Left(ofVec2f pen, const TwoHandleSlider&, float H) { return level1Miss(pen, H) > level1Tolerance * H; }

// ---- level 2: three discs, the middle one's orbit on the slider ---------------------------

constexpr float level2Orbit = 0.25f;
// The middle disc never reaches the large one's centre, where its direction would be lost.
constexpr float sliderFloor = 0.001f, sliderCeiling = 0.999f;
constexpr float level2Value = 0.3f, level2ValueTolerance = 0.1f;
constexpr float level2Reach = 0.115f;  // 0.25 x 0.3 + 0.06 - 0.02

void moveLevel2(const float* rates, const TwoHandleSlider& slider, float, float H, float step) {
    const float v = std::clamp(slider.value1, sliderFloor, sliderCeiling);
    const ofVec2f large = centreOf(chapter5LargeDisc);
    const ofVec2f to = large + unit(centreOf(chapter5MiddleDisc) - large) * (level2Orbit * H * v);
    chapter5MiddleDisc.moveTo(to.x, to.y);
    chapter5LargeDisc.rotate(rates[0] * step);
    chapter5MiddleDisc.rotate(rates[1] * step);
}

// The small disc first; only it gives the ink back.
Chapter5Pick level2PickAt(ofVec2f mouse) {
    Chapter5Pick pick;
    pick.mouse = pick.penPoint = mouse;
    for (Sphere* disc : {&chapter5SmallDisc, &chapter5MiddleDisc, &chapter5LargeDisc}) {
        if (!disc->contains(mouse.x, mouse.y)) continue;
        pick.body = disc;
        pick.restoresInk = disc == &chapter5SmallDisc;
        break;
    }
    return pick;
}

bool level2Succeeds(const Chapter5Pick& pick, const TwoHandleSlider& slider, float, float H) {
    return pick.body == &chapter5SmallDisc && std::fabs(slider.value1 - level2Value) < level2ValueTolerance &&
           chapter5SmallDisc.x - chapter5LargeDisc.x > level2Reach * H;
}

bool level2Left(ofVec2f, const TwoHandleSlider& slider, float) {
    return std::fabs(slider.value1 - level2Value) > level2ValueTolerance;
}

void drawDiscChain(float, float, float alpha) {
    ofImage& ball = getImageBank().ball3;
    ball.bind();
    for (Sphere* disc : {&chapter5LargeDisc, &chapter5MiddleDisc, &chapter5SmallDisc}) {
        ofSetColor(disc->color, alpha);
        const float size = 3 * disc->radius;
        DrawHelper::drawRotatedQuad(disc->x, disc->y, size, size, 1, 1, disc->angle);
    }
    ball.unbind();
}

// ---- level 3: both lengths on the slider, the pen where bar 1 reaches back to bar 0 --------

constexpr float level3Tolerance = 0.01f, level3LeaveTolerance = 0.015f;

void moveLevel3(const float* rates, const TwoHandleSlider& slider, float, float H, float step) {
    for (int i = 0; i < 3; ++i) chapter5Bars[i].rotate(rates[i] * step);
    const float l0 = (lengthBase + lengthRange * slider.value1) * H;
    setAxisLength(chapter5Bars[0], l0);
    const ofVec2f p0 = centreOf(chapter5Bars[0]);
    const ofVec2f p1 = p0 + unit(centreOf(chapter5Bars[1]) - p0) * l0;
    chapter5Bars[1].moveTo(p1.x, p1.y);
    setBarLength(chapter5Bars[1], (lengthBase + lengthRange * slider.value2) * H);
}

Chapter5Pick level3PickAt(ofVec2f mouse) { return barPick(mouse, {1}, false); }

// How far the pen's reach on bar 1 is from bar 0's length.
float level3Miss(ofVec2f pen) {
    const ofVec2f p0 = centreOf(chapter5Bars[0]), p1 = centreOf(chapter5Bars[1]);
    return std::fabs(distance(pen, p1) - distance(p1, p0));
}

bool level3Succeeds(const Chapter5Pick& pick, const TwoHandleSlider&, float, float H) {
    return pick.body == &chapter5Bars[1] && level3Miss(pick.penPoint) < level3Tolerance * H;
}

bool level3Left(ofVec2f pen, const TwoHandleSlider&, float H) { return level3Miss(pen) > level3LeaveTolerance * H; }

// ---- levels 4 and 5: three bars, the last (4) or the middle one's (5) length on the slider --

constexpr float level4Bar1 = 0.1f, level4Range = 0.24f;

// Bar 2 rides at the end of bar 1, `bar1` long.
void hangBar2(float bar1) {
    setAxisLength(chapter5Bars[1], bar1);
    const ofVec2f p1 = centreOf(chapter5Bars[1]);
    const ofVec2f p2 = p1 + unit(centreOf(chapter5Bars[2]) - p1) * bar1;
    chapter5Bars[2].moveTo(p2.x, p2.y);
}

void moveLevel4(const float* rates, const TwoHandleSlider& slider, float, float H, float step) {
    for (int i = 0; i < 3; ++i) chapter5Bars[i].rotate(rates[i] * step);
    hangBar2(level4Bar1 * H);
    setBarLength(chapter5Bars[2], (lengthBase + level4Range * slider.value1) * H);
}

// Bar 2, 0.01 to 0.05 H from its pivot, near a point on the bars' row right of the middle.
constexpr float level4TargetX = 0.135f, level4Tolerance = 0.025f;
constexpr float level4Reach = 0.03f, level4ReachTolerance = 0.02f;

bool level4Succeeds(const Chapter5Pick& pick, const TwoHandleSlider&, float W, float H) {
    const ofVec2f target(W / 2 + level4TargetX * H, barY * H);
    return pick.body == &chapter5Bars[2] && distance(pick.penPoint, target) < level4Tolerance * H &&
           std::fabs(distance(pick.penPoint, centreOf(chapter5Bars[2])) - level4Reach * H) < level4ReachTolerance * H;
}

bool neverLeft(ofVec2f, const TwoHandleSlider&, float) { return false; }

constexpr float level5Bar2 = 0.035f;

void moveLevel5(const float* rates, const TwoHandleSlider& slider, float, float H, float step) {
    for (int i = 0; i < 3; ++i) chapter5Bars[i].rotate(rates[i] * step);
    hangBar2((lengthBase + level4Range * slider.value1) * H);
    setBarLength(chapter5Bars[2], level5Bar2 * H);
}

// Bar 2 with bar 1 about 0.083 H long, the pen far enough right of the chain's root.
constexpr float level5Value = 0.24f, level5ValueTolerance = 0.08f;
constexpr float level5Reach = 0.1956f;  // 0.54 x 0.14 + 0.12

bool level5Succeeds(const Chapter5Pick& pick, const TwoHandleSlider& slider, float, float H) {
    return pick.body == &chapter5Bars[2] && std::fabs(slider.value1 - level5Value) < level5ValueTolerance &&
           pick.penPoint.x - chapter5Bars[0].x > level5Reach * H;
}

bool level5Left(ofVec2f, const TwoHandleSlider& slider, float) {
    return std::fabs(slider.value1 - level5Value) > level5ValueTolerance;
}

// Bars 0 to count - 1, faded on the levels that fade them (alpha below 0: as built). Each bar
// keeps its own colour: the fade is the frame's alone.
void drawBars(int count, float alpha) {
    for (int i = 0; i < count; ++i) {
        Cube& bar = chapter5Bars[i];
        const unsigned char built = bar.color.a;
        if (alpha >= 0) bar.color.a = (unsigned char)int(alpha);
        bar.drawJointed();
        bar.color.a = built;
    }
}

ChainArms barArms(ofVec2f pen) {
    return chainArms(centreOf(chapter5Bars[0]), centreOf(chapter5Bars[1]), centreOf(chapter5Bars[2]), pen);
}

// ---- level 6: a ring of discs that opens and closes on the slider --------------------------

constexpr float ringReach = 0.2f;
constexpr float level6Value = 0.5f, level6ValueTolerance = 0.005f, level6LeaveTolerance = 0.007f;

void moveLevel6(const float* rates, const TwoHandleSlider& slider, float, float H, float step) {
    Sphere* ring = chapter5RingDiscs;
    ring[0].rotate(rates[0] * step);
    ring[chapter5RingCentre].rotate(rates[1] * step);
    const float v = std::clamp(slider.value1, sliderFloor, sliderCeiling);
    const ofVec2f hub = centreOf(ring[0]);
    const ofVec2f centre = hub + unit(centreOf(ring[chapter5RingCentre]) - hub) * (ringReach * H * (1 - v));
    ring[chapter5RingCentre].moveTo(centre.x, centre.y);
    for (int i = chapter5RingFirst; i < chapter5RingCount; ++i) {
        const ofVec2f to = centre + unit(centreOf(ring[i]) - centre) * (ringReach * H * v);
        ring[i].moveTo(to.x, to.y);
    }
}

// The ring's centre, then its discs in order; the pen goes to the disc's centre.
Chapter5Pick level6PickAt(ofVec2f mouse) {
    Chapter5Pick pick;
    pick.mouse = mouse;
    for (int i = chapter5RingCentre; i < chapter5RingCount; ++i) {
        Sphere& disc = chapter5RingDiscs[i];
        if (!disc.contains(mouse.x, mouse.y)) continue;
        pick.body = &disc;
        pick.penPoint = centreOf(disc);
        break;
    }
    return pick;
}

bool level6Succeeds(const Chapter5Pick& pick, const TwoHandleSlider& slider, float, float) {
    return pick.body == &chapter5RingDiscs[chapter5RingPenDisc] &&
           std::fabs(slider.value1 - level6Value) < level6ValueTolerance;
}

bool level6Left(ofVec2f, const TwoHandleSlider& slider, float) {
    return std::fabs(slider.value1 - level6Value) > level6LeaveTolerance;
}

const ofColor hubShadow(0, 30, 90, 120), hubFace(100, 170, 200, 100), ringShadow(0, 30, 80, 255);
constexpr float hubShadowRadius = 0.21f, hubFaceRadius = 0.2f, ringShadowRadius = 0.01f;
constexpr int hubSegments = 48;

void drawRing(float, float H, float) {
    const Sphere& hub = chapter5RingDiscs[0];
    ofSetColor(hubShadow);
    DrawHelper::drawDisc3D(hub.x, hub.y, 0, hubShadowRadius * H, hubSegments, 0, 0, 1, 0);
    ofSetColor(hubFace);
    DrawHelper::drawDisc3D(hub.x, hub.y, 0, hubFaceRadius * H, hubSegments, 0, 0, 1, 0);
    for (int i = chapter5RingCentre; i < chapter5RingCount; ++i) {
        Sphere& disc = chapter5RingDiscs[i];
        ofSetColor(ringShadow);
        DrawHelper::drawDisc(disc.x, disc.y, ringShadowRadius * H, hubSegments);
        disc.draw();
    }
}

// ---- the patterns ------------------------------------------------------------------------

// The curve fills 0.9 of the pattern's radius.
constexpr float patternReach = 0.9f;

void level1Pattern(PatternRenderer& renderer, ofVec2f pen) {
    const ofVec2f p0 = centreOf(chapter5Bars[0]), p1 = centreOf(chapter5Bars[1]);
    const float d1 = distance(p0, p1), d2 = distance(pen, p1);
    renderer.radius = (d1 + d2) / patternReach;
    renderer.buildPattern14(0, 4, d1, d2, 0);
}

void level2Pattern(PatternRenderer& renderer, ofVec2f pen) {
    const ofVec2f a = centreOf(chapter5MiddleDisc) - centreOf(chapter5LargeDisc);
    const ofVec2f b = pen - centreOf(chapter5MiddleDisc);
    renderer.radius = (a.length() + b.length()) / patternReach;
    renderer.buildPattern7(0, -6, a, b, {0, 0}, 0);
}

void level4Pattern(PatternRenderer& renderer, ofVec2f pen) {
    const ChainArms l = barArms(pen);
    renderer.radius = l.sum() / patternReach;
    renderer.buildPattern8(6, 2, l.l1, l.l2, l.l3);
}

void level5Pattern(PatternRenderer& renderer, ofVec2f pen) {
    const ChainArms l = barArms(pen);
    renderer.radius = l.sum() / patternReach;
    renderer.buildPattern9(16, -4, l.l1, l.l2, l.l3);
}

// ---- hints -------------------------------------------------------------------------------

const ofColor hintColour(117, 155, 0, 255);
constexpr float hintHalfWidth = 0.0025f;  // of H
constexpr float hintLineY = 0.1f;

struct DashedHint {
    int stepDegrees;
    float centreY, turn3, turn2, startAngle, radius;
    int trim;
    float arm1, arm2, arm3;
};

void drawDashedHint(const DashedHint& h, float W, float H) {
    DrawHelper::traceArmsDashed(h.stepDegrees, W / 2, h.centreY * H, hintColour, hintHalfWidth * H, h.turn3, h.turn2,
                                h.startAngle, h.radius * H, h.trim, h.arm1, h.arm2, h.arm3);
}

// Level 1's figure is the path of a pen 0.0792 H out on bar 1 riding bar 0's 0.12 H: its arms
// keep that ratio, the one the answer is tested against.
constexpr float level1Bar0 = 0.12f;
constexpr float level1HintArm1 = 15.09f, level1HintArm2 = level1HintArm1 * level1Reach / level1Bar0;

void level1Hint(float W, float H) {
    drawDashedHint({8, 0.1f, 16, 4, 90, 0.045f, 0, level1HintArm1, level1HintArm2, 0}, W, H);
}
void level2Hint(float W, float H) { drawDashedHint({3, 0.06f, 0, -6, 0, 0.09f, 0, 72.09f, 52, 0}, W, H); }
void level4Hint(float W, float H) { drawDashedHint({2, 0.12f, 6, 2, 180, 0.13f, 65, 50, 29, 10}, W, H); }
void level5Hint(float W, float H) { drawDashedHint({2, 0.145f, 16, -4, 180, 0.09f, 0, 50, 29, 7}, W, H); }
// The pen's path is to be a straight stroke.
void straightHint(float W, float H) {
    ofSetColor(hintColour);
    drawAnswerBoxLine(W, H, hintLineY);
}

// ---- the table ---------------------------------------------------------------------------

using E = Chapter5Ending;
constexpr Chapter5Handle unplaced{false, 0, 0, false};
constexpr float barImageY = 0.55f, discImageY = 0.57f;

const Chapter5Level levels[chapter5LevelCount] = {
    // number; slider offset, handles, steps, handle 1, handle 2, colours; ink (H, W); countdown,
    // reveal delay, ending, image y, image fades in; rates
    {1, 0, 1, 0, {true, 0, 0.05f, true}, unplaced, white, white, 0.7f, 0, 8, 5, E::Reveal, barImageY, false, {-40, 160},
     moveLevel1, lastBarFirst, level1Succeeds, level1Left, [](float, float, float a) { drawBars(2, a); },
     level1Pattern, level1Hint},
    {2, 0, 1, 0, {true, 0.52f, 0, false}, unplaced, lightBlue, white, 1.5f, 0, 8, 5.5f, E::Reveal, discImageY, true,
     {40, 240}, moveLevel2, level2PickAt, level2Succeeds, level2Left, drawDiscChain, level2Pattern, level2Hint},
    {3, 0.02f, 2, 0, {true, 0.5f, 0.1f, false}, {true, 0.5f, -0.1f, false}, lightBlue, white, 1.3f, 0, 10, 0,
     E::AtOnce, 0, false, {-40, 80, -480}, moveLevel3, level3PickAt, level3Succeeds, level3Left,
     [](float, float, float) { drawBars(2, -1); }, nullptr, straightHint},
    {4, 0, 1, 0, {true, 0.52f, 0, false}, unplaced, darkBlue, white, 0.35f, 0, 6, 8, E::Reveal, barImageY, false,
     {-40, 80, -240}, moveLevel4, lastBarFirst, level4Succeeds, neverLeft,
     [](float, float, float a) { drawBars(3, a); }, level4Pattern, level4Hint},
    {5, 0.02f, 1, 0, {true, 0.5f, 0, false}, {true, 0.5f, -0.1f, false}, white, darkBlue, 1.4f, 0, 13, 10,
     E::Reveal, barImageY, false, {-20, -80, -320}, moveLevel5, lastBarFirst, level5Succeeds, level5Left,
     [](float, float, float a) { drawBars(3, a); }, level5Pattern, level5Hint},
    {6, 0, 1, 4, {true, 0.5f, -0.1f, false}, unplaced, white, white, 0, 8, 37, 0, E::Finale, 0, false, {-40, 80},
     moveLevel6, level6PickAt, level6Succeeds, level6Left, drawRing, nullptr, straightHint},
};

}  // namespace

const Chapter5Level& chapter5Level(int level) { return levels[level - 1]; }

void buildChapter5Bodies(int level, float W, float H) {
    if (level == 2) buildDiscChain(W, H);
    buildRing(W, H);
    buildBars(W, H);
}

float chapter5HandleX(const Chapter5Handle& handle, const TwoHandleSlider& slider, float W, float H) {
    return (handle.fromTrackLeft ? slider.trackLeft : 0) + handle.ofW * W + handle.ofH * H;
}

void setBarLength(Cube& bar, float length) {
    const float old = axisOf(bar).length();
    setAxisLength(bar, length);
    if (old <= 0) return;
    const ofVec2f pivot = centreOf(bar);
    for (int i = 0; i < bar.childCount; ++i) {
        Object* child = bar.children[i];
        const ofVec2f offset = centreOf(*child) - pivot;
        const ofVec2f scaled = offset * (length / old);
        child->translate(scaled.x - offset.x, scaled.y - offset.y);
    }
}
