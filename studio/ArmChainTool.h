#pragma once
// Studio tool 6: a chain of rotating arms and its traced curve.
#include "studio/Tool.h"

class ArmChainTool : public Tool {
public:
    ArmChainTool() : Tool(ToolRules{.panelLayout = PanelLayout::Wide}) {}

    ofFbo result;

    void resetDesign() override;
    void layout() override;
    void update() override;
    ofFbo& resultBuffer() override { return result; }
    void render() override;
    void drawControls() override;
};

extern ArmChainTool armChainTool;
