#include "studio/ToolPanel.h"

#include <array>
#include <cmath>
#include <vector>

#include "core/DrawHelper.h"
#include "core/ImageBank.h"
#include "core/InputState.h"

namespace {
const char* const buttonFile = "NKbutton.png";
const char* const buttonHoverFile = "NKbuttonH.png";
const char* const iconFiles[footerButtonCount] = {"nkb1.png", "nkb2.png", "nkb3.png", "nkb4.png"};

constexpr int backgroundGrey = 235;
constexpr int boxGrey = 210;
const ofColor frameColour(0, 0, 50, 200);
constexpr float frameHalfWidth = 1;

// The pointer picture is 22 x 32 units of 0.025 H / 22.
constexpr double pointerUnitShare = 0.025 / 22;
constexpr float pointerTurn = 1;

int layoutIndex(PanelLayout kind) {
    switch (kind) {
        case PanelLayout::TallHeader: return 1;
        case PanelLayout::Wide: return 2;
        default: return 0;  // any other value lays the panel out as Standard
    }
}

void plainQuad(float x, float y, float w, float h) { DrawHelper::drawRotatedQuad(x, y, w, h, 1, 1, 0); }

struct PanelBox {
    float x, y, w, h;  // centre and size
};

// The panel's column, as plainQuad draws it, but for the whole pixels inside the boxes drawn
// over it, which cover every sample of those: a third of the window less to fill. The boxes
// lie one below the other across the same columns of pixels.
void drawColumnAround(float x, float y, float w, float h, const PanelBox* boxes, int count) {
    // The quad's edges as plainQuad works them out.
    const float x0 = x + -w / 2, x1 = x + w / 2, y0 = y + -h / 2, y1 = y + h / 2;
    const float holeX0 = std::ceil(boxes[0].x - boxes[0].w / 2), holeX1 = std::floor(boxes[0].x + boxes[0].w / 2);
    bool holesFit = x0 <= holeX0 && holeX0 < holeX1 && holeX1 <= x1;
    // Left and right of the holes, then the band between them, above, between and below them.
    std::vector<std::array<float, 4>> parts = {{x0, y0, holeX0, y1}, {holeX1, y0, x1, y1}};  // x0, y0, x1, y1
    float top = y0;  // of the band still to draw
    for (int i = 0; i < count && holesFit; ++i) {
        const PanelBox& b = boxes[i];
        const float hy0 = std::ceil(b.y - b.h / 2), hy1 = std::floor(b.y + b.h / 2);
        holesFit = std::ceil(b.x - b.w / 2) == holeX0 && std::floor(b.x + b.w / 2) == holeX1 && top <= hy0 &&
                   hy0 < hy1 && hy1 <= y1;
        if (top < hy0) parts.push_back({holeX0, top, holeX1, hy0});
        top = hy1;
    }
    if (!holesFit) {
        plainQuad(x, y, w, h);
        return;
    }
    if (top < y1) parts.push_back({holeX0, top, holeX1, y1});
    std::vector<DrawRecording::Vertex> corners;
    for (const auto& q : parts) {
        if (!(q[0] < q[2] && q[1] < q[3])) continue;
        const float xs[4] = {q[0], q[2], q[2], q[0]}, ys[4] = {q[1], q[1], q[3], q[3]};
        for (int k = 0; k < 4; ++k) {
            DrawRecording::Vertex v;
            v.x = xs[k];
            v.y = ys[k];
            corners.push_back(v);
        }
    }
    drawQuadBatch(corners.data(), int(corners.size()));
}

void pictureQuad(ofImage& picture, float x, float y, float w, float h) {
    picture.bind();
    plainQuad(x, y, w, h);
    picture.unbind();
}
}  // namespace

ToolPanel& getToolPanel() {
    static ToolPanel panel;
    return panel;
}

void ToolPanel::setup() {
    previewRequested = false;
    resetRequested = false;
    saveRequested = false;
    windowWidth = ofGetWidth();
    windowHeight = ofGetHeight();
    layout(PanelLayout::Standard);
    ofDisableArbTex();
    buttonImage.loadImage(buttonFile);
    buttonHoverImage.loadImage(buttonHoverFile);
    for (int k = 0; k < footerButtonCount; ++k) icons[k].loadImage(iconFiles[k]);
    ofEnableArbTex();
    cursorArmed = true;
    computeCentres();
}

void ToolPanel::layout(PanelLayout kind) {
    const float W = float(ofGetWidth()), H = float(ofGetHeight());
    const int k = layoutIndex(kind);
    margin = panelMarginShare * H;
    headerHeight = panelHeaderShare[k] * H;
    footerHeight = panelFooterShare * H;
    panelWidth = panelWidthShare[k] * W;
    computeCentres();
}

void ToolPanel::computeCentres() {
    const float Ws = float(windowWidth), Hs = float(windowHeight), m = margin, pw = panelWidth;
    canvasCentre = ofVec2f((Ws - m) / 2 + (pw + 2 * m) / 2, Hs / 2);
    panelCentre = ofVec2f(pw / 2 + m, (Hs - (2 * m + footerHeight)) / 2 + (2 * m + headerHeight) / 2);
}

ofVec2f ToolPanel::buttonCentre(int k) const {
    return ofVec2f(margin + panelWidth * (firstButtonShare + buttonStepShare * float(k)),
                   float(windowHeight) - (footerHeight / 2 + margin));
}

bool ToolPanel::isOverButton(float x, float y, float w) {
    const InputState& in = getInputState();
    const float dx = in.mouseX - x, dy = in.mouseY - y;
    return dx * dx + dy * dy < (w / 2) * (w / 2);
}

void ToolPanel::drawButton(float x, float y, float w, float h) {
    pictureQuad(isOverButton(x, y, w) ? buttonHoverImage : buttonImage, x, y, w, h);
}

bool ToolPanel::isButtonHeld(float x, float y, float w) { return isOverButton(x, y, w) && getInputState().leftDown; }

int ToolPanel::hoveredButton() const {
    for (int k = 0; k < footerButtonCount; ++k) {
        const ofVec2f c = buttonCentre(k);
        if (isOverButton(c.x, c.y, buttonSize())) return k;
    }
    return -1;
}

void ToolPanel::paint() {
    const float Ws = float(windowWidth), Hs = float(windowHeight), m = margin, pw = panelWidth;
    const float f = footerHeight, head = headerHeight;

    const PanelBox boxes[] = {
        {pw / 2 + m, head / 2 + m, pw, head},
        {panelCentre.x, panelCentre.y, pw, Hs - (4 * m + f + head)},
        {pw / 2 + m, Hs - (f / 2 + m), pw, f},
        {canvasCentre.x, canvasCentre.y, Ws - (3 * m + pw), Hs - 2 * m},  // the canvas: framed, not filled
    };
    {
        // Opaque: blending would give the same samples at a cost.
        kit::BlendingOff opaque;
        // Drawn after the tool's result, these mask whatever of it lies outside the canvas.
        ofSetColor(backgroundGrey);
        plainQuad(Ws / 2, m / 2, Ws, m);
        plainQuad(Ws / 2, Hs - m / 2, Ws, m);
        plainQuad(Ws - m / 2, Hs / 2, m, Hs);
        drawColumnAround(pw / 2 + m, Hs / 2, pw + 2 * m, Hs, boxes, 3);
        ofSetColor(boxGrey, boxGrey, boxGrey);
        for (int i = 0; i < 3; ++i) plainQuad(boxes[i].x, boxes[i].y, boxes[i].w, boxes[i].h);
    }
    ofSetColor(frameColour);
    for (const PanelBox& b : boxes) DrawHelper::drawSquareFrame(b.x, b.y, b.w, b.h, 1, 1, 0, frameHalfWidth);

    ofSetColor(255);
    const float s = buttonSize();
    for (int k = 0; k < footerButtonCount; ++k) {
        ofVec2f c = buttonCentre(k);
        drawButton(c.x, c.y, s, s);
    }
    for (int k = 0; k < footerButtonCount; ++k) {
        ofVec2f c = buttonCentre(k);
        pictureQuad(icons[k], c.x, c.y, s, s);
    }
}

void ToolPanel::serveButtons() {
    if (!getInputState().leftDown) return;
    switch (hoveredButton()) {
        case FooterButton::Exit: exitRequested = true; break;
        case FooterButton::Save:
            // Leaving full screen re-lays the studio out at once, and that set-up clears the
            // requests: the save request is raised after it, so it survives.
            ofSetFullscreen(false);
            saveRequested = true;
            break;
        case FooterButton::Reset: resetRequested = true; break;
        case FooterButton::Preview: previewRequested = true; break;
        default: break;
    }
}

void ToolPanel::drawBrushCursor() const {
    ofSetColor(255);
    if (cursorArmed) drawStudioPointer();
}

FrameChange studioPointerReach(float x, float y) {
    const float u = float(ofGetHeight() * pointerUnitShare);
    // The picture's half diagonal round its centre, however it is turned.
    const float cx = x + 11 * u, cy = y + 16 * u, reach = std::hypot(11 * u, 16 * u);
    return FrameChange::box(cx - reach, cy - reach, cx + reach, cy + reach);
}

void drawStudioPointer() {
    const InputState& in = getInputState();
    float u = float(ofGetHeight() * pointerUnitShare);
    ofImage& pointer = getImageBank().mouse;
    ofSetColor(255, 255, 255, 255);
    pointer.bind();
    // Centred so that the picture's top-left corner, the arrow's tip, sits at the mouse.
    DrawHelper::drawRotatedQuad(in.mouseX + 11 * u, in.mouseY + 16 * u, 22 * u, 32 * u, 1, 1, pointerTurn);
    pointer.unbind();
}
