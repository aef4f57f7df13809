#pragma once
// Studio tool 2: symmetric arcs drawn with the mouse.
#include "studio/Tool.h"

class ArcTool : public Tool {
public:
    ArcTool() : Tool(PanelLayout::Standard) {}

    ofFbo result;

    void setup() override;
    void layout() override;
    void update() override;
    void draw() override;
    ofFbo& resultBuffer() override { return result; }
};

extern ArcTool arcTool;
