#pragma once
// The side panel every studio tool shows beside its canvas: header, middle and footer boxes,
// and four round buttons in the footer (exit, save, reset, full-screen preview). The buttons
// only raise requests, in the tool's update: the shell serves exit and reset before the tool's
// next update, the tool's next update save and preview.
#include "kit/of.h"
#include "studio/Tool.h"

// The panel's metrics, as fractions of the window height H and width W.
constexpr float panelMarginShare = 0.02f;          // of H
constexpr float panelFooterShare = 0.08f;          // of H
constexpr float panelHeaderShare[] = {0.3f, 0.5f, 0.5f};  // Standard, TallHeader, Wide; of H
constexpr float panelWidthShare[] = {0.3f, 0.3f, 0.4f};   // of W

// The footer's buttons, left to right.
namespace FooterButton {
enum Value : int { Exit = 0, Save = 1, Reset = 2, Preview = 3 };
}
constexpr int footerButtonCount = 4;

class ToolPanel {
public:
    static constexpr float buttonSizeShare = 0.7f;    // of the footer height
    static constexpr float firstButtonShare = 0.275f; // of the panel width, from the margin
    static constexpr float buttonStepShare = 0.15f;   // of the panel width

    bool exitRequested = false;  // served by the shell: back to the tools menu
    bool cursorArmed = false;    // set by setup, never cleared
    ofImage buttonImage, buttonHoverImage;
    ofImage icons[footerButtonCount];
    bool resetRequested = false;  // served by the shell for tools 2 to 6, by the grid tool itself
    bool saveRequested = false;   // served by the tool's next update
    bool previewRequested = false;
    float margin = 0, headerHeight = 0, footerHeight = 0, panelWidth = 0;
    ofVec2f canvasCentre, panelCentre;
    int windowWidth = 0, windowHeight = 0;  // the window at the last set-up

    // The window size, the pictures, the Standard metrics; clears every request but exit.
    void setup();
    // The metrics of a layout for the current window; the centres from the stored size.
    void layout(PanelLayout kind);
    // The margins, the boxes and their frames, the footer's buttons (hovered as the mouse
    // says) and their icons.
    void paint();
    // The requests of the footer's buttons held in this frame.
    void serveButtons();
    // The footer button the mouse is over, -1 for none: the one part of the panel's picture
    // that follows the mouse.
    int hoveredButton() const;
    // A round picture button, hovered while the mouse is closer than w/2 to (x, y).
    void drawButton(float x, float y, float w, float h);
    static bool isOverButton(float x, float y, float w);
    // True in every frame the left button is held over such a button: it acts while held, not
    // on a click.
    static bool isButtonHeld(float x, float y, float w);
    // The studio's pointer, while the cursor is armed.
    void drawBrushCursor() const;

    // Where footer button k sits, from the stored window size.
    ofVec2f buttonCentre(int k) const;
    float buttonSize() const { return buttonSizeShare * footerHeight; }

private:
    void computeCentres();
};

ToolPanel& getToolPanel();

// The studio's pointer: the arrow picture with its tip at the mouse, turned by a degree.
void drawStudioPointer();
// Where that pointer can reach with its tip at (x, y).
FrameChange studioPointerReach(float x, float y);
