#pragma once
// Studio tool 4: the curve traced by three rotating arms.
#include "studio/Tool.h"

class ThreeArmTool : public Tool {
public:
    ThreeArmTool() : Tool(ToolRules{}) {}

    ofFbo result;

    void resetDesign() override;
    void layout() override;
    void update() override;
    ofFbo& resultBuffer() override { return result; }
    void render() override;
    void drawControls() override;
};

extern ThreeArmTool threeArmTool;
