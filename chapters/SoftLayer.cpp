#include "chapters/SoftLayer.h"

#include "kit/render.h"

void SoftLayer::begin() {
    const int w = ofGetWidth(), h = ofGetHeight();
    if (w <= 0 || h <= 0) {
        tiles.reset(0, 0);
        return;
    }
    const int bw = (w + divisor - 1) / divisor, bh = (h + divisor - 1) / divisor;
    if (buffer.getWidth() != float(bw) || buffer.getHeight() != float(bh)) {
        const bool arbTexWasOn = kit::usingArbTex();
        ofDisableArbTex();
        buffer.allocate(bw, bh, GL_RGBA, 0);
        if (arbTexWasOn) ofEnableArbTex();
    }
    buffer.begin();
    ofBackground(0, 0, 0, 0);
    const float scale = 1.0f / float(divisor);
    ofScale(scale, scale);
    kit::enableAlphaAccumulation();
    // The tiles span what the buffer covers, a little more than the window when its size is no
    // multiple of the divisor, so that each texel lands on its own pixels.
    tiles.reset(bw * divisor, bh * divisor);
    painting = true;
}

void SoftLayer::mark(float x, float y, float reach) {
    if (!painting) return;
    const PixelBox box = strokeBox(x, y, x, y, reach, float(ofGetWidth()), float(ofGetHeight()));
    tiles.mark(box.x0, box.y0, box.x1, box.y1);
}

void SoftLayer::end() {
    if (!painting) return;
    painting = false;
    buffer.end();
    ofEnableAlphaBlending();
}

void SoftLayer::show() {
    if (painting || !tiles.any()) return;
    kit::PremultipliedBlending premultiplied;
    ofSetColor(255);
    tiles.draw(buffer);
}
