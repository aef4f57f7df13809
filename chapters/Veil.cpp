#include "chapters/Veil.h"

#include "core/DrawHelper.h"
#include "core/ImageBank.h"
#include "kit/render.h"

namespace {

// The panel stretched over the window, painted once per window size and per load of the
// pictures: shown texel for pixel it costs a plain copy, where the large panel itself would be
// sampled anew, scaled, every frame the veil shows.
struct VeilPicture {
    ofFbo buffer;
    int width = 0, height = 0;
    unsigned panel = 0;  // the panel's texture: a new one after a load
};

ofTexture& panelAtWindowSize(ofImage& panel, int w, int h) {
    static VeilPicture picture;
    const unsigned panelTexture = panel.getTextureReference().getTextureID();
    if (picture.width != w || picture.height != h || picture.panel != panelTexture || !picture.buffer.isAllocated()) {
        kit::allocatePixelPicture(picture.buffer, w, h, 0);
        picture.buffer.begin();
        {
            kit::BlendingOff opaque;
            ofSetColor(255);
            panel.bind();
            DrawHelper::drawQuad(float(w) / 2, float(h) / 2, float(w), float(h), 1, 1);
            panel.unbind();
        }
        picture.buffer.end();
        picture.width = w;
        picture.height = h;
        picture.panel = panelTexture;
    }
    return picture.buffer.getTextureReference();
}

}  // namespace

bool veilHides(float alpha) { return kit::clampChannel(alpha) == 255; }

void drawVeil(float W, float H, float alpha) {
    const unsigned char a = kit::clampChannel(alpha);
    if (a == 0) return;
    ofImage& panel = getImageBank().bg;
    // Over the window exactly, the panel painted at its size stands in for the panel.
    const bool wholeWindow = W == float(ofGetWidth()) && H == float(ofGetHeight()) && W >= 1 && H >= 1;
    ofTexture& picture = wholeWindow ? panelAtWindowSize(panel, int(W), int(H)) : panel.getTextureReference();
    ofSetColor(255, 255, 255, a);
    picture.bind();
    if (a == 255) {
        kit::BlendingOff opaque;
        DrawHelper::drawQuad(W / 2, H / 2, W, H, 1, 1);
    } else {
        DrawHelper::drawQuad(W / 2, H / 2, W, H, 1, 1);
    }
    picture.unbind();
}
