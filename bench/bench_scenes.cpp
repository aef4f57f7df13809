// Frame cost of every built scene, one benchmark per row of the table below, each measured on
// the same window as BM_EmptyFrame and reported with its ratio to empty frames timed between
// its own. A chapter adds its scenes as rows.
//
// Columns: Time is the wall time of a frame, rasterising included; CPU is the game's own
// thread; the counters give the empty frame, the ratio to it, and the whole process's CPU per
// frame (the rasteriser threads included) with its ratio to the empty frame's.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/Scene.h"
#include "app/game.h"
#include "bench/bench_kit.h"
#include "bench/bench_scenes.h"
#include "core/Chapters.h"
#include "core/Progress.h"
#include "kit/harness.h"
#include "kit/image.h"
#include "screens/SelectScreens.h"

namespace bench {
namespace {

constexpr int pressHeld = 3;     // frames, as the replay scripts hold it
constexpr int cursorX = 671, cursorY = 313;

SceneRun still(const std::string& name, int scene) { return {name, scene, 0, 0, 0, 0, settleFrames, 120, {}}; }

void everyChapterDone() {
    Progress& progress = getProgress();
    progress.stage = Progress::completedStage;
    for (int chapter = 1; chapter <= chapterCount; ++chapter)
        for (int level = 1; level <= chapterLevelCounts[chapter]; ++level)
            progress.levels[chapter][level] = LevelState::Solved;
}

// The title's menu once its opening is over and the doors have slid off the window.
constexpr int titleMenuFrame = 840;

std::vector<SceneRun> sceneTable() {
    std::vector<SceneRun> runs = {
        still("title", Scene::Title),
        {"title/menu", Scene::Title, 0, 0, 0, 0, titleMenuFrame, 120, {}},
    };
    addHubRuns(runs);
    const SceneRun selectRows[] = {
        still("select1", Scene::Select1),
        still("select2", Scene::Select2),
        still("select3", Scene::Select3),
        still("select4", Scene::Select4),
        still("select5", Scene::Select5),
        still("select6", Scene::Select6),
    };
    runs.insert(runs.end(), std::begin(selectRows), std::end(selectRows));
    // Each select screen with its chapter done and the game past it, set up from that progress as
    // a start-up with that save sets it up: the ornaments stand fully open from the entry on, and
    // only the figure, the picture's glint and the buttons' shimmer move. Entered as it stood
    // instead, with its ornaments at their start, the screen plays its completion: the ornaments
    // open through the measured frames.
    for (int chapter = 1; chapter <= chapterCount; ++chapter) {
        const std::string name = "select" + std::to_string(chapter);
        auto setUpAgain = [chapter] { selectScreenOf(chapter).setup(); };
        SceneRun rest = still(name + "/rest", selectSceneOf[chapter]);
        rest.beforeEntry = [setUpAgain] {
            everyChapterDone();
            setUpAgain();
        };
        rest.afterRow = setUpAgain;
        SceneRun opening = still(name + "/opening", selectSceneOf[chapter]);
        opening.beforeEntry = everyChapterDone;
        opening.afterRow = setUpAgain;
        runs.push_back(rest);
        runs.push_back(opening);
    }
    addChapterRuns(runs);
    addStudioRuns(runs);
    addPauseRuns(runs);
    return runs;
}

double processCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void inputAt(const SceneRun& run, int frame) {
    if (run.input) run.input(frame);
    if (run.pressFrame == 0) return;
    if (frame == run.pressFrame) kit::harness::inject(kit::Event::press(OF_MOUSE_BUTTON_LEFT, run.pressX, run.pressY));
    if (frame == run.pressFrame + pressHeld)
        kit::harness::inject(kit::Event::release(OF_MOUSE_BUTTON_LEFT, run.pressX, run.pressY));
}

// Times of one frame: wall and the whole process's CPU (the rasteriser threads included).
struct FrameCost {
    double wall = 0, cpu = 0;
};

// With LOCUS_BENCH_PICTURES naming a folder, each row leaves the pictures of the frames just
// before and at the end of its measured ones there, for comparing a change's pictures with the
// ones before it.
void savePicture(const SceneRun& run, const char* when) {
    const char* folder = std::getenv("LOCUS_BENCH_PICTURES");
    if (!folder || !*folder) return;
    std::string name = run.name;
    std::replace(name.begin(), name.end(), '/', '_');
    ofPixels pixels;
    ofImage image;
    if (!kit::harness::grabWindow(pixels)) return;
    image.setFromPixels(pixels);
    image.saveImage(std::string(folder) + "/" + name + "_" + when + ".png");
}

FrameCost timedFrame() {
    const double wall = now(), cpu = processCpuSeconds();
    stepFrame();
    return {now() - wall, processCpuSeconds() - cpu};
}

void putBack(const SceneRun& run, const Progress& progressBefore) {
    if (run.beforeEntry) getProgress() = progressBefore;
    if (run.afterRow) run.afterRow();
}

// Enters the row's scene from `progressBefore` and plays it up to its first measured frame, the
// frame to come next in `frame`; false, with the benchmark marked, when it never got there.
bool enterRow(benchmark::State& state, const SceneRun& run, const Progress& progressBefore, int& frame) {
    kit::harness::inject(kit::Event::move(cursorX, cursorY));
    if (run.beforeEntry) run.beforeEntry();
    enterSceneForTest(run.scene, run.level);
    if (run.lead && !run.lead()) {
        state.SkipWithError("the scene never reached the frames to measure");
        putBack(run, progressBefore);
        return false;
    }
    for (frame = 1; frame < run.firstFrame; ++frame) {
        inputAt(run, frame);
        stepFrame();
    }
    return true;
}

void runScene(benchmark::State& state, const SceneRun& run) {
    runGame(true);
    // A row that sets its own progress leaves the others' as it found it.
    const Progress progressBefore = getProgress();
    int frame = 1;
    if (!enterRow(state, run, progressBefore, frame)) return;
    savePicture(run, "first");
    // Every scene frame is paired with an empty one right before it, so that the ratio holds
    // however the machine's load drifts during the run; the game stands still meanwhile.
    FrameCost scene, empty;
    for (auto _ : state) {
        state.PauseTiming();
        runGame(false);
        const FrameCost e = timedFrame();
        empty.wall += e.wall;
        empty.cpu += e.cpu;
        runGame(true);
        inputAt(run, frame++);
        state.ResumeTiming();
        const FrameCost f = timedFrame();
        scene.wall += f.wall;
        scene.cpu += f.cpu;
    }
    savePicture(run, "last");
    const double frames = double(state.iterations());
    state.counters["empty_ms"] = empty.wall / frames * 1e3;
    state.counters["x_empty"] = scene.wall / empty.wall;
    state.counters["process_cpu_ms"] = scene.cpu / frames * 1e3;
    state.counters["x_empty_cpu"] = scene.cpu / empty.cpu;
    if (currentScene() != run.scene) state.SkipWithError("the scene ended before its measured frames did");
    putBack(run, progressBefore);
}

// The sizes a resize switches between: the window the game opens and full screen on the
// desktop it was opened for, as Alt+Enter switches them.
constexpr int fullW = 1920, fullH = 1080;

// From the window system's report of a new size to the end of the first frame drawn at it: the
// game's set-up for the size and its first whole frame there. Each iteration switches size.
void runResize(benchmark::State& state, const SceneRun& run) {
    runGame(true);
    const Progress progressBefore = getProgress();
    int frame = 1;
    if (!enterRow(state, run, progressBefore, frame)) return;
    bool full = false;
    FrameCost first, whole;
    for (auto _ : state) {
        state.PauseTiming();
        full = !full;
        kit::harness::inject(full ? kit::Event::size(fullW, fullH) : kit::Event::size(windowW, windowH));
        inputAt(run, frame++);
        state.ResumeTiming();
        const FrameCost f = timedFrame();
        first.wall += f.wall;
        first.cpu += f.cpu;
        // The floor under it: the next frame, drawn whole as the first at a new size is.
        state.PauseTiming();
        kit::harness::drawWholeFrames(true);
        inputAt(run, frame++);
        whole.wall += timedFrame().wall;
        kit::harness::drawWholeFrames(false);
        state.ResumeTiming();
    }
    if (full) {
        kit::harness::inject(kit::Event::size(windowW, windowH));
        stepFrame();
    }
    const double frames = double(state.iterations());
    state.counters["process_cpu_ms"] = first.cpu / frames * 1e3;
    state.counters["whole_frame_ms"] = whole.wall / frames * 1e3;
    putBack(run, progressBefore);
}

// The scenes a player resizes in: one of each kind.
const char* const resizedScenes[] = {"title/menu", "hub/steady", "select1/rest", "chapter1/level1/demonstration",
                                     "chapter3/level1", "studio/menu/rest", "studio/grid/rest", "studio/threearm/rest"};

}  // namespace

void registerSceneBenchmarks() {
    const std::vector<SceneRun> table = sceneTable();
    for (const SceneRun& run : table) {
        benchmark::RegisterBenchmark(("BM_Scene/" + run.name).c_str(),
                                     [run](benchmark::State& state) { runScene(state, run); })
            ->Iterations(run.frames)
            ->Unit(benchmark::kMillisecond);
    }
    for (const char* name : resizedScenes) {
        const auto row = std::find_if(table.begin(), table.end(), [&](const SceneRun& r) { return r.name == name; });
        const bool found = row != table.end();
        benchmark::RegisterBenchmark(("BM_ResizeToFirstFrame/" + std::string(name)).c_str(),
                                     [found, run = found ? *row : SceneRun{}](benchmark::State& state) {
                                         if (found)
                                             runResize(state, run);
                                         else
                                             state.SkipWithError("no scene row of that name");
                                     })
            ->Iterations(10)
            ->Unit(benchmark::kMillisecond);
    }
}

}  // namespace bench
