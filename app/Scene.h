#pragma once
// The numbered scenes the shell moves between. The numbers are fixed, not a dense range:
// chapters 4 and 5 are numbered out of order and chapter 5's select screen is 1004.

#include "core/Chapters.h"

namespace Scene {
enum Value : int {
    Title = 0,
    Hub = 1,
    Select1 = 2,
    Select2 = 3,
    Select3 = 4,
    Select4 = 5,
    Select5 = 1004,
    Select6 = 6,
    Play1 = 10,
    Play2 = 20,
    Play3 = 30,
    Play4 = 50,
    Play5 = 40,
    Play6 = 60,
    ToolsMenu = 100,
    Tool1 = 101,
    Tool2 = 102,
    Tool3 = 103,
    Tool4 = 104,
    Tool5 = 105,
    Tool6 = 106,
};
}

constexpr int toolCount = 6;

constexpr int selectSceneOf[chapterCount + 1] = {-1, Scene::Select1, Scene::Select2, Scene::Select3,
                                                 Scene::Select4, Scene::Select5, Scene::Select6};
constexpr int playSceneOf[chapterCount + 1] = {-1, Scene::Play1, Scene::Play2, Scene::Play3,
                                               Scene::Play4, Scene::Play5, Scene::Play6};

// The chapter of a select or play scene, 0 for any other scene.
int chapterOfSelectScene(int scene);
int chapterOfPlayScene(int scene);

// The tools menu and the six tools; not "100 or more", which would take in chapter 5's select screen.
inline bool isStudioScene(int scene) { return scene >= Scene::ToolsMenu && scene <= Scene::Tool6; }
inline bool isToolScene(int scene) { return scene >= Scene::Tool1 && scene <= Scene::Tool6; }
inline int toolOfScene(int scene) { return scene - Scene::ToolsMenu; }
