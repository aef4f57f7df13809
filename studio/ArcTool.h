#pragma once
// Studio tool 2: symmetric arcs drawn with the mouse.
#include "studio/Tool.h"

class ArcTool : public Tool {
public:
    ArcTool() : Tool(ToolRules{}) {}

    ofFbo result;

    void resetDesign() override;
    void layout() override;
    void update() override;
    ofFbo& resultBuffer() override { return result; }
    void render() override;
    void drawControls() override;
};

extern ArcTool arcTool;
