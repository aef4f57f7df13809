/*
 * Plays a chapter 1 level as a series of timed runs. Set-up starts the demonstration at once; a
 * run that ends without a correct press has the level rebuilt, and it then waits for a press that
 * fixes the pen to a body and starts the next run. A correct press arms a timer that counts only
 * after its run, spreading the wings until the level is marked solved. update moves the run, the
 * bodies and the pen on; draw shows them and keeps the look it painted, against which frameChange
 * measures how much must be painted again.
 */
#include "chapters/Chapter1Screen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "chapters/AnswerBox.h"
#include "chapters/Chapter1Levels.h"
#include "core/Angles.h"
#include "core/DrawHelper.h"
#include "core/ImageBank.h"
#include "core/InputState.h"
#include "core/SoundBank.h"

Chapter1Screen chapter1Screen;

namespace {

// Success: a correct press sets the timer to 2; after the run it counts down, and at 0.2 the
// level is solved, so the sequence lasts 1.8 s.
constexpr float winTimerStart = 2;
constexpr float winTimerEnd = 0.2f;

// The pen parks far off screen until the first press.
constexpr float penParkX = 1000, penParkY = 10000000;
const ofColor penColour(0, 0, 0, 255);
constexpr float penInk = 6.6f;       // of W
constexpr float penWidth = 0.003f;   // of H


// Cursor: the pen sprite while no trace is being drawn, and always a dot.
constexpr float cursorSprite = 0.03f;
constexpr float cursorRing = 0.005f, cursorDot = 0.003f;
const ofColor cursorRingColour(0, 50, 190);

}  // namespace

void Chapter1Screen::parkPen(float W, float H) {
    pen.reset();
    pen.setup(penColour, penInk * W, penWidth * H, 0);
    pen.x = penParkX;
    pen.y = penParkY;
    pen.parent = nullptr;
}

namespace {
void buildAllLevels(float W, float H) {
    for (int level = 1; level <= Chapter1Screen::levelCount; ++level) chapter1Level(level).build(W, H);
}
}  // namespace

// Fixes the pen at the press on the body found. A held button repeats this every frame
// while no run goes on; the pen is never attached twice, nor to two bodies at once.
void Chapter1Screen::fixPen(const Chapter1Level& level, const Chapter1Press& press, float px, float py) {
    pen.x = px;
    pen.y = py;
    // At exactly 2 the timer is armed but not counting: the wings and the cue both test for less
    // than 2, so nothing tells of success before the run is over.
    if (press.correct) run.winTimer = winTimerStart;
    pen.start();
    if (pen.parent != press.body) {
        detachPen(pen);
        press.body->addChild(&pen);
    }
    // The stroke starts at the press, before the body moves on in this frame.
    if (level.penDrawsOnAttach) pen.update();
    run.running = true;
}

// Ends the demonstration as well as a missed try. running is already false here, so runTime stays
// at 0 until a press starts the next run.
void Chapter1Screen::resetForNextTry(const Chapter1Level& level, float W, float H) {
    run.runTime = 0;
    pen.stop();
    detachPen(pen);
    level.build(W, H);
    run.firstRun = false;
}

// Follows a quarter sine over the countdown's first second, then holds. At a timer of 1.5, t is
// 0.5 and sin(pi / 4) gives about 0.71 of the travel; from 1 down to 0.2 the wings stay fully
// spread.
float Chapter1Screen::wingsSpread() const {
    if (!(run.winTimer > 0 && run.winTimer < winTimerStart)) return 0;
    const float t = std::min(winTimerStart - run.winTimer, 1.0f);
    return answerWingsRest + answerWingsTravel * std::sin(t * pi / 2);
}

void Chapter1Screen::drawSuccessWings(float W, float H) { drawAnswerWings(W, H, wingsSpread()); }

void Chapter1Screen::setup() {
    width = ofGetWidth();
    height = ofGetHeight();
    const float W = float(width), H = float(height);
    // Seeded before the building, so that the random draws after it follow the same sequence on
    // each set-up; chapter 2's scattered squares carry that sequence on.
    std::srand(1);
    buildAllLevels(W, H);
    chapter1InstructionsAlpha = 0;
    if (!tracksLoaded) {
        tracksLoaded = true;
        loadChapter1Tracks();
        loadChapter1Images();
    }
    resetDone();
    run = Chapter1Run{};
    parkPen(W, H);
    drawn.forget();
}

Chapter1Frame Chapter1Screen::frame() const {
    Chapter1Frame f;
    f.W = float(width);
    f.H = float(height);
    f.dt = float(ofGetLastFrameTime());
    f.running = run.running;
    f.firstRun = run.firstRun;
    f.runTime = run.runTime;
    return f;
}

void Chapter1Screen::update() {
    width = ofGetWidth();
    height = ofGetHeight();
    // The frame it is entered in runs as any other.
    entering();
    if (handOver() || !levelInRange(level)) return;
    const float W = float(width), H = float(height);
    const double dt = ofGetLastFrameTime();
    const Chapter1Level& current = chapter1Level(level);
    if (run.running) run.runTime = float(double(run.runTime) + dt);

    InputState& input = getInputState();
    if (input.leftDown && !run.running) {
        const Chapter1Press press = chapter1PressAt(current, input.mouseX, input.mouseY, H);
        if (press.body) fixPen(current, press, input.mouseX, input.mouseY);
    }

    // Tested before the countdown below, so the cue sounds one frame after the timer first drops
    // under 2.
    if (run.winTimer > 0 && run.winTimer < winTimerStart && !run.cuePlayed) {
        run.cuePlayed = true;
        getSoundBank()[SoundSlot::Key].play();
    }

    if (run.runTime > runDurations[level]) {
        run.running = false;
        if (run.winTimer > 0) {
            run.winTimer = float(double(run.winTimer) - dt);
            if (run.winTimer <= winTimerEnd) {
                pen.reset();
                markJustSolved(level);
                run.solved = true;
                endAfterThisFrame();
            }
        }
        // A long frame can take the timer below 0 in one step, as from 0.3 to -0.1 with a dt of
        // 0.4. The solved flag, set just above, keeps that from counting as a missed try.
        if (run.winTimer <= 0 && !run.solved) resetForNextTry(current, W, H);
    }
    // Comes after a possible rebuild, so that the level's rule acts on the fresh bodies, and
    // before pen.update, so that the pen follows where its body has gone in this frame.
    current.move(frame());
    pen.update();
}

// A value that changes the picture has to be copied in here: frameChange sees only these members,
// and a change outside them would not be painted.
Chapter1Look Chapter1Screen::look() const {
    Chapter1Look l;
    l.level = level;
    l.width = width;
    l.height = height;
    if (!levelInRange(level)) return l;
    l.firstRun = run.firstRun;
    l.instructionsAlpha = chapter1InstructionsAlpha;
    for (const Chapter1Pickable& body : chapter1Level(level).pickables())
        l.poses.insert(l.poses.end(), {body.body->x, body.body->y, body.body->angle});
    l.wingsSpread = wingsSpread();
    l.pen = pen.look();
    l.cursorShowsPen = !pen.drawing;
    const InputState& input = getInputState();
    l.mouseX = input.mouseX;
    l.mouseY = input.mouseY;
    return l;
}

FrameChange Chapter1Screen::frameChange() const {
    const Chapter1Look now = look();
    if (!drawn.holdsApartFrom(now, &Chapter1Look::mouseX, &Chapter1Look::mouseY, &Chapter1Look::wingsSpread))
        return FrameChange::everything();
    const Chapter1Look& last = drawn.key;
    const float W = float(width), H = float(height);
    FrameChange change = FrameChange::nothing();
    if (last.mouseX != now.mouseX || last.mouseY != now.mouseY) {
        // Half the sprite's side is the larger of the two: 0.015 H, or 12 pixels at H = 800,
        // against 4 for the ring.
        const float reach = std::max(cursorSprite / 2, cursorRing) * H;
        for (const Chapter1Look* l : {&last, &now})
            change.add(l->mouseX - reach, l->mouseY - reach, l->mouseX + reach, l->mouseY + reach);
    }
    if (last.wingsSpread != now.wingsSpread)
        for (float spread : {last.wingsSpread, now.wingsSpread})
            if (spread > 0) change.add(answerWingsReach(W, H, spread));
    return change;
}

void Chapter1Screen::draw() {
    drawn.made(look());
    if (!levelInRange(level)) return;
    const float W = float(width), H = float(height);
    chapter1Level(level).draw(frame());
    ofSetColor(255);

    if (run.winTimer > 0 && run.winTimer < winTimerStart) drawSuccessWings(W, H);

    drawAnswerBox(W, H);

    drawHint();
    pen.draw();
}

void Chapter1Screen::drawHint() {
    if (!levelInRange(level)) return;
    const float W = float(width), H = float(height);
    chapter1Level(level).drawHint(W, H);

    const InputState& input = getInputState();
    if (!pen.drawing) {
        ImageBank& bank = getImageBank();
        ofSetColor(255);
        bank.davat.bind();
        DrawHelper::drawRotatedQuad(input.mouseX, input.mouseY, cursorSprite * H, cursorSprite * H, 1, 1, 0);
        bank.davat.unbind();
    }
    ofSetColor(cursorRingColour);
    DrawHelper::drawDisc3D(input.mouseX, input.mouseY, 0, cursorRing * H, 20, 0, 0, 1, 0);
    ofSetColor(0);
    DrawHelper::drawDisc3D(input.mouseX, input.mouseY, 0, cursorDot * H, 20, 0, 0, 1, 0);
}
