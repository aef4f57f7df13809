// Frame cost of every built scene, one benchmark per row of the table below, each measured on
// the same window as BM_EmptyFrame and reported with its ratio to empty frames timed between
// its own. A chapter adds its scenes as rows.
//
// Columns: Time is the wall time of a frame, rasterising included; CPU is the game's own
// thread; the counters give the empty frame, the ratio to it, and the whole process's CPU per
// frame (the rasteriser threads included) with its ratio to the empty frame's.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <string>
#include <vector>

#include "app/Scene.h"
#include "app/game.h"
#include "bench/bench_kit.h"
#include "core/Chapters.h"
#include "kit/harness.h"

namespace bench {
namespace {

// A scene's run: entered directly (frame 1 is the first after the entry), an optional press of
// the left button held for a few frames, and the frames measured.
struct SceneRun {
    std::string name;
    int scene;
    int level;
    int pressFrame;  // 0: no press
    int pressX, pressY;
    int firstFrame;  // the measured frames are firstFrame .. firstFrame + frames - 1
    int frames;
};

constexpr int pressHeld = 3;     // frames, as the replay scripts hold it
constexpr int settleFrames = 5;  // fades and first-frame set-ups stay out of the figure
constexpr int cursorX = 671, cursorY = 313;

SceneRun still(const std::string& name, int scene) { return {name, scene, 0, 0, 0, 0, settleFrames, 120}; }

// The title's menu once its opening is over and the doors have slid off the window.
constexpr int titleMenuFrame = 840;

// A level of chapters 3 to 5 with its mechanism running and no pick made.
void untouchedLevels(std::vector<SceneRun>& runs, int chapter, int scene, int levels) {
    for (int level = 1; level <= levels; ++level)
        runs.push_back({"chapter" + std::to_string(chapter) + "/level" + std::to_string(level), scene, level, 0, 0, 0,
                        settleFrames, 60});
}

// A chapter-1 level waits for a press once its demonstration has run; the press at the answer
// point runs the mechanism again as long while the pen draws. The press frames and points are
// those of the level's replay script (tests/scripts), counted from the entry.
void chapter1Level(std::vector<SceneRun>& runs, int level, int pressFrame, int x, int y) {
    const std::string name = "chapter1/level" + std::to_string(level);
    const int runFrames = pressFrame - 2 * settleFrames;
    runs.push_back({name + "/demonstration", Scene::Play1, level, 0, 0, 0, settleFrames, runFrames});
    runs.push_back({name + "/trace", Scene::Play1, level, pressFrame, x, y, pressFrame + settleFrames, runFrames});
}

std::vector<SceneRun> sceneTable() {
    std::vector<SceneRun> runs = {
        still("title", Scene::Title),
        {"title/menu", Scene::Title, 0, 0, 0, 0, titleMenuFrame, 120},
        still("hub", Scene::Hub),
        still("select1", Scene::Select1),
        still("select2", Scene::Select2),
        still("select3", Scene::Select3),
        still("select4", Scene::Select4),
        still("select5", Scene::Select5),
        still("select6", Scene::Select6),
    };
    chapter1Level(runs, 1, 220, 505, 461);
    chapter1Level(runs, 2, 250, 679, 603);
    chapter1Level(runs, 3, 250, 127, 552);
    chapter1Level(runs, 4, 370, 752, 380);
    chapter1Level(runs, 5, 250, 490, 378);
    chapter1Level(runs, 6, 310, 394, 608);
    chapter1Level(runs, 7, 250, 322, 526);
    chapter1Level(runs, 8, 310, 429, 378);
    untouchedLevels(runs, 3, Scene::Play3, chapterLevelCounts[3]);
    untouchedLevels(runs, 4, Scene::Play4, chapterLevelCounts[4]);
    untouchedLevels(runs, 5, Scene::Play5, chapterLevelCounts[5]);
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
    if (run.pressFrame == 0) return;
    if (frame == run.pressFrame) kit::harness::inject(kit::Event::press(OF_MOUSE_BUTTON_LEFT, run.pressX, run.pressY));
    if (frame == run.pressFrame + pressHeld)
        kit::harness::inject(kit::Event::release(OF_MOUSE_BUTTON_LEFT, run.pressX, run.pressY));
}

// Times of one frame: wall and the whole process's CPU (the rasteriser threads included).
struct FrameCost {
    double wall = 0, cpu = 0;
};

FrameCost timedFrame() {
    const double wall = now(), cpu = processCpuSeconds();
    stepFrame();
    return {now() - wall, processCpuSeconds() - cpu};
}

void runScene(benchmark::State& state, const SceneRun& run) {
    runGame(true);
    kit::harness::inject(kit::Event::move(cursorX, cursorY));
    enterSceneForTest(run.scene, run.level);
    int frame = 1;
    for (; frame < run.firstFrame; ++frame) {
        inputAt(run, frame);
        stepFrame();
    }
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
    const double frames = double(state.iterations());
    state.counters["empty_ms"] = empty.wall / frames * 1e3;
    state.counters["x_empty"] = scene.wall / empty.wall;
    state.counters["process_cpu_ms"] = scene.cpu / frames * 1e3;
    state.counters["x_empty_cpu"] = scene.cpu / empty.cpu;
    if (currentScene() != run.scene) state.SkipWithError("the scene ended before its measured frames did");
}

}  // namespace

void registerSceneBenchmarks() {
    for (const SceneRun& run : sceneTable()) {
        benchmark::RegisterBenchmark(("BM_Scene/" + run.name).c_str(),
                                     [run](benchmark::State& state) { runScene(state, run); })
            ->Iterations(run.frames)
            ->Unit(benchmark::kMillisecond);
    }
}

}  // namespace bench
