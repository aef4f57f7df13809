// The window kept across frames: a frame limited to what its screen says changed shows, pixel
// for pixel, what the same moment drawn whole shows. The frame check runs through every test: each
// limited frame is drawn again whole and compared. A moment left at rest is also drawn with the
// window kept, then again whole in the next frame: a pixel the kept frames left stale differs.
#include "play/app_shell_support.h"

#include "core/PauseMenu.h"
#include "studio/ArcTool.h"
#include "studio/ArmChainTool.h"
#include "studio/GridTool.h"
#include "studio/PolylineTool.h"
#include "studio/RepeatTool.h"
#include "studio/ThreeArmTool.h"
#include "studio/ToolPanel.h"
#include "studio/ToolsMenu.h"

namespace {

struct Spot {
    int x, y;
};

class KeptFrames : public ShellRun {
protected:
    void SetUp() override {
        kit::harness::Options o = gameHarnessOptions();
        o.windowWidth = smallW;
        o.windowHeight = smallH;
        o.fixtures = {std::string(LOCUS_SOURCE_DIR) + "/tests/scripts/fixtures/studio/Save.txt"};
        start(o);
        kit::harness::checkFrames(true);
        frames(2);
    }

    void TearDown() override {
        EXPECT_GT(kit::harness::framesChecked(), 0) << "no frame was limited";
        for (const kit::harness::FrameMismatch& m : kit::harness::frameMismatches())
            ADD_FAILURE() << kit::harness::describe(m);
        ShellRun::TearDown();
    }

    void moveTo(Spot p) { inject(kit::Event::move(p.x, p.y)); }

    static ofPixels window() {
        ofPixels p;
        EXPECT_TRUE(kit::harness::grabWindow(p));
        return p;
    }

    // The frame just drawn against the next one drawn whole, with nothing moving between them
    // but inside `moving`, which is left out.
    void expectAsDrawnWhole(FrameChange moving = FrameChange::nothing()) {
        ofPixels kept = window();
        kit::harness::drawWholeFrames(true);
        frames(1);
        kit::harness::drawWholeFrames(false);
        ofPixels whole = window();
        ASSERT_EQ(kept.getWidth(), whole.getWidth());
        ASSERT_EQ(kept.getHeight(), whole.getHeight());
        for (int y = std::max(moving.y0, 0); y < std::min(moving.y1, int(kept.getHeight())); ++y)
            for (int x = std::max(moving.x0, 0); x < std::min(moving.x1, int(kept.getWidth())); ++x)
                kept.setColor(x, y, whole.getColor(x, y));
        EXPECT_EQ(largestDifference(kept, whole), 0);
    }

    // Frames until the shell finds nothing changed, as a screen at rest gives.
    void untilAtRest() {
        ASSERT_TRUE(stepUntil([] { return getShellState().drawnChange.isEmpty(); }, 120)) << "never at rest";
    }

    static const FrameChange& drawn() { return getShellState().drawnChange; }
};

TEST_F(KeptFrames, ARestingScreenKeepsTheWindowAndShowsEveryChangeAsAWholeFrameWould) {
    enterSceneForTest(Scene::ToolsMenu, 0);
    toolsMenu.fadeDelay = 0;
    toolsMenu.fadeAlpha = 255;
    moveTo({5, 5});
    untilAtRest();
    expectAsDrawnWhole();
    {
        SCOPED_TRACE("the pointer onto a button of the tools menu and off it again");
        const ofVec2f button = toolsMenu.buttonCentre(2);
        for (Spot p : {Spot{int(button.x), int(button.y)}, Spot{int(button.x) + 60, int(button.y) + 40}}) {
            moveTo(p);
            frames(1);
            EXPECT_FALSE(drawn().whole) << "only the pointer and the button change";
            EXPECT_FALSE(drawn().isEmpty());
            untilAtRest();
            expectAsDrawnWhole();
        }
    }
    {
        SCOPED_TRACE("a resting tool, then a point of its design dragged");
        enterSceneForTest(Scene::Tool3, 0);
        untilAtRest();
        expectAsDrawnWhole();
        const ofVec2f from = polylineTool.editorOrigin + polylineTool.points[2] * polylineTool.pointUnit();
        const Spot a{int(from.x), int(from.y)}, b{a.x + 12, a.y - 9};
        const ofVec2f before = polylineTool.points[2];
        inject(kit::Event::press(OF_MOUSE_BUTTON_LEFT, a.x, a.y));
        frames(2);
        moveTo(b);
        frames(20);
        inject(kit::Event::release(OF_MOUSE_BUTTON_LEFT, b.x, b.y));
        untilAtRest();
        EXPECT_TRUE(polylineTool.points[2].x != before.x || polylineTool.points[2].y != before.y) << "the drag moved the point";
        expectAsDrawnWhole();
    }
    {
        SCOPED_TRACE("the pause menu opened and closed again over the resting tool");
        inject(kit::Event::keyDown(glfwEscape));
        frames(1);
        inject(kit::Event::keyUp(glfwEscape));
        ASSERT_TRUE(stepUntil([] { return getPauseMenu().visible; }, 120));
        EXPECT_TRUE(drawn().whole);
        expectAsDrawnWhole();
        inject(kit::Event::keyDown(glfwEscape));
        frames(1);
        inject(kit::Event::keyUp(glfwEscape));
        ASSERT_TRUE(stepUntil([] { return !getPauseMenu().visible && getPauseMenu().fade <= 0; }, 120));
        untilAtRest();
        expectAsDrawnWhole();
    }
    {
        SCOPED_TRACE("a resize draws a whole frame, then the tool rests at its new size");
        inject(kit::Event::size(smallW + 40, smallH + 30));
        frames(1);
        EXPECT_TRUE(drawn().whole);
        untilAtRest();
        EXPECT_EQ(window().getWidth(), smallW + 40);
        expectAsDrawnWhole();
    }
    EXPECT_EQ(kit::harness::glErrorCount(), 0);
}

// A drag that turns a view on the canvas, or edits a design in the editor, changes only where the
// design lies and lay, where the editor draws what moves, and where the pointer is and was: each
// frame of the drag (a jump of the view at the press and steps of 25 degrees of tilt among them)
// is limited to that, which the frame check compares with the same moment drawn whole. A drag
// whose press also took hold of something that follows the mouse (a point of the polyline lying
// on the canvas) is drawn whole.
TEST_F(KeptFrames, ADragThatTurnsTheViewOrEditsTheDesignChangesOnlyWhereTheyLie) {
    struct Case {
        const char* name;
        int scene;
        Tool& tool;
        std::function<void()> design;
        std::function<Spot()> press;
        Spot step;  // the mouse's move each frame
        bool limited;
    };
    const auto at = [](ofVec2f p) { return Spot{int(std::lround(p.x)), int(std::lround(p.y))}; };
    const auto canvasCentre = [&] { return at(getToolPanel().canvasCentre); };
    // Far from the dome and its ring, in the canvas's top right corner.
    const auto canvasCorner = [] {
        const ToolPanel& panel = getToolPanel();
        return Spot{int(float(smallW) - 3 * panel.margin), int(3 * panel.margin)};
    };
    const Case cases[] = {
        {"the grid tool's tower turned", Scene::Tool1, gridTool,
         [] { gridTool.grids.cells[1][2] = gridTool.grids.cells[3][3] = 1; }, canvasCentre, {-9, 25}, true},
        {"the grid tool's cells painted", Scene::Tool1, gridTool, [] {}, [&] { return at(gridTool.editorOrigin); },
         {int(2 * gridTool.cellHalfSize), 1}, true},
        {"the raised arcs turned", Scene::Tool2, arcTool,
         [] {
             arcTool.strokes = {ArcStroke{ofVec2f(4, 4), ofVec2f(8, 4)}, ArcStroke{ofVec2f(1, 1), ofVec2f(3, 2)}};
             arcTool.mode = ArcMode::Raised;
         },
         canvasCentre, {-9, 25}, true},
        {"a flat arc drawn from a dot", Scene::Tool2, arcTool, [] {}, [&] { return at(arcTool.dotPixel(ofVec2f(2, 6))); },
         {7, -6}, true},
        {"a point of the flat polyline dragged", Scene::Tool3, polylineTool, [] {},
         [&] { return at(polylineTool.editorOrigin + polylineTool.points[3] * polylineTool.pointUnit()); }, {5, -7}, true},
        {"the raised ribbons, pressed on a point lying on the canvas", Scene::Tool3, polylineTool,
         [&] {
             polylineTool.mode = PolylineMode::Raised;
             const Spot c = canvasCorner();
             polylineTool.points[1] = (ofVec2f(float(c.x), float(c.y)) - polylineTool.editorOrigin) / polylineTool.pointUnit();
         },
         canvasCorner, {-9, 25}, false},
    };
    constexpr int settle = 3, steps = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The drag from the design at rest to rest again.
        c.tool.resetDesign();
        enterSceneForTest(c.scene, 0);
        frames(1);
        c.design();
        moveTo({5, 5});
        frames(settle);
        // The press turns a view by the mouse's jump from where the last frame saw it.
        const Spot from = c.press();
        inject(kit::Event::press(OF_MOUSE_BUTTON_LEFT, from.x, from.y));
        Spot mouse = from;
        for (int step = 0; step < steps; ++step) {
            if (step > 0) {
                mouse = {mouse.x + c.step.x, mouse.y + c.step.y};
                moveTo(mouse);
            }
            frames(1);
            EXPECT_EQ(drawn().whole, step == 0 || !c.limited) << step << ": the press's frame is whole";
        }
        inject(kit::Event::release(OF_MOUSE_BUTTON_LEFT, mouse.x, mouse.y));
        frames(settle);
    }
    EXPECT_EQ(kit::harness::glErrorCount(), 0);
}

// The studio's own cases, counted with its tests.
class StudioKeptFrames : public KeptFrames {};

// The arm tools' and the repeat tool's sliders pulled, the arm tools' bands drawn straight onto
// the window while they move and their buffers painted once they stand, and the ring's copies
// settling on their count with no input: limited frames all, which the frame check compares with
// the same moments drawn whole, and so the frames at rest after them, where the arm tools'
// miniatures in the panel turn alone on the game's clock.
TEST_F(StudioKeptFrames, TheToolsFramesStayLimitedWhileTheirDesignsMoveAndShowWhatWholeFramesShow) {
    struct Pull {
        const char* name;
        int scene;
        Tool& tool;
        MultiHandleSlider& slider;
        int handle;
    };
    const Pull pulls[] = {
        {"the three arms' first length", Scene::Tool4, threeArmTool, threeArmTool.lengthSlider, 0},
        {"the repeated motif's first length", Scene::Tool5, repeatTool, repeatTool.lengthSlider, 0},
        {"the arm chain's second length", Scene::Tool6, armChainTool, armChainTool.lengthBank, 1},
    };
    constexpr int settle = 40, pulledFrames = 12, afterRelease = 4;
    for (const Pull& p : pulls) {
        SCOPED_TRACE(p.name);
        // Entered with the design reset, left at rest, the handle pulled left and let go.
        p.tool.resetDesign();
        enterSceneForTest(p.scene, 0);
        moveTo({smallW - 30, smallH - 30});
        frames(settle);
        const ofVec2f handle = p.slider.handles[p.handle];
        const Spot from{int(std::lround(handle.x)), int(std::lround(handle.y))};
        inject(kit::Event::press(OF_MOUSE_BUTTON_LEFT, from.x, from.y));
        frames(1);
        int limited = 0;
        for (int k = 1; k <= pulledFrames; ++k) {
            moveTo({from.x - 3 * k, from.y});
            frames(1);
            limited += drawn().whole ? 0 : 1;
        }
        inject(kit::Event::release(OF_MOUSE_BUTTON_LEFT, from.x - 3 * pulledFrames, from.y));
        frames(afterRelease);
        EXPECT_LT(p.slider.handles[p.handle].x, float(from.x) - 10) << "the pull moved the handle";
        EXPECT_EQ(limited, pulledFrames) << "the slider, the design and the pointer change, not the whole window";
        const auto onlyTheMiniature = [&p] {
            const FrameChange turning = p.tool.controlsChange(Tool::ControlsMoved::ByThemselves), d = drawn();
            return !turning.whole && d.x0 == turning.x0 && d.y0 == turning.y0 && d.x1 == turning.x1 &&
                   d.y1 == turning.y1;
        };
        ASSERT_TRUE(stepUntil(onlyTheMiniature, 120)) << "never at rest";
    }
    {
        SCOPED_TRACE("the ring's copies settling on their count");
        repeatTool.resetDesign();
        enterSceneForTest(Scene::Tool5, 0);
        moveTo({smallW - 30, smallH - 30});
        frames(30);
        repeatTool.mode = RepeatMode::Rotation;  // the copy slider shows
        repeatTool.copyCount = 1;               // and the copies ease in from one
        int easing = 0, limited = 0;
        for (int k = 0; k < 60; ++k) {
            frames(1);
            if (k == 0 || repeatTool.copyCount == float(repeatTool.copyTarget())) continue;
            ++easing;
            limited += drawn().whole ? 0 : 1;
        }
        EXPECT_EQ(repeatTool.copyCount, float(repeatTool.copyTarget())) << "settled within the run";
        EXPECT_GT(easing, 10);
        EXPECT_EQ(limited, easing) << "only the canvas changes";
        untilAtRest();
        expectAsDrawnWhole();
    }
    EXPECT_EQ(kit::harness::glErrorCount(), 0);
}

}  // namespace

