#pragma once
// Studio tool 6: a chain of rotating arms and its traced curve.
#include "studio/Tool.h"

class ArmChainTool : public Tool {
public:
    ArmChainTool() : Tool(PanelLayout::Wide) {}

    ofFbo result;

    void setup() override;
    void layout() override;
    void update() override;
    void draw() override;
    ofFbo& resultBuffer() override { return result; }
};

extern ArmChainTool armChainTool;
