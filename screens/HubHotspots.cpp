/*
 * Turns the mouse into hover and pick state for the hub's door and six parts, and draws the door
 * with its glow. Each hotspot pass projects the pointer into the facade plane, tests the door,
 * then the parts, and leaves its results in doorHovered, hoveredPart and pick. Clicks are found by
 * comparing the button with prevLeftDown, so that field may be updated only after both tests. The
 * glow value moves separately from 0 towards 1 and sets the alpha and size of the copies drawn
 * over the door.
 */
#include "screens/HubHotspots.h"

#include <algorithm>
#include <cmath>

#include "core/InputState.h"
#include "core/Progress.h"
#include "core/SoundBank.h"
#include "screens/HubPrimitives.h"
#include "screens/HubScreen.h"

const HubHotspot hubHotspots[hubHotspotCount] = {
    // pick chapter centre x  centre z  width  height
    {3, 3, -0.43f, -0.15f, 0.21f, 0.21f},
    {6, 6, 0.43f, -0.15f, 0.21f, 0.21f},
    {2, 2, -0.43f, -0.42f, 0.21f, 0.31f},
    {5, 4, 0.43f, -0.42f, 0.21f, 0.31f},
    {1, 1, -0.64f, -0.42f, 0.21f, 0.31f},
    {4, 5, 0.64f, -0.42f, 0.21f, 0.31f},
};

namespace {

constexpr float projectScale = 1.4f;
constexpr float projectTop = 0.73f;  // of H: the window's top edge in the facade plane
constexpr float doorGlowRate = 0.4f;
constexpr float glowCopyPeak = 105, glowCopyFalloff = 3;
constexpr float glowCopySpread = 0.02f;

// Falls from 1 at glow 0 to 0 at glow 1; the max holds it at 0 beyond that.
float glowSpread(float glow) { return float(std::sin(double(std::max(1 - glow, 0.0f)) * M_PI * 0.5)); }

}  // namespace

ofVec3f projectToFacade(float mouseX, float mouseY, int w, int h) {
    const float halfW = float(w) * 0.5f, halfH = float(h) * 0.5f;
    // The half heights cancel, leaving z = 0.73 h - 1.4 mouseY: the top row gives 0.73 h, the
    // bottom -0.67 h.
    return ofVec3f((mouseX - halfW) * projectScale + halfW, 0,
                   (halfH - mouseY - halfH) * projectScale + projectTop * float(h));
}

bool insideBox(ofVec3f p, float x, float z, float w, float h) {
    return x - w / 2 < p.x && p.x < x + w / 2 && z - h / 2 < p.z && p.z < z + h / 2;
}

int doorGlowCopyAlpha(int i, float glow) {
    // At glow 0, copy 0 has alpha 105 and copy 19 has 48. At glow 2/3 the spread is 0.5, so copy
    // 19 falls below zero while copy 0 keeps about 52.
    return kit::clampChannel(glowCopyPeak * glowSpread(glow) - std::min(glowCopyFalloff * float(i), glowCopyPeak));
}

// The square spaces the outer copies wider: at glow 0, copy 19 is 8.22 times the door's size.
float doorGlowCopyScale(int i, float glow) { return 1 + glowCopySpread * float(i * i) * glowSpread(glow); }

ofVec3f HubScreen::projectMouse() const {
    const InputState& in = getInputState();
    return projectToFacade(in.mouseX, in.mouseY, width, height);
}

void HubScreen::testPart(float centreX, float centreZ, float w, float h, int pickNumber) {
    const HubHotspot* spot = nullptr;
    for (const HubHotspot& s : hubHotspots)
        if (s.pick == pickNumber) spot = &s;
    // A pick number absent from the table, or a chapter not yet reached, gives neither hover nor
    // click.
    if (!spot || getProgress().stage < spot->chapter) return;
    if (!insideBox(pointer, centreX, centreZ, w, h)) return;
    hoveredPart = hubChapterPart(spot->chapter);
    // The release counts, wherever the press was made.
    if (prevLeftDown && !getInputState().leftDown) {
        getSoundBank()[SoundSlot::Select].play();
        pick = pickNumber;
    }
}

void HubScreen::testParts() {
    const float halfW = float(width) / 2, h = float(height);
    // Offsets from the middle scale with the height, not the width, so the boxes keep their shape
    // at any aspect ratio.
    for (const HubHotspot& s : hubHotspots)
        testPart(halfW + s.centreX * h, s.centreZ * h, s.width * h, s.height * h, s.pick);
}

ofVec2f HubScreen::doorSize() const {
    const float h = float(height);
    return ofVec2f(partSizes[hubDoorEntry].x * h * 0.7f * 2, partSizes[hubDoorEntry].y * h * 0.7f * 2);
}

void HubScreen::drawDoorPicture() {
    const ofVec2f size = doorSize();
    const ofVec3f a = anchors[hubDoorEntry];
    masjedDar0.bind();
    ofSetColor(0, 255, 255, kit::clampChannel(sceneAlpha));
    drawFacadeQuad(a.x, a.y, a.z, size.x, size.y, 1, 1, 0);
    masjedDar0.unbind();
}

bool HubScreen::doorGlowShows() const { return getProgress().stage >= doorOpensAtStage && doorGlow < 1; }

void HubScreen::advanceDoorGlow(double dt) {
    if (!doorGlowShows()) return;
    doorGlow += float(doorGlowRate * dt);
    // Landing exactly on 1 makes doorGlowShows false, which ends both the advance and the drawing.
    if (doorGlow > 1) doorGlow = 1;
}

void HubScreen::testHotspots() {
    pointer = projectMouse();
    const bool released = prevLeftDown && !getInputState().leftDown;
    // The release counts, wherever the press was made.
    bool hovered = false;
    if (getProgress().stage >= doorOpensAtStage) {
        const float h = float(height);
        hovered = insideBox(pointer, float(width) / 2, doorCentreZ * h, doorBoxWidth * h, doorBoxHeight * h);
        if (hovered && released) {
            getSoundBank()[SoundSlot::Select].play();
            pick = doorPick;
        }
    }
    // Sounds only on entering the door's box, not while the pointer stays there.
    if (hovered && !doorHovered) getSoundBank()[SoundSlot::Hover].play();
    doorHovered = hovered;

    previousHovered = hoveredPart;
    // Cleared first because testPart only ever sets it; without this a part would stay hovered
    // after the pointer left.
    hoveredPart = -1;
    testParts();
    // Moving straight from one part to another sounds again; leaving for empty facade is silent.
    if (hoveredPart != previousHovered && hoveredPart >= 0 && hoveredPart < hubPartCount)
        getSoundBank()[SoundSlot::Hover].play();
    prevLeftDown = getInputState().leftDown;
}

void HubScreen::drawDoor() {
    const ofVec2f size = doorSize();
    const ofVec3f a = anchors[hubDoorEntry];
    // Over the door's picture, which the hub's still picture holds.
    if (doorGlowShows()) {
        masjedDar0.bind();
        for (int i = 0; i < doorGlowCopies; ++i) {
            const int alpha = doorGlowCopyAlpha(i, doorGlow);
            if (alpha == 0) continue;  // a copy of no alpha shows nothing
            const float k = doorGlowCopyScale(i, doorGlow);
            ofSetColor(255, 255, 255, alpha);
            drawFacadeQuad(a.x, a.y, a.z, size.x * k, size.y * k, 1, 1, 0);
        }
        masjedDar0.unbind();
    }
    if (doorHovered && sceneAlpha > 0) {
        masjedDar.bind();
        ofSetColor(255, 255, 255, kit::clampChannel(sceneAlpha));
        drawFacadeQuad(a.x, a.y, a.z, size.x, size.y, 1, 1, 0);
        masjedDar.unbind();
    }
}
