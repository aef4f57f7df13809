// The studio's rows of the scene benchmarks: the tools menu during its intro and at rest, and
// every tool with a typical design, at rest and while something moves or is drawn (a view
// turned, a slider pulled, cells painted, a stroke or a point dragged).
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/Scene.h"
#include "bench/bench_kit.h"
#include "bench/bench_scenes.h"
#include "core/Chapters.h"
#include "core/Progress.h"
#include "kit/harness.h"
#include "studio/ArcTool.h"
#include "studio/ArmChainTool.h"
#include "studio/GridTool.h"
#include "studio/PolylineTool.h"
#include "studio/RepeatTool.h"
#include "studio/ThreeArmTool.h"
#include "studio/ToolPanel.h"
#include "studio/ToolsMenu.h"

namespace bench {
namespace {

constexpr int measuredFrames = 60;
constexpr int pressFrame = 2;  // a drag's press, from the entry; its moves follow every frame
constexpr int lastFrame = settleFrames + measuredFrames - 1;  // and its release, so no row leaves it held
constexpr int introFrameLimit = 600;  // the tools menu's intro runs out well within these
constexpr int ringSettleFrameLimit = 600;  // a ring's copies settle on their count well within these

int pixel(float v) { return int(std::lround(v)); }

void moveTo(ofVec2f p) { kit::harness::inject(kit::Event::move(pixel(p.x), pixel(p.y))); }

// A drag that starts at `from` at the press and goes where `at(frame)` says in every frame after,
// up to its release at `releaseFrame`.
std::function<void(int)> drag(std::function<ofVec2f()> from, std::function<ofVec2f(int)> at, int releaseFrame = lastFrame) {
    return [from, at, releaseFrame](int frame) {
        if (frame == pressFrame) {
            const ofVec2f p = from();
            kit::harness::inject(kit::Event::press(OF_MOUSE_BUTTON_LEFT, pixel(p.x), pixel(p.y)));
        } else if (frame == releaseFrame) {
            const ofVec2f p = at(frame);
            kit::harness::inject(kit::Event::release(OF_MOUSE_BUTTON_LEFT, pixel(p.x), pixel(p.y)));
        } else if (frame > pressFrame && frame < releaseFrame) {
            moveTo(at(frame));
        }
    };
}

// Back and forth between 0 and 1, once every two seconds.
float sway(int frame) { return std::fabs(float((frame % 120) - 60) / 60); }

// A slider's handle pulled to and fro over the middle of its track.
std::function<void(int)> pullHandle(MultiHandleSlider& slider, int handle, int releaseFrame = lastFrame) {
    MultiHandleSlider* s = &slider;
    return drag([s, handle] { return ofVec2f(s->handles[handle].x, s->y); },
                [s](int frame) {
                    const float t = 0.2f + 0.6f * sway(frame);
                    return ofVec2f((1 - t) * s->trackLeft + t * s->trackRight, s->y);
                },
                releaseFrame);
}

constexpr int pulledFrames = 40;  // a pull's frames before a row at rest, its release the last

// A handle pulled through the lead's own frames and let go: the design the row's frames show at
// rest, once the pass drawn straight onto the window has given way to the buffer painted once.
void pulledAndLetGo(MultiHandleSlider& slider, int handle) {
    const std::function<void(int)> pull = pullHandle(slider, handle, pulledFrames);
    for (int frame = 1; frame <= pulledFrames; ++frame) {
        pull(frame);
        stepFrame();
    }
}

// A drag on the canvas, right of the panel, turning the view by a pixel a frame.
std::function<void(int)> turnView() {
    const auto start = [] { return getToolPanel().canvasCentre; };
    return drag(start, [start](int frame) { return start() + ofVec2f(float(frame - pressFrame), 0.5f * float(frame - pressFrame)); });
}

SceneRun toolRow(const std::string& name, int scene, std::function<void()> design, std::function<void(int)> input = nullptr) {
    SceneRun run{"studio/" + name, scene, 0, 0, 0, 0, settleFrames, measuredFrames, {}};
    run.lead = [design] {
        design();
        return true;
    };
    run.input = input;
    return run;
}

void allToolsOpen() {
    Progress& progress = getProgress();
    progress.stage = chapterCount;
    for (int chapter = 1; chapter <= chapterCount; ++chapter)
        for (int level = 0; level <= progress.levelCount[chapter]; ++level) progress.levels[chapter][level] = LevelState::Solved;
}

// ---- the designs -------------------------------------------------------------------------

// Every tool starts from its reset design, then takes the row's own.
template <class T>
void fresh(T& tool) {
    tool.setup();
}

void gridCells() {
    fresh(gridTool);
    for (int x = 0; x < gridCellCapacity; ++x)
        for (int y = 0; y < gridCellCapacity; ++y) gridTool.grids.cells[x][y] = (x * y + x) % 3 == 0;
}

void gridMode(GridMode mode) {
    gridCells();
    gridTool.mode = mode;
    gridTool.builtSliderValues[0] = gridTool.builtSliderValues[1] = -1;  // rebuilt at the next draw
    // The mode's grid and mesh are made in these frames; a Kufic grid starts clear.
    for (int i = 0; i < 2; ++i) stepFrame();
    if (mode != GridMode::Kufic) return;
    const int N = gridTool.gridWidth;
    for (int x = 0; x < N; ++x)
        for (int y = 0; y < N; ++y) {
            if ((x + 2 * y) % 5 < 2) gridTool.grids.paintKuficCell(x, y, N, 1);
            if ((x * y) % 4 == 1) gridTool.grids.paintVerticalLink(x, y, N, 1);
            if ((x + y) % 4 == 2) gridTool.grids.paintHorizontalLink(x, y, N, 1);
        }
}

// A flower of quarter arcs about the middle dot and two strokes near the edge.
void arcStrokes(ArcMode mode) {
    fresh(arcTool);
    const float strokes[][4] = {{4, 4, 8, 4}, {4, 4, 4, 0}, {0, 4, 4, 4}, {4, 8, 4, 4}, {1, 1, 3, 2}, {7, 6, 6, 8}};
    for (const auto& s : strokes) arcTool.strokes.push_back(ArcStroke{ofVec2f(s[0], s[1]), ofVec2f(s[2], s[3])});
    arcTool.mode = mode;
}

void polylinePoints(PolylineMode mode) {
    fresh(polylineTool);
    const float zigzag[PolylineTool::pointCount][2] = {{0, 0}, {1, 1},   {2, 0.5f}, {3, 2}, {4, 1},
                                                       {5, 2.5f}, {6, 1}, {7, 3}, {8, 2}, {9, 3.5f}};
    for (int i = 0; i < PolylineTool::pointCount; ++i) polylineTool.points[size_t(i)] = ofVec2f(zigzag[i][0], zigzag[i][1]);
    polylineTool.mode = mode;
}

void repeatMode(RepeatMode mode) {
    fresh(repeatTool);
    repeatTool.mode = mode;
}

}  // namespace

void addStudioRuns(std::vector<SceneRun>& runs) {
    // The menu's intro: the title fading out over the buttons.
    SceneRun intro{"studio/menu/intro", Scene::ToolsMenu, 0, 0, 0, 0, settleFrames, 120, {}};
    intro.beforeEntry = allToolsOpen;
    intro.lead = [] {
        toolsMenu.fadeDelay = ToolsMenu::introDelayStart;
        toolsMenu.fadeAlpha = 0;
        return true;
    };
    runs.push_back(intro);
    SceneRun menu{"studio/menu", Scene::ToolsMenu, 0, 0, 0, 0, settleFrames, 120, {}};
    menu.beforeEntry = allToolsOpen;
    menu.lead = [] {
        toolsMenu.fadeDelay = 0;
        toolsMenu.fadeAlpha = 255;
        return true;
    };
    runs.push_back(menu);
    // The menu once its own intro has run out, with nothing moving and no input.
    SceneRun menuRest{"studio/menu/rest", Scene::ToolsMenu, 0, 0, 0, 0, settleFrames, 120, {}};
    menuRest.beforeEntry = allToolsOpen;
    menuRest.lead = [] {
        toolsMenu.fadeDelay = ToolsMenu::introDelayStart;
        toolsMenu.fadeAlpha = 0;
        for (int frame = 0; frame < introFrameLimit; ++frame) {
            if (toolsMenu.fadeDelay == 0 && toolsMenu.fadeAlpha == 255) return true;
            stepFrame();
        }
        return false;
    };
    runs.push_back(menuRest);

    runs.push_back(toolRow("grid/tower", Scene::Tool1, [] { gridMode(GridMode::Tower); }));
    runs.push_back(toolRow("grid/dome", Scene::Tool1, [] { gridMode(GridMode::Dome); }));
    runs.push_back(toolRow("grid/kufic", Scene::Tool1, [] { gridMode(GridMode::Kufic); }));
    // Cells painted one after another across the editor.
    runs.push_back(toolRow("grid/paint", Scene::Tool1, [] { gridMode(GridMode::Tower); },
                           drag([] { return gridTool.editorOrigin; },
                                [](int frame) {
                                    const int n = gridTool.gridWidth, k = frame % (n * n);
                                    return gridTool.editorOrigin +
                                           ofVec2f(float(k % n), float(k / n)) * (2 * gridTool.cellHalfSize);
                                })));
    runs.push_back(toolRow("grid/turn", Scene::Tool1, [] { gridMode(GridMode::Dome); }, turnView()));

    runs.push_back(toolRow("arc/flat", Scene::Tool2, [] { arcStrokes(ArcMode::Flat); }));
    runs.push_back(toolRow("arc/raised", Scene::Tool2, [] { arcStrokes(ArcMode::Raised); }));
    runs.push_back(toolRow("arc/turn", Scene::Tool2, [] { arcStrokes(ArcMode::Raised); }, turnView()));
    // A new stroke from a dot, its end following the mouse round the editor.
    runs.push_back(toolRow("arc/draw", Scene::Tool2, [] { arcStrokes(ArcMode::Flat); },
                           drag([] { return arcTool.dotPixel(ofVec2f(2, 6)); },
                                [](int frame) {
                                    const float a = float(frame) * 0.05f;
                                    return arcTool.dotPixel(ofVec2f(4 + 3 * std::cos(a), 4 + 3 * std::sin(a)));
                                })));

    runs.push_back(toolRow("polyline/flat", Scene::Tool3, [] { polylinePoints(PolylineMode::Flat); }));
    runs.push_back(toolRow("polyline/raised", Scene::Tool3, [] { polylinePoints(PolylineMode::Raised); }));
    runs.push_back(toolRow("polyline/turn", Scene::Tool3, [] { polylinePoints(PolylineMode::Raised); }, turnView()));
    // Point 3 dragged round a small circle in the editor.
    const auto pointAt = [](float a) {
        const float unit = polylineTool.pointUnit();
        return polylineTool.editorOrigin + (ofVec2f(3, 2) + ofVec2f(std::cos(a), std::sin(a)) - ofVec2f(1, 0)) * unit;
    };
    runs.push_back(toolRow("polyline/drag", Scene::Tool3, [] { polylinePoints(PolylineMode::Flat); },
                           drag([pointAt] { return pointAt(0); }, [pointAt](int frame) { return pointAt(float(frame) * 0.05f); })));

    runs.push_back(toolRow("threearm", Scene::Tool4, [] { fresh(threeArmTool); }));
    runs.push_back(toolRow("threearm/slider", Scene::Tool4, [] { fresh(threeArmTool); },
                           pullHandle(threeArmTool.lengthSlider, 0)));

    runs.push_back(toolRow("repeat/grid", Scene::Tool5, [] { repeatMode(RepeatMode::Grid); }));
    runs.push_back(toolRow("repeat/ring", Scene::Tool5, [] { repeatMode(RepeatMode::Rotation); }));
    runs.push_back(toolRow("repeat/slider", Scene::Tool5, [] { repeatMode(RepeatMode::Grid); },
                           pullHandle(repeatTool.lengthSlider, 0)));

    runs.push_back(toolRow("armchain", Scene::Tool6, [] { fresh(armChainTool); }));
    runs.push_back(toolRow("armchain/slider", Scene::Tool6, [] { fresh(armChainTool); },
                           pullHandle(armChainTool.lengthBank, 1)));

    // Each tool with the design it starts with, nothing animating and no input.
    runs.push_back(toolRow("grid/rest", Scene::Tool1, [] { fresh(gridTool); }));
    runs.push_back(toolRow("arc/rest", Scene::Tool2, [] { fresh(arcTool); }));
    runs.push_back(toolRow("polyline/rest", Scene::Tool3, [] { fresh(polylineTool); }));
    runs.push_back(toolRow("threearm/rest", Scene::Tool4, [] { fresh(threeArmTool); }));
    runs.push_back(toolRow("repeat/rest", Scene::Tool5, [] { fresh(repeatTool); }));
    runs.push_back(toolRow("armchain/rest", Scene::Tool6, [] { fresh(armChainTool); }));

    // A slider pulled and let go, and the ring once its copies have settled on their count: the
    // design at rest after it moved, with no input.
    runs.push_back(toolRow("threearm/slider/rest", Scene::Tool4, [] {
        fresh(threeArmTool);
        pulledAndLetGo(threeArmTool.lengthSlider, 0);
    }));
    runs.push_back(toolRow("repeat/slider/rest", Scene::Tool5, [] {
        repeatMode(RepeatMode::Grid);
        pulledAndLetGo(repeatTool.lengthSlider, 0);
    }));
    runs.push_back(toolRow("armchain/slider/rest", Scene::Tool6, [] {
        fresh(armChainTool);
        pulledAndLetGo(armChainTool.lengthBank, 1);
    }));
    SceneRun ringRest = toolRow("repeat/ring/rest", Scene::Tool5, [] {});
    ringRest.lead = [] {
        repeatMode(RepeatMode::Rotation);
        for (int frame = 0; frame < ringSettleFrameLimit; ++frame) {
            if (repeatTool.copyCount == float(repeatTool.copyTarget())) return true;
            stepFrame();
        }
        return false;
    };
    runs.push_back(ringRest);
}

}  // namespace bench
