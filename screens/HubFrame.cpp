#include "screens/HubFrame.h"

#include <algorithm>

#include "core/DrawHelper.h"
#include "core/ImageBank.h"
#include "core/PauseMenu.h"
#include "core/Progress.h"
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
constexpr float reflectionZ = -0.6375f, reflectionW = 2.485f, reflectionH = -0.125f;
constexpr int reflectionStrips = 8;
constexpr float trailInterval = 0.01f;
constexpr int trailDrawn = 9;
constexpr float cursorOuter = 8, cursorInner = 5;  // facade units
constexpr int cursorSegments = 10;

float trailHalfWidth(int k) { return k == 1 ? 3.0f : 1.0f; }
float trailFade(int k) { return (1 - 0.1f * float(k)) * (1 - 0.1f * float(k)); }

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

void HubScreen::refreshReflection(ofVec3f mouse) {
    if (!reflectionFbo.isAllocated()) return;
    const float h = float(height);
    const float wr = reflectionImage.getWidth();
    const float scale = wr / (reflectionW * h);
    const auto toReflection = [&](ofVec3f p) { return facadeToReflection(p, wr, widthF, heightF); };

    reflectionFbo.begin();
    ofBackground(3, 21, 33, 255);
    ofSetColor(255);
    reflectionImage.draw(0, 0);
    if (doorHovered) {
        const ofVec2f c = toReflection(anchors[hubDoorEntry]);
        ofSetColor(100, 225, 255, 0.3f * sceneAlpha);
        DrawHelper::drawRotatedQuad(c.x, c.y, 1.4f * h * partSizes[hubDoorEntry].x * scale,
                                    1.4f * h * partSizes[hubDoorEntry].y * scale, 1, 1, 0);
    }
    // The two upper parts stand too high to show in the water.
    const int i = hoveredPart;
    const bool upper = hubPartChapter(i) == 3 || hubPartChapter(i) == 6;
    if (i >= 0 && i < hubPartCount && !upper) {
        const ofVec2f c = toReflection(anchors[i]);
        const float w = 1.4f * h * partSizes[i].x * scale, ht = 1.4f * h * partSizes[i].y * scale;
        if (i == hubChapterPart(getProgress().stage)) {
            ofSetColor(200, 200, 255, 0.2f * sceneAlpha);
            masjedPs2[i].bind();
            DrawHelper::drawRotatedQuad(c.x, c.y, w, ht, 1, 1, 0);
            masjedPs2[i].unbind();
        } else {
            ofSetColor(200, 200, 255, 0.4f * sceneAlpha);
            DrawHelper::drawRotatedQuad(c.x, c.y, w, ht, 1, 1, 0);
        }
    }
    for (int k = 1; k <= trailDrawn; ++k) {
        ofSetColor(0, 205, 250, 0.1f * sceneAlpha * trailFade(k));
        const ofVec2f from = toReflection(trail[k + 1]), to = toReflection(trail[k]);
        DrawHelper::drawSegment3D(from.x, from.y, 0, to.x, to.y, 0, trailHalfWidth(k), 0, 0, 1);
    }
    const ofVec2f pointer = toReflection(mouse);
    ofSetColor(255, 255, 255, 0.2f * sceneAlpha);
    DrawHelper::drawDisc3D(pointer.x, pointer.y, 0, cursorInner, cursorSegments, 0, 0, 1, 0);
    reflectionFbo.end();
}

HubView HubScreen::facadeView() const { return hubView(width, height, introTime, domeTilt, domeTilt); }

void HubScreen::drawDomePicture() {
    if (!domeFbo.isAllocated()) return;
    const float h = float(height);
    ofSetColor(255);
    domeFbo.getTextureReference().bind();
    DrawHelper::drawQuad(float(width) / 2, h / 2, h * domeFbo.getWidth() / domeFbo.getHeight(), h, 1, 1);
    domeFbo.getTextureReference().unbind();
}

void HubScreen::frame(int w, int h) {
    width = w;
    height = h;
    widthF = float(w);
    heightF = float(h);
    PauseMenu& pause = getPauseMenu();
    // A window of no size has nothing to show and nothing to point at.
    if (w <= 0 || h <= 0) {
        pause.disabled = sceneAlpha <= pauseAllowedAbove;
        return;
    }
    computeAnchors();
    const float wf = widthF, hf = heightF;
    const float dt = float(ofGetLastFrameTime());
    ImageBank& images = getImageBank();

    // The intro's layers in window pixels.
    if (overlayFade < 0.99f) {
        ofSetColor(255 - 250 * overlayFade, 255 - 250 * overlayFade, 255 - 200 * overlayFade);
        images.bg.bind();
        DrawHelper::drawRotatedQuad(wf / 2, hf / 2, wf, hf, 1, 1, 0);
        images.bg.unbind();
    }
    if (sceneAlpha < 0.99f && overlayFade > 0.01f) {
        ofSetColor(255, 255, 255, 255 * overlayFade);
        images.masjedLayer0.bind();
        DrawHelper::drawQuad(wf / 2, hf / 2, wf, hf, 1, 1);
        images.masjedLayer0.unbind();
    }
    if (layerAlpha > 0.01f) {
        ofSetColor(255, 255, 255, 255 * layerAlpha);
        masjedLayer2.bind();
        DrawHelper::drawQuad(wf / 2, hf / 2, wf, hf, 1, 1);
        masjedLayer2.unbind();
    }
    ofSetColor(0);
    DrawHelper::drawRotatedQuad(wf / 2, 0, wf, barHeight * hf * barFactor, 1, 1, 0);
    DrawHelper::drawRotatedQuad(wf / 2, hf, wf, barHeight * hf * barFactor, 1, 1, 0);

    introTime = introClock(ofGetElapsedTimef(), introStart);

    if (domeRedraw > 0) {
        renderDome();
        if (sceneAlpha > domeRedrawWhileAbove) domeRedraw -= domeRedrawFall * dt;
    }
    drawDomePicture();

    applyHubView(facadeView());
    advanceIntroTimeline(dt);
    pause.disabled = sceneAlpha <= pauseAllowedAbove;

    if (layerAlpha > 0.001f) {
        masjedShader.begin();
        masjedShader.setUniform1f("t3", layerAlpha);
        ofSetColor(255, 255, 255, sceneAlpha);
        masjedLayer1.bind();
        drawFacadeQuad(wf / 2, 0, facadeLayerZ * hf, facadeLayerW * hf, facadeLayerH * hf, 1, 1, 0);
        masjedLayer1.unbind();
        masjedShader.end();
    }
    if (reflectionFbo.isAllocated()) {
        ofSetColor(255, 255, 255, sceneAlpha);
        reflectionFbo.getTextureReference().bind();
        drawRippleQuad(wf / 2, 0, reflectionZ * hf, reflectionW * hf, reflectionH * hf, reflectionImage.getWidth(),
                       reflectionImage.getHeight(), reflectionStrips, heightF);
        reflectionFbo.getTextureReference().unbind();
    }

    drawParts();
    drawDoor();
    hoveredPart = -1;
    testParts();

    const ofVec3f m = projectMouse();
    ofSetColor(50, 50, 50, sceneAlpha);
    DrawHelper::drawDisc3D(m.x, m.y, m.z, cursorOuter, cursorSegments, 0, 1, 0, 0);
    ofSetColor(255, 255, 255, sceneAlpha);
    DrawHelper::drawDisc3D(m.x, m.y, m.z, cursorInner, cursorSegments, 0, 1, 0, 0);

    refreshReflection(projectMouse());
    sampleTrail(dt);
    for (int k = 1; k <= trailDrawn; ++k) {
        ofSetColor(0, 205, 250, 0.5f * sceneAlpha * trailFade(k));
        const ofVec3f& from = trail[k + 1];
        const ofVec3f& to = trail[k];
        DrawHelper::drawSegment3D(from.x, from.y, from.z, to.x, to.y, to.z, trailHalfWidth(k), 0, 1, 0);
    }

    endFrame();
    ofSetColor(255, 255, 255);
}
