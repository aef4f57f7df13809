#include "chapters/Chapter2Levels.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "chapters/Chapter2SlidingSquares.h"
#include "chapters/PlayScreen.h"
#include "chapters/RollingSquare.h"
#include "chapters/SoftLayer.h"
#include "chapters/SphereGrid.h"
#include "core/Angles.h"
#include "core/DrawHelper.h"
#include "core/ImageBank.h"
#include "core/Strokes.h"

Sphere chapter2MainDisc;
Sphere chapter2SmallDiscs[smallDiscCount];
Cube chapter2Bars[3];
Cube chapter2CrossSquares[crossSquareCount];
ScatteredSquare chapter2ScatteredSquares[scatteredSquareCount];
Chapter2Images chapter2Images;

ScatteredSquare::ScatteredSquare(float x, float y, float side, float turn)
    : size(side), angle(turn), square(Cube::rectangle(x, y, ofColor(255, 255, 255, 255), side, side)) {}

float scatterFraction(int randomValue) {
    constexpr long long steps = 100;
    return float((static_cast<long long>(randomValue) + 1) % steps) / float(steps);
}

ofColor smallDiscColour(int n) {
    const float k = float(n);
    if (n < 20) return ofColor(150 + 8 * k, 255 - 8 * k, 255 - 12 * k);
    if (n < 29) return ofColor(40 + 8 * k, 255, 520 - 16 * k);
    return ofColor(371 - 4 * k, 255, 371 - 4 * k);
}

namespace {

const ofColor white(255, 255, 255, 255);
const ofColor hintColour(117, 155, 0);

float turnThisFrame(float degreesPerSecond, float dt) { return float(double(degreesPerSecond) * double(dt)); }

// The unit vector at this angle, by the game's angle rule.
ofVec2f direction(float degrees) {
    const Turn t(degrees);
    return {t.c, t.s};
}

ofVec2f centreOf(const Chapter2Frame& f) { return {f.W / 2, f.H / 2}; }
ofVec2f at(const Object& body) { return {body.x, body.y}; }

void texturedQuad(ofImage& image, float x, float y, float w, float h, float angle) {
    image.bind();
    DrawHelper::drawRotatedQuad(x, y, w, h, 1, 1, angle);
    image.unbind();
}

template <class Body>
int firstHit(const Body* bodies, int count, float px, float py) {
    for (int i = 0; i < count; ++i)
        if (bodies[i].contains(px, py)) return i;
    return -1;
}

template <class Body>
int lastHit(const Body* bodies, int count, float px, float py) {
    for (int i = count - 1; i >= 0; --i)
        if (bodies[i].contains(px, py)) return i;
    return -1;
}

bool anyTime(const Chapter2Frame&) { return true; }

void drawDashed(std::vector<ofVec2f> points, float W, float H, float dash, float gap, float width) {
    PointList figure;
    for (ofVec2f& p : points) figure.points.push_back({W / 2 + p.x * H, p.y * H});
    ofSetColor(hintColour);
    figure.drawDashed(dash * H, gap * H, width * H);
}

void drawHintSegment(float W, float H, ofVec2f from, ofVec2f to, float halfWidth) {
    DrawHelper::drawSegment(W / 2 + from.x * H, from.y * H, W / 2 + to.x * H, to.y * H, halfWidth * H);
}

// ---- level 1: the turning disc -----------------------------------------------------------

constexpr float mainDiscRadius = 0.2f;
constexpr float mainDiscTurnRate = 45;
constexpr float mainDiscPicture = 0.55f;
constexpr float mainDiscAnswerOut = 0.18f;  // of H times the disc's scale, right of its centre
constexpr float mainDiscAnswerReach = 0.05f;

Chapter2Pick pickMainDisc(Chapter2Frame& f, float px, float py) {
    Sphere& disc = chapter2MainDisc;
    if (!disc.contains(px, py)) return {};
    const ofVec2f answer(disc.x + mainDiscAnswerOut * f.H * disc.scale, disc.y);
    return {&disc, ofVec2f(px, py).distance(answer) < mainDiscAnswerReach * f.H};
}

void mainDiscMove(Chapter2Frame& f) { chapter2MainDisc.rotate(turnThisFrame(mainDiscTurnRate, f.dt)); }

void mainDiscDraw(const Chapter2Frame& f) {
    const Sphere& disc = chapter2MainDisc;
    const float side = mainDiscPicture * f.H * disc.scale;
    ofSetColor(255);
    texturedQuad(getImageBank().dayere, disc.x, disc.y, side, side, disc.angle);
}

// A dashed quarter arc starting at its rightmost point.
void mainDiscHint(float W, float H) {
    constexpr int strokes = 10;
    constexpr float radius = 0.08f, strokeStep = 9, strokeLength = 7.2f;
    const ofVec2f centre(-0.03f, 0.065f);
    ofSetColor(hintColour);
    for (int k = 0; k < strokes; ++k) {
        const ofVec2f from = centre + direction(strokeStep * float(k)) * radius;
        const ofVec2f to = centre + direction(strokeStep * float(k) + strokeLength) * radius;
        drawHintSegment(W, H, from, to, 0.003f);
    }
}

// ---- level 2: waves and rings of small discs ---------------------------------------------

constexpr float smallDiscRadius = 0.0145f;
constexpr int waveDiscs = 20, pulsingDiscs = 9, turningDiscs = 30;
constexpr int firstPulsing = waveDiscs, firstTurning = waveDiscs + pulsingDiscs;
constexpr int smallDiscsUsed = firstTurning + turningDiscs;  // 59

Chapter2Pick pickSmallDisc(Chapter2Frame&, float px, float py) {
    const int hit = lastHit(chapter2SmallDiscs, smallDiscsUsed, px, py);
    if (hit < 0) return {};
    return {&chapter2SmallDiscs[hit], hit < waveDiscs};
}

void smallDiscMove(Chapter2Frame& f) {
    const float W = f.W, H = f.H, t = f.t;
    for (int i = 0; i < waveDiscs; ++i) {
        const float x = W / 2 - 0.4f * H + 0.015f * H * float(i - 10);
        const float y = H / 2 + 0.07f * H * float(std::sin(double(t + 0.3f * float(i))));
        chapter2SmallDiscs[i].moveTo(x, y);
    }
    const float s = float(std::sin(double(3 * t))) - 1;
    for (int k = 0; k < pulsingDiscs; ++k) {
        const ofVec2f a = direction(20 + 40 * float(k));
        const float x = W / 2 + 0.05f * H * a.x * s;
        const float y = H / 2 + 0.05f * H * a.y * s + 0.01f * H * float(k - 4) + 0.05f * H;
        chapter2SmallDiscs[firstPulsing + k].moveTo(x, y);
    }
    for (int m = 0; m < turningDiscs; ++m) {
        const ofVec2f a = direction(45 * t + 12 * float(m));
        chapter2SmallDiscs[firstTurning + m].moveTo(W / 2 + 0.4f * H + 0.1f * H * a.x, H / 2 + 0.1f * H * a.y);
    }
}

void smallDiscDraw(const Chapter2Frame&) {
    ImageBank& bank = getImageBank();
    bank.circle.bind();
    for (int n = 0; n < smallDiscsUsed; ++n) {
        const Sphere& d = chapter2SmallDiscs[n];
        ofSetColor(smallDiscColour(n));
        DrawHelper::drawRotatedQuad(d.x, d.y, 2 * d.radius, 2 * d.radius, 1, 1, 0);
    }
    bank.circle.unbind();
}

// A dashed vertical line.
void smallDiscHint(float W, float H) {
    ofSetColor(hintColour);
    for (int j = -2; j <= 3; ++j)
        drawHintSegment(W, H, {0, 0.1f + 0.014f * float(j)}, {0, 0.1f + 0.014f * (float(j) + 0.75f)}, 0.0025f);
}

// ---- levels 3, 4, 5 and 10: the sliding squares -------------------------------------------

Chapter2Pick pickSlidingTile(Chapter2Frame&, float px, float py) {
    SlidingGrid& grid = chapter2SlidingGrid;
    const int tile = grid.tileAt(px, py);
    if (tile < 0) return {};
    return {&grid.tiles[tile], grid.isAnswer(tile, px, py)};
}

void slidingTileMove(Chapter2Frame& f) { chapter2SlidingGrid.advance(f.dt); }

void slidingTileDraw(const Chapter2Frame&) {
    chapter2Images.cube.bind();
    chapter2SlidingGrid.draw();
    chapter2Images.cube.unbind();
}

void dashedHint(float W, float H, std::vector<ofVec2f> points) { drawDashed(std::move(points), W, H, 0.01f, 0.002f, 0.003f); }

// Zigzags, a staircase and three sides of a square: the answer tile's path.
void zigzagHint(float W, float H) {
    dashedHint(W, H, {{-0.08f, 0.13f}, {-0.04f, 0.09f}, {0, 0.13f}, {0.04f, 0.09f}, {0.08f, 0.13f}});
}
void stairHint(float W, float H) {
    dashedHint(W, H, {{-0.04f, 0.15f}, {-0.04f, 0.11f}, {0, 0.11f}, {0, 0.07f}, {0.04f, 0.07f}});
}
void squareSidesHint(float W, float H) {
    dashedHint(W, H, {{-0.04f, 0.09f}, {0.04f, 0.09f}, {0.04f, 0.13f}, {-0.04f, 0.13f}});
}
void wideZigzagHint(float W, float H) {
    drawDashed({{-0.09f, 0.13f}, {-0.06f, 0.1f}, {0, 0.16f}, {0.06f, 0.1f}, {0.09f, 0.13f}}, W, H, 0.01f, 0.001f,
               0.002f);
}

// ---- level 6: the spiral of squares -------------------------------------------------------

constexpr float scatterRadius = 0.23f;  // of H: where squares start and respawn
constexpr float scatterSide = 0.1f;     // of H: the hit area
constexpr int discardedDraws = 4;
constexpr float spiralAnswerX = -0.2f;  // of H from W/2, at H/2
constexpr float spiralAnswerReach = 0.08f;
constexpr float spiralInk = 0.6f;  // of H, from the pick
constexpr float arrivalReach = 0.001f;
constexpr float parkWhileCountdown = 0.01f;
constexpr float longestStep = 0.1f;      // seconds of motion per frame at most
constexpr float spriteTurnRate = 90;     // degrees per second
constexpr float spiralTurnRate = 50;     // degrees per second
constexpr float inwardSpeed = 50;        // pixels per second, whatever the window's size
constexpr float speedPerRadius = 0.3f;   // of H: squares far out move faster
constexpr float speedBase = 0.4f;
constexpr float centreAlpha = 105;
constexpr float spriteGrowth = 0.2f, spriteOffset = 0.03f, spriteRim = 0.21f;  // of H
constexpr int shownAlpha = 4;
constexpr float shownSize = 3;  // pixels
constexpr float trailSpacing = 10;  // pixels
constexpr float trailOuter = 0.035f, trailInner = 0.018f;
const ofColor trailColour(60, 120, 160);
constexpr int trailAlphaActive = 150, trailAlphaIdle = 30, trailInnerIdle = 100;
const ofColor spiralStroke(255, 255, 255, 255);
const ofColor spiralTip(255, 5, 0, 255);
constexpr float halfDiagonal = 0.7072f;  // of a square's side: the reach of it turned any way
// The sprites are soft to well beyond a few pixels, so they are painted at a third of the
// window's resolution.
constexpr int spiralLayerDivisor = 3;

SoftLayer spiralLayer(spiralLayerDivisor);

void buildScatteredSquares(float W, float H) {
    // The generator is not seeded here: the squares continue the game's one sequence (chapter 1
    // seeds it). Four draws per square are thrown away before its angle and distance, so each
    // square takes the values of that sequence it always took, and the level looks as its
    // pictures and replays were made with; dropping them would move every square.
    for (ScatteredSquare& s : chapter2ScatteredSquares) {
        for (int i = 0; i < discardedDraws; ++i) std::rand();
        const ofVec2f a = direction(float(std::rand() % 360));
        const float r = scatterRadius * H * scatterFraction(std::rand());
        s = ScatteredSquare(W / 2 + r * a.x, H / 2 + r * a.y, scatterSide * H, 0);
    }
}

void respawn(ScatteredSquare& s, ofVec2f centre, float H) {
    const float u = float(std::rand() % 100) / 100 - 0.5f;
    const float v = float(std::rand() % 100) / 100 - 0.5f;
    const ofVec2f out = ofVec2f(u, v).getNormalized() * (scatterRadius * H);
    s.square.moveTo(centre.x + out.x, centre.y + out.y);
    const float grey = float(235 + std::rand() % 20);
    s.square.color = ofColor(grey, grey, grey, 0);
}

void spiralSetup(Chapter2Frame& f) {
    f.pen.strokeColor = spiralStroke;
    f.pen.tipColor = spiralTip;
    f.pen.hideStrokes = 1;
}

bool spiralTakesPicks(const Chapter2Frame& f) { return f.run.successCountdown <= 0; }

// The square nearest the press among those under it; a hidden one there blocks the pick.
Chapter2Pick pickScatteredSquare(Chapter2Frame& f, float px, float py) {
    const ofVec2f press(px, py);
    int nearest = -1;
    float best = 0;
    for (int i = 0; i < scatteredSquareCount; ++i) {
        const Cube& body = chapter2ScatteredSquares[i].square;
        if (!body.contains(px, py)) continue;
        const float d = press.distance(at(body));
        if (nearest < 0 || d < best) {
            nearest = i;
            best = d;
        }
    }
    if (nearest < 0 || chapter2ScatteredSquares[nearest].square.color.a <= 1) return {};
    const ofVec2f answer(f.W / 2 + spiralAnswerX * f.H, f.H / 2);
    return {&chapter2ScatteredSquares[nearest].square, press.distance(answer) < spiralAnswerReach * f.H};
}

void afterSpiralPick(Chapter2Frame& f, float px, float py) {
    f.run.pickDistance = ofVec2f(px, py).distance(centreOf(f));
    f.pen.maxLength = spiralInk * f.H;
    f.run.trail.clear();
}

// The pen's trail, and the sprites' spiral in to the centre, where they start again from the rim.
void spiralMove(Chapter2Frame& f) {
    const float H = f.H;
    const ofVec2f centre = centreOf(f);
    Pen1& pen = f.pen;
    Chapter2Run& run = f.run;
    if (pen.active && (run.trail.empty() || run.trail.back().distance(at(pen)) > trailSpacing))
        run.trail.push_back(at(pen));
    pen.tipScale = 0;

    const float e = std::min(f.dt, longestStep);
    const Turn spiralTurn(spiralTurnRate * e);
    for (ScatteredSquare& s : chapter2ScatteredSquares) {
        Cube& body = s.square;
        // A square that this frame's inward pull would carry past the centre has arrived too:
        // where one frame's pull is longer than the arrival reach (a long frame, a low window)
        // it would swing about the centre for ever, and the field would empty into it.
        const float reach = at(body).distance(centre);
        const float pull = (reach / (speedPerRadius * H) + speedBase) * inwardSpeed * e;
        if (reach < std::max(arrivalReach * H, pull)) {
            if (pen.parent == &body && pen.active) {
                if (run.successCountdown > parkWhileCountdown) {  // parked while it counts, unseen
                    s.shown = false;
                    continue;
                }
                PlayScreen::detachPen(pen);
                pen.stop();
                pen.maxLength = pen.lengthDrawn;
            }
            respawn(s, centre, H);
        }
        const ofVec2f d = at(body) - centre;
        const float r = d.length();
        s.angle += spriteTurnRate * e;
        const ofVec2f turned = spiralTurn.apply(d);
        const ofVec2f inwards = turned - turned.getNormalized() * (inwardSpeed * e);
        const ofVec2f move = (inwards - d) * (r / (speedPerRadius * H) + speedBase);
        body.translate(move.x, move.y);
        body.rotate(spiralTurnRate * e);

        const int alpha = int(centreAlpha * (scatterRadius * H - r) / (scatterRadius * H));
        s.size = spriteGrowth * H * (r + spriteOffset * H) / (spriteRim * H);
        body.color = ofColor(body.color, float(alpha));
        s.shown = alpha > shownAlpha && s.size > shownSize;
    }
}

// The sprites and the trail's marks, painted into the spiral's layer.
void paintSpiral(const Chapter2Frame& f) {
    const float H = f.H;
    const Pen1& pen = f.pen;
    const Chapter2Run& run = f.run;
    ofSetColor(255);
    chapter2Images.p2.bind();
    // Three hundred sprites and the trail's marks, sent as one call; the sprites' clear corners
    // cost nothing.
    kit::SkipTransparent visibleOnly;
    DrawBatch batch;
    for (const ScatteredSquare& s : chapter2ScatteredSquares) {
        if (!s.shown) continue;
        const Cube& body = s.square;
        ofSetColor(body.color);
        DrawHelper::drawRotatedQuad(body.x, body.y, s.size, s.size, 1, 1, s.angle);
        spiralLayer.mark(body.x, body.y, s.size * halfDiagonal);
    }

    ofSetColor(trailColour, float(pen.active ? trailAlphaActive : trailAlphaIdle));
    for (const ofVec2f& p : run.trail) {
        DrawHelper::drawRotatedQuad(p.x, p.y, trailOuter * H, trailOuter * H, 1, 1, 0);
        spiralLayer.mark(p.x, p.y, trailOuter * H * halfDiagonal);
    }
    ofSetColor(255, 255, 255, float(pen.active ? 255 : trailInnerIdle));
    for (const ofVec2f& p : run.trail) DrawHelper::drawRotatedQuad(p.x, p.y, trailInner * H, trailInner * H, 1, 1, 0);
    batch.flush();
    chapter2Images.p2.unbind();
}

void spiralDraw(const Chapter2Frame& f) {
    spiralLayer.begin();
    paintSpiral(f);
    spiralLayer.end();
    spiralLayer.show();
}

// A spiral opening anticlockwise.
void spiralHint(float W, float H) {
    constexpr int points = 90;
    std::vector<ofVec2f> figure;
    for (int k = 0; k < points; ++k) {
        const float r = (0.1f + 0.2f * float(k)) * 0.007f;
        figure.push_back(ofVec2f(0.05f, 0.15f) + direction(-2 * float(k + 1)) * r);
    }
    drawDashed(figure, W, H, 0.012f, 0.002f, 0.003f);
}

// ---- level 7: three bars ------------------------------------------------------------------

constexpr float barLength = 0.25f, barThickness = 0.06f;
constexpr float sideBarOffset = 0.45f;
constexpr float tumbleRate = 0.7f;     // phase units per second
constexpr float tumbleCycle = 5;       // phase units per cycle
constexpr float barTurnPerPhase = 72;  // degrees: a whole turn per cycle
constexpr float tumbleHalfSide = 0.125f;
constexpr float swingRate = 0.4f;      // of pi per phase unit: once per cycle
constexpr float swingTilt = 90, swingTravel = 0.125f;
constexpr float barAnswerX = 0.125f;   // of H right of the centre
constexpr float barAnswerReach = 0.025f;

Chapter2Pick pickBar(Chapter2Frame& f, float px, float py) {
    const int hit = firstHit(chapter2Bars, 3, px, py);
    if (hit < 0) return {};
    const ofVec2f answer(f.W / 2 + barAnswerX * f.H, f.H / 2);
    return {&chapter2Bars[hit], ofVec2f(px, py).distance(answer) < barAnswerReach * f.H};
}

void barMove(Chapter2Frame& f) {
    const float W = f.W, H = f.H;
    float& phase = f.run.phase;
    phase = float(double(phase) + tumbleRate * double(f.dt));
    if (phase >= tumbleCycle) phase -= tumbleCycle;
    const float turn = turnThisFrame(barTurnPerPhase * tumbleRate, f.dt);

    const ofVec2f p = rollingSquarePoint(phase / tumbleCycle, tumbleHalfSide * H, 0);
    Cube& tumbling = chapter2Bars[0];
    tumbling.moveTo(W / 2 - tumbleHalfSide * H + p.x, H / 2 - tumbleHalfSide * H + p.y);
    tumbling.rotate(turn);
    chapter2Bars[1].rotate(turn);

    const float q = float(std::sin(double(swingRate * pi * phase)));
    Cube& swinging = chapter2Bars[2];
    swinging.rotate(swingTilt * q - swinging.angle);
    swinging.moveTo(W / 2 + sideBarOffset * H + swingTravel * H * q, H / 2);
}

void barDraw(const Chapter2Frame&) {
    chapter2Images.cube5.bind();
    for (Cube& bar : chapter2Bars) bar.draw();
    chapter2Images.cube5.unbind();
}

void barHint(float W, float H) {
    DrawHelper::traceArmsDashed(4, W / 2, 0.145f * H, ofColor(117, 155, 0, 255), 0.002f * H, 0, 4, 180, 0.08f * H, 0,
                                15, 5, 0);
}

// ---- level 8: the cross of squares --------------------------------------------------------

constexpr float crossSide = 0.05f;
constexpr int crossSquaresUsed = 36;
constexpr float crossRate = 0.46f;  // per second, both clocks
constexpr float crossStride = 8;    // f runs 0..4 and back twice per unit of the second clock
constexpr float crossAnswerOut = 0.15f;

// Square i sits at centre + a V + b U, V and U the diagonals 0.05 H long. Square 0 runs along
// one diagonal or the other; the arms follow it.
struct CrossArm {
    int first, count;
    float kStart, kStep;
    float ak, af, a0;  // a = ak k + af f + a0
    float bk, bf, b0;
};
// clang-format off
const CrossArm crossArms[] = {
//   first count k from step   ak  af  a0    bk  bf  b0
    {1,   4,    1,     1,     1,  1,  0,    0,  0,  0},
    {5,   4,    1,     1,     0,  0,  0,    1,  1,  0},
    {9,   5,    1,     1,    -1, -1,  0,    0,  0,  1},
    {14,  4,    1,     1,     0,  0,  0,   -1, -1,  0},
    {18,  5,    1,     1,     0,  0,  8,   -1,  1, -4},
    {23,  4,    3,    -1,     1, -1,  4,    0,  0, -9},
    {27,  4,    2,     1,     0,  0, -9,    1, -1,  4},
    {31,  5,    4,    -1,    -1,  1, -4,    0,  0,  9},
};
// clang-format on

ofVec2f crossOffset(float a, float b, float H) {
    const ofVec2f V = direction(45) * (crossSide * H), U = direction(135) * (crossSide * H);
    return V * a + U * b;
}

Chapter2Pick pickCrossSquare(Chapter2Frame& f, float px, float py) {
    const int hit = lastHit(chapter2CrossSquares, crossSquaresUsed, px, py);
    if (hit < 0) return {};
    const Cube& square = chapter2CrossSquares[hit];
    return {&chapter2CrossSquares[hit], hit == 0 && at(square).distance(centreOf(f)) > crossAnswerOut * f.H};
}

void crossMove(Chapter2Frame& f) {
    Chapter2Run& run = f.run;
    run.phase = float(double(run.phase) + crossRate * double(f.dt));
    // The squares move while the first clock is in an odd half unit and rest, on a whole half
    // unit of the second clock, while it is in an even one.
    if (int(2 * run.phase) % 2 == 1)
        run.stepTimer = float(double(run.stepTimer) + crossRate * double(f.dt));
    else
        run.stepTimer = float(int(2 * run.stepTimer + 0.5f)) / 2;
    const float T = run.stepTimer;
    const float fr = crossStride * std::fabs(0.5f - (T - float(int(T))));
    const int p = int(std::floor(T + 0.5f)) % 2;

    const ofVec2f centre = centreOf(f);
    auto place = [&](int i, float a, float b) {
        const ofVec2f to = centre + crossOffset(a, b, f.H);
        chapter2CrossSquares[i].moveTo(to.x, to.y);
    };
    if (p == 0)
        place(0, 0, -fr);
    else
        place(0, fr, 0);
    for (const CrossArm& arm : crossArms) {
        for (int n = 0; n < arm.count; ++n) {
            const float k = arm.kStart + arm.kStep * float(n);
            place(arm.first + n, arm.ak * k + arm.af * fr + arm.a0, arm.bk * k + arm.bf * fr + arm.b0);
        }
    }
}

void crossDraw(const Chapter2Frame&) {
    chapter2Images.cube2.bind();
    for (int i = 0; i < crossSquaresUsed; ++i) chapter2CrossSquares[i].draw();
    chapter2Images.cube2.unbind();
}

// A dashed chevron pointing left.
void crossHint(float W, float H) {
    ofSetColor(hintColour);
    for (int i = -3; i <= 0; ++i) {
        const float a = float(i), b = float(i) + 0.75f;
        drawHintSegment(W, H, {-0.01f * a - 0.025f, 0.1f + 0.01f * a}, {-0.01f * b - 0.025f, 0.1f + 0.01f * b}, 0.003f);
    }
    for (int k = 0; k <= 3; ++k) {
        const float a = float(k);
        drawHintSegment(W, H, {0.01f * (a - 1) - 0.025f, 0.1f + 0.01f * (a + 1)},
                        {0.01f * (a - 0.25f) - 0.025f, 0.1f + 0.01f * (a + 1.75f)}, 0.003f);
    }
}

// ---- levels 9 and 11: the sphere grid -----------------------------------------------------

constexpr int gridAnswerRow = 5, gridAnswerOtherRow = 4;
constexpr float closeAfterInk = 0.3f;  // of the ink drawn before the path may close
constexpr float closeReach = 0.005f;   // of H

// The discs in column-major order over the start layout.
int gridDiscAt(float px, float py) {
    for (int i = 0; i < SphereGrid::columns; ++i) {
        for (int j = 0; j < SphereGrid::rows; ++j) {
            const int n = i + SphereGrid::columns * j;
            if (sphereGrid.spheres[n].contains(px, py)) return n;
        }
    }
    return -1;
}

Chapter2Pick pickGridDisc(Chapter2Frame&, float px, float py) {
    const int n = gridDiscAt(px, py);
    if (n < 0) return {};
    const int parity = sphereGrid.step % 2;
    const int row = sphereGrid.row[n], columnParity = sphereGrid.column[n] % 2;
    const bool correct = (row == gridAnswerRow && columnParity == parity) ||
                         (row == gridAnswerOtherRow && columnParity != parity);
    return {&sphereGrid.spheres[n], correct};
}

// No answer at the pick: the path decides later.
Chapter2Pick pickGridDiscForLoop(Chapter2Frame&, float px, float py) {
    const int n = gridDiscAt(px, py);
    if (n < 0) return {};
    return {&sphereGrid.spheres[n], false};
}

void afterLoopPick(Chapter2Frame& f, float px, float py) { f.run.pickPoint = {px, py}; }

void gridMove(Chapter2Frame& f) { sphereGrid.advance(0, f.dt); }

void gridDraw(const Chapter2Frame&) { sphereGrid.draw(); }

void loopMove(Chapter2Frame& f) {
    sphereGrid.advance(1, f.dt);
    const Pen1& pen = f.pen;
    if (pen.drawing && pen.lengthDrawn > closeAfterInk * pen.maxLength &&
        at(pen).distance(f.run.pickPoint) < closeReach * f.H)
        f.run.successCountdown = f.level.countdown;
}

// A parallelogram, closed.
void parallelogramHint(float W, float H) {
    dashedHint(W, H, {{-0.0375f, 0.085f}, {0.0125f, 0.085f}, {0.0375f, 0.135f}, {-0.0125f, 0.135f}, {-0.0375f, 0.085f}});
}

// ---- level 12: the finale ------------------------------------------------------------------

FinaleFrame finaleFrame(const Chapter2Frame& f) {
    FinaleFrame ff;
    ff.W = f.W;
    ff.H = f.H;
    ff.dt = f.dt;
    ff.t = f.t;
    ff.previousTime = f.run.prevTime;
    ff.countdown = f.run.successCountdown;
    return ff;
}

bool finaleTakesPicksNow(const Chapter2Frame& f) { return finaleTakesPicks(f.run.finale); }

Chapter2Pick pickFinale(Chapter2Frame& f, float px, float py) {
    const int d = finaleDiscAt(px, py);
    if (d < 0) return {};
    return {&chapter2FinaleDiscs[d], pickFinaleDisc(f.run.finale, f.pen, px, py, f.H)};
}

void finaleUpdate(Chapter2Frame& f) { updateFinale(f.run.finale, f.pen, finaleFrame(f)); }

void finaleMove(Chapter2Frame& f) { stepFinaleFade(f.run.finale, f.pen, finaleFrame(f)); }

void finaleDraw(const Chapter2Frame& f) { drawFinale(f.run.finale, f.pen, finaleFrame(f)); }

// A spiral opening outwards.
void finaleHint(float W, float H) {
    constexpr int points = 120;
    std::vector<ofVec2f> figure;
    for (int k = 0; k < points; ++k) {
        figure.push_back(ofVec2f(-0.0125f, 0.144f) + direction(50 - 1.125f * float(k + 1)) * (0.0007f * float(k)));
    }
    drawDashed(figure, W, H, 0.012f, 0.003f, 0.003f);
}

// ---- the table ------------------------------------------------------------------------------

// clang-format off
const Chapter2Level levels[chapter2LevelCount] = {
//   level countdown ink H  ink W  width   near   own    finale
    {1,    5,        0.314f, 0,    0.003f, false, false, false, nullptr,     anyTime,
     pickMainDisc,        nullptr,         nullptr,       mainDiscMove,    mainDiscDraw,    mainDiscHint},
    {2,    7,        0.25f,  0,    0.003f, false, false, false, nullptr,     anyTime,
     pickSmallDisc,       nullptr,         nullptr,       smallDiscMove,   smallDiscDraw,   smallDiscHint},
    {3,    7,        0.4f,   0,    0.003f, false, false, false, nullptr,     anyTime,
     pickSlidingTile,     nullptr,         nullptr,       slidingTileMove, slidingTileDraw, zigzagHint},
    {4,    10,       0.395f, 0,    0.003f, false, false, false, nullptr,     anyTime,
     pickSlidingTile,     nullptr,         nullptr,       slidingTileMove, slidingTileDraw, stairHint},
    {5,    11,       0,      0.2f, 0.003f, false, false, false, nullptr,     anyTime,
     pickSlidingTile,     nullptr,         nullptr,       slidingTileMove, slidingTileDraw, squareSidesHint},
    {6,    5.5f,     0,      1,    0.003f, true,  true,  false, spiralSetup, spiralTakesPicks,
     pickScatteredSquare, afterSpiralPick, nullptr,       spiralMove,      spiralDraw,      spiralHint},
    {7,    7,        0,      0.2f, 0.003f, false, false, false, nullptr,     anyTime,
     pickBar,             nullptr,         nullptr,       barMove,         barDraw,         barHint},
    {8,    7.5f,     0.4f,   0,    0.003f, false, false, false, nullptr,     anyTime,
     pickCrossSquare,     nullptr,         nullptr,       crossMove,       crossDraw,       crossHint},
    {9,    7,        0.27f,  0,    0.003f, false, false, false, nullptr,     anyTime,
     pickGridDisc,        nullptr,         nullptr,       gridMove,        gridDraw,        parallelogramHint},
    {10,   10,       0,      0.2f, 0.003f, false, false, false, nullptr,     anyTime,
     pickSlidingTile,     nullptr,         nullptr,       slidingTileMove, slidingTileDraw, wideZigzagHint},
    {11,   4,        0.27f,  0,    0.003f, false, false, false, nullptr,     anyTime,
     pickGridDiscForLoop, afterLoopPick,   nullptr,       loopMove,        gridDraw,        parallelogramHint},
    {12,   45,       0.3f,   0,    0.005f, false, false, true,  nullptr,     finaleTakesPicksNow,
     pickFinale,          nullptr,         finaleUpdate,  finaleMove,      finaleDraw,  finaleHint},
};
// clang-format on

// Bars, squares and discs of the levels that rebuild them.
constexpr float smallDiscStart = 0;
constexpr float tumblingBarY = 0.7f;
constexpr float crossTurn = 45;

}  // namespace

const Chapter2Level& chapter2Level(int level) {
    if (level < 1) level = 1;
    if (level > chapter2LevelCount) level = chapter2LevelCount;
    return levels[level - 1];
}

void buildChapter2Bodies(int level, float W, float H) {
    chapter2MainDisc = Sphere(W / 2, H / 2, mainDiscRadius * H, white);
    for (Sphere& d : chapter2SmallDiscs) d = Sphere(smallDiscStart, smallDiscStart, smallDiscRadius * H, white);
    chapter2Bars[0] = Cube::rectangle(W / 2, tumblingBarY * H, white, barLength * H, barThickness * H);
    chapter2Bars[1] = Cube::rectangle(W / 2 - sideBarOffset * H, H / 2, white, barLength * H, barThickness * H);
    chapter2Bars[2] = Cube::rectangle(W / 2 + sideBarOffset * H, H / 2, white, barLength * H, barThickness * H);
    for (Cube& square : chapter2CrossSquares) {
        square = Cube::rectangle(0, 0, white, crossSide * H, crossSide * H);
        square.rotate(crossTurn);
    }
    buildScatteredSquares(W, H);
    buildFinaleDiscs(W, H);
    if (const SlidingGridRow* grid = slidingGridOf(level)) chapter2SlidingGrid.setup(*grid, W, H);
}

void loadChapter2Images() {
    ofDisableArbTex();
    Chapter2Images& images = chapter2Images;
    images.p2.loadImage("p2.png");
    images.davat2.loadImage("davat2.png");
    images.davat2.getTextureReference().generateMipmaps();
    images.cube5.loadImage("Cube5.png");
    images.cube.loadImage("Cube.png");
    images.cube2.loadImage("Cube2.png");
    ofEnableArbTex();
}
