#include "studio/Tool.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/DrawHelper.h"
#include "core/ImageBank.h"
#include "core/InputState.h"
#include "core/StillPicture.h"
#include "studio/DesignExport.h"
#include "studio/ToolPanel.h"

namespace {
const ofColor studioBackground(223, 232, 233, 255);

// What the still picture shows: the tool, the window and the panel's layout, the canvas's
// place, the hovered footer button. Its result buffer's picture is the other half, followed
// apart: any frame that repaints it leaves the picture stale.
struct StillKey {
    const Tool* tool = nullptr;
    int width = 0, height = 0;
    float margin = 0, headerHeight = 0, footerHeight = 0, panelWidth = 0;
    float canvasX = 0, canvasY = 0;
    int hoveredButton = -1;
    bool operator==(const StillKey&) const = default;
};

// One picture for the whole studio: only the tool shown needs it. Painted in the window's own rows
// and samples and copied onto it sample for sample, so that every pixel of it is the pixel a frame
// drawn as it comes gives: a limited frame of that kind keeps the rest of the window from the
// picture. (A texture rasterised the other way up gives a pixel cut by two edges, a box frame's
// corner, other samples, and a soft edge other roundings.)
StillPicture<StillKey>& stillPicture() {
    static StillPicture<StillKey> picture(StillBufferKind::Window);
    return picture;
}

// The still picture's key for `tool` on a w x h window with its result's corner at `at`: asked
// before the frame (whether it may be kept) and at the draw (whether to paint it again).
StillKey stillKeyFor(const Tool* tool, int w, int h, ofVec2f at) {
    const ToolPanel& panel = getToolPanel();
    return {tool, w, h, panel.margin, panel.headerHeight, panel.footerHeight, panel.panelWidth, at.x, at.y,
            panel.hoveredButton()};
}
}  // namespace

Tool::Tool(const ToolRules& rules)
    : panelLayout(rules.panelLayout),
      servesOwnReset(rules.servesOwnReset),
      previewLocksPauseMenu(rules.previewLocksPauseMenu),
      resultOverPanel(rules.resultOverPanel),
      resultPremultiplied(rules.resultPremultiplied),
      passFlat(rules.passFlat) {}

void Tool::setup() {
    resetDesign();
    layout();
}

void Tool::releasePictures() { result.clear(); }

void Tool::releaseSharedPictures() { stillPicture().release(); }

void Tool::enter() {
    layout();
    serveControls();
    renderPass(false);
}

bool Tool::pauseMenuAllowed() const { return !(previewLocksPauseMenu && previewShown); }

FrameChange Tool::controlsChange(ControlsMoved by) const {
    return by == ControlsMoved::ByThemselves ? FrameChange::nothing() : FrameChange::everything();
}

bool Tool::writeModel(ObjModel&) { return false; }

bool Tool::writeDrawing(SvgDrawing&) { return false; }

ofVec2f Tool::designCentre() const {
    return ofVec2f(result.getWidth() / 2, result.getHeight() / 2);
}

void Tool::drawPass(bool) {}

void Tool::drawPointer() { drawStudioPointer(); }

bool Tool::passDue(bool moved) {
    // Onto the window only while the design keeps moving: one that moves now and then (cells
    // painted one by one) is painted into the buffer, which the frames between its moves show.
    framesMoving = moved ? std::min(framesMoving + 1, 2) : 0;
    const bool due = moved || buffer != BufferHolds::LastPass;
    pass = due ? Pass::IntoBuffer : Pass::None;
    return due;
}

namespace {
Tool::Box wholeBuffer(const ofFbo& result) { return Tool::Box{0, 0, result.getWidth(), result.getHeight()}; }

bool isEmpty(const Tool::Box& b) { return !(b.x0 < b.x1 && b.y0 < b.y1); }

constexpr float wholeClearShare = 0.25f;  // of the buffer's area, above which a pass clears it whole

}  // namespace

Tool::Box joinedBoxes(const Tool::Box& a, const Tool::Box& b) {
    if (isEmpty(a)) return b;
    if (isEmpty(b)) return a;
    return Tool::Box{std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

Tool::Box Tool::touchedBox(Box reach) const {
    const Box whole = wholeBuffer(result);
    if (buffer == BufferHolds::Nothing) return whole;
    const Box box = joinedBoxes(reach, lastReach);
    return Box{std::max(std::floor(box.x0), 0.f), std::max(std::floor(box.y0), 0.f),
               std::min(std::ceil(box.x1), whole.x1), std::min(std::ceil(box.y1), whole.y1)};
}

void Tool::paintPass(Box reach, ofColor clear) {
    if (straightAllowed && framesMoving == 2 && passFitsWindow()) {
        // The draw clears the window and draws the pass there; the buffer keeps its last picture.
        pass = Pass::OnWindow;
        straightReach = reach;
        if (buffer == BufferHolds::LastPass) buffer = BufferHolds::OlderPass;
        return;
    }
    beginInkPass(reach, clear);
    drawPass(false);
    endInkPass(reach);
}

void Tool::drawPassOnWindow() {
    // The window holds the background already.
    if (!passFlat) kit::clearDepthAndStencil();
    const ofVec2f at = canvasPlace();
    kit::DrawnInPlace place(at.x, at.y, int(result.getWidth()), int(result.getHeight()));
    // The pass in the state update() gives it.
    ofSetColor(255);
    ofSetLineWidth(1);
    drawPass(true);
}

void Tool::beginInkPass(Box reach, ofColor clear) {
    const Box box = touchedBox(reach);
    result.begin();
    if (isEmpty(box)) return;
    // The driver clears a whole buffer tile by tile at about a fifth of the cost per pixel of a
    // box, which it fills as a quad: past a quarter of the buffer the whole clear is cheaper, and
    // the texels outside the box are clear either way.
    const float area = (box.x1 - box.x0) * (box.y1 - box.y0);
    if (area > wholeClearShare * result.getWidth() * result.getHeight()) {
        ofBackground(clear.r, clear.g, clear.b, clear.a);
        return;
    }
    // llvmpipe may clear a row just outside the box as well: clear there already.
    kit::ScissorBox within(int(box.x0), int(box.y0), int(box.x1 - box.x0), int(box.y1 - box.y0));
    ofBackground(clear.r, clear.g, clear.b, clear.a);
}

bool Tool::beginPassOverLast() {
    if (buffer != BufferHolds::LastPass) return false;
    result.begin();
    return true;
}

void Tool::endInkPass(Box reach) {
    const Box box = touchedBox(reach);
    result.endWithin(int(box.x0), int(box.y0), int(box.x1 - box.x0), int(box.y1 - box.y0));
    buffer = BufferHolds::LastPass;
    pass = Pass::IntoBuffer;
    lastReach = reach;
}

ofVec2f Tool::canvasPlace() const {
    const ofVec2f at = getToolPanel().canvasCentre - designCentre();
    return ofVec2f(std::round(at.x), std::round(at.y));
}

void Tool::drawResultAt(float x, float y) {
    std::optional<kit::PremultipliedBlending> premultiplied;
    if (resultPremultiplied) premultiplied.emplace();
    result.draw(x, y);
}

Tool::Box Tool::inkBox() const { return buffer == BufferHolds::Nothing ? wholeBuffer(result) : lastReach; }

Tool::HeldDrag Tool::knownHeldDrag(const InputLook& input) const {
    InputLook moved = shown.input;
    moved.mouseX = input.mouseX;
    moved.mouseY = input.mouseY;
    if (resultOverPanel || !(input == moved) || !input.left || input.right) return HeldDrag::Unknown;
    const HeldDrag drag = heldDrag();
    const ToolPanel& panel = getToolPanel();
    const float m = panel.margin, pw = panel.panelWidth;
    // The canvas, right of the panel; or the panel's middle box, away from its buttons and sliders.
    const Box region = drag == HeldDrag::TurnsView
                           ? Box{pw + 2 * m, -INFINITY, INFINITY, INFINITY}
                           : Box{m, 2 * m + panel.headerHeight, m + pw, float(windowHeight) - (2 * m + panel.footerHeight)};
    const auto inside = [&region](float x, float y) { return region.x0 < x && x < region.x1 && region.y0 < y && y < region.y1; };
    return inside(input.mouseX, input.mouseY) && inside(shown.input.mouseX, shown.input.mouseY) ? drag : HeldDrag::Unknown;
}

FrameChange Tool::heldDragChange(HeldDrag drag) const {
    const ofVec2f at = canvasPlace();
    const Box reach = passBox();
    FrameChange change = FrameChange::box(at.x + reach.x0, at.y + reach.y0, at.x + reach.x1, at.y + reach.y1);
    change.add(shown.reach.x0, shown.reach.y0, shown.reach.x1, shown.reach.y1);
    if (drag == HeldDrag::EditsDesign) {
        const Box editor = editorReach();
        change.add(editor.x0, editor.y0, editor.x1, editor.y1);
        change.add(shown.editor.x0, shown.editor.y0, shown.editor.x1, shown.editor.y1);
    }
    change.add(pointerAndHoverChange(inputNow()));
    change.add(controlsChange(ControlsMoved::ByThemselves));
    return change;
}

void Tool::drawResultOnCanvas() {
    const ofVec2f at = canvasPlace();
    // Mostly clear: its clear texels would change nothing.
    kit::SkipTransparent clear;
    ofSetColor(255);
    const float W = result.getWidth(), H = result.getHeight();
    Box box = inkBox();
    box = Box{std::max(box.x0, 0.f), std::max(box.y0, 0.f), std::min(box.x1, W), std::min(box.y1, H)};
    if (box.x0 <= 0 && box.y0 <= 0 && box.x1 >= W && box.y1 >= H) {
        drawResultAt(at.x, at.y);
        return;
    }
    if (!(box.x0 < box.x1 && box.y0 < box.y1)) return;
    // The box's texels where drawing the whole buffer would put them.
    ofTexture& picture = result.getTextureReference();
    picture.setTextureMinMagFilter(GL_NEAREST, GL_NEAREST);
    const bool pixelUnits = picture.getTarget() == GL_TEXTURE_RECTANGLE;
    const float su = pixelUnits ? 1 : 1 / W, tu = pixelUnits ? 1 : 1 / H;
    DrawRecording::Vertex corners[4];
    const float xs[4] = {box.x0, box.x1, box.x1, box.x0}, ys[4] = {box.y0, box.y0, box.y1, box.y1};
    for (int i = 0; i < 4; ++i) {
        corners[i].x = at.x + xs[i];
        corners[i].y = at.y + ys[i];
        corners[i].s = xs[i] * su;
        corners[i].t = ys[i] * tu;
        corners[i].hasTexCoord = true;
    }
    std::optional<kit::PremultipliedBlending> premultiplied;
    if (resultPremultiplied) premultiplied.emplace();
    picture.bind();
    drawQuadBatch(corners, 4);
    picture.unbind();
    picture.setTextureMinMagFilter(GL_LINEAR, GL_LINEAR);
}

void Tool::paintStill() {
    ofBackground(studioBackground.r, studioBackground.g, studioBackground.b, studioBackground.a);
    if (!resultOverPanel) drawResultOnCanvas();
    getToolPanel().paint();
}

Tool::InputLook Tool::inputNow() {
    const InputState& in = getInputState();
    return InputLook{in.mouseX, in.mouseY, in.leftDown, in.rightDown, in.ctrlDown,
                     in.escapeDown, in.enterDown, in.altDown, in.spaceDown};
}

void Tool::update() {
    ToolPanel& panel = getToolPanel();
    previewShown = panel.previewRequested;
    updateDesign();
    // The preview shows no panel and no controls.
    if (!previewShown) serveControls();
    // Left to the draw only where the buffer is read nowhere in this frame: not for the preview,
    // nor for the export, nor for a result shown over the panel.
    renderPass(!previewShown && !resultOverPanel && !panel.saveRequested);
    if (previewShown) {
        const InputState& in = getInputState();
        if (in.escapeDown || in.rightDown) panel.previewRequested = false;
        return;
    }
    // The frame after the save press, with the buffer painted for it.
    if (panel.saveRequested) exportDesign(*this);
    const int w = windowWidth, h = windowHeight;
    panel.serveButtons();
    // Leaving full screen to save lays the studio out again at once: its result painted anew.
    if (w != windowWidth || h != windowHeight) renderPass(false);
}

void Tool::renderPass(bool mayLeaveToDraw) {
    // The pass in the state the draw gives its own.
    ofSetColor(255);
    ofSetLineWidth(1);
    straightAllowed = mayLeaveToDraw;
    render();
    straightAllowed = false;
}

FrameChange Tool::frameChange() const {
    if (previewShown || shown.preview) return FrameChange::everything();
    if (shown.width != ofGetWidth() || shown.height != ofGetHeight()) return FrameChange::everything();
    // A held button moves a slider's handle frame by frame, even with the mouse still.
    const InputLook input = inputNow();
    const bool inputStill = input == shown.input && !input.left && !input.right;
    const HeldDrag drag = knownHeldDrag(input);
    if (drag != HeldDrag::Unknown) return heldDragChange(drag);
    const ofVec2f at = canvasPlace();
    if (pass == Pass::None) {
        // The still picture is shown; it takes over whole from a frame drawn as it came.
        if (!shown.still || !stillPicture().holds(stillKeyFor(this, shown.width, shown.height, at)))
            return FrameChange::everything();
        if (inputStill) return controlsChange(ControlsMoved::ByThemselves);
        FrameChange change = controlsChange(ControlsMoved::ByInput);
        change.add(pointerAndHoverChange(input));
        return change;
    }
    // The result shown anew, with the panel drawn as it comes: where the result lay and lies.
    FrameChange change = controlsChange(inputStill ? ControlsMoved::ByDesign : ControlsMoved::ByInput);
    if (change.whole) return FrameChange::everything();
    const Box ink = pass == Pass::OnWindow ? straightReach : inkBox();
    change.add(shown.reach.x0, shown.reach.y0, shown.reach.x1, shown.reach.y1);
    change.add(at.x + ink.x0, at.y + ink.y0, at.x + ink.x1, at.y + ink.y1);
    change.add(pointerAndHoverChange(input));
    return change;
}

FrameChange Tool::pointerAndHoverChange(const InputLook& input) const {
    FrameChange change = FrameChange::nothing();
    if (input.mouseX != shown.input.mouseX || input.mouseY != shown.input.mouseY) {
        change.add(studioPointerReach(shown.input.mouseX, shown.input.mouseY));
        change.add(studioPointerReach(input.mouseX, input.mouseY));
    }
    const ToolPanel& panel = getToolPanel();
    const int hovered = panel.hoveredButton();
    if (hovered == shown.hoveredButton) return change;
    const float half = panel.buttonSize() / 2;
    for (int k : {hovered, shown.hoveredButton}) {
        if (k < 0) continue;
        const ofVec2f c = panel.buttonCentre(k);
        change.add(c.x - half, c.y - half, c.x + half, c.y + half);
    }
    return change;
}

void Tool::draw() {
    const float W = float(ofGetWidth()), H = float(ofGetHeight());
    ToolPanel& panel = getToolPanel();
    shown.width = ofGetWidth();
    shown.height = ofGetHeight();
    shown.input = inputNow();
    shown.hoveredButton = panel.hoveredButton();
    shown.still = false;
    shown.preview = previewShown;

    ofSetColor(255);
    if (previewShown) {
        ofBackground(studioBackground.r, studioBackground.g, studioBackground.b, studioBackground.a);
        ofSetColor(255);
        getImageBank().bg.draw(0, 0, W, H);
        // At full window height: a W x H result at the origin, an H x H one in the middle.
        ofSetColor(255);
        drawResultAt((W - result.getWidth()) / 2, 0);
        return;  // no panel, no controls, no pointer
    }
    StillPicture<StillKey>& still = stillPicture();
    const ofVec2f at = canvasPlace();
    const Box reach = pass == Pass::OnWindow ? straightReach : inkBox();
    shown.reach = Box{at.x + reach.x0, at.y + reach.y0, at.x + reach.x1, at.y + reach.y1};
    // While a button is held a frame may move anything and is drawn whole: a picture painted then
    // would most often be shown once before the next change. Those frames are drawn as they come,
    // and the picture is painted once the button is up.
    const bool held = shown.input.left || shown.input.right;
    if (pass != Pass::None || held) {
        // The design or the view moves: drawn as it comes, and the still picture is stale. Nothing
        // drawn onto the window but a pass drawn straight tests depth, so the clear leaves depth
        // and stencil.
        kit::clearColourOnly(studioBackground);
        if (pass != Pass::None) still.forget();
        if (pass == Pass::OnWindow)
            drawPassOnWindow();
        else if (!resultOverPanel)
            drawResultOnCanvas();
        ofSetColor(255);
        panel.paint();
    } else {
        // The background, the result on the canvas and the panel stand still: one picture,
        // painted again only when one of them changes, covers the window.
        const StillKey key = stillKeyFor(this, shown.width, shown.height, at);
        if (still.stale(key, shown.width, shown.height)) {
            still.begin();
            paintStill();
            still.end(key);
        }
        still.show();
        shown.still = true;
    }
    ofSetColor(255);
    drawControls();
    shown.editor = editorReach();
    if (resultOverPanel) drawResultOnCanvas();
    ofSetColor(255);
    drawPointer();
}
