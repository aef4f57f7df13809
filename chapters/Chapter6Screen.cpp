#include "chapters/Chapter6Screen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "chapters/AnswerBox.h"
#include "chapters/ChainArms.h"
#include "chapters/ContinuePrompt.h"
#include "chapters/Credits.h"
#include "chapters/PenCursor.h"
#include "chapters/SlowMotion.h"
#include "chapters/Veil.h"
#include "core/DrawHelper.h"
#include "core/ImageBank.h"
#include "core/InputState.h"
#include "core/PatternRenderer.h"
#include "core/SoundBank.h"
#include "kit/render.h"

Chapter6Screen chapter6Screen;

namespace {

const ofColor barColours[chapter6BarCount] = {ofColor(0, 130, 170), ofColor(250), ofColor(0, 90, 110)};
constexpr float rodLength = 0.16f;  // of H, times the bar's scale
constexpr float upright = -90;      // degrees bar 0 starts turned by on the free levels

const ofColor penColour(0, 0, 0, 255);
constexpr float setupInk = 4;  // of W, before the level sets its own
constexpr float penWidth = 0.002f;

// The slider's two tracks.
constexpr float narrowHalf = 0.285f, wideInset = 0.2f;  // of H

// Level 6's bars: scale 1 = (r1 / 10 x 0.15 + 0.6) x 1.2, scale 2 = r2 / 10 x 0.1 + 0.2.
constexpr int randomSteps = 10;
constexpr float bar1Spread = 0.15f, bar1Base = 0.6f, bar1Gain = 1.2f;
constexpr float bar2Spread = 0.1f, bar2Base = 0.2f;

// The success sequence: the countdown stops just below 3 s; the cue and the wings from 4 s; the
// mechanism fades from 4.2 s over a second; the prompt 2 s of reveal clock after it began.
constexpr float countdownFloor = 3;
constexpr float longestStep = 0.05f;
constexpr float cueBelow = 4;
constexpr float fadeBelow = 4.2f;
constexpr float promptAfter = 2;
constexpr float revealClockRate = 0.8f, longestClockStep = 0.3f;
constexpr float armsToRadius = 0.9f;
constexpr float barFadeIn = 455;  // alpha per second
constexpr float endFadeIdle = 0.0001f;

// The last level's ending: the credits show from clock 1, the view scrolls from 5 at 0.1 H per
// unit of clock, and the level ends at 46.
constexpr float creditsFrom = 1, scrollFrom = 5, scrollRate = 0.1f, endingAt = 46;

constexpr float promptY = 0.091f;  // of H above the foot

constexpr float labelSide = 0.0325f, labelAbove = 0.025f;  // of H

const ofColor hintColour(0, 0, 0, 80);
constexpr float hintY = 0.11f, hintHalfWidth = 0.0015f;
constexpr int fullTurnTrim = -180;

constexpr float tipFloor = 0.25f;

ofVec2f at(const Object& body) { return {body.x, body.y}; }

}  // namespace

bool Chapter6Screen::pauseMenuAllowed() const { return !(run.shownEndFade > 0); }

bool Chapter6Screen::coversBackground() const {
    return levelInRange(level) && rules().startsCredits && run.shownCountdown > 0 &&
           veilHides(float(int(255 * run.shownEndFade)));
}

ChainRates Chapter6Screen::rates() const { return chainRates(rules(), slider.value1, slider.value2); }

bool Chapter6Screen::sliderLive() const {
    const float countdown = run.successCountdown;
    if (!(countdown > 0)) return true;
    return countdown >= fadeBelow && !rules().startsCredits;
}

void Chapter6Screen::buildChain() {
    const float W = float(ofGetWidth()), H = float(ofGetHeight());
    const Chapter6Level& l = rules();
    const float y = H / 2 + l.chainOffset * H;
    float x = W / 2;
    for (int b = 0; b < chapter6BarCount; ++b) {
        bars[b] = Cube(x, y, barColours[b], barScales[b]);
        x += rodLength * H * barScales[b];
    }
    bars[0].addChild(&bars[1]);
    bars[1].addChild(&bars[2]);
    if (l.pointsUp) bars[0].rotate(upright);
}

void Chapter6Screen::rebuildChain(float theta) {
    buildChain();
    const ChainRates k = rates();
    bars[0].rotate(theta);
    bars[1].rotate(k.kB * theta);
    bars[2].rotate(k.kC * theta);
    bars[1].color.a = 0;
    bars[2].color.a = 0;
}

void Chapter6Screen::setup() {
    resetDone();
    if (!levelInRange(level)) return;
    const float W = float(ofGetWidth()), H = float(ofGetHeight());
    const Chapter6Level& l = rules();
    run = Chapter6Run{};
    drawn.forget();

    detachPen(pen);
    pen.setup(penColour, setupInk * W, penWidth * H, 0);
    if (!onceLoaded) {
        onceLoaded = true;
        creditsScreen.setup();
        revealShader.loadOnce();
    }
    creditsScreen.buildOrnament();

    slider.setup(l.sliderOffset * H);
    if (l.snapTolerance > 0) slider.snapTolerance = l.snapTolerance;
    slider.color2 = barColours[2];
    const float left = l.wideTrack ? wideInset * H : W / 2 - narrowHalf * H;
    const float right = l.wideTrack ? W - wideInset * H : W / 2 + narrowHalf * H;
    slider.trackLeft = left;
    slider.trackRight = right;
    slider.handle1X = l.handle1OfTrack >= 0 ? left + l.handle1OfTrack * (right - left) : l.handle1OfW * W;
    if (l.handle2OfTrack >= 0) slider.handle2X = left + l.handle2OfTrack * (right - left);
    pen.maxLength = l.inkH * H + l.inkW * W;
    pen.stop();
    pen.segments = 0;

    if (l.seedsFromClock) std::srand(unsigned(kit::wallClock()));
    std::copy(l.barScales, l.barScales + chapter6BarCount, barScales);
    if (l.randomBars) {
        const int r1 = std::rand() % randomSteps;
        const int r2 = std::rand() % randomSteps;
        barScales[1] = (float(r1) / randomSteps * bar1Spread + bar1Base) * bar1Gain;
        barScales[2] = float(r2) / randomSteps * bar2Spread + bar2Base;
    }
    buildChain();
}

// A release while the pen traces only stops it; otherwise the release picks the first bar under
// it, and the pen rides that bar's centre line at the pointer's distance from its pivot.
void Chapter6Screen::releasePick() {
    // During a success countdown the trace and the pattern it turns into stay as the pick made them.
    if (run.successCountdown > 0 && pen.active) return;
    const InputState& input = getInputState();
    const ofVec2f mouse(float(input.mouseX), float(input.mouseY));
    pen.x = mouse.x;
    pen.y = mouse.y;
    if (pen.active) {
        detachPen(pen);
        pen.stop();
        return;
    }
    const Chapter6Level& l = rules();
    int order[chapter6BarCount];
    const int count = chapter6PickOrder(l, order);
    for (int i = 0; i < count; ++i) {
        Cube& bar = bars[order[i]];
        if (!bar.contains(mouse.x, mouse.y)) continue;
        run.successCountdown = 0;
        if (chapter6PickIsAnswer(l, order[i], slider.value1)) {
            run.successCountdown = l.countdown;
            if (l.startsCredits) getSoundBank()[SoundSlot::CreditsMusic].play();
        }
        const ofVec2f pivot = at(bar);
        const ofVec2f onAxis = pivot + bar.vertices[5].getNormalized() * mouse.distance(pivot);
        pen.x = onAxis.x;
        pen.y = onAxis.y;
        pen.start();
        bar.addChild(&pen);
        return;
    }
}

void Chapter6Screen::update() {
    // The frame the level is entered in takes no input and turns nothing yet; its step runs as
    // in every frame.
    const bool entered = entering();
    handOver();
    if (!levelInRange(level)) return;
    if (!entered) {
        const Chapter6Level& l = rules();
        const InputState& input = getInputState();
        const bool live = sliderLive();
        run.speedFactor = slowMotionSpeed(slowMotionChapters3And6, !slider.dragging && run.endFade <= endFadeIdle);

        // The end of a drag sets the chain to the new rates at once and ends any success sequence.
        if (live && slider.dragging && !input.leftDown && run.pressed) {
            detachPen(pen);
            pen.stop();
            const float theta = bars[0].angle - (l.pointsUp ? upright : 0);
            run.successCountdown = 0;
            rebuildChain(theta);
        }
        if (!input.leftDown && run.pressed && !slider.dragging && run.endFade <= endFadeIdle) releasePick();

        slider.enabled = live;
        slider.update(l.handles, l.steps);
        const ChainRates k = rates();
        const double turn = double(l.omega) * ofGetLastFrameTime() * double(run.speedFactor);
        bars[0].rotate(float(turn));
        bars[1].rotate(float(double(k.kB) * turn));
        if (l.turnsBar2) bars[2].rotate(float(double(k.kC) * turn));
        if (l.startsCredits) {
            ofSoundPlayer& music = getSoundBank()[SoundSlot::MusicChapters56];
            const float volume = music.getVolume();
            if (volume > 0) music.setVolume(std::max(0.0f, volume - float(ofGetLastFrameTime())));
        }
        run.pressed = input.leftDown;
    }
    // Over: the frame shows the select screen.
    if (done) return;
    step();
}

void Chapter6Screen::buildPattern() {
    const Chapter6Level& l = rules();
    // Level 1's pen rides bar 1: two arms.
    const ChainArms arms = l.turnsBar2 ? chainArms(at(bars[0]), at(bars[1]), at(bars[2]), at(pen))
                                       : ChainArms{at(bars[0]).distance(at(bars[1])), at(bars[1]).distance(at(pen)), 0};
    PatternRenderer& renderer = getPatternRenderer();
    renderer.radius = arms.sum() / armsToRadius;
    float turn3 = l.hint.turn3, turn2 = l.hint.turn2;
    if (l.builderTakesSlider) {
        const ChainRates k = rates();
        turn3 = k.kC;
        turn2 = -k.kB;
    }
    (renderer.*l.builder)(turn3, turn2, arms.l1, arms.l2, arms.l3);
}

// The frame's step, in the order the frame shows it: the cue, the ending's background and the
// credits, the pen's ink, the fade and the reveal, the countdown, the bars' fade and the prompt's
// answer.
void Chapter6Screen::step() {
    const Chapter6Level& l = rules();
    // The pen's new strokes fade with the mechanism, and its tip shrinks as the ink runs out, as
    // the frame before left them.
    pen.strokeColor.a = pen.tipColor.a = (unsigned char)int(255 * run.bodyAlpha);
    if (pen.maxLength > 0) pen.tipScale = 1 - pen.lengthDrawn / pen.maxLength + tipFloor;
    run.shownCountdown = run.successCountdown;
    run.shownEndFade = run.endFade;
    run.shownClock = run.clock;
    for (int b = 0; b < chapter6BarCount; ++b) run.shownBarAlpha[b] = bars[b].color.a;
    // The corners of the bars the frame shows, made again from their axes after their turn, as
    // their draw would: the next update's pick finds them so.
    for (int b = 0; b < chapter6BarCount; ++b)
        if (b < 2 || l.turnsBar2) bars[b].rebuildRodCorners();

    const float countdown = run.successCountdown;
    if (countdown > 0) {
        pen.keepFull = true;
        if (countdown < cueBelow && !run.cueSounded) {
            run.cueSounded = true;
            if (!l.startsCredits) getSoundBank()[SoundSlot::Key].play();
        }
    }
    if (l.startsCredits) stepEnding();
    pen.update();
    fadeAndReveal();
    runCountdown();
    fadeBars();
    if (run.finished && continueHeld()) {
        getSoundBank()[SoundSlot::SolvedMusic].stop();
        endAfterThisFrame();
    }
}

// The last level's ending: its background comes in over a second, and the credits run.
void Chapter6Screen::stepEnding() {
    if (run.successCountdown > 0 && run.endFade < 1)
        run.endFade = std::min(1.0f, run.endFade + float(ofGetLastFrameTime()));
    if (run.clock > creditsFrom) creditsScreen.update();
}

// Below the fade's start the mechanism and the pen fade out; then the pattern is built once and
// revealed, and the reveal's clock runs.
void Chapter6Screen::fadeAndReveal() {
    if (!(run.successCountdown > 0)) return;
    const float dt = float(ofGetLastFrameTime());
    if (run.successCountdown < fadeBelow) run.bodyAlpha = std::max(0.0f, run.bodyAlpha - dt);
    if (run.bodyAlpha != 0) return;
    if (run.revealProgress == 0) buildPattern();
    run.revealProgress = std::min(1.0f, run.revealProgress + std::min(dt, longestStep));
    run.clock += std::min(revealClockRate * dt, longestClockStep);
    advanceRevealClock(getPatternRenderer(), RevealClock::Slow);
}

void Chapter6Screen::runCountdown() {
    if (!(run.successCountdown > 0)) return;
    const Chapter6Level& l = rules();
    if (chapter6CountdownCancelled(l, slider.value1)) {
        run.successCountdown = 0;
        return;
    }
    if (run.successCountdown > countdownFloor)
        run.successCountdown -= std::min(float(ofGetLastFrameTime()) * run.speedFactor, longestStep);
    if (run.successCountdown >= cueBelow) return;
    if (l.startsCredits) {
        if (run.clock > endingAt) {
            getSoundBank()[SoundSlot::CreditsMusic].stop();
            markJustSolved(level);
            endAfterThisFrame();
        }
    } else if (run.clock > promptAfter) {
        run.finished = true;
        markJustSolved(level);
    }
}

void Chapter6Screen::fadeBars() {
    const float dt = float(ofGetLastFrameTime());
    for (Cube& bar : bars) {
        const float alpha = run.bodyAlpha > 0.99f ? std::min(255.0f, float(bar.color.a) + barFadeIn * dt)
                                                  : float(int(255 * run.bodyAlpha));
        bar.color = ofColor(bar.color, alpha);
    }
}

void Chapter6Screen::drawEnding(float W, float H) {
    if (run.shownCountdown > 0) drawVeil(W, H, float(int(255 * run.endFade)));
    const float scroll = -(run.shownClock - scrollFrom) * scrollRate * H;
    if (run.shownClock > scrollFrom) ofTranslate(0, scroll);
    if (run.shownClock > creditsFrom) creditsScreen.draw(scroll);
}

// The bars as the frame's step found them: the bars' fade of this frame shows in the next.
void Chapter6Screen::drawBars() {
    for (int b = 0; b < chapter6BarCount; ++b) {
        if (b >= 2 && !rules().turnsBar2) continue;
        Cube& bar = bars[b];
        const unsigned char faded = bar.color.a;
        bar.color.a = run.shownBarAlpha[b];
        bar.drawJointed();
        bar.color.a = faded;
    }
}

// The numbers over the track: -range .. range, the negative ones from their own pictures.
void Chapter6Screen::drawLabels(float H) {
    const int range = rules().labelRange;
    const float left = slider.trackLeft, span = slider.trackRight - slider.trackLeft;
    const float y = slider.y - labelAbove * H, side = labelSide * H;
    ImageBank& bank = getImageBank();
    const float alpha = float(int(255 * (1 - run.endFade)));
    if (alpha <= 0) return;  // faded out with the ending
    ofSetColor(255, 255, 255, alpha);
    for (int k = 0; k <= 2 * range; ++k) {
        ofImage& label = k >= range ? bank.numbered[k - range] : bank.numberedM[range - k];
        label.bind();
        DrawHelper::drawRotatedQuad(left + span * float(k) / float(2 * range), y, side, side, 1, 1, 0);
        label.unbind();
    }
}

// The pattern, once the mechanism has faded, through the reveal program.
void Chapter6Screen::drawReveal(float W, float H) {
    if (!(run.shownCountdown > 0) || run.bodyAlpha != 0) return;
    PatternRenderer& renderer = getPatternRenderer();
    const float y = patternY(H);
    // The colour is the one the pen's draw left: the program takes its opacity from the reveal.
    revealShader.drawPattern(renderer, run.revealProgress, W / 2, y);
    kit::SkipTransparent linesOnly;  // the preview is clear between its lines
    renderer.drawPreview(W / 2, y, ofColor(255, 255, 255, float(int(255 * run.revealProgress))));
}

void Chapter6Screen::drawPointer(float H) {
    drawPenCursor(H, !pen.drawing, cursorSpriteAlpha(), cursorDotAlpha());
}

float Chapter6Screen::wingsSpread() const {
    const float countdown = run.shownCountdown;
    if (!rules().hasAnswerBox || !(countdown > 0 && countdown < cueBelow)) return 0;
    return answerWingsRest + answerWingsTravel * answerWingsOpening(cueBelow - countdown);
}

Chapter6Look Chapter6Screen::look() const {
    Chapter6Look l;
    l.level = level;
    l.width = ofGetWidth();
    l.height = ofGetHeight();
    if (!levelInRange(level)) return l;
    bool barsClear = true;
    for (unsigned char alpha : run.shownBarAlpha) barsClear = barsClear && alpha == 0;
    l.stands = !rules().startsCredits && run.shownCountdown > 0 && run.bodyAlpha == 0 && barsClear &&
               run.revealProgress > 0;
    if (!l.stands) return l;
    l.wingsSpread = wingsSpread();
    l.slider = {slider.trackLeft, slider.trackRight, slider.y, slider.handle1X, slider.handle1Y, slider.handle2X,
                slider.handle2Y, slider.grabHalfWidth, slider.grabHalfHeight};
    l.sliderColours[0] = slider.color1;
    l.sliderColours[1] = slider.color2;
    std::copy(std::begin(run.shownBarAlpha), std::end(run.shownBarAlpha), l.barAlphas);
    l.pen = pen.look();
    l.cursor = penCursorLook(!pen.drawing, cursorSpriteAlpha(), cursorDotAlpha());
    l.reveal = {run.revealProgress, run.finished};
    l.patternClock = getPatternRenderer().shownTimer;
    return l;
}

FrameChange Chapter6Screen::frameChange() const {
    const Chapter6Look now = look();
    if (!now.stands || !drawn.holdsApartFrom(now, &Chapter6Look::reveal, &Chapter6Look::patternClock))
        return FrameChange::everything();
    const float W = float(now.width), H = float(now.height);
    return standingRevealChange(getPatternRenderer(), W / 2, patternY(H), drawn.key.reveal, now.reveal, W, H, promptY);
}

void Chapter6Screen::draw() {
    drawn.made(look());
    if (!levelInRange(level)) return;
    const Chapter6Level& l = rules();
    const float W = float(ofGetWidth()), H = float(ofGetHeight());
    if (l.hasAnswerBox) {
        if (wingsSpread() > 0) drawAnswerWings(W, H, wingsSpread());
        drawAnswerBox(W, H);
    }

    ofPushMatrix();
    // The ending's background, once opaque, hides the frame and the slider.
    if (!coversBackground()) slider.draw(l.handles, -l.labelRange);
    if (l.startsCredits) drawEnding(W, H);
    drawBars();
    if (l.hasHint) {
        const Chapter6Hint& h = l.hint;
        DrawHelper::traceArmsSmoothed(h.stepDegrees, W / 2, hintY * H, hintColour, hintHalfWidth * H, h.turn3,
                                      h.turn2, 0, h.radius * H, fullTurnTrim, h.arm1, h.arm2, h.arm3);
    }
    drawLabels(H);
    pen.draw();
    drawReveal(W, H);
    drawPointer(H);
    ofPopMatrix();

    if (run.finished) drawContinuePrompt(W, H, promptY);
}
