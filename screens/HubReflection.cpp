#include "screens/HubReflection.h"

#include <algorithm>
#include <cmath>

#include "core/DrawHelper.h"
#include "core/InkedTiles.h"
#include "kit/render.h"
#include "screens/HubPrimitives.h"
#include "screens/HubScreen.h"

namespace {
constexpr float reflectionZ = -0.6375f, reflectionW = 2.485f, reflectionH = -0.125f;  // of H
constexpr int reflectionStrips = 8;
constexpr float glowAcross = 1.4f;  // of H, times the entry's size
}  // namespace

void HubReflection::setup(ofImage& p, ofImage* glows, const ofVec2f* entrySizes) {
    picture = &p;
    currentGlows = glows;
    sizes = entrySizes;
    held.forget();
    shown = next = std::nullopt;
    // A missing picture has no size: then there is no reflection at all.
    const int w = int(p.getWidth()), h = int(p.getHeight());
    if (w <= 0 || h <= 0) return;
    fbo.allocate(w, h, GL_RGBA, 4);
    fbo.begin();
    ofBackground(0, 0, 200, 0);
    ofSetColor(255);
    p.draw(0, 0);
    fbo.end();
}

void HubReflection::follow(const HubReflectionKey& key) {
    shown = next;
    next = key;
}

void HubReflection::refreshShown() {
    if (shown) refresh(*shown);
}

PixelBox HubReflection::reach(const HubReflectionKey& key) const {
    const float wr = picture->getWidth(), hr = picture->getHeight();
    const float h = float(key.height);
    const float scale = wr / (reflectionW * h);
    PixelBox box{0, 0, 0, 0};
    const auto add = [&](ofVec2f a, ofVec2f b, float halfWidth) {
        box = box.joined(strokeBox(a.x, a.y, b.x, b.y, halfWidth, wr, hr));
    };
    // A glow's quad about its anchor.
    const auto addGlow = [&](int entry) {
        const ofVec2f c = facadeToReflection(hubAnchor(entry, key.width, key.height), wr, float(key.width), h);
        const ofVec2f half(std::fabs(glowAcross / 2 * h * sizes[entry].x * scale),
                           std::fabs(glowAcross / 2 * h * sizes[entry].y * scale));
        add(c - half, c + half, 0);
    };
    if (key.doorHovered) addGlow(hubDoorEntry);
    if (key.hoveredPart >= 0 && key.hoveredPart < hubPartCount) addGlow(key.hoveredPart);
    for (int k = 1; k <= hubTrailDrawn; ++k) add(key.trail[k + 1], key.trail[k], hubTrailHalfWidth(k));
    add(key.pointer, key.pointer, hubCursorInner);
    return box;
}

void HubReflection::refresh(const HubReflectionKey& key, Paint paint) {
    if (!exists() || (paint == Paint::Changed && held.holds(key))) return;
    const float h = float(key.height);
    const float wr = picture->getWidth(), hr = picture->getHeight();
    const float scale = wr / (reflectionW * h);
    const auto glowAt = [&](int entry) {
        return facadeToReflection(hubAnchor(entry, key.width, key.height), wr, float(key.width), h);
    };
    const float alpha = key.sceneAlpha;  // the reflection is shown at the scene's alpha
    // Painted again only where the glows, the trail and the pointer lie, in the picture held and
    // in this one: everywhere else the buffer holds the reflection picture alone, which is opaque.
    // It pays while the scene's alpha changes the key every frame: BM_Scene/hub/continue gains
    // 0.44 of an empty frame; hub/steady and hub/advance nothing measurable (x_empty_cpu, mean of
    // three alternating rounds, load 4-16).
    PixelBox box{0, 0, int(wr), int(hr)};
    if (paint == Paint::Changed && held.valid && held.key.width == key.width && held.key.height == key.height) {
        box = reach(held.key).joined(reach(key));
        box = PixelBox{std::max(box.x0, 0), std::max(box.y0, 0), std::min(box.x1, int(wr)), std::min(box.y1, int(hr))};
    }
    held.made(key);

    fbo.begin();
    {
        kit::ScissorBox scissor(box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
        ofBackground(3, 21, 33, 255);
        ofSetColor(255);
        picture->draw(0, 0);
        if (key.doorHovered) {
            const ofVec2f c = glowAt(hubDoorEntry);
            ofSetColor(100, 225, 255, 0.3f * alpha);
            DrawHelper::drawRotatedQuad(c.x, c.y, glowAcross * h * sizes[hubDoorEntry].x * scale,
                                        glowAcross * h * sizes[hubDoorEntry].y * scale, 1, 1, 0);
        }
        // The two upper parts stand too high to show in the water.
        const int i = key.hoveredPart;
        const bool upper = hubPartChapter(i) == 3 || hubPartChapter(i) == 6;
        if (i >= 0 && i < hubPartCount && !upper) {
            const ofVec2f c = glowAt(i);
            const float w = glowAcross * h * sizes[i].x * scale, ht = glowAcross * h * sizes[i].y * scale;
            if (i == key.currentPart) {
                ofSetColor(200, 200, 255, 0.2f * alpha);
                currentGlows[i].bind();
                DrawHelper::drawRotatedQuad(c.x, c.y, w, ht, 1, 1, 0);
                currentGlows[i].unbind();
            } else {
                ofSetColor(200, 200, 255, 0.4f * alpha);
                DrawHelper::drawRotatedQuad(c.x, c.y, w, ht, 1, 1, 0);
            }
        }
        for (int k = 1; k <= hubTrailDrawn; ++k) {
            ofSetColor(0, 205, 250, 0.1f * alpha * hubTrailFade(k));
            const ofVec2f from = key.trail[k + 1], to = key.trail[k];
            DrawHelper::drawSegment3D(from.x, from.y, 0, to.x, to.y, 0, hubTrailHalfWidth(k), 0, 0, 1);
        }
        ofSetColor(255, 255, 255, 0.2f * alpha);
        DrawHelper::drawDisc3D(key.pointer.x, key.pointer.y, 0, hubCursorInner, hubCursorSegments, 0, 0, 1, 0);
    }
    fbo.endWithin(box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
}

void HubReflection::draw(float sceneAlpha, float w, float h) {
    if (!exists() || !(sceneAlpha > 0)) return;
    ofSetColor(255, 255, 255, sceneAlpha);
    fbo.getTextureReference().bind();
    drawRippleQuad(w / 2, 0, reflectionZ * h, reflectionW * h, reflectionH * h, picture->getWidth(),
                   picture->getHeight(), reflectionStrips, h);
    fbo.getTextureReference().unbind();
}

ofPixels HubReflection::pixels() {
    ofPixels p;
    if (exists()) fbo.readToPixels(p);
    return p;
}
