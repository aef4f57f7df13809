#pragma once
// Chapter 4: running mechanisms whose solved level reveals a three-arm pattern.
#include "chapters/PlayScreen.h"

class Chapter4Screen : public PlayScreen {
public:
    float successCountdown = 0;

    void setup() override;
    void update() override;
    void draw() override;
};

extern Chapter4Screen chapter4Screen;
