/*
 * Draws the curve traced by the tip of a chain of arms, each turning at its own rate on the end of
 * the one before. The design lives in three sliders, and shape() builds a chain from their values
 * at whatever scale is asked: large for the result buffer and the exports, small for the moving
 * chain in the panel. render() repaints when the values or the window's height change, while the
 * panel's chain turns by the clock. layout() has to set up the slider tracks before handle
 * positions are read or randomised.
 */
#include "studio/ArmChainTool.h"

#include <algorithm>
#include <cstdlib>

#include "core/DrawHelper.h"
#include "core/InputState.h"
#include "studio/ArmCurves.h"
#include "studio/ExportFormats.h"
#include "studio/ToolControls.h"
#include "studio/ToolPanel.h"

ArmChainTool armChainTool;

namespace {
const char* const randomIconFile = "nk4-0.png";

// Rows of the three sliders, as shares of the header's height.
constexpr float countRowShare = 0.4f, speedRowShare = 0.6f, lengthRowShare = 0.8f;
// Half the track, so a slider spans 0.6 of the panel's width.
constexpr float trackHalfShare = 0.3f;  // of the panel's width
constexpr int speedTicks = -10;

// The default design: two arms of lengths 1 : 0.45 turning at 2 and -14 against the screen.
constexpr float defaultCount = 0.1f;  // between the ticks of one and two arms, until dragged
// A speed s becomes the factor (s - 0.5) * 20. The first, 0.6, gives 2; the second, 0.1, gives -8,
// which times 2 is a rate of -16 against the first arm, and 2 - 16 = -14 on the screen.
constexpr float firstSpeed = 0.6f, speedShareStep = 0.1f;
// The second length, 0.9, is divided by its place in the chain, 2, which gives 0.45.
constexpr float firstLength = 1, lengthShareStep = 0.1f;

const ofColor curveColour(0, 100, 155, 255);
constexpr float curveHalfWidthShare = 0.002f;  // of H
constexpr float curveStep = 0.02f;             // degrees: 18 002 steps
constexpr float inkMargin = 2;  // pixels past the ribbon's edge that its multisampled rim may touch
const ofColor traceColour(200, 200, 200, 255);
constexpr float chainGrey = 100;
constexpr float chainScaleShare = 0.1f;   // of H, the panel's chain
constexpr float chainShadowShare = 0.23f;  // of H
constexpr float chainTurnRate = 30;        // degrees per second times each arm's screen rate
constexpr float coarseStep = 1;
constexpr float randomButtonShare = 0.9f, randomIconShare = 0.7f;  // of the footer's height

// With a track from 100 to 300, a handle at 160 gives 60 / 200 = 0.3. The track must have a
// length, or this divides by zero.
float handleShare(const MultiHandleSlider& s, int i) {
    return (s.handles[i].x - s.trackLeft) / (s.trackRight - s.trackLeft);
}

// The inverse of handleShare(). It moves the handle alone; the slider's value stays old until
// deriveValues() runs.
void placeHandle(MultiHandleSlider& s, int i, float t) { s.handles[i].x = (1 - t) * s.trackLeft + t * s.trackRight; }

// Values read back from the handles, for every handle: the design is the handles' positions.
void deriveValues(MultiHandleSlider& s, int count) {
    for (int i = 0; i < count; ++i) s.value[i] = handleShare(s, i);
}
}  // namespace

// Scales the arms so that their lengths add up to scale whatever the sliders say, which lets the
// callers bound the curve beforehand. Lengths 1 and 0.9 weigh 1 and 0.45, so the arms get 0.69 and
// 0.31 of the scale. The clamp on the count keeps the loops inside the arrays.
ArmChainShape::ArmChainShape(int armCount, const float* speeds, const float* lengths, float scale, float cx,
                             float cy)
    : count(std::clamp(armCount, 1, maxChainArms)), centre(cx, cy) {
    float sum = 0;
    for (int i = 0; i < count; ++i) sum += lengths[i] / float(i + 1);
    // The first length is fixed at 1, so the sum never vanishes; a broken design draws nothing.
    const float unit = sum > 0 ? scale / sum : 0;
    float rate = 1;
    for (int i = 0; i < count; ++i) {
        // All arms start out straight along x, so the first tip lies at the full scale to the
        // right of the centre.
        arms[i] = ofVec2f(lengths[i] * unit / float(i + 1), 0);
        // Each rate is the product of the factors so far. A speed of 0.5 therefore gives rate 0 to
        // its own arm and to all later ones, which then ride along stiffly with the arm before.
        // Whole factors give whole rates, and the curve closes after 360 degrees.
        rate = i == 0 ? (speeds[0] - 0.5f) * 20 : rate * (speeds[i] - 0.5f) * 20;
        rates[i] = rate;
    }
}

// Must be called before step(), and again if the step changes: the turns are worked out once here
// so that thousands of steps need no new sines.
void ArmChainShape::setStep(float degrees) {
    for (int j = 0; j < count; ++j) stepTurns[j] = Turn(rates[j] * degrees);
}

// Arm i takes the turns of arms 0 to i, since it is carried round by all those before it. The arms
// are changed in place, so each step builds on the last.
void ArmChainShape::step() {
    for (int i = 0; i < count; ++i)
        for (int j = 0; j <= i; ++j) arms[i] = stepTurns[j].apply(arms[i]);
}

ofVec2f ArmChainShape::tip() const {
    ofVec2f p = centre;
    for (int i = 0; i < count; ++i) p += arms[i];
    return p;
}

// The sum of the rates up to arm i, which is what step() applies to it, so an arm can be turned
// straight to any moment without stepping there.
float ArmChainShape::screenRate(int i) const {
    float sum = 0;
    for (int j = 0; j <= i && j < count; ++j) sum += rates[j];
    return sum;
}

namespace {
// Each step of one full turn of the chain's tip, from where it was to where it got.
template <class Step>
void traceArmChainTurn(ArmChainShape chain, float step, Step each) {
    // The chain came in by value: the caller's copy keeps its starting position.
    chain.setStep(step);
    float t = 0;
    do {
        const ofVec2f before = chain.tip();
        chain.step();
        each(before, chain.tip());
        // Added up in floats, so a small step drifts: 0.02 takes a little more than the even 18
        // 000 steps. A step of 1 is exact and takes 360.
        t += step;
    } while (t < 360);
}
}  // namespace

void drawArmChainCurve(ArmChainShape chain, ofColor colour, float halfWidth, float step) {
    OpaqueStroke ribbon(colour, halfWidth);
    traceArmChainTurn(chain, step, [&](ofVec2f before, ofVec2f after) { ribbon.segment(after, before); });
    ribbon.send();
}

void drawArmChainBand(ArmChainShape chain, ofColor colour, float halfWidth, float step) {
    TraceBand ribbon(false);  // up to 18 002 steps, one call
    bool first = true;
    traceArmChainTurn(chain, step, [&](ofVec2f before, ofVec2f after) {
        // The starting point goes in once and then each step's end, so n steps make a band of n +
        // 1 points.
        if (first) ribbon.add(before);
        ribbon.add(after);
        first = false;
    });
    ribbon.send(colour, halfWidth);
}

// One is added because the first tick stands for one arm, and a half to round to the nearest tick.
// Tick 3 gives 4.5, so 4 arms, and a handle slightly off its tick still counts the same.
int ArmChainTool::armCountOf(float countValue) { return wholePart(countValue * countSteps + 1.5f); }

ArmChainShape ArmChainTool::shape(float scale, float cx, float cy) const {
    return ArmChainShape(armCountOf(countSlider.value[0]), speedBank.value, lengthBank.value, scale, cx, cy);
}

void ArmChainTool::resetDesign() {
    countSlider.value[0] = defaultCount;
    for (int k = 0; k < bankHandles; ++k) {
        speedBank.value[k] = k == 0 ? firstSpeed : speedShareStep * float(k);
        lengthBank.value[k] = k == 0 ? firstLength : 1 - lengthShareStep * float(k);
    }
}

void ArmChainTool::layout() {
    windowWidth = ofGetWidth();
    windowHeight = ofGetHeight();
    ToolPanel& panel = getToolPanel();
    panel.layout(panelLayout);
    const float m = panel.margin, hd = panel.headerHeight, pw = panel.panelWidth;
    struct Row { MultiHandleSlider& slider; float share; int handles; };
    for (Row row : {Row{countSlider, countRowShare, 1}, Row{speedBank, speedRowShare, bankHandles},
                    Row{lengthBank, lengthRowShare, bankHandles}}) {
        // The track is set up first; the handles are then placed on it from the values, which
        // keeps the design through a resize.
        row.slider.setup(pw / 2 + m, int(row.share * hd + m), trackHalfShare * pw);
        placeHandles(row.slider, row.handles);
    }
    for (int i = 0; i < bankHandles; ++i) {
        // Red falls by 30 a handle: 155 for the first, 5 for the sixth. A seventh would go below
        // zero.
        const ofColor c(float(155 - 30 * i), 155, 150, 255);
        speedBank.colors[i] = c;
        lengthBank.colors[i] = c;
    }
    countSlider.colors[0] = ofColor(255);
    // The first arm's speed and length are fixed: its handles are neither drawn nor grabbed.
    speedBank.skipFirst = true;
    lengthBank.skipFirst = true;
    result.allocate(windowHeight, windowHeight, GL_RGBA, 4);  // H x H
    resultAllocated();
    if (!randomIcon.isAllocated()) {  // once; a missing icon leaves the button working, bare
        // Makes the icon an ordinary 2D texture with coordinates from 0 to 1, as the quad in
        // drawControls() uses them. The setting is global, so it is switched back afterwards.
        ofDisableArbTex();
        randomIcon.loadImage(randomIconFile);
        ofEnableArbTex();
    }
    armCount = armCountOf(countSlider.value[0]);
}

void ArmChainTool::updateDesign() {
    chainTurn = float(double(chainTurn) + chainTurnRate * ofGetLastFrameTime());
    // Read before the count slider is served, so the two banks below work with the count from
    // before this frame's drag.
    armCount = armCountOf(countSlider.value[0]);
    countSlider.updateLastHit(1, countSteps);
    speedBank.updateLastHit(armCount, speedSteps);
    lengthBank.update(armCount, lengthSteps);
}

ArmChainTool::PassKey ArmChainTool::passKey() const {
    PassKey key;
    // The slider's own value, not the number of arms: a drag between two ticks repaints even when
    // the count stays the same. Anything else drawPass() comes to read has to be added here, or
    // the picture goes stale.
    key.count = countSlider.value[0];
    std::copy(std::begin(speedBank.value), std::begin(speedBank.value) + bankHandles, key.speeds);
    std::copy(std::begin(lengthBank.value), std::begin(lengthBank.value) + bankHandles, key.lengths);
    key.height = windowHeight;
    return key;
}

void ArmChainTool::render() {
    if (!needsRepaint(painted, passKey())) return;  // 18 002 steps: only when the design moved
    armCount = armCountOf(countSlider.value[0]);
    paintPass(passBox(), ofColor(0, 0, 0, 0));
}

void ArmChainTool::drawPass(bool) {
    const float H = float(windowHeight);
    // The buffer is H x H, so H / 2 is its middle both ways.
    drawArmChainBand(shape(curveScaleShare * H, H / 2, H / 2), curveColour, curveHalfWidthShare * H, curveStep);
}

void ArmChainTool::randomise() {
    // Ticks 3 to 5, which armCountOf() turns into 4 to 6 arms.
    placeHandle(countSlider, 0, float(std::rand() % 3 + 3) / countSteps);
    for (int k = 1; k <= 5; ++k) {
        float t = float(std::rand() % (21 - 4 * k) + 2 * k) / speedSteps;
        // The first two speeds after arm 0 never stop their arms.
        if (k <= 2 && std::abs(t - 0.5f) < 0.001f) t = 0.8f;
        placeHandle(speedBank, k, t);
    }
    for (int k = 1; k <= 5; ++k) {
        // The longest a handle can get falls from 0.8 for the first to 0.2 for the fourth and 0
        // for the fifth, so a sixth arm has no length. Draws above 10 are cut to 1, which makes
        // the full length likelier for later handles.
        const float t = (1 - 0.2f * float(k)) * std::min(float(std::rand() % (k + 10)) / 10, 1.f);
        placeHandle(lengthBank, k, t);
    }
    // The handles were moved directly, so the values have to be read back before anything builds a
    // shape. Handle 0 of each bank was not moved and keeps its place.
    deriveValues(countSlider, 1);
    deriveValues(speedBank, bankHandles);
    deriveValues(lengthBank, bankHandles);
}

Tool::Box ArmChainTool::passBox() const {
    const float H = float(windowHeight);
    const ArmChainShape chain = shape(curveScaleShare * H, H / 2, H / 2);
    // The tip stays within the arms' lengths together of the middle.
    float reach = curveHalfWidthShare * H + inkMargin;
    for (int i = 0; i < chain.count; ++i) reach += chain.arms[i].length();
    return Box{H / 2 - reach, H / 2 - reach, H / 2 + reach, H / 2 + reach};
}

// Drawing, pressing and the repaint box all take the button's place from here, so they cannot
// drift apart.
ofVec2f ArmChainTool::randomButton() const {
    const ToolPanel& panel = getToolPanel();
    return ofVec2f(panel.panelWidth / 2 + panel.margin, panel.margin + randomButtonShare * panel.footerHeight);
}

float ArmChainTool::randomButtonSide() const { return randomButtonShare * getToolPanel().footerHeight; }

FrameChange ArmChainTool::controlsChange(ControlsMoved by) const {
    const ofVec2f pc = getToolPanel().panelCentre;
    // In this case the turning chain is all that moves, and it stays within its arms' summed
    // lengths of the panel's centre.
    if (by == ControlsMoved::ByThemselves) {
        const ArmChainShape chain = shape(chainScaleShare * float(windowHeight), pc.x, pc.y);
        float reach = 1;  // the segments' half width
        for (int i = 0; i < chain.count; ++i) reach += chain.arms[i].length();
        return FrameChange::box(pc.x - reach, pc.y - reach, pc.x + reach, pc.y + reach);
    }
    // The chain's arms together are chainScaleShare of H long, whatever the design: within its
    // shadow, or a pixel past it.
    const float H = float(windowHeight), reach = std::max(chainShadowShare * H / 2, chainScaleShare * H + 2);
    FrameChange change = FrameChange::box(pc.x - reach, pc.y - reach, pc.x + reach, pc.y + reach);
    change.add(countSlider.reach(1, countSteps, false));
    // All the handles, not just those of the present arms: when the count drops, the ones that
    // vanish need painting over.
    change.add(speedBank.reach(bankHandles, speedTicks, false));
    change.add(lengthBank.reach(bankHandles, 0, false));
    const ofVec2f button = randomButton();
    const float side = randomButtonSide();
    // The button is added when its hover state differs from the one drawControls() last drew and
    // noted.
    if (ToolPanel::isOverButton(button.x, button.y, side) != drawnButtonHovered)
        change.add(button.x - side / 2, button.y - side / 2, button.x + side / 2, button.y + side / 2);
    return change;
}

void ArmChainTool::serveControls() {
    const ofVec2f button = randomButton();
    if (ToolPanel::isButtonHeld(button.x, button.y, randomButtonSide())) randomise();
}

void ArmChainTool::drawControls() {
    const float H = float(windowHeight);
    ToolPanel& panel = getToolPanel();
    const float f = panel.footerHeight;
    const ofVec2f button = randomButton();
    const float side = randomButtonSide();
    drawnButtonHovered = ToolPanel::isOverButton(button.x, button.y, side);
    panel.drawButton(button.x, button.y, side, side);
    ofSetColor(255, 255, 255, 150);
    randomIcon.bind();
    DrawHelper::drawRotatedQuad(button.x, button.y, randomIconShare * f, randomIconShare * f, 1, 1, 0);
    randomIcon.unbind();

    const ofVec2f pc = panel.panelCentre;
    ofSetColor(ofColor(0), 50);
    DrawHelper::drawRotatedQuad(pc.x, pc.y, chainShadowShare * H, chainShadowShare * H, 1, 1, 0);

    // The chain turning over its coarse trace; the tip runs along the curve once in 12 seconds.
    ofSetColor(chainGrey);
    const ArmChainShape chain = shape(chainScaleShare * H, pc.x, pc.y);
    const float T = chainTurn;
    ofVec2f from = pc;
    for (int i = 0; i < chain.count; ++i) {
        // Turned from the starting position by the whole angle in each frame, so no error builds
        // up. The angle runs on the same scale as the trace's steps, which keeps the tip on the
        // curve.
        const ofVec2f to = from + Turn(chain.screenRate(i) * T).apply(chain.arms[i]);
        DrawHelper::drawSegment(from.x, from.y, to.x, to.y, 1);
        from = to;
    }
    drawArmChainCurve(chain, traceColour, 1, coarseStep);

    ofSetColor(255);
    countSlider.draw(1, countSteps, false);
    speedBank.draw(armCount, speedTicks, false);
    lengthBank.draw(armCount, 0, false);
}

// Give one target: the drawing is used if it is set, and otherwise the model is used without a
// check. The drawing's points are shifted from the centre given to the middle of its own square.
void ArmChainTool::writeCurve(ObjModel* model, SvgDrawing* drawing, float cx, float cy) {
    ArmChainShape chain = shape(curveScaleShare * float(windowHeight), cx, cy);
    chain.setStep(exportTurnPerStep);
    const float o = svgSize / 2;
    float t = 0;
    do {
        const ofVec2f before = chain.tip();
        chain.step();
        const ofVec2f after = chain.tip();
        if (drawing)
            drawing->line(after.x - cx + o, after.y - cy + o, before.x - cx + o, before.y - cy + o);
        else
            model->ribbonSample(after.x, after.y, after.x - before.x, after.y - before.y, exportHalfWidth);
        t += exportStep;
    } while (t < 360);
}

bool ArmChainTool::writeModel(ObjModel& model) {
    const float c = float(windowHeight) / 2;
    model.setCentre(c, c);
    writeCurve(&model, nullptr, c, c);
    // The faces join samples already written, so this comes after the whole curve.
    model.ribbonFaces();
    return true;
}

bool ArmChainTool::writeDrawing(SvgDrawing& drawing) {
    const float c = float(windowHeight) / 2;
    writeCurve(nullptr, &drawing, c, c);
    return true;
}
