#include "screens/HubPrimitives.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "core/Angles.h"
#include "core/DrawHelper.h"
#include "kit/render.h"
#include "screens/HubScreen.h"

namespace {

using Vertex = DrawRecording::Vertex;

constexpr float domeRiseStart = 6;  // intro seconds
constexpr float domeRiseRate = 2;   // full height half a second later
constexpr float domeHeightFactor = 1.5f;
constexpr float domePieceRate = 0.25f;  // a segment's samples on the dome, about one per 4 pixels
// How far in pixels a segment's piece may pass from a sample of the dome it spans, and how many
// samples one piece may span at most.
constexpr float domePieceSag = 0.25f;
constexpr int domePieceSpan = 16;
constexpr int tileCuts = domeTileCuts;
constexpr float cornerTurn = 7.5f;  // degrees per corner step
constexpr float rippleSway = -rippleSwayOfHeight;

Vertex vertex(float x, float y, float z) {
    Vertex v;
    v.x = x;
    v.y = y;
    v.z = z;
    return v;
}

Vertex vertex(float x, float y, float z, float s, float t) {
    Vertex v = vertex(x, y, z);
    v.s = s;
    v.t = t;
    v.hasTexCoord = true;
    return v;
}

// Local corner offsets of a w x h quad, in drawing order, with their texture corners.
struct LocalCorner {
    float p, q, s, t;
};
void localCorners(float w, float h, float u, float v, LocalCorner out[4]) {
    out[0] = {-w / 2, -h / 2, 0, 0};
    out[1] = {w / 2, -h / 2, u, 0};
    out[2] = {w / 2, h / 2, u, v};
    out[3] = {-w / 2, h / 2, 0, v};
}

// (t - 6) x 2 held at 1: the dome grows from flat to full height in half a second.
float riseFactor(float t) { return std::min(domeRiseRate * (t - domeRiseStart), 1.0f); }

}  // namespace

float domeHeight(float x, float y, float t, float radius, int w, int h) {
    if (t < domeRiseStart) return 0;
    const float f = riseFactor(t);
    const float cx = float(w / 2), cy = float(h / 2);
    const float d2 = (cx - x) * (cx - x) + (cy - y) * (cy - y);
    if (radius * radius - d2 < 0) return 0;
    // A dome of no radius has no height, even at its centre (where the law would be 0 / 0).
    if (!(radius > 0)) return 0;
    const float rest = std::max(0.0f, (radius - float(std::sqrt(double(d2)))) / radius);
    const float profile = float(std::pow(double(rest), double(1.0f / 3.0f)));
    return profile * radius * domeHeightFactor * f;
}

bool domeHalfDraws(int half, float y0, float y1, int h) {
    const float middle = float(h / 2);
    if (half == DomeHalf::Upper) return y0 < middle || y1 < middle;
    if (half == DomeHalf::Lower) return y0 >= middle && y1 >= middle;
    return true;
}

ofVec2f domeTileCorner(float x, float y, int k, float edgeAngle) {
    const float theta = float(k) * cornerTurn;
    // The line would run parallel to the ray: no corner there.
    if (edgeAngle == theta) return ofVec2f(x, y);
    const Turn turn(theta);
    ofVec2f v(x * turn.c - y * turn.s, y * turn.c + x * turn.s);
    const float length = v.length();
    v.normalize();
    const Turn phi(180 - ((180 - 15 * float(k)) / 2 + edgeAngle));
    const float distance = length * turn.c + phi.s * length * (turn.s / phi.c);
    return v * distance;
}

float HubScreen::domeHeightAt(float x, float y) const { return domeHeight(x, y, introTime, domeRadius, width, height); }

DomeTileMesh domeTileMesh(ofVec3f p0, ofVec3f p1, ofVec3f p2, ofVec3f p3,
                          const std::function<float(float, float)>& heightAt) {
    // The tile's grid of cells: each row of cells runs along u, each column along v; for a
    // fixed u (or v) the grid points lie on a straight line.
    constexpr int n = tileCuts + 1;
    DomeTileMesh mesh;
    mesh.points.resize(n * n);  // [v][u]
    const auto point = [](int i, int j) { return unsigned(i * n + j); };
    bool flat = true;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const float u = float(j) / tileCuts, v = float(i) / tileCuts;
            const ofVec3f e = p0 + (p3 - p0) * u;
            const ofVec3f f = p1 + (p2 - p1) * u;
            const ofVec3f q = e + (f - e) * v;
            Vertex& g = mesh.points[point(i, j)];
            g = vertex(q.x, q.y, heightAt(q.x, q.y));
            flat = flat && g.z == 0;
        }
    const auto quad = [&](int i0, int j0, int i1, int j1) {
        mesh.quads.insert(mesh.quads.end(), {point(i0, j0), point(i1, j0), point(i1, j1), point(i0, j1)});
    };
    // A tile lying flat on the ground is one plane: its corners are the quad. A tile only partly
    // flat keeps every cell, since a merged edge beside a row of cells would leave cracks
    // between them where their corners round differently. BM_Scene/hub/intro/dome, whose dome
    // starts flat, gains 0.39 and 0.43 of an empty frame over every cell sent (x_empty_cpu, two
    // rounds, load 30).
    if (flat) {
        const Vertex corners[4] = {mesh.points[point(0, 0)], mesh.points[point(tileCuts, 0)],
                                   mesh.points[point(tileCuts, tileCuts)], mesh.points[point(0, tileCuts)]};
        mesh.points.assign(corners, corners + 4);
        mesh.quads = {0, 1, 2, 3};
        return mesh;
    }
    mesh.quads.reserve(4 * tileCuts * tileCuts);
    for (int i = 0; i < tileCuts; ++i)
        for (int j = 0; j < tileCuts; ++j) quad(i, j, i + 1, j + 1);
    return mesh;
}

std::vector<DrawRecording::Vertex> domeTileQuads(ofVec3f p0, ofVec3f p1, ofVec3f p2, ofVec3f p3,
                                                 const std::function<float(float, float)>& heightAt) {
    const DomeTileMesh mesh = domeTileMesh(p0, p1, p2, p3, heightAt);
    std::vector<Vertex> quads;
    for (const unsigned k : mesh.quads) quads.push_back(mesh.points[k]);
    return quads;
}

std::vector<DomePiece> domeSegmentPieces(ofVec3f from, ofVec3f to, ofVec3f offset, float t, float radius, int w,
                                         int h) {
    std::vector<DomePiece> pieces;
    const ofVec3f d = to - from;
    const float n = d.length() * domePieceRate;
    if (!(n > 0)) return pieces;
    const auto lifted = [&](ofVec3f p) {
        return ofVec3f(p.x, p.y, domeHeight(p.x, p.y, t, radius, w, h)) + offset * 2;
    };
    // The segment sampled every few pixels, its last sample exactly at its end. Its ground runs
    // straight, so a piece between two samples passes the ones between them by their heights'
    // distance from its own alone.
    static std::vector<float> at;
    static std::vector<ofVec3f> samples;
    at.clear();
    samples.clear();
    for (int i = 0; float(i) < n; ++i) {
        at.push_back(float(i) / n);
        samples.push_back(lifted(from + d * at.back()));
    }
    at.push_back(1);
    samples.push_back(lifted(to));
    const auto within = [&](size_t i, size_t j) {
        for (size_t k = i + 1; k < j; ++k) {
            const float chord = samples[i].z + (samples[j].z - samples[i].z) * (at[k] - at[i]) / (at[j] - at[i]);
            if (std::fabs(samples[k].z - chord) > domePieceSag) return false;
        }
        return true;
    };
    // Each piece runs as far as it keeps within the sag of every sample it spans: off the dome
    // and over its flatter middle far, up its steep foot one sample at a time. Against a piece
    // per sample, BM_Scene/hub gains 0.32 and 0.34 of an empty frame, hub/intro/outline 0.40 and
    // 0.36 (x_empty_cpu, two rounds, load 30).
    const size_t end = samples.size() - 1;
    for (size_t i = 0; i < end;) {
        size_t j = i + 1;
        while (j < end && j - i < size_t(domePieceSpan) && within(i, j + 1)) ++j;
        pieces.push_back({samples[i], samples[j]});
        i = j;
    }
    return pieces;
}

void HubScreen::addDomeSegment(HubTriangles& out, const std::vector<DomePiece>& onDome, float halfWidth,
                               ofVec3f facing, const ofColor& colour, ofVec3f offset) const {
    const ofVec3f lift = offset * 2;
    for (const DomePiece& p : onDome) {
        const ofVec3f a = p.a + lift, b = p.b + lift;
        ofVec3f corners[4];
        DrawHelper::segment3DCorners(a.x, a.y, a.z, b.x, b.y, b.z, halfWidth, facing.x, facing.y, facing.z, corners);
        out.addQuad(corners, segment3DTexCoords, colour);
    }
}

void drawSprite3D(float x, float y, float z, float w, float h, float u, float v, float angle) {
    const Turn turn(angle);
    LocalCorner k[4];
    localCorners(w, h, u, v, k);
    Vertex out[4];
    for (int i = 0; i < 4; ++i) out[i] = vertex(x + k[i].p * turn.c, y + k[i].q, z - k[i].p * turn.s, k[i].s, k[i].t);
    drawQuadBatch(out, 4);
}

void drawFacadeQuad(float x, float y, float z, float w, float h, float u, float v, float angle) {
    const Turn turn(angle);
    LocalCorner k[4];
    localCorners(w, h, u, v, k);
    Vertex out[4];
    for (int i = 0; i < 4; ++i)
        out[i] = vertex(x + k[i].p * turn.c + k[i].q * turn.s, y, z - k[i].p * turn.s + k[i].q * turn.c, k[i].s,
                        k[i].t);
    drawQuadBatch(out, 4);
}

void drawRippleQuad(float x, float y, float z, float w, float h, float u, float v, int count, float windowHeight) {
    std::vector<Vertex> out;
    const auto shift = [&](int edge) {
        if (edge == 0) return 0.0f;  // the top edge stays on the facade's base line
        const float s = ofGetElapsedTimef();
        return float(std::cos(double(float(edge) - 2 * s))) * windowHeight * rippleSway;
    };
    float shiftTop = shift(0);
    for (int i = 0; i < count; ++i) {
        const float shiftBottom = shift(i + 1);
        const float z0 = z - h / 2 + float(i) * h / float(count), z1 = z - h / 2 + float(i + 1) * h / float(count);
        const float t0 = v * float(i) / float(count), t1 = v * float(i + 1) / float(count);
        out.push_back(vertex(x - w / 2 + shiftTop, y, z0, 0, t0));
        out.push_back(vertex(x + w / 2 + shiftTop, y, z0, u, t0));
        out.push_back(vertex(x + w / 2 + shiftBottom, y, z1, u, t1));
        out.push_back(vertex(x - w / 2 + shiftBottom, y, z1, 0, t1));
        shiftTop = shiftBottom;
    }
    drawQuadBatch(out.data(), int(out.size()));
}

ofVec2f facadeToReflection(ofVec3f p, float reflectionWidth, float w, float h) {
    if (!(h > 0)) return ofVec2f(0, 0);  // no window, no facade to map
    const float base = 0.125f * h - 0.7f * h;
    const float x = reflectionWidth * 0.5f + reflectionWidth * ((p.x - w * 0.5f) / (h * 1.2425f * 2));
    const float y = base - ((base - p.z) * 0.25f + base);
    return ofVec2f(x, y);
}


namespace {
constexpr float zoomStart = 24, zoomLength = 12;  // intro seconds
constexpr float zoomGrowth = 0.4f, zoomShift = 0.2f;
constexpr float tiltLift = 0.03f;  // of H, at a full tilt
constexpr float fullTilt = 90;
constexpr float viewDepth = 4000;
}  // namespace

HubView hubView(int w, int h, float t, float shiftTilt, float tilt) {
    const float s = float(std::sin(double(std::min(std::max(t - zoomStart, 0.0f), zoomLength)) * (M_PI / 2) /
                                   double(zoomLength)));
    const float wf = float(w), hf = float(h);
    HubView v;
    v.orthoW = wf * (1 + zoomGrowth * s);
    v.orthoH = hf * (1 + zoomGrowth * s);
    v.shiftX = zoomShift * wf * s;
    v.shiftY = hf * (zoomShift * s + tiltLift * shiftTilt / fullTilt);
    v.pivotY = float(h / 2);
    v.tilt = tilt;
    return v;
}

void applyHubView(const HubView& v) {
    ofSetupScreenOrtho(v.orthoW, v.orthoH, -viewDepth, viewDepth);
    ofTranslate(v.shiftX, v.shiftY, 0);
    ofTranslate(0, v.pivotY, 0);
    if (v.tilt > 0) ofRotateX(v.tilt);
    ofTranslate(0, -v.pivotY, 0);
}

ofVec2f viewToPixel(const HubView& v, ofVec3f p, int w, int h) {
    float y = p.y - v.pivotY, z = p.z;
    if (v.tilt > 0) {
        const double r = double(v.tilt) * radiansPerDegree;
        const float c = float(std::cos(r)), s = float(std::sin(r));
        const float turnedY = y * c - z * s;
        z = y * s + z * c;
        y = turnedY;
    }
    y += v.pivotY + v.shiftY;
    const float x = p.x + v.shiftX;
    return ofVec2f(x * float(w) / v.orthoW, y * float(h) / v.orthoH);
}

void PointBounds::add(ofVec2f p) {
    // A point that is not a number (a view gone bad) lands nowhere on the target; taken in, it
    // would make every bound after it NaN.
    if (std::isnan(p.x) || std::isnan(p.y)) return;
    if (!any) {
        x0 = x1 = p.x;
        y0 = y1 = p.y;
        any = true;
        return;
    }
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
}

PixelBox PointBounds::pixels(int margin, int w, int h) const {
    if (!any) return {0, 0, 0, 0};
    // Clamped before the conversion, so that a point far off the target cannot overflow it; a
    // bound that is not a number stands for the target's edge on its side.
    const auto low = [](float v, int limit) { return v >= -1.0f ? int(std::min(v, float(limit) + 1)) : -1; };
    const auto high = [](float v, int limit) { return v <= float(limit) + 1 ? int(std::max(v, -1.0f)) : limit + 1; };
    const PixelBox b{std::max(low(std::floor(x0), w) - margin, 0), std::max(low(std::floor(y0), h) - margin, 0),
                     std::min(high(std::ceil(x1), w) + margin, w), std::min(high(std::ceil(y1), h) + margin, h)};
    return b.x0 < b.x1 && b.y0 < b.y1 ? b : PixelBox{0, 0, 0, 0};
}

void HubTriangles::clear() {
    xyz.clear();
    st.clear();
    rgba.clear();
    indices.clear();
}

void HubTriangles::addPoint(float x, float y, float z, float s, float t, const ofColor& colour) {
    xyz.insert(xyz.end(), {x, y, z});
    st.insert(st.end(), {s, t});
    rgba.insert(rgba.end(), {colour.r, colour.g, colour.b, colour.a});
}

void HubTriangles::addQuadIndices(unsigned a, unsigned b, unsigned c, unsigned d) {
    indices.insert(indices.end(), {a, b, c, a, c, d});
}

void HubTriangles::addQuad(const ofVec3f corners[4], const float texCoords[4][2], const ofColor& colour) {
    const unsigned base = unsigned(vertexCount());
    for (int k = 0; k < 4; ++k)
        addPoint(corners[k].x, corners[k].y, corners[k].z, texCoords[k][0], texCoords[k][1], colour);
    addQuadIndices(base, base + 1, base + 2, base + 3);
}

void HubTriangles::addMesh(const DomeTileMesh& mesh, const ofColor& colour) {
    const unsigned base = unsigned(vertexCount());
    for (const Vertex& v : mesh.points) addPoint(v.x, v.y, v.z, v.s, v.t, colour);
    for (size_t q = 0; q + 3 < mesh.quads.size(); q += 4)
        addQuadIndices(base + mesh.quads[q], base + mesh.quads[q + 1], base + mesh.quads[q + 2],
                       base + mesh.quads[q + 3]);
}

namespace {
constexpr int tileSide = tileCuts + 1;  // points along each side of a grid tile
constexpr int cellTriangles = 2 * tileCuts * tileCuts;
// How far past edge-on a triangle must turn away, as the cosine of its turn from the line of
// sight, to be left out: clear of the edge-on triangles whose facing the rounding could flip.
constexpr float hiddenFacing = -0.01f;

// A tile's triangles by their points' numbers within it: a grid tile's cells are its mesh's
// quads in order, each split along its first diagonal; a flat tile is one quad.
void tileTriangle(bool cells, int triangle, unsigned out[3]) {
    if (!cells) {
        out[0] = 0, out[1] = unsigned(triangle + 1), out[2] = unsigned(triangle + 2);
        return;
    }
    const int cell = triangle / 2, i = cell / tileCuts, j = cell % tileCuts;
    const unsigned a = unsigned(i * tileSide + j), b = a + tileSide, c = b + 1, d = a + 1;
    if (triangle % 2 == 0) {
        out[0] = a, out[1] = b, out[2] = c;
    } else {
        out[0] = a, out[1] = c, out[2] = d;
    }
}

int tileTriangles(bool cells) { return cells ? cellTriangles : 2; }
}  // namespace

void DomeTiles::clear() {
    points.clear();
    tiles.clear();
    outward.clear();
    chosen = false;
}

void DomeTiles::add(const DomeTileMesh& mesh, int ring, const ofColor& colour) {
    const bool cells = mesh.points.size() == size_t(tileSide * tileSide);
    const unsigned first = unsigned(points.vertexCount());
    tiles.push_back({first, cells, ring});
    points.addMesh(mesh, colour);
    points.indices.clear();
    const auto at = [&](unsigned i) {
        const float* p = &points.xyz[3 * (first + i)];
        return ofVec3f(p[0], p[1], p[2]);
    };
    const size_t from = outward.size();
    unsigned k[3];
    for (int t = 0; t < tileTriangles(cells); ++t) {
        tileTriangle(cells, t, k);
        outward.push_back((at(k[1]) - at(k[0])).cross(at(k[2]) - at(k[0])));
    }
    // The tile covers ground: its cells together face up from it, whichever way they wind.
    float up = 0;
    for (size_t t = from; t < outward.size(); ++t) up += outward[t].z;
    for (size_t t = from; t < outward.size(); ++t) {
        const float length = outward[t].length();
        outward[t] = length > 0 ? outward[t] * ((up < 0 ? -1 : 1) / length) : ofVec3f(0, 0, 0);
    }
}

void DomeTiles::recolour(const ofColor ringColours[], int rings) {
    for (size_t t = 0; t < tiles.size(); ++t) {
        if (tiles[t].ring < 0 || tiles[t].ring >= rings) continue;
        const ofColor& c = ringColours[tiles[t].ring];
        const unsigned end = t + 1 < tiles.size() ? tiles[t + 1].first : unsigned(points.vertexCount());
        for (unsigned i = tiles[t].first; i < end; ++i) {
            unsigned char* rgba = &points.rgba[4 * i];
            rgba[0] = c.r, rgba[1] = c.g, rgba[2] = c.b, rgba[3] = c.a;
        }
    }
}

void DomeTiles::chooseFor(ofVec3f toViewer, bool opaque) {
    // The triangles turned away left out: BM_Scene/hub gains 0.43 and 0.41 of an empty frame over
    // every one sent, hub/intro/outline 0.38 and 0.40 (x_empty_cpu, two rounds, load 30).
    // The zoom-out moves the view but not its direction: the same triangles again.
    if (chosen && toViewer.x == chosenFacing.x && toViewer.y == chosenFacing.y && toViewer.z == chosenFacing.z &&
        opaque == chosenOpaque)
        return;
    chosen = true;
    chosenFacing = toViewer;
    chosenOpaque = opaque;
    std::vector<unsigned>& out = points.indices;
    out.clear();
    size_t normal = 0;
    unsigned k[3];
    for (const Tile& tile : tiles)
        for (int t = 0; t < tileTriangles(tile.cells); ++t)
            if (!(opaque && outward[normal++].dot(toViewer) < hiddenFacing)) {
                tileTriangle(tile.cells, t, k);
                out.insert(out.end(), {tile.first + k[0], tile.first + k[1], tile.first + k[2]});
            }
}

void HubTriangles::draw() const {
    if (indices.empty() || drawRecordingInstalled()) return;
    kit::drawIndexedVertexArrays(GL_TRIANGLES, int(indices.size()), indices.data(), vertexCount(), xyz.data(),
                                 st.data(), rgba.data());
}
