#pragma once
// Chapter 3: mechanisms that keep running; the pick moves the pen, a reveal follows.

class Chapter3Screen {
public:
    int level = 0;  // 1-based; written by the shell before setup()
    bool done = false;  // the level is finished; the shell returns to the select screen
    float chapter3SuccessCountdown = -1;

    // Builds the level from scratch; also on every window resize, which restarts it.
    void setup();
    void update();
    void draw();
};

extern Chapter3Screen chapter3Screen;
