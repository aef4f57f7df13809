#pragma once
// One row per scene: the screen the shell shows for it and the shell's own layers around it
// (SceneRoute); and one row per chapter and per tool: what the scene machine calls and reads for
// each of them, so the six near-identical cases run through one piece of code.
#include <vector>

#include "core/SoundBank.h"

class PlayScreen;
class Screen;
class SelectScreen;
class Tool;

enum class PlayBackground { Backdrop, Frame };

constexpr int noFrame = -1;
constexpr int noMusic = -1;
constexpr float selectReturnDelay = 1.0f;

struct SelectRoute {
    int scene;
    int chapter;
    SelectScreen* screen;
    int frameVariant = noFrame;  // the play frame rendered before the screen is left (chapters 3 to 6)
    bool blockOnEntry = false;   // entering a level blocks input
    bool blockOnBack = false;    // the return to the hub after the chapter's completion blocks input
    bool relaysOnResize = true;  // false: the screen keeps the layout of its last set-up
    int rampedMusic = noMusic;   // a SoundSlot brought back to the options volume every frame
};

struct PlayRoute {
    int scene;                          // the play scene
    int chapter;                        // 1 to 6
    PlayScreen* screen;                 // the chapter's play screen
    bool updateWhileDone = true;        // update() runs on in the frames the screen is done; false: only until then
    bool goesByProgressLevel = false;   // the finale music goes by the level as handed over, not the level shown
    int finaleMusic = noMusic;          // a SoundSlot faded to silence on the finale level
    int finaleLevel = 0;                // the level that fades finaleMusic
    bool rampBeforeFinale = false;      // the other levels bring finaleMusic back up every frame
    bool rampOnReturn = false;          // the return brings finaleMusic up one step
    bool clearsDoneOnReturn = true;     // false: done stays set until the screen's next set-up (chapter 1)
    bool resetsLevelOnReturn = false;   // the return leaves the screen on level -1
    bool clearsSelectionOnReturn = false;  // the return clears the select screen's chosen level (chapter 1)
    bool delaysSelectInput = false;     // the select screen ignores presses for a moment after the return
    PlayBackground background = PlayBackground::Frame;  // what the shell draws under the screen
    int shadowAlpha = 150;              // the vignette over that background; 0: none
    int dimBackdropLevel = 0;           // the level drawn over the dim backdrop, or 0
};

struct ToolRoute {
    int scene;
    Tool* tool;
};

// The pointer the shell draws over a screen that draws none of its own.
enum class ShellPointer { None, Davat, Studio };

// A scene as the shell shows it: the screen that answers for it (core/Screen.h), and what the
// shell itself draws under and over that screen.
struct SceneRoute {
    int scene;
    Screen* screen;
    const PlayRoute* play = nullptr;  // a play scene's: the backdrop or frame drawn under its screen
    int vignetteAlpha = 0;            // the shell's vignette over the screen (ShellVignette); 0 for none
    bool backButton = false;          // the corner button that leads to the hub
    ShellPointer pointer = ShellPointer::None;
    bool clearsWindowItself = false;  // the screen's draw begins with a clear of its own (the tools)
    // The screen's update runs once the shell's own is done, in every frame that shows the screen
    // (the hub): else the scene machine runs it as it serves the screen's value.
    bool updatesOnceShellIsDone = false;
};

// nullptr for a scene the game does not have.
const SceneRoute* sceneRouteOf(int scene);
// Every scene's row.
const std::vector<SceneRoute>& allSceneRoutes();
// For tests that stand a screen of their own in a scene's row: returns the screen it replaced.
Screen* replaceSceneScreen(int scene, Screen* screen);

// nullptr when the scene is not one of theirs.
const SelectRoute* selectRouteOf(int scene);
const PlayRoute* playRouteOf(int scene);
const ToolRoute* toolRouteOf(int scene);
// Chapters 1 to 6.
const SelectRoute& selectRouteOfChapter(int chapter);
const PlayRoute& playRouteOfChapter(int chapter);
// Tools 1 to 6.
Tool& studioTool(int tool);

// The level of a play screen as the finale music goes by it.
int progressLevelOf(const PlayRoute& route);
