#include "screens/HubDome.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "core/Angles.h"
#include "core/DrawHelper.h"
#include "core/ImageBank.h"
#include "kit/render.h"
#include "screens/HubPrimitives.h"
#include "screens/HubScreen.h"

const float ringThresholds[6] = {-2.25f, -1.6499996f, -0.1499996f, 0.8999996f, 2.25f, 2.7000008f};

namespace {

float clamp01(float v) { return std::min(std::max(v, 0.0f), 1.0f); }

constexpr float tiltStart = 11, tiltLength = 6, fullTilt = 90;
constexpr float discShrinkFrom = 3;
constexpr float apexFadeFrom = 60, apexGoneAbove = 75, apexFadeRate = 17;

// The sector pattern, in fractions of H and degrees.
constexpr float innerEdge = 1.8f * 0.04f;  // |a| = |b|
constexpr float tipLength = 0.18f;         // only its direction counts: d is scaled to e
constexpr float tipAngle = 87.5f;
constexpr float sectorTurn = 15;
constexpr int sectorCount = 24;
constexpr float innerCornerAngle = 45, outerCornerAngle = 65;
constexpr float apexSize = 0.027f;
constexpr float apexHeightOfRadius = 1.5f;  // as high as the dome's top, once risen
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
constexpr float upperHalfOnlyFrom = 13;  // the third pass keeps to the upper half from then on

ofVec2f turned(ofVec2f v, float degrees) { return Turn(degrees).apply(v); }
ofVec3f at(ofVec3f m, ofVec2f v) { return ofVec3f(m.x + v.x, m.y + v.y, 0); }

// The outer corner of the first sector's inner tile, which the dome's radius is measured from.
ofVec2f domeInnerCorner(float h) {
    const ofVec2f a0(innerEdge * h, 0);
    const ofVec2f b0 = ofVec2f(Turn(innerCornerAngle).c, Turn(innerCornerAngle).s) * (innerEdge * h);
    return a0 + b0;
}

}  // namespace

float domeTiltAt(float t) {
    if (t < tiltStart) return 0;
    if (t > tiltStart + tiltLength) return fullTilt;
    const float rest = 1 - (t - tiltStart) / tiltLength;
    return fullTilt * (1 - rest * rest);
}

BrightAlphas brightPassAlphas(float t) {
    BrightAlphas a{255, 255};
    if (t > 9) a.outer = 255 * (10 - std::min(t, 10.0f));
    if (t > 18) a.outer = 255 * (std::min(t, 19.0f) - 18);
    if (t > 9) a.inner = 127.5f * (11 - std::min(t, 11.0f));
    if (t > 17) a.inner = 255 * (std::min(t, 18.0f) - 17);
    return a;
}

OutlineGrowth outlineGrowth(float t) { return {clamp01((t + 6) / 3), clamp01((t + 3) / 3), clamp01(t / 3)}; }

float strokeFraction(int stroke, float ip) {
    switch (stroke) {
        case 1: return std::min(2 * ip, 1.0f);
        case 2: return clamp01(2 * ip - 0.3f);
        case 3:
        case 4: return clamp01(4 * ip - 2.9f);
        case 5: return clamp01(3 * ip - 1);
        case 6:
        case 7: return clamp01(10 * (ip - 0.45f));
        case 8:
        case 9: return clamp01(10 * (ip - 0.55f));
        case 10:
        case 11: return clamp01(10 * (ip - 0.65f));
        case 12:
        case 13: return clamp01(10 * (ip - 0.51f));
        case 14:
        case 15: return clamp01(10 * (ip - 0.61f));
        case 16:
        case 17: return clamp01(10 * (ip - 0.71f));
        default: return 0;
    }
}

float apexAlpha(float tilt) {
    if (tilt > apexGoneAbove) return 0;
    if (tilt > apexFadeFrom) return 255 - apexFadeRate * (tilt - apexFadeFrom);
    return 255;
}

void advanceRingAlphas(float ringAlpha[], float t, float dt) {
    for (int i = 0; i < hubRingCount; ++i)
        if (t > ringThresholds[i] && ringAlpha[i] < 255) ringAlpha[i] += ringFadeRate * dt;
}

HubView HubScreen::strokeView() const { return hubView(width, height, introTime, fullTilt, domeTilt); }

void HubScreen::renderDome() {
    advanceDome(float(ofGetLastFrameTime()));
    kept.dome.forget();
    paintDome();
}

void HubScreen::advanceDome(float dt) {
    const float t = introTime;
    if (t > discShrinkFrom) discScale = std::max(discScale - dt, 0.0f);
    // The shift still follows the tilt of the previous pass.
    domeShiftTilt = domeTilt;
    domeTilt = domeTiltAt(t);
    const ofVec2f p0 = domeInnerCorner(float(height));
    domeRadius = domeTileCorner(p0.x, p0.y, 2, outerCornerAngle).length();
    advanceRingAlphas(ringAlpha, t, dt);
}

namespace {
float strokeFade(float layerAlpha, float sceneAlpha) {
    return (1 - 5 * std::max(layerAlpha - 0.8f, 0.0f)) * (255 - sceneAlpha);
}
}  // namespace

HubDomeKey HubScreen::currentDomeKey() const {
    const float t = introTime;
    HubDomeKey k;
    k.view = hubView(width, height, t, domeShiftTilt, domeTilt);
    k.strokeView = strokeView();
    k.shiftTilt = domeShiftTilt;
    const float rise = domeHeight(float(width / 2), float(height / 2), t, 1, width, height);
    k.tiles.shape = {width, height, rise, domeRadius};
    for (int ring = 0; ring < hubRingCount; ++ring) k.tiles.rings[ring] = kit::clampChannel(ringAlpha[ring]);
    HubSegmentKey& s = k.segments;
    s.width = width;
    s.height = height;
    s.tilt = domeTilt;
    s.rise = rise;
    s.radius = domeRadius;
    const OutlineGrowth g = outlineGrowth(t);
    s.first = g.first;
    s.second = g.second;
    s.third = g.third;
    const BrightAlphas bright = brightPassAlphas(t);
    s.outer = float(kit::clampChannel(bright.outer));
    s.inner = float(kit::clampChannel(bright.inner));
    s.upperHalfOnly = t >= upperHalfOnlyFrom;
    // Lying on the ground, the discs are seen edge-on once the dome has fully tilted: they cover
    // nothing, however large.
    k.discScale = domeTilt == fullTilt ? 0 : discScale;
    k.apexAlpha = kit::clampChannel(apexAlpha(domeTilt));
    // With no radius the top has no height.
    k.apexHeight = t >= 6 ? apexHeightOfRadius * domeRadius * std::min(2 * (t - 6), 1.0f) : 0;
    k.strokeAlpha = kit::clampChannel(strokeFade(layerAlpha, sceneAlpha));
    // Strokes of no alpha show nothing, however far they are traced.
    k.introProgress = k.strokeAlpha > 0 ? introProgress : 0;
    return k;
}

PixelBox HubScreen::domePassBox(const HubDomeKey& key, InkedTiles* cells) const {
    const float h = float(height);
    const ofVec3f m(float(width / 2), float(height / 2), 0);
    // The dome's tiles, segments and discs lie within the reach of the sector pattern's
    // farthest corner or tip, lifted at most to the dome's height and the segments' offsets;
    // the apex sprite stands above its top.
    const ofVec2f a0(innerEdge * h, 0);
    const ofVec2f b0 = ofVec2f(Turn(innerCornerAngle).c, Turn(innerCornerAngle).s) * (innerEdge * h);
    const ofVec2f p0 = a0 + b0;
    const float e = (domeTileCorner(p0.x, p0.y, 3, outerCornerAngle) - p0).length();
    float reach = domeTileCorner(p0.x, p0.y, 3, outerCornerAngle).length();
    reach = std::max(reach, p0.length() + e);
    const float spread = apexSize * h + pieceReach;
    const float top = apexHeightOfRadius * domeRadius + spread;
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
        if (cells) cells->mark(p.x0, p.y0, p.x1, p.y1);
    };
    markCells(dome);
    // The strokes run thin across the facade: their quads, each alone, cover far less than the box.
    if (key.strokeAlpha > 0) {
        PointBounds quad;
        int corners = 0;
        for (int stroke = 1; stroke <= hubStrokeCount; ++stroke)
            outlines[stroke - 1].walkQuads(1, strokeFraction(stroke, key.introProgress), float(width) / 2,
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

bool HubTileKey::opaque() const {
    return std::all_of(std::begin(rings), std::end(rings), [](int alpha) { return alpha == 255; });
}

namespace {
ofColor ringColour(int ring, int alpha) {
    const TileRow& c = tileColours[ring];
    return ofColor(float(c.r), float(c.g), float(c.b), float(alpha));
}
}  // namespace

void HubScreen::fillDomeTiles(DomeTiles& out) const {
    out.clear();
    const float h = float(height);
    const ofVec3f m(float(width / 2), float(height / 2), 0);
    const auto lifted = [&](float x, float y) { return domeHeightAt(x, y); };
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
            out.add(domeTileMesh(at(m, corners[ring][0]), at(m, corners[ring][1]), at(m, corners[ring][2]),
                                 at(m, corners[ring][3]), lifted),
                    ring, ringColour(ring, kit::clampChannel(ringAlpha[ring])));
        a = turned(a, sectorTurn);
        b = turned(b, sectorTurn);
    }
}

namespace {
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
}  // namespace

void HubScreen::fillDomeSegments(HubTriangles out[2], bool leaveOutHidden) const {
    const float t = introTime;
    const float h = float(height);
    const ofVec3f m(float(width / 2), float(height / 2), 0);
    const ofVec3f v = domeFacing(domeTilt);
    const SectorPattern first = firstSector(h);
    // Five segments per sector growing in three stages, in four passes: the first two with the
    // depth test, the bright two over everything.
    const OutlineGrowth g = outlineGrowth(t);
    const BrightAlphas bright = brightPassAlphas(t);
    out[0].clear();
    out[1].clear();
    // The segments' pieces lie on the dome alike in every pass; each pass lifts them by its own
    // offset and gives them its own width.
    constexpr int segmentsPerSector = 5;
    struct Segment {
        ofVec3f from, to;
        std::vector<DomePiece> onDome;
    };
    std::vector<Segment> segments;
    segments.reserve(sectorCount * segmentsPerSector);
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
            segments.push_back(
                {from, to, domeSegmentPieces(from, to, ofVec3f(0, 0, 0), t, domeRadius, width, height)});
        }
        a = turned(a, sectorTurn);
        b = turned(b, sectorTurn);
        d = turned(d, sectorTurn);
    }
    for (int pass = 0; pass < 4; ++pass) {
        const SegmentPass& sp = segmentPasses[pass];
        HubTriangles& into = out[sp.depthTest ? 0 : 1];
        ofColor colour = sp.bright ? brightCyan : deepBlue;
        if (pass == 2) colour.a = (unsigned char)kit::clampChannel(bright.outer);
        if (pass == 3) colour.a = (unsigned char)kit::clampChannel(bright.inner);
        // A pass drawn without the depth test at an alpha of 0 leaves the buffer as it is.
        if (!sp.depthTest && colour.a == 0) continue;
        const int half = pass == 2 && t >= upperHalfOnlyFrom ? DomeHalf::Upper : DomeHalf::Both;
        const ofVec3f offset = v * sp.lift;
        // Once the dome stands at a full tilt, the depth test would drop the pieces of the first
        // two passes that its tiles hide: those are not sent.
        const bool leaveOut = leaveOutHidden && sp.depthTest && domeTilt == fullTilt;
        for (const Segment& seg : segments)
            if (domeHalfDraws(half, seg.from.y, seg.to.y, height))
                addDomeSegment(into, seg.onDome, sp.halfWidth * h, v, colour, offset, leaveOut);
    }
}

HubDomeKey HubDomeKey::withRings(int alpha) const {
    HubDomeKey k = *this;
    for (int& ring : k.tiles.rings) ring = alpha;
    return k;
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

bool HubDomeKey::opaque() const {
    // The apex sprite's edge is soft, whatever its alpha.
    return tiles.opaque() && segments.opaque() && apexAlpha == 0 && opaqueOrNone(float(strokeAlpha));
}

void HubScreen::passDome() {
    if (!kept.domeFbo.isAllocated()) return;
    const HubDomeKey key = currentDomeKey();
    if (passFadingDome(key)) return;
    // Once it stands, the pass is painted into the buffer, whose picture the frames show from then
    // on, however often the layers under it change: drawn again, it would cost its pieces each time.
    if (!key.opaque() || kept.domeShown.holds(key)) {
        paintDome();
        return;
    }
    readyDomeMeshes(key);
    showDomeFrom(key, domePassBox(key), HubDomeSource::Window);
}

bool HubScreen::passFadingDome(const HubDomeKey& key) {
    HubDomeFade& fade = kept.domeFade;
    const int alpha = key.tiles.rings[0];
    bool alike = alpha < 255 && domeFadeShader.isLoaded();
    for (const int ring : key.tiles.rings) alike = alike && ring == alpha;
    if (!alike) return false;
    const HubDomeKey family = key.withRings(0);
    if (!(fade.family == family)) {
        // Only over a dome that stood since the last pass: one that moves would need its stages
        // painted anew every frame.
        fade.painted = 0;
        if (!(kept.domeShown.valid && kept.domeShown.key.withRings(0) == family)) return false;
        fade.family = family;
    }
    // One stage a frame, besides the frame's own pass, until the last, after which the stages
    // alone show the fade.
    if (fade.painted < HubDomeFade::stages) {
        const int stage = fade.painted++;
        const PixelBox box = paintDomeBuffer(family.withRings(HubDomeFade::stageAlphas[stage]));
        if (stage == 0) fade.box = box;
        keepFadeStage(stage);
        if (fade.painted < HubDomeFade::stages) return false;
    }
    showDomeFrom(key, fade.box, HubDomeSource::Stages);
    return true;
}

void HubScreen::keepFadeStage(int stage) {
    HubDomeFade& fade = kept.domeFade;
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
    // The dome buffer's box as it stands, texel for texel.
    const float fw = kept.domeFbo.getWidth(), fh = kept.domeFbo.getHeight();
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
        kept.domeFbo.getTextureReference().bind();
        drawQuadBatch(quad, 4);
        kept.domeFbo.getTextureReference().unbind();
    }
    picture.end();
}

void HubScreen::showDomeFrom(const HubDomeKey& key, const PixelBox& box, HubDomeSource source) {
    // The window loses the last pass's picture and gains this one's.
    domeChanged = box.joined(kept.domeShownBox);
    kept.domeShownBox = box;
    kept.domeShown.made(key);
    kept.domeSource = source;
    ++kept.domePaints;
}

void HubScreen::showDome() {
    switch (kept.domeSource) {
        case HubDomeSource::Buffer: drawDomePicture(); break;
        case HubDomeSource::Stages: drawDomeStages(); break;
        case HubDomeSource::Window:
            if (kept.domeShown.valid) drawDomePass(kept.domeShown.key);
            break;
    }
}

void HubScreen::paintDome() {
    if (!kept.domeFbo.isAllocated()) return;
    const HubDomeKey key = currentDomeKey();
    if (kept.dome.holds(key)) {
        // Shown otherwise since, the pass is shown from the buffer again.
        if (kept.domeSource != HubDomeSource::Buffer) showDomeFrom(key, kept.domeBox, HubDomeSource::Buffer);
        return;
    }
    showDomeFrom(key, paintDomeBuffer(key), HubDomeSource::Buffer);
}

PixelBox HubScreen::paintDomeBuffer(const HubDomeKey& key) {
    kept.dome.made(key);

    // Only the box the pass draws in is drawn and resolved, with the box of the pass before it,
    // so that nothing of the earlier picture stays outside; and in it only the tiles the pass's
    // pieces reach or the pass before drew on are cleared, since the outline's thin strokes
    // leave most of the box clear. A clear costs its pixels, a resolve a pass of its own per
    // box: the clears go tile box by tile box, the resolve is one.
    static InkedTiles cells;
    static std::vector<PixelBox> touchedBoxes;
    cells.reset(width, height);
    const PixelBox box = domePassBox(key, &cells);
    const PixelBox touched = box.joined(kept.domeBox);
    kept.domeBox = box;
    std::swap(kept.domeCells, cells);
    cells.join(kept.domeCells);
    cells.boxes(touchedBoxes);
    // An opaque pass is painted premultiplied, so that its picture shown over the window leaves
    // what the pass drawn straight onto it leaves, its edges too: the frame it stops in looks as
    // the frames it moved in. Any other keeps the look of its picture blended by its alpha.
    const bool premultiplied = key.opaque();
    kept.domeFbo.begin();
    for (const PixelBox& b : touchedBoxes) {
        kit::ScissorBox scissor(b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0);
        if (premultiplied)
            ofBackground(0, 0, 0, 0);
        else
            ofBackground(0, 0, 50, 0);
    }
    readyDomeMeshes(key);
    {
        kit::ScissorBox scissor(touched.x0, touched.y0, touched.x1 - touched.x0, touched.y1 - touched.y0);
        if (premultiplied) kit::enableAlphaAccumulation();
        drawDomePass(key);
        ofEnableAlphaBlending();
    }
    kept.domePremultiplied = premultiplied;
    kept.domeFbo.endWithin(touched.x0, touched.y0, touched.x1 - touched.x0, touched.y1 - touched.y0);
    return box;
}

void HubScreen::readyDomeMeshes(const HubDomeKey& key) {
    // Tiles: built again only when their shape changes, coloured again when the rings fade, and
    // only the triangles the view can show sent.
    const HubTileKey& tileKey = key.tiles;
    if (!(kept.tiles.valid && tileKey.shape == kept.tiles.key.shape)) {
        fillDomeTiles(kept.domeTiles);
    } else if (!kept.tiles.holds(tileKey)) {
        ofColor colours[hubRingCount];
        for (int ring = 0; ring < hubRingCount; ++ring) colours[ring] = ringColour(ring, tileKey.rings[ring]);
        kept.domeTiles.recolour(colours, hubRingCount);
    }
    kept.tiles.made(tileKey);
    kept.domeTiles.chooseFor(domeFacing(key.view.tilt), tileKey.opaque());

    // The outline: built again only when its shape or colours change, not when only the view does.
    const HubSegmentKey& segmentKey = key.segments;
    if (!kept.segments.holds(segmentKey)) {
        fillDomeSegments(kept.domeSegments);
        kept.segments.made(segmentKey);
    }
}

void HubScreen::drawDomePass(const HubDomeKey& key) {
    const float h = float(height);
    const ofVec3f m(float(width / 2), float(height / 2), 0);
    ofEnableDepthTest();
    applyHubView(key.view);
    kept.domeTiles.draw();
    kept.domeSegments[0].draw();
    ofDisableDepthTest();
    kept.domeSegments[1].draw();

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
            outlines[stroke - 1].draw(1, strokeFraction(stroke, key.introProgress), float(width) / 2);
    }
}
