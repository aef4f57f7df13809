#pragma once
// Studio tool 4: the curve traced by the tip of three chained rotating arms. Arm 1 has a fixed
// length; one slider sets the lengths of arms 2 and 3, another (in twentieths) how fast they
// turn against arm 1. The canvas shows the full curve; the panel a miniature with the arms
// turning live over it.
#include "core/Sliders.h"
#include "studio/Tool.h"

// The design the sliders hold, and what follows from it at a window height.
struct ThreeArmDesign {
    float len2 = 0.4f, len3 = 0.3f;  // length slider, handles 0 and 1
    float s0 = 0.4f, s1 = 0.7f;      // speed slider, handles 0 and 1

    // Whole numbers on the speed slider's steps: arm 2 turns (1 - k0) times as fast as arm 1,
    // arm 3 (1 - k0 + k0 k1) times.
    float k0() const { return (s0 - 0.5f) * 20; }
    float k1() const { return (s1 - 0.5f) * 20; }
    // The arms' length ratios and the farthest the tip reaches, R.
    float ratio1() const { return 75; }
    float ratio2() const { return 100 * len2; }
    float ratio3() const { return 50 * len3; }
    float radius(float H) const { return (0.5f * len3 + 0.75f + len2) * 0.2f * H; }
    bool operator==(const ThreeArmDesign&) const = default;
};

// The curve about (cx, cy), one capped piece per step of arm 1, in the current renderer.
void drawThreeArmCurve(float cx, float cy, ofColor colour, float halfWidth, float k0k1, float k0, float radius,
                       float r1, float r2, float r3, float step);

class ThreeArmTool : public Tool {
public:
    static constexpr float svgStep = 0.1f;   // degrees: 3600 lines
    static constexpr float objStep = 0.4f;   // degrees: 901 ribbon samples
    static constexpr float exportHalfWidth = 2;
    static constexpr float baseTurnRate = 20;  // degrees per second, the live arms

    ThreeArmTool() : Tool(ToolRules{.resultPremultiplied = true, .passFlat = true}) {}

    MultiHandleSlider lengthSlider, speedSlider;
    float baseAngle = 0;
    ofVec2f armBase[3], arms[3];

    ThreeArmDesign design() const;
    void resetDesign() override;
    void layout() override;
    void updateDesign() override;
    void render() override;
    void drawPass(bool onWindow) override;
    // Opaque bands: drawn straight onto the window they give the samples the clear buffer,
    // shown premultiplied, gives.
    bool passFitsWindow() const override { return true; }
    Box passBox() const override;  // the square the arms together reach about the middle
    void drawControls() override;
    // By themselves, the live arms, which turn all the time; else the sliders, and the miniature
    // and its arms as they were and are.
    FrameChange controlsChange(ControlsMoved by) const override;
    void drawPointer() override;
    bool writeModel(ObjModel& model) override;
    bool writeDrawing(SvgDrawing& drawing) override;

private:
    // What the pass paints from: the design, at a window height.
    struct PassKey {
        ThreeArmDesign design;
        int height = 0;
        bool operator==(const PassKey&) const = default;
    };
    MadeFrom<PassKey> painted;
    float drawnMiniatureReach = 0;  // from the panel's centre, at the last draw
    // How far from the panel's centre the miniature, its shadow and the live arms reach.
    float miniatureReach() const;
    // The curve at its on-screen size about (cx, cy), as drawing lines or as ribbon samples.
    void writeCurve(ObjModel* model, SvgDrawing* drawing, float cx, float cy);
};

extern ThreeArmTool threeArmTool;
