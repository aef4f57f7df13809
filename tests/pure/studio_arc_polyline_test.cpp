// The arc and polyline tools' geometry as their exports write it: the quarter arc of a stroke,
// the arc copies and their pieces, the polyline's kaleidoscope and its ribbons over the dome.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "core/InputState.h"
#include "studio/ArcTool.h"
#include "studio/ExportFormats.h"
#include "studio/PolylineTool.h"
#include "studio/ToolPanel.h"

namespace {

constexpr float W = 640, H = 360;

int countLines(const std::string& text, const std::string& start) {
    int n = 0;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) n += line.rfind(start, 0) == 0;
    return n;
}

// The arc tool laid out by hand for a W x H window: the grid's first dot at (100, 80).
void layArcTool(ArcTool& t, int repeatCount) {
    t.strokes.clear();
    t.drawingStroke = false;
    t.mode = ArcMode::Flat;
    t.tilt = t.spin = 0;
    t.width = W;
    t.height = t.layoutHeight = H;
    t.gridStep = ArcTool::gridStepShare * H;
    t.gridOrigin = ofVec2f(100, 80);
    t.domeRadius = ArcTool::domeRadiusShare * H;
    t.modelCentre = ofVec3f(W / 2, H / 2, 0);
    t.offsetSlider.value[0] = 0.5f;
    t.repeatSlider.value[0] = (float(repeatCount) + 0.5f) / ArcTool::maxRepeats;
}

TEST(StudioArcGeometry, AStrokeIsTheQuarterArcBulgingDownwards) {
    const QuarterArc arc = QuarterArc::between(ofVec2f(0, 0), ofVec2f(2, 0));
    EXPECT_NEAR(arc.centre.x, 1, 1e-6);
    EXPECT_NEAR(arc.centre.y, -1, 1e-6);
    EXPECT_NEAR(arc.startVector.length(), std::sqrt(2.0f), 1e-6);
    EXPECT_NEAR(arc.at(45).x, 1, 1e-5);
    EXPECT_NEAR(arc.at(45).y, std::sqrt(2.0f) - 1, 1e-5);
    EXPECT_NEAR(arc.at(90).x, 2, 1e-5);
    EXPECT_NEAR(arc.at(90).y, 0, 1e-5);
}

TEST(StudioArcGeometry, TheDrawingHoldsOneMoveAndOneArcPerCopyAboutTheCentre) {
    ArcTool& t = arcTool;
    layArcTool(t, 1);
    // From the middle dot's column, half a step above the reference point, two steps right.
    t.strokes.push_back(ArcStroke{ofVec2f(4, 4), ofVec2f(6, 4)});
    SvgDrawing one;
    ASSERT_TRUE(t.writeDrawing(one));
    const std::string text = one.elements.str();
    // The stroke's start lies half a step above the point that lands on the centre (500, 500).
    const float step = t.gridStep, r = 2 * step / std::sqrt(2.0f);
    std::ostringstream expected;
    useExportNumbers(expected);
    expected << "<path d=\"\nM 500 " << 500 - 0.5f * step << "\nA " << r << " " << r << " 0 0 0 " << 500 + 2 * step
             << " " << 500 - 0.5f * step << "\n \"";
    EXPECT_EQ(text.substr(0, expected.str().size()), expected.str());

    layArcTool(t, 7);
    t.strokes = {ArcStroke{ofVec2f(4, 4), ofVec2f(6, 4)}, ArcStroke{ofVec2f(1, 1), ofVec2f(1, 3)}};
    SvgDrawing many;
    t.writeDrawing(many);
    EXPECT_EQ(countLines(many.elements.str(), "M "), 14);
    EXPECT_EQ(countLines(many.elements.str(), "A "), 14);

    // The offset slider moves every copy along its own turned y axis, 0.6 H over the track:
    // at its right end the motif lies 0.3 H lower, and the copy turned by 180 degrees 0.3 H higher.
    layArcTool(t, 2);
    t.offsetSlider.value[0] = 1;
    t.strokes = {ArcStroke{ofVec2f(4, 4), ofVec2f(6, 4)}};
    SvgDrawing moved;
    t.writeDrawing(moved);
    std::istringstream in(moved.elements.str());
    std::vector<float> moveYs;
    for (std::string line; std::getline(in, line);) {
        float x, y;
        if (std::sscanf(line.c_str(), "M %f %f", &x, &y) == 2) moveYs.push_back(y);
    }
    ASSERT_EQ(moveYs.size(), 2u);
    EXPECT_NEAR(moveYs[0], 500 - 0.5f * step + 0.3f * H, 1e-3);
    EXPECT_NEAR(moveYs[1], 500 + 0.5f * step - 0.3f * H, 1e-3);

    layArcTool(t, 0);
    t.strokes = {ArcStroke{ofVec2f(4, 4), ofVec2f(6, 4)}};
    SvgDrawing none;
    t.writeDrawing(none);
    EXPECT_EQ(none.elements.str(), "") << "no copies, no path element";
}

TEST(StudioArcGeometry, TheModelHoldsTheRibbonPiecesFlatOrOverTheDome) {
    ArcTool& t = arcTool;
    struct Case {
        const char* what;
        ArcStroke stroke;
        ArcMode mode;
        int quads;  // -1: only more than none
        bool flat;
    };
    const Case cases[] = {
        // A chord of one grid step, 0.025 H: twelve pieces of 0.002 H.
        {"neighbouring dots, flat", ArcStroke{ofVec2f(0, 0), ofVec2f(1, 0)}, ArcMode::Flat, 12, true},
        {"across the dome, raised", ArcStroke{ofVec2f(3, 4), ofVec2f(5, 4)}, ArcMode::Raised, -1, false},
        // A chord shorter than a piece: no piece, no model.
        {"a tiny chord", ArcStroke{ofVec2f(0, 0), ofVec2f(0.05f, 0)}, ArcMode::Flat, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        layArcTool(t, 1);
        t.mode = c.mode;
        t.strokes = {c.stroke};
        ObjModel model;
        const bool written = t.writeModel(model);
        if (c.quads == 0) {
            EXPECT_FALSE(written) << "a model without faces is not written";
            SvgDrawing drawing;
            t.writeDrawing(drawing);
            EXPECT_EQ(countLines(drawing.elements.str(), "A "), 1) << "the drawing keeps the arc";
            continue;
        }
        ASSERT_TRUE(written);
        if (c.quads > 0) {
            EXPECT_EQ(model.vertexCount, 4 * c.quads);
        }
        EXPECT_EQ(model.vertexCount % 4, 0);
        EXPECT_EQ(countLines(model.text(), "f "), model.vertexCount / 2);
        // Heights are the model's Y: all 0 flat, above 0 somewhere over the dome.
        float highest = 0;
        std::istringstream in(model.text());
        for (std::string tag; in >> tag;) {
            if (tag != "v") {
                std::getline(in, tag);
                continue;
            }
            float x, y, z;
            in >> x >> y >> z;
            highest = std::max(highest, std::fabs(y));
        }
        if (c.flat)
            EXPECT_EQ(highest, 0);
        else
            EXPECT_GT(highest, 0.25f * H / 100);
    }
}

TEST(StudioDome, TheHeightLawAndWhenTheFootRingIsDrawn) {
    const float R = 72;
    struct Height {
        float distance, height;
    };
    // A cube root, not a power of zero: half way out the dome is still 1.19 R high.
    for (Height c : {Height{0, 1.5f * R}, Height{R / 2, 1.5f * R * std::cbrt(0.5f)}, Height{R, 0}, Height{2 * R, 0}}) {
        EXPECT_NEAR(domeHeight(c.distance, R), c.height, 1e-3) << c.distance;
    }
    EXPECT_EQ(domeHeight(0, 0), 0) << "a dome of no size";

    struct Order {
        float tilt;
        FootRingOrder order;
    };
    const Order orders[] = {{0, FootRingOrder::BeforeDome}, {-40, FootRingOrder::BeforeDome},
                            {90, FootRingOrder::None},      {90.5f, FootRingOrder::None},
                            {-90, FootRingOrder::None},     {180, FootRingOrder::AfterDome},
                            {269, FootRingOrder::AfterDome}, {270, FootRingOrder::BeforeDome}};
    for (Order c : orders) EXPECT_EQ(footRingOrder(c.tilt), c.order) << c.tilt;
}

// The polyline tool with its set-up design for a W x H window: six of ten points in use, 14 copies.
void layPolylineTool(PolylineTool& t) {
    t.points.clear();
    for (int i = 0; i < PolylineTool::pointCount; ++i) t.points.push_back(ofVec2f(float(i), 0));
    t.mode = PolylineMode::Flat;
    t.tilt = t.spin = 0;
    t.width = W;
    t.height = H;
    t.windowWidth = int(W);
    t.windowHeight = int(H);
    t.domeRadius = PolylineTool::domeRadiusShare * H;
    t.modelCentre = ofVec3f(W / 2, H / 2, 0);
    t.pointSlider.value[0] = 0.6f;
    t.repeatSlider.value[0] = 0.3f;
}

TEST(StudioPolylineGeometry, TheSetUpDesignIsFourteenSpokesTurnedBy80PerCopy) {
    PolylineTool& t = polylineTool;
    layPolylineTool(t);
    ASSERT_EQ(t.repeats(), 14);
    SvgDrawing drawing;
    ASSERT_TRUE(t.writeDrawing(drawing));
    const std::string text = drawing.elements.str();
    // Five segments, each copy and its mirror image: 140 lines, all on 14 spokes of 0.2 H.
    EXPECT_EQ(countLines(text, "<line"), 140);
    std::vector<bool> spokes(14, false);
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        float x1, y1, x2, y2;
        ASSERT_EQ(std::sscanf(line.c_str(), "<line x1=\" %f\" y1=\"%f\" x2=\"%f\" y2=\"%f\"", &x1, &y1, &x2, &y2), 4);
        const double far = std::hypot(x2 - 500, y2 - 500);
        if (far < 0.2 * H - 1) continue;
        EXPECT_NEAR(far, 0.2 * H, 0.01);
        double degrees = std::atan2(y2 - 500, x2 - 500) * 180 / M_PI - 80 * 14;
        degrees = std::fmod(std::fmod(degrees, 360) + 360, 360);
        const double k = degrees / (360.0 / 14);
        EXPECT_NEAR(k, std::round(k), 1e-3);
        spokes[size_t(std::lround(k)) % 14] = true;
    }
    for (int k = 0; k < 14; ++k) EXPECT_TRUE(spokes[size_t(k)]) << "spoke " << k;

    // The drawing is always the flat design.
    t.mode = PolylineMode::Raised;
    SvgDrawing raised;
    t.writeDrawing(raised);
    EXPECT_EQ(raised.elements.str(), text);
}

TEST(StudioPolylineGeometry, TheRaisedModelRunsFromTheDomesTopToItsFoot) {
    PolylineTool& t = polylineTool;
    layPolylineTool(t);
    t.mode = PolylineMode::Raised;
    ObjModel model;
    ASSERT_TRUE(t.writeModel(model));
    EXPECT_EQ(model.vertexCount % 4, 0);
    float highest = 0;
    std::istringstream in(model.text());
    for (std::string line; std::getline(in, line);) {
        ASSERT_TRUE(line.rfind("v ", 0) == 0 || line.rfind("f ", 0) == 0) << line;
        float x, y, z;
        if (std::sscanf(line.c_str(), "v %f %f %f", &x, &y, &z) == 3) highest = std::max(highest, y);
    }
    EXPECT_NEAR(highest, 0.3f * H / 100, 1e-3) << "the dome's top";

    t.mode = PolylineMode::Flat;
    ObjModel flat;
    ASSERT_TRUE(t.writeModel(flat));
    EXPECT_EQ(flat.vertexCount, 140 * 4) << "one quad per line of the drawing";

    // A segment running out across the foot is split there: the ribbon meets the ground at R
    // exactly, and lies flat beyond it.
    t.mode = PolylineMode::Raised;
    t.points[4].x = 4.5f;
    t.points[5].x = 6;
    ObjModel across;
    ASSERT_TRUE(t.writeModel(across));
    const float foot = t.domeRadius / 100, halfWidth = 0.75f / 100;
    int atTheFoot = 0;
    std::istringstream lines(across.text());
    for (std::string line; std::getline(lines, line);) {
        float x, y, z;
        if (std::sscanf(line.c_str(), "v %f %f %f", &x, &y, &z) != 3) continue;
        const float r = std::hypot(x, z);
        if (r > foot + halfWidth + 1e-4f) {
            EXPECT_EQ(y, 0) << "beyond the foot, at " << r;
        }
        // The ribbon's level corners beside the foot point, half its width off the radius.
        if (y == 0 && std::fabs(r - std::hypot(foot, halfWidth)) < 2e-5f) ++atTheFoot;
    }
    EXPECT_GE(atTheFoot, 2 * 2 * 14) << "both sides of every copy's ribbon and its mirror image's";
}

TEST(StudioPolylineEditor, APressPicksTheFirstPointInReachInUseOrNot) {
    PolylineTool& t = polylineTool;
    layPolylineTool(t);
    t.editorOrigin = ofVec2f(50, 200);
    getToolPanel().panelWidth = 0.3f * W;
    const float unit = t.pointUnit();  // 14.4 pixels between the set-up's points
    struct Case {
        const char* what;
        float pointTwoX;    // where point 2 lies, in units
        float pressX;       // the press, in units along the line
        int picked;
    };
    const Case cases[] = {
        {"point 7, not in use", 2, 7 + 9 / unit, 7},
        {"two points in reach: the lower index, though farther", 2.9f, 2.98f, 2},
        {"out of reach of every point", 2, -1, -1},
    };
    InputState& in = getInputState();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        layPolylineTool(t);
        t.points[2].x = c.pointTwoX;
        t.pickedPoint = -1;
        t.view.reset();
        const ofVec2f press = t.editorOrigin + ofVec2f(c.pressX * unit, 0);
        in.mouseX = press.x;
        in.mouseY = press.y;
        in.leftDown = true;
        t.updateDesign();
        EXPECT_EQ(t.pickedPoint, c.picked);
        // Held and moved, the picked point follows the mouse; released, it is let go.
        in.mouseY = press.y - unit;
        t.updateDesign();
        if (c.picked >= 0) {
            EXPECT_NEAR(t.points[size_t(c.picked)].y, -1, 1e-4);
        }
        in.leftDown = false;
        t.updateDesign();
        EXPECT_EQ(t.pickedPoint, -1);
        EXPECT_EQ(t.tilt, 0) << "a press over the panel never turns the view";
    }
}

TEST(StudioPolylineGeometry, NoCopyOrNoSegmentIsAnEmptyDesign) {
    PolylineTool& t = polylineTool;
    struct Case {
        const char* what;
        float repeat, points;
    };
    for (const Case& c : {Case{"r just below 1/48", 1.0f / 48 - 1e-4f, 0.6f}, Case{"u = 0.1", 0.3f, 0.1f}}) {
        SCOPED_TRACE(c.what);
        for (PolylineMode mode : {PolylineMode::Flat, PolylineMode::Raised}) {
            layPolylineTool(t);
            t.mode = mode;
            t.repeatSlider.value[0] = c.repeat;
            t.pointSlider.value[0] = c.points;
            ObjModel model;
            EXPECT_FALSE(t.writeModel(model)) << "no model without faces";
            SvgDrawing drawing;
            EXPECT_TRUE(t.writeDrawing(drawing));
            EXPECT_EQ(drawing.elements.str(), "");
        }
    }
    layPolylineTool(t);
    t.repeatSlider.value[0] = 1;
    EXPECT_EQ(t.repeats(), 48);
}

}  // namespace
