#include "studio/RepeatTool.h"

#include "studio/ToolPanel.h"

RepeatTool repeatTool;

void RepeatTool::resetDesign() {}

void RepeatTool::layout() {
    result.allocate(ofGetWidth(), ofGetHeight(), GL_RGBA, 8);  // W x H
    getToolPanel().layout(panelLayout);
}

void RepeatTool::update() {}

void RepeatTool::render() {}

void RepeatTool::drawControls() {}
