#pragma once
// Studio tool 3: symmetric polylines, with a rotatable 3D surface.
#include "studio/Tool.h"

class PolylineTool : public Tool {
public:
    PolylineTool() : Tool(PanelLayout::Standard) {}

    ofFbo result;

    void setup() override;
    void layout() override;
    void update() override;
    void draw() override;
    ofFbo& resultBuffer() override { return result; }
};

extern PolylineTool polylineTool;
