/*
 * Computes and paints two closing pictures. For one, build() finds the crossings of fifteen lines,
 * mirror() may turn them to the opposite corner, and drawChapter3Tiles() lays textured quads
 * between them. For the other, allocate() makes a float buffer, the channels add triangles through
 * run() between beginPass() and endPass(), and drawThrough() shows what has piled up.
 */
#include "chapters/Chapter3Reveals.h"

#include <algorithm>

#include "core/DrawHelper.h"

Chapter3Grid chapter3Grid;

namespace {

constexpr float squareHalf = 0.2f;
const ofColor tileBlue(0, 60, 220), tileYellow(255, 255, 0);
constexpr int tileRows = 13, tileColumns = 13;

void quad(const ofVec3f& a, const ofVec3f& b, const ofVec3f& c, const ofVec3f& d) {
    drawTexturedQuad3D(a.x, a.y, a.z, b.x, b.y, b.z, c.x, c.y, c.z, d.x, d.y, d.z);
}

void triangle(ofVec2f a, ofVec2f b, ofVec2f c) {
    drawTexturedQuad3D(a.x, a.y, 0, b.x, b.y, 0, b.x, b.y, 0, c.x, c.y, 0);
}

// The fill's fans all start at the hub's place at set-up.
constexpr float fillCentreY = 0.55f;
constexpr float closeDistance = 3, moveDistance = 1;  // pixels
constexpr float closeAfter = 1;                       // seconds

}  // namespace

void Chapter3Grid::build(float W, float H) {
    for (auto& row : points)
        for (ofVec3f& p : row) p = ofVec3f();
    const float s = squareHalf * H;
    auto lineA = [&](int i) { return ofVec3f(W / 2 + s - float(i) / 14 * s * 2, H / 2 - s, 0); };
    auto lineB = [&](int i) { return ofVec3f(W / 2 + s, H / 2 + s - float(i) / 14 * s * 2, 0); };
    // Each line is lengthened by its own length at both ends before the crossing is sought.
    auto from = [&](int i) { return lineA(i) - (lineB(i) - lineA(i)); };
    auto to = [&](int i) { return lineB(i) + (lineB(i) - lineA(i)); };
    for (int i = 0; i < lineCount; ++i) {
        int k = 0;
        for (int j = 0; j < lineCount; ++j) {
            if (j == i) continue;
            ofVec3f crossing = lineA(j);
            ofLineSegmentIntersection(from(i), to(i), from(j), to(j), crossing);
            points[i][k++] = ofVec3f(crossing.x, crossing.y, 0);
        }
    }
}

void Chapter3Grid::mirror(float W, float H) {
    for (int i = 0; i < lineCount; ++i)
        for (int k = 0; k < lineCount - 1; ++k) points[i][k] = ofVec3f(W - points[i][k].x, H - points[i][k].y, 0);
}

void drawChapter3Tiles(const Chapter3Grid& grid, ofImage& tile, float alpha) {
    const float a = std::floor(255 * alpha);
    auto P = [&](int r, int m) -> const ofVec3f& { return grid.points[r][m]; };
    auto cell = [&](int r, int m, const ofColor& colour) {
        ofSetColor(ofColor(colour, a));
        tile.bind();
        quad(P(r - 1, m - 1), P(r - 1, m), P(r, m), P(r, m - 1));
        tile.unbind();
    };
    for (int d = 0; d < tileRows; ++d) {
        const int r = d + 1;
        if (d % 2 == 0) {
            for (int m = r; m <= tileColumns; ++m) cell(r, m, tileBlue);
        } else {
            for (int m = tileColumns; m >= r; --m) cell(r, m, (r + m - 1) % 2 == 0 ? tileBlue : tileYellow);
        }
    }
}

void Chapter3FillChannel::run(ofVec2f p, ofVec2f centre, float dt) {
    // prev.x is still -10 on a channel's first frame, which only records the start; timer and
    // triangles begin afterwards.
    if (prev.x > 0) {
        timer = float(double(timer) + double(dt));
        // Without the wait the fan would close at once, while the curve is still near its start.
        if (timer > closeAfter && start.distance(p) < closeDistance) {
            if (!closed) triangle(centre, start, prev);
            closed = true;
        } else if (!closed && prev.distance(p) > moveDistance) {
            triangle(centre, p, prev);
        }
    } else {
        start = p;
    }
    // Small moves add up: at 0.4 pixels a frame along a straight line, prev holds for two frames
    // and the third, 1.2 pixels away, paints.
    if (prev.distance(p) > moveDistance) prev = p;
}

void Chapter3Fill::allocate(int W, int H) {
    painted = false;
    ofDisableArbTex();
    buffer.allocate(W, H, GL_RGBA32F, 0);
    ofEnableArbTex();
    buffer.begin();
    ofBackground(255, 0);
    buffer.end();
}

void Chapter3Fill::resetChannels() {
    for (Chapter3FillChannel& c : channels) c = Chapter3FillChannel{};
}

void Chapter3Fill::beginPass() {
    painted = true;
    buffer.begin();
    kit::enableAlphaAccumulation();
    ofSetColor(0, 255, 0, layerAlpha);
}

void Chapter3Fill::endPass() {
    buffer.end();
    ofEnableAlphaBlending();
}

void Chapter3Fill::drawThrough(ofShader& shader, float countdown) {
    // A clear buffer shows nothing through the shader: spare the full-window pass.
    if (!painted) return;
    const bool shaded = shader.isLoaded();
    if (shaded) {
        shader.begin();
        // Rises from 0 at countdown 10 to 1 at countdown 9; 9.5 gives 0.5.
        shader.setUniform1f("timeValX", std::min(std::max(10 - countdown, 0.0f), 1.0f));
        shader.setUniform1f("timeValY", float(-0.18 * double(ofGetElapsedTimef())));
    }
    ofSetColor(255);
    buffer.draw(0, 0);
    if (shaded) shader.end();
}

ofVec2f chapter3FillCentre(float W, float H) { return {W / 2, fillCentreY * H}; }
