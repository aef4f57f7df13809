/*
 * Holds the fixed tables for the select scenes, play scenes and tools, and builds from them one
 * list with a row per scene. A scene number is found by searching the rows, and no match gives
 * nullptr or chapter 0. A chapter or tool number instead indexes its table directly, so those rows
 * must stand in order from 1. The tables are constant, but a scene row's screen can be replaced
 * while the program runs.
 */
#include "app/SceneRoutes.h"

#include <vector>

#include "app/Scene.h"
#include "chapters/Chapter1Screen.h"
#include "chapters/Chapter2Screen.h"
#include "chapters/Chapter3Screen.h"
#include "chapters/Chapter4Screen.h"
#include "chapters/Chapter5Screen.h"
#include "chapters/Chapter6Screen.h"
#include "chapters/PlayFrame.h"
#include "core/ShellVignette.h"
#include "screens/HubScreen.h"
#include "screens/SelectScreens.h"
#include "screens/TitleMenu.h"
#include "studio/ArcTool.h"
#include "studio/ArmChainTool.h"
#include "studio/GridTool.h"
#include "studio/PolylineTool.h"
#include "studio/RepeatTool.h"
#include "studio/ThreeArmTool.h"
#include "studio/ToolsMenu.h"

namespace {
constexpr int musicChapters12 = int(SoundSlot::MusicChapters12);
constexpr int musicChapters56 = int(SoundSlot::MusicChapters56);

// Chapter n must be at index n - 1, because selectRouteOfChapter never looks at the chapter field.
// Fields left out take the header's defaults: chapter 1 renders no frame, blocks no input and
// ramps no music.
const SelectRoute selectRoutes[chapterCount] = {
    {.scene = Scene::Select1, .chapter = 1, .screen = &selectScreens[0]},
    {.scene = Scene::Select2, .chapter = 2, .screen = &selectScreens[1], .rampedMusic = musicChapters12},
    {.scene = Scene::Select3, .chapter = 3, .screen = &selectScreens[2], .frameVariant = PlayFrame::variantCool,
     .blockOnEntry = true, .relaysOnResize = false},
    {.scene = Scene::Select4, .chapter = 4, .screen = &selectScreens[3], .frameVariant = PlayFrame::variantCool},
    {.scene = Scene::Select5, .chapter = 5, .screen = &selectScreens[4], .frameVariant = PlayFrame::variantWarm,
     .blockOnEntry = true, .blockOnBack = true, .rampedMusic = musicChapters56},
    {.scene = Scene::Select6, .chapter = 6, .screen = &selectScreens[5], .frameVariant = PlayFrame::variantWarm,
     .blockOnEntry = true, .blockOnBack = true, .relaysOnResize = false, .rampedMusic = musicChapters56},
};

// Here too chapter n is at index n - 1, although chapter 4 plays in scene 50 and chapter 5 in
// scene 40. The finale fields work together in updatePlay: chapter 2 fades its music on level 12
// and ramps it on the others, while chapter 5 fades on level 6 but otherwise leaves the volume
// alone until the return.
const PlayRoute playRoutes[chapterCount] = {
    {.scene = Scene::Play1, .chapter = 1, .screen = &chapter1Screen, .updateWhileDone = false,
     .clearsDoneOnReturn = false, .clearsSelectionOnReturn = true, .background = PlayBackground::Backdrop,
     .shadowAlpha = 0},
    {.scene = Scene::Play2, .chapter = 2, .screen = &chapter2Screen, .finaleMusic = musicChapters12,
     .finaleLevel = 12, .rampBeforeFinale = true, .resetsLevelOnReturn = true,
     .background = PlayBackground::Backdrop, .dimBackdropLevel = 6},
    {.scene = Scene::Play3, .chapter = 3, .screen = &chapter3Screen},
    {.scene = Scene::Play4, .chapter = 4, .screen = &chapter4Screen, .updateWhileDone = false,
     .delaysSelectInput = true},
    {.scene = Scene::Play5, .chapter = 5, .screen = &chapter5Screen, .updateWhileDone = false,
     .goesByProgressLevel = true, .finaleMusic = musicChapters56, .finaleLevel = 6, .rampOnReturn = true,
     .delaysSelectInput = true},
    {.scene = Scene::Play6, .chapter = 6, .screen = &chapter6Screen, .finaleMusic = musicChapters56,
     .finaleLevel = 7, .rampBeforeFinale = true},
};

// Row order must agree with the scene numbers: updateToolsMenu enters scene ToolsMenu + tool,
// while studioTool takes row tool - 1. Tool 3 is therefore scene 103 and row 2.
const ToolRoute toolRoutes[toolCount] = {
    {Scene::Tool1, &gridTool},     {Scene::Tool2, &arcTool},    {Scene::Tool3, &polylineTool},
    {Scene::Tool4, &threeArmTool}, {Scene::Tool5, &repeatTool}, {Scene::Tool6, &armChainTool},
};

// The select screens lie under the shell's vignette, its back button and its pointer.
SceneRoute selectScene(const SelectRoute& r) {
    return {.scene = r.scene,
            .screen = r.screen,
            .vignetteAlpha = ShellVignette::selectAlpha,
            .backButton = true,
            .pointer = ShellPointer::Davat};
}

// A play screen lies over the shell's backdrop or frame, which covers the window.
SceneRoute playScene(const PlayRoute& r) { return {.scene = r.scene, .screen = r.screen, .play = &r}; }

// The flag makes ofApp::draw skip its own clear in a frame that draws the tool.
SceneRoute toolScene(const ToolRoute& r) { return {.scene = r.scene, .screen = r.tool, .clearsWindowItself = true}; }

// A row per scene: the title, the hub and the tools menu as they are, the others from their
// kind's rows.
std::vector<SceneRoute> makeSceneRoutes() {
    // The hub's flag is what keeps it moving: updateHub never calls the screen's update, so
    // ofApp::update has to.
    std::vector<SceneRoute> rows = {
        {.scene = Scene::Title, .screen = &titleMenu},
        {.scene = Scene::Hub, .screen = &hubScreen, .updatesOnceShellIsDone = true},
        {.scene = Scene::ToolsMenu,
         .screen = &toolsMenu,
         .vignetteAlpha = ShellVignette::toolsMenuAlpha,
         .backButton = true,
         .pointer = ShellPointer::Studio},
    };
    for (const SelectRoute& r : selectRoutes) rows.push_back(selectScene(r));
    // playScene stores the address of r, so the loop must bind to the table's own row; a copy
    // would leave the play pointer dangling.
    for (const PlayRoute& r : playRoutes) rows.push_back(playScene(r));
    for (const ToolRoute& r : toolRoutes) rows.push_back(toolScene(r));
    return rows;
}

std::vector<SceneRoute>& sceneRoutes() {
    // Built once, on the first call. No row is added afterwards, so pointers to rows stay valid.
    static std::vector<SceneRoute> rows = makeSceneRoutes();
    return rows;
}

SceneRoute* rowOfScene(int scene) {
    for (SceneRoute& r : sceneRoutes())
        if (r.scene == scene) return &r;
    return nullptr;
}
}  // namespace

const SceneRoute* sceneRouteOf(int scene) { return rowOfScene(scene); }

const std::vector<SceneRoute>& allSceneRoutes() { return sceneRoutes(); }

// Changes the scene's row only. The select, play and tool tables still name the real screen, so
// updateSelect, for example, updates the replacement but reads the chosen level from the original.
// Pass the returned pointer back in to restore the row; an unknown scene changes nothing.
Screen* replaceSceneScreen(int scene, Screen* screen) {
    SceneRoute* row = rowOfScene(scene);
    if (!row) return nullptr;
    Screen* replaced = row->screen;
    row->screen = screen;
    return replaced;
}

const SelectRoute* selectRouteOf(int scene) {
    for (const SelectRoute& r : selectRoutes)
        if (r.scene == scene) return &r;
    return nullptr;
}

const PlayRoute* playRouteOf(int scene) {
    for (const PlayRoute& r : playRoutes)
        if (r.scene == scene) return &r;
    return nullptr;
}

// The tools menu, scene 100, gives nullptr too; layOutStudio relies on that to lay out a tool only
// when one is shown.
const ToolRoute* toolRouteOf(int scene) {
    for (const ToolRoute& r : toolRoutes)
        if (r.scene == scene) return &r;
    return nullptr;
}

// The chapter is not range-checked, so a 0 from chapterOfSelectScene or chapterOfPlayScene must be
// ruled out first.
const SelectRoute& selectRouteOfChapter(int chapter) { return selectRoutes[chapter - 1]; }

const PlayRoute& playRouteOfChapter(int chapter) { return playRoutes[chapter - 1]; }

Tool& studioTool(int tool) { return *toolRoutes[tool - 1].tool; }

// updatePlay compares this with finaleLevel. Only chapter 5 goes by progressLevel.
int progressLevelOf(const PlayRoute& route) {
    return route.goesByProgressLevel ? route.screen->progressLevel : route.screen->level;
}

// A scene has a chapter here or in chapterOfPlayScene, never in both, which lets keptWhileShown
// add the two results.
int chapterOfSelectScene(int scene) {
    const SelectRoute* r = selectRouteOf(scene);
    return r ? r->chapter : 0;
}

int chapterOfPlayScene(int scene) {
    const PlayRoute* r = playRouteOf(scene);
    return r ? r->chapter : 0;
}
