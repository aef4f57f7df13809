#include "chapters/Chapter3Screen.h"

#include <algorithm>
#include <cmath>

#include "chapters/AnswerBox.h"
#include "chapters/ContinuePrompt.h"
#include "chapters/SlowMotion.h"
#include "chapters/Veil.h"
#include "core/DrawHelper.h"
#include "core/ImageBank.h"
#include "core/InputState.h"
#include "core/SoundBank.h"

Chapter3Screen chapter3Screen;

namespace {

const ofColor penColour(0, 0, 0, 255);
constexpr double penHalfWidth = 0.0017;  // of H
constexpr float trailHalfWidth = 0.0017f;

constexpr float probeRadius = 0.015f;
constexpr float probeParkX = -200, probeParkY = -200;
const ofColor white(255, 255, 255);


// The reveal clock's milestones.
constexpr float badgeAfter = -1;        // two seconds on: badge, key cue, picks locked
constexpr float pickClockLimit = 0.0001f;
constexpr float slowMotionClockLimit = 0.001f;

constexpr float spriteSide = 0.03f;  // the probes' and the waiting pen's picture, of H
constexpr float cursorRing = 0.005f, cursorDot = 0.003f;
const ofColor cursorRingColour(0, 50, 190);

// Level 4's reveal: the mechanism fades from countdown 10, the tiles come in from 8.
constexpr float fadeBelow = 10, tilesBelow = 8;

float addTime(float value, double dt) { return float(double(value) + dt); }

}  // namespace

const Chapter3Level* Chapter3Screen::current() const {
    return levelInRange(level) ? &chapter3Level(level) : nullptr;
}

void Chapter3Screen::releasePictures() {
    fill.buffer.clear();
    fill.painted = false;
    trailFbo.clear();
}

void Chapter3Screen::setup() {
    resetDone();
    width = ofGetWidth();
    height = ofGetHeight();
    const float W = float(width), H = float(height);
    run = Chapter3Run{};

    fill.allocate(width, height);
    pen.setup(penColour, chapter3Level(1).inkH * H, float(penHalfWidth * double(H)), 0);
    pen.parent = nullptr;
    ofDisableArbTex();  // shown over its inked tiles, in the unit square's coordinates
    trailFbo.allocate(width, height, GL_RGBA, 4);
    ofEnableArbTex();
    trailFbo.begin();
    ofBackground(0, 0);
    trailFbo.end();
    trailTiles.reset(width, height);

    if (!resourcesLoaded) {
        resourcesLoaded = true;
        bucketShader.load("shaders/Bucket1.vert", "shaders/Bucket1.frag");
        ofDisableArbTex();
        tileImage.loadImage("tile001.png");
        ofEnableArbTex();
    }

    const Chapter3Level* lvl = current();
    if (!lvl) return;
    buildChapter3Bodies(level, W, H);
    fill.resetChannels();
    if (level == 3) runningClock = 22;
    for (Sphere& probe : probes) probe = Sphere(probeParkX, probeParkY, probeRadius * H, white);
    chapter3Grid.build(W, H);
    run.levelInk = lvl->inkH * H;
    pen.maxLength = run.levelInk;
}

void Chapter3Screen::takePick(const Chapter3Level& lvl, float W, float H) {
    const InputState& input = getInputState();
    const ofVec2f mouse(input.mouseX, input.mouseY);
    Chapter3Candidate body;
    if (!chapter3FindPick(lvl, mouse.x, mouse.y, body)) return;

    pen.maxLength = run.levelInk;
    run.successCountdown = 0;
    Chapter3Pick pick{body, mouse, chapter3PenPoint(lvl, body, mouse), W, H};
    if (lvl.isRight(pick, run.choice)) {
        run.successCountdown = lvl.countdownStart;
        pen.maxLength = lvl.rightInkH * H;
        if (lvl.reveal == Chapter3Reveal::Tiles && run.choice.pickedSide == 1) chapter3Grid.mirror(W, H);
    }

    // A wrong pick also restarts the pen, from the new point with the level's ink.
    detachPen(pen);
    if (pen.active) pen.stop();
    pen.x = pick.pen.x;
    pen.y = pick.pen.y;
    pen.start();
    body.body->addChild(&pen);
}

void Chapter3Screen::update() {
    // The frame the level is entered in takes no release and runs no countdown yet; its
    // mechanism moves and its clocks run as in every frame.
    const bool entered = entering();
    handOver();
    InputState& input = getInputState();
    if (!entered) {
        if (const Chapter3Level* lvl = current()) {
            const bool released = !input.leftDown && run.prevLeftDown;
            const bool open = !run.picksLocked && run.revealClock <= pickClockLimit &&
                              (!lvl->picksOnlyBeforeSuccess || run.successCountdown < 1);
            if (released && open) takePick(*lvl, float(width), float(height));

            if (run.successCountdown > 0) {
                // Real time, not slowed; it stops at the first value at or below 1.
                if (run.successCountdown > 1)
                    run.successCountdown = addTime(run.successCountdown, -ofGetLastFrameTime());
                if (run.successCountdown < lvl->finishBelow) {
                    markJustSolved(level);
                    run.finished = true;
                }
            }
        }
        run.prevLeftDown = input.leftDown;
    }
    // Over: the frame shows the select screen.
    if (done) return;
    step();
}

// What the frame shows, in the order it is drawn: the badge and the key cue, the clocks, the
// mechanism, the success sequence's trails, probes and reveal, the pen, and the prompt's answer.
void Chapter3Screen::step() {
    width = ofGetWidth();
    height = ofGetHeight();
    const Chapter3Level* lvl = current();
    if (!lvl) return;
    const float W = float(width), H = float(height);
    const double dt = ofGetLastFrameTime();
    const bool succeeding = run.successCountdown > 0;
    runFillStep();
    // The strokes fade with the mechanism as the frame before left it.
    if (lvl->reveal != Chapter3Reveal::Fill) pen.strokeColor.a = kit::clampChannel(std::floor(255 * run.mechanismAlpha));
    run.shownRevealClock = run.revealClock;
    run.shownMechanismAlpha = run.mechanismAlpha;

    if (succeeding && run.revealClock > badgeAfter) {
        if (!run.keyPlayed) {
            run.keyPlayed = true;
            getSoundBank()[SoundSlot::Key].play();
        }
        run.picksLocked = true;
    }
    // Only the mechanisms are slowed, never the countdown.
    const float speed = slowMotionSpeed(slowMotionChapters3And6, run.revealClock <= slowMotionClockLimit);
    runningClock = addTime(runningClock, dt * speed);
    run.levelClock = addTime(run.levelClock, dt * speed);
    Chapter3Frame f = frame();
    f.dt = float(dt);
    f.speed = speed;
    lvl->move(f);

    if (succeeding) {
        if (run.revealClock < 1) run.revealClock = std::min(addTime(run.revealClock, dt), 1.0f);
        inkTrails(*lvl, H);
        placeProbes(*lvl);
        runReveal(*lvl, W, H, float(dt));
    }
    pen.tipScale = 1.25f - pen.lengthDrawn / pen.maxLength;  // the tip shrinks as the ink runs out
    pen.update();
    if (lvl->reveal != Chapter3Reveal::Fill) {
        const unsigned char alpha = kit::clampChannel(std::floor(255 * run.mechanismAlpha));
        for (int i = 0; i < chapter3ProbesUsed; ++i) probes[i].color.a = alpha;
    }
    if (run.finished && continueHeld()) endAfterThisFrame();
}

Chapter3Frame Chapter3Screen::frame() {
    Chapter3Frame f;
    f.W = float(width);
    f.H = float(height);
    f.runningClock = runningClock;
    f.levelClock = run.levelClock;
    f.countdown = run.successCountdown;
    f.mechanismAlpha = run.shownMechanismAlpha;
    f.pen = &pen;
    f.probes = probes;
    return f;
}

// The badge's halves slide apart from the answer box's edges between two and three seconds
// after the pick.
void Chapter3Screen::drawBadge(float W, float H) {
    const float s = std::sqrt(std::min(run.shownRevealClock + 1, 1.0f));
    drawAnswerWings(W, H, answerWingsRest + answerWingsTravel * s);
}

// Each frame adds one segment per probe; the buffer keeps them until the next set-up.
void Chapter3Screen::inkTrails(const Chapter3Level& lvl, float H) {
    bool any = false;
    for (int i = lvl.firstTrail; i < chapter3ProbesUsed; ++i) any = any || run.probeActive[i];
    // Nothing to add: spare the buffer's bind and its full-window resolve.
    if (!any) {
        for (int i = lvl.firstTrail; i < chapter3ProbesUsed; ++i) run.probePrev[i] = ofVec2f(probes[i].x, probes[i].y);
        return;
    }
    run.trailsInked = true;
    // Only this frame's segments are resolved, and only the tiles they touch are shown.
    PixelBox added{0, 0, 0, 0};
    trailFbo.begin();
    for (int i = lvl.firstTrail; i < chapter3ProbesUsed; ++i) {
        const Sphere& p = probes[i];
        if (run.probeActive[i]) {
            ofSetColor(chapter3TrailColour(lvl, i));
            const ofVec2f& from = run.probePrev[i];
            DrawHelper::drawDisc(p.x, p.y, trailHalfWidth * H, 10);
            DrawHelper::drawSegment(from.x, from.y, p.x, p.y, trailHalfWidth * H);
            const PixelBox box =
                strokeBox(from.x, from.y, p.x, p.y, trailHalfWidth * H, trailFbo.getWidth(), trailFbo.getHeight());
            trailTiles.mark(box.x0, box.y0, box.x1, box.y1);
            added = added.joined(box);
        }
        run.probePrev[i] = ofVec2f(p.x, p.y);
    }
    trailFbo.endWithin(added.x0, added.y0, added.x1 - added.x0, added.y1 - added.y0);
}

void Chapter3Screen::placeProbes(const Chapter3Level& lvl) {
    for (int j = lvl.firstProbe; j <= lvl.lastProbe; ++j) {
        if (run.probeActive[j] || !(run.successCountdown < lvl.probeStart - lvl.probeStep * float(j))) continue;
        const Chapter3ProbeSpot spot = lvl.probeSpot(j, run.choice);
        if (!spot.parent) continue;
        probes[j].moveTo(spot.at.x, spot.at.y);
        spot.parent->addChild(&probes[j]);
        run.probeActive[j] = true;
        // The trail starts where the probe is fixed, not at its parking place off screen.
        run.probePrev[j] = spot.at;
    }
}

void Chapter3Screen::runReveal(const Chapter3Level& lvl, float W, float H, float dt) {
    if (lvl.reveal == Chapter3Reveal::Tiles) {
        if (run.successCountdown < fadeBelow && run.mechanismAlpha > 0)
            run.mechanismAlpha = std::max(run.mechanismAlpha - dt, 0.0f);
        if (run.successCountdown < tilesBelow) run.tileTimer = addTime(run.tileTimer, dt);
    } else if (lvl.reveal == Chapter3Reveal::Fill) {
        Chapter3FillStep& next = run.fillStep;
        next.due = true;
        next.centre = chapter3FillCentre(W, H);
        next.dt = dt;
        next.points[0] = {pen.x, pen.y};
        next.moves[0] = true;
        for (int k = 0; k < Chapter3Fill::channelCount - 1; ++k) {
            next.points[k + 1] = {probes[k].x, probes[k].y};
            next.moves[k + 1] = run.probeActive[k];
        }
    }
}

// The fill's pass of the frame before, into the buffer that frame showed as it stood.
void Chapter3Screen::runFillStep() {
    Chapter3FillStep& step = run.fillStep;
    if (!step.due) return;
    step.due = false;
    fill.beginPass();
    for (int k = 0; k < Chapter3Fill::channelCount; ++k)
        if (step.moves[k]) fill.channels[k].run(step.points[k], step.centre, step.dt);
    fill.endPass();
}

float Chapter3Screen::veilAlpha() const { return std::floor(255 * std::max(run.shownRevealClock, 0.0f)); }

bool Chapter3Screen::coversBackground() const {
    return current() && run.successCountdown > 0 && veilHides(veilAlpha());
}

void Chapter3Screen::drawProbesAndCursor(float H) {
    const InputState& input = getInputState();
    const float alpha = std::floor(255 * run.mechanismAlpha);
    const float side = spriteSide * H;
    ImageBank& bank = getImageBank();
    bank.davat.bind();
    for (int i = 0; i < chapter3ProbesUsed; ++i) {
        const Sphere& p = probes[i];
        ofSetColor(255, 255, 255, p.color.a);
        DrawHelper::drawRotatedQuad(p.x, p.y, side, side, 1, 1, 0);
    }
    // The pen tip waiting to be placed.
    if (!pen.drawing) {
        ofSetColor(255, 255, 255, alpha);
        DrawHelper::drawRotatedQuad(input.mouseX, input.mouseY, side, side, 1, 1, 0);
    }
    bank.davat.unbind();

    // Opaque until the clock passes -1 (the ring) or 0 (the dot); gone when it reaches 1.
    const float fade = (1 - run.revealClock) * run.mechanismAlpha;
    ofSetColor(ofColor(cursorRingColour, std::floor(fade * 127.5f)));
    DrawHelper::drawDisc3D(input.mouseX, input.mouseY, 0, cursorRing * H, 20, 0, 0, 1, 0);
    ofSetColor(0, 0, 0, std::floor(fade * 255));
    DrawHelper::drawDisc3D(input.mouseX, input.mouseY, 0, cursorDot * H, 20, 0, 0, 1, 0);
}

void Chapter3Screen::draw() {
    const Chapter3Level* lvl = current();
    if (!lvl) return;
    const float W = float(width), H = float(height);
    const bool succeeding = run.successCountdown > 0;

    // The veil fades in over the frame, the box, the badge and the hint in the clock's last second.
    const bool veiled = coversBackground();
    if (succeeding && run.shownRevealClock > badgeAfter && !veiled) drawBadge(W, H);
    if (!veiled) drawAnswerBox(W, H);
    if (!veiled) lvl->drawHint(W, H);
    if (succeeding) drawVeil(W, H, veilAlpha());

    lvl->draw(frame());
    if (lvl->reveal == Chapter3Reveal::Fill) fill.drawThrough(bucketShader, run.successCountdown);
    if (succeeding && lvl->reveal == Chapter3Reveal::Tiles && run.successCountdown < tilesBelow)
        drawChapter3Tiles(chapter3Grid, tileImage, std::min(std::max(run.tileTimer, 0.0f), 1.0f));

    pen.draw();
    if (run.trailsInked) {
        ofSetColor(255, 255, 255);
        trailTiles.draw(trailFbo);
    }
    drawProbesAndCursor(H);
    if (run.finished) drawContinuePrompt(W, H);
}
