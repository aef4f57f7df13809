#include "screens/SelectScreens.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/Angles.h"
#include "core/Chapters.h"
#include "core/DrawHelper.h"
#include "core/ImageBank.h"
#include "core/InputState.h"
#include "core/Progress.h"
#include "core/ShellVignette.h"
#include "core/SoundBank.h"

namespace {

// The completion animation stops acting once the opening reaches this; the hand-over to the hub
// happens on the frame it passes 1.
constexpr float openingDone = 1.001f;
constexpr float handOverOpening = 1;
constexpr float ornamentQuarterTurn = 90;  // the pieces stand at R sin(opening x 90 degrees)

// Level buttons, in units of the button size.
constexpr float hoverReaches[3] = {1.5f, 1.3f, 1.1f};
constexpr float outerReach = 1.1f, innerReach = 0.9f;
constexpr float restNumberSide = 0.8f, hoverNumberSide = 0.9f;
constexpr float picturePieceHeight = -0.9f;  // shown upside down, so the picture's top points outward
constexpr float picturePieceTurn = -45, squarePieceTurn = 180, diamondPieceStart = 225;
constexpr float pieceDirection = 45;  // piece k lies towards 45 + 90k degrees, the first to the lower right
constexpr float pieceStep = 90;
constexpr int pieceCount = 4;
constexpr int diamondSegments = 4;
constexpr double buttonShaderRate = 2 * 3.14159265358979323846 * 0.1;  // "t1": one cycle in 10 s
constexpr float markerBoostAfter = 0.1f, markerBoostRate = 1;  // the landing speeds up past 0.1
constexpr float markerLanded = 1;

// Chapter 1's octagon: offsets of levels 1 to 8 in units of H, the design's 0.1 and 0.15
// scaled by 0.95, and the order its buttons are drawn in.
constexpr float octagonOffsets[9][2] = {{0, 0},         {0.095f, -0.095f}, {0.1425f, 0},      {0.095f, 0.095f},
                                        {0, 0.1425f},   {-0.095f, 0.095f}, {-0.1425f, 0},     {-0.095f, -0.095f},
                                        {0, -0.1425f}};
constexpr int octagonOrder[8] = {8, 4, 6, 2, 3, 5, 1, 7};

// The cursor trail: half width (5 - 0.5 k) x 0.001 H for segment k; select 1 parks it here.
constexpr float trailHalfWidth = 0.005f, trailTaper = 0.0005f;
constexpr float trailParked = -100;

// A button's antialiased rim, in window pixels.
constexpr float buttonRimPixels = 2;

const SelectColour white{};
const float cos45 = float(std::cos(degreesToRadians(45)));

float sinDegrees(float degrees) { return float(std::sin(double(degreesToRadians(degrees)))); }
float cosDegrees(float degrees) { return float(std::cos(double(degreesToRadians(degrees)))); }

void drawSegment(ofVec2f a, ofVec2f b, float halfWidth) { DrawHelper::drawSegment(a.x, a.y, b.x, b.y, halfWidth); }

// A diamond: a square turned 45 degrees whose corners lie reach x size from the centre.
void drawDiamond(float x, float y, float size, float reach) {
    const float side = reach * size * 2 * cos45;
    DrawHelper::drawRotatedQuad(x, y, side, side, 1, 1, 45);
}

// Locked buttons draw their diamonds as four-segment discs.
void drawFlatDiamond(float x, float y, float size, float reach) {
    DrawHelper::drawDisc3D(x, y, 0, reach * size, diamondSegments, 0, 0, 1, 0);
}

void drawNumber(int level, float x, float y, float side) {
    ofImage& number = getImageBank().numbered[level];
    number.bind();
    DrawHelper::drawQuad(x, y, side, side, 1, 1);
    number.unbind();
}

// How far from the window's centre a screen's buttons draw, in units of H: the farthest button's
// centre, and the largest of its diamonds, its number and its pieces, resting or hovered. A
// landing marker is left out: nothing of the vignette is laid ahead while one flies.
float buttonsReach(const SelectLayout& L) {
    const SelectButtonPlaces& P = L.places;
    float centre = P.radius;
    if (P.ring == ButtonRing::Octagon)
        for (const auto& offset : octagonOffsets) centre = std::max(centre, std::hypot(offset[0], offset[1]));
    const SelectButtonStyle& S = L.style;
    float piece = 0;  // a piece's farthest corner from its own centre, in units of the size
    if (S.pieces == PieceKind::OwnPicture || S.pieces == PieceKind::BankPicture) {
        piece = std::hypot(1.0f, picturePieceHeight) / 2;
    } else {
        for (const PieceSquare* squares : {S.hoveredSquares, S.restSquares})
            for (int i = 0; i < 2; ++i)
                piece = std::max(piece, S.pieces == PieceKind::Diamonds ? squares[i].side : squares[i].side * cos45);
    }
    const float element = std::max({hoverReaches[0], outerReach, hoverNumberSide * cos45,
                                    std::max(S.hoveredPieceReach, S.restPieceReach) + piece});
    return centre + element * P.size;
}

}  // namespace

float selectButtonsReachPixels(float h) {
    float reach = 0;
    for (const SelectLayout& L : selectLayouts) reach = std::max(reach, buttonsReach(L));
    return reach * h + buttonRimPixels + 1;
}

SelectScreen selectScreens[selectScreenCount] = {
    {&selectLayouts[0]}, {&selectLayouts[1]}, {&selectLayouts[2]},
    {&selectLayouts[3]}, {&selectLayouts[4]}, {&selectLayouts[5]},
};

SelectScreen& selectScreenOf(int chapter) { return selectScreens[chapter - 1]; }

void SelectScreen::setup() {
    const SelectLayout& L = *layout;
    width = ofGetWidth();
    height = ofGetHeight();
    if (L.trailStartsOffScreen)
        for (ofVec2f& p : trail) p = {trailParked, trailParked};
    opening = chapterComplete() ? L.openingFinished : L.openingStart;
    selected = SelectResult::None;
    if (L.delaysInput) inputDelay = 0;
    markerTimer = 0;
    unlockPlayed = false;
    // Loaded again, but only when the screen is next shown: start-up need not decode six large
    // pictures for screens the player may not open.
    loaded = false;
    ofDisableDepthTest();
}

void SelectScreen::loadOnce() {
    if (loaded) return;
    loaded = true;
    const SelectLayout& L = *layout;
    picture.load();
    buttonShader.load("shaders/button.vert", "shaders/button.frag", "");
    const bool arbTexWasOn = kit::usingArbTex();
    ofDisableArbTex();
    ornamentImage.load(L.ornament.file);
    if (L.style.pieces == PieceKind::OwnPicture) cornerImage.loadImage(L.style.pieceFile);
    if (arbTexWasOn) ofEnableArbTex();
}

void SelectScreen::releasePictures() {
    kept.rest.release();
    kept.shadow.release();
    picture.release();
    ornamentImage.image.clear();
    cornerImage.clear();
    loaded = false;
}

void SelectScreen::resize() {
    width = ofGetWidth();
    height = ofGetHeight();
    if (layout->trailStartsOffScreen)
        for (ofVec2f& p : trail) p = {trailParked, trailParked};
}

void SelectScreen::draw() {
    const SelectLayout& L = *layout;
    loadOnce();
    if (L.separateAlphaBlend) kit::enableAlphaAccumulation();

    // At rest the picture shown first holds the background.
    if (!coversWindow())
        ofBackground(float(L.background.r), float(L.background.g), float(L.background.b), float(L.background.a));
    drawBack(shown.opening);
    picture.draw(width, height, kept.shadedThisFrame);
    drawButtons();
    drawTrail();
    shadeOverButtons();

    // Whatever is drawn after this screen blends as everywhere else.
    if (L.separateAlphaBlend) ofEnableAlphaBlending();
}

bool SelectScreen::coversWindow() const {
    // As drawBack decides it: the ornaments stand still, or move with the shell's vignette laid in
    // the layer, and the picture's figure program is there.
    SelectRestBack& back = selectShared().restBack;
    return !back.picture.drawnDirectly && (!shown.ornamentsMoving() || shadesWhileMoving()) &&
           !drawRecordingInstalled() && back.ready();
}

// As drawBack decided it, and shadeOverButtons laid the rest on the buttons' tiles.
bool SelectScreen::paintsShellVignette() const { return kept.shadedThisFrame; }

// While the ornaments move, the shell's vignette is laid in the layer under them, which is copied
// with the background, and they are darkened as it would darken them; drawn directly, or while a
// level lands, the shell lays it.
bool SelectScreen::shadesWhileMoving() const {
    const SelectShellShade& shade = selectShared().shade;
    return !shade.vignette.drawnDirectly && !shown.landing && shade.shadedShader.isLoaded() && picture.lightLoaded();
}

bool SelectScreen::landing() const {
    const int* row = getProgress().levels[chapter()];
    for (int level = 1; level <= chapterLevelCounts[chapter()]; ++level)
        if (row[level] == LevelState::JustSolved) return true;
    return false;
}

bool SelectScreen::chapterComplete() const {
    const int row = chapter();
    const Progress& progress = getProgress();
    for (int level = 1; level <= chapterLevelCounts[row]; ++level)
        if (progress.levels[row][level] != LevelState::Solved) return false;
    return true;
}

float SelectScreen::buttonSize() const { return layout->places.size * float(height); }

ofVec2f SelectScreen::buttonCentre(int level) const {
    const SelectButtonPlaces& P = layout->places;
    const float H = float(height);
    // The centre in whole pixels; chapter 5's circle keeps the exact middle height.
    const float cx = float(width / 2);
    const float cy = P.exactCentreY ? H / 2 : float(height / 2);
    if (P.ring == ButtonRing::Octagon) return {cx + octagonOffsets[level][0] * H, cy + octagonOffsets[level][1] * H};
    // Clockwise from the top: the last level stands straight above the centre.
    const float a = float(360.0 * level / chapterLevelCounts[chapter()]);
    return {cx + P.radius * H * sinDegrees(a), cy - P.radius * H * cosDegrees(a)};
}

void SelectScreen::drawFigure(ofShader* underLayer, StillPicture<SelectLayerKey>* layer) {
    const SelectFigure& f = layout->figure;
    const float t = ofGetElapsedTimef();
    if (underLayer) {
        underLayer->begin();
        underLayer->setUniformTexture("layer", layer->buffer.pixels(), 1);
        underLayer->setUniform1f("windowWidth", float(width));
        underLayer->setUniform1f("windowHeight", float(height));
        underLayer->setUniform1f("textured", 0);
    }
    figure.draw(f, float(width), float(height), t, hiddenRadius(), underLayer);
    if (underLayer) underLayer->end();
}

// The figure, and over it the vignette and the ornaments. The vignette covers the whole window
// but is clear in its middle, and the ornaments are mostly clear: their clear texels are
// skipped wherever they are drawn. While the ornaments rest they and the vignette are one layer, with the shell's
// vignette on top while no level lands, copied onto the window with the background under it;
// while they move, the vignette's passes are one layer and they are drawn anew.
void SelectScreen::drawBack(float openingAtStart) {
    const SelectLayout& L = *layout;
    ImageBank& bank = getImageBank();
    ofImage& shadow = layout->shadow.picture == ShadowPicture::Round ? bank.innerShadow : bank.innerShadow2;
    SelectLayerKey key;
    key.width = width;
    key.height = height;
    key.shadow = shadow.getTextureReference().getTextureID();
    key.ornament = ornamentImage.image.getTextureReference().getTextureID();
    key.opening = openingAtStart;
    key.hidden = hiddenRadius();
    const bool moving = shown.ornamentsMoving();
    kept.shadedThisFrame = false;
    kept.copiedThisFrame = false;
    // A recorded draw reaches no buffer: what it records is what the layers hold.
    if (drawRecordingInstalled()) {
        drawFigure(nullptr, nullptr);
        drawShadowPasses(layout->shadow.passes);
        drawOrnaments(openingAtStart);
        return;
    }
    if (moving) {
        key.ornament = 0;
        key.opening = 0;
        if (showMovingBack(key, openingAtStart)) return;
        drawFigure(nullptr, nullptr);
        if (layout->shadow.passes <= 1) {
            drawShadowPasses(layout->shadow.passes);
        } else {
            if (kept.shadow.stale(key, width, height)) paintLayer(kept.shadow, key, false);
            showLayer(kept.shadow);
        }
        drawOrnaments(openingAtStart);
        return;
    }
    SelectShellShade& shade = selectShared().shade;
    if (!shade.vignette.drawnDirectly && !shown.landing) {
        shade.fit(width, height);
        if (L.separateAlphaBlend) kit::enableAlphaAccumulation();
        // Without the trail's shader the shell lays the vignette itself.
        kept.shadedThisFrame = shade.shadedShader.isLoaded() && picture.lightLoaded();
        if (kept.shadedThisFrame) key.shellShade = shade.vignette.painting();
    }
    if (kept.rest.stale(key, width, height)) paintLayer(kept.rest, key, true);
    if (!selectShared().restBack.picture.drawnDirectly && showBack(kept.rest)) return;
    drawFigure(nullptr, nullptr);
    showLayer(kept.rest);
}

// While the ornaments move: the vignette's passes with the shell's vignette on top as one layer,
// copied with the background under it, the figure as if under the layer, and the ornaments over
// it through the program that darkens them as the shell's vignette laid over them would. False,
// drawing nothing, where the shell lays its vignette or without the programs.
bool SelectScreen::showMovingBack(SelectLayerKey key, float openingAtStart) {
    SelectShellShade& shade = selectShared().shade;
    SelectRestBack& back = selectShared().restBack;
    if (back.picture.drawnDirectly || shade.vignette.drawnDirectly || shown.landing || !back.ready()) return false;
    shade.fit(width, height);
    if (layout->separateAlphaBlend) kit::enableAlphaAccumulation();
    if (!shadesWhileMoving()) return false;
    kept.shadedThisFrame = true;
    key.shellShade = shade.vignette.painting();
    if (kept.shadow.stale(key, width, height)) paintLayer(kept.shadow, key, false);
    showBack(kept.shadow);
    ofShader& shaded = shade.shadedShader;
    shaded.begin();
    shaded.setUniformTexture("shade", shade.kept, 1);
    shaded.setUniform1f("windowWidth", float(width));
    shaded.setUniform1f("windowHeight", float(height));
    shaded.setUniform1f("textured", 1);
    drawOrnaments(openingAtStart);
    shaded.end();
    return true;
}

// The background and the layer over it from one picture, then the figure as if under the layer;
// false, drawing nothing, without the figure's program.
bool SelectScreen::showBack(StillPicture<SelectLayerKey>& layer) {
    SelectRestBack& back = selectShared().restBack;
    if (!back.ready()) return false;
    if (back.picture.stale(layer.painting(), width, height)) {
        const SelectColour& bg = layout->background;
        back.picture.begin();
        ofBackground(float(bg.r), float(bg.g), float(bg.b), float(bg.a));
        showLayer(layer);
        back.picture.end(layer.painting());
    }
    kept.copiedThisFrame = back.picture.show();
    drawFigure(&back.figureShader, &layer);
    return true;
}

void SelectScreen::drawShadowPasses(int passes) {
    const SelectShadow& s = layout->shadow;
    ImageBank& bank = getImageBank();
    ofImage& picture = s.picture == ShadowPicture::Round ? bank.innerShadow : bank.innerShadow2;
    const float W = float(width), H = float(height);
    kit::SkipTransparent clear;
    setColour(s.tint);
    picture.bind();
    for (int pass = 0; pass < passes; ++pass) DrawHelper::drawQuad(W / 2, H / 2, W, H, 1, 1);
    picture.unbind();
}

void SelectScreen::showLayer(StillPicture<SelectLayerKey>& layer) {
    kit::SkipTransparent clear;
    kit::PremultipliedBlending premultiplied;
    ofSetColor(255);
    layer.showInked();
}

// Over transparent black, each layer adding its alpha, so that the picture shown premultiplied
// gives what the layers gave drawn one by one.
void SelectScreen::paintLayer(StillPicture<SelectLayerKey>& layer, const SelectLayerKey& key, bool withOrnaments) {
    layer.begin();
    ofBackground(0, 0, 0, 0);
    kit::enableAlphaAccumulation();
    drawShadowPasses(layout->shadow.passes);
    if (withOrnaments) drawOrnaments(key.opening);
    if (key.shellShade) {
        // On top of all the layer holds, as the shell's pass lies over the window.
        kit::SkipTransparent clear;
        kit::PremultipliedBlending premultiplied;
        ofSetColor(255);
        SelectShellShade& shade = selectShared().shade;
        shade.laidTiles.draw(shade.vignette.buffer.pixels());
    }
    layer.end(key);
    if (!layout->separateAlphaBlend) ofEnableAlphaBlending();
    markShownTiles(layer);
}

// The layer is shown only over the tiles where it holds something that can show: not clear,
// and not under the chapter picture's opaque disc, which is drawn over it.
void SelectScreen::markShownTiles(StillPicture<SelectLayerKey>& layer) {
    // A pixel is hidden when its whole square lies within the disc.
    const float hidden = hiddenRadius() - float(M_SQRT1_2);
    const float hidden2 = hidden > 0 ? hidden * hidden : 0;
    const float cx = float(width) / 2, cy = float(height) / 2;
    layer.markInked(width, height, [&](int x, int y) {
        const float dx = float(x) + 0.5f - cx, dy = float(y) + 0.5f - cy;
        return dx * dx + dy * dy >= hidden2;
    });
}

// The pieces are drawn over the chapter picture's opaque disc, which hides what lies within it.
void SelectScreen::drawOrnaments(float openingAtStart) {
    const SelectOrnament& o = layout->ornament;
    const float W = float(width), H = float(height);
    const float r = o.radius * H * sinDegrees(openingAtStart * ornamentQuarterTurn);
    static std::vector<PictureQuad> pieces;
    pieces.clear();
    for (int k = 0; k < o.pieces; ++k) {
        const float angle = o.firstAngle + k * o.step;
        ofVec2f at = ofVec2f(W / 2, H / 2) + Turn(angle).apply({r, 0});
        if (k < 4) at += ofVec2f(o.nudges[k][0], o.nudges[k][1]) * H;
        pieces.push_back(PictureQuad::centred(at.x, at.y, o.width * H, o.height * H, o.firstTurn + k * o.step));
    }
    PictureHidden underPicture;
    underPicture.discCentre = {W / 2, H / 2};
    underPicture.discRadius = std::max(hiddenRadius(), 0.0f);
    setColour(white);
    ornamentImage.draw(pieces, underPicture);
}

void SelectScreen::drawButtons() {
    if (layout->places.ring == ButtonRing::Octagon) {
        for (int level : octagonOrder) drawButton(level);
    } else {
        for (int level = 1; level <= chapterLevelCounts[chapter()]; ++level) drawButton(level);
    }
}

void SelectScreen::drawButton(int level) {
    const SelectButtonStyle& S = layout->style;
    const SelectButtonLook& look = shown.buttons[level];
    const ofVec2f c = buttonCentre(level);
    const float size = buttonSize();
    const int state = look.state;

    if (state <= LevelState::Locked) {
        setColour(S.lockedOuter);
        drawFlatDiamond(c.x, c.y, size, outerReach);
        setColour(S.lockedInner);
        drawFlatDiamond(c.x, c.y, size, innerReach);
        setColour(S.lockedNumber);
        drawNumber(level, c.x, c.y, restNumberSide * size);
        return;
    }

    if (look.hovered) {
        if (state == LevelState::Solved || (state == LevelState::JustSolved && S.hoveredPiecesWhenJustSolved))
            drawPieces(c.x, c.y, size, true, S.hoveredPieceReach);
        buttonShader.begin();
        buttonShader.setUniform1f("t1", float(double(ofGetElapsedTimef()) * buttonShaderRate));
        for (int i = 0; i < 3; ++i) {
            setColour(S.hoverDiamonds[i]);
            drawDiamond(c.x, c.y, size, hoverReaches[i]);
        }
        buttonShader.end();
        setColour(S.hoverNumber);
        drawNumber(level, c.x, c.y, hoverNumberSide * size);
        return;
    }

    if (state == LevelState::Solved || state == LevelState::JustSolved)
        drawPieces(c.x, c.y, size, false, look.pieceReach);
    const bool shaded = state == LevelState::Open;
    if (shaded) {
        buttonShader.begin();
        buttonShader.setUniform1f("t1", float(double(ofGetElapsedTimef()) * buttonShaderRate));
    }
    setColour(S.restOuter);
    drawDiamond(c.x, c.y, size, outerReach);
    setColour(S.restInner);
    drawDiamond(c.x, c.y, size, innerReach);
    if (shaded) buttonShader.end();
    setColour(S.restNumber);
    drawNumber(level, c.x, c.y, restNumberSide * size);
}

void SelectScreen::drawPieces(float x, float y, float size, bool hovered, float reach) {
    const SelectButtonStyle& S = layout->style;
    ofVec2f at[pieceCount];
    for (int k = 0; k < pieceCount; ++k) {
        const float a = pieceDirection + k * pieceStep;
        at[k] = {x + reach * size * cosDegrees(a), y + reach * size * sinDegrees(a)};
    }
    if (S.pieces == PieceKind::OwnPicture || S.pieces == PieceKind::BankPicture) {
        ofImage& picture = S.pieces == PieceKind::OwnPicture ? cornerImage : getImageBank().tarh1;
        setColour(hovered ? S.hoveredPieceTint : S.restPieceTint);
        picture.bind();
        for (int k = 0; k < pieceCount; ++k)
            DrawHelper::drawRotatedQuad(at[k].x, at[k].y, size, picturePieceHeight * size, 1, 1,
                                        picturePieceTurn + k * pieceStep);
        // The diamonds drawn next are plain colour.
        picture.unbind();
        return;
    }
    const PieceSquare* squares = hovered ? S.hoveredSquares : S.restSquares;
    for (int k = 0; k < pieceCount; ++k) {
        for (int i = 0; i < 2; ++i) {
            const float side = squares[i].side * size;
            setColour(squares[i].colour);
            if (S.pieces == PieceKind::Diamonds)
                DrawHelper::drawDisc3D(at[k].x, at[k].y, 0, side, diamondSegments, 0, 0, 1,
                                       diamondPieceStart + k * pieceStep);
            else
                DrawHelper::drawRotatedQuad(at[k].x, at[k].y, side, -side, 1, 1, squarePieceTurn + k * pieceStep);
        }
    }
}

void SelectScreen::drawTrail() {
    const float H = float(height);
    ofShader& shaded = selectShared().shade.shadedShader;
    if (kept.shadedThisFrame) {
        shaded.begin();
        shaded.setUniformTexture("shade", selectShared().shade.kept, 1);
        shaded.setUniform1f("windowWidth", float(width));
        shaded.setUniform1f("windowHeight", H);
        shaded.setUniform1f("textured", 0);
    }
    setColour(layout->trailColour);
    for (int k = 0; k < trailPointCount - 1; ++k)
        drawSegment(trail[k], trail[k + 1], (trailHalfWidth - trailTaper * k) * H);
    if (kept.shadedThisFrame) shaded.end();
}

// The rest of the shell's vignette, on the tiles the buttons can reach, once they are drawn.
void SelectScreen::shadeOverButtons() {
    if (!kept.shadedThisFrame) return;
    SelectShellShade& shade = selectShared().shade;
    {
        kit::PremultipliedBlending premultiplied;
        ofSetColor(255);
        shade.passTiles.draw(shade.vignette.buffer.pixels());
    }
}

// ---- the screen's logic ---------------------------------------------------------------------

void SelectScreen::update() {
    const SelectLayout& L = *layout;
    width = ofGetWidth();
    height = ofGetHeight();
    const double dt = ofGetLastFrameTime();
    if (L.delaysInput && inputDelay > 0) inputDelay = float(inputDelay - dt);
    shown.previousOpening = shown.opening;
    shown.opening = opening;
    shown.landing = landing();
    runCompletion(dt);
    updateButtons(dt);
    updateTrail();
}

// Once every level is solved the opening rises by itself; when it passes 1 while the stage is
// still this chapter, the stage goes up, the file is written and the hub takes over.
void SelectScreen::runCompletion(double dt) {
    const SelectLayout& L = *layout;
    if (L.clampsOpeningFirst && opening >= openingDone) opening = openingDone;
    if (opening >= openingDone || !chapterComplete()) return;
    if (opening <= L.unlockThreshold && !unlockPlayed) {
        // One completion, one unlock sound, however short the sound is against the threshold.
        ofSoundPlayer& unlock = getSoundBank()[SoundSlot::Unlock];
        if (!unlock.getIsPlaying()) {
            unlock.play();
            unlockPlayed = true;
        }
    }
    opening = float(opening + L.openingRate * dt);
    Progress& progress = getProgress();
    if (opening > handOverOpening && progress.stage == chapter()) {
        selected = SelectResult::BackToHub;
        progress.stage = chapter() + 1;
        progress.save();
    }
}

// In the order the buttons are drawn: a landing opens the next level, and a button after it in
// that order shows it open, and takes a press on it, in the same frame.
void SelectScreen::updateButtons(double dt) {
    if (layout->places.ring == ButtonRing::Octagon) {
        for (int level : octagonOrder) shown.buttons[level] = updateButton(level, dt);
    } else {
        for (int level = 1; level <= chapterLevelCounts[chapter()]; ++level)
            shown.buttons[level] = updateButton(level, dt);
    }
    // Chapter 2's buttons take only a press that begins over them.
    prevLeftDown = getInputState().leftDown;
}

SelectButtonLook SelectScreen::updateButton(int level, double dt) {
    const SelectButtonStyle& S = layout->style;
    const InputState& input = getInputState();
    SelectButtonLook look;
    look.state = getProgress().levels[chapter()][level];
    // A locked button neither highlights nor takes presses.
    if (look.state <= LevelState::Locked) return look;

    const ofVec2f c = buttonCentre(level);
    const float dx = input.mouseX - c.x, dy = input.mouseY - c.y;
    const bool hoverable = look.state != LevelState::JustSolved || S.justSolvedTakesHover;
    look.hovered = hoverable && std::sqrt(dx * dx + dy * dy) < S.hoverRadius * buttonSize();
    if (look.hovered) {
        bool pressTaken = true;
        if (S.press == PressRule::PressEdge) pressTaken = !prevLeftDown;
        if (S.press == PressRule::AfterDelay) pressTaken = inputDelay <= 0;
        // Taken in every frame the button is held over the level; the shell acts on the first.
        if (input.leftDown && pressTaken) selected = level;
        return look;
    }

    look.pieceReach = S.restPieceReach;
    // The marker flies out of the centre while the level lands; the mouse on it holds it.
    if (look.state == LevelState::JustSolved) {
        markerTimer = float(double(markerTimer) + double(S.markerRate) * dt);
        if (markerTimer > markerBoostAfter) markerTimer = float(double(markerTimer) + markerBoostRate * dt);
        look.pieceReach *= markerTimer;
        if (markerTimer > markerLanded) landMarker(level);
    }
    return look;
}

// The landing: the level is solved, the next one opens (also past the chapter's last level,
// where no button shows it) and the progress is written.
void SelectScreen::landMarker(int level) {
    markerTimer = 0;
    getSoundBank()[SoundSlot::Effect1].play();
    Progress& progress = getProgress();
    int* row = progress.levels[chapter()];
    row[level] = LevelState::Solved;
    if (row[level + 1] == LevelState::Locked) row[level + 1] = LevelState::Open;
    progress.save();
}

// The pointer drags a short tapering trail: point k is where it was k - 1 frames ago.
void SelectScreen::updateTrail() {
    const InputState& input = getInputState();
    trail[0] = {input.mouseX, input.mouseY};
    for (int k = trailPointCount - 1; k >= 1; --k) trail[k] = trail[k - 1];
}
