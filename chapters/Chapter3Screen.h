#pragma once
// Chapter 3: mechanisms that keep running; the pick moves the pen, a reveal follows.
#include "chapters/PlayScreen.h"

class Chapter3Screen : public PlayScreen {
public:
    float chapter3SuccessCountdown = -1;

    void setup() override;
    void update() override;
    void draw() override;
};

extern Chapter3Screen chapter3Screen;
