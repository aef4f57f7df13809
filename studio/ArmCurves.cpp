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
// The trace's triangles as the shared primitives would make them, vertex for vertex, built
// without their per-vertex cost: a disc's rim is turned by one rotation worked out once, not
// by sines and cosines of the same angle at every vertex.
class TraceTriangles {
public:
    explicit TraceTriangles(float halfWidth) : halfWidth(halfWidth) {
        const float step = degreesToRadians(360.0f / float(capSegments));
        c = float(std::cos(double(step)));
        s = float(std::sin(double(step)));
    }

    void disc(ofVec2f centre) {
        float vx = halfWidth, vy = 0;
        for (int i = 0; i < capSegments; ++i) {
            const float nx = c * vx - s * vy, ny = s * vx + c * vy;
            const float bx = centre.x + nx, by = centre.y + ny;
            point(centre.x + vx, centre.y + vy);
            point(bx, by);
            point(centre.x, centre.y);
            vx = bx - centre.x;
            vy = by - centre.y;
        }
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
        for (int k : {0, 1, 2}) point(q[k].x, q[k].y);
        if (q[3].x == q[2].x && q[3].y == q[2].y) return;
        for (int k : {0, 2, 3}) point(q[k].x, q[k].y);
    }

    void send() { kit::drawVertexArrays(GL_TRIANGLES, int(xyz.size() / 3), xyz.data(), nullptr, nullptr); }

private:
    float halfWidth, c = 1, s = 0;
    std::vector<float> xyz;

    void point(float x, float y) { xyz.insert(xyz.end(), {x, y, 0.f}); }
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
    trace.send();
}
