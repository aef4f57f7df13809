#pragma once
// Studio tool 5: a small motif, the curve of three chained rotating arms, repeated over the
// canvas as a 10 x 10 grid or as a ring of copies turned about the centre. Four sliders set the
// motif's arm lengths, its speeds, the spacing and (for the ring) the number of copies.
#include <array>
#include <vector>

#include "core/ArmCurve.h"
#include "core/Sliders.h"
#include "studio/Tool.h"

enum class RepeatMode : int { Grid = 0, Rotation = 1 };

// The ring's copy count, eased toward its target each frame: it closes 10 dt of the distance
// (overshooting for a frame time above 0.1 s, as a slow frame does), stays between 0 and 100
// copies whatever the frame time, and settles exactly on the target once within a thousandth
// of it, so the screen and the export count the same copies.
float easeCopyCount(float count, int target, double dt);

// How many copies a ring of `count` shows: every i with i < count.
int ringCopies(float count);

class RepeatTool : public Tool {
public:
    static constexpr int gridSide = 10;
    static constexpr int maxCopies = 100;
    static constexpr float motifShare = 0.2f;      // of H: the motif's buffer and each copy's quad
    static constexpr float motifReachShare = 0.05f;  // of H: the motif's arms together
    static constexpr float exportHalfWidth = 0.5f;
    static constexpr float exportStep = 2;          // degrees: 180 samples a copy
    static constexpr int samplesPerCopy = 180;

    RepeatTool() : Tool(ToolRules{.panelLayout = PanelLayout::TallHeader, .resultOverPanel = true}) {}

    RepeatMode mode = RepeatMode::Grid;
    float copyCount = 1;  // never reset: keeps easing toward the copy slider's target
    MultiHandleSlider lengthSlider, speedSlider, spacingSlider, copySlider;
    // The copy slider's handle as the player left it; its value, which sets the target, is
    // derived only while the ring is shown (so the first ring thins from 100 copies).
    float copyHandleShare = 0.2f;
    ofFbo patternFbo;  // the motif, int(0.2 H) square
    ofImage gridIcon, rotationIcon;

    // The motif's speed figures sigma1 and sigma2, the grid's step and the ring's radius.
    float sigma1() const;
    float sigma2() const;
    float gridStep() const;
    float ringRadius() const;
    int copyTarget() const;
    // The part of its motif each copy shows, about the motif's middle: the octagon that holds the
    // motif's ink along the axes and the diagonals, corner by corner (set with the motif).
    const std::array<ofVec2f, 8>& copyOutline() const { return outline; }

    void resetDesign() override;
    void layout() override;
    void updateDesign() override;
    void render() override;
    // Where the copies' outlines lie on the result buffer: its only part the pass clears and draws.
    Box passBox() const override;
    // The mode buttons: the mode of the one held.
    void serveControls() override;
    void drawControls() override;
    // Nothing by themselves, nor when the ring's copies settled on their count alone, which no
    // control shows; else the sliders, the motif's square and the mode buttons whose hover changed.
    FrameChange controlsChange(ControlsMoved by) const override;
    bool writeModel(ObjModel& model) override;
    bool writeDrawing(SvgDrawing& drawing) override;

private:
    // What the motif is painted from: its lengths and speeds, at a window height.
    struct MotifKey {
        float length0 = 0, length1 = 0, speed0 = 0, speed1 = 0, height = 0;
        bool operator==(const MotifKey&) const = default;
    };
    // What the copies are painted from: the motif, the mode, the spacing, the window; and the
    // copies' count, the ring's as it eases (none for the grid).
    struct ShapeKey {
        RepeatMode mode = RepeatMode::Grid;
        float spacing = 0;
        MotifKey motif;
        int width = 0;
        bool operator==(const ShapeKey&) const = default;
    };
    struct PassKey {
        ShapeKey shape;
        float shownCount = 0;
        bool operator==(const PassKey&) const = default;
    };
    MadeFrom<PassKey> painted;
    // Whether the last pass had only the copies' count moved.
    bool countEasedAlone = false;
    std::array<ofVec2f, 8> outline{};
    bool drawnModeHovered[2] = {false, false};  // the grid and ring buttons, at the last draw
    // The mode buttons' places, grid then ring, and their side.
    struct ModeButton {
        ofVec2f centre;
        RepeatMode mode;
    };
    void modeButtons(ModeButton (&buttons)[2], float& side) const;
    ArmChain motifChain() const;  // the motif's arms about the middle of its buffer
    MadeFrom<MotifKey> paintedMotif;
    // The motif's outline taken again from its arms.
    void outlineMotif();
    template <class Visit>
    void forEachCopy(Visit visit) const;
    void writeCurve(ObjModel* model, SvgDrawing* drawing, float refX, float refY, float cx, float cy,
                    float startAngle, bool offsetToMiddle) const;
};

extern RepeatTool repeatTool;
