#include "studio/ArmCurves.h"

#include <cmath>
#include <vector>

#include "core/Angles.h"
#include "core/DrawHelper.h"
#include "kit/render.h"

namespace {
constexpr int capSegments = 8;
}

void drawCappedSegment(float x1, float y1, float x2, float y2, float halfWidth) {
    DrawHelper::drawDisc3D(x1, y1, 0, halfWidth, capSegments, 0, 0, 1, 0);
    DrawHelper::drawSegment(x1, y1, x2, y2, halfWidth);
    DrawHelper::drawDisc3D(x2, y2, 0, halfWidth, capSegments, 0, 0, 1, 0);
}

namespace {
// The trace's triangles cover what the shared primitives' triangles cover, sample for sample,
// built without their per-vertex cost: a disc's rim is turned by one rotation worked out once,
// not by sines and cosines of the same angle at every vertex, and every corner is given once.
// The arrays of the last trace, kept for the next: a trace's megabyte, allocated afresh, would
// be mapped and faulted in again at every frame a design moves.
struct TraceArrays {
    std::vector<float> xyz;
    std::vector<unsigned> indices;
};

TraceArrays& traceArrays() {
    static TraceArrays arrays;
    return arrays;
}

class TraceTriangles {
public:
    explicit TraceTriangles(float halfWidth) : halfWidth(halfWidth), xyz(traceArrays().xyz), indices(traceArrays().indices) {
        const float step = degreesToRadians(360.0f / float(capSegments));
        c = float(std::cos(double(step)));
        s = float(std::sin(double(step)));
        xyz.clear();
        indices.clear();
    }

    // The shared disc's fan about its centre covers the polygon of its rim points (the last of
    // them turned back onto the first, to well within the rasteriser's grid); a fan from the
    // first rim point covers the same polygon with fewer, larger triangles.
    void disc(ofVec2f centre) {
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
        for (unsigned k = 1; k + 1 < unsigned(discCorners); ++k) triangle(first, first + k, first + k + 1);
    }

    // From `from` to `to`, half the width each side, as two triangles split along the first
    // diagonal; a piece of no length has no area and gives one.
    void segment(ofVec2f from, ofVec2f to) {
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
        triangle(first, first + 1, first + 2);
        if (q[3].x == q[2].x && q[3].y == q[2].y) return;
        triangle(first, first + 2, first + 3);
    }

    void send() {
        kit::drawIndexedVertexArrays(GL_TRIANGLES, int(indices.size()), indices.data(), int(corners()), xyz.data(),
                                     nullptr, nullptr);
    }

private:
    static constexpr int discCorners = capSegments;
    float halfWidth, c = 1, s = 0;
    std::vector<float>& xyz;
    std::vector<unsigned>& indices;

    unsigned corners() const { return unsigned(xyz.size() / 3); }
    void point(float x, float y) { xyz.insert(xyz.end(), {x, y, 0.f}); }
    void triangle(unsigned a, unsigned b, unsigned c) { indices.insert(indices.end(), {a, b, c}); }
};
}  // namespace

void drawCappedTrace(ArmChain chain, float stepDegrees, ofColor colour, float halfWidth) {
    ofSetColor(colour);
    if (drawRecordingInstalled()) {
        // Through the shared primitives, so that the recording sees them.
        DrawBatch batch;
        bool first = true;
        traceFullTurn(chain, stepDegrees, [&](ofVec2f before, ofVec2f after) {
            DrawHelper::drawDisc3D(after.x, after.y, 0, halfWidth, capSegments, 0, 0, 1, 0);
            DrawHelper::drawSegment(after.x, after.y, before.x, before.y, halfWidth);
            if (first) DrawHelper::drawDisc3D(before.x, before.y, 0, halfWidth, capSegments, 0, 0, 1, 0);
            first = false;
        });
        return;
    }
    TraceTriangles trace(halfWidth);
    bool first = true;
    traceFullTurn(chain, stepDegrees, [&](ofVec2f before, ofVec2f after) {
        trace.disc(after);
        trace.segment(after, before);
        if (first) trace.disc(before);
        first = false;
    });
    // Opaque: blending would give the same samples at a cost.
    kit::BlendingOff opaque;
    trace.send();
}
