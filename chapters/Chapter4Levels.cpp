/*
 * Supplies the working parts of each level through one table whose rows point at the functions
 * here. A row's build lays linked bodies out in three global arrays, and its other functions read
 * those same arrays, so build has to run first and one level can stand at a time. A release goes
 * through chapter4PickAt, which finds the body and the pen point, and then through the row's
 * succeeds, which judges the pose at that moment. Once solved, buildPattern measures the arms
 * again, with the pen now riding on its body. Lengths are mostly fractions of the window height H,
 * and angles are degrees.
 */
#include "chapters/Chapter4Levels.h"

#include <cmath>

#include "chapters/AnswerBox.h"
#include "chapters/ChainArms.h"
#include "chapters/RollingSquare.h"
#include "core/Angles.h"
#include "core/ArmCurve.h"
#include "core/DrawHelper.h"
#include "core/PatternRenderer.h"

// The success tests compare a pick's body with the addresses of these array elements, so the
// bodies have to stay in place while a level runs.
Cube chapter4Bars[2];
// Levels 2 and 3 build just the first two, so disc 2 can still hold another level's body then;
// their bodies() leaves it out.
Sphere chapter4Discs[3];
// Level 6 builds three rods and leaves the fourth as it was, out of its bodies, picks and
// outlines.
Cube chapter4Rods[4];

// The cast gives both branches a common type: Sphere* and Cube* do not convert to each other, but
// both convert to Object*.
Object* Chapter4Pickable::body() const { return disc ? static_cast<Object*>(disc) : bar; }

// One of the two pointers has to be set: without a disc, bar is dereferenced unchecked.
bool Chapter4Pickable::contains(float px, float py) const {
    return disc ? disc->contains(px, py) : bar->contains(px, py);
}

namespace {

const ofColor bodyColour(255, 255, 255);  // never shown: the chapter draws outlines only
// Pixels, so outlines keep their thickness when the window grows, unlike the bars themselves.
constexpr float outlineHalfWidth = 1;
constexpr float barWidth = 0.02f;  // of H, every bar and rod

ofVec2f centreOf(const Object& body) { return {body.x, body.y}; }
ofVec2f pivotOf(const Cube& bar) { return {bar.x, bar.y}; }
// Used as the vector from the pivot along the bar to its far end: its length is the bar's length
// and its direction the bar's current one.
ofVec2f axisOf(const Cube& bar) { return bar.vertices[5]; }
float distance(ofVec2f a, ofVec2f b) { return (a - b).length(); }
// Distances of the tests that compare in double precision.
double preciseDistance(ofVec2f a, ofVec2f b) { return std::hypot(double(a.x) - b.x, double(a.y) - b.y); }

// A bar or rod with its pivot at (x, y) and its length along +x.
Cube bar(float x, float y, float length, float H) { return Cube::rod(x, y, bodyColour, length, barWidth * H); }

// These two fill Chapter4Pickable by position and leave exactly one pointer set, as body() and
// contains() expect.
Chapter4Pickable pickDisc(Sphere& s) { return {&s, nullptr}; }
Chapter4Pickable pickBar(Cube& c) { return {nullptr, &c}; }

// Makes each link the child of the one before, so four links become 0 > 1 > 2 > 3 and a turn of
// one carries those after it.
void chainBodies(Object* const* links, int count) {
    for (int i = 1; i < count; ++i) links[i - 1]->addChild(links[i]);
}

// A spoke of a disc at its current angle, from `from` of its radius out to its rim.
void drawSpoke(const Sphere& disc, float angleOffset, float from) {
    const Turn turn(disc.angle + angleOffset);
    const ofVec2f dir(turn.c, turn.s);
    const ofVec2f c = centreOf(disc);
    // With `from` 0 the spoke starts at the centre. Level 4 passes 0.5, so its disc of radius 0.05
    // H gets a spoke from 0.025 H to 0.05 H.
    const ofVec2f a = c + dir * (from * disc.radius), b = c + dir * disc.radius;
    DrawHelper::drawSegment(a.x, a.y, b.x, b.y, outlineHalfWidth);
}

// Draws in the order given, so a later index lies over an earlier one where outlines cross.
void drawDiscOutlines(std::initializer_list<int> order) {
    for (int i : order) chapter4Discs[i].drawOutline(outlineHalfWidth);
}

void drawRodOutlines(int count) {
    for (int i = 0; i < count; ++i) chapter4Rods[i].drawOutline(outlineHalfWidth);
}

// ---- hints ------------------------------------------------------------------------------

// The curve fills 0.9 of the pattern's radius.
constexpr float patternReach = 0.9f;

const ofColor hintColour(117, 155, 0, 255);
constexpr float hintHalfWidth = 0.002f;  // of H
constexpr int hintStepDegrees = 4;
// Dashed hints drawn segment by segment: each dash covers this much of its step.
constexpr float hintDashFraction = 0.75f, hintDashHalfWidth = 0.0025f;

// Filled by position in the table of hints below, so the field order matters. centreY and radius
// are fractions of H; the three arms are passed on unscaled.
struct DashedHint {
    float centreY, turn3, turn2, startAngle, radius;
    int trim;
    float arm1, arm2, arm3;
};

void drawDashedHint(const DashedHint& h, float W, float H) {
    DrawHelper::traceArmsDashed(hintStepDegrees, W / 2, h.centreY * H, hintColour, hintHalfWidth * H, h.turn3,
                                h.turn2, h.startAngle, h.radius * H, h.trim, h.arm1, h.arm2, h.arm3);
}

// ---- level 1: a bar on the end of a bar --------------------------------------------------

constexpr float level1Bar0 = 0.15f, level1Bar1 = 0.1f;

// Bar 1's pivot sits exactly on bar 0's far end, 0.15 H right of the window's middle. Both are
// placed in window coordinates before they are linked.
void buildBarPair(float W, float H) {
    chapter4Bars[0] = bar(W / 2, H / 2, level1Bar0 * H, H);
    chapter4Bars[1] = bar(W / 2 + level1Bar0 * H, H / 2, level1Bar1 * H, H);
    chapter4Bars[0].addChild(&chapter4Bars[1]);
}

std::vector<Object*> barPairBodies() { return {&chapter4Bars[0], &chapter4Bars[1]}; }
// Bar 0 is offered first, so where the two overlap, near the joint or when bar 1 folds back, the
// release takes bar 0.
std::vector<Chapter4Pickable> barPairPicks() { return {pickBar(chapter4Bars[0]), pickBar(chapter4Bars[1])}; }

// Bar 1, 0.047 H from its pivot, while that point swings through the far left.
constexpr float level1TargetX = -0.2f, level1TargetRadius = 0.1f;
// The accepted band runs from 0.037 H to 0.057 H; on a window 1000 pixels high that is 37 to 57
// pixels from the joint.
constexpr float level1Reach = 0.047f, level1ReachTolerance = 0.01f;

// At full stretch the wanted point is 0.15 + 0.047 = 0.197 H from the middle, so the target at
// -0.2 H is met when both bars point left. The reach is taken from the mouse, but projection keeps
// that distance, so the pen gets the same one.
bool barPairSucceeds(const Chapter4Pick& pick, float W, float H) {
    if (pick.body != &chapter4Bars[1]) return false;
    if (distance(pick.mouse, {W / 2 + level1TargetX * H, H / 2}) >= level1TargetRadius * H) return false;
    const double reach = preciseDistance(pick.mouse, pivotOf(chapter4Bars[1]));
    return std::fabs(reach - double(level1Reach) * H) < double(level1ReachTolerance) * H;
}

void barPairOutlines() {
    chapter4Bars[0].drawOutline(outlineHalfWidth);
    chapter4Bars[1].drawOutline(outlineHalfWidth);
}

void barPairPattern(PatternRenderer& renderer, ofVec2f pen) {
    // Both lengths stay the same while the bars turn, so they can be measured long after the
    // release. With the pen 0.047 H along bar 1 the radius becomes (0.15 + 0.047) / 0.9, about
    // 0.219 H.
    const float l1 = distance(pivotOf(chapter4Bars[1]), pivotOf(chapter4Bars[0]));
    const float l2 = distance(pen, pivotOf(chapter4Bars[1]));
    renderer.radius = (l1 + l2) / patternReach;
    renderer.buildPattern1(0, 4, l1, l2, 0);
}

// The path of a point on a tumbling square, at half size: the first and last 13 fiftieths
// of the roll, as dashes of three quarters of each step.
constexpr int rollSteps = 50, rollSkipFrom = 13, rollSkipTo = 36;
constexpr float rollPoint = 0.15f, rollTop = 0.06f, rollScale = 0.5f;

void barPairHint(float W, float H) {
    ofSetColor(hintColour);
    const float px = rollPoint * H;
    // Moves the path left by px before halving it, so x = px lands on the window's middle, and
    // then drops it 0.06 H from the top.
    auto mapped = [&](ofVec2f p) { return ofVec2f(W / 2 + rollScale * (p.x - px), rollTop * H + rollScale * p.y); };
    for (int i = 0; i < rollSteps; ++i) {
        // Steps 0 to 12 and 37 to 49 are drawn, 13 at either end.
        if (i >= rollSkipFrom && i <= rollSkipTo) continue;
        const ofVec2f p = mapped(rollingSquarePoint(float(i) / rollSteps, px, 0));
        const ofVec2f q = mapped(rollingSquarePoint(float(i + 1) / rollSteps, px, 0));
        // Stops three quarters of the way to the next point; the last quarter is the gap.
        const ofVec2f end = p + (q - p) * hintDashFraction;
        DrawHelper::drawSegment(p.x, p.y, end.x, end.y, hintDashHalfWidth * H);
    }
}

// ---- levels 2 and 3: a disc on a disc ----------------------------------------------------

void buildDiscPair(float cx, float cy, float r0, float offset, float r1) {
    chapter4Discs[0] = Sphere(cx, cy, r0, bodyColour);
    chapter4Discs[1] = Sphere(cx + offset, cy, r1, bodyColour);
    chapter4Discs[0].addChild(&chapter4Discs[1]);
}

std::vector<Object*> discPairBodies() { return {&chapter4Discs[0], &chapter4Discs[1]}; }
// Disc 0 is not offered, so a release over it alone leaves the pen where it is, and the success
// tests of levels 2 and 3 need not ask which body was picked.
std::vector<Chapter4Pickable> smallDiscOnly() { return {pickDisc(chapter4Discs[1])}; }

void discPairOutlines() {
    drawDiscOutlines({1, 0});
    drawSpoke(chapter4Discs[1], 0, 0);
}

// The centres are 0.2 H apart, the sum of the two radii, so disc 1 touches disc 0 from outside.
void buildLevel2(float W, float H) { buildDiscPair(W / 2, H / 2, 0.1f * H, 0.2f * H, 0.1f * H); }

// Near disc 0's rim up and to the left of its centre. Disc 1 only ever touches that point from
// outside, so the answer lies in the tolerance.
constexpr float level2RimAngle = -135, level2Tolerance = 0.05f;

bool level2Succeeds(const Chapter4Pick& pick, float, float H) {
    const Sphere& disc0 = chapter4Discs[0];
    const Turn rim(level2RimAngle);
    const ofVec2f target = centreOf(disc0) + ofVec2f(rim.c, rim.s) * disc0.radius;
    return distance(pick.mouse, target) < level2Tolerance * H;
}

void level2Pattern(PatternRenderer& renderer, ofVec2f pen) {
    const Sphere &disc0 = chapter4Discs[0], &disc1 = chapter4Discs[1];
    // The radii's sum, which equals the centres' distance while disc 1 rides on disc 0's rim.
    const float l1 = disc0.radius + disc1.radius;
    const float l2 = distance(pen, centreOf(disc1));
    renderer.radius = (l1 + l2) / patternReach;
    // The second number is minus disc 1's rate over disc 0's: -(252 / 60) = -4.2. The same rule
    // holds for the other levels' patterns, so a changed rate in the table needs a changed number
    // here.
    renderer.buildPattern4(0, -4.2f, centreOf(disc1) - centreOf(disc0), pen - centreOf(disc1), {0, 0}, 0);
}

// The hint uses a whole -4 where the pattern has -4.2, so it is a simplified figure, not a copy of
// the revealed one.
void level2Hint(float W, float H) { drawDashedHint({0.16f, 0, -4, 180, 0.09f, 90, 20, 10, 0}, W, H); }

constexpr float level3CentreY = 0.57f;

// Offset plus small radius, 0.2 + 0.1, equals disc 0's 0.3 H, so disc 1 touches the rim from
// inside.
void buildLevel3(float W, float H) { buildDiscPair(W / 2, level3CentreY * H, 0.3f * H, 0.2f * H, 0.1f * H); }

// A point 0.25 H left of disc 0's centre turned 23 degrees up, picked between 0.4 and 0.8 of
// disc 1's radius from its centre.
constexpr float level3Reach = 0.25f, level3Turn = -23, level3Tolerance = 0.05f;
constexpr double level3Band = 0.6, level3BandTolerance = 0.2;

bool level3Succeeds(const Chapter4Pick& pick, float W, float H) {
    const Turn turn(level3Turn);
    const ofVec2f target = ofVec2f(W / 2, level3CentreY * H) + turn.apply({-level3Reach * H, 0});
    if (distance(pick.mouse, target) >= level3Tolerance * H) return false;
    // With H = 1000 the radius is 100, and the release has to be more than 40 and less than 80
    // pixels from disc 1's centre. Being near the target alone is not enough.
    const double r1 = chapter4Discs[1].radius;
    return std::fabs(level3Band * r1 - preciseDistance(pick.mouse, centreOf(chapter4Discs[1]))) <
           level3BandTolerance * r1;
}

void level3Pattern(PatternRenderer& renderer, ofVec2f pen) {
    const ofVec2f c0 = centreOf(chapter4Discs[0]), c1 = centreOf(chapter4Discs[1]);
    renderer.radius = (distance(c1, c0) + distance(pen, c1)) / patternReach;
    renderer.buildPattern3(0, 3.2f, c1 - c0, pen - c1, {0, 0}, 0);
}

void level3Hint(float W, float H) { drawDashedHint({0.11f, 0, 3, 150, 0.046f, -60, 20, 6, 0}, W, H); }

// ---- level 4: a disc on a disc on a disc -------------------------------------------------

void buildLevel4(float W, float H) {
    // Each disc touches the next larger one from inside: 0.15 + 0.05 = 0.2 H for disc 1, and 0.025
    // + 0.025 = 0.05 H for disc 2 within disc 1.
    chapter4Discs[0] = Sphere(W / 2, H / 2, 0.2f * H, bodyColour);
    chapter4Discs[1] = Sphere(W / 2 + 0.15f * H, H / 2, 0.05f * H, bodyColour);
    chapter4Discs[2] = Sphere(W / 2 + 0.175f * H, H / 2, 0.025f * H, bodyColour);
    chapter4Discs[0].addChild(&chapter4Discs[1]);
    chapter4Discs[1].addChild(&chapter4Discs[2]);
}

std::vector<Object*> discTripleBodies() { return {&chapter4Discs[0], &chapter4Discs[1], &chapter4Discs[2]}; }
// The discs lie inside one another and the first hit wins, so disc 0 has to come last or it would
// take the releases meant for the others. On level 7, disc 2 is the larger of two concentric discs
// and so takes the pick wherever disc 1 lies.
std::vector<Chapter4Pickable> smallestDiscFirst() {
    return {pickDisc(chapter4Discs[2]), pickDisc(chapter4Discs[1]), pickDisc(chapter4Discs[0])};
}

// The smallest disc at disc 0's leftmost rim point, which it only reaches with its own rim.
constexpr float level4Tolerance = 0.03f;

bool level4Succeeds(const Chapter4Pick& pick, float, float H) {
    // Needed because disc 0 is also offered and covers the inner side of the target area.
    if (pick.body != &chapter4Discs[2]) return false;
    const Sphere& disc0 = chapter4Discs[0];
    return distance(pick.mouse, {disc0.x - disc0.radius, disc0.y}) < level4Tolerance * H;
}

void level4Outlines() {
    drawDiscOutlines({2, 1, 0});
    drawSpoke(chapter4Discs[1], 180, 0.5f);
    drawSpoke(chapter4Discs[2], 0, 0.5f);
}

void level4Pattern(PatternRenderer& renderer, ofVec2f pen) {
    const ofVec2f c0 = centreOf(chapter4Discs[0]), c1 = centreOf(chapter4Discs[1]), c2 = centreOf(chapter4Discs[2]);
    renderer.radius = (distance(c0, c1) + distance(c2, c1) + distance(pen, c2)) / patternReach;
    // 20 and 4 come from the rates 20, -80 and 400: 400 / 20 for the third arm and 80 / 20, sign
    // reversed, for the second. The arms go in as vectors, so the pose at this moment counts as
    // well as the lengths.
    renderer.buildPattern6(20, 4, c1 - c0, c2 - c1, pen - c2, 0);
}

void level4Hint(float W, float H) {
    // The centre is moved right by 0.045 H, half the figure's radius of 0.09 H.
    traceArmsSmoothedFromStart(2, W / 2 + 0.045f * H, 0.16f * H, hintColour, hintHalfWidth * H, 20, 4, 180, 0.09f * H,
                               90, 15, 2.5f, 2.5f);
}

// ---- levels 5 and 6: rod chains ----------------------------------------------------------

constexpr float rodChainY = 0.57f;

// Lays the rods end to end along +x and then links them. Takes at most four lengths, the size of
// both links and chapter4Rods.
void buildRodChain(float W, float H, std::initializer_list<float> lengths) {
    float x = W / 2;
    int i = 0;
    Object* links[4];
    for (float length : lengths) {
        chapter4Rods[i] = bar(x, rodChainY * H, length * H, H);
        links[i] = &chapter4Rods[i];
        // The next pivot is this rod's far end. Level 5's pivots fall 0, 0.15, 0.23 and 0.29 H
        // right of the middle.
        x += length * H;
        ++i;
    }
    chainBodies(links, i);
}

void buildLevel5(float W, float H) { buildRodChain(W, H, {0.15f, 0.08f, 0.06f, 0.04f}); }

constexpr float level6Tilt = 45;

void buildLevel6(float W, float H) {
    buildRodChain(W, H, {0.15f, 0.105f, 0.063f});
    // Comes after the chain is linked, so the outer rods swing round with rod 0 and the whole
    // chain starts straight at 45 degrees.
    chapter4Rods[0].rotate(level6Tilt);
}

std::vector<Object*> fourRodBodies() { return {&chapter4Rods[0], &chapter4Rods[1], &chapter4Rods[2], &chapter4Rods[3]}; }
std::vector<Object*> threeRodBodies() { return {&chapter4Rods[0], &chapter4Rods[1], &chapter4Rods[2]}; }
std::vector<Chapter4Pickable> fourRodPicks() {
    return {pickBar(chapter4Rods[0]), pickBar(chapter4Rods[1]), pickBar(chapter4Rods[2]), pickBar(chapter4Rods[3])};
}
std::vector<Chapter4Pickable> threeRodPicks() {
    return {pickBar(chapter4Rods[0]), pickBar(chapter4Rods[1]), pickBar(chapter4Rods[2])};
}

// Rod 2, 0.03 H from its pivot, near the point 0.25 H right of the chain's root.
constexpr float level5TargetX = 0.25f, level5Tolerance = 0.03f;
constexpr float level5Reach = 0.03f, level5ReachTolerance = 0.01f;

// Rod 2's pivot can be 0.15 + 0.08 = 0.23 H from the root, so a point 0.03 H further along reaches
// 0.26 H, just past the target. The chain must therefore be nearly straight to the right.
bool level5Succeeds(const Chapter4Pick& pick, float W, float H) {
    if (pick.body != &chapter4Rods[2]) return false;
    if (distance(pick.mouse, {W / 2 + level5TargetX * H, rodChainY * H}) >= level5Tolerance * H) return false;
    return std::fabs(distance(pick.mouse, pivotOf(chapter4Rods[2])) - level5Reach * H) < level5ReachTolerance * H;
}

// The third arm ends at the pen, not at rod 2's tip. That fits both rod levels, since a right pick
// always puts the pen on rod 2; level 5's fourth rod has no part in the pattern.
ChainArms rodArms(ofVec2f pen) {
    return chainArms(pivotOf(chapter4Rods[0]), pivotOf(chapter4Rods[1]), pivotOf(chapter4Rods[2]), pen);
}

void level5Pattern(PatternRenderer& renderer, ofVec2f pen) {
    const ChainArms l = rodArms(pen);
    // A pen 0.03 H along rod 2 gives (0.15 + 0.08 + 0.03) / 0.9, about 0.289 H.
    renderer.radius = l.sum() / patternReach;
    renderer.buildPattern14(12, 4, l.l1, l.l2, l.l3);
}

void level5Hint(float W, float H) { drawDashedHint({0.08f, 12, 4, 0, 0.08f, 0, 20, 10, 4}, W, H); }

// The outer 30 % of rod 2, near one of two points on the circle rod 0's tip runs on, each
// counted only while that tip is on the other side of the window's middle.
constexpr float level6OuterPart = 0.7f, level6Tolerance = 0.03f;
constexpr float level6Shift = 0.01f, level6Reach = 0.15f;

bool level6Succeeds(const Chapter4Pick& pick, float W, float H) {
    const Cube& rod2 = chapter4Rods[2];
    if (pick.body != &rod2) return false;
    // Rod 2 is 0.063 H long, so the pen has to be more than 0.0441 H from its pivot.
    if (distance(pick.penPoint, pivotOf(rod2)) <= level6OuterPart * axisOf(rod2).length()) return false;
    const float s = float(std::sin(45 * radiansPerDegree)), c = float(std::cos(45 * radiansPerDegree));
    // 0.15 x 0.7071 is about 0.106, so the points lie about 0.096 H left and 0.106 H below the
    // root, and the same distances right and above.
    const ofVec2f answers[2] = {
        {W / 2 + level6Shift * H - level6Reach * H * s, rodChainY * H + level6Reach * H * c},
        {W / 2 - level6Shift * H + level6Reach * H * s, rodChainY * H - level6Reach * H * c},
    };
    // Rod 1's pivot is rod 0's tip. A negative product below means tip and answer are on opposite
    // sides; a tip exactly on the middle gives 0 and fails.
    const float tipSide = chapter4Rods[1].x - W / 2;
    for (const ofVec2f& answer : answers)
        if (distance(pick.penPoint, answer) < level6Tolerance * H && tipSide * (answer.x - W / 2) < 0) return true;
    return false;
}

void level6Pattern(PatternRenderer& renderer, ofVec2f pen) {
    const ChainArms l = rodArms(pen);
    renderer.radius = l.sum() / patternReach;
    // The arms are passed as if lying flat and the tilt separately; it has to match the angle
    // buildLevel6 starts the chain at.
    renderer.buildPattern5(-12, -4, {l.l1, 0}, {l.l2, 0}, {l.l3, 0}, level6Tilt);
}

// A dashed level line: the tip's path is to be a straight stroke.
constexpr float level6HintY = 0.11f;
const ofColor level6HintColour(0, 0, 0, 80);

void level6Hint(float W, float H) {
    ofSetColor(level6HintColour);
    drawAnswerBoxLine(W, H, level6HintY);
}

// ---- level 7: two concentric discs on a disc ---------------------------------------------

constexpr float level7CentreY = 0.57f;

// Both riders hang on disc 0 at the same point, so their centres stay together. Disc 1 just
// reaches the rim (0.2 + 0.05 = 0.25 H), while disc 2 sticks out to 0.35 H.
void buildLevel7(float W, float H) {
    const float y = level7CentreY * H;
    chapter4Discs[0] = Sphere(W / 2, y, 0.25f * H, bodyColour);
    chapter4Discs[1] = Sphere(W / 2 + 0.2f * H, y, 0.05f * H, bodyColour);
    chapter4Discs[2] = Sphere(W / 2 + 0.2f * H, y, 0.15f * H, bodyColour);
    chapter4Discs[0].addChild(&chapter4Discs[1]);
    chapter4Discs[0].addChild(&chapter4Discs[2]);
}

// Beyond disc 0's left rim, while the riders pass the horizontal.
constexpr double level7TargetX = -0.29;
constexpr float level7Tolerance = 0.035f, level7Level = 0.07f;

// The target area starts 0.29 - 0.035 = 0.255 H left of the middle, beyond disc 0's 0.25 H, so
// disc 2 is what lies under an accepted release and no body test is needed. The height limit of
// 0.07 H on a 0.2 H arm allows about 20 degrees either side of level.
bool level7Succeeds(const Chapter4Pick& pick, float W, float H) {
    const ofVec2f target(float(W / 2 + level7TargetX * H), level7CentreY * H);
    return distance(pick.mouse, target) < level7Tolerance * H &&
           std::fabs(chapter4Discs[1].y - chapter4Discs[0].y) < level7Level * H;
}

void level7Outlines() {
    drawDiscOutlines({2, 1, 0});
    // One spoke serves both riders, which share centre and rate.
    drawSpoke(chapter4Discs[2], 0, 0);
}

void level7Pattern(PatternRenderer& renderer, ofVec2f pen) {
    // Disc 1's centre stands in for disc 2's, on which the pen rides, because the two coincide.
    const ofVec2f c0 = centreOf(chapter4Discs[0]), c1 = centreOf(chapter4Discs[1]);
    renderer.radius = (distance(c1, c0) + distance(pen, c1)) / patternReach;
    renderer.buildPattern2(0, 4.2f, c1 - c0, pen - c1, {0, 0}, 0);
}

void level7Hint(float W, float H) { drawDashedHint({0.14f, 0, 4, 180, 0.07f, 0, 20, 10, 0}, W, H); }

// ---- the table ---------------------------------------------------------------------------

using P = Chapter4Placement;

// Row n - 1 holds level n. Rates left out are zero, and their order has to match bodies(), which
// may return at most four. Countdown minus threshold is the pause before the veil: 14 - 11 = 3
// seconds on level 1, 30 - 23 = 7 on level 5, longer when frames are slow.
const Chapter4Level levels[chapter4LevelCount] = {
    // number, ink, width, success ink (H, pixels), countdown, threshold, wait, image y, placement, rates
    {1, 0.6f, 1.25f, 0, 10000, 14, 11, 3, 0.5f, P::Projected, {45, -180},  //
     buildBarPair, barPairBodies, barPairPicks, barPairSucceeds, barPairOutlines, barPairPattern, barPairHint},
    {2, 0.6f, 1.25f, 50, 0, 40, 39, 29, 0.5f, P::AtMouse, {60, 60 * 4.2f},  //
     buildLevel2, discPairBodies, smallDiscOnly, level2Succeeds, discPairOutlines, level2Pattern, level2Hint},
    {3, 0.85f, 1.25f, 50, 0, 40, 37, 29, 0.57f, P::AtMouse, {60, -60 * 3.2f},  //
     buildLevel3, discPairBodies, smallDiscOnly, level3Succeeds, discPairOutlines, level3Pattern, level3Hint},
    {4, 0.5f, 2, 50, 0, 27, 22, 12, 0.5f, P::AtMouse, {20, -80, 400},  //
     buildLevel4, discTripleBodies, smallestDiscFirst, level4Succeeds, level4Outlines, level4Pattern, level4Hint},
    {5, 1.24f, 1.25f, 3, 0, 30, 23, 10, 0.57f, P::Projected, {20, -80, 240, 240},  //
     buildLevel5, fourRodBodies, fourRodPicks, level5Succeeds, [] { drawRodOutlines(4); }, level5Pattern,
     level5Hint},
    {6, 0.22f, 2, 50, 0, 30, 29, 19, 0.57f, P::Projected, {20, 80, -240},  //
     buildLevel6, threeRodBodies, threeRodPicks, level6Succeeds, [] { drawRodOutlines(3); }, level6Pattern,
     level6Hint},
    {7, 0.9f, 2, 50, 0, 40, 39, 29, 0.57f, P::AtMouse, {60, -252, -252},  //
     buildLevel7, discTripleBodies, smallestDiscFirst, level7Succeeds, level7Outlines, level7Pattern, level7Hint},
};

// Swings the release point round the pivot onto the centre line instead of dropping it at a right
// angle. A release 24 pixels along and 7 across is 25 from the pivot, so the pen goes 25 along. A
// bar of zero length gives its pivot.
ofVec2f projectOntoBar(const Cube& bar, ofVec2f mouse) {
    const ofVec2f axis = axisOf(bar);
    const float length = axis.length();
    const ofVec2f unit = length > 0 ? axis / length : ofVec2f(0, 0);
    return pivotOf(bar) + unit * distance(mouse, pivotOf(bar));
}

}  // namespace

// The number is not checked here, so it has to be 1 to 7; the screen tests levelInRange before it
// asks.
const Chapter4Level& chapter4Level(int level) { return levels[level - 1]; }

Chapter4Pick chapter4PickAt(const Chapter4Level& level, float px, float py) {
    Chapter4Pick pick;
    pick.mouse = {px, py};
    // Stops at the first body that contains the point, so the order of pickOrder() decides between
    // overlapping bodies. With no hit, mouse is still filled in but penPoint keeps its default.
    for (const Chapter4Pickable& candidate : level.pickOrder()) {
        if (!candidate.contains(px, py)) continue;
        pick.body = candidate.body();
        // Projection needs a bar; a disc keeps the release point whatever the level's placement
        // says.
        pick.penPoint = level.placement == P::Projected && candidate.bar ? projectOntoBar(*candidate.bar, pick.mouse)
                                                                          : pick.mouse;
        break;
    }
    return pick;
}

float chapter4SuccessInk(const Chapter4Level& level, int height) {
    // Level 5 on a window 800 pixels high gives 3 x 800 = 2400; level 1 has no height part and
    // gives 10000 on any window.
    return level.successInkH * float(height) + level.successInkPixels;
}

void traceArmsSmoothedFromStart(int stepDegrees, float centreX, float centreY, ofColor colour, float halfWidth,
                                float turn3, float turn2, float startAngle, float radius, int trim, float arm1,
                                float arm2, float arm3) {
    ofSetLineWidth(halfWidth);
    ArmChain chain = ArmChain::numberArms(centreX, centreY, turn3, turn2, startAngle, radius, arm1, arm2, arm3);
    sweepArmsFromHere(chain, trim, ArmSweep::IntegerPart, stepDegrees, [&](ofVec2f previous, ofVec2f p) {
        // The dash runs from p back over 80 % of the step and leaves the gap beside the previous
        // point: from 0 to 10 it covers 2 to 10.
        const ofVec2f q = previous * 0.8f + p * 0.2f;
        ofSetColor(colour);
        DrawHelper::drawSegment(p.x, p.y, q.x, q.y, halfWidth);
    });
}
