// The window's colour is cleared only in frames whose screen does not cover every sample of it:
// under one that does, whatever the window held before the frame must leave no trace, and in
// every other frame it must be cleared as before. The window is filled with a loud colour after
// each update, where the frame's clear would remove it.
#include "play/app_shell_support.h"

#include "core/Chapters.h"
#include "core/PauseMenu.h"
#include "core/Progress.h"
#include "kit/shell.h"
#include "screens/HubScreen.h"
#include "screens/SelectScreens.h"
#include "screens/TitleMenu.h"
#include "studio/ToolsMenu.h"

namespace {

const ofColor loud(255, 0, 255);

void fillWindow(const ofColor& c) {
    glBindFramebuffer(GL_FRAMEBUFFER, kit::detail::windowFramebuffer());
    glClearColor(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

// The game, with its window left loud between the update and the draw.
class LoudWindowApp : public ofApp {
public:
    void update() override {
        ofApp::update();
        fillWindow(loud);
    }
};

int loudPixels(const ofPixels& p) {
    int n = 0;
    for (int y = 0; y < p.getHeight(); ++y)
        for (int x = 0; x < p.getWidth(); ++x) {
            const ofColor c = p.getColor(x, y);
            if (c.r >= 250 && c.g <= 5 && c.b >= 250) ++n;
        }
    return n;
}

class ShellClear : public ShellRun {
protected:
    void startLoud() {
        kit::harness::Options options = gameHarnessOptions();
        options.windowWidth = smallW;
        options.windowHeight = smallH;
        kit::harness::configure(options);
        // The loud colour reaches the whole window between frames, behind the game's back: every
        // frame is drawn whole, as a frame that keeps the window could not be.
        kit::harness::drawWholeFrames(true);
        started = true;
        ofSetupOpenGL(smallW, smallH, OF_WINDOW);
        ofRunApp(new LoudWindowApp);  // the kit keeps it for the run
    }

    static ofPixels window() {
        ofPixels p;
        EXPECT_TRUE(kit::harness::grabWindow(p));
        return p;
    }

    // One frame that must clear the window's colour.
    void expectClearedFrame() {
        frames(1);
        EXPECT_TRUE(getShellState().windowColourCleared);
        EXPECT_EQ(loudPixels(window()), 0);
    }

    // The same moment drawn over the loud colour and over the black of a cleared window: alike to
    // the last unit, so nothing of what lay under the screen shows.
    template <class Draw>
    static void expectDrawnAlikeOverAnything(Draw draw) {
        const ofPixels overLoud = drawnAsOnWindow(draw, loud), overBlack = drawnAsOnWindow(draw);
        ASSERT_EQ(overLoud.getWidth(), overBlack.getWidth());
        EXPECT_EQ(largestDifference(overLoud, overBlack), 0);
        EXPECT_EQ(loudPixels(overLoud), 0);
    }
};

void atStage(int stage) {
    Progress& progress = getProgress();
    progress.stage = stage;
    for (int chapter = 1; chapter <= chapterCount; ++chapter)
        for (int level = 0; level <= progress.levelCount[chapter]; ++level)
            progress.levels[chapter][level] = chapter < stage ? LevelState::Solved : LevelState::Open;
}

// The title's menu with its opening over: the title faded out and the doors past the window's
// edges.
void openTitle() {
    titleMenu.titleFading = true;
    titleMenu.titleAlpha = 0;
    titleMenu.doorOffset = float(2 * ofGetWidth());
}

// Every screen at rest, and each chapter at play, covers the window: the shell leaves its colour,
// and neither the frame nor the screen's draw shows anything of what the window held.
TEST_F(ShellClear, ScreensThatCoverTheWindowShowNothingOfWhatItHeld) {
    startLoud();
    frames(2);
    atStage(3);
    inject(kit::Event::move(-100, -100));
    struct Case {
        std::string name;
        int scene, level;
        std::function<void()> draw;  // the screen's own draw, where it can be repeated at one moment
    };
    std::vector<Case> cases = {
        {"title", Scene::Title, 0, [] { titleMenu.draw(); }},
        {"hub", Scene::Hub, 0, [] { hubScreen.draw(); }},
        {"tools menu", Scene::ToolsMenu, 0, [] { toolsMenu.draw(); }},
    };
    for (int chapter = 1; chapter <= chapterCount; ++chapter) {
        cases.push_back({"select " + std::to_string(chapter), selectSceneOf[chapter], 0,
                         [chapter] { selectScreenOf(chapter).draw(); }});
        // Its ornaments moving, as they do while a chapter completes.
        cases.push_back({"select " + std::to_string(chapter) + " opening", selectSceneOf[chapter], 0, [chapter] {
                             SelectScreen& screen = selectScreenOf(chapter);
                             const SelectMoment shown = screen.shown;
                             screen.shown.opening = (screen.layout->openingStart + screen.layout->openingFinished) / 2;
                             screen.shown.previousOpening = screen.shown.opening - 1;
                             screen.draw();
                             screen.shown = shown;
                         }});
        cases.push_back({"chapter " + std::to_string(chapter), playSceneOf[chapter], 1, nullptr});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enterSceneForTest(c.scene, c.level);
        if (c.scene == Scene::Title) openTitle();
        // The hub comes in and its dome settles first.
        int waited = 0;
        do {
            ASSERT_LT(waited++, 300) << "the screen never covered the window";
            frames(1);
        } while (getShellState().windowColourCleared);
        for (int frame = 0; frame < 2; ++frame) {
            EXPECT_EQ(loudPixels(window()), 0);
            frames(1);
            EXPECT_FALSE(getShellState().windowColourCleared) << "the screen stays at rest";
        }
        EXPECT_EQ(loudPixels(window()), 0);
        if (c.draw) {
            ASSERT_TRUE(getApp()->screenCoversWindow());
            expectDrawnAlikeOverAnything(c.draw);
        }
    }
    EXPECT_EQ(kit::harness::glErrorCount(), 0);
}

// Frames whose screen leaves part of the window to the clear, or that the screen does not draw at
// all, clear the window's colour as every frame did.
TEST_F(ShellClear, FramesWhoseScreenLeavesPartOfTheWindowClearIt) {
    startLoud();
    {
        SCOPED_TRACE("the first frame, while the banks load");
        expectClearedFrame();
    }
    frames(1);
    {
        SCOPED_TRACE("the title while the doors still limit drawing to their gap");
        titleMenu.doorOffset = 0;
        expectClearedFrame();
    }
    {
        SCOPED_TRACE("the pause menu over a chapter");
        enterSceneForTest(Scene::Play1, 1);
        frames(3);
        inject(kit::Event::keyDown(glfwEscape));
        frames(1);
        inject(kit::Event::keyUp(glfwEscape));
        for (int n = 0; !getPauseMenu().visible; ++n) {
            ASSERT_LT(n, 120) << "the pause menu never opened";
            frames(1);
        }
        expectClearedFrame();
        inject(kit::Event::keyDown(glfwEscape));
        frames(1);
        inject(kit::Event::keyUp(glfwEscape));
        for (int n = 0; getPauseMenu().visible || getShellState().windowColourCleared; ++n) {
            ASSERT_LT(n, 120) << "the chapter never covered the window again";
            frames(1);
        }
    }
    {
        SCOPED_TRACE("the select screen while its ornaments move under the shell's own vignette");
        enterSceneForTest(Scene::Select1, 0);
        frames(2);
        SelectScreen& screen = selectScreenOf(1);
        screen.shown.opening = screen.opening - 1;  // where the frame's update finds they stood
        selectShared().shade.vignette.drawnDirectly = true;
        expectClearedFrame();
        selectShared().shade.vignette.drawnDirectly = false;
    }
    {
        SCOPED_TRACE("the hub at rest in the frame of a new window size");
        atStage(3);
        enterSceneForTest(Scene::Hub, 0);
        for (int n = 0; getShellState().windowColourCleared; ++n) {
            ASSERT_LT(n, 300) << "the hub never covered the window";
            frames(1);
        }
        inject(kit::Event::size(smallW - 40, smallH - 20));
        expectClearedFrame();
    }
    EXPECT_EQ(kit::harness::glErrorCount(), 0);
}

}  // namespace
