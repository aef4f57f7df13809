// The studio in the real game, from a progress file with every tool open: the hub's door, the
// tools menu's intro, entering a tool and leaving it, saving (held button, full screen) and the
// preview, in a 640 x 360 window.
#include "play/app_shell_support.h"

#include <filesystem>

#include "core/InputState.h"
#include "core/PauseMenu.h"
#include "core/Progress.h"
#include "render/kit_gfx_support.h"
#include "screens/HubScreen.h"
#include "app/SceneRoutes.h"
#include "studio/ThreeArmTool.h"
#include "studio/ToolPanel.h"
#include "studio/ToolsMenu.h"

namespace {

namespace fs = std::filesystem;

constexpr int W = 640, H = 360;

// The panel's footer buttons and the menu's diamonds in a W x H window, from their rules.
struct Point { int x, y; };
Point footerButton(int k, int w, int h) {
    const float m = 0.02f * float(h), pw = 0.3f * float(w);
    return {int(m + pw * (0.275f + 0.15f * float(k)) + 0.5f), int(float(h) - (0.04f * float(h) + m) + 0.5f)};
}
Point menuButton(int tool) {
    const int row = (tool - 1) / 3, column = (tool - 1) % 3;
    return {int(W / 2 + (column - 1) * 0.15f * H + 0.5f), int(H / 2 - 0.0665f * H + row * 0.133f * H + 0.5f)};
}

class StudioPlay : public ShellRun {
protected:
    void startStudio(int monitorW = 1920, int monitorH = 1080) {
        kit::harness::Options o = gameHarnessOptions();
        o.windowWidth = W;
        o.windowHeight = H;
        o.monitorWidth = monitorW;
        o.monitorHeight = monitorH;
        o.fixtures = {std::string(LOCUS_SOURCE_DIR) + "/tests/scripts/fixtures/studio/Save.txt"};
        start(o);
        frames(2);
    }
    void enter(int scene) {
        enterSceneForTest(scene, 0);
        frames(1);
        ASSERT_EQ(currentScene(), scene);
    }
    void throughTheDoor() {
        hubScreen.pick = HubScreen::doorPick;
        frames(2);
        ASSERT_EQ(currentScene(), Scene::ToolsMenu);
    }
    void press(Point p) { inject(kit::Event::press(OF_MOUSE_BUTTON_LEFT, p.x, p.y)); }
    void release(Point p) { inject(kit::Event::release(OF_MOUSE_BUTTON_LEFT, p.x, p.y)); }
    void move(Point p) { inject(kit::Event::move(p.x, p.y)); }
    std::string work(const std::string& name) { return kit::harness::workDir() + "/" + name; }
};

TEST_F(StudioPlay, TheDoorsMenuIgnoresPressesInItsIntroThenOpensAToolAndTakesItBack) {
    startStudio();
    enter(Scene::Hub);
    ASSERT_EQ(getProgress().stage, 6) << "read from the progress file";
    throughTheDoor();
    const long shown = kit::harness::frame();  // the menu's first update ran in this frame

    const Point four = menuButton(4);
    move(four);
    frames(60);  // past the door's input block
    click(four.x, four.y);
    frames(60);
    EXPECT_EQ(toolsMenu.chosenTool, -1);
    EXPECT_EQ(currentScene(), Scene::ToolsMenu) << "a press during the intro does nothing";

    // Held from 2.1 s on: the buttons take it once they are half visible, about 3.3 s in.
    press(four);
    while (currentScene() == Scene::ToolsMenu && kit::harness::frame() < shown + 240) frames(1);
    ASSERT_EQ(currentScene(), Scene::Tool4);
    EXPECT_GE(kit::harness::frame() - shown, 196);
    EXPECT_LE(kit::harness::frame() - shown, 200);
    EXPECT_FALSE(getInputState().leftDown) << "entering the tool blocks input";
    EXPECT_GT(getShellState().inputBlockTimer, 0.f);
    EXPECT_EQ(threeArmTool.result.getWidth(), H) << "the tool was laid out on entry";
    release(four);
    frames(40);

    // The exit button held: back in the menu at the next update, and the held button does not
    // reach the menu's buttons even when it passes over one.
    const Point exit = footerButton(FooterButton::Exit, W, H);
    press(exit);
    frames(1);
    EXPECT_TRUE(getToolPanel().exitRequested);
    frames(1);
    ASSERT_EQ(currentScene(), Scene::ToolsMenu);
    EXPECT_FALSE(getToolPanel().exitRequested);
    EXPECT_FALSE(getInputState().leftDown);
    move(menuButton(1));
    frames(60);
    EXPECT_EQ(toolsMenu.chosenTool, -1);
    EXPECT_EQ(currentScene(), Scene::ToolsMenu);
    release(menuButton(1));
    frames(1);
}

TEST_F(StudioPlay, ASaveButtonHeldForFramesAsksOnceAndExportsOnce) {
    startStudio();
    enter(Scene::Tool4);
    kit::harness::queueDialogAnswer(std::string("held"));
    kit::harness::queueDialogAnswer(std::string("second"));
    const Point save = footerButton(FooterButton::Save, W, H);
    press(save);
    frames(20);
    EXPECT_EQ(kit::harness::dialogCalls(), 1);
    EXPECT_FALSE(getInputState().leftDown) << "the dialog released the held button";
    release(save);
    frames(2);
    EXPECT_EQ(kit::harness::dialogCalls(), 1);
    kitgfx::DecodedPng png;
    ASSERT_TRUE(kitgfx::readPng(work("held/Image/held.png"), png));
    EXPECT_EQ(png.width, H);
    EXPECT_EQ(png.height, H);
    EXPECT_FALSE(fs::exists(work("second")));
}

TEST_F(StudioPlay, SavingInFullScreenReturnsToTheWindowAndSavesThere) {
    startStudio(960, 540);
    enter(Scene::Tool4);
    inject(kit::Event::setFullscreen(kit::Event::FullscreenMode::On));
    frames(1);
    ASSERT_EQ(ofGetHeight(), 540);
    const int resizes = kit::harness::resizeCount();
    kit::harness::queueDialogAnswer(std::string("full"));
    const Point save = footerButton(FooterButton::Save, 960, 540);
    press(save);
    frames(1);
    EXPECT_EQ(ofGetWidth(), W) << "windowed again before the dialog";
    EXPECT_EQ(kit::harness::resizeCount(), resizes + 1);
    EXPECT_TRUE(getToolPanel().saveRequested) << "the re-layout cleared the request before the button set it";
    frames(1);
    EXPECT_EQ(kit::harness::dialogCalls(), 1);
    EXPECT_FALSE(getToolPanel().saveRequested);
    kitgfx::DecodedPng png;
    ASSERT_TRUE(kitgfx::readPng(work("full/Image/full.png"), png));
    EXPECT_EQ(png.height, H) << "the design as the window shows it now";
    release(save);
    frames(1);
}

TEST_F(StudioPlay, EnteringTheStudioAfterAResizeElsewhereLaysItOutForTheWindow) {
    startStudio();
    enter(Scene::Hub);
    throughTheDoor();
    enter(Scene::Hub);
    inject(kit::Event::size(800, 450));
    frames(1);
    EXPECT_EQ(toolsMenu.windowWidth, W) << "not laid out while it is not shown";
    throughTheDoor();
    ToolPanel& panel = getToolPanel();
    EXPECT_EQ(toolsMenu.windowWidth, 800);
    EXPECT_EQ(toolsMenu.windowHeight, 450);
    EXPECT_EQ(panel.windowWidth, 800);
    EXPECT_FLOAT_EQ(panel.panelWidth, 0.3f * 800) << "the panel's own layout, until a tool is entered";
    EXPECT_NEAR(panel.canvasCentre.x, (0.3f * 800 + 2 * 9 + 800 - 9) / 2, 1e-3);
    EXPECT_FALSE(threeArmTool.result.isAllocated()) << "a tool holds no buffers until it is entered";
    enter(Scene::Tool4);
    EXPECT_EQ(threeArmTool.result.getHeight(), 450);
}

// A resize lays out the tool shown and no other: a tool left behind is laid out as it is entered
// through the menu, at the size the window has then, its panel's metrics its own.
TEST_F(StudioPlay, AResizeLaysOutTheToolShownAloneAndTheNextIsEnteredAtTheNewSize) {
    struct Case { int shown, next, w, h; };
    const Case cases[] = {{Scene::Tool4, 1, 800, 450}, {Scene::ToolsMenu, 6, 720, 405}, {Scene::Tool1, 5, 960, 540}};
    startStudio();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        enter(c.shown);
        inject(kit::Event::size(c.w, c.h));
        frames(1);
        std::vector<int> laidOut;
        for (int tool = 1; tool <= studioToolCount; ++tool)
            if (studioTool(tool).windowWidth == c.w && studioTool(tool).windowHeight == c.h) laidOut.push_back(tool);
        const std::vector<int> shownOnly =
            c.shown == Scene::ToolsMenu ? std::vector<int>{} : std::vector<int>{c.shown - Scene::ToolsMenu};
        EXPECT_EQ(laidOut, shownOnly) << "the tools laid out for the new size";
        EXPECT_EQ(toolsMenu.windowWidth, c.w);
        if (c.shown != Scene::ToolsMenu) {
            ASSERT_TRUE(stepUntil([] { return getShellState().inputBlockTimer <= 0; }, 100));
            const Point exit = footerButton(FooterButton::Exit, c.w, c.h);
            click(exit.x, exit.y);
            ASSERT_EQ(currentScene(), Scene::ToolsMenu);
        }
        ASSERT_TRUE(stepUntil([] { return toolsMenu.fadeAlpha > ToolsMenu::pressableAlpha; }, 200));
        ASSERT_TRUE(stepUntil([] { return getShellState().inputBlockTimer <= 0; }, 100));
        const ofVec2f button = toolsMenu.buttonCentre(c.next);
        inject(kit::Event::move(int(button.x), int(button.y)));
        frames(1);
        inject(kit::Event::press(OF_MOUSE_BUTTON_LEFT, int(button.x), int(button.y)));
        ASSERT_TRUE(stepUntil([&] { return currentScene() == Scene::ToolsMenu + c.next; }, 3));
        inject(kit::Event::release(OF_MOUSE_BUTTON_LEFT, int(button.x), int(button.y)));
        const Tool& next = studioTool(c.next);
        EXPECT_EQ(next.windowWidth, c.w);
        EXPECT_EQ(next.windowHeight, c.h);
        EXPECT_EQ(next.result.getHeight(), float(c.h)) << "its buffer made at the new size";
        EXPECT_FLOAT_EQ(getToolPanel().panelWidth, panelWidthShare[int(next.panelLayout) - 1] * float(c.w));
    }
    EXPECT_EQ(kit::harness::glErrorCount(), 0);
}

TEST_F(StudioPlay, ThePreviewEndsOnEscapeAndKeepsThePauseMenuShutButInThePolylineTool) {
    struct Case { int scene; bool pauseMenuOpens; };
    startStudio();
    for (Case c : {Case{Scene::Tool4, false}, Case{Scene::Tool3, true}}) {
        SCOPED_TRACE(c.scene);
        enter(c.scene);
        const Point preview = footerButton(FooterButton::Preview, W, H);
        click(preview.x, preview.y);
        frames(1);
        ASSERT_TRUE(getToolPanel().previewRequested);
        inject(kit::Event::keyDown(glfwEscape));
        frames(1);
        EXPECT_FALSE(getToolPanel().previewRequested) << "Escape held ends the preview";
        EXPECT_EQ(getPauseMenu().open, c.pauseMenuOpens);
        inject(kit::Event::keyUp(glfwEscape));
        frames(1);
        getPauseMenu().open = false;
        frames(40);
    }
    // A resize during the preview ends it too.
    const Point preview = footerButton(FooterButton::Preview, W, H);
    click(preview.x, preview.y);
    ASSERT_TRUE(getToolPanel().previewRequested);
    inject(kit::Event::size(700, 400));
    frames(1);
    EXPECT_FALSE(getToolPanel().previewRequested);
}

// Opened from the tools menu, a tool draws its first frame before its first update: that frame
// shows the design it was left with, as the frames after it do, and not a canvas still empty of
// it. What moves by itself on the game's clock (the tool's own controls) is left out.
TEST_F(StudioPlay, EachToolsFirstFrameFromTheMenuShowsItsDesign) {
    startStudio();
    enter(Scene::ToolsMenu);
    ASSERT_TRUE(stepUntil([] { return toolsMenu.fadeAlpha > ToolsMenu::pressableAlpha; }, 200));
    const auto picture = [] {
        ofPixels pixels;
        EXPECT_TRUE(kit::harness::grabWindow(pixels));
        return pixels;
    };
    for (int tool = 1; tool <= studioToolCount; ++tool) {
        SCOPED_TRACE("tool " + std::to_string(tool));
        ASSERT_TRUE(stepUntil([] { return getShellState().inputBlockTimer <= 0; }, 100));
        const Point button = menuButton(tool);
        move(button);
        frames(1);
        press(button);
        ASSERT_TRUE(stepUntil([&] { return currentScene() == Scene::ToolsMenu + tool; }, 3));
        const ofPixels first = picture();
        FrameChange moving = studioTool(tool).controlsChange(Tool::ControlsMoved::ByThemselves);
        release(button);
        frames(3);
        ofPixels later = picture();
        moving.add(studioTool(tool).controlsChange(Tool::ControlsMoved::ByThemselves));
        for (int y = std::max(moving.y0, 0); y < std::min(moving.y1, H); ++y)
            for (int x = std::max(moving.x0, 0); x < std::min(moving.x1, W); ++x) later.setColor(x, y, first.getColor(x, y));
        int worst = 0, wx = -1, wy = -1, differing = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const ofColor a = first.getColor(x, y), b = later.getColor(x, y);
                const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
                differing += d > 0 ? 1 : 0;
                if (d > worst) worst = d, wx = x, wy = y;
            }
        // The first update reads the sliders' values back from their handles, which may move the
        // design by the last bits of a float (three of the three arms' edge pixels by 25 levels);
        // a canvas without the design differs by 200 and more.
        EXPECT_LE(worst, 32) << differing << " pixels, the worst at (" << wx << ", " << wy << ")";
        if (tool == studioToolCount) break;
        ASSERT_TRUE(stepUntil([] { return getShellState().inputBlockTimer <= 0; }, 100));
        click(footerButton(FooterButton::Exit, W, H).x, footerButton(FooterButton::Exit, W, H).y);
        ASSERT_TRUE(stepUntil([] { return currentScene() == Scene::ToolsMenu; }, 3));
    }
    EXPECT_EQ(kit::harness::glErrorCount(), 0);
}

}  // namespace
