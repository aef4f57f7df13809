/*
 * Traces the curve of three chained rotating arms, lets two sliders of two handles each shape it,
 * and exports it as a ribbon model or a line drawing. The slider values are the design itself:
 * design() gathers them afresh for each use, so the canvas, the panel's miniature and the exports
 * all follow the same arms. render() repaints the square result buffer only when those values or
 * the window height changed, while updateDesign() keeps turning the live arms that drawControls()
 * lays over the miniature. layout() has to come first, as it sets the window size, the buffer and
 * the first arm's length.
 */
#include "studio/ThreeArmTool.h"

#include <algorithm>

#include "core/Angles.h"
#include "core/DrawHelper.h"
#include "core/ImageBank.h"
#include "studio/ArmCurves.h"
#include "studio/ExportFormats.h"
#include "studio/ToolControls.h"
#include "studio/ToolPanel.h"

ThreeArmTool threeArmTool;

namespace {
constexpr int handleCount = 2;
constexpr int speedSteps = 20;
constexpr int speedTicks = -10;  // ten ticks each way from the middle
const ofColor secondHandleColour(120, 160, 190);

// The full-size curve: a thin light line inside a dark outline.
const ofColor outlineColour(0, 70, 90, 255);
const ofColor coreColour(50, 120, 190, 255);
// At H = 1000 the outline is 5 pixels to each side and the core 1.4, which leaves a dark rim of
// 3.6 pixels.
constexpr float outlineHalfWidthShare = 0.005f;  // of H
constexpr float coreHalfWidthShare = 0.0014f;
constexpr float fullCurveStep = 0.1f;
constexpr float inkMargin = 2;  // pixels past a stroke's edge that its multisampled rim may touch

// The panel's miniature at 0.4 of the full size, with the live arms over it.
constexpr float miniatureScale = 0.4f;
// Half of 2.3 is 1.15, so the square stands 15% of the radius clear of the curve on each side.
constexpr float miniatureShadowSide = 2.3f;  // times the miniature's radius
const ofColor miniatureColour(200, 200, 200, 255);
constexpr float miniatureHalfWidthShare = 0.0015f;
constexpr float miniatureStep = 1;
constexpr float liveArmHalfWidthShare = 0.002f;
const ofColor liveArmColours[3] = {ofColor(0, 0, 0, 100), ofColor(255, 255, 255, 100), ofColor(50, 120, 190, 100)};
constexpr float firstArmShare = 0.075f * 2 * 0.4f;  // 0.06 H

// The product k0 x k1 goes in ahead of k0; drawControls() passes the two in the same order, which
// keeps the miniature the same shape as the full curve.
ArmChain curveChain(float cx, float cy, const ThreeArmDesign& d, float radius) {
    return ArmChain::numberArms(cx, cy, d.k0() * d.k1(), d.k0(), 0, radius, d.ratio1(), d.ratio2(), d.ratio3());
}
}  // namespace

void drawThreeArmCurve(float cx, float cy, ofColor colour, float halfWidth, float k0k1, float k0, float radius,
                       float r1, float r2, float r3, float step) {
    drawCappedTrace(ArmChain::numberArms(cx, cy, k0k1, k0, 0, radius, r1, r2, r3), step, colour, halfWidth);
}

// Handle 0 of each slider feeds len2 and s0, handle 1 len3 and s1; resetDesign() must keep the
// same pairing.
ThreeArmDesign ThreeArmTool::design() const {
    ThreeArmDesign d;
    d.len2 = lengthSlider.value[0];
    d.len3 = lengthSlider.value[1];
    d.s0 = speedSlider.value[0];
    d.s1 = speedSlider.value[1];
    return d;
}

// Writes only the values; the handles are placed from layout().
void ThreeArmTool::resetDesign() {
    const ThreeArmDesign defaults;
    lengthSlider.value[0] = defaults.len2;
    lengthSlider.value[1] = defaults.len3;
    speedSlider.value[0] = defaults.s0;
    speedSlider.value[1] = defaults.s1;
}

void ThreeArmTool::layout() {
    windowWidth = ofGetWidth();
    windowHeight = ofGetHeight();
    const float H = float(windowHeight);
    ToolPanel& panel = getToolPanel();
    panel.layout(panelLayout);
    const float m = panel.margin, pw = panel.panelWidth, hh = panel.headerHeight;
    struct Row { MultiHandleSlider& slider; float heightShare; };
    for (Row row : {Row{lengthSlider, 0.25f}, Row{speedSlider, 0.75f}}) {
        row.slider.setup(pw / 2 + m, int(hh * row.heightShare + m), 0.3f * pw);
        placeHandles(row.slider, handleCount);
        row.slider.colors[0] = ofColor(255);
        row.slider.colors[1] = secondHandleColour;
    }
    result.allocate(windowHeight, windowHeight, GL_RGBA, 8);  // H x H
    resultAllocated();
    // Only the first arm's length depends on the height alone; updateDesign() sets the other two
    // from the sliders.
    armBase[0] = ofVec2f(firstArmShare * H, 0);
}

void ThreeArmTool::updateDesign() {
    const float H = float(ofGetHeight());
    baseAngle = float(double(baseAngle) + baseTurnRate * ofGetLastFrameTime());
    // The excess over 360 is dropped. A speed value of k/20 makes (value - 0.5) x 20 the whole
    // number k - 10, so the other arms turn whole multiples of the base angle and the restart at 0
    // shows no jump.
    if (baseAngle > 360) baseAngle = 0;
    const ThreeArmDesign d = design();
    // The extra pixel keeps an arm from having zero length when its slider value is 0.
    armBase[1] = ofVec2f(H * d.len2 * 0.2f * 0.4f + 1, 0);
    armBase[2] = ofVec2f(H * d.len3 * 0.2f * 0.2f + 1, 0);
    const float t = baseAngle;
    // With s0 = 0.6 and s1 = 0.55, a2 = t - 2t = -t and a3 = 1 x 2t - t = t.
    const float a2 = t - (d.s0 - 0.5f) * t * 20;
    const float a3 = (d.s1 - 0.5f) * (t * 20) * (d.s0 - 0.5f) * 20 + a2;
    const float angles[3] = {t, a2, a3};
    for (int i = 0; i < 3; ++i) arms[i] = Turn(angles[i]).apply(armBase[i]);
    lengthSlider.update(handleCount, 0);
    speedSlider.updateLastHit(handleCount, speedSteps);
}

// The base angle is not part of the key, so the turning live arms alone never cause a repaint.
void ThreeArmTool::render() {
    // Two passes of 3600 steps: only when the design moved.
    if (!needsRepaint(painted, PassKey{design(), windowHeight})) return;
    paintPass(passBox(), ofColor(0, 0, 0, 0));
}

void ThreeArmTool::drawPass(bool) {
    const float H = float(windowHeight);
    const ThreeArmDesign d = design();
    // 3600 steps, traced once for both passes: as bands.
    drawCappedBands(curveChain(H / 2, H / 2, d, d.radius(H)), fullCurveStep,
                    {BandPass{outlineColour, outlineHalfWidthShare * H}, BandPass{coreColour, coreHalfWidthShare * H}});
}

Tool::Box ThreeArmTool::passBox() const {
    const float H = float(windowHeight);
    // The arms together reach the radius from the middle: the curve, its outline and a pixel of
    // its soft edge lie in that square.
    const float reach = design().radius(H) + outlineHalfWidthShare * H + inkMargin;
    // At H = 1000 and a radius of 300 the reach is 300 + 5 + 2 = 307, so the box runs from 193 to
    // 807. The middle must stay the one drawPass() uses.
    return Box{H / 2 - reach, H / 2 - reach, H / 2 + reach, H / 2 + reach};
}

float ThreeArmTool::miniatureReach() const {
    const float H = float(windowHeight), miniRadius = miniatureScale * design().radius(H);
    // The sum of the lengths is the arms' reach when stretched in one line, so it bounds them at
    // any angle.
    const float liveArms = arms[0].length() + arms[1].length() + arms[2].length() + liveArmHalfWidthShare * H;
    return std::max({miniatureShadowSide * miniRadius / 2, miniRadius + miniatureHalfWidthShare * H, liveArms});
}

FrameChange ThreeArmTool::controlsChange(ControlsMoved by) const {
    const ofVec2f pc = getToolPanel().panelCentre;
    // Here only the live arms have turned, so their square is enough and the sliders are left out.
    if (by == ControlsMoved::ByThemselves) {
        const float reach =
            arms[0].length() + arms[1].length() + arms[2].length() + liveArmHalfWidthShare * float(windowHeight);
        return FrameChange::box(pc.x - reach, pc.y - reach, pc.x + reach, pc.y + reach);
    }
    // The miniature's reach holds the live arms' too.
    const float reach = std::max(drawnMiniatureReach, miniatureReach());
    // Taking the larger of the drawn and the present reach covers the old miniature when the
    // design shrinks: drawn at 138 and now 92, the box still reaches 138.
    FrameChange change = FrameChange::box(pc.x - reach, pc.y - reach, pc.x + reach, pc.y + reach);
    change.add(lengthSlider.reach(handleCount, 0, false));
    change.add(speedSlider.reach(handleCount, speedTicks, false));
    return change;
}

void ThreeArmTool::drawControls() {
    const float H = float(windowHeight);
    const ToolPanel& panel = getToolPanel();
    const ofVec2f pc = panel.panelCentre;
    const ThreeArmDesign d = design();
    const float miniRadius = miniatureScale * d.radius(H);
    // Kept for controlsChange(), which needs the extent of what is on the panel after the design
    // has moved on.
    drawnMiniatureReach = miniatureReach();

    ofSetColor(ofColor(0), 50);
    DrawHelper::drawRotatedQuad(pc.x, pc.y, miniatureShadowSide * miniRadius, miniatureShadowSide * miniRadius, 1, 1, 0);
    drawThreeArmCurve(pc.x, pc.y, miniatureColour, miniatureHalfWidthShare * H, d.k0() * d.k1(), d.k0(), miniRadius,
                      d.ratio1(), d.ratio2(), d.ratio3(), miniatureStep);

    ofVec2f from = pc;
    for (int i = 0; i < 3; ++i) {
        // Each arm starts where the one before ended, so the order of the three matters.
        const ofVec2f to = from + arms[i];
        ofSetColor(liveArmColours[i]);
        DrawHelper::drawSegment(from.x, from.y, to.x, to.y, liveArmHalfWidthShare * H);
        from = to;
    }

    ofSetColor(255);
    if (panel.cursorArmed) {
        lengthSlider.draw(handleCount, 0, false);
        speedSlider.draw(handleCount, speedTicks, false);
    }
}

void ThreeArmTool::drawPointer() { getToolPanel().drawBrushCursor(); }

// Exactly one target is expected: a drawing if given, otherwise the model, which must then not be
// null. Drawing lines are shifted to the drawing's middle here, while model samples stay in window
// coordinates.
void ThreeArmTool::writeCurve(ObjModel* model, SvgDrawing* drawing, float cx, float cy) {
    const ThreeArmDesign d = design();
    ArmChain chain = curveChain(cx, cy, d, d.radius(float(windowHeight)));
    traceFullTurn(chain, drawing ? svgStep : objStep, [&](ofVec2f before, ofVec2f after) {
        if (drawing) {
            const float o = svgSize / 2;  // the design's centre lands in the drawing's middle
            drawing->line(after.x - cx + o, after.y - cy + o, before.x - cx + o, before.y - cy + o);
        } else {
            model->ribbonSample(after.x, after.y, after.x - before.x, after.y - before.y, exportHalfWidth);
        }
    });
}

bool ThreeArmTool::writeModel(ObjModel& model) {
    const float cx = float(windowWidth) / 2, cy = float(windowHeight) / 2;
    // The samples arrive in window coordinates, so the model is given the same centre as the
    // curve.
    model.setCentre(cx, cy);
    writeCurve(&model, nullptr, cx, cy);
    // Comes after the trace, once the samples the faces join have been added.
    model.ribbonFaces();
    return true;
}

bool ThreeArmTool::writeDrawing(SvgDrawing& drawing) {
    // The centre passed here cancels out, since writeCurve() subtracts it from each point.
    writeCurve(nullptr, &drawing, float(windowWidth) / 2, float(windowHeight) / 2);
    return true;
}
