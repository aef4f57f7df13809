#include "studio/GridTool.h"

#include "studio/ToolPanel.h"

GridTool gridTool;

void GridTool::resetDesign() {}

void GridTool::layout() {
    result.allocate(ofGetWidth(), ofGetHeight(), GL_RGBA, 8);  // W x H
    getToolPanel().layout(panelLayout);
}

void GridTool::update() {}

void GridTool::render() {}

void GridTool::drawControls() {}
