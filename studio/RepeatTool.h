#pragma once
// Studio tool 5: a drawn motif repeated around a centre.
#include "studio/Tool.h"

class RepeatTool : public Tool {
public:
    RepeatTool() : Tool(ToolRules{.panelLayout = PanelLayout::TallHeader, .resultOverPanel = true}) {}

    ofFbo result;

    void resetDesign() override;
    void layout() override;
    void update() override;
    ofFbo& resultBuffer() override { return result; }
    void render() override;
    void drawControls() override;
};

extern RepeatTool repeatTool;
