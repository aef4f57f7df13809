/*
 * Draws the prompt from window-relative sizes, reports the box it covers, and polls the input that
 * answers it.
 */
#include "chapters/ContinuePrompt.h"

#include "core/DrawHelper.h"
#include "core/ImageBank.h"
#include "core/InputState.h"

namespace {
constexpr float promptW = 0.6f, promptH = 0.06f;
}  // namespace

void drawContinuePrompt(float W, float H, float rise) {
    ofSetColor(255);
    ImageBank& bank = getImageBank();
    bank.toContinue.bind();
    DrawHelper::drawQuad(W / 2, H - rise * H, promptW * H, promptH * H, 1, 1);
    bank.toContinue.unbind();
}

FrameChange continuePromptReach(float W, float H, float rise) {
    // Keep in step with the quad drawn above: H = 1000 and rise 0.091 give y = 909, box 879 to
    // 939.
    const float y = H - rise * H;
    return FrameChange::box(W / 2 - promptW * H / 2, y - promptH * H / 2, W / 2 + promptW * H / 2, y + promptH * H / 2);
}

bool continueHeld() {
    const InputState& input = getInputState();
    // Held state, not a fresh press: a button already down answers too.
    return input.leftDown || input.enterDown;
}
