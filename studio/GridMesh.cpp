#include "studio/GridMesh.h"

#include <algorithm>
#include <cmath>

#include "core/Angles.h"
#include "studio/DomeView.h"

namespace {
constexpr int towerRingsPerRow = 14;      // rings per grid row
constexpr float towerFirstRingRows = 3;   // the first ring lies 3 chords per row below the centre
constexpr int domeRingsPerRow = 100;      // the most rings the march may take, per grid row
constexpr float domeProbe = 0.995f;       // the meridian's direction, from a point 0.5 % inward
constexpr float domeStepShare = 0.51f;    // of the ring's chord
constexpr float domeSmallestShare = 0.001f;  // of H: a tile this small ends the dome

ofVec3f turned(const Turn& t, const ofVec3f& p) {
    const ofVec2f q = t.apply(ofVec2f(p.x, p.y));
    return ofVec3f(q.x, q.y, p.z);
}

float axisDistance(const ofVec3f& p) { return std::sqrt(p.x * p.x + p.y * p.y); }
}  // namespace

void GridMesh::clear(ofVec3f centreOfModel, int diamondsPerRing) {
    // Made here, not with the mesh: the grid tool lives for the whole run, most runs never open
    // it, and zeroing eight megabytes was a good part of every start-up.
    if (points.empty()) {
        points.resize(pointCapacity);
        indices.resize(indexCapacity);
        cells.resize(diamondCapacity);
    }
    pointCount = indexCount = diamondCount = 0;
    centre = centreOfModel;
    perRing = std::max(diamondsPerRing, 1);
}

bool GridMesh::addDiamond(const ofVec3f& v0, const ofVec3f& v1, const ofVec3f& v2, const ofVec3f& v3,
                          GridCellRef cell) {
    if (pointCount + 4 > int(points.size()) || indexCount + 6 > int(indices.size()) || diamondCount + 1 > int(cells.size()))
        return false;
    const int b = pointCount;
    for (const ofVec3f& v : {v0, v1, v2, v3}) points[pointCount++] = v + centre;
    for (int k : {3, 1, 2, 3, 0, 2}) indices[indexCount++] = b + k;
    cells[diamondCount++] = cell;
    return true;
}

void buildTowerMesh(GridMesh& mesh, int w, int g, int repeats, float H, ofVec3f centre) {
    w = std::clamp(w, 1, gridCellCapacity);
    g = std::clamp(g, 1, gridCellCapacity);
    const int n = std::max(repeats, 1) * w;
    mesh.clear(centre, n);
    const float R = gridTowerRadiusShare * H;
    const float a = 360.f / float(n);
    const Turn step(a), halfStep(a / 2);
    const ofVec3f p0(R, 0, 0);
    const float k0 = (p0 - turned(step, p0)).length();
    const float h = k0 / 2;
    const int rings = towerRingsPerRow * g;
    const float z0 = -towerFirstRingRows * k0 * float(g);

    // The first ring's first diamond, centred at angle 0; every other is built from it by turns.
    const Turn back(-a / 2), ahead(a / 2);
    ofVec3f ringStart[4] = {turned(back, ofVec3f(R, 0, z0)), turned(ahead, ofVec3f(R, 0, z0)), ofVec3f(R, 0, z0 - h),
                            ofVec3f(R, 0, z0 + h)};
    for (int k = 0; k < rings; ++k) {
        ofVec3f v[4] = {ringStart[0], ringStart[1], ringStart[2], ringStart[3]};
        for (int l = 0; l < n; ++l) {
            // Along a ring both axes of the grid advance, one ring up only y does.
            if (!mesh.addDiamond(v[0], v[1], v[2], v[3], GridCellRef{l % w, (l + k) % g})) return;
            for (ofVec3f& p : v) p = turned(step, p);
        }
        for (ofVec3f& p : ringStart) {
            p = turned(halfStep, p);
            p.z += h;
        }
    }
}

void buildDomeMesh(GridMesh& mesh, int w, int g, int repeats, float H, ofVec3f centre) {
    w = std::clamp(w, 1, gridCellCapacity);
    g = std::clamp(g, 1, gridCellCapacity);
    repeats = std::max(repeats, 1);
    const int n = repeats * w;
    mesh.clear(centre, n);
    const float R = gridDomeRadiusShare * H;
    if (!(R > 0)) return;
    const float a = 360.f / float(n);
    const float smallest = domeSmallestShare * H;
    const Turn step(a);
    ofVec3f P(R, 0, 0), Q = turned(step, P), delta;
    for (int j = 0; j < domeRingsPerRow * g; ++j) {
        const ofVec3f M = (P + Q) / 2;
        const float d = (P - Q).length();
        const float rM = axisDistance(M);
        ofVec3f S(-(1 - domeProbe) * M.x, -(1 - domeProbe) * M.y, domeHeight(domeProbe * rM, R) - domeHeight(rM, R));
        const float length = S.length();
        if (length > 0) S = S / length;
        S = S * (domeStepShare * d);
        const ofVec3f inner = M + S;
        if (axisDistance(inner) > axisDistance(P)) return;  // the step passed the top
        for (int k = 0; k < w; ++k)
            for (int l = 0; l < repeats; ++l) {
                const float theta = float(k) * a + float(l) * (360.f / float(repeats));
                const Turn t(theta), tNext(theta + a);
                const ofVec3f v0 = turned(t, P), v1 = turned(t, Q), v2 = turned(t, inner), v3 = turned(tNext, P - delta);
                if ((v0 - v2).length() < smallest) return;  // the rings have shrunk to nothing
                if (mesh.pointCount > GridMesh::domePointLimit) continue;
                mesh.addDiamond(v0, v1, v2, v3, GridCellRef{w - 1 - k, g - 1 - ((k + j) % g)});
            }
        delta = inner - P;
        P = inner;
        Q = turned(step, inner);
    }
}

ofColor domeClearColour(int triangle, int perRing, int triangles) {
    perRing = std::max(perRing, 1);
    const int halfRings = std::max(triangles / perRing, 1);  // a mesh shorter than a ring has one shade
    const int q = triangle / perRing;
    return ofColor(float(tileClearColour.r), float(tileClearColour.g + 100 * q / halfRings),
                   float(tileClearColour.b + 150 * q / halfRings));
}
