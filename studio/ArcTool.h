#pragma once
// Studio tool 2: strokes drawn between the dots of a 9 x 9 editor grid, each one a quarter
// circle from its start dot to its end dot, copied round the design centre; shown flat or
// raised onto a dome, and turned by dragging on the canvas.
#include <vector>

#include "core/Sliders.h"
#include "studio/DomeView.h"
#include "studio/Tool.h"
#include "studio/ToolControls.h"

enum class ArcMode { Flat = 0, Raised = 1 };

// A stroke's two ends in editor grid units: dot (i, j) is (i, j). The design is held in these
// units, so that a re-layout (a resize, a 0 x 0 size report) moves it with the grid.
struct ArcStroke {
    ofVec2f start, end;
    bool operator==(const ArcStroke&) const = default;
};

// The quarter arc from S to E: its centre M is the chord's midpoint moved by half the chord
// turned a quarter, and it runs from S = M + U round to E = M + U turned by -90 degrees.
struct QuarterArc {
    ofVec2f centre, startVector;
    static QuarterArc between(ofVec2f s, ofVec2f e);
    ofVec2f at(float degrees) const;  // M + U turned by -degrees
};

class ArcTool : public Tool {
public:
    static constexpr int gridDots = 9;
    static constexpr int maxRepeats = 25;
    static constexpr float gridStepShare = 0.025f;       // of H
    static constexpr float domeRadiusShare = 0.2f;       // of H
    static constexpr float pressReach = 10;              // pixels round a dot
    static constexpr float sameDotReach = 5;             // a stroke ending here ends where it began
    static constexpr float editorPieceShare = 0.001f;    // of the layout height, per piece
    static constexpr float designPieceShare = 0.002f;
    static constexpr float splitHeightShare = 0.003f;    // a piece rising more is halved
    static constexpr float eraseReachShare = 0.01f;
    static constexpr float offsetTravelShare = 0.6f;     // of H, over the offset slider's track

    ArcTool() : Tool(ToolRules{}) {}

    // The design.
    std::vector<ArcStroke> strokes;
    bool drawingStroke = false;  // the last stroke is being drawn; its end follows the mouse
    ArcMode mode = ArcMode::Flat;
    float tilt = 0, spin = 0;
    MultiHandleSlider repeatSlider, offsetSlider;

    // The layout, from the window.
    float width = 0, height = 0, layoutHeight = 0;
    float domeRadius = 0, gridStep = 0;
    ofVec2f gridOrigin;
    ofVec3f modelCentre;
    ofImage flatIcon, raisedIcon, backdropImage;
    ViewDrag view;
    bool prevRightDown = false;

    int repeats() const;
    ofVec2f dotPixel(ofVec2f grid) const { return gridOrigin + grid * gridStep; }
    ofVec2f strokeStart(const ArcStroke& s) const { return dotPixel(s.start); }
    ofVec2f strokeEnd(const ArcStroke& s) const { return dotPixel(s.end); }

    void resetDesign() override;
    void layout() override;
    void updateDesign() override;
    void render() override;
    void drawPass(bool onWindow) override;
    // The raised view's opaque pieces and its foot ring, but not the ring drawn over the dome
    // from below, nor the flat design's soft-edged strokes.
    bool passFitsWindow() const override { return mode == ArcMode::Raised && footRingOrder(tilt) != FootRingOrder::AfterDome; }
    // The part of the result buffer the design's copies, and in the raised view the dome and
    // its ring, can reach under the view.
    Box passBox() const override;
    // The view drag, while no stroke is being drawn (its end follows the mouse anywhere); or the
    // editor's strokes drawn and the dots pressed, with no slider held.
    HeldDrag heldDrag() const override;
    // The dots, every stroke (the one being drawn ending at the mouse) and one begun at the mouse.
    Box editorReach() const override;
    ofVec2f designCentre() const override { return ofVec2f(modelCentre.x, modelCentre.y); }
    // The editor's strokes drawn, begun and erased, the sliders and the mode buttons.
    void serveControls() override;
    void drawControls() override;
    bool writeModel(ObjModel& model) override;
    bool writeDrawing(SvgDrawing& drawing) override;

    // Every arc copy of the design, to the screen, the model or the drawing.
    void emitArcs(float halfWidth, GeometryOutput out, ObjModel* model = nullptr, SvgDrawing* drawing = nullptr);

private:
    // What the pass paints from: the design, the view and the layout.
    struct PassKey {
        ArcMode mode = ArcMode::Flat;
        float tilt = 0, spin = 0;
        int repeats = 0;
        float offset = 0, width = 0, height = 0, layoutHeight = 0, domeRadius = 0, gridStep = 0;
        ofVec2f gridOrigin;
        ofVec3f modelCentre;
        std::vector<ArcStroke> strokes;
        bool operator==(const PassKey&) const = default;
    };
    MadeFrom<PassKey> painted;
    std::vector<float> sphereCentres;  // the arcs' ends on the screen, x, y, z each

    float heightAt(ofVec2f p) const;
    void editStrokes();
    // The pieces the editor draws a stroke's arc in.
    int editorPieces(const QuarterArc& arc) const;
    // Whether a right press in this frame lies on the arc as the editor draws it.
    bool erasedBy(const QuarterArc& arc) const;
    void drawStroke(const QuarterArc& arc, float halfWidth) const;
    void emitArc(ofVec2f centre, ofVec2f startVector, float halfWidth, GeometryOutput out, ObjModel* model,
                 SvgDrawing* drawing);
    void subdivide(const ofVec3f& a, const ofVec3f& b, float halfWidth, GeometryOutput out, ObjModel* model);
    void drawRaised(bool onWindow);
};

extern ArcTool arcTool;
