// A tool whose design and view stand still shows its frame from one picture painted ahead: the
// same picture as drawn directly, following the hovered footer button, serving the buttons;
// and every tool paints its result again as soon as its design or its view changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

#include "core/ImageBank.h"
#include "core/InputState.h"
#include "core/ShellVignette.h"
#include "core/StillPicture.h"
#include "render/studio_support.h"
#include "studio/ArcTool.h"
#include "studio/ArmChainTool.h"
#include "studio/GridTool.h"
#include "studio/PolylineTool.h"
#include "studio/RepeatTool.h"
#include "studio/ThreeArmTool.h"
#include "studio/ToolControls.h"
#include "studio/ToolPanel.h"
#include "studio/ToolsMenu.h"

namespace {

using studiotest::startStudioKit;

constexpr int windowW = 320, windowH = 180;
// Well under the pixels of a hovered footer button's picture.
constexpr int buttonPixels = 80;

// A block whose place is the design, painted only when the design changed.
class StillTool : public Tool {
public:
    int design = 0;
    int passes = 0;
    MadeFrom<int> painted;

    StillTool() : Tool(ToolRules{}) {}
    void resetDesign() override { design = 0; }
    void layout() override {
        getToolPanel().layout(panelLayout);
        result.allocate(ofGetWidth(), ofGetHeight(), GL_RGBA, 4);
        resultAllocated();
    }
    void updateDesign() override {}
    void render() override {
        if (!needsRepaint(painted, design)) return;
        ++passes;
        const Box whole{0, 0, result.getWidth(), result.getHeight()};
        beginInkPass(whole, ofColor(255, 255, 255, 0));
        ofSetColor(200, 40, 0, 180);
        DrawHelper::drawRotatedQuad(100.f + 10 * float(design), 90, 60, 40, 1, 1, 20);
        endInkPass(whole);
    }
    void drawControls() override {}
};

void mouseAt(ofVec2f p, bool left) {
    InputState& in = getInputState();
    in.mouseX = p.x;
    in.mouseY = p.y;
    in.leftDown = left;
}

// The pixels where two pictures differ by more than a unit or two of rounding, from column
// `left` on.
int differingPixels(const ofPixels& a, const ofPixels& b, int left = 0) {
    int n = 0;
    for (int y = 0; y < int(a.getHeight()); ++y)
        for (int x = left; x < int(a.getWidth()); ++x) {
            const ofColor p = a.getColor(x, y), q = b.getColor(x, y);
            n += std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)}) > 2 ? 1 : 0;
        }
    return n;
}

// The largest difference of a channel between two pictures, but inside `moving`.
int largestDifferenceOutside(const ofPixels& a, const ofPixels& b, const FrameChange& moving) {
    int largest = 0;
    for (int y = 0; y < int(a.getHeight()); ++y)
        for (int x = 0; x < int(a.getWidth()); ++x) {
            if (moving.x0 <= x && x < moving.x1 && moving.y0 <= y && y < moving.y1) continue;
            const ofColor p = a.getColor(x, y), q = b.getColor(x, y);
            largest = std::max({largest, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
        }
    return largest;
}

// A slider's handle moved along its track as a drag moves it, by `by` of its values, with `count`
// handles laid out from their values: the sliders take their values from their handles.
void pull(MultiHandleSlider& slider, int handle, float by, int count) {
    slider.value[handle] += by;
    placeHandles(slider, count);
}

ofPixels frameOf(Tool& tool) {
    studiotest::toolFrame(tool);
    return testsupport::grab();
}

// The studio's window with its pictures and its panel, the pointer on the canvas away from the
// buttons and the design.
void startToolsWithPointerAway() {
    startStudioKit(windowW, windowH);
    getImageBank().load();
    getToolPanel().setup();
    mouseAt(ofVec2f(250, 60), false);
}

// A tool and what a case does to it.
struct ToolCase {
    const char* name;
    Tool& tool;
    std::function<void()> act;
};

TEST(StudioStillPicture, AToolAtRestShowsWhatItDrewDirectlyAndFollowsTheHoveredButton) {
    startStudioKit(windowW, windowH);
    getImageBank().load();
    ToolPanel& panel = getToolPanel();
    panel.setup();
    StillTool tool;
    tool.setup();
    const ofVec2f away(250, 60), exitButton = panel.buttonCentre(FooterButton::Exit);

    mouseAt(away, false);
    const ofPixels direct = frameOf(tool);
    ASSERT_TRUE(tool.resultRepainted());
    const ofPixels still = frameOf(tool);
    EXPECT_FALSE(tool.resultRepainted());
    EXPECT_EQ(tool.passes, 1) << "an unchanged design is not painted again";
    EXPECT_EQ(testsupport::largestDifference(direct, still), 0);
    EXPECT_EQ(differingPixels(still, frameOf(tool)), 0) << "the picture is shown again as it is";

    // The hovered button shows at once, as it does drawn directly.
    mouseAt(exitButton, false);
    const ofPixels hoveredStill = frameOf(tool);
    EXPECT_GT(differingPixels(still, hoveredStill), buttonPixels);
    tool.design = 1;
    frameOf(tool);
    tool.design = 0;
    const ofPixels hoveredDirect = frameOf(tool);
    EXPECT_TRUE(tool.resultRepainted());
    EXPECT_EQ(testsupport::largestDifference(hoveredDirect, hoveredStill), 0);

    // The buttons act in a frame shown from the picture too.
    panel.exitRequested = false;
    mouseAt(exitButton, true);
    frameOf(tool);
    EXPECT_FALSE(tool.resultRepainted());
    EXPECT_TRUE(panel.exitRequested);
    panel.exitRequested = false;

    // A new layout paints the result again.
    mouseAt(away, false);
    const int before = tool.passes;
    tool.layout();
    frameOf(tool);
    EXPECT_EQ(tool.passes, before + 1);
}

// While a button is held every frame is drawn whole, as it comes: the still picture is painted
// only once the button is up, where frames at rest follow. The held frames show what the still
// picture shows.
TEST(StudioStillPicture, WhileAButtonIsHeldTheFramesAreDrawnAsTheyComeAndThePictureWaits) {
    startStudioKit(windowW, windowH);
    getImageBank().load();
    getToolPanel().setup();
    StillTool tool;
    tool.setup();
    const ofVec2f away(250, 60);
    mouseAt(away, false);
    frameOf(tool);
    const ofPixels still = frameOf(tool);
    ASSERT_FALSE(tool.resultRepainted());
    const unsigned before = nextStillPainting();
    mouseAt(away, true);
    tool.design = 1;  // a change, then frames that change nothing, the button still held
    frameOf(tool);
    tool.design = 0;
    frameOf(tool);
    const ofPixels held = frameOf(tool);
    EXPECT_FALSE(tool.resultRepainted());
    EXPECT_EQ(nextStillPainting(), before + 1) << "no picture painted while the button is held";
    EXPECT_EQ(testsupport::largestDifference(held, still), 0);
    mouseAt(away, false);
    const unsigned released = nextStillPainting();
    EXPECT_EQ(differingPixels(frameOf(tool), still), 0);
    EXPECT_EQ(nextStillPainting(), released + 2) << "painted once the button is up";
}

// What each tool's editor draws in the panel's middle box lies within the reach the tool gives a
// drag there (the frame of such a drag is limited to it), asked as the frame's change is: after
// the update, with the mouse moved on, before the draw. The grid's cells painted; a polyline
// point dragged far off, its segments following; an arc stroke drawn out from a dot to the mouse.
TEST(StudioStillPicture, WhatAnEditorDrawsLiesWithinTheReachItGivesADrag) {
    // Large enough for the arc tool's dots and thin strokes to show.
    startStudioKit(640, 360);
    getImageBank().load();
    ToolPanel& panel = getToolPanel();
    panel.setup();
    struct Case {
        const char* name;
        Tool& tool;
        std::function<ofVec2f()> design;  // where the drag begins
        ofVec2f to;                       // and where the mouse goes on to
    };
    const Case cases[] = {
        {"grid cells painted", gridTool,
         [] {
             gridTool.templatesLoaded = true;  // no pattern file here
             gridTool.grids.cells[0][0] = gridTool.grids.cells[7][7] = 1;
             return ofVec2f(90, 200);
         },
         ofVec2f(120, 240)},
        {"an arc stroke drawn from a dot", arcTool,
         [] {
             arcTool.strokes = {ArcStroke{ofVec2f(0, 0), ofVec2f(1, 1)}};
             return arcTool.dotPixel(ofVec2f(8, 0));
         },
         ofVec2f(20, 180)},  // level with the top row of dots: the arc rises above them
        {"a polyline point dragged", polylineTool,
         [] {
             for (int i = 0; i < PolylineTool::pointCount; ++i)
                 polylineTool.points[size_t(i)] = ofVec2f(float(i % 3) * 2 - 1, float(i) * 0.8f - 3);
             return polylineTool.editorOrigin + polylineTool.pointPixel(1);
         },
         ofVec2f(185, 300)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.tool.setup();
        // A whole frame first: it sizes the editor to the window and the design, and the press
        // there begins the drag.
        mouseAt(c.design(), true);
        studiotest::toolFrame(c.tool);
        mouseAt(c.to, true);
        testsupport::runFrame([&] { c.tool.update(); });
        const Tool::Box reach = c.tool.editorReach();
        testsupport::runFrame([&] {
            ofBackground(0, 0, 0);
            c.tool.drawControls();
        });
        const ofPixels drawn = testsupport::grab();
        const float m = panel.margin, pw = panel.panelWidth;
        const float top = 2 * m + panel.headerHeight, bottom = 360 - (2 * m + panel.footerHeight);
        int ink = 0, outside = 0;
        for (int y = int(top) + 1; y < int(bottom) - 1; ++y)
            for (int x = int(m) + 1; x < int(m + pw) - 1; ++x) {
                const ofColor p = drawn.getColor(x, y);
                if (p.r == 0 && p.g == 0 && p.b == 0) continue;
                ++ink;
                // A pixel the reach touches is one the frame draws again.
                if (!(float(x) + 1 > reach.x0 && float(x) < reach.x1 && float(y) + 1 > reach.y0 && float(y) < reach.y1))
                    ++outside;
            }
        EXPECT_GT(ink, 200) << "the editor shows the design";
        EXPECT_EQ(outside, 0);
        mouseAt(c.to, false);
    }
}

// Each tool, a change of its design or its view: the frame after it paints the result again.
TEST(StudioStillPicture, EveryToolPaintsAgainWhenItsDesignOrItsViewChanges) {
    startToolsWithPointerAway();
    using Case = ToolCase;
    const Case cases[] = {
        {"grid cell", gridTool, [] { gridTool.grids.cells[1][2] ^= 1; }},
        {"grid view", gridTool, [] { gridTool.tilt += 1; }},
        {"arc stroke", arcTool, [] { arcTool.strokes.push_back(ArcStroke{ofVec2f(0, 0), ofVec2f(2, 2)}); }},
        {"arc mode", arcTool, [] { arcTool.mode = arcTool.mode == ArcMode::Flat ? ArcMode::Raised : ArcMode::Flat; }},
        {"arc offset", arcTool, [] { pull(arcTool.offsetSlider, 0, 0.1f, 1); }},
        {"polyline point", polylineTool, [] { polylineTool.points[2].y += 0.5f; }},
        {"polyline view", polylineTool, [] { polylineTool.spin += 3; }},
        {"polyline points in use", polylineTool, [] { pull(polylineTool.pointSlider, 0, 0.2f, 1); }},
        {"repeat lengths", repeatTool, [] { pull(repeatTool.lengthSlider, 1, 0.1f, 2); }},
        {"repeat spacing", repeatTool, [] { pull(repeatTool.spacingSlider, 0, 0.1f, 1); }},
        {"repeat mode", repeatTool, [] { repeatTool.mode = RepeatMode::Rotation; }},
        {"three-arm speeds", threeArmTool, [] { pull(threeArmTool.speedSlider, 1, 0.05f, 2); }},
        {"arm chain lengths", armChainTool, [] { armChainTool.lengthBank.handles[1].x += 4; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.tool.setup();
        if (&c.tool == &gridTool) gridTool.templatesLoaded = true;  // no pattern file here
        // A ring eases its copies for a while: settled first.
        for (int frame = 0; frame < 200; ++frame) {
            studiotest::toolFrame(c.tool);
            if (!c.tool.resultRepainted()) break;
        }
        ASSERT_FALSE(c.tool.resultRepainted()) << "the design at rest";
        c.act();
        studiotest::toolFrame(c.tool);
        EXPECT_TRUE(c.tool.resultRepainted());
    }
}

// The moment an update leaves, drawn in its frame and again a frame's time later with no update
// between (as a frame drawn twice, or drawn late, does): one picture. Whatever turns or eases on
// the game's clock (the arm tools' miniatures, the ring's copies) takes its step in the update.
TEST(StudioStillPicture, EveryToolsMomentDrawnAgainLaterGivesOnePicture) {
    startToolsWithPointerAway();
    using Case = ToolCase;  // its act before each of the last two updates
    const auto nothing = [] {};
    const Case cases[] = {
        {"the grid tool", gridTool, nothing},
        {"the arc tool", arcTool, nothing},
        {"the polyline tool", polylineTool, nothing},
        {"the three arms", threeArmTool, nothing},
        {"the three arms pulled, drawn straight", threeArmTool, [] { pull(threeArmTool.lengthSlider, 0, 0.02f, 2); }},
        {"the repeat tool", repeatTool, nothing},
        {"the ring's copies easing", repeatTool,
         [] {
             repeatTool.mode = RepeatMode::Rotation;
             if (repeatTool.copyCount > 2) repeatTool.copyCount = 1;
         }},
        {"the arm chain", armChainTool, nothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.tool.setup();
        if (&c.tool == &gridTool) gridTool.templatesLoaded = true;  // no pattern file here
        for (int frame = 0; frame < 3; ++frame) studiotest::toolFrame(c.tool);
        c.act();
        studiotest::toolFrame(c.tool);
        c.act();
        studiotest::toolFrame(c.tool);
        const ofPixels drawn = testsupport::grab();
        testsupport::runFrame([&] { c.tool.draw(); });
        EXPECT_EQ(testsupport::largestDifference(drawn, testsupport::grab()), 0);
    }
}

}  // namespace

namespace {

// The repeat tool draws only the part of its result that its copies can reach: the frame is the
// one the whole buffer drawn gives, for copies packed in the middle or spread over the panel.
TEST(StudioStillPicture, TheRepeatToolDrawsOnlyWhereItsCopiesLie) {
    startStudioKit(windowW, windowH);
    getImageBank().load();
    getToolPanel().setup();
    struct WholeRepeat : RepeatTool {
        Box passBox() const override { return Box{0, 0, result.getWidth(), result.getHeight()}; }
    };
    RepeatTool cut;
    WholeRepeat whole;
    struct Case {
        const char* name;
        RepeatMode mode;
        float spacing, copies;
    };
    const Case cases[] = {
        {"a packed grid", RepeatMode::Grid, 0, 0},
        {"a wide grid over the panel", RepeatMode::Grid, 1, 0},
        {"a wide ring of a hundred", RepeatMode::Rotation, 1, 1},
        {"a ring of three", RepeatMode::Rotation, 0.6f, 0.03f},
    };
    mouseAt(ofVec2f(250, 60), false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ofPixels frames[2][2];
        int k = 0;
        for (RepeatTool* tool : {&cut, static_cast<RepeatTool*>(&whole)}) {
            tool->setup();
            tool->mode = c.mode;
            tool->spacingSlider.value[0] = c.spacing;
            tool->copySlider.value[0] = c.copies;
            tool->copyCount = float(tool->copyTarget());
            frames[k][0] = frameOf(*tool);  // painted and drawn as it comes
            frames[k][1] = frameOf(*tool);  // at rest
            ++k;
        }
        EXPECT_LE(testsupport::largestDifference(frames[0][0], frames[1][0]), 2);
        EXPECT_LE(testsupport::largestDifference(frames[0][1], frames[1][1]), 2);
    }
    const Tool::Box box = cut.inkBox();
    EXPECT_LT((box.x1 - box.x0) * (box.y1 - box.y0), 0.5f * windowW * windowH) << "three copies fill little of the window";
}


// A tool of the turned views whose every pass clears, draws and resolves its whole buffer.
template <class T>
struct WholePasses : T {
    Tool::Box passBox() const override { return Tool::Box{0, 0, T::result.getWidth(), T::result.getHeight()}; }
};

// A design, then a smaller one, each drawn by the tool passing only over its box and by the one
// passing over its whole buffer: their frames, at rest, and the preview (which shows the whole
// buffer) after the smaller design are the same.
template <class T>
void expectSameAsWholePasses(const std::function<void(T&)>& design, const std::function<void(T&)>& smaller) {
    T cut;
    WholePasses<T> whole;
    ofPixels frames[2][3];
    for (int k = 0; k < 2; ++k) {
        T& tool = k == 0 ? cut : static_cast<T&>(whole);
        tool.setup();
        design(tool);
        frameOf(tool);  // the grid tool builds its mesh here, shown from the next frame
        frames[k][0] = frameOf(tool);
        smaller(tool);
        frameOf(tool);
        frames[k][1] = frameOf(tool);
        getToolPanel().previewRequested = true;
        frames[k][2] = frameOf(tool);
        getToolPanel().previewRequested = false;
    }
    EXPECT_EQ(differingPixels(frames[0][0], frames[1][0]), 0) << "the design";
    EXPECT_EQ(differingPixels(frames[0][1], frames[1][1]), 0) << "the smaller design";
    EXPECT_EQ(differingPixels(frames[0][2], frames[1][2]), 0) << "the preview of the whole buffer";
}

void paintedCells(GridTool& tool) {
    tool.templatesLoaded = true;  // no pattern file here
    for (int x = 0; x < gridCellCapacity; ++x)
        for (int y = 0; y < gridCellCapacity; ++y) tool.grids.cells[x][y] = (x * y + x) % 3 == 0;
}

void gridView(GridTool& tool, GridMode mode, float size, float tilt, float spin) {
    paintedCells(tool);
    tool.mode = mode;
    tool.sizeValue = size;
    tool.builtSliderValues[0] = -1;
    tool.tilt = tilt;
    tool.spin = spin;
}

void arcDesign(ArcTool& tool, ArcMode mode, float offset, float tilt, float spin) {
    const float strokes[][4] = {{4, 4, 8, 4}, {4, 4, 4, 0}, {0, 4, 4, 4}, {1, 1, 3, 2}, {7, 6, 6, 8}};
    for (const auto& k : strokes) tool.strokes.push_back(ArcStroke{ofVec2f(k[0], k[1]), ofVec2f(k[2], k[3])});
    tool.mode = mode;
    tool.offsetSlider.value[0] = offset;
    tool.tilt = tilt;
    tool.spin = spin;
}

void polylineDesign(PolylineTool& tool, PolylineMode mode, float tilt, float spin) {
    for (int i = 0; i < PolylineTool::pointCount; ++i) tool.points[size_t(i)] = ofVec2f(float(i), float(i % 3));
    tool.pointSlider.value[0] = 1;
    tool.mode = mode;
    tool.tilt = tilt;
    tool.spin = spin;
}

// The 3D views pass only over the box their model can reach, seen from above, from below and
// nearly edge-on, and where the model is larger than the buffer.
TEST(StudioStillPicture, TheTurnedViewsPassOnlyWhereTheirModelsLie) {
    startToolsWithPointerAway();
    {
        SCOPED_TRACE("a tower, then a tall tower seen from below");
        expectSameAsWholePasses<GridTool>([](GridTool& t) { gridView(t, GridMode::Tower, 0.4f, -60, 0); },
                                          [](GridTool& t) { gridView(t, GridMode::Tower, 1, 130, 25); });
    }
    {
        SCOPED_TRACE("a dome nearly edge-on, then a Kufic pattern");
        expectSameAsWholePasses<GridTool>([](GridTool& t) { gridView(t, GridMode::Dome, 0.6f, -88, 40); },
                                          [](GridTool& t) { gridView(t, GridMode::Kufic, 0.4f, -20, 10); });
    }
    {
        SCOPED_TRACE("a dome from below, then a small tower");
        expectSameAsWholePasses<GridTool>([](GridTool& t) { gridView(t, GridMode::Dome, 0.4f, 150, -30); },
                                          [](GridTool& t) { gridView(t, GridMode::Tower, 0.1f, -60, 0); });
    }
    {
        SCOPED_TRACE("raised arcs turned, then flat ones pushed off the centre");
        expectSameAsWholePasses<ArcTool>([](ArcTool& t) { arcDesign(t, ArcMode::Raised, 0.5f, -50, 20); },
                                         [](ArcTool& t) { arcDesign(t, ArcMode::Flat, 1, 35, 0); });
    }
    {
        SCOPED_TRACE("raised ribbons from below, then a flat kaleidoscope");
        expectSameAsWholePasses<PolylineTool>(
            [](PolylineTool& t) { polylineDesign(t, PolylineMode::Raised, 110, 15); },
            [](PolylineTool& t) { polylineDesign(t, PolylineMode::Flat, -30, 0); });
    }
    PolylineTool tool;
    tool.setup();
    polylineDesign(tool, PolylineMode::Raised, -30, 0);
    frameOf(tool);
    const Tool::Box box = tool.inkBox();
    EXPECT_LT((box.x1 - box.x0) * (box.y1 - box.y0), 0.5f * windowW * windowH) << "the dome fills little of the window";
}

}  // namespace

namespace {

// A tool that paints only the part of its buffer its design can reach leaves the buffer and the
// frame as a pass over the whole buffer does: after a design that reached far, a smaller one
// leaves none of the old ink in the buffer (which the export saves) and none of its own is cut.
TEST(StudioStillPicture, AResultPaintedWithinItsReachIsTheWholeBuffersPicture) {
    startStudioKit(windowW, windowH);
    getImageBank().load();
    getToolPanel().setup();
    struct Case {
        const char* name;
        Tool& tool;
        std::function<void()> farDesign, nearDesign;
    };
    const auto armChainLengths = [](float second) {
        armChainTool.lengthBank.value[1] = second;
        armChainTool.lengthBank.handles[1].x += 1;  // the handles say when the chain moved
    };
    const auto arcOffset = [](float offset) {
        arcTool.strokes = {ArcStroke{ofVec2f(8, 0), ofVec2f(0, 0)}};
        arcTool.offsetSlider.value[0] = offset;
        placeHandles(arcTool.offsetSlider, 1);
    };
    const auto polylineSpread = [](float unitsApart) {
        for (int i = 0; i < PolylineTool::pointCount; ++i) polylineTool.points[size_t(i)] = ofVec2f(unitsApart * float(i), 1);
    };
    const Case cases[] = {
        {"three-arm, the arms shortened", threeArmTool,
         [] {
             threeArmTool.lengthSlider.value[0] = threeArmTool.lengthSlider.value[1] = 1;
             placeHandles(threeArmTool.lengthSlider, 2);
         },
         [] {
             threeArmTool.lengthSlider.value[0] = threeArmTool.lengthSlider.value[1] = 0;
             placeHandles(threeArmTool.lengthSlider, 2);
         }},
        {"arm chain, the second arm shortened", armChainTool, [&] { armChainLengths(1); }, [&] { armChainLengths(0.1f); }},
        {"repeat grid, packed after spread", repeatTool,
         [] {
             repeatTool.spacingSlider.value[0] = 1;
             placeHandles(repeatTool.spacingSlider, 1);
         },
         [] {
             repeatTool.spacingSlider.value[0] = 0;
             placeHandles(repeatTool.spacingSlider, 1);
         }},
        // An arc whose copies bulge away from the design centre, moved out and back.
        {"arc copies, offset back", arcTool, [&] { arcOffset(1); }, [&] { arcOffset(0.5f); }},
        {"polyline points, drawn together", polylineTool, [&] { polylineSpread(1); }, [&] { polylineSpread(0.2f); }},
    };
    mouseAt(ofVec2f(250, 60), false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.tool.setup();
        c.farDesign();
        // A frame at rest before each pass: a pass that follows another may go straight onto
        // the window, leaving the buffer to the frame after it.
        frameOf(c.tool);
        frameOf(c.tool);
        c.nearDesign();
        const ofPixels withinReach = frameOf(c.tool);
        ASSERT_TRUE(c.tool.resultRepainted());
        ofPixels bufferWithin, bufferWhole;
        c.tool.result.readToPixels(bufferWithin);
        frameOf(c.tool);
        c.tool.layout();  // a fresh buffer: its first pass paints it whole
        const ofPixels whole = frameOf(c.tool);
        c.tool.result.readToPixels(bufferWhole);
        EXPECT_EQ(differingPixels(bufferWithin, bufferWhole), 0);
        // Resolved whole, the buffer shows all of the design's ink: none lies outside its reach.
        const Tool::Box reach = c.tool.inkBox();
        int inkOutside = 0, ink = 0;
        for (int y = 0; y < int(bufferWhole.getHeight()); ++y)
            for (int x = 0; x < int(bufferWhole.getWidth()); ++x) {
                if (bufferWhole.getColor(x, y).a == 0) continue;
                ++ink;
                const bool inside = float(x) >= reach.x0 && float(x) + 1 <= reach.x1 && float(y) >= reach.y0 &&
                                    float(y) + 1 <= reach.y1;
                inkOutside += inside ? 0 : 1;
            }
        EXPECT_GT(ink, 0);
        EXPECT_EQ(inkOutside, 0);
        // The sliders' handles were laid out again with the rest: only the canvas is compared.
        const int canvasLeft = int(getToolPanel().panelWidth + 2 * getToolPanel().margin) + 1;
        EXPECT_EQ(differingPixels(withinReach, whole, canvasLeft), 0);
        EXPECT_EQ(differingPixels(frameOf(c.tool), whole, canvasLeft), 0) << "at rest";
    }
}

// The menu's background painted once is painted again for a new window size: after a resize
// the menu shows what a menu set up at that size shows.
TEST(StudioStillPicture, TheToolsMenusBackgroundFollowsTheWindowSize) {
    startStudioKit(windowW, windowH);
    getImageBank().load();
    const auto menuFrame = [](ToolsMenu& menu) {
        menu.fadeDelay = 0;
        menu.fadeAlpha = 255;
        testsupport::runFrame([&] { menu.draw(); });
        return testsupport::grab();
    };
    ToolsMenu menu;
    menu.setup();
    const ofPixels first = menuFrame(menu);
    EXPECT_EQ(differingPixels(first, menuFrame(menu)), 0);
    studiotest::resizeWindow(400, 240);
    menu.setup();
    const ofPixels resized = menuFrame(menu);
    ToolsMenu fresh;
    fresh.setup();
    EXPECT_EQ(differingPixels(resized, menuFrame(fresh)), 0);
    studiotest::resizeWindow(windowW, windowH);
}

// The menu's picture holds the shell's vignette, and says so, so that the shell leaves its own
// pass out: the frame looks as the vignette laid over the menu does. A new vignette picture
// paints the menu's picture again.
TEST(StudioStillPicture, TheToolsMenusPictureHoldsTheShellsVignette) {
    startStudioKit(windowW, windowH);
    getImageBank().load();
    ofImage& bankShadow = getImageBank().innerShadow;
    ASSERT_GT(bankShadow.getWidth(), 0);
    ToolsMenu menu;
    menu.setup();
    menu.fadeDelay = 0;
    menu.fadeAlpha = 255;
    // As the shell draws the menu's frame.
    const auto shellFrame = [&] {
        testsupport::runFrame([&] {
            menu.draw();
            if (!menu.paintsShellVignette()) ShellVignette::draw(ShellVignette::toolsMenuAlpha, windowW, windowH);
        });
        return testsupport::grab();
    };
    const ofPixels withVignette = shellFrame();
    EXPECT_TRUE(menu.paintsShellVignette());

    // The menu with a clear vignette picture, and the real vignette laid over it.
    ofImage shadow = std::move(bankShadow);
    ofPixels clear;
    clear.allocate(8, 8, 4);
    bankShadow.setFromPixels(clear);
    testsupport::runFrame([&] {
        menu.draw();
        std::swap(bankShadow, shadow);
        ShellVignette::draw(ShellVignette::toolsMenuAlpha, windowW, windowH);
        std::swap(bankShadow, shadow);
    });
    const ofPixels laidOver = testsupport::grab();
    EXPECT_LE(testsupport::largestDifference(withVignette, laidOver), 2);
    EXPECT_GT(testsupport::largestDifference(withVignette, shellFrame()), 2) << "a clear vignette shows none";
    bankShadow = std::move(shadow);
    EXPECT_EQ(differingPixels(withVignette, shellFrame()), 0);
}

}  // namespace

namespace {

// The pixels where two pictures differ by more than `by` in a channel.
int pixelsApart(const ofPixels& a, const ofPixels& b, int by) {
    int n = 0;
    for (int y = 0; y < int(a.getHeight()); ++y)
        for (int x = 0; x < int(a.getWidth()); ++x) {
            const ofColor p = a.getColor(x, y), q = b.getColor(x, y);
            n += std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)}) > by ? 1 : 0;
        }
    return n;
}

// A window h high and, from `w` up, the first width at which `placed` takes where the tool's
// canvas puts the left edge of its result buffer; 0 when none below 400 does.
int widthPlacingResult(Tool& tool, int w, int h, const std::function<bool(float)>& placed) {
    for (; w < 400; ++w) {
        studiotest::resizeWindow(w, h);
        getToolPanel().setup();
        tool.setup();
        if (placed(getToolPanel().canvasCentre.x - tool.result.getWidth() / 2)) return w;
    }
    return 0;
}

// A design's moving frames drawn straight onto the window, then its frame once it stands: the
// moving one, the standing one and the buffer painted for it, with what the buffer held before.
// The tool is set up with its design first.
struct StraightThenStanding {
    ofPixels straight, standing, before, painted;
};

StraightThenStanding straightThenStanding(Tool& tool, const std::function<void()>& move) {
    StraightThenStanding frames;
    for (int frame = 0; frame < 3; ++frame) frameOf(tool);
    move();
    frameOf(tool);  // the first frame of a move paints the buffer
    tool.result.readToPixels(frames.before);
    move();
    frames.straight = frameOf(tool);
    EXPECT_TRUE(tool.resultRepainted());
    ofPixels behind;
    tool.result.readToPixels(behind);
    EXPECT_EQ(differingPixels(frames.before, behind), 0) << "drawn onto the window, not into the buffer";
    frames.standing = frameOf(tool);
    EXPECT_TRUE(tool.resultRepainted()) << "the buffer painted once the design stands";
    tool.result.readToPixels(frames.painted);
    return frames;
}

// While a turned view keeps moving its pass is drawn straight onto the window, and once it
// stands the buffer is painted for the picture at rest: the two frames of one view differ only
// on the edges (sampled the other way up), the see-through foot ring included.
TEST(StudioStillPicture, ATurnedViewDrawnStraightOntoTheWindowShowsWhatItsBufferShows) {
    // A window whose canvas takes the buffer on whole pixels, as at 1343 x 756.
    constexpr int h = 200;
    startStudioKit(300, h);
    getImageBank().load();
    const int w = widthPlacingResult(gridTool, 300, h, [](float x) { return std::fabs(x - std::round(x)) < 0.01f; });
    ASSERT_GT(w, 0);
    mouseAt(ofVec2f(float(w) - 50, 60), false);
    struct Case {
        const char* name;
        Tool& tool;
        std::function<void()> design;
        std::function<void()> turn;
    };
    const Case cases[] = {
        {"a dome from above", gridTool, [] { gridView(gridTool, GridMode::Dome, 0.4f, -60, 0); }, [] { gridTool.spin += 7; }},
        {"a tower", gridTool, [] { gridView(gridTool, GridMode::Tower, 0.4f, -60, 0); }, [] { gridTool.tilt += 5; }},
        {"raised arcs", arcTool, [] { arcDesign(arcTool, ArcMode::Raised, 0.5f, -50, 20); }, [] { arcTool.spin += 9; }},
        {"raised ribbons", polylineTool, [] { polylineDesign(polylineTool, PolylineMode::Raised, -30, 0); },
         [] { polylineTool.spin += 9; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.tool.setup();
        c.design();
        const auto [straight, rest, before, painted] = straightThenStanding(c.tool, c.turn);
        EXPECT_GT(differingPixels(before, painted), 0);
        // The ribbons' edges over the dome and the tower's tiles differ most;
        // a ring not washed as the buffer washes it would differ over most of the canvas.
        const int canvas = w * h / 2;
        EXPECT_LE(pixelsApart(straight, rest, 8), canvas / 20);
        EXPECT_LE(pixelsApart(straight, rest, 48), canvas / 100);
        const ofPixels still = frameOf(c.tool);
        EXPECT_FALSE(c.tool.resultRepainted());
        EXPECT_EQ(testsupport::largestDifference(rest, still), 0) << "then shown from the still picture";
    }
}

// The largest difference, over the pixels of `box` (whole pixels of the window, y down), between
// `frame` and the buffer `ink` laid on `background` texel for pixel from `at`, as colours already
// multiplied by their alpha.
int largestFromInkLaidOn(const ofPixels& frame, const ofPixels& ink, ofVec2f at, const ofColor& background,
                         const Tool::Box& box) {
    int largest = 0;
    for (int y = int(box.y0); y < int(box.y1); ++y)
        for (int x = int(box.x0); x < int(box.x1); ++x) {
            const ofColor c = ink.getColor(x - int(at.x), y - int(at.y)), f = frame.getColor(x, y);
            const auto laid = [&](int inked, int under) { return inked + under * (255 - c.a) / 255; };
            largest = std::max({largest, std::abs(f.r - laid(c.r, background.r)), std::abs(f.g - laid(c.g, background.g)),
                                std::abs(f.b - laid(c.b, background.b))});
        }
    return largest;
}

// The arm tools' bands go straight onto the window too while a slider moves them, where the
// canvas would show their buffer between whole pixels: the buffer is shown on the nearest ones,
// texel for pixel and premultiplied, so the frame once they stand shows the bands as the frames
// they moved in did, but for a sample of four here and there on their edges, rasterised the
// other way up. Shown between pixels, the buffer would come out blurred; blended by its own
// alpha, its soft edges would darken.
TEST(StudioStillPicture, TheArmToolsDrawnStraightOntoTheWindowShowWhatTheirBuffersShow) {
    constexpr int h = 200;
    startStudioKit(300, h);
    getImageBank().load();
    const int w =
        widthPlacingResult(threeArmTool, 300, h, [](float x) { return std::fabs(x - std::floor(x) - 0.5f) < 0.2f; });
    ASSERT_GT(w, 0);
    mouseAt(ofVec2f(float(w) - 20, float(h) - 20), false);  // the pointer away from the bands
    using Case = ToolCase;
    const Case cases[] = {
        {"three arms lengthened", threeArmTool, [] { pull(threeArmTool.lengthSlider, 0, 0.05f, 2); }},
        {"an arm chain's second arm lengthened", armChainTool,
         [] {
             armChainTool.lengthBank.value[1] += 0.05f;
             armChainTool.lengthBank.handles[1].x += 1;  // the handles say when the chain moved
         }},
    };
    constexpr int sampleOfFour = 256 / 4 + 8;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.tool.setup();
        const auto [straight, rest, before, painted] = straightThenStanding(c.tool, c.act);
        const ofColor background = rest.getColor(w - 40, h / 2);  // the canvas, clear of the bands
        const ofVec2f at = getToolPanel().canvasCentre - c.tool.designCentre();
        const ofVec2f shown(std::round(at.x), std::round(at.y));
        const Tool::Box ink = c.tool.inkBox();
        const Tool::Box bands{shown.x + ink.x0, shown.y + ink.y0, shown.x + ink.x1, shown.y + ink.y1};
        EXPECT_LE(largestFromInkLaidOn(rest, painted, shown, background, bands), 2);
        EXPECT_LE(testsupport::largestDifference(straight, rest), sampleOfFour);
        // The arm chain's miniature turns on the game's clock from one frame to the next.
        const FrameChange turning = c.tool.controlsChange(Tool::ControlsMoved::ByThemselves);
        EXPECT_EQ(largestDifferenceOutside(rest, frameOf(c.tool), turning), 0) << "then shown from the still picture";
    }
}

// A tool's frame asked for its change first, as the shell does, leaves nothing of what the
// window held: it clears the window's colour where the result is shown anew, and under the still
// picture, which covers every pixel, clears nothing. The window is loud before each frame.
TEST(StudioStillPicture, AToolsFrameShowsNothingOfWhatTheWindowHeld) {
    startToolsWithPointerAway();
    const auto loudPixels = [](const ofPixels& p) {
        int n = 0;
        for (int y = 0; y < int(p.getHeight()); ++y)
            for (int x = 0; x < int(p.getWidth()); ++x) {
                const ofColor c = p.getColor(x, y);
                n += c.r >= 250 && c.g <= 5 && c.b >= 250 ? 1 : 0;
            }
        return n;
    };
    using Case = ToolCase;
    const Case cases[] = {
        {"three arms", threeArmTool, [] { pull(threeArmTool.lengthSlider, 0, 0.05f, 2); }},
        {"the repeat grid", repeatTool, [] { pull(repeatTool.spacingSlider, 0, 0.05f, 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.tool.setup();
        int stillFrames = 0;
        for (int frame = 0; frame < 6; ++frame) {
            if (frame == 3) c.act();
            testsupport::runFrame([&] {
                ofBackground(255, 0, 255);
                c.tool.update();
                c.tool.frameChange();
                c.tool.draw();
            });
            stillFrames += c.tool.resultRepainted() ? 0 : 1;
            EXPECT_EQ(loudPixels(testsupport::grab()), 0) << "frame " << frame;
        }
        EXPECT_GE(stillFrames, 2);
    }
}

}  // namespace
