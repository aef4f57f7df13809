// A click quicker than a frame, its press and release both before the same update, as a touchpad
// tap or a fast click at a software renderer's frame rate arrives: every kind of screen must take
// it as one whole click, whether it acts on the press, while the button is held or on the release.
#include "play/app_shell_support.h"

#include <cmath>

#include "app/SceneRoutes.h"
#include "core/Chapters.h"
#include "core/InputState.h"
#include "core/PauseMenu.h"
#include "core/Progress.h"
#include "screens/SelectScreens.h"
#include "screens/TitleMenu.h"
#include "studio/GridTool.h"

namespace {

class QuickClick : public ShellRun {
protected:
    // Press and release both delivered before one frame, the pointer having arrived a frame
    // before, as a player's does.
    void quickClick(ofVec2f at, int button = OF_MOUSE_BUTTON_LEFT) {
        const int x = int(std::lround(at.x)), y = int(std::lround(at.y));
        inject(kit::Event::move(x, y));
        frames(1);
        inject(kit::Event::press(button, x, y));
        inject(kit::Event::release(button, x, y));
        frames(1);
    }

    void quickKey(int glfwKey) {
        inject(kit::Event::keyDown(glfwKey));
        inject(kit::Event::keyUp(glfwKey));
        frames(1);
    }
};

TEST_F(QuickClick, APressReleasedBeforeTheNextFrameIsOneWholeClickOnEveryKindOfScreen) {
    startOn(smallW, smallH, 0.05);
    ASSERT_EQ(currentScene(), Scene::Title);

    {
        SCOPED_TRACE("the title's New Game, taken on the release of a press begun over it");
        titleMenu.titleFading = true;  // the doors wide open, without waiting out the intro
        titleMenu.titleAlpha = -1;
        titleMenu.doorOffset = float(smallH);
        frames(1);
        quickClick({smallW / 2.0f, smallH / 2.0f - 0.0285f * smallH});
        frames(1);
        EXPECT_TRUE(titleMenu.newGameChosen);
        EXPECT_TRUE(stepUntil([] { return currentScene() == Scene::Hub; }, 60));
    }

    // Chapter 2's buttons take the press as it comes; chapter 1's take the button while held.
    for (int chapter : {2, 1}) {
        SCOPED_TRACE(chapter == 2 ? "chapter 2's level button, taken on the press"
                                  : "chapter 1's level button, taken while held");
        getProgress().levels[chapter][1] = LevelState::Open;
        enterSceneForTest(selectRouteOfChapter(chapter).scene, 1);
        frames(1);
        getShellState().inputBlockTimer = 0;
        quickClick(selectScreenOf(chapter).buttonCentre(1));
        EXPECT_TRUE(stepUntil([&] { return currentScene() == playRouteOfChapter(chapter).scene; }, 3));
        EXPECT_EQ(currentPlayLevel(), 1);
    }

    {
        SCOPED_TRACE("the grid tool's cells, painted by the left button and cleared by the right while held");
        enterSceneForTest(Scene::Tool1, 0);
        frames(1);
        ASSERT_EQ(currentScene(), Scene::Tool1);
        getShellState().inputBlockTimer = 0;
        const ofVec2f cell(gridTool.editorOrigin.x + 2 * gridTool.cellHalfSize * 3, gridTool.editorOrigin.y);
        quickClick(cell);
        EXPECT_EQ(gridTool.grids.cells[3][0], 1);
        gridTool.grids.cells[3][0] = 1;  // whatever the left button did
        quickClick(cell, OF_MOUSE_BUTTON_RIGHT);
        EXPECT_EQ(gridTool.grids.cells[3][0], 0);
    }

    {
        SCOPED_TRACE("Escape, taken on its press");
        quickKey(glfwEscape);
        EXPECT_TRUE(stepUntil([] { return getPauseMenu().visible; }, 30));
    }
    EXPECT_EQ(kit::harness::glErrorCount(), 0);
}

}  // namespace
