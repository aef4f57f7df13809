#include "screens/HubStillLayers.h"

#include "core/DrawHelper.h"
#include "kit/render.h"

int HubStillKey::layersLike(const HubStillKey& o, bool domeAside) const {
    if (!(size == o.size)) return 0;
    if (!(base == o.base)) return HubStillLayer::Base;
    if (!(sky == o.sky)) return HubStillLayer::Sky;
    if (!domeAside && !(dome == o.dome)) return HubStillLayer::Dome;
    if (!(facade == o.facade)) return HubStillLayer::Facade;
    if (!(parts == o.parts)) return HubStillLayer::Parts;
    return HubStillLayer::Count;
}

bool HubStillKey::backdropOpaque() const {
    return base.overlayFade < 0.99f || (base.overlayShown && base.overlayFade >= 1) || skyOpaqueAt(sky.alpha);
}

bool HubStillKey::onlyBackdropAndDome() const { return parts.sceneAlpha <= 0 && facade.layerAlpha <= facadeShownAbove; }

namespace {
// A window-sized quad of a picture whose rows may run foot first, as the window's do.
void drawWindowSizedQuad(ofTexture& picture, bool footFirst, float w, float h) {
    picture.bind();
    DrawHelper::drawQuad(w / 2, h / 2, w, footFirst ? -h : h, 1, 1);
    picture.unbind();
}
}  // namespace

void HubStillLayers::load() {
    ofDisableArbTex();
    nightSky.loadImage("masjedLayer2.png");
    ofEnableArbTex();
    mixShader.load("shaders/VeilMix.vert", "shaders/VeilMix.frag", "");
}

void HubStillLayers::step(const HubStillKey& next) {
    lastKey = key;
    key = next;
}

ofTexture& HubStillLayers::skyAtSize(int w, int h) {
    const bool footFirst = still.buffer.window().copies();
    if (sky.stale(footFirst, w, h)) {
        // The night sky is opaque: its picture is what drawing it over the window leaves.
        sky.begin();
        kit::BlendingOff opaque;
        ofSetColor(255);
        drawWindowSizedQuad(nightSky.getTextureReference(), footFirst, float(w), float(h));
        sky.end(footFirst);
    }
    return sky.buffer.texture();
}

void HubStillLayers::drawSky(float alpha, int w, int h) {
    ofTexture& picture = skyAtSize(w, h);
    ofSetColor(255, 255, 255, 255 * alpha);
    drawWindowSizedQuad(picture, sky.madeFrom.key, float(w), float(h));
}

bool HubStillLayers::mixSkyOverStill() {
    const float alpha = key.sky.alpha;
    if (!(alpha > 0.01f) || !mixShader.isLoaded() || !still.buffer.window().copies()) return false;
    const int w = key.size.width, h = key.size.height;
    ofTexture& picture = skyAtSize(w, h);
    ofSetupScreenPerspective();
    kit::BlendingOff opaque;
    // The quad covers every sample of every pixel with its pixel's one colour, multisampled or
    // not: single-sampled, it is not covered and written sample by sample.
    kit::SingleSampled whole;
    ofSetColor(255);
    mixShader.begin();
    mixShader.setUniformTexture("panel", picture, 1);
    mixShader.setUniform1f("veil", float(kit::clampChannel(255 * alpha)) / 255);
    drawWindowSizedQuad(still.buffer.texture(), true, float(w), float(h));
    mixShader.end();
    return true;
}

// The layers that stood copied from their picture rather than drawn: BM_Scene/hub/steady gains
// 1.25 and 1.20 of an empty frame, hub/intro/dome 1.72 and 1.58 (x_empty_cpu, two rounds, load 30).
void HubStillLayers::show(const PixelBox& domeChanged, const DrawLayers& draw) {
    int standing = key.layersLike(lastKey);
    const int aroundDome = key.layersLike(lastKey, true);
    if (still.buffer.fit(key.size.width, key.size.height)) stillLayers = 0;
    int copied = 0;
    bool skyShown = false;
    // Only the dome's pass changed, inside its box, under a facade or parts that stood: the picture
    // keeps them, and only that box of it is painted again once it holds them. Drawn over a
    // backdrop that leaves every pixel opaque, so that the samples the driver lets through just
    // outside the box come out as they stood. Where nothing is drawn over the dome, painting the
    // picture would only add to the frame. It serves Continue, whose rings fade in under a scene
    // fading in: BM_Scene/hub/continue gains 0.26 of an empty frame (x_empty_cpu, mean of three
    // alternating rounds, load 3-8); with the facade drawn whole and the hub's other small paths
    // off, 0.58, since the two cover for each other there.
    if (standing == HubStillLayer::Dome && aroundDome > HubStillLayer::Dome && !key.onlyBackdropAndDome() &&
        key.backdropOpaque() && still.buffer.window().copies()) {
        standing = aroundDome;
        if (stillLayers == standing && key.layersLike(still.madeFrom.key, true) >= standing &&
            still.madeFrom.key.dome.paints + 1 == key.dome.paints) {
            still.paintWithin(key, domeChanged, [&] {
                ofBackground(0, 0, 0, 255);
                draw(0, standing, false);
            });
        } else {
            stillLayers = 0;  // painted whole below
        }
    }
    // Only a copy of the picture's samples keeps each edge's samples as direct drawing leaves
    // them, for the reflection and the parts' windows to blend with: a picture shown as a quad
    // would have one colour per pixel there.
    if (standing > 0 && still.buffer.window().copies()) {
        if (stillLayers != standing || key.layersLike(still.madeFrom.key) < standing) {
            // Over opaque black, as the window is cleared before the hub draws.
            still.begin();
            ofBackground(0, 0, 0, 255);
            draw(0, standing, false);
            still.end(key);
            stillLayers = standing;
        }
        // The backdrop's layers cover every pixel whole, each in one colour, and so does the sky
        // fading in over them: the two mixed in one pass leave what the copy and the sky drawn
        // over it leave. With the sky's picture kept at the window's size, BM_Scene/hub/intro/facade
        // gains 0.70 of an empty frame over the copy with the sky's own picture drawn over it
        // (x_empty_cpu, mean of two alternating rounds, load 10-19).
        skyShown = standing == HubStillLayer::Sky && mixSkyOverStill();
        if (skyShown || still.buffer.window().copyOntoWindow()) copied = standing;
    }
    skyMixedOver = skyShown;
    draw(copied, HubStillLayer::Count, skyShown);
}

void HubStillLayers::recordDrawn(const PixelBox& domeBox, bool doorGlow) {
    drawn = Drawn{true, key, domeBox, doorGlow};
}

// The window left uncleared under the copy: BM_Scene/hub/steady gains 0.20 and 0.12 of an empty
// frame, hub/intro/outline 0.31 and 0.25 (x_empty_cpu, two rounds, load 30).
bool HubStillLayers::coversWindow(int w, int h) const {
    // At least the first layer stood since the last frame: the still picture is copied over the window.
    return copiesOnto(w, h) && key.layersLike(lastKey) > HubStillLayer::Base;
}

// The passes' boxes against a whole frame: BM_Scene/hub/intro/dome gains 0.76 and 0.76 of an
// empty frame, hub/intro/tilt 0.63 and 0.75, hub 0.31 (x_empty_cpu, two rounds, load 30).
FrameChange HubStillLayers::frameChange(int w, int h, bool doorGlow, const PixelBox& domeShown) const {
    // Only the backdrop and the dome's picture are drawn, in the last frame and the next: no
    // facade, nothing of the scene, no door's glow; and the backdrop stands.
    if (!drawn.valid || doorGlow || drawn.doorGlow || !key.onlyBackdropAndDome() ||
        !drawn.still.onlyBackdropAndDome() || !copiesOnto(w, h) || key.layersLike(drawn.still) < HubStillLayer::Dome)
        return FrameChange::everything();
    if (key.dome == drawn.still.dome) return FrameChange::nothing();
    // The window loses the pass it showed and gains the one to show.
    const PixelBox b = domeShown.joined(drawn.domeBox);
    if (!(b.x0 < b.x1 && b.y0 < b.y1)) return FrameChange::nothing();
    return FrameChange::box(float(b.x0), float(b.y0), float(b.x1), float(b.y1));
}

void HubStillLayers::release() {
    still.release();
    stillLayers = 0;
}
