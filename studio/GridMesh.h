#pragma once
// The grid tool's two surfaces of diamond tiles: a tower (the grid wrapped round a cylinder)
// and a dome (rings marched from the rim to the top). Each diamond shows one cell of the painted
// grid; the geometry depends only on the grid's sizes, the repeat count and the window height,
// so painting recolours the tiles without a rebuild. The storage is fixed at the first build and
// every build stays inside it.
#include <vector>

#include "kit/types.h"

constexpr int gridCellCapacity = 40;  // the grids are 40 x 40 cells (their links 41 x 41)
constexpr float gridTowerRadiusShare = 0.1f;  // of H
constexpr float gridDomeRadiusShare = 0.25f;  // of H; the ceiling ring reaches from it to twice it

// Which cell of the painted grid each diamond shows.
struct GridCellRef {
    int x = 0, y = 0;
};

class GridMesh {
public:
    static constexpr int pointCapacity = 420000;
    static constexpr int indexCapacity = 420000;
    static constexpr int diamondCapacity = 140000;
    // The dome takes no diamond once this many points are stored, whatever the room left.
    static constexpr int domePointLimit = 100000;

    // Points in the result buffer's space (offset by the centre), two triangles per diamond.
    std::vector<ofVec3f> points;
    std::vector<int> indices;
    std::vector<GridCellRef> cells;  // one per diamond: triangle t shows cells[t / 2]
    int pointCount = 0, indexCount = 0, diamondCount = 0;
    int perRing = 1;   // diamonds per ring: the repeat count times the grid's width
    ofVec3f centre;    // the model centre the points were built around

    // Empties the mesh for a build; the first call makes its storage.
    void clear(ofVec3f centreOfModel, int diamondsPerRing);
    // Four corners (left, right, bottom or inner, top or outer) relative to the centre, as two
    // triangles sharing the edge from the third corner to the fourth. False, adding nothing,
    // when the arrays have no room for it.
    bool addDiamond(const ofVec3f& v0, const ofVec3f& v1, const ofVec3f& v2, const ofVec3f& v3, GridCellRef cell);
    int triangleCount() const { return indexCount / 3; }
    GridCellRef cellOfTriangle(int t) const { return cells[t / 2]; }
};

// The tower: 14 g rings of (repeats x w) diamonds on a cylinder of radius 0.1 H, each ring half
// a step turned and half a diamond higher than the one below.
void buildTowerMesh(GridMesh& mesh, int w, int g, int repeats, float H, ofVec3f centre);
// The dome of radius 0.25 H: rings of (repeats x w) diamonds from the rim toward the top,
// stopping past the top, when the tiles shrink below 0.001 H, or near domePointLimit points.
void buildDomeMesh(GridMesh& mesh, int w, int g, int repeats, float H, ofVec3f centre);

// Colours of the rendered tiles.
const ofColor tileSetColour(100, 220, 250);
const ofColor tileClearColour(0, 60, 80);
// A clear tile of the dome, shaded by its half ring from the rim's colour toward the top.
ofColor domeClearColour(int triangle, int perRing, int triangles);
