#include "studio/ArmCurves.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "core/Angles.h"
#include "core/DrawHelper.h"
#include "kit/render.h"

void drawCappedSegment(float x1, float y1, float x2, float y2, float halfWidth) {
    DrawHelper::drawDisc3D(x1, y1, 0, halfWidth, capSegments, 0, 0, 1, 0);
    DrawHelper::drawSegment(x1, y1, x2, y2, halfWidth);
    DrawHelper::drawDisc3D(x2, y2, 0, halfWidth, capSegments, 0, 0, 1, 0);
}

namespace {
// The arrays of the last stroke, kept for the next: a trace's megabyte, allocated afresh, would
// be mapped and faulted in again at every frame a design moves.
struct StrokeArrays {
    std::vector<float> xyz;
    std::vector<unsigned> indices;
};

StrokeArrays& strokeArrays() {
    static StrokeArrays arrays;
    return arrays;
}
}  // namespace

OpaqueStroke::OpaqueStroke(ofColor colour, float halfWidth)
    : halfWidth(halfWidth), recorded(drawRecordingInstalled()), xyz(strokeArrays().xyz), indices(strokeArrays().indices) {
    ofSetColor(colour);
    const float step = degreesToRadians(360.0f / float(capSegments));
    c = float(std::cos(double(step)));
    s = float(std::sin(double(step)));
    xyz.clear();
    indices.clear();
    // Through the shared primitives, so that the recording sees them.
    if (recorded) batch = std::make_unique<DrawBatch>();
}

OpaqueStroke::~OpaqueStroke() = default;

void OpaqueStroke::disc(ofVec2f centre) {
    if (recorded) {
        DrawHelper::drawDisc3D(centre.x, centre.y, 0, halfWidth, capSegments, 0, 0, 1, 0);
        return;
    }
    // The shared disc's fan about its centre covers the polygon of its rim points (the last of
    // them turned back onto the first, to well within the rasteriser's grid); a fan from the
    // first rim point covers the same polygon with fewer, larger triangles.
    const unsigned first = corners();
    float vx = halfWidth, vy = 0;
    point(centre.x + vx, centre.y + vy);
    for (int i = 1; i < capSegments; ++i) {
        const float nx = c * vx - s * vy, ny = s * vx + c * vy;
        const float bx = centre.x + nx, by = centre.y + ny;
        point(bx, by);
        vx = bx - centre.x;
        vy = by - centre.y;
    }
    for (unsigned k = 1; k + 1 < unsigned(capSegments); ++k) triangle(first, first + k, first + k + 1);
}

void OpaqueStroke::segment(ofVec2f from, ofVec2f to) {
    if (recorded) {
        DrawHelper::drawSegment(from.x, from.y, to.x, to.y, halfWidth);
        return;
    }
    float dx = from.x - to.x, dy = from.y - to.y;
    const float length = float(std::sqrt(double(dx * dx + dy * dy)));
    if (length > 0) {
        dx /= length;
        dy /= length;
    }
    const float nx = -dy * halfWidth, ny = dx * halfWidth;
    const ofVec2f q[4] = {{from.x + nx, from.y + ny}, {from.x - nx, from.y - ny}, {to.x - nx, to.y - ny}, {to.x + nx, to.y + ny}};
    const unsigned first = corners();
    for (const ofVec2f& p : q) point(p.x, p.y);
    // Split along the first diagonal; a piece of no length has no area and gives one triangle.
    triangle(first, first + 1, first + 2);
    if (q[3].x == q[2].x && q[3].y == q[2].y) return;
    triangle(first, first + 2, first + 3);
}

void OpaqueStroke::quad(const ofVec2f q[4]) {
    if (recorded) {
        drawTexturedQuad3D(q[0].x, q[0].y, 0, q[1].x, q[1].y, 0, q[2].x, q[2].y, 0, q[3].x, q[3].y, 0);
        return;
    }
    const unsigned first = corners();
    for (int i = 0; i < 4; ++i) point(q[i].x, q[i].y);
    triangle(first, first + 1, first + 2);
    triangle(first, first + 2, first + 3);
}

void OpaqueStroke::send() {
    if (recorded) {
        batch.reset();
        return;
    }
    // Opaque: blending would give the same samples at a cost.
    kit::BlendingOff opaque;
    kit::drawIndexedVertexArrays(GL_TRIANGLES, int(indices.size()), indices.data(), int(corners()), xyz.data(), nullptr,
                                 nullptr);
}

void OpaqueStroke::point(float x, float y) { xyz.insert(xyz.end(), {x, y, 0.f}); }

void OpaqueStroke::triangle(unsigned a, unsigned b, unsigned c) { indices.insert(indices.end(), {a, b, c}); }

namespace {
std::vector<ofVec2f>& bandCorners() {
    static std::vector<ofVec2f> corners;
    return corners;
}

double cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

// Beyond this turn at a corner the mitre would reach too far past the band: the band is cut
// square there, and a capped trace gets its disc.
constexpr double maxMitreTurnDegrees = 20;
}  // namespace

TraceBand::TraceBand(bool capped) : capped(capped), chordEnds(bandCorners()) { chordEnds.clear(); }

bool TraceBand::extends(double x, double y, double squared) const {
    if (squared < farthest) return false;
    return !coned || (cross(rightX, rightY, x, y) >= 0 && cross(x, y, leftX, leftY) >= 0);
}

void TraceBand::narrow(double x, double y, double squared) {
    farthest = std::max(farthest, squared);
    // A point within the tolerance of the start is within it of any chord from there.
    if (squared <= traceBandTolerance * traceBandTolerance) return;
    // The directions whose line from the start passes within the tolerance of the point.
    const double d = std::sqrt(squared), ux = x / d, uy = y / d, s = traceBandTolerance / d, c = std::sqrt(1 - s * s);
    const double rx = ux * c + uy * s, ry = uy * c - ux * s, lx = ux * c - uy * s, ly = uy * c + ux * s;
    if (!coned) {
        rightX = rx, rightY = ry, leftX = lx, leftY = ly;
        coned = true;
        return;
    }
    // The point lies inside the cone, and every bound within a right angle of it: the cross
    // products order them.
    if (cross(rightX, rightY, rx, ry) > 0) rightX = rx, rightY = ry;
    if (cross(lx, ly, leftX, leftY) > 0) leftX = lx, leftY = ly;
}

void TraceBand::add(ofVec2f p) {
    if (chordEnds.empty()) {
        chordEnds.push_back(p);
        return;
    }
    double x = double(p.x) - chordEnds.back().x, y = double(p.y) - chordEnds.back().y;
    if (runOpen && !extends(x, y, x * x + y * y)) {
        // The run ends at its last point, which starts the next run.
        const ofVec2f end = runEnd;
        if (end.x != chordEnds.back().x || end.y != chordEnds.back().y) chordEnds.push_back(end);
        runOpen = false;
        farthest = 0;
        coned = false;
        x = double(p.x) - end.x;
        y = double(p.y) - end.y;
    }
    runEnd = p;
    runOpen = true;
    narrow(x, y, x * x + y * y);
}

void TraceBand::send(ofColor colour, float halfWidth) {
    OpaqueStroke stroke(colour, halfWidth);
    if (runOpen && (runEnd.x != chordEnds.back().x || runEnd.y != chordEnds.back().y)) chordEnds.push_back(runEnd);
    runOpen = false;
    const std::vector<ofVec2f>& q = chordEnds;
    if (q.empty()) return;
    const size_t chords = q.size() - 1;
    struct Offset {
        double x = 0, y = 0;
    };
    const double r = std::fabs(double(halfWidth));
    // Each chord's normal, r long; at a gentle corner both chords end at the mitre, which lies r
    // from both their edges, so that the band has no gap at the joint.
    std::vector<Offset> normals(chords);
    for (size_t j = 0; j < chords; ++j) {
        const double dx = double(q[j + 1].x) - q[j].x, dy = double(q[j + 1].y) - q[j].y;
        const double length = std::sqrt(dx * dx + dy * dy);
        normals[j] = Offset{-dy / length * r, dx / length * r};
    }
    const double cutCosine = std::cos(maxMitreTurnDegrees * double(radiansPerDegree));
    std::vector<bool> cut(q.size(), true);  // at both ends and at sharp corners
    std::vector<Offset> mitres(q.size());
    for (size_t j = 1; j < chords; ++j) {
        const Offset a = normals[j - 1], b = normals[j];
        cut[j] = (a.x * b.x + a.y * b.y) < cutCosine * r * r;
        if (cut[j]) continue;
        const double sx = a.x + b.x, sy = a.y + b.y;
        // The sum's length along a, scaled to r.
        const double k = r * r / (sx * a.x + sy * a.y);
        mitres[j] = Offset{sx * k, sy * k};
    }
    for (size_t j = 0; j < chords; ++j) {
        const Offset first = cut[j] ? normals[j] : mitres[j];
        const Offset last = cut[j + 1] ? normals[j] : mitres[j + 1];
        const ofVec2f corners[4] = {
            {float(q[j].x + first.x), float(q[j].y + first.y)},
            {float(q[j].x - first.x), float(q[j].y - first.y)},
            {float(q[j + 1].x - last.x), float(q[j + 1].y - last.y)},
            {float(q[j + 1].x + last.x), float(q[j + 1].y + last.y)},
        };
        stroke.quad(corners);
    }
    if (capped)
        for (size_t j = 0; j < q.size(); ++j)
            if (cut[j]) stroke.disc(q[j]);
    stroke.send();
}

void drawCappedTrace(ArmChain chain, float stepDegrees, ofColor colour, float halfWidth) {
    OpaqueStroke stroke(colour, halfWidth);
    bool first = true;
    traceFullTurn(chain, stepDegrees, [&](ofVec2f before, ofVec2f after) {
        stroke.disc(after);
        stroke.segment(after, before);
        if (first) stroke.disc(before);
        first = false;
    });
    stroke.send();
}

void drawCappedBands(ArmChain chain, float stepDegrees, std::initializer_list<BandPass> passes) {
    TraceBand band(true);
    bool first = true;
    traceFullTurn(chain, stepDegrees, [&](ofVec2f before, ofVec2f after) {
        if (first) band.add(before);
        band.add(after);
        first = false;
    });
    for (const BandPass& pass : passes) band.send(pass.colour, pass.halfWidth);
}
