#pragma once
// What every studio tool offers the shell and the shared export, and the frame its draw
// follows. The shell calls setup() the first time the studio opens and on the panel's reset,
// layout() on every entry and every resize while it is shown, update() and draw() every frame.
//
// A tool keeps its design (slider values, strokes, points, cells) apart from its layout (pixel
// positions, buffers, the panel's metrics): resetDesign() alone sets the design back, and
// layout() only reads it, so that a resize, leaving full screen to save included, keeps what
// the player made and the export is the design on screen.
#include "core/FrameChange.h"
#include "core/Screen.h"
#include "core/StillPicture.h"
#include "kit/of.h"

class ObjModel;
class SvgDrawing;

// The metrics a tool asks of the shared panel: header height and panel width.
enum class PanelLayout { Standard = 1, TallHeader = 2, Wide = 3 };

struct ToolRules {
    PanelLayout panelLayout = PanelLayout::Standard;
    bool servesOwnReset = false;        // the tool clears the panel's reset request in its own update
    bool previewLocksPauseMenu = true;  // false: Escape may open the pause menu during the preview
    bool resultOverPanel = false;       // the result is drawn after the panel and the controls
    // The result holds opaque drawing on a clear black buffer, so its soft edges are colours
    // already multiplied by their alpha, and it is shown as such (kit::PremultipliedBlending).
    bool resultPremultiplied = false;
    bool passFlat = false;  // the render pass never tests depth, drawn straight onto the window either
};

class Tool : public Screen {
public:
    const PanelLayout panelLayout;
    const bool servesOwnReset;
    const bool previewLocksPauseMenu;
    const bool resultOverPanel;
    const bool resultPremultiplied;
    const bool passFlat;
    int windowWidth = 0, windowHeight = 0;  // the window at the last layout
    // The buffer the design is rendered into and the picture is read from, W x H or H x H,
    // allocated by the tool's layout(), which then calls resultAllocated().
    ofFbo result;
    bool previewShown = false;              // this frame shows the full-screen preview
    // Whether this frame's render() painted the design, into the result buffer or, left to the
    // draw, straight onto the window. False while the design and the view stand still: the
    // buffer holds what the last pass painted.
    bool resultRepainted() const { return pass != Pass::None; }

    explicit Tool(const ToolRules& rules);
    Tool(const Tool&) = delete;
    Tool& operator=(const Tool&) = delete;

    // The design and the view back to their start, then laid out for the window.
    void setup();
    virtual void resetDesign() = 0;
    // Laid out again for the current window (buffers, sliders, the panel's layout); the design is kept.
    virtual void layout() = 0;
    // The result buffer let go of; the next layout() makes it again and the pass paints the
    // design into it. A tool with buffers or pictures of its own lets go of them too.
    void releasePictures() override;
    // The still picture every tool shows, let go of once the studio is left.
    static void releaseSharedPictures();
    // Laid out, and the result painted, for a tool entered from the tools menu, whose frame
    // draws the tool before its first update. Its controls are served with the input as it is
    // (blocked on the way in); its own input and clocks wait for that update.
    void enter();

    // The frame's every change of state, the same for every tool: the tool's own input and, but
    // in the preview, its controls; its render pass, which shows them; then, in the preview,
    // its end on Escape or the right button, and otherwise the export after the panel's save
    // button and the panel's buttons.
    void update() override;
    // The tool's own input, before its pass: sliders, the view's drag, points picked.
    virtual void updateDesign() = 0;
    // What the tool's controls in the panel do with this frame's input, after updateDesign():
    // the mode buttons, the editors' edits.
    virtual void serveControls() {}

    // The frame update() left, drawn, the same for every tool: background, the preview's
    // backdrop and the result (full height in the preview, which then ends the frame), the pass
    // left to the draw, the panel, the tool's own controls and the pointer. It writes nothing but
    // the still picture and the record of what it showed: drawn twice, one picture.
    void draw() override;
    // Read by the shell after update(): false while this frame shows the preview.
    bool pauseMenuAllowed() const override;
    // Asked by the shell after update(): what the next draw changes of the window since the
    // tool's last one (core/FrameChange.h). Nothing while the design, the view, the still
    // picture, the input and the controls stand still; where a moving result lay and lies on the
    // canvas, with the controls and the pointer, for a tool that says which of its controls move.
    FrameChange frameChange() const override;
    // What moved the tool's own controls since the last draw, for controlsChange(): only
    // themselves (the input and the design stood, or a held drag that no control follows, see
    // heldDrag()); the design, whose pass painted with the input still; or the input, which moved
    // or holds a button, the design perhaps too.
    enum class ControlsMoved { ByThemselves, ByDesign, ByInput };
    // What the tool's own controls change of the window in the next draw, given what moved them.
    // By themselves: nothing unless something of them turns on its own (a miniature), then its
    // box. Else everything, unless the tool knows which of them follow the input and the design
    // (its sliders, a hovered button, a miniature of the design), then their boxes. The studio's
    // pointer and the panel's buttons are the frame's own to add.
    virtual FrameChange controlsChange(ControlsMoved by) const;

    // The model and the drawing an export writes beside the picture; a tool without them (in
    // its current state) returns false and no file is made.
    virtual bool writeModel(ObjModel& model);
    virtual bool writeDrawing(SvgDrawing& drawing);

    // --- the tool's steps of the frame ---
    // In update(): renders the design into the result buffer, which it clears transparent, when
    // the design or the view moved (or leaves the pass to the draw, paintPass).
    virtual void render() = 0;
    // The pass's drawing alone, the view set up in it: into the result buffer begun, or, with
    // `onWindow`, straight onto the window where the buffer would be shown. For a tool that
    // paints through paintPass.
    virtual void drawPass(bool onWindow);
    // Where the design's centre lies in the result buffer; it is drawn onto the canvas's centre.
    virtual ofVec2f designCentre() const;
    struct Box {
        float x0, y0, x1, y1;
    };
    // The part of the result buffer that can hold anything, in its pixels: the rest is clear, and
    // only this part is drawn on the canvas: the reach of the last pass into the buffer, or the
    // whole buffer while none has ended there since its allocation.
    Box inkBox() const;
    // What the left button does in this frame, held since the last draw with nothing else of the
    // input changed but the mouse, as far as the tool can vouch for it: Unknown, the default, and
    // the frame is drawn whole; TurnsView, the drag that turns the view began on the canvas and no
    // control follows the mouse there; EditsDesign, it moves the design through the editor and
    // nothing else of the panel follows it. Asked only while the mouse lies on the canvas (for a
    // turn) or in the panel's middle box (for an edit), in this frame and at the last draw. The
    // frame then changes only where the result lies and was shown, where the editor draws what the
    // drag moves and drew it (an edit), where the studio's pointer is and was, and what the
    // controls change by themselves.
    enum class HeldDrag { Unknown, TurnsView, EditsDesign };
    virtual HeldDrag heldDrag() const { return HeldDrag::Unknown; }
    // While a held drag is known, or ahead of a pass left to the draw: the part of the result
    // buffer this frame's pass can reach (the whole window's worth for a tool that does not say),
    // and where in the window the editor draws what an edit moves, as the design stands and the
    // mouse lies (nothing, the default).
    virtual Box passBox() const { return Box{0, 0, float(windowWidth), float(windowHeight)}; }
    virtual Box editorReach() const { return Box{0, 0, 0, 0}; }
    // Whether this frame's pass, drawn straight onto the window, shows what the buffer would:
    // not where what it draws see-through over the clear, soft edges included, would look
    // otherwise there. Only the views that know so say yes.
    virtual bool passFitsWindow() const { return false; }
    // The tool's sliders, buttons and editors, after the panel.
    virtual void drawControls() = 0;
    // Last in the frame; the studio's pointer unless the tool has its own.
    virtual void drawPointer();

protected:
    // The render pass's one question: whether it must paint in this frame, because what it paints
    // from, `key` (a struct of every value the pass reads, with a defaulted ==), differs from
    // `painted`, the key of the last pass, or the buffer does not hold that pass (it was
    // allocated since, or a pass drawn straight onto the window left it behind). Keeps `key` in
    // `painted`. The pass paints the buffer through paintPass, or beginInkPass and endInkPass.
    template <class Key>
    bool needsRepaint(MadeFrom<Key>& painted, const Key& key) {
        const bool moved = !painted.holds(key);
        // A key that holds is the one recorded: the grid's is some 26 KB, not worth copying onto
        // itself every frame.
        if (moved) painted.made(key);
        return passDue(moved);
    }
    // The result buffer was allocated (or its picture lost): the next pass paints, whole.
    void resultAllocated() { buffer = BufferHolds::Nothing; }

    // The pass of this frame, reaching `reach` of the result buffer (its pixels): drawPass() into
    // `result`, cleared to `clear` within that box and the last pass's (or whole, where that
    // costs less), resolved there alone, so that the buffer's other texels stay the clear ones of
    // the first pass after an allocation, which clears and resolves the whole buffer; inkBox() is
    // then `reach`. While the design keeps moving, a frame that shows the result on the canvas
    // leaves its pass to the draw, which draws it straight onto the window where the buffer would
    // be shown (kit::DrawnInPlace), under the panel; the buffer is painted once the design stands
    // still, or whenever it is read before (the export, the preview).
    void paintPass(Box reach, ofColor clear);
    // A pass that paints the buffer itself: begun as paintPass begins one, and ended as it ends.
    void beginInkPass(Box reach, ofColor clear);
    void endInkPass(Box reach);
    // For a pass that paints over part of the last one (some tiles recoloured, every other sample
    // and depth kept): begins it on `result` as the last pass left it, cleared nowhere, and true;
    // false, beginning nothing, when the buffer does not hold the last pass (one went onto the
    // window since, or the buffer is new). Ended by endInkPass, with the last pass's reach.
    bool beginPassOverLast();

private:
    // The input a draw saw: any change of it may move a control or the pointer.
    struct InputLook {
        float mouseX = 0, mouseY = 0;
        bool left = false, right = false, ctrl = false, escape = false, enter = false, alt = false, space = false;
        bool operator==(const InputLook&) const = default;
    };
    static InputLook inputNow();
    // What the last draw showed, which the next frameChange() compares with.
    struct Shown {
        int width = 0, height = 0;  // the window
        InputLook input;
        int hoveredButton = -1;  // the panel's footer button under the mouse
        bool still = false;      // the still picture
        bool preview = false;    // the full-screen preview
        // Where it showed the result on the window (its buffer's reach, placed); empty when it
        // showed no design of its own there.
        Box reach{0, 0, 0, 0};
        Box editor{0, 0, 0, 0};  // editorReach() as the design stood
    };
    Shown shown;
    // What the result buffer holds: nothing since its allocation, the last pass, or an older one
    // (a pass has gone onto the window since). The last pass into it reached lastReach; the first
    // after the allocation clears and resolves every texel.
    enum class BufferHolds { Nothing, LastPass, OlderPass };
    BufferHolds buffer = BufferHolds::Nothing;
    Box lastReach{0, 0, 0, 0};
    // This frame's pass: none (the buffer is shown), into the buffer, or left to the draw,
    // straight onto the window, reaching straightReach of where the buffer would lie.
    enum class Pass { None, IntoBuffer, OnWindow };
    Pass pass = Pass::IntoBuffer;
    Box straightReach{0, 0, 0, 0};
    // The frames in a row, up to two, whose pass found the design moved: a design that keeps
    // moving is drawn straight onto the window, one that moves now and then into the buffer.
    int framesMoving = 0;
    // This frame's render() may leave its pass to the draw (set by update() around it).
    bool straightAllowed = false;
    // Whether the pass must run in this frame: the design `moved`, or the buffer does not hold
    // the last pass. Sets `pass` to match.
    bool passDue(bool moved);
    // The frame's render(), which `mayLeaveToDraw` lets leave its pass to the draw.
    void renderPass(bool mayLeaveToDraw);
    // What the studio's pointer and the panel's hovered button change of the window since the
    // last draw, for `input`.
    FrameChange pointerAndHoverChange(const InputLook& input) const;

    // The pixels an ink pass of `reach` must clear and resolve, whole ones, inside the buffer.
    Box touchedBox(Box reach) const;

    // Where the result buffer's corner lies on the window: its design centre on the canvas's, to
    // the nearest whole pixel, so that the buffer is shown texel for pixel and a pass drawn
    // straight onto the window in its place lands on the same pixels.
    ofVec2f canvasPlace() const;
    // The held drag this frame's input makes, known where the tool says so and the mouse lies
    // where that drag keeps to (heldDrag).
    HeldDrag knownHeldDrag(const InputLook& input) const;
    // The frame's change under a known held drag.
    FrameChange heldDragChange(HeldDrag drag) const;
    // The result buffer drawn at `at`, blended as its picture holds it.
    void drawResultAt(float x, float y);
    void drawResultOnCanvas();
    // The pass left to the draw, straight onto the window where the buffer would be shown.
    void drawPassOnWindow();
    // The background, the result on the canvas (unless it goes over the panel) and the panel,
    // into the one picture shown while they stand still.
    void paintStill();
};

// The smallest box holding both; an empty box (x0 >= x1 or y0 >= y1) holds nothing.
Tool::Box joinedBoxes(const Tool::Box& a, const Tool::Box& b);
