#pragma once
// Studio tool 3: symmetric polylines, with a rotatable 3D surface.
#include "studio/Tool.h"

class PolylineTool : public Tool {
public:
    PolylineTool() : Tool(ToolRules{.previewLocksPauseMenu = false}) {}

    ofFbo result;

    void resetDesign() override;
    void layout() override;
    void update() override;
    ofFbo& resultBuffer() override { return result; }
    void render() override;
    void drawControls() override;
};

extern PolylineTool polylineTool;
