#include "studio/ArmCurves.h"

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
