#pragma once
// Studio tool 4: the curve traced by three rotating arms.
#include "studio/Tool.h"

class ThreeArmTool : public Tool {
public:
    ThreeArmTool() : Tool(PanelLayout::Standard) {}

    ofFbo result;

    void setup() override;
    void layout() override;
    void update() override;
    void draw() override;
    ofFbo& resultBuffer() override { return result; }
};

extern ThreeArmTool threeArmTool;
