// The title screen on the harness: its intro, the menu's clicks and what each button leads to.
#include "play/app_shell_support.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

#include "core/InputState.h"
#include "core/OptionsPanel.h"
#include "core/Progress.h"
#include "screens/TitleMenu.h"

namespace {

constexpr int smallW = 640, smallH = 360;
constexpr double quickFrame = 0.05;  // the intro at three times the usual step; the clock caps nothing below 0.3 s

// Every frame of a title test that the shell limits to a box is drawn again whole from the same
// moment and compared (kit::harness::checkFrames): a box that leaves out a pixel the frame
// changes fails the test, whichever frame it is.
struct TitleRun : ShellRun {
    void startTitle(const std::vector<std::string>& fixtures = {}) {
        startOn(smallW, smallH, quickFrame, fixtures);
        kit::harness::checkFrames(true);
        ASSERT_EQ(currentScene(), Scene::Title);
    }

    void TearDown() override {
        for (const kit::harness::FrameMismatch& m : kit::harness::frameMismatches())
            ADD_FAILURE() << kit::harness::describe(m);
        kit::harness::checkFrames(false);
        ShellRun::TearDown();
    }

    // The doors wide open, without waiting out the intro.
    void openDoors() {
        titleMenu.titleFading = true;
        titleMenu.titleAlpha = -1;
        titleMenu.doorOffset = float(smallH);
        frames(1);
    }

    static int buttonY(int kind) {
        constexpr int steps[] = {-3, -1, 1, 3};
        return int(smallH / 2 + steps[kind] * 0.0285f * smallH);
    }

    // The glow follows the pointer a frame late, so the pointer arrives first.
    void clickButton(int kind) {
        inject(kit::Event::move(smallW / 2, buttonY(kind)));
        frames(1);
        click(smallW / 2, buttonY(kind));
    }

    // What the last frame was limited to.
    static const FrameChange& lastChange() { return getShellState().drawnChange; }

    std::string saveFile() const {
        std::ifstream in(kit::harness::workDir() + "/Save.txt", std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
};

std::string fixture(const std::string& name, const std::string& content) {
    const std::string path = ::testing::TempDir() + "/" + name;
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

}  // namespace

// The whole intro once, at its own pace: the title comes and goes, the music starts once, and
// the doors open only after it; until then no button can be clicked. The window is kept from
// frame to frame: each frame is limited to what it changes (the title and the doors' gap, then
// the strips, the glow and a button's arrows, while the ring stands between its steps), and the
// check finds each showing what it would drawn whole.
TEST_F(TitleRun, TheIntroRunsItsCourseBehindClosedDoorsAndItsFramesKeepToWhatTheyChange) {
    startTitle();
    EXPECT_EQ(getProgress().stage, 0);
    bool musicPlayed = false;
    int clicksUnderDoors = 0, titleFramesLimited = 0;
    while (titleMenu.doorOffset == 0) {
        ASSERT_LT(kit::harness::frame(), 400) << "the doors never opened";
        if (!soundCalls("play", 0).empty()) musicPlayed = true;
        if (!titleMenu.titleFading && titleMenu.titleAlpha > 100 && !lastChange().whole) {
            SCOPED_TRACE("the title over the closed doors, frame " + std::to_string(kit::harness::frame()));
            const FrameChange& change = lastChange();
            EXPECT_LT((change.x1 - change.x0) * (change.y1 - change.y0), smallW * smallH / 5) << "the title's box";
            ++titleFramesLimited;
        }
        // Keep clicking Exit and New Game while the doors are shut: neither may act.
        if (kit::harness::frame() % 20 == 0) {
            clickButton(kit::harness::frame() % 40 == 0 ? TitleButton::Exit : TitleButton::NewGame);
            ++clicksUnderDoors;
        } else {
            frames(1);
        }
    }
    EXPECT_GT(titleFramesLimited, 0) << "the title over the doors drawn in its box";
    EXPECT_GT(clicksUnderDoors, 5);
    EXPECT_FALSE(titleMenu.newGameChosen);
    EXPECT_EQ(titleMenu.choice, TitleChoice::None);
    EXPECT_TRUE(musicPlayed || contains(soundCalls("play", 0), titleMusic));
    EXPECT_EQ(soundCalls("play", 0).size(), 1u) << "the title music starts once";
    EXPECT_LE(titleMenu.titleAlpha, 0);
    EXPECT_TRUE(getShellState().hubReady) << "the hub is set up once the clock passes 5";

    // The phases were seeded with fractions, not whole numbers.
    int fractional = 0;
    for (float p : titleMenu.phase) fractional += p != float(int(p));
    EXPECT_GT(fractional, 0);

    {
        SCOPED_TRACE("the doors opening");
        int limited = 0;
        for (int i = 0; i < 4; ++i) {
            frames(1);
            limited += !lastChange().whole;
        }
        EXPECT_GT(limited, 0) << "only their gap";
    }
    // The doors past the window's edges, the pointer off the buttons.
    titleMenu.doorOffset = float(2 * smallW);
    inject(kit::Event::move(20, 20));
    frames(2);
    ASSERT_TRUE(stepUntil([] { return !lastChange().whole; }, 60)) << "the menu never rested";
    const int stripsTop = int(0.74f * smallH) - 2;
    int ringSteps = 0, resting = 0;
    titleMenu.phaseSpeed[0] = 1;  // a step every few frames, whatever the seed gave
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE("the menu at rest, frame " + std::to_string(i));
        frames(1);
        // A turn of the ring spreads over the window; between its steps only the strips move.
        if (lastChange().whole) {
            ++ringSteps;
            continue;
        }
        ++resting;
        EXPECT_GE(lastChange().y0, stripsTop) << "only the strips move";
    }
    EXPECT_GT(ringSteps, 0) << "the ring turns on";
    EXPECT_GT(resting, ringSteps) << "and stands between its steps";
    titleMenu.phaseSpeed[0] = 0;  // the ring stands from here on
    frames(1);
    for (const int x : {smallW / 2, 20}) {
        SCOPED_TRACE(x == 20 ? "the glow off New Game" : "the glow onto New Game");
        inject(kit::Event::move(x, buttonY(TitleButton::NewGame)));
        frames(1);
        EXPECT_FALSE(lastChange().whole);
        EXPECT_LT(lastChange().y0, buttonY(TitleButton::NewGame) - 4) << "the glow's box";
        // The buttons meet the glow where it stood: the arrows come or go a frame later.
        frames(1);
        EXPECT_FALSE(lastChange().whole);
        EXPECT_LT(lastChange().y0, buttonY(TitleButton::NewGame) - 4) << "the arrows' box";
    }
    EXPECT_GE(kit::harness::framesChecked(), titleFramesLimited + resting) << "every limited frame was checked";
    EXPECT_EQ(kit::harness::glErrorCount(), 0);
}

// A minimised window is not drawn, but the game runs on: the intro with it, so that the player
// who comes back finds the title as far on as the time away.
TEST_F(TitleRun, WhileTheWindowIsMinimisedTheIntroRunsOn) {
    startTitle();
    const float clock = titleMenu.clock, phase = titleMenu.phase[1];
    inject(kit::Event::size(0, 0));
    frames(30);
    EXPECT_NEAR(titleMenu.clock - clock, 30 * TitleMenu::clockRate * quickFrame, 1e-4);
    EXPECT_GT(titleMenu.phase[1], phase);
    inject(kit::Event::size(smallW, smallH));
    frames(2);
    EXPECT_EQ(kit::harness::glErrorCount(), 0);
}

TEST_F(TitleRun, NewGameLeadsThroughItsTransitionToTheHubAndStartsAFreshFile) {
    startTitle({fixture("Save.txt", "3\r\n4")});
    openDoors();
    clickButton(TitleButton::NewGame);
    EXPECT_TRUE(titleMenu.newGameChosen);
    for (int i = 0; i < 40 && currentScene() == Scene::Title; ++i) frames(1);
    ASSERT_EQ(currentScene(), Scene::Hub);
    EXPECT_EQ(saveFile(), "1\r\n1");
    EXPECT_EQ(getProgress().stage, 1);
    EXPECT_EQ(titleMenu.glowX, smallW / 2.0f) << "the glow ended on the centre";
}

TEST_F(TitleRun, ContinueIsInertWithoutAGameAndOpensTheHubWithOne) {
    startTitle();
    openDoors();
    clickButton(TitleButton::Continue);
    frames(2);
    EXPECT_EQ(currentScene(), Scene::Title) << "stage 0: nothing to continue";

    getProgress().stage = 2;
    clickButton(TitleButton::Continue);
    frames(1);
    EXPECT_EQ(currentScene(), Scene::Hub);
    EXPECT_FALSE(titleMenu.newGameChosen);
}

// A press that starts off a button and is dragged onto it is not a click.
TEST_F(TitleRun, ADragOntoExitDoesNotEndTheGame) {
    startTitle();
    openDoors();
    inject(kit::Event::press(OF_MOUSE_BUTTON_LEFT, smallW / 2, smallH - 20));
    frames(2);
    inject(kit::Event::move(smallW / 2, buttonY(TitleButton::Exit)));
    frames(3);
    inject(kit::Event::release(OF_MOUSE_BUTTON_LEFT, smallW / 2, buttonY(TitleButton::Exit)));
    frames(2);
    EXPECT_EQ(currentScene(), Scene::Title);
}

TEST_F(TitleRun, ExitEndsTheProgramWithStatusZero) {
    EXPECT_EXIT(
        {
            startTitle();
            openDoors();
            kit::harness::setExitHook([](int status) { std::fprintf(stderr, "exit %d\n", status); });
            clickButton(TitleButton::Exit);
        },
        ::testing::ExitedWithCode(0), "exit 0");
}

// Options swaps the panel in for the buttons, and the panel's back button swaps them back. A
// press held down from before the panel opened again is not a click on its back button.
TEST_F(TitleRun, OptionsOpenAndCloseAndAStalePressClicksNothing) {
    startTitle();
    openDoors();
    clickButton(TitleButton::Options);
    EXPECT_EQ(titleMenu.optionsOpen, 1);

    // The back button of the title's panel, found where its hover tint would be: from the
    // layout the panel draws it below the slider, on the centre line.
    int backY = -1;
    for (int y = smallH / 2; y < smallH && backY < 0; ++y) {
        inject(kit::Event::move(smallW / 2, y));
        frames(1);
        inject(kit::Event::press(OF_MOUSE_BUTTON_LEFT, smallW / 2, y));
        frames(1);
        inject(kit::Event::release(OF_MOUSE_BUTTON_LEFT, smallW / 2, y));
        frames(1);
        if (titleMenu.optionsOpen == 0) backY = y;
    }
    ASSERT_GE(backY, 0) << "no back button below the centre";
    // The menu takes no press for a while once the panel closes.
    ASSERT_TRUE(stepUntil([] { return getShellState().inputBlockTimer <= 0; }, 20));

    // Open again with the button held: pressed over Options, held while the panel appears,
    // then released over the panel's back button.
    inject(kit::Event::move(smallW / 2, buttonY(TitleButton::Options)));
    frames(1);
    inject(kit::Event::press(OF_MOUSE_BUTTON_LEFT, smallW / 2, buttonY(TitleButton::Options)));
    frames(1);
    inject(kit::Event::release(OF_MOUSE_BUTTON_LEFT, smallW / 2, buttonY(TitleButton::Options)));
    frames(1);
    ASSERT_EQ(titleMenu.optionsOpen, 1);
    titleMenu.optionsOpen = 0;  // closed by the program, not by a click: the panel saw no release
    inject(kit::Event::press(OF_MOUSE_BUTTON_LEFT, smallW / 2, backY));
    frames(2);
    titleMenu.optionsOpen = 1;  // shown again while that press is held
    frames(2);
    inject(kit::Event::release(OF_MOUSE_BUTTON_LEFT, smallW / 2, backY));
    frames(2);
    EXPECT_EQ(titleMenu.optionsOpen, 1) << "a press that began while the panel was hidden closed it";
}

// The background and the still ornament are shown from a picture painted ahead: copied onto the
// window sample for sample once the doors are open, drawn as a quad while the doors' gap limits
// drawing. After the window changes shape the copy must show what a picture painted afresh for
// the new shape shows, and in the gap the quad must show what the copy shows. Each comparison is
// of one moment drawn twice, so that nothing but the backdrop's way onto the window differs.
TEST_F(TitleRun, TheBackdropFollowsTheWindowsShapeAndShowsAlikeCopiedOrDrawn) {
    startTitle();
    openDoors();
    // The pointer and the glow off the window.
    inject(kit::Event::move(smallW * 2, smallH * 2));
    inject(kit::Event::size(smallW * 3 / 4, smallH));
    frames(2);
    const int W = smallW * 3 / 4, H = smallH;
    ASSERT_EQ(ofGetWidth(), W);
    const auto frameWithDoorsAt = [&](float doorOffset) {
        titleMenu.doorOffset = doorOffset;
        frames(1);
        ofPixels shown;
        EXPECT_TRUE(kit::harness::grabWindow(shown));
        return shown;
    };
    const auto drawnAgain = [] { return drawnAsOnWindow([] { titleMenu.draw(); }); };
    const ofPixels copied = frameWithDoorsAt(float(2 * W));
    EXPECT_TRUE(titleMenu.backdrop.buffer.window().copies()) << "the harness's window takes copies";
    titleMenu.backdrop = StillPicture<TitleMenu::BackdropKey>();  // painted afresh
    EXPECT_LE(largestDifference(copied, drawnAgain()), 1);

    const ofPixels inGap = frameWithDoorsAt(0.45f * float(H));
    ASSERT_FALSE(titleMenu.coversWindow()) << "the doors limit drawing to their gap";
    // The same moment with the doors' gap reaching past the window's edges: the backdrop copied.
    const float gapReach = titleMenu.gapReach;
    titleMenu.gapReach = float(2 * W);
    const ofPixels copiedInGap = drawnAgain();
    titleMenu.gapReach = gapReach;
    int compared = 0, largest = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // Only pixels well clear of the doors' edges.
            if (titleMenu.doorsCover(float(x) + 0.5f, float(y) + 0.5f, 2, 2)) continue;
            ++compared;
            const ofColor a = inGap.getColor(x, y), b = copiedInGap.getColor(x, y);
            largest = std::max({largest, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        }
    EXPECT_GT(compared, W * H / 10);
    EXPECT_LE(largest, 2);
    // The doors are drawn while they reach into the gap: the turned squares' tips point into it.
    const int tip = int(0.45f * float(H)) - H / 4;
    for (int x : {W / 2 - tip, W / 2 + tip}) EXPECT_EQ(inGap.getColor(x, H / 2), ofColor(0, 0, 0, 255)) << x;
    EXPECT_EQ(kit::harness::glErrorCount(), 0);
}

// The strips and the turning ornament are drawn only where their pictures hold ink: a moment
// drawn so must show what it shows drawn with their whole quads, in the window the title opened
// in and after it changes shape (when the inked parts are worked out again), with strips in the
// window's middle and across both its edges, mirrored or not.
TEST_F(TitleRun, TheInkedPartsOfTheStripsAndTheOrnamentShowWhatTheirWholeQuadsShow) {
    startTitle();
    openDoors();
    inject(kit::Event::move(smallW * 2, smallH * 2));  // the glow off the window
    frames(1);
    struct Case {
        const char* what;
        int width, height;  // 0: as it is
        float stripPhase[7];  // each strip's centre: 3 W (frac(2 phase) - 0.5)
    };
    const Case cases[] = {
        {"as the title opened", 0, 0, {0.08f, 0.17f, 0.25f, 0.33f, 0.42f, 0.28f, 0.21f}},
        {"across the window's edges", 0, 0, {0.13f, 0.37f, 0.2f, 0.3f, 0.14f, 0.36f, 0.25f}},
        {"in a window of another shape", 517, 301, {0.23f, 0.26f, 0.3f, 0.19f, 0.16f, 0.34f, 0.27f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.width > 0) {
            inject(kit::Event::size(c.width, c.height));
            frames(1);
            ASSERT_EQ(ofGetHeight(), c.height);
        }
        std::copy(std::begin(c.stripPhase), std::end(c.stripPhase), titleMenu.phase);
        titleMenu.phase[0] += 0.013f;  // the ornament turned off its square
        titleMenu.doorOffset = float(2 * smallW);  // past the window's edges
        frames(1);
        const auto drawnWith = [](bool wholeQuads) {
            InkedPicture* const inked[] = {&titleMenu.ornamentOverlay, &titleMenu.strips[0], &titleMenu.strips[1]};
            for (InkedPicture* picture : inked) picture->wholeQuads = wholeQuads;
            const ofPixels shown = drawnAsOnWindow([] { titleMenu.draw(); });
            for (InkedPicture* picture : inked) picture->wholeQuads = false;
            return shown;
        };
        EXPECT_LE(largestDifference(drawnWith(true), drawnWith(false)), 2);
    }
    EXPECT_EQ(kit::harness::glErrorCount(), 0);
}
