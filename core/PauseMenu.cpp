/*
 * Runs the in-game menu as a fade with four buttons and an options panel on top. Escape flips the
 * open state, update moves the fade towards it and hands the pointer to either the panel or the
 * buttons, and draw paints the values update left behind. Draw also stores a snapshot of what it
 * painted; frameChange compares that with the current state to find which parts of the window need
 * repainting, so it has to be asked after update and before the next draw.
 */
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
// From 0 the fade reaches 1 in about a third of a second; from 1 it takes half a second to run
// out.
constexpr double openRate = 3, closeRate = 2;  // opacity per second
// Bounds what one long frame can add. A 10-second frame would lift the fade from 0 to 30, and
// closing at 2 per second would then show no change for over 14 seconds; pulled back to 1.5, it
// starts to show after a quarter of a second.
constexpr float overshootLimit = 2, overshootReset = 1.5f;
constexpr double facadeAspect = 1.7777778;
constexpr double buttonSpacing = 0.07;
constexpr double buttonHalfWidth = 0.12, buttonHalfHeight = 0.02;
constexpr double hoverScale = 2.05, restScale = 2;
const ofColor hoverTint(100, 200, 250);
constexpr double pointerSize = 0.03, pointerDotRadius = 0.005;
constexpr int pointerDotSegments = 10;
constexpr float pointerDotGrey = 70;

// The buttons from the top, by their rows of spacing from the window's middle.
struct MenuButton {
    int image;
    int row;
};
constexpr MenuButton menuButtons[] = {
    {PauseButton::Resume, -1}, {PauseButton::Leave, 0}, {PauseButton::Options, 1}, {PauseButton::Exit, 2}};

float buttonY(const MenuButton& button, float H) { return H / 2 + float(button.row) * float(buttonSpacing * H); }

// Indexed by a button's image number; the null entry has no file, so setup leaves that slot
// unloaded.
const char* const buttonFiles[5] = {"InGameMenu/1.png", "InGameMenu/2.png", nullptr, "InGameMenu/4.png",
                                    "InGameMenu/5.png"};

void drawBackdrop(float W, float H, float f) {
    // The sine eases the movement out: quick at first, slowing as the fade nears 1.
    const double s = std::sin(f * M_PI / 2);
    ofImage& facade = getImageBank().masjedLayer0;
    ofSetColor(255, 255, 255, float(int(s * 255)));
    facade.bind();
    DrawHelper::drawQuad(W / 2, H / 2, float(H * facadeAspect), H, 1, 1);
    facade.unbind();
    // Two curtains close in from the sides, leaving a gap of H/2 around the buttons when open.
    ofSetColor(0, 0, 0, 255);
    // How far each curtain's inner edge has come in from its side. At 1920 x 1080 and full fade it
    // is 960 - 270 = 690, so the edges stand at 690 and 1230, 540 apart. That gap lies within the
    // facade's width, so together they cover the window.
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
    // Textures made with this switch off take coordinates from 0 to 1. It is put back after
    // loading, so images loaded elsewhere keep the mode they expect.
    ofDisableArbTex();
    for (int i = 0; i < 5; ++i)
        if (buttonFiles[i]) buttonImages[i].loadImage(buttonFiles[i]);
    if (arbTexWasOn) ofEnableArbTex();
    visible = false;
    coversScene = false;
    leaveRequested = false;
    fade = 0;
    shownFade = 0;
    shownPart = Part::Nothing;
    hoveredButton = -1;
    open = false;
    optionsOpen = false;
    getOptionsPanel().setup();
}

void PauseMenu::update() {
    width = ofGetWidth();
    height = ofGetHeight();
    // Taken before visible is recomputed, so it lags one update behind: the scene counts as
    // covered only after a frame whose shown fade passed the threshold.
    coversScene = visible;
    // Read before this frame's step, so draw shows the fade as it stood when update began, capped
    // at 1 although the running value may exceed it.
    shownFade = std::min(fade, 1.0f);
    visible = shownFade > visibleAbove;
    // Disabling only drops the open state; the fade then runs down through the closing branch
    // below, so the menu fades out instead of vanishing.
    if (disabled) {
        open = false;
        // Options opened while the menu was still fading in go with it: nothing would close
        // them otherwise.
        if (optionsOpen) {
            getOptionsPanel().open = false;
            optionsOpen = false;
        }
    }

    const double dt = ofGetLastFrameTime();
    if (open) {
        if (fade < 1) fade = float(fade + openRate * dt);
        if (fade > overshootLimit) fade = overshootReset;
    } else if (fade > 0) {
        fade = float(fade - closeRate * dt);
    }

    const InputState& input = getInputState();
    if (!input.leftDown) clickTaken = false;
    hoveredButton = -1;
    // Tested before the open state, which stays true under the panel: the backdrop holds and the
    // buttons can be neither hovered nor clicked.
    if (optionsOpen) {
        shownPart = Part::Options;
        OptionsPanel& options = getOptionsPanel();
        options.updateInPauseMenu();
        // The panel can close itself; the buttons return at the next update, as this frame still
        // shows the panel.
        if (!options.open) optionsOpen = false;
    } else if (open) {
        shownPart = Part::Buttons;
        for (const MenuButton& button : menuButtons)
            if (buttonHovered(float(width) / 2, buttonY(button, float(height)))) hoveredButton = button.image;
        // Fires on the release over the button, once per release.
        if (hoveredButton >= 0 && prevLeftDown && !input.leftDown && !clickTaken) {
            clickTaken = true;
            serve(hoveredButton);
        }
    } else {
        shownPart = Part::Nothing;
    }
    // Recorded whichever part is showing, so a release that happened over the options panel is not
    // taken for a new one once the buttons are back.
    prevLeftDown = input.leftDown;
    // The options panel's box switches full screen, which resizes the window at once.
    width = ofGetWidth();
    height = ofGetHeight();
}

void PauseMenu::serve(int button) {
    switch (button) {
        case PauseButton::Resume: open = false; break;
        case PauseButton::Leave:
            open = false;
            // Leaving is only requested here; update never lowers the flag again.
            leaveRequested = true;
            break;
        case PauseButton::Options:
            getOptionsPanel().open = true;
            optionsOpen = true;
            break;
        case PauseButton::Exit: kit::exitProgram(0);
    }
}

void PauseMenu::draw() {
    drawn.made(look());
    const float W = float(width), H = float(height);
    if (shownFade > 0) drawBackdrop(W, H, shownFade);
    // The buttons show at once, over the scene in the frame Escape opens the menu.
    if (shownPart == Part::Options) {
        getOptionsPanel().drawInPauseMenu();
    } else if (shownPart == Part::Buttons) {
        ofSetColor(255, 255, 255, 255);
        for (const MenuButton& button : menuButtons) drawButton(W / 2, buttonY(button, H), button.image);
    }
    // Closed, its alpha is 0 and the pointer would leave the window as it is.
    if (shownFade > 0) drawPointer(H, shownFade);
}

// Gathers what the picture depends on. Anything new that draw comes to depend on belongs here too,
// or frameChange would miss its changes and leave stale pixels.
PauseMenu::Look PauseMenu::look() const {
    const InputState& input = getInputState();
    Look l;
    l.width = width;
    l.height = height;
    l.fade = shownFade;
    l.coversScene = coversScene;
    l.part = shownPart;
    l.hovered = hoveredButton;
    l.pointerX = input.mouseX;
    l.pointerY = input.mouseY;
    if (shownPart == Part::Options) l.panel = getOptionsPanel().lookInPauseMenu();
    return l;
}

FrameChange PauseMenu::frameChange() const {
    const Look next = look();
    if (!drawn.valid) return FrameChange::everything();
    const Look& last = drawn.key;
    // A closed menu paints nothing, so pointer moves and a fade resting slightly below 0 must not
    // count as changes.
    const auto closed = [](const Look& l) { return l.fade <= 0 && l.part == Part::Nothing; };
    if (closed(last) && closed(next)) return FrameChange::nothing();
    // Only an opaque menu over a scene left undrawn, at rest in all but these, keeps the window.
    if (next.fade < 1 || !next.coversScene ||
        !drawn.holdsApartFrom(next, &Look::hovered, &Look::pointerX, &Look::pointerY, &Look::panel))
        return FrameChange::everything();
    FrameChange change = FrameChange::nothing();
    if (last.hovered != next.hovered) {
        // Both buttons change, one losing its tint and enlargement and the other gaining them; -1,
        // for no button, adds nothing.
        change.add(buttonReach(last.hovered));
        change.add(buttonReach(next.hovered));
    }
    if (last.pointerX != next.pointerX || last.pointerY != next.pointerY) {
        // The picture's half size also covers the dot: 16.2 against a radius of 5.4 at a height of
        // 1080. The old place is added as well as the new, so the pointer is wiped where it was.
        const float half = float(pointerSize * height / 2);
        for (const Look* l : {&last, &next})
            change.add(l->pointerX - half, l->pointerY - half, l->pointerX + half, l->pointerY + half);
    }
    if (next.part == Part::Options && !(last.panel == next.panel))
        change.add(getOptionsPanel().changeInPauseMenu(last.panel, next.panel));
    return change;
}

// Where a button's picture can reach, hovered or not; nothing for none.
FrameChange PauseMenu::buttonReach(int button) const {
    const float H = float(height);
    // Truncated exactly as in drawButton, so the box fits the picture. At a height of 1080, bw is
    // 129 and the enlarged half width about 132.2.
    const int bw = int(buttonHalfWidth * H), bh = int(buttonHalfHeight * H);
    const float halfW = float(hoverScale * bw / 2), halfH = float(hoverScale * bh / 2);
    for (const MenuButton& b : menuButtons) {
        if (b.image != button) continue;
        const float x = float(width) / 2, y = buttonY(b, H);
        return FrameChange::box(x - halfW, y - halfH, x + halfW, y + halfH);
    }
    return FrameChange::nothing();
}

bool PauseMenu::buttonHovered(float x, float y) const {
    const float H = float(height);
    const int bw = int(buttonHalfWidth * H), bh = int(buttonHalfHeight * H);
    const InputState& input = getInputState();
    // The hit area is the picture at rest, since 2 x bw drawn is bw to each side. Rows are 0.07 of
    // the height apart and buttons about 0.04 tall, so at most one is hovered.
    return std::abs(input.mouseX - x) < bw && std::abs(input.mouseY - y) < bh && open;
}

void PauseMenu::drawButton(float x, float y, int image) {
    const float H = float(height);
    const int bw = int(buttonHalfWidth * H), bh = int(buttonHalfHeight * H);
    ofImage& picture = buttonImages[std::clamp(image, 0, 4)];
    const bool hovered = image == hoveredButton;
    if (hovered)
        ofSetColor(hoverTint);
    else
        ofSetColor(255, 255, 255, 255);
    const double scale = hovered ? hoverScale : restScale;
    picture.bind();
    DrawHelper::drawQuad(x, y, float(scale * bw), float(scale * bh), 1, 1);
    picture.unbind();
}

void PauseMenu::handleEscape() {
    const InputState& input = getInputState();
    // Acts on the press alone, so holding the key does not toggle repeatedly. With the options up,
    // the first press closes just the panel and a second closes the menu.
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
