#pragma once
// What the grid tool's editors paint: the cells shown by the tower and the dome, and the Kufic
// pattern's cells and connectors, painted with four-fold symmetry about the grid's centre; the
// hit rules of a cell, a connector and the template stamp.
#include "studio/GridMesh.h"
#include "studio/GridTemplates.h"

constexpr int gridLinkCapacity = gridCellCapacity + 1;

struct GridCells {
    int cells[gridCellCapacity][gridCellCapacity] = {};      // [x][y], the tower's and the dome's
    int kuficCells[gridCellCapacity][gridCellCapacity] = {};
    // [x][y]: the connector between Kufic cells (x, y - 1) and (x, y), on their shared edge.
    int kuficVerticalLinks[gridLinkCapacity][gridLinkCapacity] = {};
    // [x][y]: the connector between Kufic cells (x - 1, y) and (x, y).
    int kuficHorizontalLinks[gridLinkCapacity][gridLinkCapacity] = {};

    void clear();
    // The four cells [x][y], [N-1-y][x], [y][N-1-x], [N-1-x][N-1-y]: the cell's images under the
    // quarter turns of an N x N grid. Nothing outside the grid is touched.
    void paintKuficCell(int x, int y, int N, int value);
    // A connector and its images under the quarter turns: a vertical link's turns are
    // horizontal links and the other way round.
    void paintVerticalLink(int x, int y, int N, int value);
    void paintHorizontalLink(int x, int y, int N, int value);
};

// The mouse closer than e to a cell's centre (inside its inscribed circle).
bool insideCell(float mx, float my, float cx, float cy, float e);
// The mouse inside the connector diamond centred at (cx, cy) whose diagonals are 2e long.
bool insideLink(float mx, float my, float cx, float cy, float e);

// The stamp's cell that lies over the editor cell centred at `cellCentre` on one axis, with
// the mouse at `mouse`: the stamp reaches from 8e before the mouse to 12e after it, its cell 5
// on the first cell at or past the mouse. Outside 1 to 10 it covers nothing.
int stampCell(float cellCentre, float mouse, float e);
// The centre, on one axis, of the first editor cell at or past the mouse, where the stamp's
// cell 5 lies; `origin` is the centre of editor cell 0.
float stampPreviewStart(float origin, float mouse, float e);
// The stamp slot the tower and dome editor uses, or -1 for none: only the template slots
// name one; anything else (the Kufic connector layer's 101 among them) paints freely.
int stampSlotOf(int templateIndex);
