#include "screens/HubFrame.h"

#include <algorithm>
#include <cmath>

#include "core/DrawHelper.h"
#include "kit/render.h"
#include "core/ImageBank.h"
#include "core/Progress.h"
#include "screens/HubHotspots.h"
#include "screens/HubPrimitives.h"
#include "screens/HubScreen.h"

namespace {

constexpr float clockJumpAt = 3, clockJump = 6;
constexpr float timelineFrom = 17;  // intro seconds: the overlay, bars and outline start
constexpr float overlayDelayRate = 10, overlayFadeRate = 0.9f, barCloseRate = 0.7f;
constexpr float outlineRate = 0.06f, layerRate = 0.2f, sceneRate = 250;
constexpr float domeRedrawFall = 5;  // per second, once the scene is nearly shown
constexpr float domeRedrawWhileAbove = 250;
constexpr float barHeight = 0.22f;  // of H, times the bar factor; half of it shows
constexpr float facadeLayerZ = 0.03f, facadeLayerW = -2.485f, facadeLayerH = -1.4f;  // of H
constexpr float trailInterval = 0.01f;
constexpr float cursorOuter = 8;  // facade units

// How high up the rising facade can show at its layer's alpha, in Masjed.frag's height (0 at
// the picture's foot, 1 at its top): its front, as the shader raises it, and past the front its
// glow as far as the glow's alpha comes to half a unit, which blending rounds away. Above, the
// layer leaves the window as it is.
constexpr float frontRise = 1.25f, frontStart = -0.1f, frontGlowReach = 0.15f;
float facadeReachAt(float layerAlpha) { return std::min(layerAlpha, 1.0f) * frontRise + frontStart + frontGlowReach; }

}  // namespace

float introClock(float elapsed, float introStart) {
    const float t = elapsed - introStart;
    return t > clockJumpAt ? t + clockJump : t;
}

void HubScreen::advanceIntroTimeline(float dt) {
    if (introTime <= timelineFrom) return;
    if (overlayDelay < 0)
        overlayDelay += overlayDelayRate * dt;
    else if (overlayFade < 1)
        overlayFade += overlayFadeRate * dt;
    if (barFactor > 0) barFactor -= barCloseRate * dt;

    if (introProgress < 1) {
        introProgress += outlineRate * dt;
        return;
    }
    introProgress = 1;
    if (layerAlpha < 1) {
        layerAlpha += layerRate * dt;
    } else if (sceneAlpha < 255) {
        sceneAlpha = std::min(sceneAlpha + sceneRate * dt, 255.0f);
    }
}

void HubScreen::sampleTrail(float dt) {
    trailTimer += dt;
    if (trailTimer <= trailInterval) return;
    trailTimer = 0;
    trail[0] = projectMouse();
    for (int k = hubTrailLength - 2; k >= 1; --k) trail[k] = trail[k - 1];
}

HubReflectionKey HubScreen::currentReflectionKey(ofVec3f mouse) const {
    const float wr = reflection.pictureWidth();
    const auto toReflection = [&](ofVec3f p) { return facadeToReflection(p, wr, widthF, heightF); };
    HubReflectionKey k;
    k.width = width;
    k.height = height;
    for (int i = 0; i < HubReflectionKey::points; ++i) k.trail[i] = toReflection(trail[i]);
    k.pointer = toReflection(mouse);
    k.doorHovered = doorHovered;
    k.hoveredPart = hoveredPart;
    k.currentPart = hubChapterPart(getProgress().stage);
    k.sceneAlpha = sceneAlpha;
    return k;
}

HubView HubScreen::facadeView() const { return hubView(width, height, introTime, domeTilt, domeTilt); }

HubBackdrop HubScreen::currentBackdrop() const {
    HubBackdrop b;
    b.overlayFade = overlayFade;
    b.overlayShown = sceneAlpha < 0.99f && overlayFade > 0.01f;
    b.layerAlpha = layerAlpha;
    b.barFactor = barFactor;
    return b;
}

HubStillKey HubScreen::currentStillKey(const HubBackdrop& backdrop) const {
    ImageBank& images = getImageBank();
    HubStillKey k;
    k.size = {width, height};
    k.base = {backdrop.overlayFade, backdrop.overlayShown, images.bg.getTextureReference().getTextureID(),
              images.masjedLayer0.getTextureReference().getTextureID()};
    k.sky = {backdrop.layerAlpha, backdrop.barFactor};
    k.dome = {domePass.paints()};
    k.facade = {facadeView(), layerAlpha};
    k.parts = {sceneAlpha, getProgress().stage};
    return k;
}

PictureQuad HubScreen::facadeQuad() const {
    const float x = widthF / 2, z = facadeLayerZ * heightF, w = facadeLayerW * heightF, h = facadeLayerH * heightF;
    // The picture's corner (s, t) at (x - w / 2 + s w, 0, z - h / 2 + t h), as drawFacadeQuad puts it.
    const ofVec3f corners[4] = {{x - w / 2, 0, z - h / 2}, {x + w / 2, 0, z - h / 2},
                                {x + w / 2, 0, z + h / 2}, {x - w / 2, 0, z + h / 2}};
    const HubView view = facadeView();
    PictureQuad q;
    for (int i = 0; i < 4; ++i) {
        q.corners[i] = corners[i];
        q.onWindow[i] = viewToPixel(view, corners[i], width, height);
    }
    return q;
}

void HubScreen::drawFacade(float upTo) {
    masjedShader.begin();
    masjedShader.setUniform1f("t3", layerAlpha);
    ofSetColor(255, 255, 255, sceneAlpha);
    // Most of the picture is clear round the facade, and its shader is the costly one here: only
    // its inked parts up to its front drawn, BM_Scene/hub/intro/facade gains 0.30 of an empty
    // frame over its whole quad (x_empty_cpu, mean of five alternating rounds, load 2); on
    // hub/continue nothing measurable (0.03), but it covers for the still picture painted again
    // in the dome's box there: with that and the hub's other small paths off, it gains 0.32.
    PictureHidden hidden;
    hidden.firstRow = std::max(int(std::floor(masjedLayer1.image.getHeight() * (1 - upTo))) - 1, 0);
    masjedLayer1.draw(facadeQuad(), hidden);
    masjedShader.end();
}

void HubScreen::drawStillLayers(const HubBackdrop& backdrop, int from, int to, bool skyShown) {
    const auto drawn = [&](int layer) { return from <= layer && layer < to; };
    const float wf = widthF, hf = heightF;
    ImageBank& images = getImageBank();

    // The intro's layers in window pixels, on the window's own screen.
    ofSetupScreenPerspective();
    const float fade = backdrop.overlayFade;
    if (drawn(HubStillLayer::Base)) {
        if (fade < 0.99f) {
            ofSetColor(255 - 250 * fade, 255 - 250 * fade, 255 - 200 * fade);
            images.bg.bind();
            DrawHelper::drawRotatedQuad(wf / 2, hf / 2, wf, hf, 1, 1, 0);
            images.bg.unbind();
        }
        if (backdrop.overlayShown) {
            ofSetColor(255, 255, 255, 255 * fade);
            images.masjedLayer0.bind();
            DrawHelper::drawQuad(wf / 2, hf / 2, wf, hf, 1, 1);
            images.masjedLayer0.unbind();
        }
    }
    if (drawn(HubStillLayer::Sky)) {
        if (!skyShown && backdrop.layerAlpha > 0.01f) still.drawSky(backdrop.layerAlpha, width, height);
        // The factor may stop a little below 0; the bars are empty then.
        const float bars = barHeight * hf * std::max(backdrop.barFactor, 0.0f);
        ofSetColor(0);
        DrawHelper::drawRotatedQuad(wf / 2, 0, wf, bars, 1, 1, 0);
        DrawHelper::drawRotatedQuad(wf / 2, hf, wf, bars, 1, 1, 0);
    }
    if (drawn(HubStillLayer::Dome)) domePass.show();

    applyHubView(facadeView());
    // Where it has not risen to, the facade is not drawn at all.
    if (drawn(HubStillLayer::Facade) && layerAlpha > facadeShownAbove) drawFacade(facadeReachAt(layerAlpha));
    // Pictures drawn at an alpha of 0 would change nothing.
    if (drawn(HubStillLayer::Parts) && sceneAlpha > 0) {
        drawPartPictures();
        drawDoorPicture();
    }
}

void HubScreen::showStill() {
    still.show(domePass.changed(), [this](int from, int to, bool skyShown) { drawStillLayers(backdrop, from, to, skyShown); });
}

bool HubScreen::pauseMenuAllowed() const { return sceneAlpha > pauseAllowedAbove; }

bool HubScreen::coversWindow() const {
    const int w = ofGetWidth(), h = ofGetHeight();
    return w == width && h == height && still.coversWindow(w, h);
}

void HubScreen::update() { updateAt(ofGetWidth(), ofGetHeight()); }

void HubScreen::updateAt(int w, int h) {
    width = w;
    height = h;
    widthF = float(w);
    heightF = float(h);
    // A window of no size has nothing to show and nothing to point at.
    if (w <= 0 || h <= 0) return;
    // Let go of while the hub was left: made again as a resize makes it.
    if (!domePass.allocated()) resizeTo(w, h);
    computeAnchors();
    elapsed = ofGetElapsedTimef();
    introTime = introClock(elapsed, introStart);
    step(ofGetLastFrameTime());
}

void HubScreen::step(double frameTime) {
    const float dt = float(frameTime);
    // The dome's pass, with the timeline's values as they stand before its step.
    if (domeRedraw > 0) {
        advanceDome(dt);
        domePass.pass(currentDomeKey());
        if (sceneAlpha > domeRedrawWhileAbove) domeRedraw -= domeRedrawFall * dt;
    }
    backdrop = currentBackdrop();
    advanceIntroTimeline(dt);
    advanceParts(dt);
    advanceDoorGlow(frameTime);
    testHotspots();
    stepReflection(dt);
    still.step(currentStillKey(backdrop));
}

void HubScreen::stepReflection(float dt) {
    if (sceneAlpha > 0) {
        reflection.follow(currentReflectionKey(pointer));
    }
    sampleTrail(dt);
}

FrameChange HubScreen::frameChange() const {
    const int w = ofGetWidth(), h = ofGetHeight();
    if (w != width || h != height || w <= 0 || h <= 0) return FrameChange::everything();
    return still.frameChange(w, h, doorGlowShows(), domePass.shownBox());
}

void HubScreen::draw() {
    if (width <= 0 || height <= 0) return;
    const float wf = widthF, hf = heightF;
    reflection.refreshShown();
    showStill();
    applyHubView(facadeView());

    reflection.draw(sceneAlpha, wf, hf);

    drawParts();
    drawDoor();

    const ofVec3f& m = pointer;
    if (sceneAlpha > 0) {
        ofSetColor(50, 50, 50, sceneAlpha);
        DrawHelper::drawDisc3D(m.x, m.y, m.z, cursorOuter, hubCursorSegments, 0, 1, 0, 0);
        ofSetColor(255, 255, 255, sceneAlpha);
        DrawHelper::drawDisc3D(m.x, m.y, m.z, hubCursorInner, hubCursorSegments, 0, 1, 0, 0);
    }
    for (int k = 1; k <= hubTrailDrawn && sceneAlpha > 0; ++k) {
        ofSetColor(0, 205, 250, 0.5f * sceneAlpha * hubTrailFade(k));
        const ofVec3f& from = trail[k + 1];
        const ofVec3f& to = trail[k];
        DrawHelper::drawSegment3D(from.x, from.y, from.z, to.x, to.y, to.z, hubTrailHalfWidth(k), 0, 1, 0);
    }
    ofSetColor(255, 255, 255);
    still.recordDrawn(domePass.shownBox(), doorGlowShows());
}
