// The arc and polyline tools in the real game on a 640 x 360 window: drawing and editing the
// design with the mouse, the flat and raised views (pictures into the build folder), the three
// exported files read back by other programs, and a design kept through a resize and a 0 x 0
// size report.
#include "play/app_shell_support.h"

#include <filesystem>

#include "core/InputState.h"
#include "kit/harness.h"
#include "render/kit_gfx_support.h"
#include "render/studio_support.h"
#include "studio/ArcTool.h"
#include "studio/ExportFormats.h"
#include "studio/PolylineTool.h"
#include "studio/ToolPanel.h"

namespace {

namespace fs = std::filesystem;
using studiotest::readFile;
using studiotest::runProgram;

constexpr int W = 640, H = 360;

class StudioArcPolyline : public ShellRun {
protected:
    // Both tools in one run of the game: its start costs more than either tool's play.
    void startStudio() {
        kit::harness::Options o = gameHarnessOptions();
        o.windowWidth = W;
        o.windowHeight = H;
        o.monitorWidth = 960;  // full screen at a quarter of the desktop's cost
        o.monitorHeight = 540;
        o.fixtures = {std::string(LOCUS_SOURCE_DIR) + "/tests/scripts/fixtures/studio/Save.txt"};
        start(o);
        frames(2);
    }
    void enterTool(int scene) {
        enterSceneForTest(scene, 0);
        frames(1);
        ASSERT_EQ(currentScene(), scene);
    }
    void playArcTool();
    void playPolylineTool();
    void moveTo(ofVec2f p) {
        inject(kit::Event::move(int(std::lround(p.x)), int(std::lround(p.y))));
        frames(1);
    }
    void pressAt(ofVec2f p, int button = OF_MOUSE_BUTTON_LEFT) {
        inject(kit::Event::press(button, int(std::lround(p.x)), int(std::lround(p.y))));
        frames(1);
    }
    void releaseAt(ofVec2f p, int button = OF_MOUSE_BUTTON_LEFT) {
        inject(kit::Event::release(button, int(std::lround(p.x)), int(std::lround(p.y))));
        frames(1);
    }
    void drag(ofVec2f from, ofVec2f to) {
        moveTo(from);
        pressAt(from);
        moveTo(to);
        releaseAt(to);
    }
    // The panel's save button served by the next draw, the dialog answering `name`.
    std::string save(const std::string& name) {
        const std::string folder = kit::harness::workDir() + "/" + name;
        kit::harness::queueDialogAnswer(folder);
        getToolPanel().saveRequested = true;
        frames(1);
        return folder;
    }
    // The header's right mode button: 0.7 footer heights right of the header's middle and below its top.
    void clickRaisedButton() {
        const ToolPanel& panel = getToolPanel();
        const ofVec2f raised(panel.panelWidth / 2 + panel.margin + 0.7f * panel.footerHeight,
                             panel.margin + 0.7f * panel.footerHeight);
        moveTo(raised);
        pressAt(raised);
        releaseAt(raised);
    }
    // Alt+Enter to full screen and back, then a 0 x 0 size report and the window again; the
    // tool's buffer keeps its size through the 0 x 0 report.
    void resizeBackAndForth(const ofFbo& result) {
        for (int i = 0; i < 2; ++i) {
            inject(kit::Event::keyDown(glfwLeftAlt));
            inject(kit::Event::keyDown(glfwEnter));
            frames(1);
            inject(kit::Event::keyUp(glfwEnter));
            inject(kit::Event::keyUp(glfwLeftAlt));
            frames(1);
            if (i == 0) {
                EXPECT_EQ(ofGetWidth(), 960);
            }
        }
        EXPECT_EQ(ofGetWidth(), W);
        inject(kit::Event::size(0, 0));
        frames(2);
        EXPECT_EQ(ofGetWidth(), W) << "a minimised window keeps its last real size";
        EXPECT_TRUE(result.isAllocated());
        EXPECT_EQ(result.getWidth(), W) << "no buffer is made at 0 x 0";
        inject(kit::Event::size(W, H));
        frames(1);
        EXPECT_EQ(ofGetHeight(), H);
    }
    static bool renders(const std::string& svg, kitgfx::DecodedPng& out) {
        const std::string png = svg + ".png", log = svg + ".log";
        const int status = runProgram({"rsvg-convert", "-o", png, svg}, log);
        EXPECT_EQ(status, 0) << readFile(log);
        return status == 0 && kitgfx::readPng(png, out);
    }
    // An empty design's drawing: rendered without complaint, with not a pixel of ink.
    static void expectRendersEmpty(const std::string& svg) {
        kitgfx::DecodedPng blank;
        ASSERT_TRUE(renders(svg, blank));
        int ink = 0;
        for (int y = 0; y < blank.height; ++y)
            for (int x = 0; x < blank.width; ++x) ink += blank.at(x, y).a > 0;
        EXPECT_EQ(ink, 0);
    }
    // An empty design saved: no model, and the log says so; a drawing without ink.
    void expectEmptyExport(const std::string& name) {
        testing::internal::CaptureStderr();
        const std::string folder = save(name);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(fs::exists(folder + "/3DModel/" + name + ".obj"));
        EXPECT_NE(log.find("no OBJ file written"), std::string::npos) << log;
        expectRendersEmpty(folder + "/Vector/" + name + ".svg");
    }
    static void expectModelLoads(const std::string& obj) {
        const std::string log = obj + ".log";
        EXPECT_EQ(runProgram({"assimp", "info", obj}, log), 0) << readFile(log);
    }
};

bool same(ofVec2f a, ofVec2f b) { return a.x == b.x && a.y == b.y; }

// Where to press or release for one dot of the arc tool's editor. At 640 x 360 the dots are 9
// pixels apart, closer than a press's 10-pixel reach, and the editor takes the first dot in
// reach, column by column: a press a little right of and below the dot is out of reach of every
// dot visited before it (11 pixels or more), and a release there is nearer to it than to any
// other dot.
ofVec2f onDot(const ArcTool& t, float i, float j) { return t.dotPixel(ofVec2f(i, j)) + ofVec2f(2, 2); }

// Whether anything is drawn within two pixels of (x, y): the most opaque pixel there.
ofColor strongestNear(const kitgfx::DecodedPng& png, float x, float y) {
    ofColor best(0, 0, 0, 0);
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            const int px = int(std::lround(x)) + dx, py = int(std::lround(y)) + dy;
            if (px < 0 || py < 0 || px >= png.width || py >= png.height) continue;
            const ofColor c = png.at(px, py);
            if (c.a > best.a) best = c;
        }
    return best;
}

void StudioArcPolyline::playArcTool() {
    ASSERT_NO_FATAL_FAILURE(enterTool(Scene::Tool2));
    ArcTool& t = arcTool;
    ASSERT_TRUE(t.strokes.empty());
    const ofVec2f a = t.dotPixel(ofVec2f(1, 1)), b = onDot(t, 3, 1);

    // A press by a dot starts a stroke; a release on another ends it there.
    drag(onDot(t, 1, 1), b);
    ASSERT_EQ(t.strokes.size(), 1u);
    EXPECT_FALSE(t.drawingStroke);
    EXPECT_TRUE(same(t.strokes[0].start, ofVec2f(1, 1)));
    EXPECT_TRUE(same(t.strokes[0].end, ofVec2f(3, 1)));
    // A release on the start dot, or the right button with the left held, discards the stroke.
    drag(b, b);
    EXPECT_EQ(t.strokes.size(), 1u);
    const ofVec2f c = onDot(t, 5, 5), away = onDot(t, 6, 6) + ofVec2f(30, 0);
    moveTo(c);
    pressAt(c);
    moveTo(onDot(t, 6, 6));
    EXPECT_TRUE(t.drawingStroke);
    pressAt(away, OF_MOUSE_BUTTON_RIGHT);
    EXPECT_EQ(t.strokes.size(), 1u);
    EXPECT_FALSE(t.drawingStroke);
    releaseAt(away, OF_MOUSE_BUTTON_RIGHT);
    releaseAt(away);
    // A right press on a stroke's arc erases it.
    drag(onDot(t, 7, 7), onDot(t, 7, 5));
    ASSERT_EQ(t.strokes.size(), 2u);
    const ofVec2f onArc = QuarterArc::between(t.strokeStart(t.strokes[1]), t.strokeEnd(t.strokes[1])).at(30);
    moveTo(onArc);
    pressAt(onArc, OF_MOUSE_BUTTON_RIGHT);
    releaseAt(onArc, OF_MOUSE_BUTTON_RIGHT);
    ASSERT_EQ(t.strokes.size(), 1u);
    EXPECT_TRUE(same(t.strokes[0].end, ofVec2f(3, 1)));

    // One copy, so that the stroke shows once, where the editor puts it relative to the point
    // that lands on the design centre.
    t.repeatSlider.value[0] = 1.5f / ArcTool::maxRepeats;
    placeHandles(t.repeatSlider, 1);
    moveTo(ofVec2f(W - 20, 20));
    ASSERT_EQ(t.repeats(), 1);
    savePicture("studio-arc-flat.png");
    const std::string flat = save("arc");
    const ofVec2f g = t.gridOrigin + ofVec2f(4, 4.5f) * t.gridStep;
    const ofVec2f middle = QuarterArc::between(t.strokeStart(t.strokes[0]), t.strokeEnd(t.strokes[0])).at(45) - g;
    {
        SCOPED_TRACE("the picture");
        kitgfx::DecodedPng png;
        ASSERT_TRUE(kitgfx::readPng(flat + "/Image/arc.png", png));
        ASSERT_EQ(png.width, W);
        const ofColor on = strongestNear(png, W / 2 + middle.x, H / 2 + middle.y);
        EXPECT_GT(on.a, 100) << "the arc where it was drawn";
        EXPECT_GT(on.b, on.r) << "blue-grey, not red";
        EXPECT_EQ(strongestNear(png, W / 2 + middle.x, H / 2 - middle.y).a, 0) << "nothing in its mirror image";
        EXPECT_EQ(strongestNear(png, W / 2 - middle.x, H / 2 + middle.y).a, 0);
    }
    {
        SCOPED_TRACE("the drawing");
        kitgfx::DecodedPng svg;
        ASSERT_TRUE(renders(flat + "/Vector/arc.svg", svg));
        EXPECT_GT(strongestNear(svg, 500 + middle.x, 500 + middle.y).a, 100);
        EXPECT_EQ(strongestNear(svg, 500 + middle.x, 500 - middle.y).a, 0);
    }
    expectModelLoads(flat + "/3DModel/arc.obj");

    // Raised, by its button, and turned by a drag on the canvas.
    clickRaisedButton();
    EXPECT_EQ(t.mode, ArcMode::Raised);
    t.repeatSlider.value[0] = 0.3f;
    placeHandles(t.repeatSlider, 1);
    drag(ofVec2f(W - 100, 100), ofVec2f(W - 100, 140));
    EXPECT_EQ(t.tilt, 40);
    savePicture("studio-arc-raised.png");
    expectModelLoads(save("arc-raised") + "/3DModel/arc-raised.obj");

    // The design follows the grid through a resize and a 0 x 0 size report.
    const std::vector<ArcStroke> before = t.strokes;
    resizeBackAndForth(t.result);
    ASSERT_EQ(t.strokes.size(), before.size());
    EXPECT_TRUE(same(t.strokes[0].start, before[0].start));
    EXPECT_TRUE(same(t.strokes[0].end, before[0].end));
    EXPECT_EQ(t.result.getWidth(), W);
    EXPECT_TRUE(same(t.dotPixel(ofVec2f(1, 1)), a));

    // An empty design: a drawing that renders empty, and no model.
    t.strokes.clear();
    expectEmptyExport("arc-empty");
    EXPECT_EQ(kit::harness::glErrorCount(), 0);
}

void StudioArcPolyline::playPolylineTool() {
    ASSERT_NO_FATAL_FAILURE(enterTool(Scene::Tool3));
    PolylineTool& t = polylineTool;
    ASSERT_EQ(t.points.size(), 10u);
    EXPECT_EQ(t.repeats(), 14);

    // Point 5 dragged up by 0.08 H; the press began over the panel, so the view stays.
    const float unit = t.pointUnit();
    const ofVec2f from = t.editorOrigin + t.points[5] * unit, to = from + ofVec2f(0, -2 * unit);
    drag(from, to);
    EXPECT_NEAR(t.points[5].x, 5, 0.05f);
    EXPECT_NEAR(t.points[5].y, -2, 0.05f);
    EXPECT_EQ(t.pickedPoint, -1);
    EXPECT_EQ(t.tilt, 0);
    EXPECT_EQ(t.spin, 0);
    moveTo(ofVec2f(W - 20, 20));
    savePicture("studio-polyline-flat.png");
    const std::string flat = save("poly");
    {
        kitgfx::DecodedPng png;
        ASSERT_TRUE(kitgfx::readPng(flat + "/Image/poly.png", png));
        EXPECT_EQ(png.width, W);
        EXPECT_GT(png.at(W / 2, H / 2).a, 100) << "the spokes meet at the centre";
        EXPECT_EQ(png.at(0, 0).a, 0);
        kitgfx::DecodedPng svg;
        ASSERT_TRUE(renders(flat + "/Vector/poly.svg", svg));
        EXPECT_GT(strongestNear(svg, 500, 500).a, 100);
    }
    expectModelLoads(flat + "/3DModel/poly.obj");

    clickRaisedButton();
    EXPECT_EQ(t.mode, PolylineMode::Raised);
    drag(ofVec2f(W - 100, 100), ofVec2f(W - 100, 140));
    EXPECT_EQ(t.tilt, 40);
    savePicture("studio-polyline-raised.png");
    const std::string up = save("poly-raised");
    expectModelLoads(up + "/3DModel/poly-raised.obj");
    EXPECT_EQ(readFile(up + "/Vector/poly-raised.svg"), readFile(flat + "/Vector/poly.svg"))
        << "the drawing is the flat design";

    // The points keep their shape through a resize and a 0 x 0 size report.
    const std::vector<ofVec2f> before = t.points;
    resizeBackAndForth(t.result);
    ASSERT_EQ(t.points.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) EXPECT_TRUE(same(t.points[i], before[i])) << "point " << i;
    EXPECT_EQ(t.result.getWidth(), W);

    // No copy: an empty drawing and no model.
    t.repeatSlider.value[0] = 0;
    placeHandles(t.repeatSlider, 1);
    expectEmptyExport("poly-empty");
    EXPECT_EQ(kit::harness::glErrorCount(), 0);
}

TEST_F(StudioArcPolyline, EachToolDrawsExportsAndKeepsItsDesign) {
    startStudio();
    {
        SCOPED_TRACE("the arc tool");
        playArcTool();
    }
    {
        SCOPED_TRACE("the polyline tool");
        playPolylineTool();
    }
}

}  // namespace
