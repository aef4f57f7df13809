#include "studio/ArmChainTool.h"

#include "studio/ToolPanel.h"

ArmChainTool armChainTool;

void ArmChainTool::resetDesign() {}

void ArmChainTool::layout() {
    result.allocate(ofGetHeight(), ofGetHeight(), GL_RGBA, 4);  // H x H
    getToolPanel().layout(panelLayout);
}

void ArmChainTool::update() {}

void ArmChainTool::render() {}

void ArmChainTool::drawControls() {}
