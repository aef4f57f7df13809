#pragma once
// Chapter 6: chains of bars set by sliders; the last level ends with the credits.
#include "chapters/PlayScreen.h"

class Chapter6Screen : public PlayScreen {
public:
    float chapter6SuccessCountdown = 0;

    void setup() override;
    void update() override;
    void draw() override;
};

extern Chapter6Screen chapter6Screen;
