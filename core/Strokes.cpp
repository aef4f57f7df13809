#include "core/Strokes.h"

#include <cmath>
#include <vector>
#include "core/DrawHelper.h"
#include "kit/render.h"

namespace {

template <class V>
V unit(V v) {
    return v.getNormalized();
}

template <class V>
V shortenedTo(V v, float maxLength) {
    return v.length() > maxLength ? unit(v) * maxLength : v;
}

// The mitred offset of the joint pb between pa and pc, or the outgoing segment's plain
// perpendicular where a mitre would be degenerate or huge.
ofVec3f jointOffset(ofVec3f pa, ofVec3f pb, ofVec3f pc, ofVec3f current, ofVec3f axis, float halfWidth) {
    ofVec3f u = unit(pb - pa);
    ofVec3f v = unit(pb - pc);
    ofVec3f m = u + v;
    ofVec3f mu = unit(m);
    ofVec3f dn = unit(mu);
    ofVec3f ou = unit(current);
    float k = float(std::cos(std::acos(double(ou.dot(dn)))));
    float oldLength = current.length();
    if (std::fabs(k) < 0.15f || m.length() < 0.0001f || std::isnan(k)) {
        return shortenedTo(unit((pc - pb).cross(axis)) * oldLength, halfWidth);
    }
    return shortenedTo(mu * (oldLength / k), 2 * halfWidth);
}

}  // namespace

void Ribbon::addPoint(ofVec3f point, float halfWidth) {
    points.push_back(point);
    const size_t n = points.size();
    if (n == 1) {
        offsets.push_back(ofVec3f(halfWidth, 0, 0));
        return;
    }
    if (n == 2) {
        offsets[0] = unit((points[1] - points[0]).cross(axis)) * offsets[0].length();
    } else {
        offsets[n - 2] = jointOffset(points[n - 3], points[n - 2], points[n - 1], offsets[n - 2], axis, halfWidth);
    }
    ofVec3f segment = points[n - 1] - points[n - 2];
    length += segment.length();
    offsets.push_back(unit(segment.cross(axis)) * halfWidth);
}

void Ribbon::walkQuads(float uMax, float fraction, float mirrorX,
                       const std::function<void(ofVec3f, float, float)>& vertex) const {
    const float target = length * fraction;
    float done = 0;
    for (size_t i = 0; i + 1 < points.size() && done < target; ++i) {
        ofVec3f p0 = points[i], p1 = points[i + 1];
        ofVec3f o0 = offsets[i], o1 = offsets[i + 1];
        float s = (p1 - p0).length();
        // The last piece is cut short but keeps its far offset at full width.
        if (done + s > target) p1 = p0 + (p1 - p0) * ((target - done) / s);
        const ofVec3f corners[4] = {p0 + o0, p0 - o0, p1 - o1, p1 + o1};
        const float tex[4][2] = {{0, 0}, {uMax, 0}, {uMax, 1}, {0, 1}};
        for (int c = 0; c < 4; ++c) vertex(corners[c], tex[c][0], tex[c][1]);
        for (int c = 0; c < 4; ++c) {
            ofVec3f mirrored(2 * mirrorX - corners[c].x, corners[c].y, corners[c].z);
            vertex(mirrored, tex[c][0], tex[c][1]);
        }
        done += s;
    }
}

void Ribbon::draw(float uMax, float fraction, float mirrorX) const {
    std::vector<float> xyz, st;
    walkQuads(uMax, fraction, mirrorX, [&](ofVec3f p, float s, float t) {
        xyz.insert(xyz.end(), {p.x, p.y, p.z});
        st.insert(st.end(), {s, t});
    });
    kit::drawVertexArrays(GL_QUADS, int(xyz.size() / 3), xyz.data(), st.data(), nullptr);
}

void PointList::walkDashes(float dash, float gap, const std::function<void(ofVec2f, ofVec2f)>& piece) const {
    const int n = int(points.size());
    // A dash of no length would never move the walk along.
    if (dash <= 0 || n < 2) return;
    const ofVec2f last = points[n - 1];
    ofVec2f cur = points[0];
    float dashLeft = dash;
    float gapLeft = 0;
    for (int i = 1; i < n; ++i) {
        const ofVec2f target = points[i];
        while (cur.distance(target) > 0.01f) {
            float dist = (target - cur).length();
            if (dashLeft > gapLeft) {
                if (dist > dashLeft) {
                    ofVec2f end = cur + unit(target - cur) * dashLeft;
                    piece(cur, end);
                    cur = end;
                    dashLeft = 0;
                    gapLeft = gap;
                } else {
                    piece(cur, target);
                    dashLeft -= dist;
                    cur = target;
                    // A dash that ends exactly on a vertex is followed by its gap like any other.
                    if (dashLeft <= 0) {
                        dashLeft = 0;
                        gapLeft = gap;
                    }
                }
            } else if (dist > gapLeft) {
                cur = cur + unit(target - cur) * gapLeft;
                dashLeft = dash;
                gapLeft = 0;
                // No stub dash near the end of an open curve; the index test keeps closed
                // curves, whose end lies near their start, from stopping early.
                if (cur.distance(last) < 0.7f * dash && i > n / 2) return;
            } else {
                gapLeft -= dist;
                cur = target;
            }
        }
    }
}

void PointList::drawDashed(float dash, float gap, float width) {
    DrawBatch batch;
    walkDashes(dash, gap,
               [width](ofVec2f a, ofVec2f b) { DrawHelper::drawSegment(a.x, a.y, b.x, b.y, width); });
}
