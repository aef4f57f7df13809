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
    int scene;
    int chapter;
    PlayScreen* screen;
    bool updateWhileDone = true;
    bool goesByProgressLevel = false;  // the progress and the finale music go by the copy of the level
    int finaleMusic = noMusic;      // a SoundSlot faded on the finale level
    int finaleLevel = 0;
    bool rampBeforeFinale = false;  // the other levels bring that music back up every frame
    bool rampOnReturn = false;
    bool marksJustSolved = false;   // the shell, not the screen, marks the level just solved
    bool clearsDoneOnReturn = true; // chapter 1 keeps it set until its next set-up
    bool resetsLevelOnReturn = false;
    bool delaysSelectInput = false; // the select screen ignores presses for a moment after the return
    PlayBackground background = PlayBackground::Frame;
    int shadowAlpha = 150;          // 0: no shadow
    int dimBackdropLevel = 0;       // the level drawn over the dim backdrop, or 0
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

// The level of a play screen as the progress and the finale music go by it.
int progressLevelOf(const PlayRoute& route);
