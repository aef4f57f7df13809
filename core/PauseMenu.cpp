#include "core/PauseMenu.h"
#include <algorithm>
#include <cmath>
#include <string>
#include "core/DrawHelper.h"
#include "core/ImageBank.h"
#include "core/InputState.h"
#include "core/OptionsPanel.h"

namespace {

constexpr float visibleAbove = 0.99f;
constexpr double openRate = 3, closeRate = 2;  // opacity per second
constexpr float overshootLimit = 2, overshootReset = 1.5f;
constexpr double facadeAspect = 1.7777778;
constexpr double buttonSpacing = 0.07;
constexpr double buttonHalfWidth = 0.12, buttonHalfHeight = 0.02;
constexpr double hoverScale = 2.05, restScale = 2;
const ofColor hoverTint(100, 200, 250);
constexpr double pointerSize = 0.03, pointerDotRadius = 0.005;
constexpr int pointerDotSegments = 10;
constexpr float pointerDotGrey = 70;

const char* const buttonFiles[5] = {"InGameMenu/1.png", "InGameMenu/2.png", nullptr, "InGameMenu/4.png",
                                    "InGameMenu/5.png"};

void drawBackdrop(float W, float H, float f) {
    const double s = std::sin(f * M_PI / 2);
    ofImage& facade = getImageBank().masjedLayer0;
    ofSetColor(255, 255, 255, float(int(s * 255)));
    facade.bind();
    DrawHelper::drawQuad(W / 2, H / 2, float(H * facadeAspect), H, 1, 1);
    facade.unbind();
    // Two curtains close in from the sides, leaving a gap of H/2 around the buttons when open.
    ofSetColor(0, 0, 0, 255);
    const double travel = (W / 2.0 - H / 4.0) * s;
    DrawHelper::drawQuad(float(travel - W / 4.0), H / 2, W / 2, H, 1, 1);
    DrawHelper::drawQuad(float(1.25 * W - travel), H / 2, W / 2, H, 1, 1);
    ofSetColor(255, 255, 255, 255);
}

void drawPointer(float H, float f) {
    const InputState& input = getInputState();
    const float alpha = float(int(f * 255));  // the fade can end a little below 0: the colour clamps
    ofImage& davat = getImageBank().davat;
    ofSetColor(255, 255, 255, alpha);
    davat.bind();
    DrawHelper::drawQuad(input.mouseX, input.mouseY, float(pointerSize * H), float(pointerSize * H), 1, 1);
    davat.unbind();
    ofSetColor(pointerDotGrey, alpha);
    DrawHelper::drawDisc(input.mouseX, input.mouseY, float(pointerDotRadius * H), pointerDotSegments);
}

}  // namespace

PauseMenu& getPauseMenu() {
    static PauseMenu menu;
    return menu;
}

void PauseMenu::setup() {
    width = ofGetWidth();
    height = ofGetHeight();
    const bool arbTexWasOn = kit::usingArbTex();
    ofDisableArbTex();
    for (int i = 0; i < 5; ++i)
        if (buttonFiles[i]) buttonImages[i].loadImage(buttonFiles[i]);
    if (arbTexWasOn) ofEnableArbTex();
    visible = false;
    leaveRequested = false;
    fade = 0;
    open = false;
    optionsOpen = false;
    getOptionsPanel().setup();
}

void PauseMenu::draw() {
    width = ofGetWidth();
    height = ofGetHeight();
    const float W = float(width), H = float(height);
    const float f = std::min(fade, 1.0f);
    visible = f > visibleAbove;
    if (disabled) {
        open = false;
        // Options opened while the menu was still fading in go with it: nothing would close
        // them otherwise.
        if (optionsOpen) {
            getOptionsPanel().open = false;
            optionsOpen = false;
        }
    }
    if (fade > 0) drawBackdrop(W, H, f);

    const double dt = ofGetLastFrameTime();
    if (open) {
        if (fade < 1) fade = float(fade + openRate * dt);
        if (fade > overshootLimit) fade = overshootReset;
    } else if (fade > 0) {
        fade = float(fade - closeRate * dt);
    }

    const InputState& input = getInputState();
    if (!input.leftDown) clickTaken = false;

    if (optionsOpen) {
        OptionsPanel& options = getOptionsPanel();
        options.drawInPauseMenu();
        if (!options.open) optionsOpen = false;
    } else if (open) {
        ofSetColor(255, 255, 255, 255);
        const float x = W / 2;
        const float spacing = float(buttonSpacing * H);
        if (drawButton(x, H / 2 - spacing, PauseButton::Resume)) open = false;
        if (drawButton(x, H / 2, PauseButton::Leave)) {
            open = false;
            leaveRequested = true;
        }
        if (drawButton(x, H / 2 + spacing, PauseButton::Options)) {
            getOptionsPanel().open = true;
            optionsOpen = true;
        }
        if (drawButton(x, H / 2 + 2 * spacing, PauseButton::Exit)) kit::exitProgram(0);
    }
    prevLeftDown = input.leftDown;
    drawPointer(H, f);
}

bool PauseMenu::drawButton(float x, float y, int image) {
    const float H = float(height);
    const int bw = int(buttonHalfWidth * H), bh = int(buttonHalfHeight * H);
    const InputState& input = getInputState();
    ofImage& picture = buttonImages[std::clamp(image, 0, 4)];
    const bool hovered = std::abs(input.mouseX - x) < bw && std::abs(input.mouseY - y) < bh && open;
    if (hovered) ofSetColor(hoverTint);
    else ofSetColor(255, 255, 255, 255);
    const double scale = hovered ? hoverScale : restScale;
    picture.bind();
    DrawHelper::drawQuad(x, y, float(scale * bw), float(scale * bh), 1, 1);
    picture.unbind();
    // Fires on the release over the button, once per release.
    if (hovered && prevLeftDown && !input.leftDown && !clickTaken) {
        clickTaken = true;
        return true;
    }
    return false;
}

void PauseMenu::handleEscape() {
    const InputState& input = getInputState();
    if (input.escapeDown && !prevEscapeDown) {
        if (!open && !disabled) {
            open = true;
        } else if (optionsOpen) {
            getOptionsPanel().close();
            optionsOpen = false;
        } else {
            open = false;
        }
    }
    prevEscapeDown = input.escapeDown;
}
