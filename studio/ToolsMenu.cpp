#include "studio/ToolsMenu.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/DrawHelper.h"
#include "core/ImageBank.h"
#include "core/InputState.h"
#include "core/Progress.h"
#include "core/ShellVignette.h"
#include "studio/Tool.h"

ToolsMenu toolsMenu;

namespace {
const ofColor menuBackground(200, 200, 0, 255);
constexpr float tileRepeats = 30;
constexpr float frameWidthShare = 1.2f * 0.9f, frameHeightShare = 0.9f * 0.9f;  // of H
constexpr float titleHeightShare = 0.3f;                                          // of H
constexpr int lockedGrey = 155;
constexpr float hoverBackingScale = 1.2f;
constexpr float iconScale = 0.65f;
constexpr float diamondTurn = 45;

void quadOf(ofImage& picture, float x, float y, float w, float h, float texU, float texV, float angle) {
    picture.bind();
    DrawHelper::drawRotatedQuad(x, y, w, h, texU, texV, angle);
    picture.unbind();
}
}  // namespace

void ToolsMenu::setup() {
    windowWidth = ofGetWidth();
    windowHeight = ofGetHeight();
    ofDisableArbTex();
    for (int n = 1; n <= studioToolCount; ++n) icons[n - 1].loadImage("NK" + std::to_string(n) + ".png");
    ofEnableArbTex();
}

void ToolsMenu::update() {
    const float dt = float(ofGetLastFrameTime());
    if (fadeDelay > 0) {
        fadeDelay -= introRate * dt;  // may end below 0
    } else if (fadeAlpha < 255) {
        fadeDelay = 0;
        fadeAlpha += introRate * dt;  // may pass 255 for a frame
    } else {
        fadeAlpha = 255;
    }
    // A press on an open button once the buttons are more than half visible chooses its tool,
    // which the shell serves in its next update.
    if (!getInputState().leftDown || fadeAlpha <= pressableAlpha) return;
    const float size = buttonSizeShare * float(windowHeight);
    for (int n = 1; n <= studioToolCount; ++n) {
        const ofVec2f c = buttonCentre(n);
        if (hoveredOver(n, c.x, c.y, size)) chosenTool = n;
    }
}

ofVec2f ToolsMenu::buttonCentre(int tool) const {
    const float W = float(windowWidth), H = float(windowHeight);
    const int row = (tool - 1) / 3, column = (tool - 1) % 3;
    const float firstRow = H * 0.5f - H * rowStepShare * 0.5f;
    return ofVec2f(W / 2 + float(column - 1) * columnStepShare * H, firstRow + float(row) * rowStepShare * H);
}

void ToolsMenu::drawBack() {
    const float W = float(windowWidth), H = float(windowHeight);
    ImageBank& images = getImageBank();
    ofBackground(menuBackground.r, menuBackground.g, menuBackground.b, menuBackground.a);
    ofSetColor(255);
    quadOf(images.bg2, W / 2, W / 2, W, W, tileRepeats, tileRepeats, 0);
    quadOf(images.negarKhane, W / 2, H / 2, H * frameWidthShare, H * frameHeightShare, 1, 1, 0);
}

void ToolsMenu::paintBackLayer() {
    drawBack();
    // The vignette is clear where the title and the buttons are: under them or over them, the
    // same picture.
    ShellVignette::draw(ShellVignette::toolsMenuAlpha, float(windowWidth), float(windowHeight));
}

ToolsMenu::BackKey ToolsMenu::backKey() const {
    ImageBank& images = getImageBank();
    return BackKey{images.bg2.getTextureReference().getTextureID(),
                   images.negarKhane.getTextureReference().getTextureID(),
                   images.innerShadow.getTextureReference().getTextureID()};
}

bool ToolsMenu::hoveredOver(int tool, float x, float y, float size) const {
    if (isLocked(tool, getProgress().stage)) return false;
    const InputState& in = getInputState();
    const float dx = in.mouseX - x, dy = in.mouseY - y;
    return dx * dx + dy * dy <= (size / 2) * (size / 2);
}

ToolsMenu::Look ToolsMenu::look() const {
    Look l{windowWidth, windowHeight, std::max(int(std::min(fadeDelay, 255.f)), 0), int(fadeAlpha), getProgress().stage, 0u,
           drawRecordingInstalled()};
    const float size = buttonSizeShare * float(windowHeight);
    for (int n = 1; n <= studioToolCount; ++n) {
        const ofVec2f c = buttonCentre(n);
        if (hoveredOver(n, c.x, c.y, size)) l.hovered |= 1u << n;
    }
    return l;
}

FrameChange ToolsMenu::frameChange() const {
    const Look now = look();
    if (!drawn.holdsApartFrom(now, &Look::hovered) || now.recorded || !backLayer.holds(backKey()))
        return FrameChange::everything();
    FrameChange change = FrameChange::nothing();
    // A hovered button's backing: a turned square, reaching half its diagonal from the centre.
    const float reach = hoverBackingScale * buttonSizeShare * float(windowHeight) * float(M_SQRT1_2);
    for (int n = 1; n <= studioToolCount; ++n) {
        if (((now.hovered ^ drawn.key.hovered) & (1u << n)) == 0) continue;
        const ofVec2f c = buttonCentre(n);
        change.add(c.x - reach, c.y - reach, c.x + reach, c.y + reach);
    }
    return change;
}

void ToolsMenu::releasePictures() {
    backLayer.release();
    Tool::releaseSharedPictures();
}

void ToolsMenu::draw() {
    const float W = float(windowWidth), H = float(windowHeight);
    ImageBank& images = getImageBank();
    drawn.made(look());
    // The background stands still: one opaque picture, which holds the shell's vignette too. A
    // recorded draw records the background instead, and the shell lays the vignette over it.
    const BackKey key = backKey();
    if (drawRecordingInstalled()) {
        drawBack();
    } else {
        if (backLayer.stale(key, windowWidth, windowHeight)) {
            backLayer.begin();
            paintBackLayer();
            backLayer.end(key);
        }
        backLayer.show();
    }

    // A negative delay draws nothing; a missing title picture has no shape to draw.
    ofImage& title = images.negarKhaneIcon;
    if (title.getHeight() > 0 && int(std::min(fadeDelay, 255.f)) > 0) {
        ofSetColor(255, 255, 255, float(int(std::min(fadeDelay, 255.f))));
        const float h = titleHeightShare * H;
        quadOf(title, W / 2, H / 2, h * (title.getWidth() / title.getHeight()), h, 1, 1, 0);
    }

    const int stage = getProgress().stage;
    for (int n = 1; n <= studioToolCount; ++n) {
        ofVec2f c = buttonCentre(n);
        drawToolButton(c.x, c.y, buttonSizeShare * H, n, isLocked(n, stage));
    }
}

// The background picture holds it, but in a recorded draw, which records the background alone.
bool ToolsMenu::paintsShellVignette() const { return !drawRecordingInstalled(); }

bool ToolsMenu::coversWindow() const {
    return windowWidth == ofGetWidth() && windowHeight == ofGetHeight() && windowWidth > 0 && windowHeight > 0 &&
           !drawRecordingInstalled();
}

void ToolsMenu::drawToolButton(float x, float y, float size, int tool, bool locked) {
    const float A = float(int(fadeAlpha));
    // Before the buttons fade in they show nothing.
    if (A <= 0) return;
    ofImage& box = getImageBank().levelBox;
    box.bind();
    if (locked) {
        ofSetColor(lockedGrey, lockedGrey, lockedGrey, A);
        DrawHelper::drawRotatedQuad(x, y, size, size, 1, 1, diamondTurn);
    } else {
        if (hoveredOver(tool, x, y, size)) {
            ofSetColor(lockedGrey, lockedGrey, lockedGrey, A);
            const float backing = hoverBackingScale * size;
            DrawHelper::drawRotatedQuad(x, y, backing, backing, 1, 1, diamondTurn);
        }
        ofSetColor(255, 255, 255, A);
        DrawHelper::drawRotatedQuad(x, y, size, size, 1, 1, diamondTurn);
    }
    box.unbind();
    ofSetColor(255, 255, 255, float(int(A * 0.5f)));
    quadOf(icons[tool - 1], x, y, iconScale * size, iconScale * size, 1, 1, 0);
}
