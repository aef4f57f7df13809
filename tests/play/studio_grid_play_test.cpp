// The grid tool in the real game, at 640 x 360, started beside a pattern file of 150 CR LF
// records: the first frame's tower, the Kufic grid grown to its largest and the tower pressed
// straight after, painting from the panel, the reset, and saving the tower and the dome; the
// tower a cell painted on entry from the tools menu shows on.
#include "play/app_shell_support.h"

#include <filesystem>
#include <fstream>

#include "core/InputState.h"
#include "render/kit_gfx_support.h"
#include "render/studio_support.h"
#include "studio/DomeView.h"
#include "studio/GridTool.h"
#include "studio/ToolPanel.h"
#include "studio/ToolsMenu.h"

namespace {

namespace fs = std::filesystem;

constexpr int W = 640, H = 360;

struct Point { float x, y; };

// The three mode buttons in the header: Tower, Dome, Kufic.
Point modeButton(int k) {
    const float m = 0.02f * H, pw = 0.3f * W, f = 0.08f * H;
    return {pw / 2 + m + float(k - 1) * 1.4f * f, 0.7f * f + m};
}
Point footerButton(int k) {
    const float m = 0.02f * H, pw = 0.3f * W;
    return {m + pw * (0.275f + 0.15f * float(k)), H - (0.04f * H + m)};
}

// Record r: cell i set when i mod (r + 2) is 0, so every record differs.
std::string patternFile(int records) {
    std::string s;
    for (int r = 0; r < records; ++r) {
        for (int i = 0; i < 100; ++i) s += i % (r + 2) == 0 ? '1' : '0';
        s += "\r\n";
    }
    return s;
}

class StudioGridPlay : public ShellRun {
protected:
    void startGrid() {
        const std::string patterns = testsupport::makeScratchFolder("studio-grid-play") + "/KufficScripts.txt";
        std::ofstream(patterns, std::ios::binary) << patternFile(150);
        startOn(W, H, kit::harness::Options{}.frameTime,
                {std::string(LOCUS_SOURCE_DIR) + "/tests/scripts/fixtures/studio/Save.txt", patterns});
        enterSceneForTest(Scene::Tool1, 0);
        frames(1);
        ASSERT_EQ(currentScene(), Scene::Tool1);
    }
    void pressAt(Point p, int button = OF_MOUSE_BUTTON_LEFT) { inject(kit::Event::press(button, int(p.x), int(p.y))); }
    void releaseAt(Point p, int button = OF_MOUSE_BUTTON_LEFT) {
        inject(kit::Event::release(button, int(p.x), int(p.y)));
    }
    void clickAt(Point p) {
        pressAt(p);
        frames(1);
        releaseAt(p);
        frames(1);
    }
    std::string work(const std::string& name) { return kit::harness::workDir() + "/" + name; }

    static ofPixels windowPicture() {
        ofPixels pixels;
        EXPECT_TRUE(kit::harness::grabWindow(pixels));
        return pixels;
    }
    // The largest difference of any colour channel between two pictures left of x = right.
    static int largestDifferenceLeftOf(const ofPixels& a, const ofPixels& b, int right) {
        return largestDifferenceBetween(a, b, 0, right);
    }
    // The same between x = left and x = right.
    static int largestDifferenceBetween(const ofPixels& a, const ofPixels& b, int left, int right) {
        int largest = 0;
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = left; x < right; ++x) {
                const ofColor p = a.getColor(x, y), q = b.getColor(x, y);
                largest = std::max({largest, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
            }
        return largest;
    }
};

TEST_F(StudioGridPlay, TheKuficGridAtItsLargestBecomesATowerOfTwentyAndEveryModeIsPaintedAndSaved) {
    startGrid();
    // The first frame shown read the patterns and built the default tower.
    EXPECT_TRUE(gridTool.templatesLoaded);
    for (int r : {0, 1, 50}) {
        SCOPED_TRACE(r);
        EXPECT_EQ(gridTool.templates[r].cells[1][1], 1);
        EXPECT_EQ(gridTool.templates[r].cells[1][2], 0);
        EXPECT_EQ(gridTool.templates[r].cells[(r + 2) / 10 + 1][(r + 2) % 10 + 1], 1) << "no shift from the CR LF";
    }
    EXPECT_EQ(gridTool.templates[singleCellSlot].cells[1][1], 0) << "slot 100 is the single cell, not record 101";
    EXPECT_EQ(gridTool.templates[singleCellSlot].cells[5][5], 1);
    EXPECT_EQ(gridTool.mode, GridMode::Tower);
    EXPECT_EQ(gridTool.gridWidth, 8);
    EXPECT_EQ(gridTool.mesh.diamondCount, 112 * 80);

    // Kufic, then the size slider dragged past its right end.
    clickAt(modeButton(2));
    ASSERT_EQ(gridTool.mode, GridMode::Kufic);
    const Point handle{gridTool.sizeSlider.handles[0].x, gridTool.sizeSlider.handles[0].y};
    pressAt(handle);
    frames(1);
    inject(kit::Event::move(W - 10, int(handle.y)));
    frames(12);  // at most 500 pixels a second: 69 to go
    releaseAt({W - 10, handle.y});
    frames(1);
    ASSERT_EQ(gridTool.gridWidth, 31);

    // Tower at once: the mesh is the tower's largest, not a grid of 31 wrapped round it.
    clickAt(modeButton(0));
    ASSERT_EQ(gridTool.mode, GridMode::Tower);
    EXPECT_EQ(gridTool.gridWidth, 20);
    EXPECT_EQ(gridTool.mesh.diamondCount, 280 * 200);
    EXPECT_EQ(gridTool.mesh.perRing, 200);

    // The left button paints the cell under it, the right one clears it.
    const Point cell{gridTool.editorOrigin.x + 2 * gridTool.cellHalfSize * 3, gridTool.editorOrigin.y};
    clickAt(cell);
    EXPECT_EQ(gridTool.grids.cells[3][0], 1);
    EXPECT_EQ(gridTool.grids.cells[2][0] + gridTool.grids.cells[4][0] + gridTool.grids.cells[3][1], 0);
    pressAt(cell, OF_MOUSE_BUTTON_RIGHT);
    frames(1);
    releaseAt(cell, OF_MOUSE_BUTTON_RIGHT);
    frames(1);
    EXPECT_EQ(gridTool.grids.cells[3][0], 0);
    clickAt(cell);

    for (const char* name : {"tower", "dome"}) {
        SCOPED_TRACE(name);
        if (std::string(name) == "dome") {
            clickAt(modeButton(1));
            ASSERT_EQ(gridTool.mode, GridMode::Dome);
        }
        kit::harness::queueDialogAnswer(std::string(name));
        clickAt(footerButton(FooterButton::Save));
        frames(1);
        const std::string obj = work(std::string(name) + "/3DModel/" + name + ".obj");
        ASSERT_TRUE(fs::is_regular_file(obj));
        const std::string log = work(std::string(name) + ".log");
        EXPECT_EQ(studiotest::runProgram({"assimp", "info", obj}, log), 0) << studiotest::readFile(log);
    }
    EXPECT_EQ(gridTool.grids.cells[3][0], 1) << "the design is still there after saving";

    // The reset clears the grids and keeps the rest.
    clickAt(footerButton(FooterButton::Reset));
    EXPECT_EQ(gridTool.grids.cells[3][0], 0);
    EXPECT_EQ(gridTool.mode, GridMode::Dome);
    EXPECT_EQ(gridTool.gridWidth, 20);
    EXPECT_EQ(currentScene(), Scene::Tool1);
}

// Dragged up past edge-on, the dome is seen from below and its foot ring is drawn last: the panel
// drawn over the view after it (frames, mode buttons, sliders, editor) must look as it did from
// above, in the window's picture, and the tools menu must still show its buttons after leaving.
TEST_F(StudioGridPlay, ADomeSeenFromBelowLeavesThePanelAndTheToolsMenuAsDrawnFromAbove) {
    startOn(W, H, 0.1, {std::string(LOCUS_SOURCE_DIR) + "/tests/scripts/fixtures/studio/Save.txt"});
    const Point park{W - 40, H - 40};  // the pointer over the view, clear of the menu's buttons
    auto movePointer = [&](Point p) { inject(kit::Event::move(int(p.x), int(p.y))); };
    auto menuShownWhole = [] { return toolsMenu.fadeDelay <= 0 && toolsMenu.fadeAlpha >= 255; };
    enterSceneForTest(Scene::ToolsMenu, 0);
    movePointer(park);
    ASSERT_TRUE(stepUntil(menuShownWhole, 100));
    frames(1);
    const ofPixels menuBefore = windowPicture();

    enterSceneForTest(Scene::Tool1, 0);
    frames(1);
    ASSERT_EQ(currentScene(), Scene::Tool1);
    getShellState().inputBlockTimer = 0;
    clickAt(modeButton(1));
    ASSERT_EQ(gridTool.mode, GridMode::Dome);
    movePointer(park);
    frames(2);
    ASSERT_EQ(footRingOrder(gridTool.tilt), FootRingOrder::BeforeDome);
    const ofPixels fromAbove = windowPicture();

    const Point grip{0.65f * W, H / 2.0f}, lifted{grip.x, grip.y - 40};
    pressAt(grip);
    frames(1);
    inject(kit::Event::move(int(lifted.x), int(lifted.y)));
    frames(1);
    releaseAt(lifted);
    movePointer(park);
    frames(2);
    ASSERT_EQ(footRingOrder(gridTool.tilt), FootRingOrder::AfterDome) << "tilt " << gridTool.tilt;
    const ofPixels fromBelow = windowPicture();
    const int panelRight = int(getToolPanel().panelWidth);
    EXPECT_LE(largestDifferenceLeftOf(fromAbove, fromBelow, panelRight), 2) << "the panel changed with the view";
    if (HasFailure()) savePicture("studio_grid_dome_from_below.png");

    clickAt(footerButton(FooterButton::Exit));
    ASSERT_TRUE(stepUntil([] { return currentScene() == Scene::ToolsMenu; }, 3));
    movePointer(park);
    ASSERT_TRUE(stepUntil(menuShownWhole, 100));
    frames(1);
    EXPECT_LE(largestDifference(menuBefore, windowPicture()), 2) << "the tools menu after the dome seen from below";
    if (HasFailure()) savePicture("studio_tools_menu_after_dome_from_below.png");
    EXPECT_EQ(kit::harness::glErrorCount(), 0);
}

// Opened from the tools menu, the tool draws its first frame before its first update, and that
// frame builds the tower: it must be the design's, 8 cells a side, so that a cell painted on
// entry shows on it in the next frames, as it does once the Tower button has built it again.
// Straight from the menu, and after a visit to another tool, whose panel is laid out otherwise.
struct GridEntry {
    const char* name;
    std::vector<int> toolsBefore;
};
const GridEntry gridEntries[] = {{"StraightFromTheToolsMenu", {}}, {"AfterAnotherTool", {2}}};

class StudioGridEntry : public StudioGridPlay, public ::testing::WithParamInterface<GridEntry> {
protected:
    static constexpr Point park{W - 15, H - 15};  // the pointer on the canvas, clear of the tower

    void openFromMenu(int tool) {
        const ofVec2f c = toolsMenu.buttonCentre(tool);
        clickAt({c.x, c.y});
        ASSERT_TRUE(stepUntil([&] { return currentScene() == Scene::ToolsMenu + tool; }, 3));
    }
    void waitOutTheBlock() {
        ASSERT_TRUE(stepUntil([] { return getShellState().inputBlockTimer <= 0; }, 20));
    }
    // The window after a few frames with the pointer parked.
    ofPixels pictureParked() {
        inject(kit::Event::move(int(park.x), int(park.y)));
        frames(3);
        return windowPicture();
    }
};

TEST_P(StudioGridEntry, ACellPaintedOnEntryShowsOnTheTowerAsAfterTheTowerButton) {
    startOn(W, H, 0.1, {std::string(LOCUS_SOURCE_DIR) + "/tests/scripts/fixtures/studio/Save.txt"});
    enterSceneForTest(Scene::ToolsMenu, 0);
    ASSERT_TRUE(stepUntil([] { return toolsMenu.fadeAlpha > ToolsMenu::pressableAlpha; }, 100));
    waitOutTheBlock();
    for (int tool : GetParam().toolsBefore) {
        openFromMenu(tool);
        waitOutTheBlock();
        clickAt(footerButton(FooterButton::Exit));
        ASSERT_TRUE(stepUntil([] { return currentScene() == Scene::ToolsMenu; }, 3));
        waitOutTheBlock();
    }
    openFromMenu(1);
    waitOutTheBlock();
    const ofPixels unpainted = pictureParked();
    EXPECT_EQ(gridTool.gridWidth, 8);
    EXPECT_EQ(gridTool.mesh.diamondCount, 112 * 80) << "the tower of an 8 x 8 grid";

    const float cellStep = 2 * gridTool.cellHalfSize;
    clickAt({gridTool.editorOrigin.x + 3 * cellStep, gridTool.editorOrigin.y + 2 * cellStep});
    ASSERT_EQ(gridTool.grids.cells[3][2], 1);
    const ofPixels painted = pictureParked();
    clickAt(modeButton(0));
    const ofPixels rebuilt = pictureParked();

    const int canvasLeft = int(getToolPanel().panelWidth + 2 * getToolPanel().margin);
    EXPECT_GT(largestDifferenceBetween(unpainted, painted, canvasLeft, W), 100) << "the painted cell's tiles light up";
    EXPECT_LE(largestDifferenceBetween(painted, rebuilt, canvasLeft, W), 2)
        << "the tower as the Tower button builds it";
    if (HasFailure()) savePicture(std::string("studio_grid_entry_") + GetParam().name + ".png");
    EXPECT_EQ(kit::harness::glErrorCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Routes, StudioGridEntry, ::testing::ValuesIn(gridEntries),
                         [](const ::testing::TestParamInfo<GridEntry>& info) { return std::string(info.param.name); });

}  // namespace
