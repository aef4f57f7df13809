/*
 * Holds the bodies of seven levels in shared arrays and gives each level, through its row of a
 * table, the functions that list its pickable bodies, judge a pick, place probes, move and draw.
 * buildChapter3Bodies has to run first, because several moves turn a body from its present angle
 * or reuse coordinates set there. A press goes through chapter3FindPick and chapter3PenPoint to
 * the level's judge, which may shift the pen or store a choice that the probe functions read
 * later. Angles grow clockwise on the screen, since y points down.
 */
#include "chapters/Chapter3Levels.h"

#include <cmath>

#include "core/Angles.h"
#include "core/DrawHelper.h"
#include "core/ImageBank.h"
#include "core/Strokes.h"

Cube chapter3Crank[2];
Sphere chapter3Dots[60];
// Level 3 uses a bead's index as the number of sides of its polygon, 3 to 15. Level 4 splits the
// same array into four blocks of 20, one for each side of its square, and places the first 15 of
// each.
Sphere chapter3Beads[80];
Sphere chapter3Corners[8];
Cube chapter3Rods[3];
Sphere chapter3Wheels[6];

namespace {

const ofColor white(255, 255, 255);
const ofColor armColour(0, 130, 170);
constexpr float rodWidth = 0.02f;  // of H, every rod of the chapter

// ---- shared by the levels ----------------------------------------------------------------

ofVec2f pos(const Object& body) { return {body.x, body.y}; }
// A rod's end vector: from its position to the far end of its axis.
ofVec2f endVector(const Cube& rod) { return rod.vertices[5]; }

// A turn rate of n degrees a second, for this frame.
float turnThisFrame(const Chapter3Frame& f, double degreesPerSecond) {
    // Multiplied in double precision and narrowed once. The result is a step to add to a present
    // angle: 45 degrees a second with dt 0.02 and speed 1 gives 0.9 degrees.
    return float(double(f.dt) * degreesPerSecond * double(f.speed));
}

// The unit vector at an angle in degrees, the angle converted in double precision.
ofVec2f unitAt(double degrees) {
    const double radians = degrees * radiansPerDegree;
    return {float(std::cos(radians)), float(std::sin(radians))};
}

// A candidate is either a disc or a rod, and the pointer of the other kind is null. It points into
// the shared arrays, so it follows the body as it moves.
Chapter3Candidate disc(Sphere& s, int index) { return {index, &s, &s, nullptr}; }
Chapter3Candidate rod(Cube& c, int index) { return {index, &c, nullptr, &c}; }

// Both ends of the range are included. A candidate's index is its place in the array, which the
// judges compare with fixed numbers.
template <int N>
std::vector<Chapter3Candidate> discs(Sphere (&all)[N], int first, int last) {
    std::vector<Chapter3Candidate> out;
    for (int i = first; i <= last; ++i) out.push_back(disc(all[i], i));
    return out;
}

std::vector<Chapter3Candidate> rods(int count) {
    std::vector<Chapter3Candidate> out;
    for (int i = 0; i < count; ++i) out.push_back(rod(chapter3Rods[i], i));
    return out;
}

// The pen point snapped to the twentieth of the rod at or before it.
ofVec2f snapToTwentieths(const Cube& bar, float distance) {
    const ofVec2f v = endVector(bar);
    // Rounds down, so the pen falls on one of the spots at which the probes of levels 5 and 6 sit.
    // On a bar of 0.1 H a distance of 0.034 H is 6.8 twentieths, which becomes 6, or 0.03 H. The
    // rod's length must not be zero.
    const float steps = std::floor(20 * distance / v.length());
    return pos(bar) + v * (steps / 20);
}

void imageQuad(ofImage& image, float x, float y, float w, float h, float angle = 0) {
    image.bind();
    DrawHelper::drawRotatedQuad(x, y, w, h, 1, 1, angle);
    image.unbind();
}

// ---- hint figures --------------------------------------------------------------------------

const ofColor hintColour(0, 0, 0, 80);
constexpr float hintY = 0.11f;
constexpr float hintDashStep = 0.014f;  // 0.07 x 0.2, of H
constexpr float hintDashShare = 0.75f;
constexpr float hintHalfWidth = 0.0025f;
const ofColor curveHintColour(0, 0, 0, 100);

// Dashes i = first .. last along a line through the box centre; slope 0 or 1.
void dashedHint(float W, float H, int first, int last, float slope) {
    ofSetColor(hintColour);
    const float step = hintDashStep * H;
    for (int i = first; i <= last; ++i) {
        // A dash fills three quarters of its step and the rest is the gap. From -5 to 4 the line
        // reaches from -0.07 H to 0.0665 H; with slope 1 each dash is longer by the root of two,
        // so the diagonal hint takes fewer.
        const float a = step * float(i), b = step * (float(i) + hintDashShare);
        DrawHelper::drawSegment(W / 2 + a, hintY * H + slope * a, W / 2 + b, hintY * H + slope * b,
                                hintHalfWidth * H);
    }
}

void straightHint(float W, float H) { dashedHint(W, H, -5, 4, 0); }
void diagonalHint(float W, float H) { dashedHint(W, H, -3, 2, 1); }

constexpr float slowMotionY = 0.85f, slowMotionW = 0.7f, slowMotionH = 0.14f;

void crankHint(float W, float H) {
    straightHint(W, H);
    ofSetColor(0);
    imageQuad(getImageBank().slowmotion, W / 2, slowMotionY * H, slowMotionW * H, slowMotionH * H);
}

constexpr float cornerHintHalf = 0.04f, cornerHintTop = 0.07f, cornerHintBottom = 0.15f;

void rightAngleHint(float W, float H) {
    ofSetColor(hintColour);
    // The two lines meet at the upper left: one runs along the top and one down the left side,
    // each 0.08 H long.
    const float left = W / 2 - cornerHintHalf * H, right = W / 2 + cornerHintHalf * H;
    DrawHelper::drawDashedLine(left, cornerHintTop * H, right, cornerHintTop * H, hintHalfWidth * H);
    DrawHelper::drawDashedLine(left, cornerHintBottom * H, left, cornerHintTop * H, hintHalfWidth * H);
}

void swingHint(float W, float H) { traceChapter3SwingHint(W, H); }

void epicycleHint(float W, float H) {
    // With s1 = 3 and s2 = 0 the second and third arms both turn at 1 - 3 = -2 times the first.
    // The satellites of level 7 keep that ratio: 40 - 120 = -80 degrees a second against the hub's
    // 40.
    traceChapter3ArmHint(8, W / 2 + 0.01f * H, 0.08f * H, curveHintColour, 0.0025f * H, 0, 3, 30, 0.1f * H, 20, 5,
                         4, H);
}

// ---- level 1: slider-crank -----------------------------------------------------------------

constexpr float crankLength = 0.2f, connectingLength = 0.4f, connectingStartX = 0.15f;
const ofColor connectingColour(125, 105, 160);
constexpr double crankRate = 45;
constexpr float crankTolerance = 0.02f;

void buildCrank(float W, float H) {
    chapter3Crank[0] = Cube::rod(W / 2, H / 2, white, crankLength * H, rodWidth * H);
    // This start is provisional: the first crankMove puts the rod on the end of the crank.
    chapter3Crank[1] =
        Cube::rod(W / 2 + connectingStartX * H, H / 2, connectingColour, connectingLength * H, rodWidth * H);
}

std::vector<Chapter3Candidate> crankCandidates() { return {rod(chapter3Crank[0], 0), rod(chapter3Crank[1], 1)}; }

// Turns the crank, then hangs the connecting rod on its end so that the rod's far end stays on the
// horizontal through the crank's pivot. That far end therefore runs back and forth on a straight
// line, which is the path the hint shows.
void crankMove(const Chapter3Frame& f) {
    Cube& crank = chapter3Crank[0];
    Cube& connecting = chapter3Crank[1];
    crank.rotate(turnThisFrame(f, crankRate));

    const float r = crankLength * f.H;
    const Turn a(crank.angle);
    const ofVec2f p(r * a.c, r * a.s);
    const float L = connectingLength * f.H;
    // The rod's wanted direction: its height cancels the crank end's, and its width follows from
    // the fixed length. With the crank at 30 degrees p is (0.173, 0.1) H and w is (0.387, -0.1) H,
    // so the far end lies 0.56 H right of the pivot. The root stays real because the rod is longer
    // than the crank.
    const ofVec2f w(std::sqrt(L * L - p.y * p.y), -p.y);
    connecting.moveTo(crank.x + p.x, crank.y + p.y);
    const Turn b(connecting.angle);
    const ofVec2f q(r * b.c, r * b.s);
    // The signed angle from the rod's present direction q to the wanted w, from their cross and
    // dot products. rotate takes a difference, and the lengths of q and w cancel out, so q may use
    // the crank's length.
    const double turn = std::atan2(double(w.y * q.x - w.x * q.y), double(w.x * q.x + w.y * q.y));
    connecting.rotate(float(turn / radiansPerDegree));
}

void crankDraw(const Chapter3Frame&) {
    for (Cube& bar : chapter3Crank) {
        bar.draw();
        ofSetColor(0, 0, 0, 100);
        bar.drawOutline(1);
    }
    ofSetColor(255);
}

// For the crank the point lies out of its own reach, so only the connecting rod's far end is right.
bool crankIsRight(Chapter3Pick& pick, Chapter3Choice&) {
    const ofVec2f end = pos(chapter3Crank[1]) + endVector(*pick.body.rod);
    return pick.mouse.distance(end) < crankTolerance * pick.H;
}

Chapter3ProbeSpot crankProbe(int m, const Chapter3Choice&) {
    Cube& connecting = chapter3Crank[1];
    // Counts from the far end back to the joint: m = 0 is the far end and m = 20 the joint with
    // the crank.
    return {&connecting, pos(connecting) + endVector(connecting) * (float(20 - m) / 20)};
}

// ---- level 2: three groups of dots ---------------------------------------------------------

constexpr float dotRadius = 0.015f, dotSpacing = 0.03f;
const ofColor dotColour(112, 250, 100);
constexpr float starX = -0.4f, starRay = 0.15f;
constexpr float rowY = 0.7f, rowSpacing = 0.025f, rowCircle = 0.05f;
constexpr float ringX = 0.4f, ringRadius = 0.05f;

void buildDots(float W, float H) {
    for (int i = 0; i < 60; ++i)
        chapter3Dots[i] = Sphere(W / 2 + dotSpacing * H * float(i), H / 2, dotRadius * H, white);
}

std::vector<Chapter3Candidate> dotCandidates() { return discs(chapter3Dots, 0, 59); }

void dotsMove(const Chapter3Frame& f) {
    const float W = f.W, H = f.H;
    const double tau = f.runningClock;
    // A star whose rays breathe in and out one after another.
    for (int i = 0; i < 20; ++i) {
        // The ray's length swings between 0.4 and 1.4 times 0.15 H, thus 0.06 H to 0.21 H. It
        // never reaches zero, so a dot stays on its own side of the star's centre and moves on a
        // straight line.
        const float r = starRay * H * float(0.9 + 0.5 * std::sin(0.1 * M_PI * i + tau));
        const ofVec2f u = unitAt(18.0 * i);
        chapter3Dots[i].moveTo(W / 2 + starX * H + r * u.x, H / 2 + r * u.y);
    }
    for (int i = 0; i < 10; ++i) {
        // Each dot circles its own place in the row, 20 degrees ahead of its left neighbour, which
        // makes the row look like a travelling wave.
        const ofVec2f u = unitAt(45 * tau + 20.0 * i);
        chapter3Dots[20 + i].moveTo(W / 2 + (float(i) - 4.5f) * rowSpacing * H + rowCircle * H * u.x,
                                    rowY * H + rowCircle * H * u.y);
    }
    // Between 0 and 0.1 H: the ring shrinks to its centre and opens again while it turns slowly.
    const float r = ringRadius * H * float(std::sin(tau) + 1);
    for (int i = 0; i < 10; ++i) {
        const ofVec2f u = unitAt(10 * tau + 36.0 * i);
        chapter3Dots[30 + i].moveTo(W / 2 + ringX * H + r * u.x, H / 2 + r * u.y);
    }
}

void dotsDraw(const Chapter3Frame&) {
    ofSetColor(255);
    ImageBank& bank = getImageBank();
    bank.circle.bind();
    ofSetColor(dotColour);
    for (int i = 0; i < 40; ++i) {
        const Sphere& d = chapter3Dots[i];
        DrawHelper::drawRotatedQuad(d.x, d.y, 2 * d.radius, 2 * d.radius, 1, 1, 0);
    }
    bank.circle.unbind();
}

// The two rays along the horizontal.
bool dotsIsRight(Chapter3Pick& pick, Chapter3Choice& choice) {
    if (pick.body.index != 0 && pick.body.index != 10) return false;
    // Kept for dotProbe, which gives no spot for the picked dot, so the judge has to run before
    // the probes are placed.
    choice.pickedDisc = pick.body.index;
    return true;
}

Chapter3ProbeSpot dotProbe(int j, const Chapter3Choice& choice) {
    if (j == choice.pickedDisc) return {};
    return {&chapter3Dots[j], pos(chapter3Dots[j])};
}

// ---- level 3: polygons -------------------------------------------------------------------

constexpr int firstPolygon = 3, lastPolygon = 15;
constexpr float polygonSide = 0.13f;
constexpr float polygonX = 0.0f, polygonY = 0.575f;
constexpr float polygonBeadRadius = 0.011f, beadRadius = 0.02f;
constexpr float beadParkX = -0.5f, beadParkY = -0.7f;  // of W, of H
constexpr float beadPicture = 2.3f;
constexpr int squareBead = 4;
constexpr float squareCornerX = -0.07f, squareCornerY = 0.625f, squareCornerTolerance = 0.03f;

void buildBeads(int level, float W, float H) {
    const float r = (level == 3 ? polygonBeadRadius : beadRadius) * H;
    // Parked outside the window. Beads that the level's move does not place stay here, so level 4
    // can offer all 80 as candidates without a press reaching the unused ones.
    for (Sphere& bead : chapter3Beads) bead = Sphere(beadParkX * W, beadParkY * H, r, white);
}

std::vector<Chapter3Candidate> polygonCandidates() { return discs(chapter3Beads, firstPolygon, lastPolygon); }

void polygonsMove(const Chapter3Frame& f) {
    const float W = f.W, H = f.H;
    const ofVec2f centre(W / 2 + polygonX * H, polygonY * H);
    for (int a = firstPolygon; a <= lastPolygon; ++a) {
        const float t = chapter3BeadParameter(a, f.runningClock);
        // The radius of the circle through the corners of a regular polygon with a sides of 0.13
        // H. For the square it is 0.065 / sin 45, about 0.092 H. The side length is the same for
        // all polygons, so those with more corners are larger and surround the others.
        const float R = float(0.5 * polygonSide * H / std::sin(M_PI / a));
        const ofVec2f base = Turn(float(-180 / a)).apply({0, R});
        const float corner = 360.0f / float(a);
        // The whole part of t counts the sides travelled and the fraction is the way along the
        // present one; the remainder by a closes the lap. For a = 4, t = 5.25 is a quarter of the
        // way from corner 1 to corner 2.
        const int i = int(t);
        const float along = t - float(i);
        const ofVec2f from = Turn(float(i % a) * corner).apply(base);
        const ofVec2f to = Turn(float((i + 1) % a) * corner).apply(base);
        const ofVec2f at = centre + to * along + from * (1 - along);
        chapter3Beads[a].moveTo(at.x, at.y);
    }
}

void polygonsDraw(const Chapter3Frame&) {
    ofSetColor(255);
    ImageBank& bank = getImageBank();
    bank.circle.bind();
    for (int a = firstPolygon; a <= lastPolygon; ++a) {
        const Sphere& b = chapter3Beads[a];
        ofSetColor(float(45 + 15 * (a - 3)), 250, 100);
        DrawHelper::drawRotatedQuad(b.x, b.y, beadPicture * b.radius, beadPicture * b.radius, 1, 1, 0);
    }
    bank.circle.unbind();
}

// The square's bead near its lower-left corner.
bool polygonsIsRight(Chapter3Pick& pick, Chapter3Choice&) {
    if (pick.body.index != squareBead) return false;
    // The square's real corner is at -0.065 H from the middle and 0.64 H down, about 0.016 H from
    // this point and so well inside the tolerance.
    const ofVec2f corner(pick.W / 2 + squareCornerX * pick.H, squareCornerY * pick.H);
    return pos(*pick.body.body).distance(corner) < squareCornerTolerance * pick.H;
}

Chapter3ProbeSpot polygonProbe(int j, const Chapter3Choice&) { return {&chapter3Beads[j], pos(chapter3Beads[j])}; }

// ---- level 4: the turning square -----------------------------------------------------------

constexpr float cornerRadius = 0.02f, squareHalf = 0.2f;
constexpr int sideBeads = 15;
// The four sides as bead blocks, named as the diamond at rest shows them.
constexpr int upperLeftSide = 0, lowerLeftSide = 20, lowerRightSide = 40, upperRightSide = 60;
const ofColor barColour(100, 150, 200), edgeColour(50, 100, 150), cornerColour(200, 200, 200);
constexpr float barEdgeOffset = 0.02f, barEdgeHalfWidth = 0.0025f;

// Order: top, left, bottom, right. squareMove changes only x of the top and bottom corners and y
// of the left and right ones; the other coordinate is read back from here each time.
void buildCorners(float W, float H) {
    const float r = cornerRadius * H;
    chapter3Corners[0] = Sphere(W / 2, (0.5f - squareHalf) * H, r, white);
    chapter3Corners[1] = Sphere(W / 2 - squareHalf * H, H / 2, r, white);
    chapter3Corners[2] = Sphere(W / 2, (0.5f + squareHalf) * H, r, white);
    chapter3Corners[3] = Sphere(W / 2 + squareHalf * H, H / 2, r, white);
    for (int i = 4; i < 8; ++i) chapter3Corners[i] = Sphere();
}

std::vector<Chapter3Candidate> squareCandidates() { return discs(chapter3Beads, 0, 79); }

// The fifteen beads of a side, from corner `from` (k = 0) to corner `to` (k = 14).
void spreadBeads(int first, const Sphere& from, const Sphere& to) {
    for (int k = 0; k < sideBeads; ++k) {
        const float u = float(k) / 14, v = float(14 - k) / 14;
        chapter3Beads[first + k].moveTo(u * to.x + v * from.x, u * to.y + v * from.y);
    }
}

// A bar as wide as a corner, centred on the middle of its side.
void drawBar(const Sphere& a, const Sphere& b, float length, float angle) {
    DrawHelper::drawRotatedQuad((a.x + b.x) / 2, (a.y + b.y) / 2, 2 * chapter3Corners[0].radius, length, 1, 1, angle);
}

void barEdges(const Sphere& a, const Sphere& b, ofVec2f offset, float H) {
    for (float sign : {1.0f, -1.0f}) {
        const ofVec2f o = offset * sign;
        DrawHelper::drawSegment(a.x + o.x, a.y + o.y, b.x + o.x, b.y + o.y, barEdgeHalfWidth * H);
    }
}

void squareMove(const Chapter3Frame& f) {
    const float W = f.W, H = f.H;
    Sphere* c = chapter3Corners;
    // Each corner slides along one edge of a fixed square of side 0.4 H, all by the same d, so the
    // four always form a square. At clock 0 its side is 0.283 H; at clock 2, d is 0.2 H and the
    // side 0.4 H. The whole swing takes 8 units of the clock.
    const float d = float(squareHalf * H * std::sin(M_PI * f.levelClock / 4));
    c[0].moveTo(W / 2 + d, c[0].y);
    c[1].moveTo(c[1].x, H / 2 - d);
    c[2].moveTo(W / 2 - d, c[2].y);
    c[3].moveTo(c[3].x, H / 2 + d);

    // The beads are interpolated between the corners, so this has to follow the corners' moves.
    spreadBeads(upperLeftSide, c[1], c[0]);
    spreadBeads(lowerLeftSide, c[2], c[1]);
    spreadBeads(lowerRightSide, c[3], c[2]);
    spreadBeads(upperRightSide, c[3], c[0]);
    for (int i = 0; i < 4; ++i) c[i].color = ofColor(cornerColour, std::floor(255 * f.mechanismAlpha));
}

void squareDraw(const Chapter3Frame& f) {
    const float H = f.H;
    Sphere* c = chapter3Corners;
    const float alpha = std::floor(255 * f.mechanismAlpha);
    ofSetColor(ofColor(barColour, alpha));
    const float length = ofVec2f(c[0].x - c[1].x, c[0].y - c[1].y).length();
    // The direction from corner 0 to corner 1 with y turned upwards. At rest it is -135 degrees,
    // so two opposite bars are drawn at 225 and the other two at 135. The bar's length is the
    // quad's height, which is why the first pair needs the extra 90.
    const float phi = float(std::atan2(-double(c[1].y - c[0].y), double(c[1].x - c[0].x)) / radiansPerDegree);
    drawBar(c[1], c[0], length, 90 - phi);
    drawBar(c[3], c[2], length, 90 - phi);
    drawBar(c[2], c[1], length, -phi);
    drawBar(c[3], c[0], length, -phi);

    ofSetColor(ofColor(edgeColour, alpha));
    // The offset from a side's middle line to its edge. At rest it points at 45 degrees, square to
    // the side between corners 1 and 0; at the two ends of the swing it points at 0 and 90. The
    // other pair of sides takes the same vector turned by 90 degrees.
    const ofVec2f swing = unitAt(45 + 45 * std::sin(M_PI * f.levelClock / 4)) * (barEdgeOffset * H);
    const ofVec2f across(-swing.y, swing.x);
    barEdges(c[1], c[0], swing, H);
    barEdges(c[3], c[2], swing, H);
    barEdges(c[2], c[1], across, H);
    barEdges(c[3], c[0], across, H);

    // Drawn after the bars, so the discs cover the places where the bars meet.
    for (int i = 0; i < 4; ++i) c[i].draw();
    ofSetColor(ofColor(edgeColour, alpha));
    for (int i = 0; i < 4; ++i) c[i].drawOutline(barEdgeHalfWidth * H);
}

// The middle of the lower-left or of the upper-right side, which move on straight diagonals.
bool squareIsRight(Chapter3Pick& pick, Chapter3Choice& choice) {
    // Bead 7 of a block is the middle and one neighbour on each side is accepted, thus 26 to 28
    // and 66 to 68. The middles of the other two sides run along the opposite diagonal, which does
    // not fit the hint.
    const int i = pick.body.index;
    if (i >= lowerLeftSide + 6 && i <= lowerLeftSide + 8) {
        choice.pickedSide = 1;
        return true;
    }
    if (i >= upperRightSide + 6 && i <= upperRightSide + 8) {
        choice.pickedSide = 0;
        return true;
    }
    return false;
}

Chapter3ProbeSpot squareProbe(int j, const Chapter3Choice& choice) {
    // Follows the side that squareIsRight stored; j counts the beads within its block.
    Sphere& bead = chapter3Beads[(choice.pickedSide == 1 ? lowerLeftSide : upperRightSide) + j];
    return {&bead, pos(bead)};
}

// ---- levels 5 and 6: an arm with a bar at its end -----------------------------------------

constexpr float armY5 = 0.57f, armLength5 = 0.25f;
constexpr float armLength = 0.2f, barHalfLength = 0.1f;

void buildRods(int level, float W, float H) {
    Cube* r = chapter3Rods;
    if (level == 5) {
        r[0] = Cube::rod(W / 2, armY5 * H, armColour, armLength5 * H, rodWidth * H);
        r[1] = Cube::rod(W / 2 + armLength5 * H, armY5 * H, white, barHalfLength * H, rodWidth * H);
        r[2] = r[1];
        // Both halves are placed at the arm's end while the arm still lies at angle 0. They are
        // linked to it afterwards, so the closing turn by 45 degrees carries them along.
        r[1].rotate(180);
        r[2].rotate(180);
        r[0].addChild(&r[1]);
        r[0].addChild(&r[2]);
        r[0].rotate(45);
    } else {
        r[0] = Cube::rod(W / 2, H / 2, armColour, armLength * H, rodWidth * H);
        r[1] = Cube::rod(W / 2 + armLength * H, H / 2, white, barHalfLength * H, rodWidth * H);
        r[2] = r[1];
        // Opposite to rod 1, so that the two halves form one bar of 0.2 H with its pivot in the
        // middle.
        r[2].rotate(180);
        r[0].addChild(&r[1]);
        r[0].addChild(&r[2]);
    }
}

// 36 and -144 degrees a second. The bar also takes the arm's turn, so on the screen it turns at
// -108, three times as fast as the arm and the other way. The traced path then has four sides,
// nearly straight when the pen is about a ninth of the arm from the bar's pivot: 0.25 H / 9 is
// 0.028 H.
constexpr double armRate5 = 180 * 0.2, barRate5 = -180 * 4 * 0.2;
constexpr float penOnBar5 = 0.034f, penOnBarTolerance5 = 0.014f;
constexpr float placeX5 = 0.06f, lowPlaceY5 = 0.82f, highPlaceY5 = 0.32f, placeTolerance5 = 0.06f;

std::vector<Chapter3Candidate> counterTurnCandidates() { return rods(2); }

void counterTurnMove(const Chapter3Frame& f) {
    chapter3Rods[0].rotate(turnThisFrame(f, armRate5));
    chapter3Rods[1].rotate(turnThisFrame(f, barRate5));
}

void counterTurnDraw(const Chapter3Frame&) {
    chapter3Rods[0].drawJointed();
    chapter3Rods[1].drawJointed();
}

// Two places beside the lowest and highest points of the arm's circle; the arm's own origin is
// too far from both, so only the bar can be right.
bool counterTurnIsRight(Chapter3Pick& pick, Chapter3Choice&) {
    const float W = pick.W, H = pick.H;
    const ofVec2f low(W / 2 - placeX5 * H, lowPlaceY5 * H), high(W / 2 + placeX5 * H, highPlaceY5 * H);
    const float d = pick.pen.distance(pos(*pick.body.body));
    const bool atPlace = pick.pen.distance(low) < placeTolerance5 * H || pick.pen.distance(high) < placeTolerance5 * H;
    if (!atPlace || std::fabs(penOnBar5 * H - d) >= penOnBarTolerance5 * H) return false;
    // The pen moves to a twentieth of the bar: a press at the ideal 0.034 H is snapped to 0.03 H.
    pick.pen = snapToTwentieths(chapter3Rods[1], d);
    return true;
}

Chapter3ProbeSpot counterTurnProbe(int j, const Chapter3Choice&) {
    Cube& bar = chapter3Rods[1];
    return {&bar, pos(bar) + endVector(bar) * (float(j) / 20)};
}

constexpr float swingCentre6 = 90, swingReach6 = 45, swingRate6 = 0.4f;
constexpr double barRate6 = 180 * 0.4;
constexpr float placeX6 = 0.1f, placeY6 = 0.22f, placeTolerance6 = 0.03f, outerShare6 = 0.8f;

std::vector<Chapter3Candidate> swingCandidates() { return rods(3); }

void swingMove(const Chapter3Frame& f) {
    Cube& arm = chapter3Rods[0];
    const float wanted = float(swingCentre6 + swingReach6 * std::sin(swingRate6 * M_PI * f.levelClock));
    // The arm's angle is set from the clock, between 45 and 135 degrees, by turning it through the
    // difference, so no error builds up. One swing takes 5 units of the clock.
    arm.rotate(wanted - arm.angle);
    // 72 degrees a second relative to the arm, a full turn in 5 seconds.
    chapter3Rods[1].rotate(turnThisFrame(f, barRate6));
    chapter3Rods[2].rotate(turnThisFrame(f, barRate6));
}

void swingDraw(const Chapter3Frame&) {
    for (Cube& r : chapter3Rods) r.drawJointed();
}

// The outer fifth of the bar's second half, at one place of the screen.
bool swingIsRight(Chapter3Pick& pick, Chapter3Choice&) {
    if (pick.body.index != 2) return false;
    const Cube& bar = chapter3Rods[2];
    const ofVec2f place(pick.W / 2 + placeX6 * pick.H, pick.H / 2 + placeY6 * pick.H);
    const float d = pick.pen.distance(pos(bar));
    if (pick.pen.distance(place) >= placeTolerance6 * pick.H || d <= outerShare6 * endVector(bar).length())
        return false;
    // A press at 0.093 H is 18.6 twentieths and becomes 18, or 0.09 H. That is 0.45 of the arm's
    // length, the same proportion as in the hint, whose arms are 0.1 H and 0.045 H.
    pick.pen = snapToTwentieths(bar, d);
    return true;
}

// Rod 1 shares the bar's pivot and turn.
Chapter3ProbeSpot swingProbe(int j, const Chapter3Choice&) {
    const Cube& bar = chapter3Rods[2];
    // Runs inwards, from 19 twentieths at j = 0 to the pivot at j = 19.
    return {&chapter3Rods[1], pos(bar) + endVector(bar) * (float(19 - j) / 20)};
}

// ---- level 7: epicycles --------------------------------------------------------------------

constexpr float hubRadius = 0.034f, wheelRadius = 0.017f;
constexpr float hubY = 0.55f, planetDistance = 0.22f, satelliteDistance = 0.1f;
constexpr double hubRate = 40, planetRate = -120;
constexpr float wheelPicture = 3;
// The farthest point is where both arms line up: 0.22 + 0.1 = 0.32 of H. At speed 1 this first
// happens to wheel 2 after 0.75 seconds, when the planet is at 40 x 0.75 = 30 degrees and the
// satellite, which started at 90, is at 90 - 80 x 0.75 = 30.
constexpr float farthestDistance = 0.32f, farthestAngle = 30;
constexpr int answerWheel = 2;

void buildWheels(float W, float H) {
    Sphere* w = chapter3Wheels;
    w[0] = Sphere(W / 2, hubY * H, hubRadius * H, white);
    w[1] = Sphere(W / 2 + planetDistance * H, hubY * H, wheelRadius * H, white);
    // Wheels 2 to 5 start below, left of, above and right of the planet.
    for (int k = 1; k <= 4; ++k) {
        const ofVec2f offset = Turn(90.0f * float(k)).apply({satelliteDistance * H, 0});
        w[1 + k] = Sphere(w[1].x + offset.x, w[1].y + offset.y, wheelRadius * H, white);
    }
    // The links form a chain: turning the hub carries the planet and its satellites, and turning
    // the planet carries the satellites alone.
    w[0].addChild(&w[1]);
    for (int k = 2; k < 6; ++k) w[1].addChild(&w[k]);
}

std::vector<Chapter3Candidate> wheelCandidates() { return discs(chapter3Wheels, 0, 5); }

// Full until the countdown reaches 10, gone at 9; full too while no success runs.
float wheelAlpha(float countdown) {
    // Tested first, since the formula below would make a countdown of 0 fully transparent. At 9.5
    // it gives half, floored to 127.
    if (countdown == 0) return 255;
    const float faded = std::min(std::max(10 - countdown, 0.0f), 1.0f);
    return std::floor(255 * (1 - faded));
}

// The wheels turn, and fade with the probes and the pen's new strokes as the countdown runs.
void epicyclesMove(const Chapter3Frame& f) {
    chapter3Wheels[0].rotate(turnThisFrame(f, hubRate));
    chapter3Wheels[1].rotate(turnThisFrame(f, planetRate));
    const float a = wheelAlpha(f.countdown);
    for (int i = 0; i < 4; ++i) f.probes[i].color.a = kit::clampChannel(a);
    f.pen->strokeColor.a = kit::clampChannel(a);
}

void epicyclesDraw(const Chapter3Frame& f) {
    const float a = wheelAlpha(f.countdown);

    ImageBank& bank = getImageBank();
    bank.ball3.bind();
    for (int i = 0; i < 6; ++i) {
        const Sphere& w = chapter3Wheels[i];
        ofSetColor(i < 2 ? ofColor(armColour, a) : ofColor(white, a));
        const float side = wheelPicture * w.radius;
        DrawHelper::drawRotatedQuad(w.x, w.y, side, side, 1, 1, w.angle);
    }
    bank.ball3.unbind();
}

// The lower satellite at the point of its path farthest from the hub.
bool epicyclesIsRight(Chapter3Pick& pick, Chapter3Choice&) {
    if (pick.body.index != answerWheel) return false;
    const ofVec2f far = ofVec2f(pick.W / 2, hubY * pick.H) + unitAt(farthestAngle) * (farthestDistance * pick.H);
    // Three radii of the satellite, which is 0.051 H.
    return pos(*pick.body.body).distance(far) < 3 * pick.body.disc->radius;
}

Chapter3ProbeSpot epicycleProbe(int k, const Chapter3Choice&) {
    // Wheel 2 is the answer and is skipped: k = 0 to 2 stand for the other three satellites.
    Sphere& satellite = chapter3Wheels[3 + k];
    return {&satellite, pos(satellite)};
}

// ---- the table -----------------------------------------------------------------------------

using Place = Chapter3PenPlace;
using Reveal = Chapter3Reveal;

// Row i holds level i + 1, because chapter3Level finds a row by its position. The functions stand
// in the order candidates, judge, probe, move, draw and hint.
const Chapter3Level levels[chapter3LevelCount] = {
    {1, 0.4f, 500, 36, 15, Place::OnRodAxis, false, 1, 19, 32, 1, 1, {10, 0, 3}, Reveal::None, crankCandidates,
     crankIsRight, crankProbe, crankMove, crankDraw, crankHint},
    {2, 0.4f, 50, 31, 15, Place::AtMouse, false, 0, 19, 25, 0.5f, 0, {0, 0, 0}, Reveal::None, dotCandidates,
     dotsIsRight, dotProbe, dotsMove, dotsDraw, straightHint},
    {3, 0.23f, 50, 36, 20, Place::AtCentre, false, 3, 15, 33, 0.5f, 1, {15, 3, 9}, Reveal::None,
     polygonCandidates, polygonsIsRight, polygonProbe, polygonsMove, polygonsDraw, rightAngleHint},
    {4, 0.4f, 100, 30, 7, Place::AtCentre, true, 0, 14, 25, 0.5f, 0, {0, 0, 0}, Reveal::Tiles, squareCandidates,
     squareIsRight, squareProbe, squareMove, squareDraw, diagonalHint},
    {5, 0.3f, 50, 31, 7, Place::OnRodAxis, false, 1, 19, 26, 0.6f, 1, {6, 5, 11}, Reveal::None,
     counterTurnCandidates, counterTurnIsRight, counterTurnProbe, counterTurnMove, counterTurnDraw, diagonalHint},
    {6, 0.3f, 50, 31, 7, Place::OnRodAxis, false, 0, 19, 26, 0.6f, 0, {12.75f, 0, 0}, Reveal::None,
     swingCandidates, swingIsRight, swingProbe, swingMove, swingDraw, swingHint},
    {7, 0.55f, 50, 51, 7, Place::AtMouse, false, 0, 2, 41, 10, 0, {0, 0, 0}, Reveal::Fill, wheelCandidates,
     epicyclesIsRight, epicycleProbe, epicyclesMove, epicyclesDraw, epicycleHint},
};

}  // namespace

bool Chapter3Candidate::contains(float px, float py) const {
    return disc ? disc->contains(px, py) : rod->contains(px, py);
}

const Chapter3Level& chapter3Level(int level) { return levels[level - 1]; }

// Rebuilds the bodies of all levels each time; the level matters only for the rods and the beads,
// whose arrays are shared by two levels.
void buildChapter3Bodies(int level, float W, float H) {
    buildWheels(W, H);
    buildRods(level, W, H);
    buildCorners(W, H);
    buildBeads(level, W, H);
    buildDots(W, H);
    buildCrank(W, H);
}

bool chapter3FindPick(const Chapter3Level& level, float px, float py, Chapter3Candidate& found) {
    // The first body in the list that contains the point wins, so where an arm and its bar overlap
    // the arm is picked. found is left as it was when nothing is hit.
    for (const Chapter3Candidate& c : level.candidates()) {
        if (c.contains(px, py)) {
            found = c;
            return true;
        }
    }
    return false;
}

ofVec2f chapter3PenPoint(const Chapter3Level& level, const Chapter3Candidate& body, ofVec2f mouse) {
    const ofVec2f origin = pos(*body.body);
    switch (level.penPlace) {
        case Chapter3PenPlace::AtMouse: return mouse;
        case Chapter3PenPlace::AtCentre: return origin;
        case Chapter3PenPlace::OnRodAxis: {
            const ofVec2f v = endVector(*body.rod);
            const float length = v.length();
            const ofVec2f u = length > 0 ? v / length : ofVec2f();
            // Keeps the press's distance from the rod's origin but not its direction, so a press
            // beside the axis is swung onto it, not projected. A rod of zero length gives its
            // origin.
            return origin + u * mouse.distance(origin);
        }
    }
    return mouse;
}

ofColor chapter3TrailColour(const Chapter3Level& level, int i) {
    // Probe 19 of level 5 gets (114, 95, 209); a row of three zeros makes every trail black.
    const float* k = level.trailPerProbe;
    return ofColor(float(i) * k[0], float(i) * k[1], float(i) * k[2]);
}

float chapter3BeadParameter(int a, float tau) {
    const int n = lastPolygon - a;
    // The sides travelled by the bead of polygon a. Divided by a, the laps are (n / 2 + 1) times a
    // factor common to all beads, so polygons with fewer corners are lapped faster and all beads
    // meet at their starting corners again when that factor reaches 2.
    return (float(n) / 2 + 1) * float(a) / 15 * (1.3f * tau);
}

void traceChapter3ArmHint(int step, float x, float y, ofColor colour, float lineWidth, float s2, float s1,
                          float startAngle, float reach, float r1, float r2, float r3, float H) {
    // Scales the three arms so that their lengths add up to reach: 20, 5 and 4 make 29 parts, and
    // with a reach of 0.1 H the first arm is 0.069 H.
    const float k = reach / (std::fabs(r1) + std::fabs(r2) + std::fabs(r3));
    const Turn start(startAngle);
    ofVec2f a1 = start.apply({k * r1, 0}), a2 = start.apply({k * r2, 0}), a3 = start.apply({k * r3, 0});
    ofSetLineWidth(lineWidth);
    const Turn lead1(1), lead2(1 - s1), lead3(1 - s1 + s2);
    // Runs the arms ahead without recording, the first by 30 degrees and the others in proportion,
    // to choose where on the curve the hint begins.
    for (int i = 0; i < 30; ++i) {
        a1 = lead1.apply(a1);
        a2 = lead2.apply(a2);
        a3 = lead3.apply(a3);
    }
    const float fstep = float(step);
    const Turn turn1(fstep), turn2(fstep * (1 - s1)), turn3(fstep * (1 - s1 + s2));
    PointList curve;
    int t = 0;
    // Records at least one point. With a step of 8 there are 12, over 96 degrees of the first arm;
    // the test of step ends the loop when a step of 0 or less would never reach 95.
    do {
        a1 = turn1.apply(a1);
        a2 = turn2.apply(a2);
        a3 = turn3.apply(a3);
        curve.points.push_back({x + a1.x + a2.x + a3.x, y + a1.y + a2.y + a3.y});
        ofSetColor(colour);
        t += step;
    } while (t < 95 && step > 0);
    curve.drawDashed(0.01f * H, 0.002f * H, 0.003f * H);
}

void traceChapter3SwingHint(float W, float H) {
    ofVec2f arm1(0.1f * H, 0), arm2(-0.045f * H, 0);
    const ofVec2f pivot(W / 2, 0.03f * H);
    // The arm's angle at step k, with 0 before the first step, so that step 0 turns both arms from
    // the horizontal to 90 degrees, straight down.
    auto g = [](int k) { return k < 0 ? 0.0f : float(45 * std::sin(M_PI * k / 90) + 90); };
    const Turn extra(2);
    PointList curve;
    for (int k = 0; k <= 233; ++k) {
        const Turn delta(g(k) - g(k - 1));
        arm1 = delta.apply(arm1);
        // The second arm takes the first one's turn and 2 degrees more at each step. A swing takes
        // 180 steps, so the second arm makes one extra full turn in each swing, as the bar of
        // level 6 does.
        arm2 = extra.apply(delta.apply(arm2));
        // The earlier steps only bring the arms into position; the curve keeps the 107 points from
        // step 127 to 233.
        if (k > 126) curve.points.push_back(pivot + arm1 + arm2);
    }
    ofSetColor(0, 0, 0, 100);
    curve.drawDashed(0.01f * H, 0.002f * H, 0.003f * H);
}
