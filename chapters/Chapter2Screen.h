#pragma once
// Chapter 2: scattered squares, rolling squares and the sphere grid.

class Chapter2Screen {
public:
    int level = 0;  // 1-based; written by the shell before setup()
    bool done = false;  // the level is finished; the shell returns to the select screen
    float chapter2SuccessCountdown = 0;

    // Builds the level from scratch; also on every window resize, which restarts it.
    void setup();
    void update();
    void draw();
};

extern Chapter2Screen chapter2Screen;
