#pragma once
// Studio tool 2: symmetric arcs drawn with the mouse.

class ArcTool {
public:
    // Design and view back to their starting state, laid out for the window.
    void setup();
    // Laid out again for the window; the design is kept.
    void layout();
    void update();
    void draw();
};

extern ArcTool arcTool;
