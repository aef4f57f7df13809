#pragma once
// One row per chapter and per tool: what the shell calls and reads for each of them, so the
// six near-identical cases run through one piece of code.
#include "core/SoundBank.h"

class SelectScreen;

enum class PlayBackground { Backdrop, Frame };

struct SelectRoute {
    int scene;
    int chapter;
    SelectScreen* screen;
    int frameVariant;    // the play frame rendered before leaving; noFrame for chapters 1 and 2
    bool blockOnEntry;   // entering a level blocks input
    bool blockOnBack;    // the return to the hub after the chapter's completion blocks input
    bool relaysOnResize; // the third and sixth screens keep the layout of their last set-up
    int rampedMusic;     // a SoundSlot brought back to the options volume every frame, or noMusic
};

struct PlayRoute {
    int scene;
    int chapter;
    void (*writeLevel)(int level);  // the level and, where the screen keeps one, its progress copy
    void (*setup)();
    void (*update)();               // nullptr: the chapter's logic runs in its draw
    void (*draw)();
    bool* done;
    int* level;
    int* progressLevel;             // the level the progress and the finale music go by
    bool updateWhileDone;
    int finaleMusic;                // a SoundSlot faded on the finale level, or noMusic
    int finaleLevel;
    bool rampBeforeFinale;          // the other levels bring that music back up every frame
    bool rampOnReturn;
    bool marksJustSolved;           // the shell, not the screen, marks the level just solved
    bool clearsDoneOnReturn;        // chapter 1 keeps it set until its next set-up
    bool resetsLevelOnReturn;
    float* selectInputDelay;        // the select screen ignores presses this long after the return
    PlayBackground background;
    int shadowAlpha;                // 0: no shadow
    int dimBackdropLevel;           // the level drawn over the dim backdrop, or 0
};

struct ToolRoute {
    void (*setup)();
    void (*layout)();
    void (*update)();
    void (*draw)();
    bool shellServesReset;  // the grid tool serves its own reset request
};

constexpr int noFrame = -1;
constexpr int noMusic = -1;
constexpr float selectReturnDelay = 1.0f;

// nullptr when the scene is not one of theirs.
const SelectRoute* selectRouteOf(int scene);
const PlayRoute* playRouteOf(int scene);
const PlayRoute& playRouteOfChapter(int chapter);
// Tools 1 to 6.
const ToolRoute& toolRoute(int tool);
