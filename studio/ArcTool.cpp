/*
 * Turns strokes laid between the dots of an editor grid into quarter arcs, copies them round the
 * design centre, and paints or exports the result. serveControls() edits the strokes, which are
 * held in grid units, and render() repaints when a key made of them, the sliders, the view and the
 * layout has changed. Painting and both exports go through emitArcs() and emitArc(), so a change
 * to the geometry there reaches the screen, the model and the drawing alike. layout() has to run
 * first: while the grid step is zero, neither the editor nor the arcs do anything.
 */
#include "studio/ArcTool.h"

#include <algorithm>
#include <cmath>

#include "core/Angles.h"
#include "core/DrawHelper.h"
#include "core/InputState.h"
#include "studio/ExportFormats.h"
#include "studio/ToolPanel.h"

ArcTool arcTool;

namespace {
const ofColor editorStrokeColour(0, 100, 155);
const ofColor designStrokeColour(70, 110, 130);
constexpr float editorHalfWidthShare = 0.0023f;  // of H
constexpr float flatHalfWidthShare = 0.002f;
constexpr float raisedHalfWidthShare = 0.001f;
// Pixels, not a share of H: exported ribbons come out 2 wide at any window size, like the
// stroke-width in pathStyle.
constexpr float exportHalfWidth = 1;
constexpr float dotRadiusShare = 0.005f;
constexpr int dotSegments = 10;
constexpr float quarterTurn = 90;
constexpr int domeColourStep = 1;

// The middle of the track adds no offset. At the far end the arcs move by (1 - 0.5) * 0.6 = 0.3 of
// H.
constexpr float offsetDefault = 0.5f;
constexpr float repeatDefault = 0.3f;  // 7 copies
constexpr float offsetSliderShare = 0.55f;        // of the header height, below the margin
constexpr float repeatSliderShare = 0.55f + 0.2333f;
constexpr float sliderHalfLengthShare = 0.3f;     // of the panel width

// The three path attributes that close the design's one <path> element.
constexpr const char* pathStyle =
    "\" stroke=\"black\" fill=\"none\" stroke-width=\"2\" stroke-linecap=\"round\" fill-opacity=\"0.5\"/>\n";

}  // namespace

// The side on which the arc bulges follows from the order of the ends. From (0, 0) to (2, 0) half
// is (1, 0), the centre (1, -1) and the start vector (-1, 1); with the ends swapped the centre is
// (1, 1), so the arc bulges the other way. The radius is the chord divided by the square root of
// 2. Equal ends give a zero start vector.
QuarterArc QuarterArc::between(ofVec2f s, ofVec2f e) {
    const ofVec2f half = (e - s) * 0.5f;
    QuarterArc arc;
    arc.centre = s + half + ofVec2f(half.y, -half.x);
    arc.startVector = s - arc.centre;
    return arc;
}

ofVec2f QuarterArc::at(float degrees) const { return centre + Turn(-degrees).apply(startVector); }

// Cuts down to a whole number: 0.3 * 25 = 7.5 gives 7 copies, and a value under 0.04 gives 0, for
// which emitArcs() draws nothing.
int ArcTool::repeats() const { return int(repeatSlider.value[0] * maxRepeats); }

// The height depends on the distance from the design centre alone, so turning a copy round that
// centre leaves its heights as they were.
float ArcTool::heightAt(ofVec2f p) const {
    if (mode == ArcMode::Flat) return 0;
    return domeHeight(p.distance(ofVec2f(modelCentre.x, modelCentre.y)), domeRadius);
}

// Sets the sliders' values but not their handles; layout() places those from the values.
void ArcTool::resetDesign() {
    strokes.clear();
    drawingStroke = false;
    mode = ArcMode::Flat;
    tilt = spin = 0;
    offsetSlider.value[0] = offsetDefault;
    repeatSlider.value[0] = repeatDefault;
    view.reset();
    prevRightDown = false;
    loadToolPicture(flatIcon, "NK2.png");
    loadToolPicture(raisedIcon, "NK2-b2.png");
    loadToolPicture(backdropImage, "masjedSaghf.png");
}

void ArcTool::layout() {
    windowWidth = ofGetWidth();
    windowHeight = ofGetHeight();
    ToolPanel& panel = getToolPanel();
    panel.layout(panelLayout);
    width = float(ofGetWidth());
    height = float(ofGetHeight());
    // Kept apart from height, which render() sets again from the window's size: piece lengths, the
    // halving limit and the eraser's reach follow the size the grid was laid out for.
    layoutHeight = height;
    domeRadius = domeRadiusShare * height;
    gridStep = gridStepShare * height;
    // Dots 0 to 8 run from 4.5 steps before the panel's centre to 3.5 steps past it. With H = 1000
    // a step is 25 pixels and the first dot lies 112.5 pixels left of and above the centre.
    gridOrigin = panel.panelCentre - ofVec2f(4.5f, 4.5f) * gridStep;

    const float m = panel.margin, hh = panel.headerHeight, pw = panel.panelWidth;
    struct Row {
        MultiHandleSlider& slider;
        float heightShare;
    };
    for (Row row : {Row{offsetSlider, offsetSliderShare}, Row{repeatSlider, repeatSliderShare}}) {
        row.slider.setup(pw / 2 + m, int(m + row.heightShare * hh), sliderHalfLengthShare * pw);
        // The handle goes in after setup(), which gives the track its new place, so the slider's
        // value survives a resize.
        placeHandles(row.slider, 1);
        row.slider.colors[0] = ofColor(255);
    }
    modelCentre = ofVec3f(width / 2, height / 2, 0);
    // A minimised window reports 0 x 0: the buffer keeps its last size until a real one comes.
    if (width > 0 && height > 0) {
        result.allocate(int(width), int(height), GL_RGBA, 8);
        resultAllocated();
    }
}

void ArcTool::updateDesign() { view.update(spin, tilt); }

void ArcTool::render() {
    width = float(windowWidth);
    height = float(windowHeight);
    // Painted again only when the strokes, the sliders, the mode, the view or the layout changed.
    const PassKey key{mode,   tilt,         spin,       repeats(), offsetSlider.value[0], width, height, layoutHeight,
                      domeRadius, gridStep, gridOrigin, modelCentre, strokes};
    if (!needsRepaint(painted, key)) return;
    paintPass(passBox(), turnedViewClear);
}

void ArcTool::drawPass(bool onWindow) {
    setUpTurnedView(result, modelCentre, tilt, spin);
    if (mode == ArcMode::Raised)
        drawRaised(onWindow);
    else
        emitArcs(flatHalfWidthShare * height, GeometryOutput::Screen);
    // Needed after the raised branch, which switches the depth test on and leaves it on.
    ofDisableDepthTest();
}

// Bounds the design by a circle round its centre, wide enough for the farthest point of any
// stroke's full circle: the distance to the circle's centre plus its radius. Turning the copies
// changes neither, so one copy per stroke is enough. The same g and offset stand in emitArcs();
// change them together, or the arcs may reach outside the box.
Tool::Box ArcTool::passBox() const {
    const bool raised = mode == ArcMode::Raised;
    const float halfWidth = (raised ? raisedHalfWidthShare : flatHalfWidthShare) * height;
    // Every copy's arc lies on its circle, as far from the design centre as the first copy's.
    const ofVec2f g = gridOrigin + ofVec2f(4, 4.5f) * gridStep;
    const ofVec2f offset(0, (offsetSlider.value[0] - 0.5f) * offsetTravelShare * height);
    float reach = 0;
    for (const ArcStroke& stroke : strokes) {
        const QuarterArc arc = QuarterArc::between(strokeStart(stroke), strokeEnd(stroke));
        reach = std::max(reach, (arc.centre - g + offset).length() + arc.startVector.length());
    }
    const float W = result.getWidth(), H = result.getHeight();
    // The pieces' sides and end spheres stand up to half their width off the arcs.
    if (raised) return turnedDomeBox(modelCentre, domeRadius, reach, halfWidth, tilt, W, H);
    return turnedViewBox(modelCentre, reach + halfWidth, -halfWidth, halfWidth, tilt, W, H);
}

Tool::HeldDrag ArcTool::heldDrag() const {
    // The order of the tests matters: a held slider outranks the view. A view that is armed but
    // not yet turning, or one turning while a stroke is drawn, fits neither of the narrower
    // answers and gives Unknown.
    if (offsetSlider.dragging || repeatSlider.dragging) return HeldDrag::Unknown;
    if (view.turning()) return drawingStroke ? HeldDrag::Unknown : HeldDrag::TurnsView;
    return view.armed ? HeldDrag::Unknown : HeldDrag::EditsDesign;
}

Tool::Box ArcTool::editorReach() const {
    const InputState& in = getInputState();
    // The pad takes the larger of a dot's radius and a stroke's half width, plus a pixel: with H =
    // 1000, 5 + 1 = 6.
    const float last = float(gridDots - 1), pad = std::max(dotRadiusShare, editorHalfWidthShare) * height + 1;
    Box box{gridOrigin.x, gridOrigin.y, gridOrigin.x + last * gridStep, gridOrigin.y + last * gridStep};
    // A stroke begun at a dot within reach of the mouse lies no farther from it than that dot.
    box = joinedBoxes(box, Box{in.mouseX - pressReach, in.mouseY - pressReach, in.mouseX + pressReach, in.mouseY + pressReach});
    for (size_t i = 0; i < strokes.size(); ++i) {
        // The stored end of this stroke is where the mouse stood when editStrokes() last ran, so
        // the mouse's present place is used instead.
        const bool followsMouse = drawingStroke && i + 1 == strokes.size();
        const ofVec2f end = followsMouse ? ofVec2f(in.mouseX, in.mouseY) : strokeEnd(strokes[i]);
        // A quarter arc lies within its circle.
        const QuarterArc arc = QuarterArc::between(strokeStart(strokes[i]), end);
        const float r = arc.startVector.length();
        box = joinedBoxes(box, Box{arc.centre.x - r, arc.centre.y - r, arc.centre.x + r, arc.centre.y + r});
    }
    return Box{box.x0 - pad, box.y0 - pad, box.x1 + pad, box.y1 + pad};
}

// The dome goes before the arcs, and the depth test hides the arcs' parts that lie behind it. The
// foot ring goes before or after both, as the tilt decides.
void ArcTool::drawRaised(bool onWindow) {
    ofEnableDepthTest();
    const FootRingOrder ring = footRingOrder(tilt);
    if (ring == FootRingOrder::BeforeDome) drawFootRing(modelCentre, domeRadius, backdropImage, 24, onWindow);
    drawDomeRings(modelCentre, domeRadius, domeColourStep);
    emitArcs(raisedHalfWidthShare * height, GeometryOutput::Screen);
    if (ring == FootRingOrder::AfterDome) drawFootRing(modelCentre, domeRadius, backdropImage, 24, onWindow);
}

void ArcTool::emitArcs(float halfWidth, GeometryOutput out, ObjModel* model, SvgDrawing* drawing) {
    const int n = repeats();
    // No copies would divide by zero below. The grid step is a share of the layout height, so this
    // test also keeps out a layout height of zero, by which emitArc() divides and against which
    // subdivide() measures its halving.
    if (n <= 0 || gridStep <= 0) return;
    // In degrees: 7 copies stand 360 / 7 = 51.4 apart.
    const float step = 360.0f / float(n);
    // The editor point that lands on the design centre: the middle dot's x, half a step below it.
    const ofVec2f g = gridOrigin + ofVec2f(4, 4.5f) * gridStep;
    const ofVec2f c(modelCentre.x, modelCentre.y);
    const ofVec2f offset(0, (offsetSlider.value[0] - 0.5f) * offsetTravelShare * height);
    // On the screen every piece goes out in one call and every end sphere in another: all of one
    // opaque colour, so the order they land in changes no pixel.
    sphereCentres.clear();
    {
        // The batch ends with this block, before the spheres are drawn.
        DrawBatch batch;
        for (const ArcStroke& stroke : strokes) {
            if (out == GeometryOutput::Screen) ofSetColor(designStrokeColour);
            const QuarterArc arc = QuarterArc::between(strokeStart(stroke), strokeEnd(stroke));
            // From the design centre to the first copy's circle centre. The offset is added before
            // the turns, so each copy moves along its own direction and the pattern opens or
            // closes evenly.
            const ofVec2f v = arc.centre - g + offset;
            for (int j = 0; j < n; ++j) {
                const Turn turn(float(j) * step);
                // Both vectors take the same turn, which turns the arc as a whole. Turning v alone
                // would move the copies round the centre with all of them still facing the same
                // way.
                emitArc(c + turn.apply(v), turn.apply(arc.startVector), halfWidth, out, model, drawing);
            }
        }
    }
    // Under a pixel across: in the raised view, which is drawn anew at every turn, cut coarsely.
    const kit::SphereDetail detail = mode == ArcMode::Raised ? kit::SphereDetail::Dot : kit::SphereDetail::Full;
    // The list was filled for the screen alone, so an export passes a count of 0 here.
    kit::drawSpheres(sphereCentres.data(), int(sphereCentres.size() / 3), halfWidth / 2, detail);
}

void ArcTool::emitArc(ofVec2f centre, ofVec2f startVector, float halfWidth, GeometryOutput out, ObjModel* model,
                      SvgDrawing* drawing) {
    const QuarterArc arc{centre, startVector};
    const ofVec2f s = arc.at(0), e = arc.at(quarterTurn);
    const float hs = heightAt(s), he = heightAt(e);
    if (out == GeometryOutput::Svg) {
        // Moves the design centre to the middle of the drawing, svgSize / 2 each way. The drawing
        // takes one true arc per copy, flat even in the raised mode, and needs no pieces.
        const float cx = modelCentre.x - svgSize / 2, cy = modelCentre.y - svgSize / 2;
        drawing->moveTo(s.x - cx, s.y - cy);
        drawing->arcTo(startVector.length(), e.x - cx, e.y - cy);
        return;
    }
    // The count comes from the straight distance between the ends, heights included. With a layout
    // height of 1000 a piece stands for 2 pixels of it, so ends 100 apart give 50 pieces of about
    // 2.2 pixels along the arc. Ends closer than one piece give 0: no ribbon, though the screen
    // still gets the two end spheres.
    const int n = int(ofVec3f(s.x, s.y, hs).distance(ofVec3f(e.x, e.y, he)) / (designPieceShare * layoutHeight));
    if (out == GeometryOutput::Screen) sphereCentres.insert(sphereCentres.end(), {s.x, s.y, hs, e.x, e.y, he});
    for (int k = 1; k <= n; ++k) {
        const ofVec2f a = arc.at(float(k - 1) * quarterTurn / float(n)), b = arc.at(float(k) * quarterTurn / float(n));
        subdivide(ofVec3f(a.x, a.y, heightAt(a)), ofVec3f(b.x, b.y, heightAt(b)), halfWidth, out, model);
    }
}

// Halves a steep piece until each part rises little enough. With a layout height of 1000 the limit
// is 3, so a rise of 10 goes to 5 and then 2.5, giving four parts. The midpoint lies on the
// straight line between the ends and is not lifted onto the dome, so each halving cuts the rise in
// two and the recursion ends.
void ArcTool::subdivide(const ofVec3f& a, const ofVec3f& b, float halfWidth, GeometryOutput out, ObjModel* model) {
    if (std::fabs(a.z - b.z) > splitHeightShare * layoutHeight) {
        const ofVec3f mid = (a + b) * 0.5f;
        subdivide(a, mid, halfWidth, out, model);
        subdivide(mid, b, halfWidth, out, model);
        return;
    }
    // The ribbon's side faces the viewer of the current view, in the model too.
    ofVec3f side = (b - a).cross(viewDirection(ofVec3f(0, 0, 1), tilt, spin));
    // A piece seen end on gives a zero cross product; it stays zero and the piece has no width.
    if (side.length() > 0) side.normalize();
    side *= halfWidth;
    // In order round the quad, so its edges do not cross.
    const ofVec3f corners[4] = {a + side, a - side, b - side, b + side};
    if (out == GeometryOutput::Screen) {
        drawTexturedQuad3D(corners[0].x, corners[0].y, corners[0].z, corners[1].x, corners[1].y, corners[1].z,
                           corners[2].x, corners[2].y, corners[2].z, corners[3].x, corners[3].y, corners[3].z);
    } else if (out == GeometryOutput::Obj) {
        for (const ofVec3f& p : corners) model->vertex(p.x, p.y, p.z);
    }
}

void ArcTool::serveControls() {
    if (gridStep > 0) {
        // Editing comes before erasing, so a stroke finished in this frame can already be erased
        // in it.
        editStrokes();
        // A right press on a stroke erases it, one stroke per press.
        for (size_t i = 0; i < strokes.size(); ++i) {
            if (!erasedBy(QuarterArc::between(strokeStart(strokes[i]), strokeEnd(strokes[i])))) continue;
            // A stroke being drawn is the last one. Without this, editStrokes() would go on moving
            // the end of the stroke before it, or reach into an empty list.
            if (i + 1 == strokes.size()) drawingStroke = false;
            strokes.erase(strokes.begin() + long(i));
            break;
        }
    }
    for (MultiHandleSlider* slider : {&offsetSlider, &repeatSlider}) slider->update(1, 0);
    // The same two shares are given in drawControls(); they must match for the pictures to lie
    // where the presses count. Any other answer than 0 or 1 leaves the mode alone.
    const int held = ModeButtons::inHeader(0.9f, 0.9f).held();
    if (held == 0) mode = ArcMode::Flat;
    if (held == 1) mode = ArcMode::Raised;
    // Has to stay after the erasing, which compares the button with its state in the frame before.
    prevRightDown = getInputState().rightDown;
}

void ArcTool::drawControls() {
    const float H = float(windowHeight);
    if (gridStep > 0) {
        ofSetColor(editorStrokeColour);
        for (const ArcStroke& stroke : strokes)
            drawStroke(QuarterArc::between(strokeStart(stroke), strokeEnd(stroke)), editorHalfWidthShare * H);
        ofSetColor(100);
        DrawBatch batch;
        for (int i = 0; i < gridDots; ++i)
            for (int j = 0; j < gridDots; ++j) {
                const ofVec2f d = dotPixel(ofVec2f(float(i), float(j)));
                DrawHelper::drawDisc3D(d.x, d.y, 0, dotRadiusShare * H, dotSegments, 0, 0, 1, 0);
            }
    }

    ofSetColor(255);
    for (MultiHandleSlider* slider : {&offsetSlider, &repeatSlider}) slider->draw(1, 0, false);

    ofImage* icons[2] = {&flatIcon, &raisedIcon};
    ModeButtons::inHeader(0.9f, 0.9f).draw(icons);
}

// The editor's input, dot by dot, column by column.
void ArcTool::editStrokes() {
    const InputState& in = getInputState();
    const ofVec2f mouse(in.mouseX, in.mouseY);
    // Divides by the grid step, which serveControls() has checked to be above zero.
    const ofVec2f mouseOnGrid = (mouse - gridOrigin) / gridStep;
    for (int i = 0; i < gridDots; ++i) {
        for (int j = 0; j < gridDots; ++j) {
            const ofVec2f dot = ofVec2f(float(i), float(j));
            const float distance = mouse.distance(dotPixel(dot));
            if (!drawingStroke) {
                if (!(in.leftDown && distance < pressReach)) continue;
                // Both ends start on the dot; the second moves to the mouse further down in the
                // same pass.
                strokes.push_back(ArcStroke{dot, dot});
                drawingStroke = true;
            }
            strokes.back().end = mouseOnGrid;
            if (in.leftDown) {
                // A right press while the left button is held drops the stroke. As long as both
                // stay down, a stroke begun at a dot is dropped again in the same step.
                if (in.rightDown) {
                    strokes.pop_back();
                    drawingStroke = false;
                }
                continue;
            }
            // Released away from the dots, the stroke keeps following the mouse and ends at the
            // first dot it comes near with the button up. The grid step is the tighter limit when
            // H is under 400, where it falls below 10 pixels.
            if (distance < gridStep && distance < pressReach) {
                // A stroke cannot end where it starts.
                if (dotPixel(dot).distance(strokeStart(strokes.back())) < sameDotReach)
                    strokes.pop_back();
                else
                    strokes.back().end = dot;
                drawingStroke = false;
            }
        }
    }
}

// Used for drawing and for erasing alike, so that a press is tested against the arc as shown. Ends
// closer than one piece give 0, and the loops that divide by the count then do not run.
int ArcTool::editorPieces(const QuarterArc& arc) const {
    const ofVec2f s = arc.at(0), e = arc.at(quarterTurn);
    return int(ofVec3f(s.x, s.y, heightAt(s)).distance(ofVec3f(e.x, e.y, heightAt(e))) / (editorPieceShare * layoutHeight));
}

bool ArcTool::erasedBy(const QuarterArc& arc) const {
    const InputState& in = getInputState();
    // True in the first frame of a press alone, so a held button does not erase stroke after
    // stroke.
    if (!(in.rightDown && !prevRightDown)) return false;
    const ofVec2f mouse(in.mouseX, in.mouseY);
    const int n = editorPieces(arc);
    // Tests the start of each piece. The arc's very end is left out, but with a layout height of
    // 1000 the last point tested is about a pixel from it, well within the reach of 10.
    for (int k = 0; k < n; ++k)
        if (mouse.distance(arc.at(float(k) * quarterTurn / float(n))) < eraseReachShare * layoutHeight) return true;
    return false;
}

void ArcTool::drawStroke(const QuarterArc& arc, float halfWidth) const {
    const ofVec2f s = arc.at(0);
    const int n = editorPieces(arc);
    ofDrawSphere(s.x, s.y, 0, 1);
    DrawBatch batch;
    for (int k = 0; k < n; ++k) {
        const ofVec2f q0 = arc.at(float(k) * quarterTurn / float(n)), q1 = arc.at(float(k + 1) * quarterTurn / float(n));
        DrawHelper::drawSegment(q0.x, q0.y, q1.x, q1.y, halfWidth);
    }
}

bool ArcTool::writeModel(ObjModel& model) {
    model.setCentre(modelCentre.x, modelCentre.y, modelCentre.z);
    // The pieces carry the current mode's heights, and their width faces the current view, so the
    // same design gives a different model after the view is turned.
    emitArcs(exportHalfWidth, GeometryOutput::Obj, &model);
    return finishQuadModel(model, "arc");
}

bool ArcTool::writeDrawing(SvgDrawing& drawing) {
    // Gathers the arcs apart first, so that they can be wrapped in a single path element and an
    // empty result noticed.
    SvgDrawing arcs;
    emitArcs(exportHalfWidth, GeometryOutput::Svg, nullptr, &arcs);
    const std::string path = arcs.elements.str();
    // With no arc the drawing stays empty: a path with no data is an error to some readers.
    if (!path.empty()) drawing.elements << "<path d=\"\n" << path << " " << pathStyle;
    return true;
}
