#include "core/FadeOverlay.h"
#include "core/DrawHelper.h"
#include "kit/of.h"

namespace {
constexpr float orthoNear = -1000, orthoFar = 1000;
}

FadeOverlay& getFadeOverlay() {
    static FadeOverlay overlay;
    return overlay;
}

void FadeOverlay::startFadeToBlack() {
    speed = toBlackSpeed;
    mode = FadeMode::ToBlack;
    alpha = 0;
}

void FadeOverlay::startFadeFromBlack() {
    speed = fromBlackSpeed;
    mode = FadeMode::FromBlack;
    alpha = 1;
}

void FadeOverlay::update() {
    float step = float(ofGetLastFrameTime() * speed);
    if (!(step < maxStep)) step = maxStep;
    switch (mode) {
        case FadeMode::Idle: break;
        case FadeMode::ToBlack:
            if (alpha < 1) alpha += step;
            break;
        case FadeMode::FromBlack:
            if (alpha > 0)
                alpha -= step;
            else
                mode = FadeMode::Idle;
            break;
    }
}

void FadeOverlay::draw() {
    // At the window's size as it is drawn: a switch to full screen in this frame's update has
    // resized it already.
    const float width = float(ofGetWidth()), height = float(ofGetHeight());
    ofSetColor(0, 0, 0, 255);
    // Every frame, so the pause menu drawn after the overlay shares this projection.
    ofSetupScreenOrtho(width, height, orthoNear, orthoFar);
    const bool veiled = mode == FadeMode::ToBlack || (mode == FadeMode::FromBlack && alpha > 0);
    if (!veiled) return;
    // Holding black the alpha may stand a little above 1; the colour clamps it to 255.
    ofSetColor(0, 0, 0, float(int(alpha * 255)));
    DrawHelper::drawRotatedQuad(width / 2, height / 2, width, height, 1, 1, 0);
}
