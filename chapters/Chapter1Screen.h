#pragma once
// The play screen of chapter 1: the mechanism runs once as a demonstration, then a press on a
// body fixes the pen there and the mechanism runs again while the pen draws. A press close
// enough to the level's answer point ends in a short success sequence. Everything, input
// included, happens in draw().
#include "core/Pen.h"

class Chapter1Screen {
public:
    static constexpr int levelCount = 8;

    int level = 1;
    bool done = false;
    int width = 0;
    int height = 0;

    Chapter1Screen();
    // (Re)starts the current level from its demonstration; also run on a window resize.
    void setup();
    // One frame of input, logic and drawing.
    void draw();
    // The current level's target figure, then the cursor.
    void drawHint();
};

extern Chapter1Screen chapter1Screen;
Chapter1Screen& getChapter1Screen();

// The screen's run state, one set whatever the level.
extern bool chapter1Running;
extern bool chapter1FirstRun;       // the current or last run was the demonstration
extern float chapter1RunTime;       // seconds since the current run began
extern float chapter1WinTimer;      // 2 after a correct press, then counted down after the run
extern float chapter1RunDurations[9];  // run length of level k at k; 0 holds level 2's playback time
extern bool chapter1CuePlayed;
extern bool chapter1TracksLoaded;
extern Pen1 chapter1Pen;
