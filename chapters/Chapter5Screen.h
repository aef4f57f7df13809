#pragma once
// Chapter 5: mechanisms set by sliders, with pattern reveals and a finale.
#include "chapters/PlayScreen.h"

class Chapter5Screen : public PlayScreen {
public:
    float successCountdown = 0;

    void setup() override;
    void update() override;
    void draw() override;
};

extern Chapter5Screen chapter5Screen;
