/*
 * Draws the answer box, the two wings beside it and a dashed stroke, all placed from W/2 and sized
 * in window heights, so the figure keeps its shape whatever the window's width.
 */
#include "chapters/AnswerBox.h"

#include <algorithm>
#include <cmath>

#include "core/DrawHelper.h"
#include "core/ImageBank.h"

namespace {
constexpr float boxW = 0.36f, boxH = 0.18f;
constexpr float wingW = 0.07f, wingH = 0.1792f;  // 0.2 x 0.35 and 0.512 x 0.35
// Ten dashes 0.014 H apart, each three quarters of its pitch, centred on the box.
constexpr int lineDashes = 10;
constexpr float linePitch = 0.014f, lineDash = 0.75f, lineHalfWidth = 0.0025f;
constexpr float wingsOpeningRate = 2;  // per second
}  // namespace

void drawAnswerBox(float W, float H, float y) {
    ofSetColor(255);
    ImageBank& bank = getImageBank();
    bank.ansBox.bind();
    DrawHelper::drawQuad(W / 2, y * H, boxW * H, boxH * H, 1, 1);
    bank.ansBox.unbind();
}

void drawAnswerWings(float W, float H, float spread, float y) {
    ofSetColor(255);
    ImageBank& bank = getImageBank();
    bank.answerFeedback.bind();
    // The negative width flips the picture, so one image serves both wings.
    DrawHelper::drawQuad(W / 2 - spread * H, y * H, -wingW * H, wingH * H, 1, 1);
    DrawHelper::drawQuad(W / 2 + spread * H, y * H, wingW * H, wingH * H, 1, 1);
    bank.answerFeedback.unbind();
}

FrameChange answerWingsReach(float W, float H, float spread, float y) {
    // spread runs to a wing's centre, so half a wing is added to reach its outer edge: 0.18 +
    // 0.035 = 0.215 H at rest.
    const float halfW = (spread + wingW / 2) * H, halfH = wingH / 2 * H;
    return FrameChange::box(W / 2 - halfW, y * H - halfH, W / 2 + halfW, y * H + halfH);
}

void drawAnswerBoxLine(float W, float H, float y) {
    for (int i = -lineDashes / 2; i < lineDashes / 2; ++i)
        DrawHelper::drawSegment(W / 2 + linePitch * H * float(i), y * H, W / 2 + linePitch * H * (float(i) + lineDash),
                                y * H, lineHalfWidth * H);
}

float answerWingsOpening(float secondsShown) {
    // Clamping first keeps the root defined for negative times and ends it at 1: 0.125 s gives
    // 0.25, whose root is 0.5.
    return std::sqrt(std::min(1.0f, std::max(0.0f, wingsOpeningRate * secondsShown)));
}
