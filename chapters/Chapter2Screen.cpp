#include "chapters/Chapter2Screen.h"

#include <algorithm>

#include "chapters/AnswerBox.h"
#include "chapters/ContinuePrompt.h"
#include "chapters/PenCursor.h"
#include "chapters/SphereGrid.h"
#include "chapters/Veil.h"
#include "core/DrawHelper.h"
#include "core/ImageBank.h"
#include "core/InputState.h"
#include "core/SoundBank.h"

Chapter2Screen chapter2Screen;

namespace {

constexpr float pickDelay = 0.5f;  // seconds after set-up before a press counts

const ofColor penColour(0, 0, 0, 255);
constexpr float setupInk = 0.2f;  // of W, before the level sets its own

// The countdown: the wings show from 3 s, the cue sounds then, the level is left below 1 s; the
// last level is recorded and shows its prompt below 6 s.
constexpr float wingsFrom = 3;
constexpr float cueBelow = 3;
constexpr float leaveBelow = 1;
constexpr float finishBelow = 6;
constexpr float nearCentre = 0.1f;  // of H


// The tip stays full for the first quarter of the ink, then shrinks towards a quarter.
constexpr float tipFloor = 0.25f;

constexpr float pointerSide = 0.03f;  // the spiral level's own pointer

void sprite(ofImage& image, float x, float y, float side) {
    image.bind();
    DrawHelper::drawRotatedQuad(x, y, side, side, 1, 1, 0);
    image.unbind();
}

}  // namespace

Chapter2Frame Chapter2Screen::frame() {
    return Chapter2Frame{chapter2Level(level), run, pen, float(width), float(height), float(ofGetLastFrameTime()),
                         ofGetElapsedTimef()};
}

void Chapter2Screen::setup() {
    width = ofGetWidth();
    height = ofGetHeight();
    resetDone();
    if (!levelInRange(level)) return;
    const float W = float(width), H = float(height);
    const Chapter2Level& current = chapter2Level(level);

    detachPen(pen);
    pen.setup(penColour, setupInk * W, current.penWidth * H, Pen1::drawingMode);
    pen.maxLength = current.inkH * H + current.inkW * W;
    run = Chapter2Run{};
    drawn.forget();
    Chapter2Frame f = frame();
    if (current.setup) current.setup(f);

    sphereGrid.setup(width, height);
    buildChapter2Bodies(level, W, H);
    if (!imagesLoaded) {
        imagesLoaded = true;
        loadChapter2Images();
    }
    run.setupTime = ofGetElapsedTimef();
    pen.reset();
    // The finale's music may still be playing from the last level.
    getSoundBank()[SoundSlot::SolvedMusic].stop();
}

bool Chapter2Screen::pauseMenuAllowed() const { return !(run.finale.shownFade > 0); }

bool Chapter2Screen::coversBackground() const {
    return levelInRange(level) && chapter2Level(level).hasFinale && veilHides(run.finale.shownFade);
}

// The pen leaves the body it rode, starts afresh at the press and rides the picked body.
void Chapter2Screen::fixPen(Chapter2Frame& f, const Chapter2Pick& pick, float px, float py) {
    detachPen(pen);
    if (pen.active) pen.stop();
    run.successCountdown = pick.correct ? f.level.countdown : 0;
    pen.x = px;
    pen.y = py;
    pen.start();
    pick.body->addChild(&pen);
    if (f.level.afterPick) f.level.afterPick(f, px, py);
}

void Chapter2Screen::runCountdown(Chapter2Frame& f) {
    if (run.successCountdown <= 0) return;
    const Chapter2Level& current = f.level;
    pen.keepFull = true;
    const bool penNearCentre = ofVec2f(pen.x, pen.y).distance({f.W / 2, f.H / 2}) < nearCentre * f.H;
    if (!current.countsNearCentreOnly || penNearCentre)
        run.successCountdown = float(double(run.successCountdown) - double(f.dt));
    if (run.successCountdown < cueBelow && !run.cueSounded) {
        run.cueSounded = true;
        if (!current.hasFinale) getSoundBank()[SoundSlot::Key].play();
    }
    if (run.successCountdown < leaveBelow) {
        markJustSolved(level);
        if (!current.hasFinale) done = true;
    }
    if (current.hasFinale && run.successCountdown < finishBelow) {
        markJustSolved(level);
        run.finished = true;
    }
}

void Chapter2Screen::update() {
    // The frame the level is entered in takes no press and runs no countdown yet; its bodies
    // move as in every frame.
    const bool entered = entering();
    if (!levelInRange(level)) return;
    handOver();
    Chapter2Frame f = frame();
    const Chapter2Level& current = f.level;
    if (!entered) {
        const InputState& input = getInputState();
        const bool press = input.leftDown && !run.prevLeftDown;
        if (press && f.t - run.setupTime > pickDelay && current.takesPicks(f)) {
            const Chapter2Pick pick = current.pick(f, input.mouseX, input.mouseY);
            if (pick.body) fixPen(f, pick, input.mouseX, input.mouseY);
        }
        run.prevLeftDown = input.leftDown;
        if (current.update) current.update(f);
        runCountdown(f);
        run.prevTime = f.t;
    }
    // Over: the frame shows the select screen.
    if (done) return;

    run.shownCountdown = run.successCountdown;
    current.move(f);
    if (!current.ownPointer && pen.maxLength > 0) pen.tipScale = 1 - pen.lengthDrawn / pen.maxLength + tipFloor;
    pen.update();
    if (run.finished && continueHeld()) endAfterThisFrame();
}

void Chapter2Screen::drawHint(int hintLevel) {
    if (levelInRange(hintLevel)) chapter2Level(hintLevel).drawHint(float(width), float(height));
}

void Chapter2Screen::drawPointer(const Chapter2Frame& f) {
    const InputState& input = getInputState();
    const float H = f.H;
    const float shown = cursorAlpha();
    const bool idle = !pen.drawing && run.successCountdown <= 0;
    if (f.level.ownPointer) {
        // At the mouse while idle; else at the pen, fading as the ink runs out and as it nears
        // the centre.
        float alpha = shown;
        ofVec2f at(float(input.mouseX), float(input.mouseY));
        if (!idle) {
            const float inkLeft = (pen.maxLength - pen.lengthDrawn) / pen.maxLength;
            const float reach = ofVec2f(pen.x, pen.y).distance({f.W / 2, H / 2}) / run.pickDistance;
            alpha = 255 * std::min(1.0f, inkLeft * reach);
            at = {pen.x, pen.y};
        }
        ofSetColor(255, 255, 255, alpha);
        sprite(chapter2Images.davat2, at.x, at.y, pointerSide * H);
    }
    drawPenCursor(H, idle && !f.level.ownPointer, shown, shown);
}

float Chapter2Screen::wingsSpread() const {
    const float countdown = run.shownCountdown;
    if (!(countdown > 0 && countdown <= wingsFrom)) return 0;
    return answerWingsRest + answerWingsTravel * answerWingsOpening(wingsFrom - countdown);
}

Chapter2Look Chapter2Screen::look() const {
    Chapter2Look l;
    l.level = level;
    l.width = width;
    l.height = height;
    const Chapter2FinaleState& finale = run.finale;
    l.stands = levelInRange(level) && chapter2Level(level).hasFinale && finale.discsFrozen;
    if (!l.stands) return l;
    l.shownFade = finale.shownFade;
    for (const Sphere& disc : chapter2FinaleDiscs) l.discs.insert(l.discs.end(), {disc.x, disc.y, disc.scale, disc.angle});
    l.sampleCount = finale.sampleCount;
    for (const FinalePalette* palette : {&finale.paletteA, &finale.paletteB})
        for (const FinaleColour& colour : *palette) l.alphas.push_back(colour.alpha);
    if (!coversBackground()) l.wingsSpread = wingsSpread();
    l.pen = pen.look();
    const bool idle = !pen.drawing && run.successCountdown <= 0;
    l.cursor = penCursorLook(idle, cursorAlpha(), cursorAlpha());
    l.finished = run.finished;
    return l;
}

FrameChange Chapter2Screen::frameChange() const {
    const Chapter2Look now = look();
    if (!now.stands || !drawn.holdsApartFrom(now, &Chapter2Look::finished)) return FrameChange::everything();
    if (drawn.key.finished == now.finished) return FrameChange::nothing();
    return continuePromptReach(float(width), float(height));
}

void Chapter2Screen::draw() {
    drawn.made(look());
    if (!levelInRange(level)) return;
    const Chapter2Frame f = frame();
    const float W = f.W, H = f.H;
    // The finale's background, once opaque, hides the backdrop, the box and the hint.
    if (!coversBackground()) {
        if (wingsSpread() > 0) drawAnswerWings(W, H, wingsSpread());
        drawAnswerBox(W, H);
        drawHint(level);
    }
    f.level.draw(f);
    pen.draw();
    drawPointer(f);
    if (run.finished) drawContinuePrompt(W, H);
}
