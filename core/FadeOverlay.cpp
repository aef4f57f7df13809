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
    width = ofGetWidth();
    height = ofGetHeight();
}

void FadeOverlay::startFadeFromBlack() {
    speed = fromBlackSpeed;
    mode = FadeMode::FromBlack;
    alpha = 1;
    width = ofGetWidth();
    height = ofGetHeight();
}

void FadeOverlay::draw() {
    ofSetColor(0, 0, 0, 255);
    width = ofGetWidth();
    height = ofGetHeight();
    float step = float(ofGetLastFrameTime() * speed);
    if (!(step < maxStep)) step = maxStep;
    // Every frame, so the pause menu drawn after the overlay shares this projection.
    ofSetupScreenOrtho(float(width), float(height), orthoNear, orthoFar);

    bool drawVeil = false;
    switch (mode) {
        case FadeMode::Idle:
            return;
        case FadeMode::ToBlack:
            if (alpha < 1) alpha += step;
            drawVeil = true;
            break;
        case FadeMode::FromBlack:
            if (alpha > 0) alpha -= step;
            else mode = FadeMode::Idle;
            drawVeil = alpha > 0;
            break;
    }
    if (!drawVeil) return;
    // Holding black the alpha may stand a little above 1; the colour clamps it to 255.
    ofSetColor(0, 0, 0, float(int(alpha * 255)));
    DrawHelper::drawRotatedQuad(width / 2.0f, height / 2.0f, float(width), float(height), 1, 1, 0);
}
