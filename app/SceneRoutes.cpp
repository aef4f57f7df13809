#include "app/SceneRoutes.h"

#include "app/Scene.h"
#include "chapters/Chapter1Screen.h"
#include "chapters/Chapter2Screen.h"
#include "chapters/Chapter3Screen.h"
#include "chapters/Chapter4Screen.h"
#include "chapters/Chapter5Screen.h"
#include "chapters/Chapter6Screen.h"
#include "chapters/PlayFrame.h"
#include "screens/SelectScreens.h"
#include "studio/ArcTool.h"
#include "studio/ArmChainTool.h"
#include "studio/GridTool.h"
#include "studio/PolylineTool.h"
#include "studio/RepeatTool.h"
#include "studio/ThreeArmTool.h"

namespace {
constexpr int musicChapters12 = int(SoundSlot::MusicChapters12);
constexpr int musicChapters56 = int(SoundSlot::MusicChapters56);

// scene, chapter, screen, frame variant, block on entry, block on back, re-layout, ramped music
const SelectRoute selectRoutes[] = {
    {Scene::Select1, 1, &selectScreen1, noFrame, false, false, true, noMusic},
    {Scene::Select2, 2, &selectScreen2, noFrame, false, false, true, musicChapters12},
    {Scene::Select3, 3, &selectScreen3, PlayFrame::variantCool, true, false, false, noMusic},
    {Scene::Select4, 4, &selectScreen4, PlayFrame::variantCool, false, false, true, noMusic},
    {Scene::Select5, 5, &selectScreen5, PlayFrame::variantWarm, true, true, true, musicChapters56},
    {Scene::Select6, 6, &selectScreen6, PlayFrame::variantWarm, true, true, false, musicChapters56},
};

// scene, chapter, write level, set-up, update, draw, done, level, progress level,
// update while done, finale music, finale level, ramp before finale, ramp on return,
// marks just solved, clears done, resets level, select input delay, background, shadow, dim level
const PlayRoute playRoutes[] = {
    {Scene::Play1, 1, [](int l) { chapter1Screen.level = l; }, [] { chapter1Screen.setup(); }, nullptr,
     [] { chapter1Screen.draw(); }, &chapter1Screen.done, &chapter1Screen.level, &chapter1Screen.level,
     /*updateWhileDone*/ false, noMusic, 0, false, /*rampOnReturn*/ false, /*marksJustSolved*/ false,
     /*clearsDone*/ false, /*resetsLevel*/ false, nullptr, PlayBackground::Backdrop, 0, 0},
    {Scene::Play2, 2, [](int l) { chapter2Screen.level = l; }, [] { chapter2Screen.setup(); },
     [] { chapter2Screen.update(); }, [] { chapter2Screen.draw(); }, &chapter2Screen.done, &chapter2Screen.level,
     &chapter2Screen.level, true, musicChapters12, 12, true, false, false, true, true, nullptr,
     PlayBackground::Backdrop, 150, 6},
    {Scene::Play3, 3, [](int l) { chapter3Screen.level = l; }, [] { chapter3Screen.setup(); },
     [] { chapter3Screen.update(); }, [] { chapter3Screen.draw(); }, &chapter3Screen.done, &chapter3Screen.level,
     &chapter3Screen.level, true, noMusic, 0, false, false, true, true, false, nullptr, PlayBackground::Frame, 150,
     0},
    {Scene::Play4, 4, [](int l) { chapter4Screen.level = chapter4Screen.progressLevel = l; },
     [] { chapter4Screen.setup(); }, [] { chapter4Screen.update(); }, [] { chapter4Screen.draw(); },
     &chapter4Screen.done, &chapter4Screen.level, &chapter4Screen.progressLevel, false, noMusic, 0, false, false,
     true, true, false, &selectScreen4.inputDelay, PlayBackground::Frame, 150, 0},
    {Scene::Play5, 5, [](int l) { chapter5Screen.level = chapter5Screen.progressLevel = l; },
     [] { chapter5Screen.setup(); }, [] { chapter5Screen.update(); }, [] { chapter5Screen.draw(); },
     &chapter5Screen.done, &chapter5Screen.level, &chapter5Screen.progressLevel, false, musicChapters56, 6, false,
     true, true, true, false, &selectScreen5.inputDelay, PlayBackground::Frame, 150, 0},
    {Scene::Play6, 6, [](int l) { chapter6Screen.level = l; }, [] { chapter6Screen.setup(); },
     [] { chapter6Screen.update(); }, [] { chapter6Screen.draw(); }, &chapter6Screen.done, &chapter6Screen.level,
     &chapter6Screen.level, true, musicChapters56, 7, true, false, false, true, false, nullptr,
     PlayBackground::Frame, 150, 0},
};

const ToolRoute toolRoutes[toolCount] = {
    {[] { gridTool.setup(); }, [] { gridTool.layout(); }, [] { gridTool.update(); }, [] { gridTool.draw(); }, false},
    {[] { arcTool.setup(); }, [] { arcTool.layout(); }, [] { arcTool.update(); }, [] { arcTool.draw(); }, true},
    {[] { polylineTool.setup(); }, [] { polylineTool.layout(); }, [] { polylineTool.update(); },
     [] { polylineTool.draw(); }, true},
    {[] { threeArmTool.setup(); }, [] { threeArmTool.layout(); }, [] { threeArmTool.update(); },
     [] { threeArmTool.draw(); }, true},
    {[] { repeatTool.setup(); }, [] { repeatTool.layout(); }, [] { repeatTool.update(); },
     [] { repeatTool.draw(); }, true},
    {[] { armChainTool.setup(); }, [] { armChainTool.layout(); }, [] { armChainTool.update(); },
     [] { armChainTool.draw(); }, true},
};
}  // namespace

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

const PlayRoute& playRouteOfChapter(int chapter) { return playRoutes[chapter - 1]; }

const ToolRoute& toolRoute(int tool) { return toolRoutes[tool - 1]; }

int chapterOfSelectScene(int scene) {
    const SelectRoute* r = selectRouteOf(scene);
    return r ? r->chapter : 0;
}

int chapterOfPlayScene(int scene) {
    const PlayRoute* r = playRouteOf(scene);
    return r ? r->chapter : 0;
}
