/*
 * Lets the player paint a square grid in a side panel and shows it as a tiled tower, a tiled dome
 * or a flat Kufic pattern. layout sets the sizes that everything else works from; updateDesign
 * then turns sliders and drag into grid size, repeats and view. serveControls takes the mode,
 * paints cells under the mouse and rebuilds the mesh when its slider values are out of date.
 * render compares a key of what the picture depends on with the last one and repaints no more than
 * it must. The export writes the same mesh and cells as a model.
 */
#include "studio/GridTool.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/DrawHelper.h"
#include "core/InputState.h"
#include "studio/ArmCurves.h"
#include "studio/DomeView.h"
#include "studio/ExportFormats.h"
#include "studio/ToolPanel.h"

GridTool gridTool;

namespace {
// Pairing a pointer to member with a file name lets loadPictures fill the images in one loop.
struct Picture { ofImage GridTool::*image; const char* file; };
const Picture pictures[] = {
    {&GridTool::frameImage, "NK1-Frame.png"},   {&GridTool::frameTopImage, "NK1-FrameTopLayer.png"},
    {&GridTool::ceilingImage, "masjedSaghf.png"}, {&GridTool::towerIcon, "NK1-b2.png"},
    {&GridTool::domeIcon, "NK1-b3.png"},         {&GridTool::kuficIcon, "NK1-b4.png"},
    {&GridTool::cellTexture, "tile004.png"},     {&GridTool::exportTexture, "tile003.png"},
};

// The two sliders' rows, in header heights below the header's top, and their half length.
constexpr float sliderTopShare = 0.15f, sliderRowShare = 0.2333f;
constexpr float sliderHalfShare = 0.3f;  // of the panel's width

// The mode buttons in footer heights: side, spacing, row; the icons' sides.
constexpr float modeButtonShare = 0.9f, modeButtonStepShare = 1.4f, modeButtonRowShare = 0.7f;
constexpr float towerIconShare = 0.9f, modeIconShare = 0.7f;
constexpr float idleIconAlpha = 150;

// Kufic rendering.
constexpr float frameWideShare = 3.6f * 0.968f, frameTallShare = 3.6f;  // times e N
const ofColor kuficClearColour(31, 43, 63);
constexpr float linkSideShare = 0.707f;  // of a cell's side 2e: the diamond's diagonals are 2e

// Editors.
constexpr float editorClearGrey = 90;
const ofColor stampCoverColour(100, 100, 100, 200);
const ofColor verticalLinkHover(100, 100, 100, 200);
const ofColor horizontalLinkHover(150, 150, 150, 100);
constexpr float layerBoxShare = 0.2f, layerButtonShare = 0.19f, layerInsetShare = 0.6f, layerStepShare = 1.2f;
constexpr float layerIconShare = 0.2f;
constexpr float selectionShadeAlpha = 50;
constexpr float stampPreviewAlpha = 100;
constexpr float smallStampShare = 0.005f;  // of H, once the preview lies over the canvas


// The export's texture corners: set cells from the picture's lower half, clear from its upper.
struct Corner { float u, v; };
// The strip from 0.495 to 0.505 belongs to neither half, which keeps texture filtering at a tile's
// edge off the seam between the two.
constexpr Corner towerCorners[8] = {{0, 0},     {1, 0},     {1, 0.495f}, {0, 0.495f},
                                    {0, 0.505f}, {1, 0.505f}, {1, 1},     {0, 1}};
constexpr Corner domeCorners[8] = {{0, 0.05f},  {1, 0.05f},  {1, 0.495f}, {0, 0.495f},
                                   {0, 0.505f}, {1, 0.505f}, {1, 0.995f}, {0, 0.995f}};
constexpr int clearCornerOffset = 4;  // a clear cell's corner k + 4 stands for a set cell's k

void square(float x, float y, float side, float angle = 0) {
    DrawHelper::drawRotatedQuad(x, y, side, side, 1, 1, angle);
}

// With e = 10 the side is 14.14; turned by 45 degrees its diagonals are 20, so two opposite tips
// reach the centres of the cells it joins.
void linkDiamond(float x, float y, float e) { square(x, y, 2 * e * linkSideShare, 45); }
}  // namespace

int GridTool::gridSizeFor(GridMode inMode) const {
    float n;
    if (inMode == GridMode::Kufic) {
        n = std::min(std::max(kuficCellsPerSize * sizeValue, 1.f), float(kuficMaxCells));
    } else {
        // A window narrower than about 1.12 times its height has room for fewer editor cells.
        const float room = getToolPanel().panelWidth / (2 * cellHalfSize) - 1;
        // The room is applied last and may fall below 1 in a narrow panel; the clamp at the end
        // brings it back to one cell. A panel 20 cells wide gives room for 19, half a cell free at
        // either side.
        n = std::min(std::max(towerCellsPerSize * sizeValue, 1.f), room);
    }
    return std::clamp(wholePart(n), 1, kuficMaxCells);
}

// At least 1, because the count multiplies the grid's width into the diamonds of a ring. The tower
// doesn't follow the slider.
int GridTool::repeatCountFor(GridMode inMode) const {
    switch (inMode) {
        case GridMode::Dome: return std::max(wholePart(domeRepeatsPerValue * repeatValue), 1);
        case GridMode::Kufic: return std::max(wholePart(kuficRepeatsPerValue * repeatValue), 1);
        default: return towerRepeats;
    }
}

void GridTool::resetDesign() {
    // -1 stands for no mesh built: render builds nothing while it holds, and serveControls builds
    // once it finds that the design's values differ.
    builtSliderValues[0] = builtSliderValues[1] = -1;
    mesh.clear(modelCentre, 1);
    // On the emptied mesh prepareTriangles empties the vertex arrays too, and raises meshBuilds so
    // that the old picture no longer matches the pass key.
    prepareTriangles();
    templateIndex = cellLayer;
    tilt = startTilt;
    spin = 0;
    mode = GridMode::Tower;
    grids.clear();
    drag.reset();
    sizeValue = defaultSize;
    repeatValue = defaultRepeats;
    // Makes the next updateDesign read the pattern file again.
    templatesLoaded = false;
    for (GridTemplate& t : templates) t.clear();
}

void GridTool::loadPictures() {
    if (picturesLoaded) return;
    // Set before the loading, so a picture that fails isn't tried again at the next layout.
    picturesLoaded = true;
    for (const Picture& p : pictures) loadToolPicture(this->*p.image, p.file);
    cellTexture.getTextureReference().generateMipmaps();
}

void GridTool::layout() {
    windowWidth = ofGetWidth();
    windowHeight = ofGetHeight();
    const float W = float(windowWidth), H = float(windowHeight);
    cellHalfSize = cellHalfShare * H;
    result.allocate(windowWidth, windowHeight, GL_RGBA, 8);
    resultAllocated();
    modelCentre = ofVec3f(0.5f * W, 0.5f * H, 0);
    // The points hold the old window's centre and scale until buildMesh runs again.
    meshLaidOut = false;

    ToolPanel& panel = getToolPanel();
    panel.layout(panelLayout);
    margin = panel.margin;
    headerHeight = panel.headerHeight;
    footerHeight = panel.footerHeight;
    panelWidth = panel.panelWidth;
    const float x = panelWidth / 2 + margin, top = sliderTopShare * headerHeight + margin;
    struct Row { MultiHandleSlider& slider; float value; int rows; float& placed; };
    // Rows count down from the top: with a header of 100 and a margin of 10, top is 25 and the
    // rows fall at 48 and 71 after the cut to whole pixels.
    for (Row row : {Row{repeatSlider, repeatValue, 1, placedRepeatX}, Row{sizeSlider, sizeValue, 2, placedSizeX}}) {
        row.slider.setup(x, int(top + float(row.rows) * sliderRowShare * headerHeight), sliderHalfShare * panelWidth);
        row.slider.value[0] = row.value;
        placeHandles(row.slider, 1);
        row.slider.colors[0] = ofColor(255);
        // Taken after placeHandles, as the position takeSliderValues compares with. Taken earlier,
        // it could make the first update see a move nobody made.
        row.placed = row.slider.handles[0].x;
    }
    // The grid's sizes follow the design and this layout at once: entered from the tools menu, the
    // tool draws a frame before its first update, and that frame builds the mesh from them.
    gridWidth = gridHeight = gridSizeFor(mode);
    repeatCount = repeatCountFor(mode);
    loadPictures();
}

void GridTool::takeSliderValues() {
    // A value re-derived from an unmoved handle may differ from the design's in its last bit;
    // only a handle the player moved changes the design.
    if (sizeSlider.handles[0].x != placedSizeX) {
        sizeValue = sizeSlider.value[0];
        // The new position becomes the reference, so a handle at rest isn't read again.
        placedSizeX = sizeSlider.handles[0].x;
    }
    if (repeatSlider.handles[0].x != placedRepeatX) {
        repeatValue = repeatSlider.value[0];
        placedRepeatX = repeatSlider.handles[0].x;
    }
}

void GridTool::updateDesign() {
    if (!templatesLoaded) {
        // Set whether or not the read succeeds, so a missing file is logged once and not on each
        // update.
        templatesLoaded = true;
        loadTemplates(gridPatternFile, templates);
    }
    // Both answer in every mode, also where they are not drawn.
    repeatSlider.update(1, 0);
    sizeSlider.update(1, 0);
    takeSliderValues();
    drag.update(spin, tilt);
    // Comes after the sliders are taken, so a moved handle counts in the same update. Width and
    // height are set equal, which the quarter turns of the Kufic grid rely on.
    gridWidth = gridHeight = gridSizeFor(mode);
    ToolPanel& panel = getToolPanel();
    // Wipes the painting but keeps mode, sliders and view. Lowering the flag here stops the next
    // update from wiping again.
    if (panel.resetRequested) {
        grids.clear();
        panel.resetRequested = false;
    }
    repeatCount = repeatCountFor(mode);
}

// Any mode but the dome gets a tower, so callers rule out the Kufic mode first. The mesh and its
// vertex arrays have to change together, hence prepareTriangles at once.
void GridTool::buildMesh() {
    const float H = float(windowHeight);
    if (mode == GridMode::Dome)
        buildDomeMesh(mesh, gridWidth, gridHeight, repeatCount, H, modelCentre);
    else
        buildTowerMesh(mesh, gridWidth, gridHeight, repeatCount, H, modelCentre);
    prepareTriangles();
    meshLaidOut = true;
}

// Flattens the indexed mesh into one vertex per triangle corner, the form the passes draw. Colours
// are only given room here, because painting changes them without a rebuild.
void GridTool::prepareTriangles() {
    ++meshBuilds;
    const int triangles = mesh.triangleCount();
    if (triangleXyz.capacity() == 0) {
        // Room for the fullest mesh once, so that no rebuild allocates.
        const size_t corners = GridMesh::indexCapacity;
        triangleXyz.reserve(corners * 3);
        triangleSt.reserve(corners * 2);
        triangleRgba.reserve(corners * 4);
    }
    // These stay inside the reserve because addDiamond refuses indices past indexCapacity.
    triangleXyz.resize(size_t(triangles) * 9);
    triangleSt.resize(size_t(triangles) * 6);
    triangleRgba.resize(size_t(triangles) * 12);
    // Each triangle shows the texture's triangle (0, 0), (1, 0), (1, 1): its first corner at
    // (0, 0), its third at (1, 1), its second at (1, 0), in that order.
    struct Emit { int corner; float s, t; };
    // Corners 0 and 2 are the top and bottom of the diamond in both of its triangles, so their
    // shared edge is the texture's diagonal and the two halves meet without a break; the left half
    // mirrors the right.
    const Emit order[3] = {{0, 0, 0}, {2, 1, 1}, {1, 1, 0}};
    // Starting from 0 keeps the centre's own level between meshLow and meshHigh, and gives an
    // empty mesh no extent.
    meshReach = meshLow = meshHigh = 0;
    for (int i = 0; i < mesh.pointCount; ++i) {
        const ofVec3f d = mesh.points[i] - mesh.centre;
        meshReach = std::max(meshReach, std::sqrt(d.x * d.x + d.y * d.y));
        meshLow = std::min(meshLow, d.z);
        meshHigh = std::max(meshHigh, d.z);
    }
    for (int t = 0; t < triangles; ++t)
        for (int k = 0; k < 3; ++k) {
            const ofVec3f& p = mesh.points[mesh.indices[3 * t + order[k].corner]];
            // For t = 2 and k = 1 this is vertex 7, with its position at 21 to 23 and its texture
            // pair at 14 and 15.
            const size_t at = size_t(3 * t + k);
            triangleXyz[3 * at] = p.x;
            triangleXyz[3 * at + 1] = p.y;
            triangleXyz[3 * at + 2] = p.z;
            triangleSt[2 * at] = order[k].s;
            triangleSt[2 * at + 1] = order[k].t;
        }
}

// A painted cell has one colour wherever it shows. A clear one on the dome depends on the
// triangle's place in the mesh, so the index must be the mesh's own and not a place in a shortened
// list.
ofColor GridTool::triangleColour(int t, bool dome) const {
    const GridCellRef c = mesh.cellOfTriangle(t);
    if (grids.cells[c.x][c.y] != 0) return tileSetColour;
    return dome ? domeClearColour(t, mesh.perRing, mesh.triangleCount()) : tileClearColour;
}

// Draws the whole mesh. Colours are worked out afresh from the cells, while positions and texture
// places come ready from prepareTriangles.
void GridTool::drawMeshTriangles(bool dome) {
    const int triangles = mesh.triangleCount();
    if (triangles == 0) return;
    for (int t = 0; t < triangles; ++t) {
        const ofColor colour = triangleColour(t, dome);
        for (int k = 0; k < 3; ++k) {
            // Twelve bytes a triangle, four a corner: triangle 2 fills bytes 24 to 35, its three
            // corners alike.
            unsigned char* rgba = &triangleRgba[size_t(12 * t + 4 * k)];
            rgba[0] = colour.r;
            rgba[1] = colour.g;
            rgba[2] = colour.b;
            rgba[3] = colour.a;
        }
    }
    // Tiles on the far side come in the same list as the near ones, so depth and not drawing order
    // must decide which is seen.
    ofEnableDepthTest();
    cellTexture.bind();
    kit::drawVertexArrays(GL_TRIANGLES, 3 * triangles, triangleXyz.data(), triangleSt.data(), triangleRgba.data());
    cellTexture.unbind();
    ofDisableDepthTest();
}

// Draws again just the tiles whose cell differs from paintedCells, the cells of the last pass.
// This holds only while mesh and view are those of that pass; render checks both before calling.
void GridTool::recolourMeshTriangles(bool dome) {
    changedXyz.clear();
    changedSt.clear();
    changedRgba.clear();
    for (int t = 0; t < mesh.triangleCount(); ++t) {
        const GridCellRef c = mesh.cellOfTriangle(t);
        if (grids.cells[c.x][c.y] == paintedCells[c.x][c.y]) continue;
        const size_t at = size_t(t);
        // Copied from the arrays unaltered, since the equal depth test below needs positions that
        // give the very same depths as before.
        changedXyz.insert(changedXyz.end(), triangleXyz.begin() + long(9 * at), triangleXyz.begin() + long(9 * at + 9));
        changedSt.insert(changedSt.end(), triangleSt.begin() + long(6 * at), triangleSt.begin() + long(6 * at + 6));
        const ofColor colour = triangleColour(t, dome);
        for (int k = 0; k < 3; ++k) changedRgba.insert(changedRgba.end(), {colour.r, colour.g, colour.b, colour.a});
    }
    // A cell outside the present grid can change, as when a reset clears it, without any tile
    // showing it.
    if (changedRgba.empty()) return;
    // The same triangles as the last pass drew, at the same depths: each replaces its own samples
    // where it was the nearest, and none shows where another lay in front of it.
    kit::DepthTestEqual sameSurface;
    cellTexture.bind();
    kit::drawVertexArrays(GL_TRIANGLES, int(changedRgba.size() / 4), changedXyz.data(), changedSt.data(), changedRgba.data());
    cellTexture.unbind();
}

void GridTool::drawTower() { drawMeshTriangles(false); }

// The tilt decides whether the ceiling ring goes under or over the dome. The order has one value,
// so the ring is drawn at most once in a pass.
void GridTool::drawDome(bool onWindow) {
    const float R = gridDomeRadiusShare * float(windowHeight);
    // One sector of the ceiling picture for each diamond of a ring.
    const FootRingOrder order = footRingOrder(tilt);
    if (order == FootRingOrder::BeforeDome) drawFootRing(modelCentre, R, ceilingImage, mesh.perRing, onWindow);
    drawMeshTriangles(true);
    if (order == FootRingOrder::AfterDome) drawFootRing(modelCentre, R, ceilingImage, mesh.perRing, onWindow);
}

// Paints flat layers from back to front: the frame, the cells, the connectors over their shared
// edges, and last the frame's top layer.
void GridTool::drawKufic() {
    const float e = cellHalfSize, cx = modelCentre.x, cy = modelCentre.y;
    const int N = gridWidth, M = gridHeight;
    // The distance from the middle to the first cell's centre: for N = 3 it is 2e, and the centres
    // fall at -2e, 0 and 2e.
    const float o = float(N - 1) * e;
    // The layers lie in one plane, so their order and not their depth has to settle what covers
    // what.
    ofDisableDepthTest();
    ofSetColor(255);
    const float frameW = frameWideShare * e * float(N), frameH = frameTallShare * e * float(N);
    frameImage.bind();
    DrawHelper::drawRotatedQuad(cx, cy, frameW, frameH, 1, 1, 45);
    frameImage.unbind();

    cellTexture.bind();
    {
        // The inner block ends the batch's life while the texture is still bound.
        DrawBatch batch;
        for (int x = 0; x < N; ++x)
            for (int y = 0; y < M; ++y) {
                ofSetColor(grids.kuficCells[x][y] ? ofColor(255) : kuficClearColour);
                square(cx - o + 2 * e * float(x), cy - o + 2 * e * float(y), 2 * e);
            }
        ofSetColor(255);
        // Vertical links have one row more than the cells, because both outer edges carry links
        // too. Link y lies e before the centre of cell y, on the edge towards cell y - 1.
        for (int x = 0; x < N; ++x)
            for (int y = 0; y <= M; ++y)
                if (grids.kuficVerticalLinks[x][y]) linkDiamond(cx - o + 2 * e * float(x), cy - o + 2 * e * float(y) - e, e);
        for (int x = 0; x <= N; ++x)
            for (int y = 0; y < M; ++y)
                if (grids.kuficHorizontalLinks[x][y])
                    linkDiamond(cx - o + 2 * e * float(x) - e, cy - o + 2 * e * float(y), e);
    }
    cellTexture.unbind();

    ofSetColor(255);
    frameTopImage.bind();
    DrawHelper::drawRotatedQuad(cx, cy, frameW, frameH, 1, 1, 45);
    frameTopImage.unbind();
}

namespace {
// Arrays can't be assigned. One template type for both sides makes their sizes agree, and the byte
// copy suits plain tables of int like these.
template <class Table>
void copyTable(Table& to, const Table& from) {
    std::memcpy(&to, &from, sizeof to);
}
}  // namespace

// Gathers what the pass reads. A value that drawPass comes to depend on must be added here, or the
// old picture stays up when that value changes.
GridTool::PassKey GridTool::passKey() const {
    PassKey key;
    key.view.mode = mode;
    key.view.tilt = tilt;
    key.view.spin = spin;
    // Stands for what shapes the mesh but isn't in the key itself, such as the repeat count.
    key.view.meshBuilds = meshBuilds;
    key.view.gridWidth = gridWidth;
    key.view.gridHeight = gridHeight;
    key.view.cellHalfSize = cellHalfSize;
    key.view.modelCentre = modelCentre;
    key.view.windowHeight = windowHeight;
    copyTable(key.view.kuficCells, grids.kuficCells);
    copyTable(key.view.kuficVerticalLinks, grids.kuficVerticalLinks);
    copyTable(key.view.kuficHorizontalLinks, grids.kuficHorizontalLinks);
    // Kept outside the view, so that a change of these cells alone can be told apart and served by
    // recolouring. The Kufic tables are in the view, so painting there leads to a full pass.
    copyTable(key.cells, grids.cells);
    return key;
}

void GridTool::render() {
    // A window change moved the model's centre and scale: the mesh follows before it is shown.
    if (!meshLaidOut && mode != GridMode::Kufic && builtSliderValues[0] >= 0) buildMesh();
    // Thousands of textured triangles, multisampled: painted again only when the cells, the
    // mesh or the view changed, and for cells painted under a view that stands, only their tiles
    // (on a tower or a dome that nothing is drawn over).
    const PassKey key = passKey();
    // The view leaves out the tower's and dome's cells: when it is equal, at most those cells have
    // changed since the picture was painted.
    const bool viewStood = painted.valid && painted.key.view == key.view;
    if (needsRepaint(painted, key)) {
        const Box box = passBox();
        // beginPassOverLast stands last because it begins a pass, which may happen only once the
        // other conditions hold. A ceiling ring drawn after the dome rules this path out, since
        // recoloured tiles would land on top of it.
        const bool overLast = mode != GridMode::Kufic && footRingOrder(tilt) != FootRingOrder::AfterDome &&
                              viewStood && beginPassOverLast();
        if (overLast) {
            setUpTurnedView(result, modelCentre, tilt, spin);
            recolourMeshTriangles(mode == GridMode::Dome);
            endInkPass(box);
        } else {
            paintPass(box, turnedViewClear);
        }
        // Must follow the drawing: recolourMeshTriangles compares with this table, and copying
        // first would leave it no difference to find.
        copyTable(paintedCells, grids.cells);
    }
}

// The view has to be set up before any of the shapes is drawn; the recolouring path in render sets
// up the same view for itself.
void GridTool::drawPass(bool onWindow) {
    setUpTurnedView(result, modelCentre, tilt, spin);
    switch (mode) {
        case GridMode::Tower: drawTower(); break;
        case GridMode::Dome: drawDome(onWindow); break;
        case GridMode::Kufic: drawKufic(); break;
    }
}

Tool::Box GridTool::passBox() const {
    const float W = result.getWidth(), H = result.getHeight();
    if (mode == GridMode::Kufic) {
        // Flat: the frame's corners, or the cells' and links' ones where they reach farther.
        const float e = cellHalfSize, N = float(gridWidth);
        const float frameW = frameWideShare * e * N, frameH = frameTallShare * e * N;
        // The frame's half diagonal is about 2.505 e N, and a link's tip pushes the cells' half
        // width to (N + 1) e. At N = 1 the cells win with 2.83e against 2.51e; from N = 2 on the
        // frame does, with 5.01e against 4.24e.
        const float reach = std::max(std::sqrt(frameW * frameW + frameH * frameH) / 2, std::sqrt(2.f) * (N + 1) * e);
        return turnedViewBox(modelCentre, reach, 0, 0, tilt, W, H);
    }
    Box box = turnedViewBox(modelCentre, meshReach, meshLow, meshHigh, tilt, W, H);
    if (mode == GridMode::Dome) {
        // The ceiling ring, flat round the dome's foot.
        const float ring = 2 * gridDomeRadiusShare * float(windowHeight);
        // The ring reaches to half the window's height, twice the dome's radius, so the mesh's own
        // box would cut it off.
        box = joinedBoxes(box, turnedViewBox(modelCentre, ring, 0, 0, tilt, W, H));
    }
    return box;
}

// Names what the held drag changes, and answers Unknown where that can't be pinned down: a stamp
// covers many cells at once, and a slider can change the sizes and with them the mesh.
Tool::HeldDrag GridTool::heldDrag() const {
    if (stampSlotOf(templateIndex) >= 0 || sizeSlider.dragging || repeatSlider.dragging) return HeldDrag::Unknown;
    if (drag.turning()) return HeldDrag::TurnsView;
    // The Kufic editor's layer buttons lie in the editor's box.
    if (!drag.armed && mode != GridMode::Kufic) return HeldDrag::EditsDesign;
    return HeldDrag::Unknown;
}

// Runs from the first cell's near edge to the last one's far edge: with the origin at 100, e = 10
// and three cells, from 90 to 150. It relies on the editorOrigin that serveControls set.
Tool::Box GridTool::editorReach() const {
    const float e = cellHalfSize, x = editorOrigin.x, y = editorOrigin.y;
    return Box{x - e, y - e, x + 2 * e * float(gridWidth - 1) + e, y + 2 * e * float(gridHeight - 1) + e};
}

// Used for both the hit test and the drawing, so the two can't drift apart. For W = 1600, H = 900,
// margin 10, panel 400 and footer 100 the side is 42.6, with centres at x = 384.5 and 333.4, y =
// 754.5.
void GridTool::layerButtons(LayerButton (&buttons)[2]) const {
    const float W = float(windowWidth), H = float(windowHeight), m = margin, pw = panelWidth, f = footerHeight;
    const float s0 = layerBoxShare * (W - (3 * m + pw)) - m;
    const float s = layerButtonShare * s0, l = layerInsetShare * s;
    const float y = H - f - 2 * m - l;
    buttons[0] = LayerButton{pw + m - l, y, s, cellLayer, 0};
    buttons[1] = LayerButton{pw + m - l - layerStepShare * s, y, s, connectorLayer, 45};
}

void GridTool::drawKuficButtons() {
    LayerButton buttons[2];
    layerButtons(buttons);
    ToolPanel& panel = getToolPanel();
    for (const LayerButton& b : buttons) {
        ofSetColor(255);
        panel.drawButton(b.x, b.y, b.side, b.side);
        ofSetColor(0);
        square(b.x, b.y, layerIconShare * b.side, b.iconAngle);
        if (templateIndex == b.layer) {
            ofSetColor(0, 0, 0, selectionShadeAlpha);
            square(b.x, b.y, b.side);
        }
    }
}

void GridTool::modeButtons(ModeButton (&buttons)[3]) {
    const float m = margin, pw = panelWidth, f = footerHeight;
    const float y = modeButtonRowShare * f + m, side = modeButtonShare * f;
    const ModeButton kinds[3] = {{GridMode::Tower, &towerIcon, towerIconShare, 0, 0, 0},
                                 {GridMode::Dome, &domeIcon, modeIconShare, 0, 0, 0},
                                 {GridMode::Kufic, &kuficIcon, modeIconShare, 0, 0, 0}};
    for (int k = 0; k < 3; ++k) {
        buttons[k] = kinds[k];
        // The middle button sits at the panel's centre line: for a panel of 400, margin 10 and
        // footer 100 the centres are 70, 210 and 350, and sides of 90 leave gaps of 50.
        buttons[k].x = pw / 2 + m + float(k - 1) * modeButtonStepShare * f;
        buttons[k].y = y;
        buttons[k].side = side;
    }
}

float GridTool::editorCellX(int x) const { return editorOrigin.x + 2 * cellHalfSize * float(x); }

float GridTool::editorCellY(int y) const { return editorOrigin.y + 2 * cellHalfSize * float(y); }

// Null means free painting, one cell at a time. The pointer leads into templates, so a reload
// changes the pattern behind it.
const GridTemplate* GridTool::stampChosen() const {
    const int slot = stampSlotOf(templateIndex);
    return slot >= 0 ? &templates[slot] : nullptr;
}

// Tests the cells one by one against the mouse, by the stamp's pattern if one is chosen and by the
// cell's own circle otherwise. Painting goes on for as long as a button is held.
void GridTool::editGrid() {
    const InputState& in = getInputState();
    const float e = cellHalfSize;
    const GridTemplate* stamp = stampChosen();
    for (int x = 0; x < gridWidth; ++x)
        for (int y = 0; y < gridHeight; ++y) {
            const float cx = editorCellX(x), cy = editorCellY(y);
            const bool hit = stamp ? stamp->covers(stampCell(cx, in.mouseX, e), stampCell(cy, in.mouseY, e))
                                   : insideCell(in.mouseX, in.mouseY, cx, cy, e);
            // Tells drawPointer to show the stamp, even when no button is down.
            if (hit && stamp) stampHover = true;
            int& cell = grids.cells[x][y];
            if (hit && in.leftDown) cell = 1;
            // Tested last, so with both buttons down the cell ends up clear.
            if (hit && in.rightDown) cell = 0;
        }
}

void GridTool::drawEditor() {
    const InputState& in = getInputState();
    const float e = cellHalfSize;
    const GridTemplate* stamp = stampChosen();
    cellTexture.bind();
    {
        DrawBatch batch;
        for (int x = 0; x < gridWidth; ++x)
            for (int y = 0; y < gridHeight; ++y) {
                const float cx = editorCellX(x), cy = editorCellY(y);
                ofColor colour = grids.cells[x][y] ? ofColor(255) : ofColor(editorClearGrey);
                // The cover colour goes on twice. With ordinary alpha blending and an opaque
                // texture, one layer at 200 of 255 leaves 22 percent of what is beneath, two leave
                // about 5.
                if (stamp && stamp->covers(stampCell(cx, in.mouseX, e), stampCell(cy, in.mouseY, e))) {
                    colour = stampCoverColour;
                    ofSetColor(colour);
                    square(cx, cy, 2 * e);
                }
                ofSetColor(colour);
                square(cx, cy, 2 * e);
            }
    }
    cellTexture.unbind();
}

// Paints just the chosen layer, so a press near a shared edge can't change cells and connectors
// together. An index that is neither layer paints nothing.
void GridTool::editKuficGrid() {
    const InputState& in = getInputState();
    const float e = cellHalfSize, mx = in.mouseX, my = in.mouseY;
    const int N = gridWidth, M = gridHeight;
    // Takes the painting method as a pointer to member, so one rule for the buttons serves cells
    // and both kinds of link. The clear comes second and wins when both are down.
    auto paint = [&](auto paintOne, int x, int y) {
        if (in.leftDown) (grids.*paintOne)(x, y, N, 1);
        if (in.rightDown) (grids.*paintOne)(x, y, N, 0);
    };
    if (templateIndex == cellLayer)
        for (int x = 0; x < N; ++x)
            for (int y = 0; y < M; ++y)
                if (insideCell(mx, my, editorCellX(x), editorCellY(y), e)) paint(&GridCells::paintKuficCell, x, y);
    if (templateIndex != connectorLayer) return;
    // A vertical link's centre is e away on both axes from that of a neighbouring horizontal one.
    // Diamonds with diagonals of 2e then meet along a side without overlapping.
    for (int x = 0; x < N; ++x)
        for (int y = 0; y <= M; ++y)
            if (insideLink(mx, my, editorCellX(x), editorCellY(y) - e, e)) paint(&GridCells::paintVerticalLink, x, y);
    for (int x = 0; x <= N; ++x)
        for (int y = 0; y < M; ++y)
            if (insideLink(mx, my, editorCellX(x) - e, editorCellY(y), e)) paint(&GridCells::paintHorizontalLink, x, y);
}

void GridTool::drawKuficEditor() {
    const InputState& in = getInputState();
    const float e = cellHalfSize, mx = in.mouseX, my = in.mouseY;
    const int N = gridWidth, M = gridHeight;
    cellTexture.bind();
    {
        DrawBatch batch;
        for (int x = 0; x < N; ++x)
            for (int y = 0; y < M; ++y) {
                ofSetColor(grids.kuficCells[x][y] ? ofColor(255) : ofColor(editorClearGrey));
                square(editorCellX(x), editorCellY(y), 2 * e);
            }
        ofSetColor(255);
        for (int x = 0; x < N; ++x)
            for (int y = 0; y <= M; ++y)
                if (grids.kuficVerticalLinks[x][y]) linkDiamond(editorCellX(x), editorCellY(y) - e, e);
        for (int x = 0; x <= N; ++x)
            for (int y = 0; y < M; ++y)
                if (grids.kuficHorizontalLinks[x][y]) linkDiamond(editorCellX(x) - e, editorCellY(y), e);

        // Drawn after the cells and links so that the shade lies on top. It marks the connector
        // under the mouse, though a press also paints that connector's quarter turns.
        if (templateIndex == connectorLayer) {
            for (int x = 0; x < N; ++x)
                for (int y = 0; y <= M; ++y) {
                    if (!insideLink(mx, my, editorCellX(x), editorCellY(y) - e, e)) continue;
                    ofSetColor(verticalLinkHover);
                    linkDiamond(editorCellX(x), editorCellY(y) - e, e);
                }
            ofSetColor(horizontalLinkHover);
            for (int x = 0; x <= N; ++x)
                for (int y = 0; y < M; ++y)
                    if (insideLink(mx, my, editorCellX(x) - e, editorCellY(y), e)) linkDiamond(editorCellX(x) - e, editorCellY(y), e);
        }
    }
    cellTexture.unbind();
}

void GridTool::drawStampPreview() {
    const GridTemplate* stamp = stampChosen();
    if (!stamp) return;
    const InputState& in = getInputState();
    const float e = cellHalfSize;
    // The centre of an editor cell, not the mouse itself, so the full-size preview lines up with
    // the grid.
    const float sx = stampPreviewStart(editorOrigin.x, in.mouseX, e);
    const float sy = stampPreviewStart(editorOrigin.y, in.mouseY, e);
    // Full size over the panel, a small picture once it lies over the canvas.
    const float q = panelWidth > sx ? 2 * e : smallStampShare * float(windowHeight);
    ofSetColor(255, 255, 255, stampPreviewAlpha);
    // Cell 5 falls on sx: u = 1 gives sx - 4q and u = 10 gives sx + 5q. The same holds at the
    // small size, so the picture shrinks about that cell.
    for (int u = 1; u <= templatePatternSide; ++u)
        for (int v = 1; v <= templatePatternSide; ++v)
            if (stamp->covers(u, v)) square(sx - 5 * q + q * float(u), sy - 5 * q + q * float(v), q);
}

// The order matters: the buttons settle layer and mode, the mode settles the grid's size, the size
// places the editor, and only then can the mouse be matched to cells. The mesh comes last, from
// sizes that are already the new mode's.
void GridTool::serveControls() {
    // Lowered before the editing, which raises it again if the stamp still lies over a cell.
    stampHover = false;
    if (mode == GridMode::Kufic) {
        LayerButton layers[2];
        layerButtons(layers);
        for (const LayerButton& b : layers)
            if (ToolPanel::isButtonHeld(b.x, b.y, b.side)) templateIndex = b.layer;
    }
    ModeButton buttons[3];
    modeButtons(buttons);
    for (const ModeButton& b : buttons) {
        if (!ToolPanel::isButtonHeld(b.x, b.y, b.side)) continue;
        // Forces the build below, even with the sliders unmoved, since tower and dome share one
        // mesh. The Kufic mode needs no mesh, so entering it leaves these values and, with the
        // sliders unmoved, the painting alone.
        if (b.mode != GridMode::Kufic) builtSliderValues[0] = builtSliderValues[1] = -1;
        mode = b.mode;
        // The new mode's sizes at once: the rebuild below must not take the old mode's (a Kufic
        // grid of 31 wrapped round a tower would overflow the mesh).
        gridWidth = gridHeight = gridSizeFor(mode);
        repeatCount = repeatCountFor(mode);
    }

    const float e = cellHalfSize;
    const ofVec2f centre = getToolPanel().panelCentre;
    // Centres the grid in the panel: four cells with e = 10 about 200 start at 170 and end at 230.
    editorOrigin = ofVec2f(centre.x - float(gridWidth - 1) * e, centre.y - float(gridHeight - 1) * e);
    if (mode == GridMode::Kufic)
        editKuficGrid();
    else
        editGrid();

    // Either slider counts, in any mode. In the Kufic mode a change clears the painted grids; in
    // the other two the cells stay and only the mesh is made again.
    if (builtSliderValues[0] != sizeValue || builtSliderValues[1] != repeatValue) {
        builtSliderValues[0] = sizeValue;
        builtSliderValues[1] = repeatValue;
        if (mode == GridMode::Kufic)
            grids.clear();
        else
            buildMesh();
    }
}

void GridTool::drawControls() {
    if (mode == GridMode::Kufic) drawKuficButtons();
    ToolPanel& panel = getToolPanel();
    ModeButton buttons[3];
    modeButtons(buttons);
    for (const ModeButton& b : buttons) {
        ofSetColor(255);
        panel.drawButton(b.x, b.y, b.side, b.side);
        // The current mode's icon is opaque, the other two are dimmed.
        ofSetColor(255, 255, 255, mode == b.mode ? 255 : idleIconAlpha);
        b.icon->bind();
        square(b.x, b.y, b.iconShare * footerHeight);
        b.icon->unbind();
    }

    if (mode == GridMode::Kufic)
        drawKuficEditor();
    else
        drawEditor();

    ofSetColor(255);
    // The slider is shown just for the dome, though updateDesign serves it in the other modes as
    // well.
    if (mode == GridMode::Dome) repeatSlider.draw(1, 0, false);
    sizeSlider.draw(1, 0, false);
}

// serveControls lowers stampHover and editGrid raises it, so in the Kufic mode, where
// editKuficGrid runs instead, the ordinary pointer stays.
void GridTool::drawPointer() {
    ofSetColor(255);
    if (stampSlotOf(templateIndex) >= 0 && stampHover)
        drawStampPreview();
    else
        drawStudioPointer();
}

// Answers false for the Kufic pattern, which is flat and has no mesh to write.
bool GridTool::writeModel(ObjModel& model) {
    if (mode == GridMode::Kufic) return false;
    // Covers an export asked for before a mesh was made, or after a new layout but before render
    // has followed it.
    if (mesh.triangleCount() == 0 || !meshLaidOut) buildMesh();
    model.materialLibrary(exportTexture);
    writeGridModel(model, mesh, grids, mode == GridMode::Dome);
    return true;
}

// Writes positions, texture corners and normals before the faces that refer to them by number.
// Points and normals go out in the same order, one normal for each point.
void writeGridModel(ObjModel& model, const GridMesh& mesh, const GridCells& grids, bool dome) {
    const ofVec3f c = mesh.centre;
    model.setCentre(c.x, c.y, c.z);
    for (int i = 0; i < mesh.pointCount; ++i) model.vertex(mesh.points[i].x, mesh.points[i].y, mesh.points[i].z);
    for (const Corner& k : dome ? domeCorners : towerCorners) model.textureCoordinate(k.u, k.v);
    for (int i = 0; i < mesh.pointCount; ++i) {
        // Away from the axis, level: the normal of the tower's wall, kept on the dome.
        float nx = mesh.points[i].x - c.x, nz = mesh.points[i].y - c.y;
        const float length = std::sqrt(nx * nx + nz * nz);
        // A point on the axis has no outward direction; its normal stays zero instead of being
        // divided by zero.
        if (length > 0) {
            nx /= length;
            nz /= length;
        }
        model.horizontalNormal(nx, nz);
    }
    model.useMaterial();
    // Corners as (which of the triangle's three, texture corner of a set cell): the first two
    // swap on alternate triangles so that every face of a mesh winds the same way.
    struct FaceCorner { int corner, texture; };
    using Face = FaceCorner[3];
    // Texture numbers count from 1, as in towerCorners. Triangle 0 goes top, right, bottom with
    // corners 3, 2, 1; triangle 1 goes left, top, bottom with 2, 1, 3. Both turn the same way.
    const Face towerEven = {{0, 3}, {1, 2}, {2, 1}}, towerOdd = {{1, 2}, {0, 1}, {2, 3}};
    // On the dome the third corner of a diamond is the inner, higher one and the fourth the outer,
    // upside down against the tower's. The opposite order here therefore gives the same facing.
    const Face domeEven = {{1, 2}, {0, 1}, {2, 3}}, domeOdd = {{0, 1}, {1, 2}, {2, 3}};
    for (int t = 0; t < mesh.triangleCount(); ++t) {
        // The mesh counts its points from 0, while OBJ faces count from 1.
        const int corners[3] = {mesh.indices[3 * t] + 1, mesh.indices[3 * t + 1] + 1, mesh.indices[3 * t + 2] + 1};
        const GridCellRef cell = mesh.cellOfTriangle(t);
        // A set cell uses corners 1 to 4; for a clear one the shift turns corner 3 into 7, in the
        // picture's upper half.
        const int shift = grids.cells[cell.x][cell.y] ? 0 : clearCornerOffset;
        const bool even = t % 2 == 0;
        const Face& face = dome ? (even ? domeEven : domeOdd) : (even ? towerEven : towerOdd);
        model.texturedFace(corners[face[0].corner], face[0].texture + shift, corners[face[1].corner],
                           face[1].texture + shift, corners[face[2].corner], face[2].texture + shift);
    }
}
