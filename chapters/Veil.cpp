#include "chapters/Veil.h"

#include "core/DrawHelper.h"
#include "core/ImageBank.h"
#include "kit/render.h"

namespace {

// The panel stretched over the window, painted once per window size and per load of the
// pictures: opaque, it is copied onto the window sample for sample, where the large panel itself
// would be sampled anew, scaled and shaded every frame the veil shows; coming in, it is shown
// texel for pixel.
struct VeilPicture {
    kit::WindowPicture picture;
    unsigned panel = 0;  // the panel's texture: a new one after a load
};

kit::WindowPicture& panelAtWindowSize(ofImage& panel, int w, int h) {
    static VeilPicture veil;
    const unsigned panelTexture = panel.getTextureReference().getTextureID();
    if (veil.picture.fit(w, h) || veil.panel != panelTexture) {
        veil.picture.begin();
        {
            kit::BlendingOff opaque;
            ofSetColor(255);
            panel.bind();
            DrawHelper::drawQuad(float(w) / 2, float(h) / 2, float(w), float(h), 1, 1);
            panel.unbind();
        }
        veil.picture.end();
        veil.panel = panelTexture;
    }
    return veil.picture;
}

}  // namespace

bool veilHides(float alpha) { return kit::clampChannel(alpha) == 255; }

void drawVeil(float W, float H, float alpha) {
    const unsigned char a = kit::clampChannel(alpha);
    if (a == 0) return;
    ofImage& panel = getImageBank().bg;
    // Over the window exactly, the panel painted at its size stands in for the panel.
    const bool wholeWindow = W == float(ofGetWidth()) && H == float(ofGetHeight()) && W >= 1 && H >= 1;
    kit::WindowPicture* picture = wholeWindow ? &panelAtWindowSize(panel, int(W), int(H)) : nullptr;
    if (picture && a == 255 && picture->copyOntoWindow()) return;
    ofTexture& texture = picture ? picture->getTextureReference() : panel.getTextureReference();
    // A picture painted for copying holds the window's rows, foot first.
    const float rows = picture && picture->copies() ? -H : H;
    ofSetColor(255, 255, 255, a);
    texture.bind();
    if (a == 255) {
        kit::BlendingOff opaque;
        DrawHelper::drawQuad(W / 2, H / 2, W, rows, 1, 1);
    } else {
        DrawHelper::drawQuad(W / 2, H / 2, W, rows, 1, 1);
    }
    texture.unbind();
}
