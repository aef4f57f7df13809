#pragma once
// Studio tool 3: symmetric polylines, with a rotatable 3D surface.

class PolylineTool {
public:
    // Design and view back to their starting state, laid out for the window.
    void setup();
    // Laid out again for the window; the design is kept.
    void layout();
    void update();
    void draw();
};

extern PolylineTool polylineTool;
