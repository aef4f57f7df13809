// The shell's release of what a screen keeps for its own drawing: a screen left for one that does
// not show it lets go of its pictures and buffers, a screen a return waits for keeps them, and a
// released screen shown again makes them again and shows the picture it showed before.
#include "app/SceneRoutes.h"
#include "play/screens_select_support.h"
#include "studio/Tool.h"

namespace {

class ReleasedPictures : public SelectRun {
protected:
    void SetUp() override {
        startAt(smallWidth, smallHeight);
        inject(kit::Event::move(5, 5));
    }

    void show(int scene) {
        enterSceneForTest(scene, 1);
        frames(2);
    }
};

TEST_F(ReleasedPictures, TheShellReleasesAScreenLeftButKeepsTheOnesAReturnWaitsFor) {
    SelectScreen& select = selectScreenOf(1);
    show(Scene::Select1);
    ASSERT_TRUE(select.restLayer().isAllocated());
    show(Scene::Play1);  // the chapter's play screen returns to it
    EXPECT_TRUE(select.restLayer().isAllocated());
    EXPECT_TRUE(select.ornamentLoaded());
    show(Scene::Select2);
    EXPECT_FALSE(select.restLayer().isAllocated());
    EXPECT_FALSE(select.ornamentLoaded());
    show(Scene::Select1);
    EXPECT_TRUE(select.restLayer().isAllocated());
}

TEST_F(ReleasedPictures, ASelectScreenReleasedDrawsTheSameMomentAsItDidFromItsKeptLayers) {
    SelectScreen& screen = selectScreenOf(1);
    show(Scene::Select1);
    update(screen, Ornaments::Resting);
    const auto drawn = [&] { return drawnAsOnWindow([&] { AsShown{screen}.draw(); }); };
    drawn();  // paints the layers the next draw shows
    const ofPixels fromKept = drawn();
    screen.releasePictures();
    ASSERT_FALSE(screen.restLayer().isAllocated());
    const ofPixels madeAgain = drawn();
    EXPECT_TRUE(screen.restLayer().isAllocated());
    EXPECT_EQ(largestDifference(fromKept, madeAgain), 0);
}

TEST_F(ReleasedPictures, AToolLeftForTheMenuLetsGoOfItsResultAndPaintsItsDesignAgain) {
    Tool& tool = studioTool(toolOfScene(Scene::Tool2));
    show(Scene::Tool2);
    ASSERT_TRUE(stepUntil([] { return getShellState().drawnChange.isEmpty(); }, 240)) << "never at rest";
    const auto drawnWhole = [&] {
        kit::harness::drawWholeFrames(true);
        frames(1);
        kit::harness::drawWholeFrames(false);
        ofPixels p;
        EXPECT_TRUE(kit::harness::grabWindow(p));
        return p;
    };
    const ofPixels before = drawnWhole();
    ASSERT_TRUE(tool.result.isAllocated());

    show(Scene::ToolsMenu);
    EXPECT_FALSE(tool.result.isAllocated());

    show(Scene::Tool2);
    EXPECT_TRUE(tool.result.isAllocated());
    EXPECT_EQ(largestDifference(before, drawnWhole()), 0);
}

}  // namespace
