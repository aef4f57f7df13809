#include "screens/TitleMenu.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

#include "core/Angles.h"
#include "core/DrawHelper.h"
#include "core/ImageBank.h"
#include "core/InputState.h"
#include "core/OptionsPanel.h"
#include "core/Progress.h"
#include "core/SoundBank.h"

TitleMenu titleMenu;

namespace {

struct ButtonRow {
    const char* file;
    int step;      // centre at H/2 + step x 0.0285H
    float spread;  // how far out the arrows sit, in half widths
};
// In drawing order, by TitleButton.
constexpr ButtonRow buttonRows[TitleButton::Count] = {
    {"Menu/Continue.png", -3, 1.0f},
    {"Menu/NewGame.png", -1, 1.2f},
    {"Menu/Options.png", 1, 0.8f},
    {"Menu/Exit.png", 3, 0.5f},
};
constexpr float buttonStep = 0.0285f;
constexpr double buttonW = 0.16, buttonH = 0.04;
constexpr int inertAlpha = 100;  // Continue before any game was started
constexpr float arrowRadius = 0.004f;  // of W

// The turning centre: two ornaments and a ring of petals between them.
constexpr float ornamentSize = 0.9f;
constexpr int petalCount = 70;
constexpr float petalRadius = 0.39f, petalW = 0.055f, petalH = 0.11f;
constexpr float phaseRate = 0.0015f;
// The ring turns a few pixels a second at the petals' tips, a small fraction of a pixel a frame:
// it is drawn held at a turn until its tips have moved this far, so that the frames between leave
// it as it stands and change only the strips.
constexpr float ringLagPixels = 0.25f;
constexpr float petalTipRadius = petalRadius + petalH / 2;  // of H, the farthest the ring reaches
// Strips sliding along the bottom: the first four mirrored.
constexpr int stripCount = 7, mirroredStrips = 4;
constexpr float stripY = 0.91f, stripW = 1.7f, stripH = 0.34f;

// The title's timeline.
constexpr float titleFadeIn = 350, titleFadeOut = 200, titlePeak = 500;
constexpr float titleHoldUntilClock = 4;
constexpr float titleW = 0.6f, titleH = 0.06f;
constexpr float doorSpeed = 0.25f, newGameDoorSpeed = 0.8f;  // of H per second

// The New Game hand-over.
constexpr float newGameRate = 1.1f, glowGlide = 5;
constexpr float barHeight = 0.22f;

// The doors' edges are drawn with multisampling: pixels this far out of the gap still get
// their layers.
constexpr float gapMargin = 2;

// The pointer's glow.
constexpr float glowHalo = 0.013f, glowRing = 0.01f, glowCore = 0.005f, glowSparkle = 0.027f;
constexpr int glowSegments = 20;
constexpr float glowReach = std::max(glowHalo, glowSparkle / 2);  // of H, from the pointer

float frac(float v) { return v - std::floor(v); }

// A menu button's centre in a window of width x height.
ofVec2f buttonCentre(int kind, int width, int height) {
    const float H = float(height);
    return {float(width / 2), H / 2 + float(buttonRows[kind].step) * buttonStep * H};
}

bool glowOverButton(float x, float y, float glowX, float glowY, int height) {
    const double w = buttonW * height, h = buttonH * height;
    return x - w / 2 < glowX && glowX < x + w / 2 && y - h / 2 < glowY && glowY < y + h / 2;
}

// The whole pixels of the doors' gap when it can open `reach` from the window's middle.
struct GapPixels {
    int left, top, right, bottom;
};
GapPixels gapPixels(float reach, int width, int height) {
    const float W = float(width), H = float(height);
    return {std::max(0, int(std::floor(W / 2 - reach))), std::max(0, int(std::floor(H / 2 - reach))),
            std::min(width, int(std::ceil(W / 2 + reach))), std::min(height, int(std::ceil(H / 2 + reach)))};
}

float sinDegrees(float a) { return float(std::sin(double(degreesToRadians(a)))); }
float cosDegrees(float a) { return float(std::cos(double(degreesToRadians(a)))); }

void quad(ofImage& image, float x, float y, float w, float h, float angle = 0) {
    image.bind();
    DrawHelper::drawRotatedQuad(x, y, w, h, 1, 1, angle);
    image.unbind();
}

void loadFlat(ofImage& image, const char* file) { image.loadImage(file); }

// A square of side `side` turned 45 degrees contains the box when the box's nearest point lies
// within the diamond's half diagonal, in the diamond's own (city-block) distance.
bool diamondMeetsBox(float cx, float cy, float side, float x, float y, float halfW, float halfH) {
    const float dx = std::max(0.0f, std::fabs(cx - x) - halfW);
    const float dy = std::max(0.0f, std::fabs(cy - y) - halfH);
    return dx + dy < side * float(std::sqrt(0.5));
}

// Whether any door panel, the doors standing `d` apart from the middle of a window of
// width x height, still covers part of the box centred at (x, y).
bool doorsCoverBox(int width, int height, float d, float x, float y, float halfW, float halfH) {
    const float W = float(width), H = float(height);
    const float W2 = float(width / 2), H2 = float(height / 2);
    const float side = H / 2;
    return x - halfW < W / 2 - d || x + halfW > W / 2 + d ||  // the left and right rectangles
           y - halfH < H / 2 - d || y + halfH > H / 2 + d ||  // the top and bottom rectangles
           diamondMeetsBox(W2 - d, H2, side, x, y, halfW, halfH) ||
           diamondMeetsBox(W2 + d, H2, side, x, y, halfW, halfH) ||
           diamondMeetsBox(W2, H2 - d, side, x, y, halfW, halfH) ||
           diamondMeetsBox(W2, H2 + d, side, x, y, halfW, halfH);
}

}  // namespace

void TitleMenu::loadPictures() {
    const bool arbTexWasOn = kit::usingArbTex();
    ofDisableArbTex();
    for (int k = 0; k < TitleButton::Count; ++k) loadFlat(buttonImages[k], buttonRows[k].file);
    loadFlat(titleImage, "inthenameofgod.png");
    loadFlat(ornament, "MainMenu.png");
    ornamentOverlay.load("MainMenu3.png");
    strips[0].load("kardMenu1.png");
    strips[1].load("kardMenu2.png");
    if (arbTexWasOn) ofEnableArbTex();
    picturesReleased = false;
}

void TitleMenu::releasePictures() {
    backdrop.release();
    for (ofImage& image : buttonImages) image.clear();
    titleImage.clear();
    ornament.clear();
    ornamentOverlay.image.clear();
    strips[0].image.clear();
    strips[1].image.clear();
    picturesReleased = true;
}

void TitleMenu::setup() {
    width = ofGetWidth();
    height = ofGetHeight();
    choice = TitleChoice::None;
    clock = 0;
    titleAlpha = titleAlphaStart;

    loadPictures();
    titleShader.load("shaders/bism.vert", "shaders/bism.frag");

    // Phase first, then speed, for each in turn.
    for (int i = 0; i < phaseCount; ++i) {
        phase[i] = float(std::rand() % 100) / 100;
        phaseSpeed[i] = float(std::rand() % 90) / 70 + 0.1f;
    }
}

void TitleMenu::update() {
    if (picturesReleased) loadPictures();
    width = ofGetWidth();
    height = ofGetHeight();
    const double frameTime = ofGetLastFrameTime();
    const float dt = float(frameTime), H = float(height);
    clock += frameTime >= longFrame ? longFrameStep : float(clockRate * frameTime);
    gapReach = doorGapReach(dt, H);
    ringPhase = heldRingPhase(phase[0], H);
    panelShown = optionsOpen != 0;
    // The buttons meet the glow where the last frame left it; the glow then follows the pointer.
    arrows = panelShown ? 0 : buttonsUnderGlow();
    if (panelShown) {
        pressedButton = -1;
        if (getOptionsPanel().updateInTitleMenu()) optionsOpen = 0;
    } else {
        serveButtons();
    }
    for (int i = 0; i < phaseCount; ++i) phase[i] += phaseRate * phaseSpeed[i] * dt;
    if (newGameChosen) {
        advanceNewGame(dt);
    } else {
        const InputState& input = getInputState();
        glowX = input.mouseX;
        glowY = input.mouseY;
    }
    advanceTitleAndDoors(dt);
    // The options panel's box switches full screen, which resizes the window at once.
    width = ofGetWidth();
    height = ofGetHeight();
    backdropShown = backdropKey();
}

void TitleMenu::draw() {
    drawn.made(look());
    const float W = float(width), H = float(height);
    const bool withinDoorGap = drawn.key.withinDoorGap;
    // Once the doors are open the backdrop covers the whole window: a clear under it would be
    // written over at once.
    if (withinDoorGap) ofBackground(0, 255);
    paintBackdropIfStale();
    // Until the doors have slid past the window's edges only the gap between them shows, and
    // the black they would paint over the rest is already there: the layers under them and the
    // doors themselves are drawn only in the gap, as wide as the doors can open in this frame.
    std::optional<kit::ScissorBox> doorGap;
    Shown shown{0, 0, W, H};
    if (withinDoorGap) {
        const GapPixels gap = gapPixels(gapReach, width, height);
        doorGap.emplace(gap.left, gap.top, gap.right - gap.left, gap.bottom - gap.top);
        // A pixel more all round: the box lets some samples just outside an edge through.
        shown = {float(gap.left - 1), float(gap.top - 1), float(gap.right + 1), float(gap.bottom + 1)};
    }
    drawBackdrop(withinDoorGap);
    ImageBank& bank = getImageBank();
    {
        // The petals, the turning ornament and the strips are mostly clear: only their visible
        // texels reach the window.
        kit::SkipTransparent clear;
        bank.t.bind();
        {
            DrawBatch petals;
            for (int i = 0; i < petalCount; ++i) {
                const float a = float(i) * 360.0f / petalCount - 360 * ringPhase;
                DrawHelper::drawRotatedQuad(W / 2 + petalRadius * H * sinDegrees(a),
                                            H / 2 - petalRadius * H * cosDegrees(a), petalW * H, petalH * H, 1, 1, a);
            }
        }
        bank.t.unbind();
        drawTurningOrnament();
    }

    if (panelShown)
        getOptionsPanel().drawInTitleMenu();
    else
        drawMenuButtons();

    drawStrips(shown);

    // The New Game fade, which shows nothing until it has begun.
    const int fadeAlpha = int(backgroundFade * 255);
    if (fadeAlpha > 0) {
        ofSetColor(255, 255, 255, float(fadeAlpha));
        quad(bank.bg, W / 2, H / 2, W, H);
    }

    ofSetColor(255, 255, 255, 20);
    DrawHelper::drawDisc3D(glowX, glowY, 0, glowHalo * H, glowSegments, 0, 0, 1, 0);
    ofSetColor(80, 150, 250, 255);
    DrawHelper::drawDisc3D(glowX, glowY, 0, glowRing * H, glowSegments, 0, 0, 1, 0);
    ofSetColor(255);
    DrawHelper::drawDisc3D(glowX, glowY, 0, glowCore * H, glowSegments, 0, 0, 1, 0);
    quad(bank.davat3, glowX, glowY, glowSparkle * H, glowSparkle * H);

    // Doors slid past the window's edges, a clear title and flat bars would draw nothing.
    if (doorsCoverWindow(doorOffset)) drawDoors();
    doorGap.reset();
    drawTitle();

    ofSetColor(0, 0, 0, 255);
    if (barFactor > 0) {
        DrawHelper::drawQuad(W / 2, 0, W, barHeight * H * barFactor, 1, 1);
        DrawHelper::drawQuad(W / 2, H, W, barHeight * H * barFactor, 1, 1);
    }
}

float TitleMenu::heldRingPhase(float phase, float H) {
    // A whole phase turns the petals once round.
    const double step = double(ringLagPixels) / (2 * double(pi) * double(petalTipRadius) * double(H));
    if (!(step > 0) || !std::isfinite(phase)) return phase;
    return float(std::floor(double(phase) / step) * step);
}

TitleMenu::Look TitleMenu::look() const {
    Look l;
    l.width = width;
    l.height = height;
    l.ringPhase = ringPhase;
    l.withinDoorGap = doorsLimitDrawing(gapReach, float(width), float(height));
    l.continueLive = getProgress().stage >= 1;
    l.panelShown = panelShown;
    l.newGameChosen = newGameChosen;
    l.doorOffset = doorOffset;
    l.titleAlpha = drawnTitleAlpha();
    l.arrows = arrows;
    l.glowX = glowX;
    l.glowY = glowY;
    return l;
}

FrameChange TitleMenu::frameChange() const {
    const Look next = look();
    const float W = float(next.width), H = float(next.height);
    // Another window, a turn of the ring, the doors beginning or ending to limit drawing, the
    // options, the New Game hand-over spread over the window, as does a backdrop made again.
    if (!drawn.holdsApartFrom(next, &Look::doorOffset, &Look::titleAlpha, &Look::arrows, &Look::glowX, &Look::glowY) ||
        W <= 0 || H <= 0 || next.panelShown || next.newGameChosen ||
        (!backdrop.drawnDirectly && !backdrop.holds(backdropShown)))
        return FrameChange::everything();

    // The title as it was and as it will be, over the doors or not; its program moves it on with
    // the clock.
    const FrameChange title = next.titleAlpha > 0 || drawn.key.titleAlpha > 0
                                  ? FrameChange::box(W / 2 - titleW * H / 2, H / 2 - titleH * H / 2,
                                                     W / 2 + titleW * H / 2, H / 2 + titleH * H / 2)
                                  : FrameChange::nothing();
    if (next.withinDoorGap) {
        // Outside the gap the doors keep the window black, as they did while they stood closer.
        if (next.doorOffset < drawn.key.doorOffset) return FrameChange::everything();
        const GapPixels gap = gapPixels(gapReach, next.width, next.height);
        FrameChange change = FrameChange::box(float(gap.left), float(gap.top), float(gap.right), float(gap.bottom));
        change.add(title);
        return change;
    }
    // The doors sliding off the window's edges, in the last frame or this one.
    if (doorsCoverWindow(drawn.key.doorOffset) || doorsCoverWindow(next.doorOffset)) return FrameChange::everything();

    FrameChange change = FrameChange::box(0, (stripY - stripH / 2) * H, W, H);
    change.add(title);
    if (next.glowX != drawn.key.glowX || next.glowY != drawn.key.glowY) {
        const float r = glowReach * H;
        change.add(drawn.key.glowX - r, drawn.key.glowY - r, drawn.key.glowX + r, drawn.key.glowY + r);
        change.add(next.glowX - r, next.glowY - r, next.glowX + r, next.glowY + r);
    }
    for (int kind = 0; kind < TitleButton::Count; ++kind) {
        if (((next.arrows ^ drawn.key.arrows) & (1u << kind)) == 0) continue;
        const ofVec2f c = buttonCentre(kind, next.width, next.height);
        const float arrowR = arrowRadius * W;
        const float halfW = std::max(float(buttonW) * H / 2, float(buttonW) * H / 2 * buttonRows[kind].spread + arrowR);
        const float halfH = std::max(float(buttonH) * H / 2, arrowR);
        change.add(c.x - halfW, c.y - halfH, c.x + halfW, c.y + halfH);
    }
    return change;
}

bool TitleMenu::coversWindow() const {
    const float W = float(width), H = float(height);
    return W > 0 && H > 0 && !doorsLimitDrawing(gapReach, W, H);
}

float TitleMenu::doorGapReach(float dt, float H) const {
    return doorOffset + (doorSpeed + newGameDoorSpeed) * H * dt + gapMargin;
}

bool TitleMenu::doorsLimitDrawing(float reach, float W, float H) { return reach < W / 2 || reach < H / 2; }

// Painted whole, before the doors' gap limits drawing to the middle of the window.
void TitleMenu::paintBackdropIfStale() {
    if (!backdrop.drawnDirectly && backdrop.stale(backdropShown, width, height)) paintBackdrop(backdropShown);
}

TitleMenu::BackdropKey TitleMenu::backdropKey() {
    return {ofGetWidth(), ofGetHeight(), getImageBank().bg.getTextureReference().getTextureID(),
            ornament.getTextureReference().getTextureID()};
}

// A copy would cover the black outside the doors' gap, where the doors are not drawn.
void TitleMenu::drawBackdrop(bool withinDoorGap) {
    if (backdrop.drawnDirectly) {
        drawBackdropLayers();
        return;
    }
    ofSetColor(255);  // the layers over it are drawn white, as the quad leaves it
    if (!withinDoorGap && backdrop.buffer.window().copyOntoWindow()) return;
    kit::BlendingOff opaque;
    drawWindowPicture(backdrop.buffer.window());
}

// Over opaque black, as the window is cleared before it; white is left set.
void TitleMenu::drawBackdropLayers() {
    const float W = float(width), H = float(height);
    ofBackground(0, 255);
    ofSetColor(255);
    quad(getImageBank().bg, W / 2, H / 2, W, H);
    quad(ornament, W / 2, H / 2, ornamentSize * H, ornamentSize * H);
}

void TitleMenu::paintBackdrop(const BackdropKey& key) {
    backdrop.begin();
    drawBackdropLayers();
    backdrop.end(key);
}

unsigned TitleMenu::buttonsUnderGlow() const {
    unsigned under = 0;
    for (int kind = 0; kind < TitleButton::Count; ++kind) {
        if (kind == TitleButton::Continue && getProgress().stage < 1) continue;  // inert
        const ofVec2f c = buttonCentre(kind, width, height);
        if (glowOverButton(c.x, c.y, glowX, glowY, height)) under |= 1u << kind;
    }
    return under;
}

void TitleMenu::serveButtons() {
    const bool leftDown = getInputState().leftDown;
    const bool pressEdge = leftDown && !prevLeftDown;
    const bool releaseEdge = !leftDown && prevLeftDown;
    prevLeftDown = leftDown;
    if (pressEdge) pressedButton = -1;

    for (int kind = 0; kind < TitleButton::Count; ++kind) {
        if ((arrows & (1u << kind)) == 0) continue;
        const ofVec2f c = buttonCentre(kind, width, height);
        if (doorsCover(c.x, c.y, float(buttonW * height / 2), float(buttonH * height / 2))) continue;
        if (pressEdge) pressedButton = kind;
        if (!releaseEdge || pressedButton != kind) continue;
        switch (kind) {
            case TitleButton::Continue: choice = TitleChoice::Continue; break;
            case TitleButton::NewGame: newGameChosen = true; break;
            case TitleButton::Options: optionsOpen = 1; break;
            case TitleButton::Exit: kit::exitProgram(0);
        }
    }
    if (releaseEdge) pressedButton = -1;
}

void TitleMenu::drawMenuButtons() {
    for (int kind = 0; kind < TitleButton::Count; ++kind) {
        const ofVec2f c = buttonCentre(kind, width, height);
        if (kind == TitleButton::Continue && getProgress().stage < 1) {
            ofSetColor(255, 255, 255, inertAlpha);
            quad(buttonImages[kind], c.x, c.y, float(buttonW * height), float(buttonH * height));
            continue;
        }
        drawButton(c.x, c.y, kind, buttonRows[kind].spread);
    }
}

void TitleMenu::drawTurningOrnament() {
    const float W = float(width), H = float(height), side = ornamentSize * H, angle = -180 * ringPhase;
    ornamentOverlay.draw(PictureQuad::centred(W / 2, H / 2, side, side, angle));
}

void TitleMenu::drawStrips(const Shown& shown) {
    const float W = float(width), H = float(height);
    // The quad's edges where drawRotatedQuad puts them unturned.
    const float y = stripY * H, h = stripH * H, w = stripW * H;
    const float top = y - h / 2, bottom = y + h / 2;
    ofSetColor(255);
    if (bottom <= shown.top || top >= shown.bottom) return;  // under the closed doors
    // One at a time, in order: where two overlap, the later is blended over the earlier.
    for (int i = 0; i < stripCount; ++i) {
        const float x = 3 * W * (frac(2 * phase[i]) - 0.5f), signedW = i < mirroredStrips ? -w : w;
        if (x + w / 2 <= shown.left || x - w / 2 >= shown.right) continue;
        strips[i % 2].draw(PictureQuad::centred(x, y, signedW, h));
    }
}

bool TitleMenu::drawButton(float x, float y, int kind, float spread) {
    if (kind < 0 || kind >= TitleButton::Count) return false;
    const double w = buttonW * height, h = buttonH * height;
    ofSetColor(255);
    quad(buttonImages[kind], x, y, float(w), float(h));
    ofSetColor(200, 200);
    if ((arrows & (1u << kind)) == 0) return false;
    const float r = arrowRadius * float(width);
    DrawHelper::drawDisc3D(float(x - w / 2 * spread), y, 0, r, 3, 0, 0, 1, 60);
    DrawHelper::drawDisc3D(float(x + w / 2 * spread), y, 0, r, 3, 0, 0, 1, 0);
    return true;
}

bool TitleMenu::doorsCover(float x, float y, float halfW, float halfH) const {
    return doorsCoverBox(width, height, doorOffset, x, y, halfW, halfH);
}

bool TitleMenu::doorsCoverWindow(float offset) const {
    const float W = float(width), H = float(height);
    return doorsCoverBox(width, height, offset, W / 2, H / 2, W / 2, H / 2);
}

void TitleMenu::advanceTitleAndDoors(float dt) {
    if (!titleFading) {
        if (titleAlpha < titlePeak)
            titleAlpha += titleFadeIn * dt;
        else if (clock > titleHoldUntilClock)
            titleFading = true;
    } else if (titleAlpha > 0) {
        titleAlpha -= titleFadeOut * dt;
        if (titleAlpha <= 0) getSoundBank()[SoundSlot::TitleMusic].play();
    } else {
        const float H = float(height);
        doorOffset += doorSpeed * H * dt;
        if (newGameChosen) doorOffset += newGameDoorSpeed * H * dt;
    }
}

void TitleMenu::advanceNewGame(float dt) {
    if (backgroundFade < 1) backgroundFade += newGameRate * dt;
    if (barFactor < 1) barFactor = std::min(barFactor + newGameRate * dt, 1.0f);
    const float cx = float(width) / 2, cy = float(height) / 2;
    if (std::hypot(glowX - cx, glowY - cy) > 1) {
        glowX += glowGlide * dt * (cx - glowX);
        glowY += glowGlide * dt * (cy - glowY);
    }
    if (backgroundFade >= 1 && barFactor >= 1) {
        choice = TitleChoice::NewGame;
        glowX = cx;
        glowY = cy;
    }
}

void TitleMenu::drawDoors() {
    const float W = float(width), H = float(height);
    const float W2 = float(width / 2), H2 = float(height / 2);
    const float side = H / 2, d = doorOffset;
    // Each panel: a half-window rectangle, and a square turned to point into the middle.
    ofSetColor(0, 0, 0, 255);
    DrawHelper::drawQuad(3 * W / 4 + d, H / 2, W / 2, H, 1, 1);
    DrawHelper::drawRotatedQuad(W2 + d, H2, side, side, 1, 1, 45);
    DrawHelper::drawQuad(W / 4 - d, H / 2, W / 2, H, 1, 1);
    DrawHelper::drawRotatedQuad(W2 - d, H2, side, side, 1, 1, 45);
    DrawHelper::drawQuad(W / 2, H / 4 - d, W, H / 2, 1, 1);
    DrawHelper::drawRotatedQuad(W2, H2 - d, side, side, 1, 1, 45);
    DrawHelper::drawQuad(W / 2, 3 * H / 4 + d, W, H / 2, 1, 1);
    DrawHelper::drawRotatedQuad(W2, H2 + d, side, side, 1, 1, 45);
}

int TitleMenu::drawnTitleAlpha() const { return std::min(std::max(int(titleAlpha), 0), 255); }

void TitleMenu::drawTitle() {
    const float W = float(width), H = float(height);
    const int alpha = drawnTitleAlpha();
    if (alpha == 0) return;  // the program scales its alpha by the colour's: nothing would show
    titleShader.begin();
    titleShader.setUniform1f("t1", std::min(std::max(clock, 0.0f) / 4, 1.0f));
    titleShader.setUniform1f("t3", 1 - std::min(3 * std::max(clock - 5, 0.0f), 1.0f));
    ofSetColor(255, 255, 255, float(alpha));
    quad(titleImage, W / 2, H / 2, titleW * H, titleH * H);
    titleShader.end();
}
