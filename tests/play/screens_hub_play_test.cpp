// The hub on the harness, entered directly with a saved progress: a release over an open
// chapter's part opens its select screen, a locked part does nothing, the door opens the tools
// menu from stage 3 and stays shut before it, Escape waits for the intro to fade in while the
// parts already answer, and the intro runs on in a minimised window.
#include "play/app_shell_support.h"

#include <filesystem>
#include <fstream>

#include "core/PauseMenu.h"
#include "core/Progress.h"
#include "screens/HubFrame.h"
#include "screens/HubHotspots.h"
#include "screens/HubPrimitives.h"
#include "screens/HubScreen.h"
#include "screens/SelectScreens.h"

namespace {

constexpr int smallW = 640, smallH = 360;
constexpr double quickFrame = 0.05;  // the scene's fade-in is dt-driven: a third of the frames
constexpr int switchFrames = 3;      // the pick is seen in the next update, the switch lands then
constexpr const char* selectSound = "Music/bass4.wav";

// "Save.txt" of the given stage, in a folder of its own so the fixture keeps its name.
std::string saveFixture(int stage) {
    const std::string folder = ::testing::TempDir() + "/hub-stage" + std::to_string(stage);
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/Save.txt", std::ios::binary) << stage << "\r\n1";
    return folder + "/Save.txt";
}

struct HubRun : ShellRun {
    void startHub(int stage) {
        startOn(smallW, smallH, quickFrame, {saveFixture(stage)});
        ASSERT_EQ(getProgress().stage, stage) << "the fixture is the progress";
        enterSceneForTest(Scene::Hub, 0);
        frames(1);
        ASSERT_EQ(currentScene(), Scene::Hub);
    }

    void waitForScene() {
        for (int n = 0; hubScreen.sceneAlpha <= pauseAllowedAbove; ++n) {
            ASSERT_LT(n, 100) << "the hub never faded in";
            frames(1);
        }
    }

    // Back from a select screen as its back button leads: no new set-up, so no new intro. The
    // press that follows must wait out the input block of the switch.
    void backFrom(int chapter) {
        selectScreenOf(chapter).selected = SelectResult::BackToHub;
        for (int n = 0; currentScene() != Scene::Hub || getShellState().inputBlockTimer > 0; ++n) {
            ASSERT_LT(n, 40) << "not back on the hub";
            frames(1);
        }
    }

    // Where the player sees a facade point: through the view the hub draws with.
    static ofVec2f pixelOf(float facadeX, float facadeZ) {
        return viewToPixel(hubScreen.facadeView(), ofVec3f(facadeX, 0, facadeZ), smallW, smallH);
    }
    static ofVec2f hotspotPixel(int pick) {
        for (const HubHotspot& s : hubHotspots)
            if (s.pick == pick) return pixelOf(smallW / 2.0f + s.centreX * smallH, s.centreZ * smallH);
        ADD_FAILURE() << "no hotspot for pick " << pick;
        return ofVec2f(0, 0);
    }
    static ofVec2f doorPixel() { return pixelOf(smallW / 2.0f, doorCentreZ * smallH); }
    // So that a part that does nothing is known to have been pointed at.
    static bool pointerInHotspot(int pick) {
        for (const HubHotspot& s : hubHotspots)
            if (s.pick == pick)
                return insideBox(hubScreen.projectMouse(), smallW / 2.0f + s.centreX * smallH, s.centreZ * smallH,
                                 s.width * smallH, s.height * smallH);
        return false;
    }

    // The pointer arrives, then a press and its release over the same place; then the frames
    // in which the shell acts on a pick.
    void clickAt(ofVec2f p) {
        inject(kit::Event::move(int(p.x), int(p.y)));
        frames(1);
        click(int(p.x), int(p.y));
        frames(switchFrames);
    }

    void pressEscape() {
        inject(kit::Event::keyDown(glfwEscape));
        frames(1);
        inject(kit::Event::keyUp(glfwEscape));
        frames(1);
    }
};

}  // namespace

// From a progress of stage 3, in one visit as a player makes it: the parts answer from the
// first frame, while Escape waits for the scene to fade in.
TEST_F(HubRun, AtStageThreeTheOpenPartsAndTheDoorLeadOnAndTheLockedPartsDoNothing) {
    startHub(3);
    ASSERT_LT(hubScreen.sceneAlpha, pauseAllowedAbove);
    pressEscape();
    EXPECT_FALSE(getPauseMenu().open) << "no pause menu during the fade-in";
    ASSERT_LT(hubScreen.sceneAlpha, pauseAllowedAbove) << "still fading in";
    clickAt(hotspotPixel(1));
    EXPECT_EQ(currentScene(), Scene::Select1) << "the parts answer during the fade-in";
    backFrom(1);
    waitForScene();

    struct Target {
        const char* what;
        int pick;   // 0: the door
        int scene;  // -1: stays on the hub
        int chapter;
    };
    const Target targets[] = {
        {"chapter 2", 2, Scene::Select2, 2}, {"chapter 3", 3, Scene::Select3, 3}, {"chapter 4", 5, -1, 4},
        {"chapter 5", 4, -1, 5},             {"chapter 6", 6, -1, 6},             {"the door", 0, Scene::ToolsMenu, 0},
    };
    for (const Target& target : targets) {
        SCOPED_TRACE(target.what);
        const long since = kit::harness::frame();
        clickAt(target.pick ? hotspotPixel(target.pick) : doorPixel());
        if (target.scene < 0) {
            EXPECT_TRUE(pointerInHotspot(target.pick));
            EXPECT_EQ(currentScene(), Scene::Hub);
            EXPECT_LE(hubScreen.pick, 0);
            EXPECT_EQ(hubScreen.hoveredPart, -1) << "a locked part does not even light";
            EXPECT_FALSE(contains(soundCalls("play", since), selectSound));
        } else {
            EXPECT_EQ(currentScene(), target.scene);
            EXPECT_TRUE(contains(soundCalls("play", since), selectSound));
            if (target.chapter) backFrom(target.chapter);
        }
        if (target.pick == 6) {
            // Once the scene is in, Escape opens the pause menu over the hub; a second closes it.
            pressEscape();
            EXPECT_TRUE(getPauseMenu().open);
            pressEscape();
            EXPECT_FALSE(getPauseMenu().open);
        }
    }
}

// The door taken while the hub still keeps the pause menu shut leads to a screen that answers
// for itself: Escape opens the menu over the tools menu.
TEST_F(HubRun, TheToolsMenuReachedDuringTheFadeInLetsEscapeOpenThePauseMenu) {
    startHub(3);
    ASSERT_LE(hubScreen.sceneAlpha, pauseAllowedAbove);
    clickAt(doorPixel());
    ASSERT_EQ(currentScene(), Scene::ToolsMenu);
    ASSERT_LE(hubScreen.sceneAlpha, pauseAllowedAbove) << "left during the fade-in";
    pressEscape();
    EXPECT_TRUE(getPauseMenu().open) << "the tools menu kept the hub's fade-in's ban";
}

// Before stage 3 the door is drawn but neither answers nor sounds.
TEST_F(HubRun, AtStageTwoTheDoorIsShutAndSilent) {
    startHub(2);
    const long since = kit::harness::frame();
    clickAt(doorPixel());
    EXPECT_EQ(currentScene(), Scene::Hub);
    EXPECT_EQ(hubScreen.pick, -1);
    EXPECT_FALSE(hubScreen.doorHovered);
    EXPECT_TRUE(soundCalls("play", since).empty());
    // Chapter 2's part is open at this stage.
    clickAt(hotspotPixel(2));
    EXPECT_EQ(currentScene(), Scene::Select2);
}

// While the intro shows only its backdrop and the dome, a frame changes only the box of the dome
// pass (with the box of the pass before it): the window kept across the frames of the tilt and
// of the outline's tracing shows what the same moment drawn whole shows, the frame after a leap
// of the intro's clock, which moves the dome far, too.
TEST_F(HubRun, TheIntrosDomeFramesKeptAcrossFramesShowWhatTheMomentDrawnWholeShows) {
    startHub(1);
    kit::harness::checkFrames(true);
    struct Moment {
        const char* what;
        float t, outline;
        float jump;  // seconds the intro's clock leaps before the last frame, moving the dome far
    };
    const Moment moments[] = {{"the dome tilting", 13, 0, 3},
                              {"the outline traced while the view zooms out", 27, 0.5f, 6}};
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.what);
        // New Game's intro at time t, as the bench's rows put it.
        hubScreen.resetForNewGame();
        hubScreen.introStart = ofGetElapsedTimef() - (m.t - 6);
        const bool pastTimeline = m.t > 17;
        hubScreen.overlayDelay = pastTimeline ? 0 : -2;
        hubScreen.overlayFade = pastTimeline ? 1 : 0;
        hubScreen.barFactor = pastTimeline ? 0 : 1;
        hubScreen.introProgress = m.outline;
        hubScreen.layerAlpha = 0;
        hubScreen.sceneAlpha = 0;
        for (float& alpha : hubScreen.ringAlpha) alpha = 255;
        hubScreen.discScale = 0;
        frames(1);
        EXPECT_TRUE(getShellState().drawnChange.whole) << "the backdrop changed under the hub";
        const int checked = kit::harness::framesChecked();
        for (int i = 0; i < 7; ++i) {
            if (i == 6) hubScreen.introStart -= m.jump;
            frames(1);
            const FrameChange& drawn = getShellState().drawnChange;
            ASSERT_FALSE(drawn.whole);
            ASSERT_FALSE(drawn.isEmpty()) << "the dome moves";
            if (m.outline == 0) {
                EXPECT_LT((drawn.x1 - drawn.x0) * (drawn.y1 - drawn.y0), smallW * smallH / 3) << "only the dome's box";
            }
        }
        EXPECT_EQ(kit::harness::framesChecked(), checked + 7) << "every kept frame drawn whole again";
    }
    for (const kit::harness::FrameMismatch& m : kit::harness::frameMismatches())
        ADD_FAILURE() << kit::harness::describe(m);
    EXPECT_EQ(kit::harness::glErrorCount(), 0);
}

// The hub's frame runs in its update: a minimised window, which is not drawn, does not hold the
// intro back, and the scene it comes back to has faded in.
TEST_F(HubRun, TheFadeInRunsOnWhileTheWindowIsMinimised) {
    startHub(3);
    ASSERT_LT(hubScreen.sceneAlpha, pauseAllowedAbove);
    inject(kit::Event::size(0, 0));
    frames(30);  // 1.5 s: the fade-in takes about one
    EXPECT_EQ(hubScreen.sceneAlpha, 255) << "the scene stood still while the window was not drawn";
    inject(kit::Event::size(smallW, smallH));
    frames(1);
    pressEscape();
    EXPECT_TRUE(getPauseMenu().open);
    EXPECT_EQ(kit::harness::glErrorCount(), 0);
}
