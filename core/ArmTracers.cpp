/*
 * Traces the curve made by a chain of three turning arms and draws it as solid, gapped or dashed
 * strokes. A chain is built with its arms scaled to a given radius, then stepped through small
 * turns, each new point being joined to the one before. Some tracers draw while the sweep runs;
 * others collect the points first and draw from the list. strokeArmCurve takes such a list and
 * draws one band, after merging nearly straight runs of steps into single chords.
 */
#include <algorithm>
#include <cmath>
#include "core/ArmCurve.h"
#include "core/DrawHelper.h"
#include "core/PatternRenderer.h"
#include "core/Strokes.h"

ArmChain ArmChain::numberArms(float centreX, float centreY, float turn3, float turn2, float startAngle,
                              float radius, float arm1, float arm2, float arm3) {
    ArmChain chain;
    chain.centre = {centreX, centreY};
    chain.turn3 = turn3;
    chain.turn2 = turn2;
    // Absolute values are summed, so a negative arm still takes up reach and keeps its sign. Arms
    // 3, -2 and 1 with radius 60 give k = 10 and lengths 30, -20 and 10. At least one arm must be
    // non-zero.
    float k = radius / (std::fabs(arm1) + std::fabs(arm2) + std::fabs(arm3));
    Turn start(startAngle);
    const float lengths[3] = {arm1, arm2, arm3};
    // All three arms start on the one line at startAngle; a negative length points the opposite
    // way along it.
    for (int i = 0; i < 3; ++i) chain.arms[i] = ofVec2f(start.c, start.s) * (k * lengths[i]);
    return chain;
}

ArmChain ArmChain::vectorArms(float centreX, float centreY, float turn3, float turn2, float startAngle,
                              float radius, ofVec2f arm1, ofVec2f arm2, ofVec2f arm3) {
    ArmChain chain;
    chain.centre = {centreX, centreY};
    chain.turn3 = turn3;
    chain.turn2 = turn2;
    float k = radius / (arm1.length() + arm2.length() + arm3.length());
    Turn start(startAngle);
    const ofVec2f vectors[3] = {arm1, arm2, arm3};
    // Each vector brings its own direction, so the start angle turns the three as a whole and the
    // angles between them stay as given.
    for (int i = 0; i < 3; ++i) chain.arms[i] = start.apply(vectors[i] * k);
    return chain;
}

// Fixes how far each arm turns per step, so it has to run before step(). With turn2 = 3, turn3 = 5
// and a step of 1 degree, the arms turn by 1, -2 and 3 degrees.
void ArmChain::setStep(float degrees) {
    turns[0] = Turn(degrees);
    turns[1] = Turn((1 - turn2) * degrees);
    turns[2] = Turn((1 - turn2 + turn3) * degrees);
}

void ArmChain::step() {
    // Each arm turns on from where the last step left it, so rounding builds up with the number of
    // steps.
    for (int i = 0; i < 3; ++i) arms[i] = turns[i].apply(arms[i]);
}

void DrawHelper::traceArms(float centreX, float centreY, ofColor colour, float halfWidth, float turn3, float turn2,
                           float startAngle, float radius, int trim, float arm1, float arm2, float arm3) {
    DrawBatch batch;
    ofSetLineWidth(halfWidth);
    ArmChain chain = ArmChain::numberArms(centreX, centreY, turn3, turn2, startAngle, radius, arm1, arm2, arm3);
    sweepArms(chain, trim, ArmSweep::Tenths, 0, [&](ofVec2f previous, ofVec2f p) {
        ofSetColor(colour);
        // The disc, as wide as the band, rounds the joint between this segment and the next.
        drawDisc(p.x, p.y, halfWidth, 8);
        drawSegment(p.x, p.y, previous.x, previous.y, halfWidth);
    });
}

void DrawHelper::traceArmsCoarse(float centreX, float centreY, ofColor colour, float halfWidth, float turn3,
                                 float turn2, float startAngle, float radius, int trim, float arm1, float arm2,
                                 float arm3) {
    DrawBatch batch;
    ofSetLineWidth(halfWidth);
    ArmChain chain = ArmChain::numberArms(centreX, centreY, turn3, turn2, startAngle, radius, arm1, arm2, arm3);
    sweepArms(chain, trim, ArmSweep::Degrees, 0, [&](ofVec2f previous, ofVec2f p) {
        ofSetColor(colour);
        drawSegment(p.x, p.y, previous.x, previous.y, halfWidth);
    });
}

void DrawHelper::traceArmsSmoothed(int stepDegrees, float centreX, float centreY, ofColor colour, float halfWidth,
                                   float turn3, float turn2, float startAngle, float radius, int trim, float arm1,
                                   float arm2, float arm3) {
    DrawBatch batch;
    ofSetLineWidth(halfWidth);
    ArmChain chain = ArmChain::numberArms(centreX, centreY, turn3, turn2, startAngle, radius, arm1, arm2, arm3);
    sweepArms(chain, trim, ArmSweep::IntegerPart, stepDegrees, [&](ofVec2f previous, ofVec2f p) {
        // Only the newer 80 % of each chord is drawn, so the curve reads as dashed.
        ofVec2f q = previous * 0.8f + p * 0.2f;
        // With previous at 0 and p at 10, q is 2: the segment covers 2 to 10 and the gap falls at
        // the older end.
        ofSetColor(colour);
        drawSegment(p.x, p.y, q.x, q.y, halfWidth);
    });
}

void DrawHelper::traceArmsDashed(int stepDegrees, float centreX, float centreY, ofColor colour, float halfWidth,
                                 float turn3, float turn2, float startAngle, float radius, int trim, float arm1,
                                 float arm2, float arm3) {
    ofSetLineWidth(halfWidth);
    ArmChain chain = ArmChain::numberArms(centreX, centreY, turn3, turn2, startAngle, radius, arm1, arm2, arm3);
    PointList list;
    int steps = sweepArms(chain, trim, ArmSweep::IntegerPart, stepDegrees,
                          [&](ofVec2f, ofVec2f p) { list.points.push_back(p); });
    // A sweep without steps leaves the list empty, so there is nothing to dash.
    if (steps == 0) return;
    ofSetColor(colour);
    float h = float(ofGetHeight());
    // The sizes follow the window height: at 1000 pixels they are 11, 2 and 2.5.
    list.drawDashed(0.011f * h, 0.002f * h, 0.0025f * h);
}

void PatternRenderer::traceVectorArms(float centreX, float centreY, ofColor colour, float halfWidth, float turn3,
                                      float turn2, float startAngle, float radius, ofVec2f armVec1,
                                      ofVec2f armVec2, ofVec2f armVec3) {
    DrawBatch batch;
    ofSetLineWidth(halfWidth);
    const std::vector<ofVec2f> points = vectorArmPoints(
        ArmChain::vectorArms(centreX, centreY, turn3, turn2, startAngle, radius, armVec1, armVec2, armVec3));
    // Starting at 1 gives every point a predecessor; the first point itself gets no disc.
    for (size_t i = 1; i < points.size(); ++i) {
        const ofVec2f previous = points[i - 1], p = points[i];
        ofSetColor(colour);
        DrawHelper::drawSegment(p.x, p.y, previous.x, previous.y, halfWidth);
        DrawHelper::drawDisc(p.x, p.y, halfWidth, 16);
    }
}

std::vector<ofVec2f> sweptArmPoints(ArmChain chain, int trim, ArmSweep sweep, int stepDegrees) {
    std::vector<ofVec2f> points;
    sweepArms(chain, trim, sweep, stepDegrees, [&](ofVec2f previous, ofVec2f p) {
        // The first step also contributes its starting position, so a sweep of n steps yields n +
        // 1 points, and one without steps yields none.
        if (points.empty()) points.push_back(previous);
        points.push_back(p);
    });
    return points;
}

std::vector<ofVec2f> vectorArmPoints(ArmChain chain) {
    constexpr int fiveTurnSteps = 1800;  // five turns of arm 1
    std::vector<ofVec2f> points;
    points.reserve(fiveTurnSteps + 1);
    // One degree per step makes 360 steps a turn, hence 1800 steps for five turns and 1801 points
    // with the start.
    chain.setStep(1);
    points.push_back(chain.point());
    for (int i = 0; i < fiveTurnSteps; ++i) {
        chain.step();
        points.push_back(chain.point());
    }
    return points;
}

namespace {

// Double precision matters here because the distance test subtracts nearly equal products when
// points are almost in line.
struct Vec {
    double x = 0, y = 0;
    Vec operator+(Vec o) const { return {x + o.x, y + o.y}; }
    Vec operator-(Vec o) const { return {x - o.x, y - o.y}; }
    Vec operator*(double k) const { return {x * k, y * k}; }
    double dot(Vec o) const { return x * o.x + y * o.y; }
    double length() const { return std::sqrt(x * x + y * y); }
};

Vec vec(ofVec2f p) { return {p.x, p.y}; }

// How far p lies from the line through a and b (from a when they coincide).
double distanceFromChord(Vec p, Vec a, Vec b) {
    const Vec d = b - a, q = p - a;
    const double length = d.length();
    if (!(length > 0)) return q.length();
    // The cross product divided by the chord length is the perpendicular distance. For a = (0, 0),
    // b = (10, 0) and p = (4, 3) it is 30 / 10 = 3.
    return std::fabs(q.x * d.y - q.y * d.x) / length;
}

// The corners of the polyline that stays within bandTolerance of the points: runs of steps
// close to one chord become that chord. Repeated points are passed over.
std::vector<Vec> chordCorners(const std::vector<ofVec2f>& points) {
    std::vector<Vec> corners;
    const size_t n = points.size();
    size_t start = 0;
    corners.push_back(vec(points[0]));
    while (start + 1 < n) {
        // The next point is accepted untested, so every pass moves on by at least one step and the
        // loop ends.
        size_t end = start + 1;
        while (end + 1 < n) {
            bool straight = true;
            // Every point inside the run is tested again, because moving the chord's far end
            // changes its direction and may push an earlier point out of tolerance.
            for (size_t k = start + 1; k <= end && straight; ++k)
                straight = distanceFromChord(vec(points[k]), vec(points[start]), vec(points[end + 1])) <= bandTolerance;
            if (!straight) break;
            ++end;
        }
        const Vec corner = vec(points[end]);
        // Skipping a corner equal to the last one keeps neighbouring corners distinct, which
        // strokeArmCurve relies on when it divides by a chord's length.
        if ((corner - corners.back()).length() > 0) corners.push_back(corner);
        start = end;
    }
    return corners;
}

// Beyond this turn at a corner the mitre would reach too far past the band: the band is cut
// square there and the corner gets the tracer's disc, as every step of the tracer has.
constexpr double maxMitreTurnDegrees = 20;

}  // namespace

void strokeArmCurve(const std::vector<ofVec2f>& points, float halfWidth, int discSegments) {
    if (points.size() < 2) return;
    const std::vector<Vec> q = chordCorners(points);
    // There is at least one corner, so this cannot wrap below zero; if all points coincide it is 0
    // and nothing is drawn.
    const size_t chords = q.size() - 1;
    DrawBatch batch;
    const double r = std::fabs(double(halfWidth));
    // Each chord's unit normal; at a gentle corner both chords meet at the mitre, which lies r
    // from both their edges, so the band is one closed strip with no gap at the joint.
    std::vector<Vec> normals(chords);
    for (size_t j = 0; j < chords; ++j) {
        const Vec d = q[j + 1] - q[j];
        normals[j] = Vec{-d.y, d.x} * (1 / d.length());
    }
    const double cutCosine = std::cos(maxMitreTurnDegrees * radiansPerDegree);
    std::vector<bool> cut(q.size(), true);  // the band is cut square at both ends and at sharp corners
    std::vector<Vec> mitres(q.size());
    for (size_t j = 1; j < chords; ++j) {
        const Vec a = normals[j - 1], b = normals[j];
        // The dot product of two unit normals is the cosine of the turn. The limit is about 0.94,
        // so a 10 degree turn (0.985) is mitred and a 30 degree turn (0.866) is cut.
        cut[j] = a.dot(b) < cutCosine;
        if (cut[j]) continue;
        const Vec sum = a + b;
        const Vec unitSum = sum * (1 / sum.length());
        // The length r / cos(half the turn) puts the mitre point at distance r from both chords;
        // for a 20 degree turn it is about 1.015 r.
        mitres[j] = unitSum * (r / unitSum.dot(a));
    }
    for (size_t j = 0; j < chords; ++j) {
        // At a mitred corner this chord's last offset is the next chord's first, so the two quads
        // share that edge.
        const Vec first = cut[j] ? normals[j] * r : mitres[j];
        const Vec last = cut[j + 1] ? normals[j] * r : mitres[j + 1];
        const Vec a0 = q[j] + first, a1 = q[j] - first, b1 = q[j + 1] - last, b0 = q[j + 1] + last;
        drawTexturedQuad3D(float(a0.x), float(a0.y), 0, float(a1.x), float(a1.y), 0, float(b1.x), float(b1.y), 0,
                           float(b0.x), float(b0.y), 0);
    }
    // The first corner is left without a disc, while the last one, marked as cut, gets one.
    for (size_t j = 1; j < q.size(); ++j)
        if (cut[j]) DrawHelper::drawDisc(float(q[j].x), float(q[j].y), halfWidth, discSegments);
}
