#include "core/Pen.h"

#include <algorithm>
#include <cmath>
#include <vector>
#include "core/DrawHelper.h"
#include "core/ImageBank.h"
#include "core/SoundBank.h"

ofFbo penFbo;

namespace {

// Which square tiles of the pen buffer hold ink since it was last cleared. Everywhere else the
// buffer is transparent, which would leave the window as it is: the buffer is shown only over
// these tiles, each new stroke resolved only where it lies.
class InkedTiles {
public:
    static constexpr int tileSize = 16;  // pixels

    void reset(int w, int h) {
        width = std::max(w, 0);
        height = std::max(h, 0);
        columns = (width + tileSize - 1) / tileSize;
        rows = (height + tileSize - 1) / tileSize;
        inked.assign(size_t(columns) * size_t(rows), false);
    }
    // Marks the tiles the pixels x0 <= x < x1, y0 <= y < y1 touch.
    void mark(int x0, int y0, int x1, int y1) {
        x0 = std::max(x0, 0);
        y0 = std::max(y0, 0);
        x1 = std::min(x1, width);
        y1 = std::min(y1, height);
        for (int row = y0 / tileSize; y0 < y1 && row <= (y1 - 1) / tileSize; ++row)
            for (int column = x0 / tileSize; x0 < x1 && column <= (x1 - 1) / tileSize; ++column)
                inked[size_t(row) * size_t(columns) + size_t(column)] = true;
    }
    // One quad per run of inked tiles along a row, with the buffer's own texture coordinates
    // (t = 0 at the top, as the buffer is shown).
    void quads(std::vector<float>& xyz, std::vector<float>& st) const {
        xyz.clear();
        st.clear();
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns;) {
                if (!inked[size_t(row) * size_t(columns) + size_t(column)]) {
                    ++column;
                    continue;
                }
                const int first = column;
                while (column < columns && inked[size_t(row) * size_t(columns) + size_t(column)]) ++column;
                const float x0 = float(first * tileSize), x1 = float(std::min(column * tileSize, width));
                const float y0 = float(row * tileSize), y1 = float(std::min((row + 1) * tileSize, height));
                const float w = float(width), h = float(height);
                xyz.insert(xyz.end(), {x0, y0, 0, x1, y0, 0, x1, y1, 0, x0, y1, 0});
                st.insert(st.end(), {x0 / w, y0 / h, x1 / w, y0 / h, x1 / w, y1 / h, x0 / w, y1 / h});
            }
        }
    }

private:
    int width = 0, height = 0, columns = 0, rows = 0;
    std::vector<bool> inked;
};

InkedTiles& penInk() {
    static InkedTiles tiles;
    return tiles;
}

void clearPenBuffer() {
    if (!penFbo.isAllocated()) return;
    penFbo.begin();
    ofBackground(255, 255, 255, 0);
    penFbo.end();
    penInk().reset(int(penFbo.getWidth()), int(penFbo.getHeight()));
}

// The whole pixels a stroke from (ax, ay) to (bx, by) of half width `reach` can touch, one more
// all round for its antialiased edge, kept within a frame of the buffer so they fit an int.
struct PixelBox {
    int x0, y0, x1, y1;
};
PixelBox strokeBox(float ax, float ay, float bx, float by, float reach) {
    const double limit = double(std::max(penFbo.getWidth(), penFbo.getHeight())) + 2;
    auto clampToFrame = [limit](double v) { return int(std::min(std::max(v, -2.0), limit)); };
    const double pad = double(std::fabs(reach)) + 1;
    return {clampToFrame(std::floor(std::min(ax, bx) - pad)), clampToFrame(std::floor(std::min(ay, by) - pad)),
            clampToFrame(std::ceil(std::max(ax, bx) + pad)), clampToFrame(std::ceil(std::max(ay, by) + pad))};
}

}  // namespace

Pen1::Pen1()
    : active(false), lengthDrawn(0), maxLength(0), segments(0), drawing(false), lastX(0), lastY(0),
      strokeColor(255, 255, 255, 255), tipColor(255, 255, 255, 255), width(0), mode(0), tipScale(0), hideStrokes(0),
      keepFull(false), windowHeight(0) {}

void Pen1::setup(ofColor colour, float ink, float halfWidth, int drawMode) {
    x = 100;
    y = 100;
    active = false;
    segments = 0;
    hideStrokes = 0;
    keepFull = false;
    childCount = 0;
    vertexCount = 0;

    strokeColor = tipColor = colour;
    windowHeight = ofGetHeight();
    width = halfWidth;
    mode = drawMode == tipOnlyMode ? tipOnlyMode : drawingMode;
    maxLength = ink;

    // A minimised window has no size to draw at: the pen then neither allocates nor draws.
    if (mode == drawingMode && ofGetWidth() > 0 && windowHeight > 0) {
        ofDisableArbTex();
        penFbo.allocate(ofGetWidth(), windowHeight, GL_RGBA, 4);
        clearPenBuffer();
        ofEnableArbTex();
    }
    drawing = false;
}

void Pen1::start() {
    drawing = true;
    if (mode == drawingMode) clearPenBuffer();
    getSoundBank()[SoundSlot::PenDown].play();
    lastX = x;
    lastY = y;
    active = true;
    segments = 0;
    tipScale = 1;
    lengthDrawn = 0;
}

void Pen1::stop() {
    drawing = false;
    active = false;
    tipScale = 0;
    keepFull = false;
}

void Pen1::reset() {
    lengthDrawn = 0;
    segments = 0;
}

void Pen1::drawBufferOverWindow() {
    if (!penFbo.isAllocated()) return;
    static std::vector<float> xyz, st;
    penInk().quads(xyz, st);
    if (xyz.empty()) return;
    ofTexture& texture = penFbo.getTextureReference();
    kit::SkipTransparent inkOnly;  // most of a tile is the buffer's transparent white
    texture.bind();
    kit::drawVertexArrays(GL_QUADS, int(xyz.size() / 3), xyz.data(), st.data(), nullptr);
    texture.unbind();
}

void Pen1::addSegment(float distance) {
    if (hideStrokes != 1) {
        const PixelBox box = strokeBox(lastX, lastY, x, y, width);
        penFbo.begin();
        ofSetColor(255, 255, 255, strokeColor.a);
        DrawHelper::drawDisc(x, y, width, 10);
        DrawHelper::drawSegment(lastX, lastY, x, y, width);
        penFbo.endWithin(box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
        penInk().mark(box.x0, box.y0, box.x1, box.y1);
    }
    lengthDrawn += distance;
    segments += 1;
    lastX = x;
    lastY = y;
}

void Pen1::draw() {
    if (windowHeight <= 0) return;
    const bool drawMode = mode == drawingMode;

    if (!keepFull && !active && drawMode) {
        ofSetColor(0, 0, 0, 100);
        drawBufferOverWindow();
    }

    if (active) {
        if (lengthDrawn >= maxLength) drawing = false;
        if (segments == 0) {
            lastX = x;
            lastY = y;
            segments = 1;
            if (drawMode) {
                ofSetColor(0, 0, 0, 255);
                DrawHelper::drawDisc3D(x, y, 0, width, 15, 0, 0, 1, 0);
            }
        }
        float dx = x - lastX, dy = y - lastY;
        float d = std::sqrt(dx * dx + dy * dy);
        if (d > 0.1f && segments < maxSegments && lengthDrawn < maxLength && drawMode) addSegment(d);
    }

    if (!active || segments >= maxSegments) {
        drawing = false;
        ofSetColor(0, 0, 0, 100);
        return;
    }

    const bool hasInk = lengthDrawn < maxLength;
    ofSetColor(255, 255, 255, strokeColor.a);
    // Bridges the sub-pixel movement the buffer has not received yet.
    if (hasInk && drawMode) DrawHelper::drawSegment(x, y, lastX, lastY, width);
    tipScale = std::min(tipScale, 1.0f);
    if (drawMode) {
        float alpha = (!hasInk && !keepFull) ? 100 : 255;
        ofSetColor(strokeColor.r, strokeColor.g, strokeColor.b, alpha);
        drawBufferOverWindow();
    }
    if (hasInk) {
        ofSetColor(255, 255, 255, tipColor.a);
        ofImage& tip = getImageBank().davat;
        float side = 0.03f * float(windowHeight) * tipScale;
        tip.bind();
        DrawHelper::drawRotatedQuad(x, y, side, side, 1, 1, 0);
        tip.unbind();
    }
}
