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

bool continueHeld() {
    const InputState& input = getInputState();
    return input.leftDown || input.enterDown;
}
