#include "studio/ThreeArmTool.h"

#include "studio/ToolPanel.h"

ThreeArmTool threeArmTool;

void ThreeArmTool::resetDesign() {}

void ThreeArmTool::layout() {
    result.allocate(ofGetHeight(), ofGetHeight(), GL_RGBA, 8);  // H x H
    getToolPanel().layout(panelLayout);
}

void ThreeArmTool::update() {}

void ThreeArmTool::render() {}

void ThreeArmTool::drawControls() {}
