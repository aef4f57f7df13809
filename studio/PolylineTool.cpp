#include "studio/PolylineTool.h"

#include <algorithm>
#include <cmath>

#include "core/Angles.h"
#include "core/DrawHelper.h"
#include "core/InputState.h"
#include "studio/ArmCurves.h"
#include "studio/ExportFormats.h"
#include "studio/ToolPanel.h"

PolylineTool polylineTool;

namespace {
constexpr float pointDefault = 0.6f;   // six points, five segments
constexpr float repeatDefault = 0.3f;  // 14 copies
constexpr float pointSliderShare = 0.2333f;  // of the header height, below the margin
constexpr float repeatSliderShare = 0.55f;
constexpr float sliderHalfLengthShare = 0.3f;  // of the panel width
constexpr float editorShiftShare = 0.2f;       // of H, left of the panel centre

const ofColor editorSegmentColour(0, 150, 200);
const ofColor editorPointColour(0, 0, 100);
constexpr float editorSegmentHalfWidth = 3;
constexpr float editorPointRadius = 5;
constexpr int editorPointSegments = 10;

// The flat design: a light line inside a dark outline.
struct FlatPass {
    ofColor colour;
    float halfWidth;
};
const FlatPass flatPasses[] = {{ofColor(0, 0, 50), 4}, {ofColor(0, 180, 200), 1}};
constexpr int flatDiscSegments = 8;
constexpr float exportHalfWidth = 4;

// The raised design.
const ofColor ribbonColour(50, 80, 100);
constexpr float ribbonWidth = 1.5f;
constexpr float sphereRadius = 1;  // at each ribbon's end
constexpr float piecesPerHeightShare = 0.01f;  // a sub-piece per hundredth of H of 3D length
constexpr int extraPiecesOffTheDome = 10;
constexpr float innerLayerDrop = 4;  // the screen's second ribbon layer, over a dome this much smaller
constexpr int domeColourStep = 3;


ofVec2f mirrored(ofVec2f p) { return ofVec2f(p.x, -p.y); }
}  // namespace

int PolylineTool::repeats() const { return int(repeatSlider.value[0] * maxRepeats); }

bool PolylineTool::pointInUse(int i) const { return float(i) < pointSlider.value[0] * inUseScale; }

bool PolylineTool::segmentInUse(int j) const { return float(j) < pointSlider.value[0] * inUseScale - 1; }

void PolylineTool::resetDesign() {
    points.clear();
    for (int i = 0; i < pointCount; ++i) points.push_back(ofVec2f(float(i), 0));  // a straight line to the right
    mode = PolylineMode::Flat;
    tilt = spin = 0;
    pointSlider.value[0] = pointDefault;
    repeatSlider.value[0] = repeatDefault;
    view.reset();
    view.rightButtonBlocksArming = false;
    pickedPoint = -1;
    loadToolPicture(ceilingImage, "masjedSaghf.png");
    loadToolPicture(flatIcon, "NK3.png");
    loadToolPicture(raisedIcon, "NK3-b2.png");
}

void PolylineTool::layout() {
    windowWidth = ofGetWidth();
    windowHeight = ofGetHeight();
    width = float(ofGetWidth());
    height = float(ofGetHeight());
    domeRadius = domeRadiusShare * height;
    modelCentre = ofVec3f(width / 2, height / 2, 0);
    // A minimised window reports 0 x 0: the buffer keeps its last size until a real one comes.
    if (width > 0 && height > 0) {
        result.allocate(int(width), int(height), GL_RGBA, 16);
        resultAllocated();
    }
    ToolPanel& panel = getToolPanel();
    panel.layout(panelLayout);
    editorOrigin = panel.panelCentre - ofVec2f(editorShiftShare * height, 0);
    const float m = panel.margin, hh = panel.headerHeight, pw = panel.panelWidth;
    struct Row {
        MultiHandleSlider& slider;
        float heightShare;
    };
    for (Row row : {Row{pointSlider, pointSliderShare}, Row{repeatSlider, repeatSliderShare}}) {
        row.slider.setup(pw / 2 + m, int(hh * row.heightShare + m), sliderHalfLengthShare * pw);
        placeHandles(row.slider, 1);
        row.slider.colors[0] = ofColor(255);
    }
}

void PolylineTool::updateDesign() {
    const InputState& in = getInputState();
    const ofVec2f mouse(in.mouseX, in.mouseY);
    const float unit = pointUnit();
    if (in.leftDown && !view.prevLeftDown) {
        // The first point within reach, in index order, in use or not.
        for (size_t i = 0; i < points.size(); ++i)
            if (mouse.distance(editorOrigin + points[i] * unit) < pickReach) {
                pickedPoint = int(i);
                break;
            }
    }
    if (in.leftDown && pickedPoint >= 0 && unit > 0) points[size_t(pickedPoint)] = (mouse - editorOrigin) / unit;
    if (view.prevLeftDown && !in.leftDown) pickedPoint = -1;
    view.update(spin, tilt);
}

void PolylineTool::render() {
    const float H = float(windowHeight);
    modelCentre = ofVec3f(float(windowWidth) / 2, H / 2, 0);
    // Painted again only when the points, the sliders, the mode, the view or the layout changed.
    const PassKey key{mode, tilt, spin, repeats(), pointSlider.value[0], height, domeRadius, modelCentre, points};
    if (!needsRepaint(painted, key)) return;
    paintPass(passBox(), turnedViewClear);
}

void PolylineTool::drawPass(bool onWindow) {
    setUpTurnedView(result, modelCentre, tilt, spin);
    if (mode == PolylineMode::Flat)
        emitFlat(GeometryOutput::Screen);
    else
        drawRaised(onWindow);
}

Tool::Box PolylineTool::passBox() const {
    // Every copy and mirror image lies as far from the design centre as the segments' ends.
    float reach = 0;
    for (int j = 0; j + 1 < int(points.size()); ++j)
        if (segmentInUse(j)) reach = std::max({reach, pointPixel(j).length(), pointPixel(j + 1).length()});
    const float W = result.getWidth(), H = result.getHeight();
    // The flat design's outline, the wider pass, and its discs; the raised ribbons and their end
    // spheres, which stand a little off the dome.
    if (mode == PolylineMode::Flat)
        return turnedViewBox(modelCentre, reach + flatPasses[0].halfWidth, 0, 0, tilt, W, H);
    constexpr float ribbonReach = 2;
    return turnedDomeBox(modelCentre, domeRadius, reach, ribbonReach, tilt, W, H);
}

Tool::HeldDrag PolylineTool::heldDrag() const {
    if (repeatSlider.dragging || pointSlider.dragging) return HeldDrag::Unknown;
    if (view.turning()) return pickedPoint >= 0 ? HeldDrag::Unknown : HeldDrag::TurnsView;
    return view.armed ? HeldDrag::Unknown : HeldDrag::EditsDesign;
}

Tool::Box PolylineTool::editorReach() const {
    Box box{0, 0, 0, 0};
    const float pad = std::max(editorPointRadius, editorSegmentHalfWidth) + 1;
    for (int i = 0; i < int(points.size()); ++i) {
        if (!pointInUse(i)) continue;
        const ofVec2f p = editorOrigin + points[size_t(i)] * pointUnit();
        box = joinedBoxes(box, Box{p.x - pad, p.y - pad, p.x + pad, p.y + pad});
    }
    return box;
}

template <typename Piece>
void PolylineTool::forEachPiece(Piece piece) {
    const int n = repeats();
    if (n <= 0) return;
    const float step = 360.0f / float(n), start = startTurnPerCopy * float(n);
    for (int j = 0; j + 1 < int(points.size()); ++j) {
        if (!segmentInUse(j)) continue;
        const ofVec2f a = pointPixel(j), b = pointPixel(j + 1);
        for (int k = 0; k < n; ++k) {
            // The copies at 80 n + (k + 1) s, their mirror images at 80 n + k s.
            const Turn copy(start + float(k + 1) * step), mirror(start + float(k) * step);
            piece(copy.apply(a), copy.apply(b), mirror.apply(mirrored(a)), mirror.apply(mirrored(b)));
        }
    }
}

void PolylineTool::emitFlat(GeometryOutput out, ObjModel* model, SvgDrawing* drawing) {
    const ofVec2f M(modelCentre.x, modelCentre.y);
    if (out != GeometryOutput::Screen) {
        forEachPiece([&](ofVec2f a, ofVec2f b, ofVec2f am, ofVec2f bm) {
            writeSegment(M + a, M + b, exportHalfWidth, out, model, drawing);
            writeSegment(M + am, M + bm, exportHalfWidth, out, model, drawing);
        });
        return;
    }
    static_assert(flatDiscSegments == capSegments, "the flat design's discs are the capped strokes' discs");
    for (const FlatPass& pass : flatPasses) {
        OpaqueStroke stroke(pass.colour, pass.halfWidth);  // the pass's discs and segments, one call
        forEachPiece([&](ofVec2f a, ofVec2f b, ofVec2f am, ofVec2f bm) {
            for (ofVec2f p : {a, am, b, bm}) stroke.disc(M + p);
            stroke.segment(M + a, M + b);
            stroke.segment(M + am, M + bm);
        });
        stroke.send();
    }
}

void PolylineTool::writeSegment(ofVec2f p1, ofVec2f p2, float halfWidth, GeometryOutput out, ObjModel* model,
                                SvgDrawing* drawing) {
    if (out == GeometryOutput::Svg) {
        const float cx = modelCentre.x - svgSize / 2, cy = modelCentre.y - svgSize / 2;
        drawing->line(p1.x - cx, p1.y - cy, p2.x - cx, p2.y - cy);
        return;
    }
    if (out != GeometryOutput::Obj) return;
    const ofVec2f d = (p1 - p2).getNormalized();
    const ofVec2f e = ofVec2f(-d.y, d.x) * halfWidth;
    // A rectangle round the segment, with no end caps.
    for (ofVec2f p : {p1 + e, p1 - e, p2 - e, p2 + e}) model->flatVertex(p.x, p.y);
}

void PolylineTool::drawRaised(bool onWindow) {
    ofEnableDepthTest();
    const FootRingOrder ring = footRingOrder(tilt);
    if (ring == FootRingOrder::BeforeDome) drawFootRing(modelCentre, domeRadius, ceilingImage, 24, onWindow);
    drawDomeRings(modelCentre, domeRadius, domeColourStep);
    emitSurface(GeometryOutput::Screen);
    if (ring == FootRingOrder::AfterDome) drawFootRing(modelCentre, domeRadius, ceilingImage, 24, onWindow);
    ofDisableDepthTest();
}

void PolylineTool::emitSurface(GeometryOutput out, ObjModel* model) {
    const float R = domeRadius;
    auto onDome = [R](ofVec2f p) { return ofVec3f(p.x, p.y, domeHeight(p.length(), R)); };
    // The whole polyline's length over the dome, every point counted, sets the sub-pieces' size.
    float L = 0;
    for (int i = 0; i + 1 < int(points.size()); ++i) L += onDome(pointPixel(i)).distance(onDome(pointPixel(i + 1)));
    const int N = int(L / (piecesPerHeightShare * height));
    const ofVec3f M = modelCentre;
    // On the screen every ribbon goes out in one call and every end sphere in another: all of
    // one opaque colour, so the order they land in changes no pixel.
    sphereCentres.clear();
    {
        DrawBatch batch;
        forEachPiece([&](ofVec2f a, ofVec2f b, ofVec2f am, ofVec2f bm) {
            const float d = onDome(a).distance(onDome(b));
            const int m = L > 0 ? int(d / L * float(N) + 2) : 1;
            if (out == GeometryOutput::Screen) {
                const float hb = domeHeight(b.length(), R);
                sphereCentres.insert(sphereCentres.end(), {M.x + b.x, M.y + b.y, hb, M.x + bm.x, M.y + bm.y, hb});
            }
            emitSurfaceBand(M + ofVec3f(a.x, a.y, 0), M + ofVec3f(b.x, b.y, 0), m, ribbonWidth, out, model);
            emitSurfaceBand(M + ofVec3f(am.x, am.y, 0), M + ofVec3f(bm.x, bm.y, 0), m, ribbonWidth, out, model);
        });
    }
    ofSetColor(ribbonColour);
    // Two pixels across, drawn anew at every turn of the view: cut coarsely.
    kit::drawSpheres(sphereCentres.data(), int(sphereCentres.size() / 3), sphereRadius, kit::SphereDetail::Dot);
}

void PolylineTool::emitSurfaceBand(ofVec3f p0, ofVec3f p1, int pieces, float width, GeometryOutput out,
                                   ObjModel* model) {
    const ofVec2f c(modelCentre.x, modelCentre.y);
    int count = std::max(pieces, 1);
    // A band that leaves the dome is cut finer, so that it follows the steep foot.
    if (ofVec2f(p1.x, p1.y).distance(c) > domeRadius && ofVec2f(p0.x, p0.y).distance(c) < domeRadius)
        count += extraPiecesOffTheDome;
    const ofVec3f step = (p1 - p0) / float(count);
    ofVec3f q = p0;
    for (int i = 0; i < count; ++i) {
        const ofVec3f next = q + step;
        emitSurfacePatch(q, next, width / 2, out, model);
        q = next;
    }
}

void PolylineTool::emitSurfacePatch(ofVec3f q0, ofVec3f q1, float halfWidth, GeometryOutput out, ObjModel* model) {
    const ofVec2f c(modelCentre.x, modelCentre.y);
    const int layers = out == GeometryOutput::Screen ? 2 : 1;
    for (int layer = 0; layer < layers; ++layer) {
        const float l = layer == 0 ? domeRadius : domeRadius - innerLayerDrop;
        const float r0 = ofVec2f(q0.x, q0.y).distance(c), r1 = ofVec2f(q1.x, q1.y).distance(c);
        q0.z = domeHeight(r0, l);
        q1.z = domeHeight(r1, l);
        if (r1 > l && r0 < l) {
            // Split where it crosses the foot outward, so that the ribbon meets the ground there.
            const ofVec2f out2 = (ofVec2f(q1.x, q1.y) - c) / r1 * l;
            const ofVec3f foot(c.x + out2.x, c.y + out2.y, 0);
            emitRibbonQuad(q0, foot, halfWidth, out, model);
            emitRibbonQuad(foot, q1, halfWidth, out, model);
        } else {
            emitRibbonQuad(q0, q1, halfWidth, out, model);
        }
    }
}

void PolylineTool::emitRibbonQuad(ofVec3f p0, ofVec3f p1, float halfWidth, GeometryOutput out, ObjModel* model) {
    ofSetColor(ribbonColour);
    const ofVec3f d = p1 - p0;
    if (out == GeometryOutput::Screen) {
        // The ribbon always shows its face to the viewer.
        ofVec3f e = d.cross(viewDirection(ofVec3f(0, 0, 1), tilt, spin));
        if (e.length() > 0) e.normalize();
        e *= halfWidth;
        const ofVec3f c1 = p0 + e, c2 = p0 - e, c3 = p1 - e, c4 = p1 + e;
        drawTexturedQuad3D(c1.x, c1.y, c1.z, c2.x, c2.y, c2.z, c3.x, c3.y, c3.z, c4.x, c4.y, c4.z);
    } else if (out == GeometryOutput::Obj) {
        // A level ribbon in the model.
        ofVec3f e(d.y, -d.x, 0);
        if (e.length() > 0) e.normalize();
        e *= halfWidth;
        for (const ofVec3f& p : {p0 + e, p0 - e, p1 - e, p1 + e}) model->vertex(p.x, p.y, p.z);
    }
}

void PolylineTool::serveControls() {
    const int held = ModeButtons::inHeader(0.8f, 0.9f).held();
    if (held == 0) mode = PolylineMode::Flat;
    if (held == 1) mode = PolylineMode::Raised;
    repeatSlider.update(1, 0);
    pointSlider.update(1, 0);
}

void PolylineTool::drawControls() {
    ofImage* icons[2] = {&flatIcon, &raisedIcon};
    ModeButtons::inHeader(0.8f, 0.9f).draw(icons);

    ofSetColor(255);
    repeatSlider.draw(1, 0, false);
    pointSlider.draw(1, 0, false);

    const float unit = pointUnit();
    {
        OpaqueStroke segments(editorSegmentColour, editorSegmentHalfWidth);
        for (int j = 0; j + 1 < int(points.size()); ++j) {
            if (!segmentInUse(j)) continue;
            segments.segment(editorOrigin + points[size_t(j)] * unit, editorOrigin + points[size_t(j + 1)] * unit);
        }
        segments.send();
    }
    ofSetColor(editorPointColour);
    DrawBatch batch;  // the points, one call
    for (int i = 0; i < int(points.size()); ++i) {
        if (!pointInUse(i)) continue;
        const ofVec2f p = editorOrigin + points[size_t(i)] * unit;
        DrawHelper::drawDisc3D(p.x, p.y, 0, editorPointRadius, editorPointSegments, 0, 0, 1, 0);
    }
}

bool PolylineTool::writeModel(ObjModel& model) {
    model.setCentre(modelCentre.x, modelCentre.y, modelCentre.z);
    if (mode == PolylineMode::Flat)
        emitFlat(GeometryOutput::Obj, &model);
    else
        emitSurface(GeometryOutput::Obj, &model);
    return finishQuadModel(model, "polyline");
}

bool PolylineTool::writeDrawing(SvgDrawing& drawing) {
    // Always the flat design, in the raised mode too.
    emitFlat(GeometryOutput::Svg, nullptr, &drawing);
    return true;
}
