#pragma once
// Studio tool 1: painted grid cells, flat or raised in 3D.

class GridTool {
public:
    // Design and view back to their starting state, laid out for the window.
    void setup();
    // Laid out again for the window; the design is kept.
    void layout();
    void update();
    void draw();
};

extern GridTool gridTool;
