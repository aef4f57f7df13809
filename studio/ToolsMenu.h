#pragma once
// The studio's entrance: six tool buttons that open with the progress.

class ToolsMenu {
public:
    int chosenTool = -1;  // -1 none, 1 to 6; read and reset by the shell
    int width = 0, height = 0;

    void setup();
    void update();
    void draw();
};

extern ToolsMenu toolsMenu;
