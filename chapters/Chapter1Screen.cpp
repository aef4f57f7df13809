#include "chapters/Chapter1Screen.h"

#include <cmath>
#include <cstdlib>

#include "chapters/Chapter1Levels.h"
#include "core/DrawHelper.h"
#include "core/ImageBank.h"
#include "core/InputState.h"
#include "core/Progress.h"
#include "core/SoundBank.h"

Chapter1Screen chapter1Screen;
Chapter1Screen& getChapter1Screen() { return chapter1Screen; }

bool chapter1Running = true;
bool chapter1FirstRun = true;
float chapter1RunTime = 0;
float chapter1WinTimer = 0;
float chapter1RunDurations[9] = {};
bool chapter1CuePlayed = false;
bool chapter1TracksLoaded = false;
Pen1 chapter1Pen;

namespace {

constexpr int progressRow = 1;
const float runDurations[9] = {3.6f, 3.5f, 4, 4, 6, 4, 5, 4, 5};

// Success: a correct press sets the timer to 2; after the run it counts down, and at 0.2 the
// level is solved, so the sequence lasts 1.8 s.
constexpr float winTimerStart = 2;
constexpr float winTimerEnd = 0.2f;

// The pen parks far off screen until the first press.
constexpr float penParkX = 1000, penParkY = 10000000;
const ofColor penColour(0, 0, 0, 255);
constexpr float penInk = 6.6f;       // of W
constexpr float penWidth = 0.003f;   // of H

// Answer box and the two wings that frame it on success.
constexpr float boxY = 0.11f, boxW = 0.36f, boxH = 0.18f;
constexpr float wingW = 0.07f, wingH = 0.1792f;
constexpr float wingRest = 0.18f, wingTravel = 0.03f;
constexpr float pi = 3.14159265358979f;

// Cursor: the pen sprite while no trace is being drawn, and always a dot.
constexpr float cursorSprite = 0.03f;
constexpr float cursorRing = 0.005f, cursorDot = 0.003f;
const ofColor cursorRingColour(0, 50, 190);

bool levelInRange(int level) { return level >= 1 && level <= Chapter1Screen::levelCount; }

void parkPen(float W, float H) {
    chapter1Pen.reset();
    chapter1Pen.setup(penColour, penInk * W, penWidth * H, 0);
    chapter1Pen.x = penParkX;
    chapter1Pen.y = penParkY;
    chapter1Pen.parent = nullptr;
}

void detachPen() {
    if (chapter1Pen.parent) chapter1Pen.parent->removeChild(&chapter1Pen);
    chapter1Pen.parent = nullptr;
}

void buildAllLevels(float W, float H) {
    for (int level = 1; level <= Chapter1Screen::levelCount; ++level) chapter1Level(level).build(W, H);
}

// Fixes the pen at the press on the body found. A held button repeats this every frame
// while no run goes on; the pen is never attached twice, nor to two bodies at once.
void fixPen(const Chapter1Level& level, const Chapter1Press& press, float px, float py) {
    chapter1Pen.x = px;
    chapter1Pen.y = py;
    if (press.correct) chapter1WinTimer = winTimerStart;
    chapter1Pen.start();
    if (chapter1Pen.parent != press.body) {
        detachPen();
        press.body->addChild(&chapter1Pen);
    }
    if (level.penDrawsOnAttach) chapter1Pen.draw();
    chapter1Running = true;
}

void markSolved(int level) {
    int& state = getProgress().levels[progressRow][level];
    if (state == LevelState::Open) state = LevelState::JustSolved;
}

void resetForNextTry(const Chapter1Level& level, float W, float H) {
    chapter1RunTime = 0;
    chapter1Pen.stop();
    detachPen();
    level.build(W, H);
    chapter1FirstRun = false;
}

void drawSuccessWings(float W, float H) {
    const float t = std::min(winTimerStart - chapter1WinTimer, 1.0f);
    const float k = wingRest + wingTravel * std::sin(t * pi / 2);
    ImageBank& bank = getImageBank();
    ofSetColor(255);
    bank.answerFeedback.bind();
    DrawHelper::drawQuad(W / 2 - k * H, boxY * H, -wingW * H, wingH * H, 1, 1);
    DrawHelper::drawQuad(W / 2 + k * H, boxY * H, wingW * H, wingH * H, 1, 1);
    bank.answerFeedback.unbind();
}

}  // namespace

Chapter1Screen::Chapter1Screen() {
    for (int k = 0; k < 9; ++k) chapter1RunDurations[k] = runDurations[k];
}

void Chapter1Screen::setup() {
    width = ofGetWidth();
    height = ofGetHeight();
    const float W = float(width), H = float(height);
    std::srand(1);
    buildAllLevels(W, H);
    chapter1InstructionsAlpha = 0;
    chapter1CuePlayed = false;
    if (!chapter1TracksLoaded) {
        chapter1TracksLoaded = true;
        loadChapter1Tracks();
        loadChapter1Images();
    }
    done = false;
    chapter1WinTimer = 0;
    chapter1Running = true;
    chapter1RunTime = 0;
    chapter1FirstRun = true;
    parkPen(W, H);
    for (int k = 0; k < 9; ++k) chapter1RunDurations[k] = runDurations[k];
}

void Chapter1Screen::draw() {
    width = ofGetWidth();
    height = ofGetHeight();
    if (!levelInRange(level)) return;
    const float W = float(width), H = float(height);
    const double dt = ofGetLastFrameTime();
    const Chapter1Level& current = chapter1Level(level);
    if (chapter1Running) chapter1RunTime = float(double(chapter1RunTime) + dt);

    InputState& input = getInputState();
    if (input.leftDown && !chapter1Running) {
        const Chapter1Press press = chapter1PressAt(current, input.mouseX, input.mouseY, H);
        if (press.body) fixPen(current, press, input.mouseX, input.mouseY);
    }

    if (chapter1WinTimer > 0 && chapter1WinTimer < winTimerStart && !chapter1CuePlayed) {
        chapter1CuePlayed = true;
        getSoundBank()[SoundSlot::Key].play();
    }

    if (chapter1RunTime > chapter1RunDurations[level]) {
        chapter1Running = false;
        if (chapter1WinTimer > 0) {
            chapter1WinTimer = float(double(chapter1WinTimer) - dt);
            if (chapter1WinTimer <= winTimerEnd) {
                chapter1Pen.reset();
                markSolved(level);
                done = true;
            }
        }
        if (chapter1WinTimer <= 0 && !done) resetForNextTry(current, W, H);
    }

    Chapter1Frame frame;
    frame.W = W;
    frame.H = H;
    frame.dt = float(dt);
    frame.running = chapter1Running;
    frame.firstRun = chapter1FirstRun;
    frame.runTime = chapter1RunTime;
    current.frame(frame);
    ofSetColor(255);

    if (chapter1WinTimer > 0 && chapter1WinTimer < winTimerStart) drawSuccessWings(W, H);

    ofSetColor(255);
    ImageBank& bank = getImageBank();
    bank.ansBox.bind();
    DrawHelper::drawQuad(W / 2, boxY * H, boxW * H, boxH * H, 1, 1);
    bank.ansBox.unbind();

    drawHint();
    chapter1Pen.draw();
}

void Chapter1Screen::drawHint() {
    if (!levelInRange(level)) return;
    const float W = float(width), H = float(height);
    chapter1Level(level).drawHint(W, H);

    const InputState& input = getInputState();
    if (!chapter1Pen.drawing) {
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
