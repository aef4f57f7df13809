// The pause menu's rows of the scene benchmarks.
#include <vector>

#include "app/Scene.h"
#include "bench/bench_kit.h"
#include "bench/bench_scenes.h"
#include "core/PauseMenu.h"
#include "kit/harness.h"

namespace bench {
namespace {

constexpr int glfwEscape = 256;
constexpr int openingFramesAtMost = 60;  // the menu fades in within about 20

// Escape tapped, then the frames until the menu stands opaque over the level.
bool openPauseMenu() {
    kit::harness::inject(kit::Event::keyDown(glfwEscape));
    stepFrame();
    kit::harness::inject(kit::Event::keyUp(glfwEscape));
    for (int i = 0; i < openingFramesAtMost && !getPauseMenu().visible; ++i) stepFrame();
    return getPauseMenu().visible;
}

}  // namespace

void addPauseRuns(std::vector<SceneRun>& runs) {
    // Over chapter 1's first level during its demonstration: the level stands still under the
    // menu, and the pointer rests where the benchmark leaves it, over Resume.
    runs.push_back({"pause/rest", Scene::Play1, 1, 0, 0, 0, settleFrames, 120, openPauseMenu});
}

}  // namespace bench
