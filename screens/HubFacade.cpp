/*
 * Draws the six facade parts in two ways: plain pictures among the still layers, and windows and
 * highlight drawn anew over them in each drawn frame. step() calls advanceParts to move every
 * part's reveal, and drawParts later turns those values into window strength and fan size. The
 * locked or open picture, the fading windows and the hover highlight share one anchor and size per
 * part, so they line up.
 */
#include "screens/HubFacade.h"

#include "core/Progress.h"
#include "screens/HubPrimitives.h"
#include "screens/HubScreen.h"

namespace {

constexpr float fanSpread = 0.1f;
constexpr float fanStrength = 0.03f;
constexpr float windowTimeRate = 0.3f;
const ofColor windowTint(45, 45, 0, 20);  // the shader takes its colour from its uniforms

void drawPart(ofImage& image, const ofVec3f& centre, float w, float h) {
    image.bind();
    drawFacadeQuad(centre.x, centre.y, centre.z, w, h, 1, 1, 0);
    image.unbind();
}

}  // namespace

// The step may overshoot and the next call settles it: with dt 0.3, 0.9 goes to 1.2 and then to 1,
// and 0.1 falls to -0.2 and then to 0.
float advanceReveal(float reveal, bool current, float dt) {
    if (current) return reveal < 1 ? reveal + dt : 1;
    return reveal > 0 ? reveal - dt : 0;
}

// Copy 0 keeps the part's size. Copy 9 starts at 1.9 times it, is at 1.45 when reveal is 0.5, and
// meets the others at 1.
float revealFanScale(int j, float reveal) { return 1 + fanSpread * float(j) * (1 - reveal); }

namespace {
ofVec2f partSize(const ofVec2f& size, float h) { return ofVec2f(size.x * h * 0.7f * 2, size.y * h * 0.7f * 2); }
}  // namespace

// Leaves panjereShader begun, so the caller must end it after drawing.
void HubScreen::setWindowUniforms(const ofColor& colour, float strength, float time, float warmth) {
    panjereShader.begin();
    panjereShader.setUniform1f("r", colour.r / 255.0f);
    panjereShader.setUniform1f("g", colour.g / 255.0f);
    panjereShader.setUniform1f("b", colour.b / 255.0f);
    panjereShader.setUniform1f("t1", strength);
    panjereShader.setUniform1f("t2", time);
    panjereShader.setUniform1f("t3", warmth);
}

// The still key's parts entry carries sceneAlpha and the stage, which this reads; another varying
// input would belong in that key too.
void HubScreen::drawPartPictures() {
    const int stage = getProgress().stage;
    const float h = float(height);
    ofSetColor(255, 255, 255, sceneAlpha);
    for (int i = 0; i < hubPartCount; ++i) {
        const ofVec2f s = partSize(partSizes[i], h);
        drawPart(hubPartChapter(i) > stage ? masjedK[i] : masjedP[i], anchors[i], s.x, s.y);
    }
}

void HubScreen::advanceParts(float dt) {
    const int currentPart = hubChapterPart(getProgress().stage);
    for (int i = 0; i < hubPartCount; ++i) partReveal[i] = advanceReveal(partReveal[i], i == currentPart, dt);
}

void HubScreen::drawParts() {
    const int stage = getProgress().stage;
    const int currentPart = hubChapterPart(stage);
    const float h = float(height);
    const float shown = sceneAlpha / 255;
    const float windowTime = windowTimeRate * elapsed;
    const auto size = [&](int i) { return partSize(partSizes[i], h); };

    // The windows take their alpha from t1 alone: at a t1 of 0 or less they show nothing.
    for (int i = 0; i < hubPartCount; ++i) {
        const float reveal = partReveal[i];
        const ofVec2f s = size(i);
        // The part's colour is kept by chapter, not by part image index.
        const ofColor& colour = partColours[hubPartChapter(i)];
        // At a reveal of 1 the copies would coincide at a strength of 0, so the fan stops there.
        if (i == currentPart && reveal > 0 && reveal < 1 && shown > 0) {
            setWindowUniforms(ofColor(0, 0, 0), fanStrength * (1 - reveal) * shown, windowTime, 0);
            masjedPP1[i].bind();
            ofSetColor(windowTint);
            for (int j = 0; j < revealFanCopies; ++j) {
                const float k = revealFanScale(j, reveal);
                drawFacadeQuad(anchors[i].x, anchors[i].y, anchors[i].z, s.x * k, s.y * k, 1, 1, 0);
            }
            panjereShader.end();
            masjedPP1[i].unbind();
        }
        // Parts that are no longer current still pass here while they fade; the product also stops
        // a reveal that fell below 0.
        if (shown * reveal > 0) {
            setWindowUniforms(colour, shown * reveal, windowTime, 0);
            ofSetColor(windowTint);
            drawPart(masjedPP1[i], anchors[i], s.x, s.y);
            panjereShader.end();
        }
    }

    // The highlight follows the hotspot test of the previous frame.
    if (previousHovered < 0 || previousHovered >= hubPartCount || sceneAlpha <= 0) return;
    const int i = previousHovered;
    const ofVec2f s = size(i);
    ofSetColor(255, 255, 255, sceneAlpha);
    if (i == currentPart) {
        drawPart(masjedPs2[i], anchors[i], s.x, s.y);
        // The strength is shown without the reveal, so a hovered current part has its windows at
        // full strength even while it is still revealing.
        setWindowUniforms(partColours[hubPartChapter(i)], shown, windowTime, 1);
        ofSetColor(255, 255, 255, sceneAlpha);
        drawPart(masjedPP1[i], anchors[i], s.x, s.y);
        panjereShader.end();
    } else {
        drawPart(masjedPss[i], anchors[i], s.x, s.y);
    }
}
