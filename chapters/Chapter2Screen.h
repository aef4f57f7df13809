#pragma once
// Chapter 2: scattered squares, rolling squares and the sphere grid.
#include "chapters/PlayScreen.h"

class Chapter2Screen : public PlayScreen {
public:
    float chapter2SuccessCountdown = 0;

    void setup() override;
    void update() override;
    void draw() override;
};

extern Chapter2Screen chapter2Screen;
