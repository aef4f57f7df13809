// The fade and the pause menu with its options panel, drawn on a real context and read back.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/FadeOverlay.h"
#include "core/ImageBank.h"
#include "core/InputState.h"
#include "core/OptionsPanel.h"
#include "core/PauseMenu.h"
#include "core/SoundBank.h"
#include "core_gl_support.h"

namespace {

using coregl::describe;

// ---- fade ------------------------------------------------------------------------------------

void whiteThenFade() {
    getFadeOverlay().update();
    ofBackground(255, 255);
    getFadeOverlay().draw();
}

int countNotBlack(const ofPixels& p) {
    int n = 0;
    for (int y = 0; y < p.getHeight(); ++y)
        for (int x = 0; x < p.getWidth(); ++x) {
            const ofColor c = p.getColor(x, y);
            if (c.r || c.g || c.b) ++n;
        }
    return n;
}

TEST(CoreFade, HoldingBlackCoversEveryPixelIndefinitely) {
    coregl::start();
    getFadeOverlay().startFadeToBlack();
    for (int i = 0; i < 30; ++i) coregl::runFrame(whiteThenFade);
    EXPECT_EQ(countNotBlack(coregl::grab()), 0);
    for (int i = 0; i < 300; ++i) coregl::runFrame(whiteThenFade);
    EXPECT_EQ(countNotBlack(coregl::grab()), 0);
    EXPECT_GE(getFadeOverlay().alpha, 1);
    EXPECT_EQ(getFadeOverlay().mode, FadeMode::ToBlack);
}

TEST(CoreFade, FadeToBlackTakesTwentyFourFramesAtSixty) {
    coregl::start();
    getFadeOverlay().startFadeToBlack();
    for (int i = 0; i < 23; ++i) coregl::runFrame(whiteThenFade);
    EXPECT_LT(getFadeOverlay().alpha, 1);
    coregl::runFrame(whiteThenFade);
    EXPECT_NEAR(getFadeOverlay().alpha, 1, 1e-5);
}

TEST(CoreFade, FromBlackEmergesInFortyFramesAndThenDrawsNothing) {
    coregl::start();
    FadeOverlay& fade = getFadeOverlay();
    fade.startFadeFromBlack();
    for (int i = 0; i < 20; ++i) coregl::runFrame(whiteThenFade);
    const ofColor half = coregl::grab().getColor(10, 10);
    EXPECT_NEAR(half.r, 128, 3) << describe(half);
    for (int i = 0; i < 21; ++i) coregl::runFrame(whiteThenFade);
    EXPECT_LE(fade.alpha, 0);
    const ofColor clear = coregl::grab().getColor(10, 10);
    EXPECT_EQ(clear, ofColor(255, 255, 255, 255)) << describe(clear);
    coregl::runFrame(whiteThenFade);
    EXPECT_EQ(fade.mode, FadeMode::Idle);
}

TEST(CoreFade, RestartingFromBlackMidFadeGoesBlackAtOnce) {
    coregl::start();
    FadeOverlay& fade = getFadeOverlay();
    fade.startFadeFromBlack();
    for (int i = 0; i < 20; ++i) coregl::runFrame(whiteThenFade);
    fade.startFadeFromBlack();
    EXPECT_EQ(fade.alpha, 1);
}

TEST(CoreFade, ALongFrameAdvancesByOneTwentyFourthOnly) {
    coregl::start(0.5);
    if (ofGetLastFrameTime() != 0.5) GTEST_SKIP() << "needs a process of its own with a 0.5 s frame";
    getFadeOverlay().startFadeToBlack();
    coregl::runFrame(whiteThenFade);
    EXPECT_FLOAT_EQ(getFadeOverlay().alpha, FadeOverlay::maxStep);
}

// ---- pause menu and options -------------------------------------------------------------------

// Buttons at x = 320: Resume y 154.8, Leave 180, Options 205.2, Exit 230.4.
constexpr int testWindowWidth = 640, testWindowHeight = 360;

class CorePauseMenu : public ::testing::Test {
protected:
    PauseMenu& menu = getPauseMenu();
    OptionsPanel& options = getOptionsPanel();

    void SetUp() override {
        coregl::start(1.0 / 60.0, testWindowWidth, testWindowHeight);
        menu.setup();
        menu.disabled = false;  // the shell's word each frame; these cases stand in for it
        pointerAt(10, 10, false);
    }

    static void pointerAt(int x, int y, bool down) {
        InputState& in = getInputState();
        in.mouseX = float(x);
        in.mouseY = float(y);
        in.mouseXInt = x;
        in.mouseYInt = y;
        in.leftDown = down;
    }

    // The update's Escape check and menu, then the draw's menu, in the shell's order.
    void frame(int n = 1) {
        for (int i = 0; i < n; ++i)
            coregl::runFrame([this] {
                menu.handleEscape();
                menu.update();
                ofBackground(200, 255);
                menu.draw();
            });
    }

    void tapEscape() {
        getInputState().escapeDown = true;
        frame();
        getInputState().escapeDown = false;
        frame();
    }

    void click(int x, int y) {
        pointerAt(x, y, true);
        frame();
        pointerAt(x, y, false);
        frame();
    }

    void openFully() {
        tapEscape();
        frame(25);
        ASSERT_TRUE(menu.visible);
    }
};

TEST_F(CorePauseMenu, EscapeOpensItInAboutAThirdOfASecondWithCurtainsDrawn) {
    getInputState().escapeDown = true;
    int frames = 0;
    while (!menu.visible && frames < 60) {
        frame();
        ++frames;
    }
    EXPECT_GE(frames, 20);
    EXPECT_LE(frames, 23);
    frame();
    const ofPixels p = coregl::grab();
    EXPECT_EQ(p.getColor(5, testWindowHeight / 2), ofColor(0, 0, 0, 255)) << "left curtain";
    EXPECT_EQ(p.getColor(testWindowWidth - 5, testWindowHeight / 2), ofColor(0, 0, 0, 255)) << "right curtain";
    // The facade between the curtains (plain white here: its picture is not in this data folder).
    const ofColor gap = p.getColor(testWindowWidth / 2 - testWindowHeight / 4 + 5, 20);
    EXPECT_GT(gap.r, 240) << describe(gap);
}

TEST_F(CorePauseMenu, ReleaseOverAButtonFiresItOncePerRelease) {
    openFully();
    // A press away from the buttons, released over Leave, still counts.
    pointerAt(10, 10, true);
    frame();
    pointerAt(320, 180, false);
    frame();
    EXPECT_TRUE(menu.leaveRequested);
    EXPECT_FALSE(getPauseMenu().open);
}

TEST_F(CorePauseMenu, ResumeClosesAndTheSceneComesBackWithinHalfASecond) {
    openFully();
    click(320, 155);
    EXPECT_FALSE(getPauseMenu().open);
    EXPECT_FALSE(menu.leaveRequested);
    frame(30);  // half a second takes the fade to 0; the curtains still show in that last draw
    EXPECT_FALSE(menu.visible);
    EXPECT_LE(getPauseMenu().fade, 0);
    frame();
    // Closed, curtains and pointer are gone: only the background remains, also under the mouse.
    const ofPixels p = coregl::grab();
    EXPECT_EQ(p.getColor(10, 10), ofColor(200, 200, 200, 255));
    EXPECT_EQ(p.getColor(320, 155), ofColor(200, 200, 200, 255));
}

TEST_F(CorePauseMenu, ADisablingScreenClosesAnOpenMenu) {
    openFully();
    menu.disabled = true;
    frame();
    EXPECT_FALSE(getPauseMenu().open);
    tapEscape();
    EXPECT_FALSE(getPauseMenu().open);
}

TEST_F(CorePauseMenu, OptionsVolumeSliderScalesTheBankAndTheBoxGoesFullScreen) {
    EXPECT_FALSE(options.fullScreen);
    openFully();
    click(320, 205);
    ASSERT_TRUE(getPauseMenu().optionsOpen);
    ASSERT_TRUE(options.open);

    // The first showing, handle still at the right end, sets 0.991.
    frame();
    EXPECT_NEAR(options.volume, 0.991f, 1e-6);

    // Drag the handle (right end of the track, hanging below it) far to the left.
    const int handleX = int(getOptionsPanel().pauseVolumeSlider.trackRight),
              handleY = int(getOptionsPanel().pauseVolumeSlider.handles[0].y);
    pointerAt(handleX, handleY, true);
    frame();
    pointerAt(0, handleY, true);
    frame(30);
    pointerAt(0, handleY, false);
    frame();
    EXPECT_NEAR(options.volume, 0.001f, 1e-4);
    SoundBank& bank = getSoundBank();
    EXPECT_NEAR(bank[SoundSlot::Key].getVolume(), options.volume, 1e-6);
    EXPECT_NEAR(bank[SoundSlot::MusicChapters12].getVolume(), options.volume, 1e-6);
    EXPECT_FLOAT_EQ(bank[SoundSlot::Unlock].getVolume(), 1);
    EXPECT_FLOAT_EQ(bank[SoundSlot::Effect1].getVolume(), 1);

    // The box: one resize to the monitor's size, both handles kept at the volume.
    const int resizesBefore = kit::harness::resizeCount();
    click(int(testWindowWidth / 2 + 0.08 * testWindowHeight), int(testWindowHeight / 2 + 0.015 * testWindowHeight));
    EXPECT_TRUE(options.fullScreen);
    EXPECT_EQ(kit::harness::resizeCount(), resizesBefore + 1);
    EXPECT_EQ(ofGetWidth(), 1280);
    options.layout();  // what the shell's windowResized does
    EXPECT_NEAR(options.volume, 0.001f, 1e-4);
    EXPECT_NEAR((getOptionsPanel().pauseVolumeSlider.handles[0].x - getOptionsPanel().pauseVolumeSlider.trackLeft) /
                    (getOptionsPanel().pauseVolumeSlider.trackRight - getOptionsPanel().pauseVolumeSlider.trackLeft),
                0, 1e-3);

    // The back button returns to the menu's buttons.
    const int H = ofGetHeight(), W = ofGetWidth();
    click(W / 2, int(H / 2 + 0.14 * H));
    EXPECT_FALSE(options.open);
    EXPECT_FALSE(getPauseMenu().optionsOpen);
    EXPECT_TRUE(getPauseMenu().open);
}

// What the menu, its options and the veil keep from one frame to the next.
struct Kept {
    float fade, shownFade, veilAlpha, volume, lastVolume, handleX;
    bool visible, coversScene, open, optionsOpen, clickTaken, prevLeftDown, leaveRequested;
    bool panelOpen, panelLeftDown, pressArmed, fullScreen;
    long lastInputFrame;
    FadeMode veil;
    int hovered, resizes;
    bool operator==(const Kept&) const = default;
};

Kept kept() {
    const PauseMenu& m = getPauseMenu();
    const OptionsPanel& o = getOptionsPanel();
    const FadeOverlay& veil = getFadeOverlay();
    return {.fade = m.fade,
            .shownFade = m.shownFade,
            .veilAlpha = veil.alpha,
            .volume = o.volume,
            .lastVolume = o.lastVolume,
            .handleX = o.pauseVolumeSlider.handles[0].x,
            .visible = m.visible,
            .coversScene = m.coversScene,
            .open = m.open,
            .optionsOpen = m.optionsOpen,
            .clickTaken = m.clickTaken,
            .prevLeftDown = m.prevLeftDown,
            .leaveRequested = m.leaveRequested,
            .panelOpen = o.open,
            .panelLeftDown = o.prevLeftDown,
            .pressArmed = o.pressArmed,
            .fullScreen = o.fullScreen,
            .lastInputFrame = o.lastInputFrame,
            .veil = veil.mode,
            .hovered = m.hoveredButton,
            .resizes = kit::harness::resizeCount()};
}

// Each moment is a frame's update and draw, then the same moment drawn again: one picture, and
// the menu, its options and the veil as the first draw left them. The moments are those where a
// draw used to move something on: the fades, a click served on its release, a drag of the handle.
TEST_F(CorePauseMenu, AMomentDrawnTwiceShowsOnePictureAndLeavesEverythingAsItWas) {
    const auto frameWithVeil = [this] {
        menu.handleEscape();
        getFadeOverlay().update();
        menu.update();
        ofBackground(200, 255);
        getFadeOverlay().draw();
        menu.draw();
    };
    const auto drawAgain = [this] {
        ofBackground(200, 255);
        getFadeOverlay().draw();
        menu.draw();
    };
    const auto steps = [&](int n) {
        for (int i = 0; i < n; ++i) coregl::runFrame(frameWithVeil);
    };
    const MultiHandleSlider& slider = options.pauseVolumeSlider;
    struct Moment {
        const char* what;
        std::function<void()> reach;  // the frames before the moment, and the moment's input
    };
    const Moment moments[] = {
        {"the menu fading in over a veil lifting",
         [&] {
             getFadeOverlay().startFadeFromBlack();
             getInputState().escapeDown = true;
             steps(4);
             getInputState().escapeDown = false;
         }},
        {"at rest, Leave hovered",
         [&] {
             pointerAt(320, 180, false);
             steps(40);
         }},
        {"the release that opens the options",
         [&] {
             pointerAt(320, 205, true);
             steps(1);
             pointerAt(320, 205, false);
         }},
        {"the handle pressed",
         [&] {
             steps(2);
             pointerAt(int(slider.handles[0].x), int(slider.handles[0].y), true);
         }},
        {"the handle dragged",
         [&] {
             steps(1);
             pointerAt(int(slider.trackLeft), int(slider.handles[0].y), true);
             steps(20);
         }},
        {"the release over Back",
         [&] {
             const int backY = int(testWindowHeight / 2 + 0.14 * testWindowHeight);
             pointerAt(testWindowWidth / 2, backY, false);
             steps(1);
             pointerAt(testWindowWidth / 2, backY, true);
             steps(1);
             pointerAt(testWindowWidth / 2, backY, false);
         }},
        {"the release over Resume",
         [&] {
             pointerAt(320, 155, true);
             steps(1);
             pointerAt(320, 155, false);
         }},
        {"the menu fading out", [&] { steps(10); }},
    };
    for (const Moment& moment : moments) {
        SCOPED_TRACE(moment.what);
        moment.reach();
        coregl::runFrame(frameWithVeil);
        const ofPixels once = coregl::grab();
        const Kept afterOnce = kept();
        coregl::runFrame(drawAgain);
        EXPECT_EQ(coregl::largestDifference(once, coregl::grab()), 0);
        EXPECT_TRUE(kept() == afterOnce);
    }
    // The moments did what they stand for.
    EXPECT_LT(options.volume, 0.5f) << "the drag lowered the volume";
    EXPECT_FALSE(options.open);
    EXPECT_FALSE(menu.open);
    EXPECT_GT(menu.fade, 0) << "still fading out";
}

TEST_F(CorePauseMenu, TitleVolumeMovesThePauseHandleToo) {
    options.setup();
    const float left = getOptionsPanel().titleVolumeSlider.trackLeft,
                right = getOptionsPanel().titleVolumeSlider.trackRight;
    getOptionsPanel().titleVolumeSlider.handles[0].x = left + 0.25f * (right - left);
    coregl::runFrame([] { getOptionsPanel().updateInTitleMenu(); });
    EXPECT_NEAR(options.volume, 0.25f * 0.99f + 0.001f, 1e-5);
    EXPECT_NEAR((getOptionsPanel().pauseVolumeSlider.handles[0].x - getOptionsPanel().pauseVolumeSlider.trackLeft) /
                    (getOptionsPanel().pauseVolumeSlider.trackRight - getOptionsPanel().pauseVolumeSlider.trackLeft),
                0.25f, 1e-5);
}

TEST(CoreOptionsPanel, AWindowAsLargeAsTheScreenStartsWithTheBoxSet) {
    coregl::start(1.0 / 60.0, 1280, 720);  // the support's virtual monitor is 1280 x 720
    ASSERT_EQ(ofGetScreenWidth(), ofGetWidth());
    getOptionsPanel().setup();
    EXPECT_TRUE(getOptionsPanel().fullScreen);
    EXPECT_EQ(getOptionsPanel().volume, 1);
    EXPECT_EQ(getOptionsPanel().lastVolume, 1);
}

}  // namespace
