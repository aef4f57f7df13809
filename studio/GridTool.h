#pragma once
// Studio tool 1: painted grid cells, flat or raised in 3D.
#include "studio/Tool.h"

class GridTool : public Tool {
public:
    GridTool() : Tool(ToolRules{.servesOwnReset = true}) {}

    ofFbo result;

    void resetDesign() override;
    void layout() override;
    void update() override;
    ofFbo& resultBuffer() override { return result; }
    void render() override;
    void drawControls() override;
};

extern GridTool gridTool;
