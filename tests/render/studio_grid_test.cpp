// The grid tool in a real window: its default grid and dome repeats at every window width, a
// painted cell shown by every repeat of the rendered tower and dome, and each mode's export read
// back by another program.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/ImageBank.h"
#include "core/InputState.h"
#include "render/kit_gfx_support.h"
#include "render/studio_support.h"
#include "studio/DesignExport.h"
#include "studio/GridTool.h"
#include "studio/ToolPanel.h"

namespace {

namespace fs = std::filesystem;
using studiotest::linesStartingWith;
using studiotest::readFile;
using studiotest::runProgram;

constexpr int windowW = 320, windowH = 180;

void startStudioKit() {
    studiotest::startStudioKit(windowW, windowH);
    InputState& in = getInputState();
    in.mouseX = in.mouseY = 1;
    in.mouseXInt = in.mouseYInt = 1;
    in.leftDown = in.rightDown = false;
}

void setUpGridTool() {
    getToolPanel().setup();
    gridTool.setup();
    gridTool.templatesLoaded = true;  // no pattern file here
}

// The result buffer's pixels that differ from another picture's in any channel, alpha included.
int pixelsUnlike(const ofPixels& other) {
    ofPixels pixels;
    gridTool.result.readToPixels(pixels);
    int n = 0;
    for (int y = 0; y < int(pixels.getHeight()); ++y)
        for (int x = 0; x < int(pixels.getWidth()); ++x) {
            const ofColor p = pixels.getColor(x, y), q = other.getColor(x, y);
            n += p.r != q.r || p.g != q.g || p.b != q.b || p.a != q.a ? 1 : 0;
        }
    return n;
}

// Cells painted and cleared under a view that stands recolour only their tiles over the last
// pass's picture: the buffer then holds, to the last bit, what a whole pass paints. So for a
// tower and for a dome from above; a dome from below, whose foot ring lies over it, is painted
// whole again.
TEST(StudioGridTool, CellsPaintedUnderAStandingViewLeaveTheBufferAsAWholePassPaintsIt) {
    startStudioKit();
    getImageBank().load();
    setUpGridTool();
    struct Case {
        const char* name;
        GridMode mode;
        float tilt;
    };
    const Case cases[] = {{"a tower", GridMode::Tower, -60}, {"a dome from above", GridMode::Dome, -50},
                          {"a dome from just below its foot", GridMode::Dome, 110}};
    struct Paint {
        int x, y, value;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gridTool.grids.clear();
        gridTool.mode = c.mode;
        gridTool.tilt = c.tilt;
        gridTool.spin = 20;
        gridTool.builtSliderValues[0] = -1;
        studiotest::toolFrame(gridTool);  // builds the mesh
        testsupport::runFrame([] { gridTool.render(); });
        for (Paint p : {Paint{1, 2, 1}, Paint{3, 0, 1}, Paint{1, 2, 0}}) {
            SCOPED_TRACE(std::to_string(p.x) + ", " + std::to_string(p.y));
            gridTool.grids.cells[p.x][p.y] = p.value;
            testsupport::runFrame([] { gridTool.render(); });
            ofPixels recoloured;
            gridTool.result.readToPixels(recoloured);
            gridTool.layout();  // a fresh buffer, painted whole by the next pass
            testsupport::runFrame([] { gridTool.render(); });
            EXPECT_EQ(pixelsUnlike(recoloured), 0);
        }
    }
}

TEST(StudioGridTool, TheDefaultGridAndDomeRepeatsAreTheSameAtEveryWidth) {
    startStudioKit();
    setUpGridTool();
    for (int w : {640, 701, 777, 853, 1024, 1111, 1280, 1366, 1440, 1600, 1777, 1920, 2048, 2560, 3000, 3439, 3840}) {
        SCOPED_TRACE(w);
        kit::harness::inject(kit::Event::size(w, 360));
        kit::harness::step(1);
        ASSERT_EQ(ofGetWidth(), w);
        gridTool.layout();  // as a resize lays the tool out, its handles placed anew
        for (int frame = 0; frame < 2; ++frame) {
            gridTool.mode = GridMode::Tower;
            gridTool.updateDesign();
            EXPECT_EQ(gridTool.gridWidth, 8) << "20 x 0.4";
            gridTool.mode = GridMode::Dome;
            gridTool.updateDesign();
            EXPECT_EQ(gridTool.repeatCount, 3) << "10 x 0.3";
        }
        EXPECT_FLOAT_EQ(gridTool.sizeValue, GridTool::defaultSize) << "a window change keeps the design";
    }
}

bool showsSetCell(const ofColor& c) { return c.a > 200 && c.b > 180 && c.g > 160 && c.r > 50 && c.r < 150; }

int setPixels() {
    ofPixels pixels;
    gridTool.result.readToPixels(pixels);
    int n = 0;
    for (int y = 0; y < int(pixels.getHeight()); ++y)
        for (int x = 0; x < int(pixels.getWidth()); ++x) n += showsSetCell(pixels.getColor(x, y)) ? 1 : 0;
    return n;
}

// The pixels a painted cell turns to the set colour, with the view spun by `spin`.
int paintedPixelsAt(float spin, int cellX, int cellY) {
    gridTool.spin = spin;
    gridTool.grids.cells[cellX][cellY] = 0;
    testsupport::runFrame([] { gridTool.render(); });
    const int before = setPixels();
    gridTool.grids.cells[cellX][cellY] = 1;
    testsupport::runFrame([] { gridTool.render(); });
    return setPixels() - before;
}

TEST(StudioGridTool, APaintedCellShowsInEveryRepeatOfTheTowerAndTheDome) {
    startStudioKit();
    getImageBank().load();
    setUpGridTool();
    struct Case { GridMode mode; float repeatValue; int repeats; };
    for (Case c : {Case{GridMode::Tower, 0.3f, 10}, Case{GridMode::Dome, 0.5f, 5}}) {
        SCOPED_TRACE(int(c.mode));
        gridTool.grids.clear();
        gridTool.mode = c.mode;
        gridTool.sizeValue = 0.1f;  // a 2 x 2 grid
        gridTool.repeatValue = c.repeatValue;
        gridTool.updateDesign();
        ASSERT_EQ(gridTool.repeatCount, c.repeats);
        studiotest::toolFrame(gridTool);  // builds the mesh
        const int triangles = gridTool.mesh.triangleCount();
        // Each turn by one repeat brings the next repeat to the front: it shows the cell alike.
        std::vector<int> painted;
        for (int k = 0; k < c.repeats; ++k) painted.push_back(paintedPixelsAt(float(k) * 360 / float(c.repeats), 1, 0));
        EXPECT_EQ(gridTool.mesh.triangleCount(), triangles) << "painting does not rebuild";
        for (int k = 0; k < c.repeats; ++k) {
            EXPECT_GT(painted[size_t(k)], 30) << k;
            EXPECT_NEAR(painted[size_t(k)], painted[0], painted[0] / 10 + 2) << "repeat " << k;
        }
    }
}

TEST(StudioGridTool, TheTowerAndTheDomeAreSavedAsTexturedModelsAndTheKuficAsAPicture) {
    startStudioKit();
    getImageBank().load();
    setUpGridTool();
    const std::string folder = testsupport::makeScratchFolder("studio-grid");
    struct Case { const char* name; GridMode mode; bool model; };
    for (Case c : {Case{"tower", GridMode::Tower, true}, Case{"dome", GridMode::Dome, true},
                   Case{"kufic", GridMode::Kufic, false}}) {
        SCOPED_TRACE(c.name);
        gridTool.mode = c.mode;
        gridTool.grids.cells[2][3] = 1;
        gridTool.grids.kuficCells[0][1] = 1;
        studiotest::toolFrame(gridTool);
        testsupport::runFrame([] { gridTool.render(); });
        const ExportPaths paths{folder + "/" + c.name, c.name};
        EXPECT_TRUE(exportDesignTo(gridTool, paths));

        kitgfx::DecodedPng png;
        ASSERT_TRUE(kitgfx::readPng(paths.picture(), png));
        EXPECT_EQ(png.width, windowW);
        EXPECT_EQ(png.height, windowH);
        EXPECT_EQ(png.at(0, 0).a, 0) << "a transparent background";
        EXPECT_GT(png.at(windowW / 2, windowH / 2).a, 0) << "the design in the middle";
        EXPECT_FALSE(fs::exists(paths.drawingFolder())) << "the grid tool draws no vector file";
        EXPECT_EQ(fs::exists(paths.modelFolder()), c.model);
        if (!c.model) continue;

        const std::string models = paths.modelFolder() + "/";
        EXPECT_EQ(readFile(models + "mat.mtl"), materialText);
        kitgfx::DecodedPng tile;
        ASSERT_TRUE(kitgfx::readPng(models + "tile001.png", tile));
        EXPECT_EQ(tile.width, 512) << "the export texture, saved beside the model";
        const std::string obj = readFile(paths.model());
        EXPECT_EQ(linesStartingWith(obj, "v "), gridTool.mesh.pointCount);
        EXPECT_EQ(linesStartingWith(obj, "vn "), gridTool.mesh.pointCount);
        EXPECT_EQ(linesStartingWith(obj, "f "), gridTool.mesh.triangleCount());
        const std::string log = folder + "/" + c.name + ".log";
        ASSERT_EQ(runProgram({"assimp", "info", paths.model()}, log), 0) << readFile(log);
        const std::string info = readFile(log);
        EXPECT_NE(info.find("Faces:              " + std::to_string(gridTool.mesh.triangleCount()) + "\n"),
                  std::string::npos) << info;
        EXPECT_NE(info.find("Named Materials:\n    't' (prop)"), std::string::npos) << "the material found\n" << info;
        EXPECT_NE(info.find("| Diffuse]"), std::string::npos) << "with a diffuse texture\n" << info;
        EXPECT_NE(info.find("Texture Refs:\n    'tile001.png'"), std::string::npos) << info;
    }
}

TEST(StudioGridTool, TheStampPaintsItsPatternAndTheConnectorLayerPaintsFreely) {
    startStudioKit();
    setUpGridTool();
    gridTool.sizeValue = 0.5f;  // 10 x 10
    studiotest::toolFrame(gridTool);
    ASSERT_EQ(gridTool.gridWidth, 10);
    InputState& in = getInputState();
    auto paintAt = [&](int x, int y) {
        const float e = gridTool.cellHalfSize;
        // A little before the cell's centre, so that no rounding puts the stamp a cell off.
        in.mouseX = gridTool.editorOrigin.x + 2 * e * float(x) - 0.5f * e;
        in.mouseY = gridTool.editorOrigin.y + 2 * e * float(y) - 0.5f * e;
        in.leftDown = true;
        studiotest::toolFrame(gridTool);
        in.leftDown = false;
    };
    auto painted = [] {
        std::vector<std::pair<int, int>> cells;
        for (int x = 0; x < gridCellCapacity; ++x)
            for (int y = 0; y < gridCellCapacity; ++y)
                if (gridTool.grids.cells[x][y]) cells.push_back({x, y});
        return cells;
    };
    // The single-cell stamp's cell lies on the cell under the mouse; an L of three from cell 5 on.
    gridTool.templates[singleCellSlot].cells[5][5] = 1;  // as the pattern reader leaves it
    gridTool.templateIndex = singleCellSlot;
    paintAt(3, 4);
    EXPECT_EQ(painted(), (std::vector<std::pair<int, int>>{{3, 4}}));
    EXPECT_TRUE(gridTool.stampHover);
    gridTool.grids.clear();
    GridTemplate& l = gridTool.templates[0];
    l.cells[5][5] = l.cells[6][5] = l.cells[5][6] = 1;
    l.cells[10][10] = 1;  // beyond the grid's edge from (8, 8): covers nothing
    gridTool.templateIndex = 0;
    paintAt(8, 8);
    EXPECT_EQ(painted(), (std::vector<std::pair<int, int>>{{8, 8}, {8, 9}, {9, 8}}));
    gridTool.grids.clear();
    // The Kufic connector layer's choice, still in force in Tower mode, is no stamp.
    gridTool.templateIndex = connectorLayer;
    paintAt(6, 2);
    EXPECT_EQ(painted(), (std::vector<std::pair<int, int>>{{6, 2}}));
    EXPECT_FALSE(gridTool.stampHover);
}

}  // namespace
