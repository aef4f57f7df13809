#include "chapters/PlayFrame.h"

#include "core/Angles.h"
#include "core/DrawHelper.h"
#include "core/ImageBank.h"

#include <cmath>

namespace {
// Reached only through the two accessors below.
PlayFrame playFrame;
PlayBackdrop playBackdrop;
}  // namespace

PlayFrame& getPlayFrame() { return playFrame; }
PlayBackdrop& getPlayBackdrop() { return playBackdrop; }

namespace {

// Frame: rings and panel as fractions of the buffer's height.
constexpr float outerRingMargin = 0.025f;
constexpr float outerRingTile = 0.05f;
constexpr float innerRingMargin = 0.0625f;
constexpr float innerRingTile = 0.025f;
constexpr float frameBorder = 0.15f;  // the panel leaves 0.075 H on each side
constexpr float latticeRepeats = 30;

// Backdrop, as fractions of the window.
constexpr float tilingSide = 1.8f;  // of W: wide enough to cover the window once turned
constexpr float tilingRepeats = 30;
constexpr float tilingAngle = 45;
constexpr float insetBorder = 0.1f;  // of H: a 0.05 H band of tiling shows
constexpr float panelBorder = 0.15f;
constexpr int innerShadowAlpha = 55;
constexpr int edgeReach = 1;  // pixels either side of an edge's own that are drawn again

struct TileEdge {
    float angle;
    int firstCornerDrop, lastCornerDrop;
};

// The four corners of DrawHelper::drawRotatedQuad, local, before turning.
void quadCorner(int corner, float w, float h, float& lx, float& ly) {
    lx = (corner == 1 || corner == 2) ? w / 2 : -w / 2;
    ly = (corner >= 2) ? h / 2 : -h / 2;
}

void fullTile(float x, float y, float s, float angle) { DrawHelper::drawRotatedQuad(x, y, s, s, 1, 1, angle); }

// The vignette over a play screen, at the shell's alpha for the chapter.
void drawInnerShadow(int alpha, float W, float H) {
    if (alpha <= 0) return;
    ofImage& shadow = getImageBank().innerShadow;
    ofSetColor(0, 0, 0, float(alpha));
    shadow.bind();
    DrawHelper::drawQuad(W / 2, H / 2, W, H, 1, 1);
    shadow.unbind();
    ofSetColor(255);
}

}  // namespace

FrameTileRing layoutFrameTiles(float frameWidth, float frameHeight, float margin, float tileSize) {
    FrameTileRing ring;
    const float spanX = (frameWidth - 2 * margin) + tileSize;
    ring.columns = int(spanX / tileSize + 0.99f);
    ring.columnStep = spanX / float(ring.columns);
    const float spanY = (frameHeight - 2 * margin) + tileSize;
    ring.rows = int(spanY / tileSize + 0.99f);
    ring.rowStep = spanY / float(ring.rows);
    return ring;
}

void PlayFrame::setup() {
    width = ofGetWidth();
    height = ofGetHeight();
    ofDisableArbTex();
    buffer.allocate(width, height, GL_RGBA, 0);
    ofEnableArbTex();

    ofDisableArbTex();
    tileImage.loadImage("taz3.png");
    tileImage.getTextureReference().generateMipmaps();
    ofEnableArbTex();
}

void PlayFrame::render(int variant) {
    ++renders;
    width = int(buffer.getWidth());
    height = int(buffer.getHeight());
    const float W = buffer.getWidth(), H = buffer.getHeight();
    buffer.begin();
    if (variant == variantWarm || variant == variantCool) {
        if (variant == variantWarm)
            ofBackground(255, 255, 150, 255);
        else
            ofBackground(255, 255, 200, 255);
        ImageBank& bank = getImageBank();

        ofSetColor(255);
        bank.bg2.bind();
        DrawHelper::drawQuad(W / 2, H / 2, W, W, latticeRepeats, latticeRepeats);
        bank.bg2.unbind();

        ofImage& outerTile = variant == variantWarm ? bank.taz1 : tileImage;
        ofSetColor(255, 255);
        outerTile.bind();
        drawFrameTiles(outerRingMargin * H, outerRingTile * H, 1);
        outerTile.unbind();

        ofSetColor(255);
        bank.taz2.bind();
        drawFrameTiles(innerRingMargin * H, innerRingTile * H, 0);
        bank.taz2.unbind();

        ofSetColor(variant == variantWarm ? 235 : 255);
        bank.bg.bind();
        DrawHelper::drawQuad(W / 2, H / 2, W - frameBorder * H, H - frameBorder * H, 1, 1);
        bank.bg.unbind();
        ofSetColor(255);
    }
    buffer.end();
}

void PlayFrame::drawFrameTiles(float m, float s, int k) {
    const float FW = buffer.getWidth(), FH = buffer.getHeight();
    const FrameTileRing ring = layoutFrameTiles(FW, FH, m, s);
    const int nX = ring.columns, nY = ring.rows;
    const float lastX = m + float(nX - 1) * ring.columnStep;
    const float lastY = m + float(nY - 1) * ring.rowStep;

    // Each edge's tiles face outwards; at the corners two triangles split the square along
    // its diagonal, so one edge's pattern is mitred into the next.
    drawTileTriangle(m, m, s, s, 1, 1, 0, 3);
    drawTileTriangle(lastX, m, s, s, 1, 1, 0, 2);
    for (int i = 1; i <= nX - 2; ++i) fullTile(m + float(i) * ring.columnStep, m, s, 0);

    drawTileTriangle(m, FH - m, s, s, 1, 1, 180, 2);
    drawTileTriangle(lastX, FH - m, s, s, 1, 1, 180, 3);
    for (int i = k; i <= nX - 1 - k; ++i) fullTile(m + float(i) * ring.columnStep, FH - m, s, 180);

    drawTileTriangle(m, m, s, s, 1, 1, -90, 2);
    drawTileTriangle(m, lastY, s, s, 1, 1, -90, 3);
    for (int j = 1; j <= nY - 2; ++j) fullTile(m, m + float(j) * ring.rowStep, s, -90);

    drawTileTriangle(FW - m, m, s, s, 1, 1, 90, 3);
    drawTileTriangle(FW - m, lastY, s, s, 1, 1, 90, 2);
    for (int j = 1; j <= nY - 2; ++j) fullTile(FW - m, m + float(j) * ring.rowStep, s, 90);
}

TileTriangle tileTriangle(float x, float y, float w, float h, float texU, float texV, float angle, int dropCorner) {
    const Turn turn(angle);
    const float c = turn.c, sn = turn.s;
    const float texS[4] = {0, texU, texU, 0};
    const float texT[4] = {0, 0, texV, texV};
    TileTriangle triangle;
    int n = 0;
    for (int corner = 0; corner < 4 && n < 3; ++corner) {
        if (corner == dropCorner) continue;
        float lx, ly;
        quadCorner(corner, w, h, lx, ly);
        triangle.corners[n++] = {x + c * lx - sn * ly, y + sn * lx + c * ly, texS[corner], texT[corner]};
    }
    return triangle;
}

void PlayFrame::drawTileTriangle(float x, float y, float w, float h, float texU, float texV, float angle,
                                 int dropCorner) {
    const TileTriangle triangle = tileTriangle(x, y, w, h, texU, texV, angle, dropCorner);
    float xyz[9], st[6];
    for (int i = 0; i < 3; ++i) {
        const TileTriangle::Corner& k = triangle.corners[i];
        xyz[3 * i] = k.x;
        xyz[3 * i + 1] = k.y;
        xyz[3 * i + 2] = 0;
        st[2 * i] = k.s;
        st[2 * i + 1] = k.t;
    }
    kit::drawVertexArrays(GL_TRIANGLES, 3, xyz, st, nullptr);
}

void PlayFrame::drawLayers(int shadowAlpha, float W, float H) {
    ofSetColor(255);
    ofTexture& texture = buffer.getTextureReference();
    texture.bind();
    DrawHelper::drawRotatedQuad(W / 2, H / 2, W, H, 1, 1, 0);
    texture.unbind();
    drawInnerShadow(shadowAlpha, W, H);
}

void PlayFrame::draw(int shadowAlpha) {
    width = ofGetWidth();
    height = ofGetHeight();
    const float W = float(width), H = float(height);
    PictureKey key;
    key.width = width;
    key.height = height;
    key.shadowAlpha = shadowAlpha;
    key.renders = renders;
    key.shadow = getImageBank().innerShadow.getTextureReference().getTextureID();
    picture.showPainted(key, width, height, [&] {
        // Over opaque black, as the window is cleared before the frame.
        ofBackground(0, 0, 0, 255);
        drawLayers(shadowAlpha, W, H);
    });
}

void PlayBackdrop::setup() {
    width = ofGetWidth();
    height = ofGetHeight();
}

void PlayBackdrop::drawLayers(int kind, int shadowAlpha, float W, float H) {
    ImageBank& bank = getImageBank();
    ofSetColor(255);

    bank.tile0.bind();
    DrawHelper::drawRotatedQuad(W / 2, H / 2, tilingSide * W, tilingSide * W, tilingRepeats, tilingRepeats,
                                tilingAngle);
    bank.tile0.unbind();

    ofSetColor(0);
    DrawHelper::drawQuad(W / 2, H / 2, W - insetBorder * H, H - insetBorder * H, 1, 1);

    if (kind == kindDim)
        ofSetColor(80, 170, 190);
    else
        ofSetColor(100, 255, 255);
    bank.bg.bind();
    DrawHelper::drawQuad(W / 2, H / 2, W - panelBorder * H, H - panelBorder * H, 1, 1);
    bank.bg.unbind();

    ofSetColor(0, innerShadowAlpha);
    bank.innerShadow.bind();
    DrawHelper::drawQuad(W / 2, H / 2, W, H, 1, 1);
    bank.innerShadow.unbind();
    drawInnerShadow(shadowAlpha, W, H);
    ofSetColor(255);
}

void PlayBackdrop::drawEdges(int kind, int shadowAlpha, float W, float H) {
    // Where the inset's and the panel's edges fall between pixels the window keeps a colour per
    // sample, and a body ending on such an edge (the floors) meets those samples: the rows and
    // columns that hold an edge get the layers themselves.
    const float insetLeft = W / 2 - (W - insetBorder * H) / 2, insetTop = H / 2 - (H - insetBorder * H) / 2;
    const float panelLeft = W / 2 - (W - panelBorder * H) / 2, panelTop = H / 2 - (H - panelBorder * H) / 2;
    const float columns[] = {insetLeft, panelLeft, W - panelLeft, W - insetLeft};
    const float rows[] = {insetTop, panelTop, H - panelTop, H - insetTop};
    for (float x : columns) {
        kit::ScissorBox strip(int(std::floor(x)) - edgeReach, 0, 2 * edgeReach + 1, int(H));
        drawLayers(kind, shadowAlpha, W, H);
    }
    for (float y : rows) {
        kit::ScissorBox strip(0, int(std::floor(y)) - edgeReach, int(W), 2 * edgeReach + 1);
        drawLayers(kind, shadowAlpha, W, H);
    }
}

void PlayBackdrop::draw(int kind, int shadowAlpha) {
    width = ofGetWidth();
    height = ofGetHeight();
    ImageBank& bank = getImageBank();
    PictureKey key;
    key.width = width;
    key.height = height;
    key.kind = kind == kindDim ? kindDim : kindPlain;
    key.shadowAlpha = shadowAlpha;
    key.tiling = bank.tile0.getTextureReference().getTextureID();
    key.panel = bank.bg.getTextureReference().getTextureID();
    key.shadow = bank.innerShadow.getTextureReference().getTextureID();
    const bool copied = picture.showPainted(key, width, height, [&] {
        // Over opaque black, as the window is cleared before the backdrop.
        ofBackground(0, 0, 0, 255);
        drawLayers(key.kind, key.shadowAlpha, float(width), float(height));
    });
    // A copy keeps the samples of every edge; a quad gives each pixel one colour, and the
    // edges are drawn again over it.
    if (!copied && !picture.drawnDirectly)
        drawEdges(key.kind, shadowAlpha, float(width), float(height));
    ofSetColor(255);
}
