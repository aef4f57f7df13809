#include "studio/Tool.h"

#include "core/ImageBank.h"
#include "core/InputState.h"
#include "studio/DesignExport.h"
#include "studio/ToolPanel.h"

namespace {
const ofColor studioBackground(223, 232, 233, 255);
}

Tool::Tool(const ToolRules& rules)
    : panelLayout(rules.panelLayout),
      servesOwnReset(rules.servesOwnReset),
      previewLocksPauseMenu(rules.previewLocksPauseMenu),
      resultOverPanel(rules.resultOverPanel) {}

void Tool::setup() {
    resetDesign();
    layout();
}

bool Tool::pauseMenuAllowed() const { return !(previewLocksPauseMenu && previewShown); }

bool Tool::writeModel(ObjModel&) { return false; }

bool Tool::writeDrawing(SvgDrawing&) { return false; }

ofVec2f Tool::designCentre() {
    ofFbo& result = resultBuffer();
    return ofVec2f(result.getWidth() / 2, result.getHeight() / 2);
}

void Tool::drawPointer() { drawStudioPointer(); }

void Tool::drawResultOnCanvas() {
    ofVec2f at = getToolPanel().canvasCentre - designCentre();
    ofSetColor(255);
    resultBuffer().draw(at.x, at.y);
}

void Tool::draw() {
    windowWidth = ofGetWidth();
    windowHeight = ofGetHeight();
    const float W = float(windowWidth), H = float(windowHeight);
    ToolPanel& panel = getToolPanel();

    ofSetColor(255);
    ofBackground(studioBackground.r, studioBackground.g, studioBackground.b, studioBackground.a);
    const bool preview = panel.previewRequested;
    if (preview) {
        ofSetColor(255);
        getImageBank().bg.draw(0, 0, W, H);
    }
    render();

    if (preview) {
        // At full window height: a W x H result at the origin, an H x H one in the middle.
        ofFbo& result = resultBuffer();
        ofSetColor(255);
        result.draw((W - result.getWidth()) / 2, 0);
        previewShown = true;
        const InputState& in = getInputState();
        if (in.escapeDown || in.rightDown) panel.previewRequested = false;
        return;  // no panel, no controls, no pointer
    }
    previewShown = false;
    if (!resultOverPanel) drawResultOnCanvas();
    // The frame after the save press, before the panel is drawn again.
    if (panel.saveRequested) exportDesign(*this);
    beforePanel();
    panel.draw();
    ofSetColor(255);
    drawControls();
    if (resultOverPanel) drawResultOnCanvas();
    ofSetColor(255);
    drawPointer();
}
