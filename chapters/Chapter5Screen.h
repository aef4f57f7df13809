#pragma once
// Chapter 5: mechanisms set by sliders, with pattern reveals and a finale.

class Chapter5Screen {
public:
    int level = 0;  // 1-based; written by the shell before setup()
    int progressLevel = 0;  // the level the progress update is made for on leaving
    bool done = false;  // the level is finished; the shell returns to the select screen
    float successCountdown = 0;

    // Builds the level from scratch; also on every window resize, which restarts it.
    void setup();
    void update();
    void draw();
};

extern Chapter5Screen chapter5Screen;
