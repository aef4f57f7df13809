#include "screens/HubDomePass.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

#include "core/Angles.h"
#include "core/DrawHelper.h"
#include "core/ImageBank.h"
#include "kit/render.h"
#include "screens/HubDome.h"
#include "screens/HubPrimitives.h"
#include "screens/HubScreen.h"

namespace {

// The sector pattern, in fractions of H and degrees.
constexpr float innerEdge = 1.8f * 0.04f;  // |a| = |b|
constexpr float tipLength = 0.18f;         // only its direction counts: d is scaled to e
constexpr float tipAngle = 87.5f;
constexpr float sectorTurn = 15;
constexpr int sectorCount = 24;
constexpr float innerCornerAngle = 45, outerCornerAngle = 65;
constexpr float apexSize = 0.027f;
// How far past the pattern's corners and tips a piece reaches: the segments' widths and lifts
// and the tip discs' radius, in pixels; and the margin kept around the pass's box.
constexpr float pieceReach = 8;
constexpr int boxMargin = 2;
constexpr int discSegments = 20;

struct TileRow {
    int r, g, b;
};
constexpr TileRow tileColours[hubRingCount] = {{150, 255, 255}, {0, 255, 255}, {50, 150, 250},
                                               {0, 150, 205},   {1, 72, 123},  {1, 51, 87}};
const ofColor deepBlue(0, 100, 155, 255), brightCyan(50, 235, 250, 255);

struct SegmentPass {
    bool depthTest;
    bool bright;       // colour B (else A)
    float halfWidth;   // of H
    float lift;        // the offset, in multiples of v
};
constexpr SegmentPass segmentPasses[4] = {
    {true, false, 0.003f, 1},
    {true, true, 0.0007f * 1.5f, 2},
    {false, false, 0.0024f * 1.5f, 1},
    {false, true, 0.0008f * 1.5f, 2},
};

ofVec2f turned(ofVec2f v, float degrees) { return Turn(degrees).apply(v); }
ofVec3f at(ofVec3f m, ofVec2f v) { return ofVec3f(m.x + v.x, m.y + v.y, 0); }

// The outer corner of the first sector's inner tile, which the dome's radius is measured from.
ofVec2f domeInnerCorner(float h) {
    const ofVec2f a0(innerEdge * h, 0);
    const ofVec2f b0 = ofVec2f(Turn(innerCornerAngle).c, Turn(innerCornerAngle).s) * (innerEdge * h);
    return a0 + b0;
}

ofColor ringColour(int ring, int alpha) {
    const TileRow& c = tileColours[ring];
    return ofColor(float(c.r), float(c.g), float(c.b), float(alpha));
}

// The lift the segments face and are offset along: up from the ground, turned with the tilt.
ofVec3f domeFacing(float tilt) {
    const float tiltRad = degreesToRadians(tilt);
    return tilt > 0 ? ofVec3f(0, float(std::sin(double(tiltRad))), float(std::cos(double(tiltRad))))
                    : ofVec3f(0, 0, 1);
}

// The first sector's pattern: the inner edges a and b and the tips' direction d, scaled to the
// outer corner's edge e.
struct SectorPattern {
    ofVec2f a, b, d;
};
SectorPattern firstSector(float h) {
    const ofVec2f a0(innerEdge * h, 0);
    const ofVec2f b0 = ofVec2f(Turn(innerCornerAngle).c, Turn(innerCornerAngle).s) * (innerEdge * h);
    const ofVec2f p0 = a0 + b0;
    const float e = (domeTileCorner(p0.x, p0.y, 3, outerCornerAngle) - p0).length();
    const ofVec2f d0 = (ofVec2f(Turn(tipAngle).c, Turn(tipAngle).s) * (tipLength * h)).getNormalized() * e;
    return {a0, b0, d0};
}

// A quad over each box of `cells`, its corners from `corner(x, y)`; kept from call to call.
template <class Corner>
const std::vector<DrawRecording::Vertex>& quadsOverCells(const InkedTiles& cells, Corner corner) {
    static std::vector<PixelBox> shown;
    static std::vector<DrawRecording::Vertex> quads;
    cells.boxes(shown);
    quads.clear();
    for (const PixelBox& b : shown)
        quads.insert(quads.end(), {corner(b.x0, b.y0), corner(b.x1, b.y0), corner(b.x1, b.y1), corner(b.x0, b.y1)});
    return quads;
}

}  // namespace

bool HubTileKey::opaque() const {
    return std::all_of(std::begin(rings), std::end(rings), [](int alpha) { return alpha == 255; });
}

HubDomeKey HubDomeKey::withRings(int alpha) const {
    HubDomeKey k = *this;
    for (int& ring : k.tiles.rings) ring = alpha;
    return k;
}

bool HubDomeKey::opaque() const {
    // The apex sprite's edge is soft, whatever its alpha.
    return tiles.opaque() && segments.opaque() && apexAlpha == 0 && opaqueOrNone(float(strokeAlpha));
}

void HubDomeFade::weightsAt(int alpha, float out[stages]) {
    // Lagrange's: each stage's weight is 1 at its own alpha and 0 at the others'.
    for (int k = 0; k < stages; ++k) {
        float w = 1;
        for (int j = 0; j < stages; ++j)
            if (j != k) w *= float(alpha - stageAlphas[j]) / float(stageAlphas[k] - stageAlphas[j]);
        out[k] = w;
    }
}

float HubDomePass::radiusFor(float h) {
    const ofVec2f p0 = domeInnerCorner(h);
    return domeTileCorner(p0.x, p0.y, 2, outerCornerAngle).length();
}

void HubDomePass::loadShader() { fadeShader.load("shaders/DomeFade.vert", "shaders/DomeFade.frag", ""); }

void HubDomePass::allocate(int w, int h) {
    ofDisableArbTex();
    buffer.allocate(w, h, GL_RGBA, 4);
    ofEnableArbTex();
    bufferHolds.forget();
    shown.forget();
    shownFrom = HubDomeSource::Buffer;
    fade.painted = 0;
    bufferBox = shownIn = PixelBox{0, 0, w, h};
    cells.reset(w, h);
    cells.mark(0, 0, w, h);
}

void HubDomePass::release() { buffer.clear(); }

void HubDomePass::pass(const HubDomeKey& key) {
    if (!buffer.isAllocated()) return;
    if (passFading(key)) return;
    // Once it stands, the pass is painted into the buffer, whose picture the frames show from then
    // on, however often the layers under it change: drawn again, it would cost its pieces each time.
    // While it moves, drawn straight onto the window rather than painted and shown: BM_Scene/hub
    // gains 0.81 and 0.66 of an empty frame, hub/intro/outline 0.71 and 0.64 (x_empty_cpu, two
    // rounds, load 30).
    if (!key.opaque() || shown.holds(key)) {
        paint(key);
        return;
    }
    readyMeshes(key);
    showFrom(key, passBox(key), HubDomeSource::Window);
}

bool HubDomePass::passFading(const HubDomeKey& key) {
    const int alpha = key.tiles.rings[0];
    bool alike = alpha < 255 && fadeShader.isLoaded();
    for (const int ring : key.tiles.rings) alike = alike && ring == alpha;
    if (!alike) return false;
    const HubDomeKey family = key.withRings(0);
    if (!(fade.family == family)) {
        // Only over a dome that stood since the last pass: one that moves would need its stages
        // painted anew every frame.
        fade.painted = 0;
        if (!(shown.valid && shown.key.withRings(0) == family)) return false;
        fade.family = family;
    }
    // One stage a frame, besides the frame's own pass, until the last, after which the stages
    // alone show the fade.
    if (fade.painted < HubDomeFade::stages) {
        const int stage = fade.painted++;
        const PixelBox box = paintBuffer(family.withRings(HubDomeFade::stageAlphas[stage]));
        if (stage == 0) fade.box = box;
        keepFadeStage(stage);
        if (fade.painted < HubDomeFade::stages) return false;
    }
    showFrom(key, fade.box, HubDomeSource::Stages);
    return true;
}

void HubDomePass::keepFadeStage(int stage) {
    const PixelBox& b = fade.box;
    const int w = b.x1 - b.x0, h = b.y1 - b.y0;
    ofFbo& picture = fade.pictures[stage];
    if (w <= 0 || h <= 0) return;
    if (!kit::sizedFor(picture, w, h)) {
        ofDisableArbTex();
        picture.allocate(w, h, GL_RGBA);
        ofEnableArbTex();
        picture.getTextureReference().setTextureMinMagFilter(GL_NEAREST, GL_NEAREST);
    }
    // The buffer's box as it stands, texel for texel.
    const float fw = buffer.getWidth(), fh = buffer.getHeight();
    const auto corner = [&](int x, int y) {
        DrawRecording::Vertex v;
        v.x = float(x);
        v.y = float(y);
        v.s = float(b.x0 + x) / fw;
        v.t = float(b.y0 + y) / fh;
        v.hasTexCoord = true;
        return v;
    };
    const DrawRecording::Vertex quad[4] = {corner(0, 0), corner(w, 0), corner(w, h), corner(0, h)};
    picture.begin();
    {
        kit::BlendingOff copy;
        ofSetColor(255);
        buffer.getTextureReference().bind();
        drawQuadBatch(quad, 4);
        buffer.getTextureReference().unbind();
    }
    picture.end();
}

void HubDomePass::showFrom(const HubDomeKey& key, const PixelBox& box, HubDomeSource source) {
    // The window loses the last pass's picture and gains this one's.
    changedBox = box.joined(shownIn);
    shownIn = box;
    shown.made(key);
    shownFrom = source;
    ++paintCount;
}

void HubDomePass::show() {
    switch (shownFrom) {
        case HubDomeSource::Buffer: drawPicture(); break;
        case HubDomeSource::Stages: drawStages(); break;
        case HubDomeSource::Window:
            if (shown.valid) drawPass(shown.key);
            break;
    }
}

void HubDomePass::paint(const HubDomeKey& key, bool again) {
    if (!buffer.isAllocated()) return;
    if (again) bufferHolds.forget();
    if (bufferHolds.holds(key)) {
        // Shown otherwise since, the pass is shown from the buffer again.
        if (shownFrom != HubDomeSource::Buffer) showFrom(key, bufferBox, HubDomeSource::Buffer);
        return;
    }
    showFrom(key, paintBuffer(key), HubDomeSource::Buffer);
}

void HubDomePass::paintInstead(const std::function<void()>& paintBy) {
    buffer.begin();
    ofBackground(0, 0, 0, 0);
    paintBy();
    buffer.end();
    bufferHolds.forget();
    premultiplied = false;
    bufferBox = PixelBox{0, 0, int(buffer.getWidth()), int(buffer.getHeight())};
    cells.mark(bufferBox.x0, bufferBox.y0, bufferBox.x1, bufferBox.y1);
    shownFrom = HubDomeSource::Buffer;
}

void HubDomePass::forgetMeshes() {
    tilesFrom.forget();
    segmentsFrom.forget();
}

PixelBox HubDomePass::paintBuffer(const HubDomeKey& key) {
    bufferHolds.made(key);

    // Only the box the pass draws in is drawn and resolved, with the box of the pass before it,
    // so that nothing of the earlier picture stays outside; and in it only the tiles the pass's
    // pieces reach or the pass before drew on are cleared, since the outline's thin strokes
    // leave most of the box clear. A clear costs its pixels, a resolve a pass of its own per
    // box: the clears go tile box by tile box, the resolve is one.
    // The pass's box against the whole buffer: BM_Scene/hub/intro/dome gains 0.41 and 0.61 of an
    // empty frame, hub/intro/tilt 0.49 and 0.74, hub/continue 0.38 and 0.50. Only the tiles
    // reached cleared within it: hub 0.11 and 0.17, hub/intro/outline 0.15 and 0.21 (x_empty_cpu,
    // two rounds, load 30).
    static InkedTiles reached;
    static std::vector<PixelBox> touchedBoxes;
    reached.reset(hub.width, hub.height);
    const PixelBox box = passBox(key, &reached);
    const PixelBox touched = box.joined(bufferBox);
    bufferBox = box;
    std::swap(cells, reached);
    reached.join(cells);
    reached.boxes(touchedBoxes);
    // An opaque pass is painted premultiplied, so that its picture shown over the window leaves
    // what the pass drawn straight onto it leaves, its edges too: the frame it stops in looks as
    // the frames it moved in. Any other keeps the look of its picture blended by its alpha.
    const bool opaque = key.opaque();
    buffer.begin();
    for (const PixelBox& b : touchedBoxes) {
        kit::ScissorBox scissor(b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0);
        if (opaque)
            ofBackground(0, 0, 0, 0);
        else
            ofBackground(0, 0, 50, 0);
    }
    readyMeshes(key);
    {
        kit::ScissorBox scissor(touched.x0, touched.y0, touched.x1 - touched.x0, touched.y1 - touched.y0);
        if (opaque) kit::enableAlphaAccumulation();
        drawPass(key);
        ofEnableAlphaBlending();
    }
    premultiplied = opaque;
    buffer.endWithin(touched.x0, touched.y0, touched.x1 - touched.x0, touched.y1 - touched.y0);
    return box;
}

PixelBox HubDomePass::passBox(const HubDomeKey& key, InkedTiles* drawnOn) const {
    const int width = hub.width, height = hub.height;
    const float h = float(height);
    const ofVec3f m(float(width / 2), float(height / 2), 0);
    // The dome's tiles, segments and discs lie within the reach of the sector pattern's
    // farthest corner or tip, lifted at most to the dome's height and the segments' offsets;
    // the apex sprite stands above its top.
    const ofVec2f p0 = domeInnerCorner(h);
    const float e = (domeTileCorner(p0.x, p0.y, 3, outerCornerAngle) - p0).length();
    float reach = domeTileCorner(p0.x, p0.y, 3, outerCornerAngle).length();
    reach = std::max(reach, p0.length() + e);
    const float spread = apexSize * h + pieceReach;
    const float top = apexHeightOfRadius * hub.domeRadius + spread;
    PointBounds box, dome;
    for (int corner = 0; corner < 8; ++corner) {
        const float x = m.x + (corner & 1 ? 1 : -1) * (reach + spread);
        const float y = m.y + (corner & 2 ? 1 : -1) * (reach + spread);
        const float z = corner & 4 ? top : -spread;
        dome.add(viewToPixel(key.view, ofVec3f(x, y, z), width, height));
    }
    box = dome;
    const auto markCells = [&](const PointBounds& b) {
        const PixelBox p = b.pixels(boxMargin, width, height);
        if (drawnOn) drawnOn->mark(p.x0, p.y0, p.x1, p.y1);
    };
    markCells(dome);
    // The strokes run thin across the facade: their quads, each alone, cover far less than the box.
    if (key.strokeAlpha > 0) {
        PointBounds quad;
        int corners = 0;
        for (int stroke = 1; stroke <= hubStrokeCount; ++stroke)
            hub.outlines[stroke - 1].walkQuads(1, strokeFraction(stroke, key.introProgress), float(width) / 2,
                                               [&](ofVec3f p, float, float) {
                                                   const ofVec2f at = viewToPixel(key.strokeView, p, width, height);
                                                   box.add(at);
                                                   quad.add(at);
                                                   if (++corners % 4 > 0) return;
                                                   markCells(quad);
                                                   quad = PointBounds();
                                               });
    }
    return box.pixels(boxMargin, width, height);
}

void HubDomePass::fillTiles() {
    tiles.clear();
    ++tilesBuilt;
    const float h = float(hub.height);
    const ofVec3f m(float(hub.width / 2), float(hub.height / 2), 0);
    const auto lifted = [&](float x, float y) { return hub.domeHeightAt(x, y); };
    // Six rings per sector, each a quad between corners on straight edges.
    ofVec2f a(innerEdge * h, 0);
    ofVec2f b = ofVec2f(Turn(innerCornerAngle).c, Turn(innerCornerAngle).s) * (innerEdge * h);
    for (int sector = 0; sector < sectorCount; ++sector) {
        const ofVec2f p = a + b;
        const auto inner = [&](int k) { return domeTileCorner(a.x, a.y, k, innerCornerAngle); };
        const auto outer = [&](int k) { return domeTileCorner(p.x, p.y, k, outerCornerAngle); };
        const auto next = [](ofVec2f c) { return turned(c, sectorTurn); };
        const ofVec2f corners[hubRingCount][4] = {
            {ofVec2f(0, 0), inner(0), inner(1), next(inner(0))},
            {next(inner(0)), inner(1), inner(2), next(inner(1))},
            {next(inner(1)), inner(2), inner(3), next(inner(2))},
            {next(inner(2)), inner(3), outer(1), next(inner(3))},
            {next(inner(3)), outer(1), outer(2), next(outer(1))},
            {next(outer(1)), outer(2), outer(3), next(outer(2))},
        };
        for (int ring = 0; ring < hubRingCount; ++ring)
            tiles.add(domeTileMesh(at(m, corners[ring][0]), at(m, corners[ring][1]), at(m, corners[ring][2]),
                                   at(m, corners[ring][3]), lifted),
                      ring, ringColour(ring, kit::clampChannel(hub.ringAlpha[ring])));
        a = turned(a, sectorTurn);
        b = turned(b, sectorTurn);
    }
}

void HubDomePass::fillSegments() {
    const int width = hub.width, height = hub.height;
    const float t = hub.introTime;
    const float h = float(height);
    const ofVec3f m(float(width / 2), float(height / 2), 0);
    const ofVec3f v = domeFacing(hub.domeTilt);
    const SectorPattern first = firstSector(h);
    // Five segments per sector growing in three stages, in four passes: the first two with the
    // depth test, the bright two over everything.
    const OutlineGrowth g = outlineGrowth(t);
    const BrightAlphas bright = brightPassAlphas(t);
    segments[0].clear();
    segments[1].clear();
    // The segments' pieces lie on the dome alike in every pass; each pass lifts them by its own
    // offset and gives them its own width.
    constexpr int segmentsPerSector = 5;
    struct Segment {
        ofVec3f from, to;
        std::vector<DomePiece> onDome;
    };
    std::vector<Segment> pieces;
    pieces.reserve(sectorCount * segmentsPerSector);
    ofVec2f a = first.a, b = first.b, d = first.d;
    for (int sector = 0; sector < sectorCount; ++sector) {
        const ofVec2f ends[segmentsPerSector][2] = {
            {ofVec2f(0, 0), a * g.first},
            {a, a + b * g.second},
            {a, a + turned(b, -90) * g.second},
            {a + b, a + b + d * g.third},
            {a + b, a + b + turned(d, -130) * g.third},
        };
        for (const auto& seg : ends) {
            const ofVec3f from = at(m, seg[0]), to = at(m, seg[1]);
            pieces.push_back(
                {from, to, domeSegmentPieces(from, to, ofVec3f(0, 0, 0), t, hub.domeRadius, width, height)});
        }
        a = turned(a, sectorTurn);
        b = turned(b, sectorTurn);
        d = turned(d, sectorTurn);
    }
    for (int pass = 0; pass < 4; ++pass) {
        const SegmentPass& sp = segmentPasses[pass];
        HubTriangles& into = segments[sp.depthTest ? 0 : 1];
        ofColor colour = sp.bright ? brightCyan : deepBlue;
        if (pass == 2) colour.a = (unsigned char)kit::clampChannel(bright.outer);
        if (pass == 3) colour.a = (unsigned char)kit::clampChannel(bright.inner);
        // A pass drawn without the depth test at an alpha of 0 leaves the buffer as it is.
        if (!sp.depthTest && colour.a == 0) continue;
        const int half = pass == 2 && t >= domeUpperHalfOnlyFrom ? DomeHalf::Upper : DomeHalf::Both;
        const ofVec3f offset = v * sp.lift;
        for (const Segment& seg : pieces)
            if (domeHalfDraws(half, seg.from.y, seg.to.y, height))
                hub.addDomeSegment(into, seg.onDome, sp.halfWidth * h, v, colour, offset);
    }
}

void HubDomePass::readyMeshes(const HubDomeKey& key) {
    // Kept from pass to pass rather than built for each: BM_Scene/hub gains 0.18 of an empty
    // frame, hub/intro/outline 0.15 (x_empty_cpu, mean of three alternating rounds, load 3-8).
    // Tiles: built again only when their shape changes, coloured again when the rings fade, and
    // only the triangles the view can show sent.
    const HubTileKey& tileKey = key.tiles;
    if (!(tilesFrom.valid && tileKey.shape == tilesFrom.key.shape)) {
        fillTiles();
    } else if (!tilesFrom.holds(tileKey)) {
        ofColor colours[hubRingCount];
        for (int ring = 0; ring < hubRingCount; ++ring) colours[ring] = ringColour(ring, tileKey.rings[ring]);
        tiles.recolour(colours, hubRingCount);
    }
    tilesFrom.made(tileKey);
    // Sent whole, the tiles are sent as translucent ones are.
    tiles.chooseFor(domeFacing(key.view.tilt), tileKey.opaque() && !drawnDirectly);

    // The outline: built again only when its shape or colours change, not when only the view does.
    const HubSegmentKey& segmentKey = key.segments;
    if (!segmentsFrom.holds(segmentKey)) {
        fillSegments();
        segmentsFrom.made(segmentKey);
    }
}

void HubDomePass::drawPass(const HubDomeKey& key) {
    const int width = hub.width;
    const float h = float(hub.height);
    const ofVec3f m(float(hub.width / 2), float(hub.height / 2), 0);
    ofEnableDepthTest();
    applyHubView(key.view);
    tiles.draw();
    segments[0].draw();
    ofDisableDepthTest();
    segments[1].draw();

    // Discs riding on the growing tips, until they have shrunk to nothing.
    if (key.discScale > 0) {
        const SectorPattern first = firstSector(h);
        DrawBatch discs;
        for (int loop = 0; loop < 2; ++loop) {
            if (loop == 0)
                ofSetColor(0, 0, 200);
            else
                ofSetColor(0, 225, 255);
            const float radius = (loop == 0 ? 4 : 2) * key.discScale;
            ofVec2f a = first.a, b = first.b, d = first.d;
            for (int sector = 0; sector < sectorCount; ++sector) {
                const HubSegmentKey& g = key.segments;
                const ofVec2f q = g.second < 1 ? turned(b * g.second, -90) : b;
                const ofVec2f tip1 = a * g.first + b * g.second + d * g.third;
                const ofVec2f tip2 = a * g.first + q + turned(d, -130) * g.third;
                DrawHelper::drawDisc3D(m.x + tip1.x, m.y + tip1.y, 0, radius, discSegments, 0, 0, 1, 0);
                DrawHelper::drawDisc3D(m.x + tip2.x, m.y + tip2.y, 0, radius, discSegments, 0, 0, 1, 0);
                a = turned(a, sectorTurn);
                b = turned(b, sectorTurn);
                d = turned(d, sectorTurn);
            }
        }
    }

    // The sparkle on the dome's top. Faded out, it would leave the picture as it is (the depth
    // test is off by now).
    if (key.apexAlpha > 0) {
        ofSetColor(255, 255, 255, key.apexAlpha);
        ImageBank& images = getImageBank();
        images.davat3.bind();
        drawSprite3D(m.x, m.y, key.apexHeight, apexSize * h, apexSize * h, 1, 1, 0);
        images.davat3.unbind();
    }

    // The facade's outline, in the view of a full tilt's lift. Strokes of no alpha would leave
    // the picture as it is.
    if (key.strokeAlpha > 0) {
        applyHubView(key.strokeView);
        ofSetColor(100, 200, 255, key.strokeAlpha);
        constexpr int drawOrder[hubStrokeCount] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 14, 16, 17};
        for (int stroke : drawOrder)
            hub.outlines[stroke - 1].draw(1, strokeFraction(stroke, key.introProgress), float(width) / 2);
    }
}

void HubDomePass::drawPicture() {
    if (!buffer.isAllocated() || bufferBox.x0 >= bufferBox.x1 || bufferBox.y0 >= bufferBox.y1) return;
    // The buffer has the window's size (a resize allocates it anew before the next pass).
    const float w = buffer.getWidth(), h = buffer.getHeight();
    const auto corner = [&](int x, int y) {
        DrawRecording::Vertex v;
        v.x = float(x) * float(hub.width) / w;
        v.y = float(y) * float(hub.height) / h;
        v.s = float(x) / w;
        v.t = float(y) / h;
        v.hasTexCoord = true;
        return v;
    };
    // Only the tiles the last pass drew on: the rest of the buffer is clear.
    std::optional<InkedTiles> whole;
    if (drawnDirectly) {
        whole.emplace();
        whole->reset(int(w), int(h));
        whole->mark(0, 0, int(w), int(h));
    }
    const std::vector<DrawRecording::Vertex>& quads = quadsOverCells(whole ? *whole : cells, corner);
    ofSetColor(255);
    // Most of a tile is clear round the dome and the outline's strokes: its clear texels dropped
    // before the blend, BM_Scene/hub/intro/outline gains 0.19 and 0.22 of an empty frame
    // (x_empty_cpu, two rounds, load 30).
    kit::SkipTransparent clear;
    std::optional<kit::PremultipliedBlending> premultipliedBlending;
    if (premultiplied) premultipliedBlending.emplace();
    buffer.getTextureReference().bind();
    drawQuadBatch(quads.data(), int(quads.size()));
    buffer.getTextureReference().unbind();
}

void HubDomePass::drawStages() {
    const PixelBox& box = fade.box;
    const float bw = float(box.x1 - box.x0), bh = float(box.y1 - box.y0);
    if (!(bw > 0 && bh > 0)) return;
    // The tiles the pass draws on, as drawPicture shows them, each stage read texel for pixel.
    const auto corner = [&](int x, int y) {
        DrawRecording::Vertex v;
        v.x = float(x);
        v.y = float(y);
        v.s = float(x - box.x0) / bw;
        v.t = float(y - box.y0) / bh;
        v.hasTexCoord = true;
        return v;
    };
    const std::vector<DrawRecording::Vertex>& quads = quadsOverCells(cells, corner);
    float weights[HubDomeFade::stages];
    HubDomeFade::weightsAt(shown.key.tiles.rings[0], weights);
    ofSetColor(255);
    kit::SkipTransparent clear;
    fadeShader.begin();
    static const char* const names[HubDomeFade::stages] = {"stage0", "stage1", "stage2", "stage3"};
    static const char* const weightNames[HubDomeFade::stages] = {"weight0", "weight1", "weight2", "weight3"};
    for (int k = 1; k < HubDomeFade::stages; ++k)
        fadeShader.setUniformTexture(names[k], fade.pictures[k].getTextureReference(), k);
    for (int k = 0; k < HubDomeFade::stages; ++k) fadeShader.setUniform1f(weightNames[k], weights[k]);
    fade.pictures[0].getTextureReference().bind();
    drawQuadBatch(quads.data(), int(quads.size()));
    fade.pictures[0].getTextureReference().unbind();
    fadeShader.end();
}
