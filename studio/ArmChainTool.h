#pragma once
// Studio tool 6: a chain of one to six rotating arms, each hanging on the end of the one before
// and turning against it, and the curve its tip traces. Three sliders set the number of arms,
// each arm's speed and each arm's length; a button throws new settings.
#include "core/Angles.h"
#include "core/Sliders.h"
#include "studio/Tool.h"

constexpr int maxChainArms = 6;

// The arms of one design, built afresh by every tracer: arm i has length l_i / (i + 1) of a
// total scaled to `scale` and turns at w_i against the arm before it, a running product of the
// speed figures (s - 0.5) x 20.
class ArmChainShape {
public:
    int count = 1;
    ofVec2f centre;
    ofVec2f arms[maxChainArms];
    float rates[maxChainArms] = {};  // w_i, against the arm before

    ArmChainShape(int armCount, const float* speeds, const float* lengths, float scale, float cx, float cy);
    // Each arm turned by its own rate and by every rate before it, times `degrees`.
    void setStep(float degrees);
    void step();
    ofVec2f tip() const;
    // Arm i's rate against the screen: w_0 + ... + w_i.
    float screenRate(int i) const;

private:
    Turn stepTurns[maxChainArms];  // each rate times the step
};

class ArmChainTool : public Tool {
public:
    static constexpr int bankHandles = MultiHandleSlider::maxHandles;
    static constexpr int countSteps = 5;
    static constexpr int speedSteps = 20;
    static constexpr int lengthSteps = 10;
    static constexpr float curveScaleShare = 0.3f;  // of H: the arms' total length on the canvas
    static constexpr float exportHalfWidth = 1;
    static constexpr float exportStep = 0.01f;     // the parameter's step; the arms turn ten times as far
    static constexpr float exportTurnPerStep = 0.1f;

    ArmChainTool() : Tool(ToolRules{.panelLayout = PanelLayout::Wide, .resultPremultiplied = true, .passFlat = true}) {}

    int armCount = 1;
    MultiHandleSlider countSlider, speedBank, lengthBank;
    ofImage randomIcon;
    // How far the panel's chain has turned, in degrees for a screen rate of one: advanced by the
    // update, so that a draw shows the moment the update left.
    float chainTurn = 0;

    // The arm count the count slider's value stands for: its five steps give 1 to 6 arms.
    static int armCountOf(float countValue);
    ArmChainShape shape(float scale, float cx, float cy) const;

    void resetDesign() override;
    void layout() override;
    void updateDesign() override;
    void render() override;
    void drawPass(bool onWindow) override;
    // An opaque band: drawn straight onto the window it gives the samples the clear buffer,
    // shown premultiplied, gives.
    bool passFitsWindow() const override { return true; }
    Box passBox() const override;  // the square the arms together reach about the middle
    // The random button: new settings, each frame it is held.
    void serveControls() override;
    void drawControls() override;
    // By themselves, the panel's chain, which turns all the time; else the sliders, the chain's
    // shadow and the button where its hover changed.
    FrameChange controlsChange(ControlsMoved by) const override;
    bool writeModel(ObjModel& model) override;
    bool writeDrawing(SvgDrawing& drawing) override;

    // New settings, each frame the button is held: 4 to 6 arms, speeds and lengths drawn with rand().
    void randomise();

private:
    // What the pass paints from: the sliders' values, at a window height.
    struct PassKey {
        float count = 0;
        float speeds[bankHandles] = {}, lengths[bankHandles] = {};
        int height = 0;
        bool operator==(const PassKey&) const = default;
    };
    MadeFrom<PassKey> painted;
    PassKey passKey() const;
    bool drawnButtonHovered = false;  // the random button, at the last draw
    // The random button's place and side.
    ofVec2f randomButton() const;
    float randomButtonSide() const;
    void writeCurve(ObjModel* model, SvgDrawing* drawing, float cx, float cy);
};

// The trace in an opaque colour, as a ribbon of quads, one per step of `step` degrees, from the
// chain's start.
void drawArmChainCurve(ArmChainShape chain, ofColor colour, float halfWidth, float step);
// The same ribbon as an uncapped TraceBand, for fine steps.
void drawArmChainBand(ArmChainShape chain, ofColor colour, float halfWidth, float step);

extern ArmChainTool armChainTool;
