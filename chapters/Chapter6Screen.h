#pragma once
// Chapter 6: chains of bars set by sliders; the last level ends with the credits.

class Chapter6Screen {
public:
    int level = 0;  // 1-based; written by the shell before setup()
    bool done = false;  // the level is finished; the shell returns to the select screen
    float chapter6SuccessCountdown = 0;

    // Builds the level from scratch; also on every window resize, which restarts it.
    void setup();
    void update();
    void draw();
};

extern Chapter6Screen chapter6Screen;
