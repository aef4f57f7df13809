#pragma once
// Studio tool 1: painted grid cells, flat or raised in 3D.
#include "studio/Tool.h"

class GridTool : public Tool {
public:
    GridTool() : Tool(PanelLayout::Standard, true) {}

    ofFbo result;

    void setup() override;
    void layout() override;
    void update() override;
    void draw() override;
    ofFbo& resultBuffer() override { return result; }
};

extern GridTool gridTool;
