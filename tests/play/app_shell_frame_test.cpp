// The shell's frame: the black first frame and the deferred loading, re-layout after a resize,
// the keys it acts on itself.
#include "play/app_shell_support.h"

#include "chapters/Chapter3Screen.h"
#include "chapters/Chapter6Screen.h"
#include "core/FadeOverlay.h"
#include "core/InputState.h"
#include "core/PauseMenu.h"
#include "kit/buffer_limit.h"
#include "screens/TitleMenu.h"
#include "studio/ToolPanel.h"
#include "studio/ToolsMenu.h"

namespace {

// Stops at the first pixel with a colour channel above zero and ignores alpha. A picture with no
// pixels counts as black, so a caller has to check that the grab succeeded.
bool allBlack(const ofPixels& p) {
    for (int y = 0; y < p.getHeight(); ++y)
        for (int x = 0; x < p.getWidth(); ++x) {
            ofColor c = p.getColor(x, y);
            if (c.r || c.g || c.b) return false;
        }
    return true;
}

TEST_F(ShellRun, TheFirstFrameIsBlackAndTheBanksLoadBehindIt) {
    // start() runs no frame by itself, unlike startIn() and startOn(), which step past the loading
    // and would hide the first frame from this test.
    start();
    frames(1);
    ofPixels picture;
    ASSERT_TRUE(kit::harness::grabWindow(picture));
    EXPECT_EQ(picture.getWidth(), windowW);
    EXPECT_TRUE(allBlack(picture));
    EXPECT_EQ(getFadeOverlay().mode, FadeMode::Idle);
    EXPECT_FALSE(getPauseMenu().visible);
    EXPECT_FALSE(getShellState().resourcesLoaded);
    EXPECT_TRUE(soundCalls("load", 0).empty()) << "nothing is loaded before a frame was shown";

    frames(1);
    EXPECT_TRUE(getShellState().resourcesLoaded);
    std::vector<std::string> loads = soundCalls("load", 2);
    EXPECT_TRUE(contains(loads, titleMusic));
    // Both lists come from the same log, one from frame 2 on and one from frame 0 on. Equal sizes
    // mean that no load carries an earlier frame number.
    EXPECT_EQ(loads.size(), soundCalls("load", 0).size()) << "all in the second update";
    EXPECT_EQ(titleMenu.width, windowW) << "the title is set up after the banks";
}

TEST_F(ShellRun, TheHubIsSetUpOnceTheTitleClockPassesFive) {
    start();
    frames(2);
    // Only 0.005 short of the threshold, so a single frame's advance crosses it. The shell then
    // sees the passed value one frame later, which is why the two checks below differ.
    titleMenu.clock = 4.995f;
    frames(1);  // the title's update takes its clock past 5 after the shell has looked at it
    EXPECT_FALSE(getShellState().hubReady);
    frames(1);
    EXPECT_TRUE(getShellState().hubReady);
    EXPECT_EQ(currentScene(), Scene::Title) << "while the title is still shown";
}

TEST_F(ShellRun, AResizeRestartsTheRunningLevel) {
    startIn(Scene::Play3, 2);
    // Serves as a marker: one frame of counting down from 2.5 cannot reach zero, so an exact 0
    // afterwards can only come from a new set-up.
    chapter3Screen.run.successCountdown = 2.5f;  // in the middle of the success sequence
    // Counted after the scene is entered, so that resizes raised during the start do not matter.
    int resizes = kit::harness::resizeCount();
    inject(kit::Event::size(1000, 600));
    frames(1);
    EXPECT_EQ(kit::harness::resizeCount(), resizes + 1);
    EXPECT_EQ(ofGetHeight(), 600);
    EXPECT_EQ(currentScene(), Scene::Play3);
    EXPECT_EQ(currentPlayLevel(), 2);
    EXPECT_EQ(chapter3Screen.run.successCountdown, 0.f) << "the level was set up again";
}

TEST_F(ShellRun, AZeroSizeWindowRaisesNoResize) {
    startIn(Scene::Play6, 3);
    // The countdown shows that time goes on, but a set-up that zeroed it would also leave it below
    // 3. The flag on the next line tells the two apart.
    chapter6Screen.run.successCountdown = 3;
    chapter6Screen.run.cueSounded = true;  // only a set-up clears it
    int resizes = kit::harness::resizeCount();
    inject(kit::Event::size(0, 0));
    frames(120);
    EXPECT_EQ(kit::harness::resizeCount(), resizes);
    // The zero size never reaches the game, which keeps the last real height of 360.
    EXPECT_EQ(ofGetHeight(), smallH);
    EXPECT_TRUE(chapter6Screen.run.cueSounded) << "the level was set up again";
    EXPECT_LT(chapter6Screen.run.successCountdown, 3.f) << "the level stood still while it was not drawn";
}

TEST_F(ShellRun, TheStudioIsLaidOutAgainOnlyWhileItIsShown) {
    struct Case { int scene; bool relaidOut; };
    // Chapter 5's select screen is numbered 1004, above the studio's numbers.
    const Case cases[] = {{Scene::Select5, false}, {Scene::Hub, false}, {Scene::ToolsMenu, true}, {Scene::Tool3, true}};
    startIn(Scene::ToolsMenu);
    // Grows by 10 with each case (900, 910, 920, 930), so every injected size differs from the one
    // before and is a real change.
    int w = 900;
    for (const Case& c : cases) {
        enterSceneForTest(c.scene, 1);
        // The entry has to be finished before the flag is raised and the width noted; otherwise
        // its own effects could be taken for those of the resize.
        frames(1);
        getToolPanel().resetRequested = true;  // the panel's set-up clears it
        int widthBefore = toolsMenu.windowWidth;
        inject(kit::Event::size(w, 500));
        frames(1);
        EXPECT_EQ(!getToolPanel().resetRequested, c.relaidOut) << c.scene;
        EXPECT_EQ(toolsMenu.windowWidth, c.relaidOut ? w : widthBefore) << c.scene;
        EXPECT_EQ(currentScene(), c.scene);
        w += 10;
    }
}

// A window system may report any size. The game is told its window's size through the one
// clamp every buffer is sized by, here lowered so that it shows at a cheap size: an absurd report
// leaves every kind of screen running with no GL error and the window's picture within the
// clamp, and a real size afterwards is drawn as before.
struct AbsurdSizeCase {
    const char* name;
    int scene, level;
};
void PrintTo(const AbsurdSizeCase& c, std::ostream* os) { *os << c.name; }

// ShellRun is already a ::testing::Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class ShellAbsurdSize : public ShellRun, public ::testing::WithParamInterface<AbsurdSizeCase> {};

TEST_P(ShellAbsurdSize, EveryScreenRunsOnWithItsBuffersWithinTheClamp) {
    // The clamp lies below both sides of the 640 x 360 start window, so it shows in the results.
    // The absurd side still fits a 32-bit int, but its square does not.
    constexpr int clampSide = 200, absurd = 1000000000;
    const AbsurdSizeCase& c = GetParam();
    startOn(smallW, smallH, 1.0 / 60);
    kit::detail::setBufferSideLimitForTest(clampSide);
    enterSceneForTest(c.scene, c.level);
    frames(2);
    ASSERT_EQ(currentScene(), c.scene);
    // Taken just before the absurd report, so the comparisons below concern only errors raised
    // from there on.
    const int errors = kit::harness::glErrorCount();

    inject(kit::Event::size(absurd, absurd));
    frames(3);
    EXPECT_EQ(ofGetWidth(), clampSide);
    EXPECT_EQ(ofGetHeight(), clampSide);
    EXPECT_EQ(currentScene(), c.scene);
    ofPixels picture;
    ASSERT_TRUE(kit::harness::grabWindow(picture));
    EXPECT_EQ(picture.getWidth(), clampSide);
    EXPECT_EQ(picture.getHeight(), clampSide);
    EXPECT_EQ(kit::harness::glErrorCount(), errors);

    // 200 x 100 lies within the clamp and passes unchanged, while the halved height still makes it
    // a new size.
    inject(kit::Event::size(clampSide, clampSide / 2));
    // The title's intro shows nothing for its first seconds.
    const auto drawn = [&] { return kit::harness::grabWindow(picture) && !allBlack(picture); };
    // At 1/60 s a frame, 240 frames give the picture four seconds to appear. The lambda refills
    // the picture at each step, so the width checked next belongs to the last frame grabbed.
    EXPECT_TRUE(stepUntil(drawn, 240)) << "nothing drawn at a real size again";
    EXPECT_EQ(picture.getWidth(), clampSide);
    EXPECT_EQ(currentScene(), c.scene);
    EXPECT_EQ(kit::harness::glErrorCount(), errors);
    kit::detail::setBufferSideLimitForTest(0);
}

const AbsurdSizeCase absurdSizeCases[] = {
    {"Title", Scene::Title, 0},       {"Hub", Scene::Hub, 0},           {"Select1", Scene::Select1, 0},
    {"Chapter3Level1", Scene::Play3, 1}, {"ToolsMenu", Scene::ToolsMenu, 0}, {"GridTool", Scene::Tool1, 0},
};
// The case's name becomes the end of the test's name, so it must be unique and hold only letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Screens, ShellAbsurdSize, ::testing::ValuesIn(absurdSizeCases),
                         [](const ::testing::TestParamInfo<AbsurdSizeCase>& info) { return info.param.name; });

TEST_F(ShellRun, AltEnterTogglesFullScreenOncePerPressAndCountsAsEnter) {
    startIn(Scene::Hub);
    int resizes = kit::harness::resizeCount();
    // Alt is never released in this test, so the second press of Enter toggles as well.
    inject(kit::Event::keyDown(glfwLeftAlt));
    inject(kit::Event::keyDown(glfwEnter));
    frames(1);
    EXPECT_EQ(kit::harness::resizeCount(), resizes + 1);
    EXPECT_EQ(ofGetWidth(), 1920);
    EXPECT_TRUE(getInputState().enterDown);
    for (int i = 0; i < 5; ++i) {
        inject(kit::Event::keyRepeat(glfwEnter));
        frames(1);
    }
    EXPECT_EQ(kit::harness::resizeCount(), resizes + 1) << "auto-repeat does not toggle again";
    // The release ends the first press; without it the next key down would not stand for a new
    // one.
    inject(kit::Event::keyUp(glfwEnter));
    frames(1);
    inject(kit::Event::keyDown(glfwEnter));
    frames(1);
    EXPECT_EQ(kit::harness::resizeCount(), resizes + 2);
    EXPECT_EQ(ofGetWidth(), smallW);
}

TEST_F(ShellRun, EscapeNeverClosesTheWindow) {
    start();
    for (int i = 0; i < 4; ++i) {
        inject(kit::Event::keyDown(glfwEscape));
        frames(1);
        inject(kit::Event::keyUp(glfwEscape));
        frames(1);
    }
    // step() returns false once the loop has ended, so thirty more frames show that no press
    // closed the window, even with a delay.
    EXPECT_TRUE(kit::harness::step(30));
    EXPECT_EQ(currentScene(), Scene::Title);
    EXPECT_FALSE(getPauseMenu().open) << "the title keeps the pause menu shut";
}

TEST_F(ShellRun, ReleasingSpaceBringsTheWindowForwardOncePerRelease) {
    startIn(Scene::Hub);
    inject(kit::Event::keyDown(glfwSpace));
    frames(10);
    EXPECT_EQ(kit::harness::bringToFrontCount(), 0) << "holding does nothing";
    inject(kit::Event::keyUp(glfwSpace));
    // Ten frames rather than one, so that a request repeated in each frame after the release would
    // raise the count above 1.
    frames(10);
    EXPECT_EQ(kit::harness::bringToFrontCount(), 1);
}

}  // namespace
