#pragma once
// Studio tool 1: the player paints the cells of a small square grid in the panel, and the
// canvas shows it live, in perspective under a view the player turns by dragging: wrapped round
// a tower or a dome of diamond tiles, or as a flat Kufic pattern of cells and connectors painted
// with four-fold symmetry. One slider sets the grid's size, a second (in Dome mode) how often it
// repeats round the axis. The tower and the dome are saved as a textured model as well.
#include "core/Sliders.h"
#include "studio/DomeView.h"
#include "studio/GridEditing.h"
#include "studio/GridMesh.h"
#include "studio/GridTemplates.h"
#include "studio/Tool.h"
#include "studio/ToolControls.h"

enum class GridMode : int { Tower = 1, Dome = 2, Kufic = 3 };

// The Kufic editor's layers, kept in the template index the stamp also uses.
constexpr int cellLayer = -1;
constexpr int connectorLayer = 101;

class GridTool : public Tool {
public:
    static constexpr float cellHalfShare = 0.008f;  // of H: e, half an editor cell
    static constexpr float startTilt = -60;
    static constexpr float defaultSize = 0.4f;      // 20 x 0.4 = 8 cells
    static constexpr float defaultRepeats = 0.3f;   // 10 x 0.3 = 3 dome repeats
    static constexpr float towerCellsPerSize = 20;
    static constexpr float kuficCellsPerSize = 33;
    static constexpr int kuficMaxCells = 31;
    static constexpr int towerRepeats = 10;
    static constexpr float domeRepeatsPerValue = 10;
    static constexpr float kuficRepeatsPerValue = 20;

    GridTool() : Tool(ToolRules{.servesOwnReset = true}) { drag.rightButtonBlocksArming = false; }

    GridMode mode = GridMode::Tower;
    float tilt = startTilt, spin = 0;
    int gridWidth = 1, gridHeight = 1;
    int repeatCount = towerRepeats;
    float cellHalfSize = 0;  // e
    GridCells grids;
    int templateIndex = cellLayer;
    GridTemplate templates[templateSlotCount];
    bool templatesLoaded = false;
    bool stampHover = false;
    GridMesh mesh;
    // The slider values the mesh was built from (or the Kufic grids cleared at); -1: stale.
    float builtSliderValues[2] = {-1, -1};
    bool meshLaidOut = false;  // false once the window changed since the mesh was built
    ofVec3f modelCentre;
    ofVec2f editorOrigin;
    // The design's slider values: they change only when the player moves a handle.
    float sizeValue = defaultSize, repeatValue = defaultRepeats;
    MultiHandleSlider sizeSlider, repeatSlider;
    ViewDrag drag;
    ofImage frameImage, frameTopImage, ceilingImage, towerIcon, domeIcon, kuficIcon, cellTexture, exportTexture;
    bool picturesLoaded = false;
    float margin = 0, headerHeight = 0, footerHeight = 0, panelWidth = 0;  // the panel's, at the last layout

    // The grid's side in a mode for the size slider's value, and the repeats round the axis.
    int gridSizeFor(GridMode inMode) const;
    int repeatCountFor(GridMode inMode) const;

    void resetDesign() override;
    void layout() override;
    void updateDesign() override;
    void render() override;
    void drawPass(bool onWindow) override;
    // The see-through Kufic frame, and the foot ring drawn over the dome from below, would not
    // look as through the buffer.
    bool passFitsWindow() const override {
        return mode == GridMode::Tower || (mode == GridMode::Dome && footRingOrder(tilt) != FootRingOrder::AfterDome);
    }
    // The part of the result buffer the mode's model can reach under the view.
    Box passBox() const override;
    // The view drag, or cells painted in the tower's and the dome's editor; neither with a stamp
    // chosen (it hovers over the editor from beside it), nor with a slider held.
    HeldDrag heldDrag() const override;
    Box editorReach() const override;
    // The Kufic editor's layer buttons, the mode buttons, the editors' edits, and the mesh (or
    // the Kufic grid) made again for new slider values.
    void serveControls() override;
    void drawControls() override;
    void drawPointer() override;
    bool writeModel(ObjModel& model) override;

    void buildMesh();
    void drawTower();
    void drawDome(bool onWindow);
    void drawKufic();
    void drawKuficButtons();
    // The centre of the editor's cell in column x, row y.
    float editorCellX(int x) const;
    float editorCellY(int y) const;
    // The stamp the layer buttons chose, or none for single cells.
    const GridTemplate* stampChosen() const;
    void editGrid();
    void editKuficGrid();
    // The editors as the design stands.
    void drawEditor();
    void drawKuficEditor();
    void drawStampPreview();

private:
    float placedSizeX = 0, placedRepeatX = 0;  // the handles where the design last put them
    // The mesh's triangles as drawn: corners in order with their texture coordinates, made at
    // each build, and their colours, filled from the cells every frame.
    std::vector<float> triangleXyz, triangleSt;
    std::vector<unsigned char> triangleRgba;
    int meshBuilds = 0;  // counts the meshes made, so that a pass knows the mesh it painted
    // How far the mesh's points lie from its axis, and between which heights.
    float meshReach = 0, meshLow = 0, meshHigh = 0;

    // What the render pass paints from: the mode, the view, the mesh, the sizes and the Kufic
    // grids; and with them the tower's and the dome's cells.
    struct ViewKey {
        GridMode mode = GridMode::Tower;
        float tilt = 0, spin = 0;
        int meshBuilds = 0, gridWidth = 0, gridHeight = 0;
        float cellHalfSize = 0;
        ofVec3f modelCentre;
        int windowHeight = 0;
        int kuficCells[gridCellCapacity][gridCellCapacity] = {};
        int kuficVerticalLinks[gridLinkCapacity][gridLinkCapacity] = {};
        int kuficHorizontalLinks[gridLinkCapacity][gridLinkCapacity] = {};
        bool operator==(const ViewKey&) const = default;
    };
    struct PassKey {
        ViewKey view;
        int cells[gridCellCapacity][gridCellCapacity] = {};
        bool operator==(const PassKey&) const = default;
    };
    PassKey passKey() const;
    // What the last pass painted from: a pass whose view is the same need only recolour the
    // tiles of the cells painted since, those that differ from paintedCells.
    MadeFrom<PassKey> painted;
    int paintedCells[gridCellCapacity][gridCellCapacity] = {};
    // The changed triangles of a recolouring pass, gathered as drawMeshTriangles draws them.
    std::vector<float> changedXyz, changedSt;
    std::vector<unsigned char> changedRgba;

    // The Kufic editor's two layer buttons, and the three mode buttons.
    struct LayerButton {
        float x, y, side;
        int layer;
        float iconAngle;
    };
    void layerButtons(LayerButton (&buttons)[2]) const;
    struct ModeButton {
        GridMode mode;
        ofImage* icon;
        float iconShare;
        float x, y, side;
    };
    void modeButtons(ModeButton (&buttons)[3]);
    void loadPictures();
    void takeSliderValues();
    void prepareTriangles();
    ofColor triangleColour(int t, bool dome) const;
    void drawMeshTriangles(bool dome);
    // Only the triangles whose cells changed since the last pass, over that pass's picture.
    void recolourMeshTriangles(bool dome);
};

// The tower's or dome's model: the mesh's points, the eight texture corners of its kind, a
// horizontal normal per point and one textured face per triangle, set cells taking the lower
// half of the texture and clear ones the upper.
void writeGridModel(ObjModel& model, const GridMesh& mesh, const GridCells& grids, bool dome);

extern GridTool gridTool;
