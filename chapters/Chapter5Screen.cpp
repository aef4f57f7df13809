#include "chapters/Chapter5Screen.h"

#include <algorithm>
#include <cmath>

#include "chapters/AnswerBox.h"
#include "chapters/ContinuePrompt.h"
#include "chapters/PenCursor.h"
#include "chapters/SlowMotion.h"
#include "chapters/Veil.h"
#include "core/DrawHelper.h"
#include "core/ImageBank.h"
#include "core/InputState.h"
#include "core/PatternRenderer.h"
#include "core/SoundBank.h"

Chapter5Screen chapter5Screen;

namespace {

constexpr float boxY = 0.1f;  // the answer box and its wings, of H

// The pen: black, 8 W of ink and 0.002 H wide until the level says otherwise; a correct
// release on a reveal level gives it 10 W, more than it can use.
const ofColor penColour(0, 0, 0, 255);
constexpr float penInkW = 8, penHalfWidth = 0.002f, successInkW = 10;

// Slow motion and releases stop once the overlay is past this alpha.
constexpr float overlayBegun = 1;
// The countdown and the reveal step by at most this much a frame, so a slow frame slows the
// sequence instead of skipping parts of it.
constexpr float sequenceStep = 0.05f;
// The input delay stops running a little below 0.
constexpr float inputDelayFloor = -0.1f;
// The bodies fade once the reveal delay is below this.
constexpr float revealDelayDone = 0.1f;

// The pattern's preview is drawn in this colour; only its alpha counts.
const ofColor previewColour(0, 0, 50);

// The ring's ending: the trails' width, and the highlights on the discs that leave one.
constexpr float trailHalfWidth = 0.002f;
constexpr float highlightRate = 200, highlightFull = 250;
constexpr float highlightRim = 0.01f, highlightFace = 0.007f;
constexpr int highlightSegments = 20;
const ofColor highlightRimColour(80, 30, 0), highlightFaceColour(240, 230, 200);

ofVec2f centreOf(const Object& body) { return {body.x, body.y}; }

void drawBackground(float W, float H, float alpha) { drawVeil(W, H, float(int(alpha))); }

}  // namespace

void Chapter5Screen::releasePictures() { trailFbo.clear(); }

void Chapter5Screen::setup() {
    run = Chapter5Run{};
    drawn.forget();
    resetDone();
    width = float(ofGetWidth());
    height = float(ofGetHeight());
    successCountdown = 0;
    pressed = false;
    detachPen(pen);
    if (!levelInRange(level)) return;

    const Chapter5Level& current = chapter5Level(level);
    const float W = width, H = height;
    slider.setup(current.sliderOffset * H);
    // Kept from level to level while the window keeps its size: it is cleared below.
    if (trailFbo.getWidth() != W || trailFbo.getHeight() != H) {
        ofDisableArbTex();  // shown over its inked tiles, in the unit square's coordinates
        trailFbo.allocate(int(W), int(H), GL_RGBA, 4);
        ofEnableArbTex();
    }
    trailTiles.reset(int(W), int(H));
    pen.setup(penColour, penInkW * W, penHalfWidth * H, 0);
    pen.stop();
    pen.segments = 0;
    revealShader.loadOnce();

    buildChapter5Bodies(level, W, H);
    trailFbo.begin();
    ofBackground(0, 0, 0, 0);
    trailFbo.end();
    run.trailOn[chapter5RingPenDisc] = true;

    if (current.handle1.placed) slider.handle1X = chapter5HandleX(current.handle1, slider, W, H);
    if (current.handle2.placed) slider.handle2X = chapter5HandleX(current.handle2, slider, W, H);
    slider.color1 = current.colour1;
    slider.color2 = current.colour2;
    pen.maxLength = current.inkH * H + current.inkW * W;
    run.levelInk = pen.maxLength;
}

void Chapter5Screen::update() {
    // The frame the level is entered in takes no input and moves nothing yet; its step runs as
    // in every frame.
    const bool entered = entering();
    if (handOver()) return;
    if (!levelInRange(level)) return;
    const Chapter5Level& current = chapter5Level(level);
    if (!entered) {
        const InputState& input = getInputState();
        const float dt = float(ofGetLastFrameTime());
        const bool picksOpen = run.overlayAlpha <= overlayBegun;
        speedFactor = slowMotionSpeed(slowMotionChapters4And5, !slider.dragging && picksOpen);
        if (run.inputDelay > inputDelayFloor) run.inputDelay -= dt;
        // The slider's own update comes after the pick, so the release that ends a drag still
        // sees the drag and picks nothing.
        if (pressed && !input.leftDown && !slider.dragging && run.inputDelay < 0 && picksOpen) pick(current);

        slider.update(current.handles, current.steps);
        current.move(current.rates, slider, width, height, dt * speedFactor);
        pressed = input.leftDown;
    }
    step(current);
}

// Any release calls off a running sequence and lifts the pen; over a body it starts a new trace
// there.
void Chapter5Screen::pick(const Chapter5Level& current) {
    const InputState& input = getInputState();
    callOffSequence();
    pen.x = input.mouseX;
    pen.y = input.mouseY;
    if (pen.active) {
        detachPen(pen);
        pen.stop();
    }
    const Chapter5Pick found = current.pickAt({input.mouseX, input.mouseY});
    if (!found.body) return;
    pen.x = found.penPoint.x;
    pen.y = found.penPoint.y;
    pen.start();
    found.body->addChild(&pen);
    if (found.restoresInk) {
        pen.maxLength = run.levelInk;
        run.revealDelay = 0;
    }
    if (current.succeeds(found, slider, width, height)) {
        successCountdown = current.countdownStart;
        run.revealDelay = current.revealDelay;
        if (current.ending == Chapter5Ending::Reveal) pen.maxLength = successInkW * width;
    }
}

// A sequence can be called off only until its overlay has begun, yet the overlay's first frame
// may already have raised it a little; that overlay goes with the sequence, or it would keep the
// pause menu shut for the rest of the attempt.
void Chapter5Screen::callOffSequence() {
    successCountdown = 0;
    run.overlayAlpha = 0;
    run.cursorFade = 1;
    run.endFade = 0;
}

// The frame's step, in the order the frame shows it: the cue, the overlay, the countdown and
// the ring's ending, the pen's ink, the reveal, the highlights and the prompt's answer.
void Chapter5Screen::step(const Chapter5Level& current) {
    const float dt = float(ofGetLastFrameTime());
    const bool reveals = current.ending == Chapter5Ending::Reveal;
    // The tip shrinks as the ink runs out, and on a level that reveals a pattern the pen fades
    // with the bodies, as the frame before left them.
    pen.tipScale = 1 - pen.lengthDrawn / pen.maxLength + 0.25f;
    if (reveals) pen.strokeColor.a = pen.tipColor.a = (unsigned char)int(255 * run.bodyAlpha);
    run.shownCountdown = successCountdown;
    run.shownOverlayAlpha = run.overlayAlpha;
    run.shownBodyAlpha = run.bodyAlpha;

    // While a sequence runs the pen keeps its ink, and the cue sounds once below 4.
    if (successCountdown > 0) {
        pen.keepFull = true;
        if (successCountdown < cueCountdown && !run.cueSounded) {
            run.cueSounded = true;
            if (current.ending != Chapter5Ending::Finale) getSoundBank()[SoundSlot::Key].play();
        }
    }
    if (reveals && successCountdown > 0 && successCountdown < overlayCountdown) {
        const float a = std::min(overlayCountdown - successCountdown, 1.0f);
        run.cursorFade = 1 - a;
        run.overlayAlpha = 255 * a;
    }
    if (successCountdown > 0) stepCountdown(current, dt);
    pen.update();
    if (reveals && successCountdown > 0) stepReveal(current, dt);
    if (finaleShows(current)) stepFinaleHighlights(dt);
    if (run.finished && continueHeld()) {
        getSoundBank()[SoundSlot::SolvedMusic].stop();
        endAfterThisFrame();
    }
}

void Chapter5Screen::stepCountdown(const Chapter5Level& current, float dt) {
    // The window is tested only until the overlay begins: under it the slider still moves, and a
    // cancel then would leave the player under the overlay with nothing to do. Level 3 has no
    // overlay and keeps its test throughout.
    if (run.overlayAlpha <= overlayBegun && current.leftWindow({pen.x, pen.y}, slider, height)) {
        callOffSequence();
        return;
    }
    if (successCountdown > restingCountdown) successCountdown -= std::min(dt, sequenceStep);
    if (current.ending == Chapter5Ending::Finale && successCountdown < chapter5FinaleStart) stepFinale();
    if (successCountdown >= restingCountdown || run.revealDelay >= revealDelayDone) return;
    switch (current.ending) {
        case Chapter5Ending::AtOnce: endAfterThisFrame(); break;
        case Chapter5Ending::Finale: run.finished = true; break;
        case Chapter5Ending::Reveal:
            if (run.finishTimer > revealToPrompt) run.finished = true;
            break;
    }
}

// The ring's ending: its music, a background coming in over the bodies, and trails inked by the
// discs that swing out to the ring's far side.
void Chapter5Screen::stepFinale() {
    const float H = height;
    if (!run.musicStarted) {
        run.musicStarted = true;
        getSoundBank()[SoundSlot::SolvedMusic].play();
    }
    const float a = std::min(chapter5FinaleStart - successCountdown, 1.0f);
    run.endFade = run.overlayAlpha = 255 * a;
    pen.tipColor.a = (unsigned char)int(255 - 255 * a);

    const ofVec2f hub = centreOf(chapter5RingDiscs[0]);
    for (const Chapter5TrailStart& start : chapter5TrailStarts) {
        const Sphere& disc = chapter5RingDiscs[start.disc];
        if (successCountdown < start.below && (centreOf(disc) - hub).length() > chapter5TrailReach * H)
            run.trailOn[start.disc] = true;
    }
    // Only this frame's segments are resolved, and only the tiles they touch are shown.
    PixelBox added{0, 0, 0, 0};
    trailFbo.begin();
    ofSetColor(0, 0, 0, 255);
    for (int i = 0; i < chapter5RingPenDisc; ++i) {
        if (!run.trailOn[i]) continue;
        const ofVec2f from = run.trailPrevious[i], to = centreOf(chapter5RingDiscs[i]);
        DrawHelper::drawSegment(from.x, from.y, to.x, to.y, trailHalfWidth * H);
        const PixelBox box =
            strokeBox(from.x, from.y, to.x, to.y, trailHalfWidth * H, trailFbo.getWidth(), trailFbo.getHeight());
        trailTiles.mark(box.x0, box.y0, box.x1, box.y1);
        added = added.joined(box);
    }
    trailFbo.endWithin(added.x0, added.y0, added.x1 - added.x0, added.y1 - added.y0);
    for (int i = chapter5RingFirst; i < chapter5RingCount; ++i) run.trailPrevious[i] = centreOf(chapter5RingDiscs[i]);
}

void Chapter5Screen::stepFinaleHighlights(float dt) {
    for (int i = chapter5RingFirst; i < chapter5RingCount; ++i)
        if (run.trailOn[i] && run.trailAlpha[i] < highlightFull) run.trailAlpha[i] += highlightRate * dt;
}

// After the reveal delay the bodies, and from the next frame the pen, fade out over a second;
// then the pattern is built once and comes in through the reveal program.
void Chapter5Screen::stepReveal(const Chapter5Level& current, float dt) {
    if (successCountdown < overlayCountdown) {
        run.revealDelay -= dt;
        if (run.revealDelay < revealDelayDone) run.bodyAlpha = std::max(run.bodyAlpha - dt, 0.0f);
    }
    if (!patternShows(current)) return;
    if (!run.patternBuilt) {
        current.buildPattern(getPatternRenderer(), {pen.x, pen.y});
        run.patternBuilt = true;
    }
    run.revealProgress = std::min(1.0f, run.revealProgress + std::min(dt, sequenceStep));
    run.finishTimer += std::min(dt, sequenceStep);
    advanceRevealClock(getPatternRenderer());
}

bool Chapter5Screen::finaleShows(const Chapter5Level& current) const {
    return current.ending == Chapter5Ending::Finale && successCountdown > 0 && successCountdown < chapter5FinaleStart;
}

bool Chapter5Screen::patternShows(const Chapter5Level& current) const {
    return current.ending == Chapter5Ending::Reveal && successCountdown > 0 && run.bodyAlpha == 0 &&
           run.revealDelay < revealDelayDone;
}

// While a sequence runs the two wings slide out beside the answer box over the half second
// after the cue.
void Chapter5Screen::drawSuccessFrame(bool veiled) {
    if (veiled) return;
    const float W = width, H = height;
    const float countdown = run.shownCountdown;
    if (countdown < cueCountdown) {
        const float spread = std::sqrt(std::min(2 * (cueCountdown - countdown), 1.0f));
        drawAnswerWings(W, H, answerWingsRest + answerWingsTravel * spread, boxY);
    }
    drawAnswerBox(W, H, boxY);
}

// The ring's ending background over the bodies, and the trails its discs have inked.
void Chapter5Screen::drawFinale() {
    drawBackground(width, height, run.endFade);
    ofSetColor(0, 0, 0, 255);
    trailTiles.draw(trailFbo);
}

void Chapter5Screen::drawFinaleHighlights() {
    const float H = height;
    for (int i = chapter5RingFirst; i < chapter5RingCount; ++i) {
        if (!run.trailOn[i]) continue;
        const Sphere& disc = chapter5RingDiscs[i];
        ofSetColor(highlightRimColour, run.trailAlpha[i]);
        DrawHelper::drawDisc(disc.x, disc.y, highlightRim * H, highlightSegments);
        ofSetColor(highlightFaceColour, run.trailAlpha[i]);
        DrawHelper::drawDisc(disc.x, disc.y, highlightFace * H, highlightSegments);
    }
}

void Chapter5Screen::drawPattern(const Chapter5Level& current) {
    PatternRenderer& renderer = getPatternRenderer();
    const float x = width / 2, y = current.imageCentreY * height;
    // Unless it fades in, the image goes by the pen's fade, over once the pattern shows.
    const float penAlpha = float((unsigned char)int(255 * run.bodyAlpha));
    const float imageAlpha = current.imageFadesIn ? float(int(255 * run.revealProgress)) : penAlpha;
    ofSetColor(255, 255, 255, imageAlpha);
    revealShader.drawPattern(renderer, run.revealProgress, x, y);
    renderer.drawPreview(x, y, ofColor(previewColour, float(int(255 * run.revealProgress))));
}

void Chapter5Screen::draw() {
    drawn.made(look());
    if (!levelInRange(level)) return;
    const Chapter5Level& current = chapter5Level(level);
    const float W = width, H = height;
    const float countdown = run.shownCountdown;

    // The overlay, once opaque, hides the frame, the box, the hint, the slider and, in the ring's
    // ending, the bodies.
    const bool veiled = coversBackground();
    if (countdown > 0) drawSuccessFrame(veiled);
    if (!veiled) {
        drawAnswerBox(W, H, boxY);
        drawHint(level);
        slider.draw(current.handles, current.steps);
    }

    const bool reveals = current.ending == Chapter5Ending::Reveal;
    if (reveals && countdown > 0 && countdown < overlayCountdown)
        drawBackground(W, H, backgroundAlpha());
    if (!(veiled && current.ending == Chapter5Ending::Finale))
        current.drawBodies(W, H, float(int(std::max(255 * run.shownBodyAlpha, 0.0f))));
    if (finaleShows(current)) drawFinale();
    pen.draw();
    if (patternShows(current)) drawPattern(current);
    if (finaleShows(current)) drawFinaleHighlights();

    drawPenCursor(H, !pen.drawing, cursorSpriteAlpha(), cursorDotAlpha());
    if (run.finished) drawContinuePrompt(W, H);
}

Chapter5Look Chapter5Screen::look() const {
    Chapter5Look l;
    l.level = level;
    l.width = int(width);
    l.height = int(height);
    if (!levelInRange(level)) return l;
    const Chapter5Level& current = chapter5Level(level);
    l.stands = current.ending == Chapter5Ending::Reveal && coversBackground() && run.shownBodyAlpha <= 0 &&
               run.patternBuilt && patternShows(current);
    if (!l.stands) return l;
    l.overlayAlpha = run.shownOverlayAlpha;
    l.backgroundAlpha = backgroundAlpha();
    l.reveal = {run.revealProgress, run.finished};
    l.patternClock = getPatternRenderer().shownTimer;
    l.pen = pen.look();
    l.cursor = penCursorLook(!pen.drawing, cursorSpriteAlpha(), cursorDotAlpha());
    return l;
}

FrameChange Chapter5Screen::frameChange() const {
    const Chapter5Look now = look();
    if (!now.stands || !drawn.holdsApartFrom(now, &Chapter5Look::reveal, &Chapter5Look::patternClock))
        return FrameChange::everything();
    return standingRevealChange(getPatternRenderer(), width / 2, chapter5Level(level).imageCentreY * height,
                                drawn.key.reveal, now.reveal, width, height);
}

bool Chapter5Screen::coversBackground() const {
    return levelInRange(level) && run.shownCountdown > 0 && veilHides(float(int(run.shownOverlayAlpha)));
}

void Chapter5Screen::drawHint(int hintLevel) {
    if (!levelInRange(hintLevel)) return;
    chapter5Level(hintLevel).drawHint(width, height);
}
