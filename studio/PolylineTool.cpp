#include "studio/PolylineTool.h"

#include "studio/ToolPanel.h"

PolylineTool polylineTool;

void PolylineTool::resetDesign() {}

void PolylineTool::layout() {
    result.allocate(ofGetWidth(), ofGetHeight(), GL_RGBA, 16);  // W x H
    getToolPanel().layout(panelLayout);
}

void PolylineTool::update() {}

void PolylineTool::render() {}

void PolylineTool::drawControls() {}
