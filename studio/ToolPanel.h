#pragma once
// The side panel every studio tool shows: exit, save, reset, full-screen preview.

class ToolPanel {
public:
    bool exitRequested = false;   // served by the shell: back to the tools menu
    bool resetRequested = false;  // served by the shell for tools 2 to 6, by the grid tool itself
    bool saveRequested = false;
    bool previewRequested = false;
    int width = 0, height = 0;

    // Clears every request but the exit request.
    void setup();
};

ToolPanel& getToolPanel();
