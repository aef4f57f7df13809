#pragma once
// The play screen of chapter 1: the mechanism runs once as a demonstration, then a press on a
// body fixes the pen there and the mechanism runs again while the pen draws. Everything,
// input included, happens in draw().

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
