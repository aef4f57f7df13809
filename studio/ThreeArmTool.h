#pragma once
// Studio tool 4: the curve traced by three rotating arms.

class ThreeArmTool {
public:
    // Design and view back to their starting state, laid out for the window.
    void setup();
    // Laid out again for the window; the design is kept.
    void layout();
    void update();
    void draw();
};

extern ThreeArmTool threeArmTool;
