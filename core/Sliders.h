#pragma once
// Slider widgets: the play screens' one- or two-handle slider and the general multi-handle one.
#include "core/FrameChange.h"
#include "kit/of.h"

class TwoHandleSlider {
public:
    bool dragging = false;
    bool prevLeftDown = false;
    float value1 = 1;
    float value2 = 0;
    float trackLeft = 0;
    float trackRight = 0;
    float speedFactor = 1;
    float handle1X = 0, handle1Y = 0;
    float handle2X = 0, handle2Y = 0;
    float grabHalfWidth = 0;
    float grabHalfHeight = 0;
    bool enabled = true;
    ofColor color1, color2;
    float y = 0;
    int snapTolerance = 0;  // tenths of a step
    int grabbed = 0;         // the handle the drag moves: 0 the first, 1 the second
    float grabOffset = 0;    // mouse x minus the first handle's x at the press

    void setup(float yOffset);
    void update(int handles, int steps);
    void draw(int handles, int ticks);
};

class MultiHandleSlider {
public:
    static constexpr int maxHandles = 10;

    bool dragging = false;
    ofColor colors[maxHandles];
    bool prevLeftDown = false;
    float value[maxHandles] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    float trackLeft = 0, trackRight = 0;
    ofVec2f handles[maxHandles];
    float grabHalfWidth = 0;
    float grabHalfHeight = 0;
    bool enabled = true;
    bool skipFirst = false;
    int windowWidth = 0, windowHeight = 0;
    float y = 0;
    int grabbed = 0;
    float grabOffset = 0;

    void setup(float centreX, int y, float halfLength);
    void update(int handles, int steps);
    void updateLastHit(int handles, int steps);
    void draw(int handles, int ticks, bool smallCaps);
    // Where draw() with these arguments can touch the window: the track, its caps and ticks, and
    // the handles hanging below it.
    FrameChange reach(int handles, int ticks, bool smallCaps) const;
};
