#include "chapters/Credits.h"

#include <algorithm>
#include <cmath>

#include "core/Angles.h"
#include "core/DrawHelper.h"
#include "kit/render.h"

CreditsScreen creditsScreen;

namespace {

constexpr float originY = 0.575f;  // of H
constexpr float growthPerSecond = 0.146f;  // of H
constexpr float longestFrame = 0.25f;      // seconds a frame may grow the ornament by
constexpr float shortestPiece = 0.1f;      // pixels: less than this of a segment is not drawn
constexpr float aboveTheTop = -0.1f;       // of H: segments wholly above this line are skipped
constexpr float belowTheFoot = 1.1f;       // of H: and so are those wholly below this one

// The two pictures: centre y, width and height, of H.
constexpr float picture1Y = 1.8f, picture1W = 4.0f / 7, picture1H = 10.0f / 7;
constexpr float picture2Y = 3.55f, picture2W = 3.0f / 7, picture2H = 2;

// The ornament is drawn twice: a dark wide line, then a pale narrow one over it.
struct OrnamentPass {
    ofColor colour;
    float halfWidth;  // of H
};
const OrnamentPass passes[] = {{ofColor(1, 36, 59), 0.005f}, {ofColor(153, 177, 211), 0.002f}};
constexpr int jointSegments = 10;

constexpr int halfArcPoints = 37, quarterArcPoints = 19, loopPoints = 73;
constexpr float arcStep = 5, loopStep = 2.5f;  // degrees

float sinDeg(float degrees) { return Turn(degrees).s; }
float cosDeg(float degrees) { return Turn(degrees).c; }

}  // namespace

void addCreditsStep(OrnamentPath& p, float d, float x, float y, float s) {
    p.insert(p.end(), {{x, y}, {x - d * s, y}, {x - d * s, y + s}, {x - 2 * d * s, y + s}});
}

void addCreditsNotch(OrnamentPath& p, float d, float x, float y, float s) {
    p.insert(p.end(), {{x, y},
                       {x - d * s, y},
                       {x - d * s, y + s},
                       {x - 2 * d * s, y + s},
                       {x - 2 * d * s, y + 2 * s},
                       {x - d * s, y + 2 * s},
                       {x - d * s, y + 3 * s},
                       {x, y + 3 * s}});
}

void addCreditsHalfArc(OrnamentPath& p, float d, float cx, float cy, float r) {
    for (int k = 0; k < halfArcPoints; ++k) {
        const float a = arcStep * float(k);
        p.push_back({cx + d * r * sinDeg(a), cy + r - r * cosDeg(a)});
    }
}

void addCreditsQuarterArc(OrnamentPath& p, float d, float cx, float cy, float r) {
    for (int k = 0; k < quarterArcPoints; ++k) {
        const float a = arcStep * float(k);
        p.push_back({cx + d * r * (1 - cosDeg(a)), cy + r * sinDeg(a)});
    }
}

void addCreditsLoop(OrnamentPath& p, float d, float cx, float cy, float r1, float r2, int n) {
    for (int k = 0; k < loopPoints; ++k) {
        const float t = loopStep * float(k), u = float(n + 1) * t;
        p.push_back({cx + d * (r1 * sinDeg(t) + r2 * sinDeg(u)), cy + r1 + r2 - r1 * cosDeg(t) - r2 * cosDeg(u)});
    }
}

OrnamentPath creditsOrnamentPath() {
    OrnamentPath p = {{0, 0}, {0.5f, 0}, {0.5f, 0.025f}, {0.525f, 0.025f}, {0.525f, 0.05f}, {0.55f, 0.05f}};
    addCreditsNotch(p, 1, 0.55f, 0.2f, 0.1f);
    addCreditsHalfArc(p, 1, 0.55f, 0.6f, 0.1f);
    addCreditsNotch(p, 1, 0.55f, 0.9f, 0.1f);
    addCreditsLoop(p, 1, 0.55f, 1.2f, 0.1f, 0.02f, 4);
    addCreditsHalfArc(p, -1, 0.55f, 1.5f, 0.1f);
    addCreditsStep(p, 1, 0.55f, 1.7f, 0.1f);
    addCreditsStep(p, -1, 0.35f, 2.0f, 0.1f);
    addCreditsNotch(p, 1, 0.55f, 2.2f, 0.1f);
    addCreditsHalfArc(p, 1, 0.55f, 2.5f, 0.1f);
    addCreditsHalfArc(p, -1, 0.55f, 2.7f, 0.1f);
    addCreditsStep(p, 1, 0.55f, 3.1f, 0.1f);
    addCreditsQuarterArc(p, 1, 0.35f, 3.3f, 0.1f);
    addCreditsNotch(p, -1, 0.45f, 3.4f, 0.1f);
    p.insert(p.end(), {{0.45f, 4.1f}, {0.2f, 4.1f}});
    addCreditsQuarterArc(p, -1, 0.2f, 4.1f, 0.2f);
    return p;
}

std::vector<OrnamentSegment> ornamentSegments(const OrnamentPath& path, float H, float drawnLength, float originY,
                                              float yOffset) {
    std::vector<OrnamentSegment> segments;
    float remaining = drawnLength;
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        OrnamentSegment s;
        s.a = path[i] * H;
        s.b = path[i + 1] * H;
        const float length = s.a.distance(s.b);
        if (!(remaining > length)) {
            if (remaining <= shortestPiece) break;
            s.b = s.a + (s.b - s.a).getNormalized() * remaining;
        }
        const float top = aboveTheTop * H, foot = belowTheFoot * H;
        const float ya = originY + yOffset + s.a.y, yb = originY + yOffset + s.b.y;
        s.shown = !(ya <= top && yb <= top) && !(ya >= foot && yb >= foot);
        remaining -= s.a.distance(s.b);
        segments.push_back(s);
    }
    return segments;
}

float CreditsScreen::growth(float H, float dt) { return growthPerSecond * H * std::min(dt, longestFrame); }

void CreditsScreen::buildOrnament() {
    ornament = creditsOrnamentPath();
    drawnLength = 0;
    fade = 0;
}

void CreditsScreen::setup() {
    drawnLength = 0;
    height = float(ofGetHeight());
    width = float(ofGetWidth());
    fade = 0;
    ofDisableArbTex();
    picture1.loadImage("credits1.png");
    picture2.loadImage("credits2.png");
    ofEnableArbTex();
    buildOrnament();
}

void CreditsScreen::update() {
    width = float(ofGetWidth());
    height = float(ofGetHeight());
    const float dt = float(ofGetLastFrameTime());
    drawnLength += growth(height, dt);
    if (fade < 1) fade = std::min(fade + dt, 1.0f);
}

void CreditsScreen::draw(float yOffset) {
    const float W = width, H = height;
    const float alpha = float(int(255 * fade));

    ofSetColor(255, 255, 255, alpha);
    // Each centred across the window.
    const auto drawCentred = [&](ofImage& picture, float y, float w, float h) {
        picture.draw(W / 2 - w / 2, y - h / 2, w, h);
    };
    drawCentred(picture1, picture1Y * H, picture1W * H, picture1H * H);
    drawCentred(picture2, picture2Y * H, picture2W * H, picture2H * H);

    const float cx = W / 2, cy = originY * H;
    const std::vector<OrnamentSegment> segments = ornamentSegments(ornament, H, drawnLength, cy, yOffset);
    // Opaque, a joint drawn at the end of one segment needs no second disc at the start of
    // the next: the same samples take the same colour. Coming in, every piece blends on its own.
    const bool opaque = alpha >= 255;
    DrawBatch batch;  // thousands of pieces, sent as one call
    for (const OrnamentPass& pass : passes) {
        ofSetColor(pass.colour, alpha);
        const float w = pass.halfWidth * H;
        for (float side : {1.0f, -1.0f}) {
            bool jointDrawn = false;  // the previous segment's end disc, where this one starts
            for (const OrnamentSegment& s : segments) {
                if (!s.shown) {
                    jointDrawn = false;
                    continue;
                }
                const ofVec2f a(cx + side * s.a.x, cy + s.a.y), b(cx + side * s.b.x, cy + s.b.y);
                DrawHelper::drawSegment(a.x, a.y, b.x, b.y, w);
                if (!(opaque && jointDrawn)) DrawHelper::drawDisc(a.x, a.y, w, jointSegments);
                DrawHelper::drawDisc(b.x, b.y, w, jointSegments);
                jointDrawn = true;
            }
        }
    }
}
