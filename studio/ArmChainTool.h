#pragma once
// Studio tool 6: a chain of rotating arms and its traced curve.

class ArmChainTool {
public:
    // Design and view back to their starting state, laid out for the window.
    void setup();
    // Laid out again for the window; the design is kept.
    void layout();
    void update();
    void draw();
};

extern ArmChainTool armChainTool;
