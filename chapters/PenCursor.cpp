/*
 * Draws the cursor at the mouse position and, separately, sums up what that drawing would show as
 * a value that can be compared.
 */
#include "chapters/PenCursor.h"

#include "core/DrawHelper.h"
#include "core/ImageBank.h"
#include "core/InputState.h"

namespace {
constexpr float spriteSize = 0.03f;  // of H
constexpr float ringRadius = 0.005f, dotRadius = 0.003f;
constexpr int discSegments = 20;
const ofColor ringColour(0, 50, 190);
}  // namespace

void drawPenCursor(float H, bool withSprite, float spriteAlpha, float dotAlpha) {
    const InputState& input = getInputState();
    if (withSprite) {
        ofSetColor(255, 255, 255, float(int(spriteAlpha)));
        ofImage& sprite = getImageBank().davat;
        sprite.bind();
        DrawHelper::drawRotatedQuad(input.mouseX, input.mouseY, spriteSize * H, spriteSize * H, 1, 1, 0);
        sprite.unbind();
    }
    // Alphas are cut to whole numbers: a dotAlpha of 101 gives the ring 50. The ring goes first so
    // the smaller dot lies over it.
    ofSetColor(ringColour, float(int(dotAlpha * 0.5f)));
    DrawHelper::drawDisc3D(input.mouseX, input.mouseY, 0, ringRadius * H, discSegments, 0, 0, 1, 0);
    ofSetColor(0, 0, 0, float(int(dotAlpha)));
    DrawHelper::drawDisc3D(input.mouseX, input.mouseY, 0, dotRadius * H, discSegments, 0, 0, 1, 0);
}

PenCursorLook penCursorLook(bool withSprite, float spriteAlpha, float dotAlpha) {
    PenCursorLook l{withSprite, spriteAlpha, dotAlpha};
    // With sprite and dot both clear the mouse stays at 0, 0, so looks with the same alphas
    // compare equal wherever it moves.
    if ((withSprite && spriteAlpha > 0) || dotAlpha > 0) {
        l.mouseX = getInputState().mouseX;
        l.mouseY = getInputState().mouseY;
    }
    return l;
}
