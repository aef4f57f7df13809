#include "studio/ToolPanel.h"

#include "kit/of.h"

void ToolPanel::setup() {
    width = ofGetWidth();
    height = ofGetHeight();
    resetRequested = false;
    saveRequested = false;
    previewRequested = false;
}

ToolPanel& getToolPanel() {
    static ToolPanel panel;
    return panel;
}
