#pragma once
// One row per chapter and per tool: what the shell calls and reads for each of them, so the
// six near-identical cases run through one piece of code.
#include "core/SoundBank.h"

class PlayScreen;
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
