#include "studio/ArcTool.h"

#include "studio/ToolPanel.h"

ArcTool arcTool;

void ArcTool::resetDesign() {}

void ArcTool::layout() {
    result.allocate(ofGetWidth(), ofGetHeight(), GL_RGBA, 8);  // W x H
    getToolPanel().layout(panelLayout);
}

void ArcTool::update() {}

void ArcTool::render() {}

void ArcTool::drawControls() {}
