#pragma once
// Studio tool 5: a drawn motif repeated around a centre.

class RepeatTool {
public:
    // Design and view back to their starting state, laid out for the window.
    void setup();
    // Laid out again for the window; the design is kept.
    void layout();
    void update();
    void draw();
};

extern RepeatTool repeatTool;
