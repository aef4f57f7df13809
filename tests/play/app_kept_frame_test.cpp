// The window kept across frames: a frame limited to what its screen says changed shows, pixel
// for pixel, what the same moment drawn whole shows. Each moment is left at rest, drawn with the
// window kept, then drawn again whole: a pixel the kept frames left stale differs.
#include "play/app_shell_support.h"

#include "core/PauseMenu.h"
#include "studio/PolylineTool.h"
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
        frames(2);
    }

    void moveTo(Spot p) { inject(kit::Event::move(p.x, p.y)); }

    static ofPixels window() {
        ofPixels p;
        EXPECT_TRUE(kit::harness::grabWindow(p));
        return p;
    }

    // The frame just drawn against the next one drawn whole, with nothing moving between them.
    void expectAsDrawnWhole() {
        const ofPixels kept = window();
        kit::harness::drawWholeFrames(true);
        frames(1);
        kit::harness::drawWholeFrames(false);
        const ofPixels whole = window();
        ASSERT_EQ(kept.getWidth(), whole.getWidth());
        ASSERT_EQ(kept.getHeight(), whole.getHeight());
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

}  // namespace
