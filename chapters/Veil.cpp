#include "chapters/Veil.h"

#include "core/DrawHelper.h"
#include "core/ImageBank.h"
#include "kit/render.h"

namespace {

bool coversWindow(float W, float H) {
    return W == float(ofGetWidth()) && H == float(ofGetHeight()) && W >= 1 && H >= 1;
}

// The panel stretched over the window, painted once per window size and per load of the
// pictures (its texture is its key): opaque, it is copied onto the window sample for sample,
// where the large panel itself would be sampled anew, scaled and shaded every frame the veil
// shows; coming in, it is shown texel for pixel. Chapter 2's finale (BM_Scene/chapter2/level12/
// finale): 0.83 of an empty frame with it, 1.25 with the panel itself; the credits 1.40 and 1.60.
// None for a veil over less than the window, or drawn directly.
kit::WindowPicture* panelAtWindowSize(ofImage& panel, float W, float H) {
    StillPicture<unsigned>& veil = veilPanelPicture();
    if (veil.drawnDirectly || !coversWindow(W, H)) return nullptr;
    const int w = int(W), h = int(H);
    const unsigned panelTexture = panel.getTextureReference().getTextureID();
    if (veil.stale(panelTexture, w, h)) {
        veil.begin();
        {
            kit::BlendingOff opaque;
            ofSetColor(255);
            panel.bind();
            DrawHelper::drawQuad(float(w) / 2, float(h) / 2, float(w), float(h), 1, 1);
            panel.unbind();
        }
        veil.end(panelTexture);
    }
    return &veil.buffer.window();
}

// Blending off, the panel mixed with the picture under it at the veil's alpha.
ofShader& mixProgram() {
    static ofShader program;
    static bool tried = false;
    if (!tried) {
        tried = true;
        program.load("shaders/VeilMix.vert", "shaders/VeilMix.frag", "");
    }
    return program;
}

constexpr int panelUnit = 1;

// A window-sized quad of this picture: one painted for copying holds the window's rows, foot
// first.
void drawPictureQuad(kit::WindowPicture* picture, ofTexture& texture, float W, float H) {
    const float rows = picture && picture->copies() ? -H : H;
    texture.bind();
    DrawHelper::drawQuad(W / 2, H / 2, W, rows, 1, 1);
    texture.unbind();
}

}  // namespace

StillPicture<unsigned>& veilPanelPicture() {
    static StillPicture<unsigned> veil;
    return veil;
}

bool veilHides(float alpha) { return kit::clampChannel(alpha) == 255; }

void drawVeil(float W, float H, float alpha) {
    const unsigned char a = kit::clampChannel(alpha);
    if (a == 0) return;
    ofImage& panel = getImageBank().bg;
    // Over the window exactly, the panel painted at its size stands in for the panel.
    kit::WindowPicture* picture = panelAtWindowSize(panel, W, H);
    if (picture && a == 255 && picture->copyOntoWindow()) return;
    ofTexture& texture = picture ? picture->getTextureReference() : panel.getTextureReference();
    ofSetColor(255, 255, 255, a);
    if (a == 255) {
        kit::BlendingOff opaque;
        drawPictureQuad(picture, texture, W, H);
    } else {
        drawPictureQuad(picture, texture, W, H);
    }
}

void drawVeilOver(kit::WindowPicture& under, float W, float H, float alpha) {
    const unsigned char a = kit::clampChannel(alpha);
    if (a == 255) {
        drawVeil(W, H, alpha);
        return;
    }
    ofShader& mix = mixProgram();
    kit::WindowPicture* panel = panelAtWindowSize(getImageBank().bg, W, H);
    if (a == 0 || !mix.isLoaded() || !panel || panel->copies() != under.copies()) {
        // What the mix stands for, drawn as it reads.
        showWindowPicture(under);
        drawVeil(W, H, alpha);
        return;
    }
    kit::BlendingOff opaque;
    ofSetColor(255);
    mix.begin();
    mix.setUniformTexture("panel", panel->getTextureReference(), panelUnit);
    mix.setUniform1f("veil", float(a) / 255);
    drawPictureQuad(&under, under.getTextureReference(), W, H);
    mix.end();
}
