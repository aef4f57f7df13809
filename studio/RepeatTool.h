#pragma once
// Studio tool 5: a drawn motif repeated around a centre.
#include "studio/Tool.h"

class RepeatTool : public Tool {
public:
    RepeatTool() : Tool(PanelLayout::TallHeader) {}

    ofFbo result;

    void setup() override;
    void layout() override;
    void update() override;
    void draw() override;
    ofFbo& resultBuffer() override { return result; }
};

extern RepeatTool repeatTool;
