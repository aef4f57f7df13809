#pragma once
// Studio tool 3: a polyline of up to ten points dragged in the panel's editor, mirrored and
// copied round the design centre like a kaleidoscope; drawn flat as thick lines or raised as
// ribbons over a dome, and turned by dragging on the canvas.
#include <vector>

#include "core/Sliders.h"
#include "studio/DomeView.h"
#include "studio/Tool.h"
#include "studio/ToolControls.h"

enum class PolylineMode { Flat = 0, Raised = 1 };

class PolylineTool : public Tool {
public:
    static constexpr int pointCount = 10;
    static constexpr int maxRepeats = 48;
    static constexpr float pointUnitShare = 0.04f;  // of H: the points are held in these units
    static constexpr float inUseScale = 9.1f;       // point i is in use while i < u x 9.1
    static constexpr float pickReach = 10;          // pixels
    static constexpr float domeRadiusShare = 0.2f;  // of H
    static constexpr float startTurnPerCopy = 80;   // the whole design starts turned by 80 n degrees

    PolylineTool() : Tool(ToolRules{.previewLocksPauseMenu = false}) {}

    // The design: the points in units of 0.04 H (the same numbers are offsets from the design
    // centre), the mode, the view and the sliders' values.
    std::vector<ofVec2f> points;
    PolylineMode mode = PolylineMode::Flat;
    float tilt = 0, spin = 0;
    MultiHandleSlider repeatSlider, pointSlider;

    // The layout, from the window.
    float width = 0, height = 0;
    float domeRadius = 0;
    ofVec2f editorOrigin;
    ofVec3f modelCentre;
    ofImage ceilingImage, flatIcon, raisedIcon;
    ViewDrag view;
    int pickedPoint = -1;

    int repeats() const;
    bool pointInUse(int i) const;
    bool segmentInUse(int j) const;
    float pointUnit() const { return pointUnitShare * height; }
    ofVec2f pointPixel(int i) const { return points[size_t(i)] * pointUnit(); }  // from the design centre

    void resetDesign() override;
    void layout() override;
    void updateDesign() override;
    void render() override;
    void drawPass(bool onWindow) override;
    // The raised view's opaque ribbons and its foot ring, but not the ring drawn over the dome
    // from below, nor the flat design's passes.
    bool passFitsWindow() const override {
        return mode == PolylineMode::Raised && footRingOrder(tilt) != FootRingOrder::AfterDome;
    }
    // The part of the result buffer the design's copies, and in the raised view the dome and
    // its ring, can reach under the view.
    Box passBox() const override;
    // The view drag, while no point is picked (a point dragged onto the canvas turns the view
    // too); or a point dragged in the editor, with no slider held.
    HeldDrag heldDrag() const override;
    // The points in use and the segments between them.
    Box editorReach() const override;
    ofVec2f designCentre() const override { return ofVec2f(modelCentre.x, modelCentre.y); }
    // The mode buttons and the sliders.
    void serveControls() override;
    void drawControls() override;
    bool writeModel(ObjModel& model) override;
    bool writeDrawing(SvgDrawing& drawing) override;

    // The flat kaleidoscope, to the screen (two passes: a dark outline, a light line), the model
    // (flat quads) or the drawing (lines).
    void emitFlat(GeometryOutput out, ObjModel* model = nullptr, SvgDrawing* drawing = nullptr);
    // The raised design's ribbons over the dome, to the screen (two layers) or the model (one).
    void emitSurface(GeometryOutput out, ObjModel* model = nullptr);

private:
    // What the pass paints from: the design, the view and the layout.
    struct PassKey {
        PolylineMode mode = PolylineMode::Flat;
        float tilt = 0, spin = 0;
        int repeats = 0;
        float pointsInUse = 0, height = 0, domeRadius = 0;
        ofVec3f modelCentre;
        std::vector<ofVec2f> points;
        bool operator==(const PassKey&) const = default;
    };
    MadeFrom<PassKey> painted;
    std::vector<float> sphereCentres;  // the ribbons' ends on the screen, x, y, z each

    // Calls piece(k, a, b) for every copy k of every segment in use and for its mirror image,
    // the points relative to the design centre.
    template <typename Piece>
    void forEachPiece(Piece piece);
    void writeSegment(ofVec2f p1, ofVec2f p2, float halfWidth, GeometryOutput out, ObjModel* model,
                      SvgDrawing* drawing);
    void drawRaised(bool onWindow);
    void emitSurfaceBand(ofVec3f p0, ofVec3f p1, int pieces, float width, GeometryOutput out, ObjModel* model);
    void emitSurfacePatch(ofVec3f q0, ofVec3f q1, float halfWidth, GeometryOutput out, ObjModel* model);
    void emitRibbonQuad(ofVec3f p0, ofVec3f p1, float halfWidth, GeometryOutput out, ObjModel* model);
};

extern PolylineTool polylineTool;
