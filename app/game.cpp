/*
 * Opens the window and runs the app, and lets tools and tests enter a scene directly and ask where
 * the game stands. Those calls go through getApp, which is null while no ofApp exists; they then
 * do nothing or answer -1. Callers check a pair with isValidDirectEntry themselves, since
 * enterSceneForTest does not.
 */
#include "app/game.h"

#include "app/SceneRoutes.h"
#include "app/ofApp.h"
#include "chapters/Chapter1Levels.h"
#include "chapters/PlayScreen.h"
#include "kit/of.h"
#include "studio/GridTemplates.h"

namespace {
// Not 16/9: five sevens, which is why the 720 and 1440 desktops come out one pixel narrower.
constexpr double windowAspect = 1.77777;
constexpr double windowShare = 0.7;

// The longest step the game's timers take as it comes: several cap theirs here.
constexpr double longestTimedStep = 0.05;

// Scene numbers have gaps, so they are listed; a new scene is refused for direct entry until it is
// added here.
constexpr int knownScenes[] = {Scene::Title,   Scene::Hub,     Scene::Select1, Scene::Select2, Scene::Select3,
                               Scene::Select4, Scene::Select5, Scene::Select6, Scene::Play1,   Scene::Play2,
                               Scene::Play3,   Scene::Play4,   Scene::Play5,   Scene::Play6,   Scene::ToolsMenu,
                               Scene::Tool1,   Scene::Tool2,   Scene::Tool3,   Scene::Tool4,   Scene::Tool5,
                               Scene::Tool6};
}  // namespace

// Both sizes are cut to whole pixels, not rounded: a desktop 1080 high gives 1343.99, so 1343, by
// 756.
WindowSize startupWindowSize(int desktopHeight) {
    double h0 = desktopHeight;
    return {int(h0 * windowAspect * windowShare), int(h0 * windowShare)};
}

int runGame() {
    WindowSize size = startupWindowSize(kit::desktopHeight());
    ofSetupOpenGL(size.width, size.height, OF_WINDOW);
    return ofRunApp(new ofApp);
}

kit::harness::Options gameHarnessOptions() {
    kit::harness::Options options;
    for (int track = 0; track < Chapter1Track::Count; ++track) options.textFiles.push_back(chapter1TrackFile(track));
    options.textFiles.push_back(gridPatternFile);
    // Gives an empty string for a usable frame time; exactly 0.05 s still passes.
    options.frameTimeWarning = [](double frameTime) -> std::string {
        // A requested switch counts down at switchCountdownRate: one frame must carry it past 0.
        if (frameTime <= 1.0 / switchCountdownRate) return "a frame time of 1 ms or less stalls the game's scene switches";
        if (frameTime > longestTimedStep) return "a frame time above 0.05 s changes the game's timing caps";
        return "";
    };
    options.frameLabel = [] { return "scene " + std::to_string(currentScene()); };
    return options;
}

// The level counts only for play scenes; elsewhere any value passes.
bool isValidDirectEntry(int scene, int level) {
    bool known = false;
    for (int s : knownScenes) known = known || s == scene;
    if (!known) return false;
    int chapter = chapterOfPlayScene(scene);
    return chapter == 0 || isLevelOf(chapter, level);
}

// Enters at once, without the countdown, fade or input block of a normal switch.
void enterSceneForTest(int scene, int level) {
    if (ofApp* app = getApp()) app->enterScene(scene, level);
}

int currentScene() {
    ofApp* app = getApp();
    return app ? app->scene : -1;
}

// Gives the level shown, not the progressLevel that chapter 5's music follows.
int currentPlayLevel() {
    const PlayRoute* play = getApp() ? playRouteOf(getApp()->scene) : nullptr;
    return play ? play->screen->level : -1;
}
