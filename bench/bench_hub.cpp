// The hub's rows of the scene benchmarks.
#include <string>
#include <vector>

#include "app/Scene.h"
#include "bench/bench_scenes.h"
#include "core/Chapters.h"
#include "core/Progress.h"
#include "kit/of.h"
#include "screens/HubScreen.h"

namespace bench {
namespace {

SceneRun hubStill(const std::string& name, int scene) { return {name, scene, 0, 0, 0, 0, settleFrames, 120, {}}; }

// The hub in each phase a player sees. The intro's rows put its clock at a moment of each of its
// stretches (the dome rising, tilting, the outline traced, the facade fading in) with the state
// the intro has reached by then; the steady row is the hub at rest after a Continue; the advance
// row is the stage raised by a chapter completed, with its part revealed and the door's glow.
void atStage(int stage) {
    Progress& progress = getProgress();
    progress.stage = stage;
    for (int chapter = 1; chapter <= chapterCount; ++chapter)
        for (int level = 0; level <= progress.levelCount[chapter]; ++level)
            progress.levels[chapter][level] = chapter < stage ? LevelState::Solved : LevelState::Open;
}

// The intro at time t (seconds of its clock past its jump from 3 to 9), with the outline traced
// to `outline`, the facade layer at `layer` and the rest of the intro as far as t takes it.
void newGameAt(float t, float outline, float layer) {
    HubScreen& hub = hubScreen;
    hub.resetForNewGame();
    hub.introStart = ofGetElapsedTimef() - (t - 6);
    const bool pastTimeline = t > 17;
    hub.overlayDelay = pastTimeline ? 0 : -2;
    hub.overlayFade = pastTimeline ? 1 : 0;
    hub.barFactor = pastTimeline ? 0 : 1;
    hub.introProgress = outline;
    hub.layerAlpha = layer;
    for (float& alpha : hub.ringAlpha) alpha = 255;
    hub.discScale = 0;
}

}  // namespace

void addHubRuns(std::vector<SceneRun>& runs) {
    // The plain row: the hub at the intro's clock of 26, in the zoom-out, as New Game's intro has
    // it then (the outline traced for 9 s at 0.06 a second, the facade not yet in). Entered
    // directly at stage 0 the hub would show its facade fully in and no outline, which no player
    // sees: Continue does nothing before a game is started, and New Game starts the intro anew.
    SceneRun plain = hubStill("hub", Scene::Hub);
    plain.beforeEntry = [] { atStage(1); };
    plain.lead = [] {
        newGameAt(26, 0.54f, 0);
        return true;
    };
    runs.push_back(plain);
    const auto intro = [&](const std::string& phase, float t, float outline, float layer) {
        SceneRun run = hubStill("hub/intro/" + phase, Scene::Hub);
        run.frames = 60;
        run.beforeEntry = [] { atStage(1); };
        run.lead = [t, outline, layer] {
            newGameAt(t, outline, layer);
            return true;
        };
        runs.push_back(run);
    };
    // The dome's first seconds, flat and growing, from the start of New Game's intro. The title
    // shows only when the game starts, so New Game is always the game's first visit to the hub:
    // its rings start unlit and its tips' discs whole, however the rows before this one left them.
    SceneRun rising = hubStill("hub/intro/dome", Scene::Hub);
    rising.frames = 60;
    rising.beforeEntry = [] { atStage(1); };
    rising.lead = [] {
        hubScreen.resetForNewGame();
        for (float& alpha : hubScreen.ringAlpha) alpha = 0;
        hubScreen.discScale = 1;
        return true;
    };
    runs.push_back(rising);
    intro("tilt", 13, 0, 0);
    intro("outline", 27, 0.5f, 0);
    intro("facade", 35, 1, 0.5f);

    // Continue is only ever the game's first visit to the hub: its dome's rings fade in too and
    // its tips' discs shrink, however the rows before this one left them.
    SceneRun fadeIn = hubStill("hub/continue", Scene::Hub);
    fadeIn.firstFrame = 1;
    fadeIn.frames = 60;
    fadeIn.beforeEntry = [] {
        atStage(3);
        for (float& alpha : hubScreen.ringAlpha) alpha = 0;
        hubScreen.discScale = 1;
    };
    runs.push_back(fadeIn);

    SceneRun steady = hubStill("hub/steady", Scene::Hub);
    steady.firstFrame = 180;  // the fade-in and the dome's last passes are over
    steady.beforeEntry = [] { atStage(3); };
    runs.push_back(steady);

    SceneRun advance = hubStill("hub/advance", Scene::Hub);
    advance.firstFrame = 180;
    advance.frames = 60;
    advance.beforeEntry = [] { atStage(2); };
    advance.lead = [] {
        // Chapter 2 completed while the hub comes in: the stage rises in the next frame.
        Progress& progress = getProgress();
        progress.levels[2][progress.levelCount[2]] = LevelState::Solved;
        return true;
    };
    runs.push_back(advance);
}


}  // namespace bench
