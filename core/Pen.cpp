/*
 * Inks the path of a moving point as white strokes into the shared buffer, then lays that buffer
 * over the window tinted with the pen's colour. setup() allocates the buffer, start() clears it
 * and arms the pen, and update() then turns movement into segments until the ink or the segment
 * count runs out. draw() and look() read what update() left and change none of the pen's state. A
 * new way of writing to the buffer must also mark its area in the tile record and raise the change
 * counter, or the ink may not be shown.
 */
#include "core/Pen.h"

#include <algorithm>
#include <cmath>
#include <vector>
#include "core/DrawHelper.h"
#include "core/ImageBank.h"
#include "core/InkedTiles.h"
#include "core/SoundBank.h"

ofFbo penFbo;

namespace {

unsigned inkChanges = 0;

InkedTiles& penInk() {
    static InkedTiles tiles;
    return tiles;
}

void clearPenBuffer() {
    if (!penFbo.isAllocated()) return;
    penFbo.begin();
    // White with no opacity: an edge pixel that averages inked and empty samples stays white and
    // loses only alpha, so the tint applied in draw() gets no dark fringe.
    ofBackground(255, 255, 255, 0);
    penFbo.end();
    penInk().reset(int(penFbo.getWidth()), int(penFbo.getHeight()));
    ++inkChanges;
}

}  // namespace

void releasePenBuffer() {
    if (!penFbo.isAllocated()) return;
    penFbo.clear();
    penInk().reset(0, 0);
    ++inkChanges;
}

unsigned penInkChanges() { return inkChanges; }

// The window height of 0 makes update() and draw() return at once until setup() has run.
Pen1::Pen1()
    : active(false), lengthDrawn(0), maxLength(0), segments(0), drawing(false), lastX(0), lastY(0),
      strokeColor(255, 255, 255, 255), tipColor(255, 255, 255, 255), width(0), mode(0), tipScale(0), hideStrokes(0),
      keepFull(false), windowHeight(0), startedThisFrame(false) {}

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

// In drawing mode this wipes the ink of the other pens too. The segment count of 0 makes the next
// update() take the position it finds as the stroke's start, so movement before it leaves no line.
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

// Refills the ink but leaves the buffer and `active` alone: a running pen begins a new stroke at
// its next update(), beside the old ink.
void Pen1::reset() {
    lengthDrawn = 0;
    segments = 0;
}

void Pen1::drawBufferOverWindow() { penInk().draw(penFbo); }

void Pen1::addSegment(float distance) {
    // Hidden strokes still use up ink and move the last position, so showing them again draws no
    // line across the gap.
    if (hideStrokes != 1) {
        const PixelBox box = strokeBox(lastX, lastY, x, y, width, penFbo.getWidth(), penFbo.getHeight());
        penFbo.begin();
        ofSetColor(255, 255, 255, strokeColor.a);
        DrawHelper::drawDisc(x, y, width, 10);
        DrawHelper::drawSegment(lastX, lastY, x, y, width);
        penFbo.endWithin(box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
        penInk().mark(box.x0, box.y0, box.x1, box.y1);
        // A stroke of no opacity, blended, leaves the ink as it was.
        if (strokeColor.a > 0) ++inkChanges;
    }
    lengthDrawn += distance;
    segments += 1;
    lastX = x;
    lastY = y;
}

void Pen1::update() {
    startedThisFrame = false;
    if (windowHeight <= 0) return;
    const bool drawMode = mode == drawingMode;
    if (active) {
        if (lengthDrawn >= maxLength) drawing = false;
        if (segments == 0) {
            lastX = x;
            lastY = y;
            segments = 1;
            startedThisFrame = true;
        }
        float dx = x - lastX, dy = y - lastY;
        float d = std::sqrt(dx * dx + dy * dy);
        // Movement of 0.1 pixel or less is left to add up: at 0.06 a frame, the second frame sees
        // 0.12 and inks it. The ink is tested before the stroke, so the last one may run over:
        // with 98 of 100 used, a step of 5 ends at 103.
        if (d > 0.1f && segments < maxSegments && lengthDrawn < maxLength && drawMode) addSegment(d);
    }
    if (!active || segments >= maxSegments) drawing = false;
}

Pen1::Look Pen1::look() const {
    Look l;
    l.shown = windowHeight > 0;
    if (!l.shown) return l;
    l.active = active;
    l.startedThisFrame = startedThisFrame;
    l.full = segments >= maxSegments;
    l.hasInk = lengthDrawn < maxLength;
    l.keepFull = keepFull;
    l.mode = mode;
    l.windowHeight = windowHeight;
    // Where the pen stands shows only in the start's dot, the stroke not inked yet and the tip,
    // each while it is drawn and not clear.
    const bool drawMode = mode == drawingMode;
    const bool drawn = active && !l.full && l.hasInk;
    const bool placed = (active && startedThisFrame && drawMode) || (drawn && drawMode && strokeColor.a > 0) ||
                        (drawn && tipColor.a > 0);
    if (placed) {
        l.x = x;
        l.y = y;
        l.lastX = lastX;
        l.lastY = lastY;
        l.tipScale = std::min(tipScale, 1.0f);
    }
    l.width = width;
    l.strokeColor = strokeColor;
    l.tipColor = tipColor;
    l.ink = inkChanges;
    return l;
}

void Pen1::draw() {
    if (windowHeight <= 0) return;
    const bool drawMode = mode == drawingMode;

    if (!keepFull && !active && drawMode) {
        ofSetColor(0, 0, 0, 100);
        drawBufferOverWindow();
    }

    if (active && startedThisFrame && drawMode) {
        ofSetColor(0, 0, 0, 255);
        DrawHelper::drawDisc3D(x, y, 0, width, 15, 0, 0, 1, 0);
    }

    if (!active || segments >= maxSegments) {
        ofSetColor(0, 0, 0, 100);
        return;
    }

    const bool hasInk = lengthDrawn < maxLength;
    ofSetColor(255, 255, 255, strokeColor.a);
    // Bridges the sub-pixel movement the buffer has not received yet.
    if (hasInk && drawMode) DrawHelper::drawSegment(x, y, lastX, lastY, width);
    if (drawMode) {
        // Out of ink, the finished drawing fades to alpha 100 unless keepFull holds it at 255.
        float alpha = (!hasInk && !keepFull) ? 100 : 255;
        ofSetColor(strokeColor.r, strokeColor.g, strokeColor.b, alpha);
        drawBufferOverWindow();
    }
    if (hasInk) {
        ofSetColor(255, 255, 255, tipColor.a);
        ofImage& tip = getImageBank().davat;
        // Three hundredths of the window's height, 30 pixels at 1000. The cap keeps a tipScale
        // above 1 from enlarging the tip.
        float side = 0.03f * float(windowHeight) * std::min(tipScale, 1.0f);
        tip.bind();
        DrawHelper::drawRotatedQuad(x, y, side, side, 1, 1, 0);
        tip.unbind();
    }
}
