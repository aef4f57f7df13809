#include "studio/RepeatTool.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/Angles.h"
#include "core/DrawHelper.h"
#include "studio/ArmCurves.h"
#include "studio/ExportFormats.h"
#include "studio/ToolControls.h"
#include "studio/ToolPanel.h"

RepeatTool repeatTool;

namespace {
const char* const rotationIconFile = "nk6-1.png";
const char* const gridIconFile = "nk6-2.png";

// The four sliders' rows: y0 + k x 0.1733 of the header, y0 = 0.15 of the header plus the margin.
constexpr float firstRowShare = 0.15f, rowStepShare = 0.1733f;
constexpr float trackHalfShare = 0.3f;  // of the panel's width
constexpr int speedSteps = 10;
constexpr int speedTicks = -5;

// The default design: arm rates 1, -3 and 17; a grid step of 0.05 H; a ring of 20 copies.
constexpr float defaultLengths[2] = {0.6f, 0.1f};
constexpr float defaultSpeeds[2] = {0.9f, 1.0f};
constexpr float defaultSpacing = 0.5f;
constexpr float defaultCopyShare = 0.2f;

constexpr float motifRatio = 30;
constexpr float motifStartAngle = -90;  // the arms start pointing up
constexpr float motifHalfWidthShare = 0.0025f;  // of H
constexpr float motifStep = 1;                  // degree: 360 pieces
constexpr float outlineMargin = 3;  // pixels past the motif's stroke that a copy's outline keeps
const ofColor ringColour(50, 70, 140);
const ofColor gridColour(0, 70, 120);
constexpr float copySettleTolerance = 1e-3f;
constexpr double copyEaseRate = 10;  // per second

// The copies are quads whose edges lie on the motif's clear texels, drawn whole pixel by whole
// pixel: every sample of a pixel would take the same colour, so the buffer keeps one.
constexpr int copiesSamples = 0;

constexpr float modeButtonShare = 0.9f, modeIconShare = 0.7f, modeButtonOffsetShare = 0.7f;  // of the footer

// The motif's buffer and every copy's quad use the buffer's pixels as texture coordinates, so
// the buffers must get rectangle textures even when something left the switch off.
void allocateRectangle(ofFbo& fbo, int w, int h, int samples) {
    const bool wasOn = kit::usingArbTex();
    if (!wasOn) ofEnableArbTex();
    fbo.allocate(w, h, GL_RGBA, samples);
    if (!wasOn) ofDisableArbTex();
}

void loadIcon(ofImage& icon, const char* file) {
    if (icon.isAllocated()) return;
    ofDisableArbTex();
    icon.loadImage(file);
    ofEnableArbTex();
}

struct Copy {
    float x, y;              // the copy's centre in the window
    float offsetX, offsetY;  // from the design's centre
    float quadAngle;         // the motif's quad on screen
    float startAngle;        // the arms' start, when the motif is traced for this copy
};
}  // namespace

float easeCopyCount(float count, int target, double dt) {
    if (!(count >= 0)) count = 0;  // NaN or below: no copies
    float eased = float(double(count) + double(float(target) - count) * dt * copyEaseRate);
    eased = std::clamp(eased, 0.f, float(RepeatTool::maxCopies));
    if (!(eased == eased)) eased = float(target);
    if (std::fabs(eased - float(target)) < copySettleTolerance) eased = float(target);
    return eased;
}

int ringCopies(float count) {
    if (!(count > 0)) return 0;
    return std::min(int(std::ceil(count)), RepeatTool::maxCopies);
}

float RepeatTool::sigma1() const { return (speedSlider.value[0] - 0.5f) * 10; }
float RepeatTool::sigma2() const { return sigma1() * (speedSlider.value[1] - 0.5f) * 10; }
float RepeatTool::gridStep() const { return (spacingSlider.value[0] + 0.5f) * 0.05f * float(windowHeight); }
float RepeatTool::ringRadius() const { return 0.4f * float(windowHeight) * spacingSlider.value[0]; }
int RepeatTool::copyTarget() const { return wholePart(copySlider.value[0] * maxCopies); }

template <class Visit>
void RepeatTool::forEachCopy(Visit visit) const {
    const float cx = float(windowWidth) / 2, cy = float(windowHeight) / 2;
    if (mode == RepeatMode::Grid) {
        const float g = gridStep(), middle = (gridSide - 1) / 2.f;
        for (int j = 0; j < gridSide; ++j)
            for (int i = 0; i < gridSide; ++i) {
                const float ox = (float(j) - middle) * g, oy = (float(i) - middle) * g;
                visit(Copy{cx + ox, cy + oy, ox, oy, 0, motifStartAngle});
            }
        return;
    }
    const int copies = ringCopies(copyCount);
    if (copies == 0) return;
    // With one copy there is no step to take (and a count near 0 would make it endless).
    const float alpha = copies > 1 ? 360 / copyCount : 0;
    const Turn step(alpha);
    ofVec2f offset(ringRadius(), 0);
    for (int i = 0; i < copies; ++i) {
        const float angle = float(i) * alpha;
        visit(Copy{cx + offset.x, cy + offset.y, offset.x, offset.y, angle - motifStartAngle, angle});
        offset = step.apply(offset);
    }
}

void RepeatTool::resetDesign() {
    mode = RepeatMode::Grid;
    for (int k = 0; k < 2; ++k) {
        lengthSlider.value[k] = defaultLengths[k];
        speedSlider.value[k] = defaultSpeeds[k];
    }
    spacingSlider.value[0] = defaultSpacing;
    copyHandleShare = defaultCopyShare;
}

void RepeatTool::layout() {
    windowWidth = ofGetWidth();
    windowHeight = ofGetHeight();
    const float H = float(windowHeight);
    ToolPanel& panel = getToolPanel();
    panel.layout(panelLayout);
    const float m = panel.margin, hd = panel.headerHeight, pw = panel.panelWidth;
    allocateRectangle(result, windowWidth, windowHeight, copiesSamples);
    const int motifSide = int(motifShare * H);
    allocateRectangle(patternFbo, motifSide, motifSide, 8);
    resultAllocated();
    painted.forget();  // the first pass after a layout moves more than the count
    paintedMotif.forget();
    const float y0 = firstRowShare * hd + m;
    MultiHandleSlider* rows[] = {&lengthSlider, &speedSlider, &spacingSlider, &copySlider};
    for (int k = 1; k <= 4; ++k) {
        MultiHandleSlider& s = *rows[k - 1];
        s.setup(pw / 2 + m, int(y0 + float(k) * rowStepShare * hd), trackHalfShare * pw);
        s.colors[0] = s.colors[1] = ofColor(255);
    }
    placeHandles(lengthSlider, 2);
    placeHandles(speedSlider, 2);
    placeHandles(spacingSlider, 1);
    copySlider.handles[0].x = (1 - copyHandleShare) * copySlider.trackLeft + copyHandleShare * copySlider.trackRight;
    loadIcon(rotationIcon, rotationIconFile);
    loadIcon(gridIcon, gridIconFile);
}

void RepeatTool::updateDesign() {
    lengthSlider.update(2, 0);
    speedSlider.updateLastHit(2, speedSteps);
    spacingSlider.update(1, 0);
    if (mode == RepeatMode::Rotation) {
        copySlider.update(1, 0);
        copyHandleShare = copySlider.value[0];
    }
}

void RepeatTool::render() {
    const float H = float(windowHeight), motif = motifShare * H;
    copyCount = easeCopyCount(copyCount, copyTarget(), ofGetLastFrameTime());
    // The motif and its copies painted again only when the sliders, the mode, the copies being
    // eased or the layout changed.
    // The grid shows no count: only the ring's eases.
    const float shownCount = mode == RepeatMode::Rotation ? copyCount : -1;
    const MotifKey motifKey{lengthSlider.value[0], lengthSlider.value[1], speedSlider.value[0], speedSlider.value[1], H};
    const PassKey key{ShapeKey{mode, spacingSlider.value[0], motifKey, windowWidth}, shownCount};
    const bool shapeStood = painted.valid && painted.key.shape == key.shape;
    if (!needsRepaint(painted, key)) return;
    countEasedAlone = shapeStood;
    // The motif itself only when its lengths, its speeds or the layout changed.
    if (!paintedMotif.holds(motifKey)) {
        paintedMotif.made(motifKey);
        patternFbo.begin();
        ofBackground(255, 0);
        drawCappedTrace(motifChain(), motifStep, ofColor(255), motifHalfWidthShare * H);
        patternFbo.end();
        outlineMotif();
    }

    const Box reach = passBox();
    beginInkPass(reach, ofColor(0, 0, 0, 0));
    ofSetColor(mode == RepeatMode::Rotation ? ringColour : gridColour);
    ofTexture& texture = patternFbo.getTextureReference();
    // Of each copy's quad only its outline is drawn, with the texels the whole quad gives it. A
    // hundred copies overlap, so the rest of each quad, clear, would cost more than the curves;
    // under blending clear texels change nothing. The outline's eight corners, as three quads
    // fanned from the first.
    constexpr int fan[3][4] = {{0, 1, 2, 3}, {0, 3, 4, 5}, {0, 5, 6, 7}};
    std::vector<DrawRecording::Vertex> corners;
    forEachCopy([&](const Copy& c) {
        const float turn = degreesToRadians(c.quadAngle);
        const float cs = float(std::cos(double(turn))), sn = float(std::sin(double(turn)));
        for (const auto& quad : fan)
            for (int k : quad) {
                const ofVec2f l = outline[size_t(k)];
                DrawRecording::Vertex v;
                v.x = c.x + cs * l.x - sn * l.y;
                v.y = c.y + sn * l.x + cs * l.y;
                v.s = motif / 2 + l.x;
                v.t = motif / 2 + l.y;
                v.hasTexCoord = true;
                corners.push_back(v);
            }
    });
    texture.bind();
    {
        kit::SkipTransparent clear;
        drawQuadBatch(corners.data(), int(corners.size()));
    }
    texture.unbind();
    endInkPass(reach);
}

ArmChain RepeatTool::motifChain() const {
    const float H = float(windowHeight), middle = motifShare * H / 2;
    return ArmChain::numberArms(middle, middle, sigma2(), sigma1(), motifStartAngle, motifReachShare * H, motifRatio,
                                motifRatio * lengthSlider.value[0], motifRatio * lengthSlider.value[1]);
}

void RepeatTool::outlineMotif() {
    const float middle = motifShare * float(windowHeight) / 2;
    constexpr float far = 1e9f;
    float x0 = far, x1 = -far, y0 = far, y1 = -far, p0 = far, p1 = -far, q0 = far, q1 = -far;
    ArmChain chain = motifChain();
    traceFullTurn(chain, motifStep, [&](ofVec2f before, ofVec2f after) {
        for (const ofVec2f& point : {before, after}) {
            const ofVec2f l = point - ofVec2f(middle, middle);
            x0 = std::min(x0, l.x), x1 = std::max(x1, l.x), y0 = std::min(y0, l.y), y1 = std::max(y1, l.y);
            p0 = std::min(p0, l.x + l.y), p1 = std::max(p1, l.x + l.y);
            q0 = std::min(q0, l.x - l.y), q1 = std::max(q1, l.x - l.y);
        }
    });
    // The stroke about the traced points, the pixels its edge touches and the texels a copy
    // between pixels filters in: outlineMargin past the points any way (the diagonals' figures
    // are x + y and x - y, the margin's sqrt 2 times).
    const float m = motifHalfWidthShare * float(windowHeight) + outlineMargin, d = m * std::sqrt(2.f);
    x0 -= m, x1 += m, y0 -= m, y1 += m, p0 -= d, p1 += d, q0 -= d, q1 += d;
    // Round from the top edge's left end: each corner where an edge meets the diagonal it ends at.
    outline = {ofVec2f(p0 - y0, y0), ofVec2f(q1 + y0, y0), ofVec2f(x1, x1 - q1), ofVec2f(x1, p1 - x1),
               ofVec2f(p1 - y1, y1), ofVec2f(q0 + y1, y1), ofVec2f(x0, x0 - q0), ofVec2f(x0, p0 - x0)};
}

// The copies' outlines, turned as their quads are, and a pixel of their edges.
Tool::Box RepeatTool::passBox() const {
    Box box{0, 0, 0, 0};
    bool any = false;
    forEachCopy([&](const Copy& c) {
        const float turn = degreesToRadians(c.quadAngle);
        const float cs = float(std::cos(double(turn))), sn = float(std::sin(double(turn)));
        for (const ofVec2f& l : outline) {
            const float x = c.x + cs * l.x - sn * l.y, y = c.y + sn * l.x + cs * l.y;
            box = any ? Box{std::min(box.x0, x), std::min(box.y0, y), std::max(box.x1, x), std::max(box.y1, y)}
                      : Box{x, y, x, y};
            any = true;
        }
    });
    return any ? Box{box.x0 - 1, box.y0 - 1, box.x1 + 1, box.y1 + 1} : box;
}

void RepeatTool::modeButtons(ModeButton (&buttons)[2], float& side) const {
    const ToolPanel& panel = getToolPanel();
    const float m = panel.margin, pw = panel.panelWidth, f = panel.footerHeight;
    const float y = m + modeButtonOffsetShare * f;
    buttons[0] = ModeButton{ofVec2f(pw / 2 + m - modeButtonOffsetShare * f, y), RepeatMode::Grid};
    buttons[1] = ModeButton{ofVec2f(pw / 2 + m + modeButtonOffsetShare * f, y), RepeatMode::Rotation};
    side = modeButtonShare * f;
}

FrameChange RepeatTool::controlsChange(ControlsMoved by) const {
    if (by == ControlsMoved::ByThemselves || (by == ControlsMoved::ByDesign && countEasedAlone))
        return FrameChange::nothing();
    const float motif = motifShare * float(windowHeight);
    const ofVec2f pc = getToolPanel().panelCentre;
    FrameChange change = FrameChange::box(pc.x - motif / 2, pc.y - motif / 2, pc.x + motif / 2, pc.y + motif / 2);
    change.add(lengthSlider.reach(2, 0, false));
    change.add(speedSlider.reach(2, speedTicks, false));
    change.add(spacingSlider.reach(1, 0, false));
    change.add(copySlider.reach(1, 0, false));
    ModeButton buttons[2];
    float side = 0;
    modeButtons(buttons, side);
    for (int k = 0; k < 2; ++k) {
        const ofVec2f c = buttons[k].centre;
        if (ToolPanel::isOverButton(c.x, c.y, side) != drawnModeHovered[k])
            change.add(c.x - side / 2, c.y - side / 2, c.x + side / 2, c.y + side / 2);
    }
    return change;
}

void RepeatTool::serveControls() {
    ModeButton buttons[2];
    float size = 0;
    modeButtons(buttons, size);
    for (const ModeButton& b : buttons)
        if (ToolPanel::isButtonHeld(b.centre.x, b.centre.y, size)) mode = b.mode;
}

void RepeatTool::drawControls() {
    const float H = float(windowHeight), motif = motifShare * H;
    ToolPanel& panel = getToolPanel();
    const float icon = modeIconShare * panel.footerHeight;
    ModeButton buttons[2];
    float size = 0;
    modeButtons(buttons, size);
    ofImage* icons[2] = {&gridIcon, &rotationIcon};
    for (int k = 0; k < 2; ++k) {
        const ModeButton& b = buttons[k];
        ofSetColor(255);
        drawnModeHovered[k] = ToolPanel::isOverButton(b.centre.x, b.centre.y, size);
        panel.drawButton(b.centre.x, b.centre.y, size, size);
        ofSetColor(255, 255, 255, 150);
        icons[k]->bind();
        DrawHelper::drawRotatedQuad(b.centre.x, b.centre.y, icon, icon, 1, 1, 0);
        icons[k]->unbind();
    }

    ofSetColor(255);
    lengthSlider.draw(2, 0, false);
    speedSlider.draw(2, speedTicks, false);
    spacingSlider.draw(1, 0, false);
    if (mode == RepeatMode::Rotation) copySlider.draw(1, 0, false);

    const ofVec2f pc = panel.panelCentre;
    ofSetColor(ofColor(0), 50);
    DrawHelper::drawRotatedQuad(pc.x, pc.y, motif, motif, 1, 1, 0);
    ofSetColor(ofColor(0), 155);
    ofTexture& texture = patternFbo.getTextureReference();
    texture.bind();
    DrawHelper::drawRotatedQuad(pc.x, pc.y, motif, motif, motif, motif, 0);
    texture.unbind();
}

void RepeatTool::writeCurve(ObjModel* model, SvgDrawing* drawing, float refX, float refY, float cx, float cy,
                            float startAngle, bool offsetToMiddle) const {
    const float H = float(windowHeight);
    ArmChain chain = ArmChain::numberArms(cx, cy, sigma2(), sigma1(), startAngle, motifReachShare * H, motifRatio,
                                          motifRatio * lengthSlider.value[0], motifRatio * lengthSlider.value[1]);
    const float o = offsetToMiddle ? svgSize / 2 : 0;
    traceFullTurn(chain, exportStep, [&](ofVec2f before, ofVec2f after) {
        if (drawing)
            drawing->line(after.x - refX + o, after.y - refY + o, before.x - refX + o, before.y - refY + o,
                          svgRepeatLineWidth);
        else
            model->ribbonSample(after.x, after.y, after.x - before.x, after.y - before.y, exportHalfWidth);
    });
}

bool RepeatTool::writeModel(ObjModel& model) {
    const float refX = float(windowWidth) / 2, refY = float(windowHeight) / 2;
    model.setCentre(refX, refY);
    forEachCopy([&](const Copy& c) { writeCurve(&model, nullptr, refX, refY, c.x, c.y, c.startAngle, false); });
    // One ribbon per copy: no face joins a copy's last sample to the next copy's first.
    model.ribbonFaces(samplesPerCopy);
    return true;
}

bool RepeatTool::writeDrawing(SvgDrawing& drawing) {
    const float refX = float(windowWidth) / 2, refY = float(windowHeight) / 2;
    drawing.declaresXlink = true;
    std::ostream& out = drawing.elements;
    if (mode == RepeatMode::Grid) {
        // The first copy is drawn once as a group at its place; every other copy refers to it.
        bool first = true;
        float firstX = 0, firstY = 0;
        forEachCopy([&](const Copy& c) {
            if (first) {
                out << "<g id=\"pattern\">\n";
                writeCurve(nullptr, &drawing, refX, refY, c.x, c.y, c.startAngle, true);
                out << "</g>\n";
                firstX = c.x;
                firstY = c.y;
                first = false;
            } else {
                out << "<use x=\"" << c.x - firstX << "\" y=\"" << c.y - firstY << "\" xlink:href=\"#pattern\" \n/>";
            }
        });
        return true;
    }
    // The ring's motif about the origin, not drawn by itself; each copy moves and turns it.
    out << "<defs>\n<g id=\"pattern\">\n";
    writeCurve(nullptr, &drawing, refX, refY, refX, refY, 0, false);
    out << "</g>\n</defs>\n";
    forEachCopy([&](const Copy& c) {
        out << "<use  xlink:href=\"#pattern\" transform=\"translate(" << svgSize / 2 + c.offsetX << " "
            << svgSize / 2 + c.offsetY << ") rotate(" << c.startAngle << ")\" \n/>";
    });
    return true;
}
