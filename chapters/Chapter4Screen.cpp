#include "chapters/Chapter4Screen.h"

#include <algorithm>

#include "chapters/AnswerBox.h"
#include "chapters/Chapter4Levels.h"
#include "chapters/ContinuePrompt.h"
#include "chapters/PenCursor.h"
#include "chapters/PlayFrame.h"
#include "chapters/SlowMotion.h"
#include "chapters/Veil.h"
#include "core/DrawHelper.h"
#include "core/InputState.h"
#include "core/PatternRenderer.h"
#include "core/SoundBank.h"
#include "kit/render.h"

Chapter4Screen chapter4Screen;

namespace {

const ofColor penColour(0, 0, 0, 255);
const ofColor penTipColour(250, 200, 0, 255);

// The success countdown steps by at most this much a frame, so a slow frame slows the
// sequence instead of skipping parts of it; the reveal's progress steps by at most revealStep.
constexpr float countdownStep = 0.05f;
constexpr float revealStep = 0.1f;
// A release counts only while no sequence runs: the countdown idle and the overlay not begun.
constexpr float idleCountdown = 1;
constexpr float idleOverlay = 1;
constexpr float fullOverlay = 255;

// The pattern's preview is drawn in this colour; only its alpha counts.
const ofColor previewColour(0, 0, 50);

}  // namespace

void Chapter4Screen::setup() {
    width = ofGetWidth();
    height = ofGetHeight();
    run = Chapter4Run{};
    drawn.forget();
    ++attempts;
    pressed = false;
    resetDone();
    successCountdown = 0;
    revealShader.loadOnce();
    if (pen.active) pen.stop();
    detachPen(pen);
    if (!levelInRange(level)) return;

    const Chapter4Level& current = chapter4Level(level);
    const float W = float(width), H = float(height);
    run.revealWait = current.revealWait;
    current.build(W, H);
    run.setupTime = ofGetElapsedTimef();
    pen.setup(penColour, current.inkH * H, current.penHalfWidth, 0);
    pen.tipColor = penTipColour;
    pen.reset();
    run.levelInk = pen.maxLength;
}

void Chapter4Screen::update() {
    // The frame the level is entered in takes no release yet; its step runs as in every frame.
    const bool entered = entering();
    if (handOver()) return;
    if (!entered) {
        const InputState& input = getInputState();
        const bool released = pressed && !input.leftDown;
        pressed = input.leftDown;
        if (levelInRange(level) && released && ofGetElapsedTimef() - run.setupTime > pickDelay &&
            successCountdown < idleCountdown && run.revealCounter <= idleOverlay)
            pick(chapter4Level(level));
    }
    step();
}

// Moves the pen to the body under the release and restarts its trace there; a release over
// no body leaves a running trace alone.
void Chapter4Screen::pick(const Chapter4Level& current) {
    const InputState& input = getInputState();
    const Chapter4Pick found = chapter4PickAt(current, input.mouseX, input.mouseY);
    if (!found.body) return;
    pen.maxLength = run.levelInk;
    if (current.succeeds(found, float(width), float(height))) {
        successCountdown = current.countdownStart;
        pen.maxLength = chapter4SuccessInk(current, height);
    }
    if (pen.active) pen.stop();
    detachPen(pen);
    pen.x = found.penPoint.x;
    pen.y = found.penPoint.y;
    pen.start();
    found.body->addChild(&pen);
}

// One step of the reveal per frame, the first that is still to do.
void Chapter4Screen::stepReveal(const Chapter4Level& current, float dt) {
    if (run.revealCounter < fullOverlay) {
        if (!run.cueSounded) {
            run.cueSounded = true;
            getSoundBank()[SoundSlot::Key].play();
        }
        run.revealCounter += overlayRate * dt;
        return;
    }
    if (run.revealWait > 0) {
        run.revealWait -= dt;
    } else if (run.bodyAlpha > 0) {
        run.bodyAlpha -= dt;
    } else if (!run.patternBuilt) {
        current.buildPattern(getPatternRenderer(), {pen.x, pen.y});
        run.patternBuilt = true;
    } else {
        run.revealProgress = std::min(1.0f, run.revealProgress + std::min(dt, revealStep));
    }
    if (run.bodyAlpha <= 0) run.bodyAlpha = 0;
}

void Chapter4Screen::stepSuccessSequence(const Chapter4Level& current, float dt) {
    if (successCountdown < current.revealThreshold) stepReveal(current, dt);
    if (successCountdown < finishedCountdown)
        run.finished = true;
    else
        successCountdown -= std::min(dt, countdownStep);
}

void Chapter4Screen::turnMechanism(const Chapter4Level& current, float dt) {
    const std::vector<Object*> bodies = current.bodies();
    for (size_t i = 0; i < bodies.size(); ++i) bodies[i]->rotate(current.rates[i] * dt);
}

void Chapter4Screen::drawMechanism(const Chapter4Level& current) {
    const float alpha = float(int(255 * run.bodyAlpha));
    if (alpha <= 0) return;  // faded out: they only turn on
    ofSetColor(0, 0, 0, alpha);
    current.drawOutlines();
}

void Chapter4Screen::drawReveal(const Chapter4Level& current) {
    const float x = float(width) / 2, y = current.imageCentreY * float(height);
    ofSetColor(255, 255, 255, float(int(255 * run.revealProgress)));
    revealShader.drawPattern(getPatternRenderer(), run.revealProgress, x, y);
}

// The frame's step, in the order the frame shows it: the success sequence, the mechanism's
// turn, the pen's ink and the prompt's answer.
void Chapter4Screen::step() {
    width = ofGetWidth();
    height = ofGetHeight();
    if (!levelInRange(level)) return;
    const Chapter4Level& current = chapter4Level(level);
    const float dt = float(ofGetLastFrameTime());
    // Slow motion ends once the overlay has begun.
    const float speed = slowMotionSpeed(slowMotionChapters4And5, run.revealCounter <= idleOverlay);
    // The tip shrinks as the ink runs out, and new strokes fade with the mechanism, as the
    // frame before left them.
    pen.tipScale = 1 - pen.lengthDrawn / pen.maxLength + 0.25f;
    pen.strokeColor.a = pen.tipColor.a = (unsigned char)int(255 * run.bodyAlpha);
    run.shownCountdown = successCountdown;
    run.shownRevealCounter = run.revealCounter;

    if (successCountdown > 0) {
        pen.keepFull = true;
        stepSuccessSequence(current, dt);
    }
    turnMechanism(current, dt * speed);
    pen.update();
    if (run.revealProgress > 0) advanceRevealClock(getPatternRenderer());
    if (run.finished && continueHeld()) endAfterThisFrame();
}

void Chapter4Screen::draw() {
    drawn.made(look());
    if (!levelInRange(level)) return;
    const Chapter4Level& current = chapter4Level(level);
    const float W = float(width), H = float(height);
    const bool counting = run.shownCountdown > 0;

    // Once begun, the overlay is drawn over a picture of the frame, the box and the hint, or,
    // opaque, hides them.
    const bool veiled = coversBackground();
    if (veiled && !veilHides(run.shownRevealCounter)) paintUnderVeil();
    if (!veiled) drawAnswerBox(W, H);
    if (counting) ofSetColor(255);
    if (!veiled) drawHint(level);
    if (counting && run.shownCountdown < current.revealThreshold) {
        if (!veiled)
            drawVeil(W, H, run.revealCounter);
        else
            drawVeilOver(underVeil.buffer.window(), W, H, run.revealCounter);
    }

    drawMechanism(current);
    ofSetColor(255);
    PatternRenderer& renderer = getPatternRenderer();
    if (run.revealProgress > 0) drawReveal(current);
    pen.draw();
    if (run.revealProgress > 0) {
        kit::SkipTransparent linesOnly;  // the preview is clear between its lines
        renderer.drawPreview(W / 2, current.imageCentreY * H, ofColor(previewColour, float(int(255 * run.revealProgress))));
    }

    // The cursor fades out as the overlay comes in.
    drawPenCursor(H, !pen.drawing, cursorAlpha(), cursorAlpha());
    if (run.finished) drawContinuePrompt(W, H);
}

Chapter4Look Chapter4Screen::look() const {
    Chapter4Look l;
    l.level = level;
    l.width = width;
    l.height = height;
    if (!levelInRange(level)) return l;
    const Chapter4Level& current = chapter4Level(level);
    l.stands = run.shownCountdown > 0 && run.shownCountdown < current.revealThreshold &&
               veilHides(run.shownRevealCounter) && veilHides(run.revealCounter) && run.bodyAlpha <= 0 && run.patternBuilt;
    if (!l.stands) return l;
    l.revealCounter = run.revealCounter;
    l.reveal = {run.revealProgress, run.finished};
    l.patternClock = getPatternRenderer().shownTimer;
    l.pen = pen.look();
    l.cursor = penCursorLook(!pen.drawing, cursorAlpha(), cursorAlpha());
    return l;
}

FrameChange Chapter4Screen::frameChange() const {
    const Chapter4Look now = look();
    if (!now.stands || !drawn.holdsApartFrom(now, &Chapter4Look::reveal, &Chapter4Look::patternClock))
        return FrameChange::everything();
    const float W = float(width), H = float(height);
    return standingRevealChange(getPatternRenderer(), W / 2, chapter4Level(level).imageCentreY * H, drawn.key.reveal,
                                now.reveal, W, H);
}

bool Chapter4Screen::coversBackground() const {
    return levelInRange(level) && run.shownCountdown > 0 && run.shownCountdown < chapter4Level(level).revealThreshold &&
           (veilHides(run.shownRevealCounter) || frameShownAtWindowSize());
}

// The frame's picture as the shell last showed it, at the window's size: what lies under the
// overlay while it comes in.
bool Chapter4Screen::frameShownAtWindowSize() {
    const PlayFrame& frame = getPlayFrame();
    return frame.picture.buffer.isAllocated() && frame.width == ofGetWidth() && frame.height == ofGetHeight();
}

// The frame, the box and the hint, painted once as the overlay begins (the level's set-up
// starts a new picture) or when the window's size changes.
void Chapter4Screen::paintUnderVeil() {
    if (!underVeil.stale(attempts, width, height)) return;
    const float W = float(width), H = float(height);
    underVeil.begin();
    getPlayFrame().picture.show();
    drawAnswerBox(W, H);
    drawHint(level);
    underVeil.end(attempts);
}

void Chapter4Screen::drawHint(int hintLevel) {
    if (!levelInRange(hintLevel)) return;
    chapter4Level(hintLevel).drawHint(float(width), float(height));
}
