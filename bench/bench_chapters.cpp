// The chapters' rows of the scene benchmarks: every level with its mechanism running, chapter
// 1's demonstrations and traces and a level of it waiting for its press, and the success sequences the tests wait out (the countdowns,
// the reveals, the prompts, chapter 2's finale and the credits), each reached by a pick at the
// level's answer as the mechanism brings it round.
#include <cmath>
#include <functional>
#include <string>

#include "app/Scene.h"
#include "bench/bench_kit.h"
#include "bench/bench_scenes.h"
#include "chapters/Chapter1Levels.h"
#include "chapters/Chapter1Screen.h"
#include "chapters/Chapter2Finale.h"
#include "chapters/Chapter2Screen.h"
#include "chapters/Chapter3Levels.h"
#include "chapters/Chapter3Screen.h"
#include "chapters/Chapter4Levels.h"
#include "chapters/Chapter4Screen.h"
#include "chapters/Chapter6Screen.h"
#include "core/Chapters.h"
#include "kit/harness.h"

namespace bench {
namespace {

constexpr int measuredFrames = 60;
constexpr double frameTime = 1.0 / 60;  // the harness's default step
constexpr int framesPerSecond = 60;

std::string levelName(int chapter, int level) {
    return "chapter" + std::to_string(chapter) + "/level" + std::to_string(level);
}

// A level with its mechanism running and no pick made.
void untouchedLevels(std::vector<SceneRun>& runs, int chapter) {
    for (int level = 1; level <= chapterLevelCounts[chapter]; ++level)
        runs.push_back({levelName(chapter, level), playSceneOf[chapter], level, 0, 0, 0, settleFrames, measuredFrames, {}});
}

// A chapter-1 level waits for a press once its demonstration has run; the press at the answer
// point runs the mechanism again as long while the pen draws. The press frames and points are
// those of the level's replay script (tests/scripts), counted from the entry.
void chapter1Level(std::vector<SceneRun>& runs, int level, int pressFrame, int x, int y) {
    const std::string name = levelName(1, level);
    const int runFrames = pressFrame - 2 * settleFrames;
    runs.push_back({name + "/demonstration", Scene::Play1, level, 0, 0, 0, settleFrames, runFrames, {}});
    runs.push_back({name + "/trace", Scene::Play1, level, pressFrame, x, y, pressFrame + settleFrames, runFrames, {}});
}

// ---- steps of a lead -----------------------------------------------------------------------

float W() { return float(ofGetWidth()); }
float H() { return float(ofGetHeight()); }
ofVec2f centreOf(const Object& o) { return {o.x, o.y}; }
int pixel(float v) { return int(std::lround(v)); }

bool stepUntil(const std::function<bool()>& condition, double seconds) {
    for (int i = 0; i < int(seconds * framesPerSecond); ++i) {
        if (condition()) return true;
        stepFrame();
    }
    return condition();
}

void press(ofVec2f p) {
    kit::harness::inject(kit::Event::press(OF_MOUSE_BUTTON_LEFT, pixel(p.x), pixel(p.y)));
    stepFrame();
}

void release(ofVec2f p) {
    kit::harness::inject(kit::Event::release(OF_MOUSE_BUTTON_LEFT, pixel(p.x), pixel(p.y)));
    stepFrame();
}

// A press and a release, each at the point the bodies' poses give for its own frame.
void click(const std::function<ofVec2f()>& point) {
    press(point());
    release(point());
}

// A success sequence's phase: the pick, then a wait for the phase.
SceneRun phase(const std::string& name, int scene, int level, const std::function<bool()>& pick,
               const std::function<bool()>& reached, double within) {
    return {name, scene, level, 0, 0, 0, 1, measuredFrames,
            [pick, reached, within] { return pick() && stepUntil(reached, within); }};
}

// ---- chapter 1 -----------------------------------------------------------------------------

// Level 1 once its demonstration has run and its instructions have faded in: it waits for the
// press, the pointer standing where the row left it.
bool chapter1Waiting() {
    return stepUntil(
        [] {
            const Chapter1Run& run = chapter1Screen.run;
            return !run.running && !run.firstRun && chapter1InstructionsAlpha >= 255;
        },
        Chapter1Screen::runDurations[1] + 2);
}

// ---- chapter 2's finale --------------------------------------------------------------------

// A press near the middle disc's top while it is large, in the second quarter of its rhythm.
bool chapter2FinalePick() {
    const Chapter2Run& run = chapter2Screen.run;
    const auto large = [] {
        const float beats = ofGetElapsedTimef() * 0.54f;
        const float within = beats - std::floor(beats);
        return int(std::floor(beats)) % 4 == 1 && within >= 0.1f && within <= 0.5f;
    };
    if (!stepUntil([] { return ofGetElapsedTimef() - chapter2Screen.run.setupTime > 0.5f; }, 1)) return false;
    if (!stepUntil(large, 10)) return false;
    click([] { return ofVec2f(W() / 2, H() / 2 - 0.13f * H()); });
    return run.successCountdown > 0 && stepUntil([&run] { return run.finale.running; }, 10);
}

// ---- chapter 3 -----------------------------------------------------------------------------

// Level 1's answer: the connecting rod at 0.39 H from its pivot, released after a press aside.
bool chapter3Level1Pick() {
    press({5, 5});
    const Cube& rod = chapter3Crank[1];
    const ofVec2f v = rod.vertices[5];
    release(centreOf(rod) + v / v.length() * (0.39f * H()));
    return chapter3Screen.run.successCountdown > 1;
}

// ---- chapter 4 -----------------------------------------------------------------------------

// Level 1's answer: bar 1 at 0.47 of its length, 4 seconds after set-up.
bool chapter4Level1Pick() {
    const float setup = chapter4Screen.run.setupTime;
    if (!stepUntil([setup] { return ofGetElapsedTimef() - setup >= 4 - 1.5 * frameTime; }, 5)) return false;
    click([] { return centreOf(chapter4Bars[1]) + chapter4Bars[1].vertices[5] * 0.47f; });
    return chapter4Screen.successCountdown > 1;
}

// ---- chapter 6 -----------------------------------------------------------------------------

// The last level's ending: any release on bar 2 starts it; the middle of the bar, where no
// outer bar covers it.
bool chapter6CreditsPick() {
    const Cube& bar = chapter6Screen.bars[2];
    const auto middle = [&bar] { return centreOf(bar) + bar.vertices[5] * 0.5f; };
    click(middle);
    return chapter6Screen.run.successCountdown > 0;
}

}  // namespace

void addChapterRuns(std::vector<SceneRun>& runs) {
    chapter1Level(runs, 1, 220, 505, 461);
    chapter1Level(runs, 2, 250, 679, 603);
    chapter1Level(runs, 3, 250, 127, 552);
    chapter1Level(runs, 4, 370, 752, 380);
    chapter1Level(runs, 5, 250, 490, 378);
    chapter1Level(runs, 6, 310, 394, 608);
    chapter1Level(runs, 7, 250, 322, 526);
    chapter1Level(runs, 8, 310, 429, 378);
    runs.push_back({"chapter1/rest", Scene::Play1, 1, 0, 0, 0, settleFrames, 120, chapter1Waiting});
    untouchedLevels(runs, 2);
    runs.push_back(phase("chapter2/level12/finale", Scene::Play2, 12, chapter2FinalePick,
                         [] { return chapter2Screen.run.finale.fade >= 255; }, 5));
    untouchedLevels(runs, 3);
    const Chapter3Run& run3 = chapter3Screen.run;
    // Six seconds on the probes ride the mechanism and ink their trails under the veil.
    runs.push_back(phase("chapter3/level1/success", Scene::Play3, 1, chapter3Level1Pick,
                         [&run3] { return run3.probeActive[chapter3Level(1).firstTrail] && run3.revealClock >= 1; }, 8));
    runs.push_back(phase("chapter3/level1/prompt", Scene::Play3, 1, chapter3Level1Pick,
                         [&run3] { return run3.finished; }, 25));
    untouchedLevels(runs, 4);
    const Chapter4Run& run4 = chapter4Screen.run;
    runs.push_back(phase("chapter4/level1/overlay", Scene::Play4, 1, chapter4Level1Pick,
                         [&run4] { return run4.revealCounter > 0; }, 5));
    runs.push_back(phase("chapter4/level1/reveal", Scene::Play4, 1, chapter4Level1Pick,
                         [&run4] { return run4.revealProgress > 0; }, 10));
    runs.push_back(phase("chapter4/level1/prompt", Scene::Play4, 1, chapter4Level1Pick,
                         [&run4] { return run4.finished; }, 12));
    untouchedLevels(runs, 5);
    untouchedLevels(runs, 6);
    const Chapter6Run& run6 = chapter6Screen.run;
    runs.push_back(phase("chapter6/level7/ending", Scene::Play6, 7, chapter6CreditsPick,
                         [&run6] { return run6.endFade >= 1; }, 3));
    // The credits once the view scrolls.
    runs.push_back(phase("credits", Scene::Play6, 7, chapter6CreditsPick, [&run6] { return run6.clock > 10; }, 60));
}

}  // namespace bench
