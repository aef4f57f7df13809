#pragma once
// Square tiles on a grid of cells in which every cell carries a fixed unit step. In each step of
// the level's clock every tile slides one cell along the step of the cell it occupies, then all
// of them rest. The steps form closed loops, so the tiles circulate for ever.
#include <vector>

#include "core/Body.h"

struct CellStep {
    int dx = 0, dy = 0;  // (1, 0) right, (0, 1) down, in grid axes
};

// One sliding grid: its layout, its steps, its clock and its answer.
struct SlidingGridRow {
    int level;
    int n;                     // n x n cells
    float tileSide;            // of H
    float turn;                // degrees the whole grid (and every tile) is turned
    float anchorY;             // of H; the anchor is (W/2, anchorY H)
    float firstX, firstY;      // cell (0, 0) from the anchor, of H, before the turn
    float spacing;             // of H, between neighbouring cell centres
    float clockRate;           // step-clock units per second
    const char* const* steps;  // n rows top to bottom, a letter per cell: R L D U, or '.' for none
    bool mirroredQuadrant;     // only the top-left quadrant is written; the rest follows by symmetry
    int answerI, answerJ;      // the answer cell
    float tolerance;           // of H
    bool answerIsPress;        // the press, not the picked tile's centre, must be near the answer cell
    std::vector<int> tiles;    // the tiles that move and can be picked; empty: all n x n
};

// Levels 3, 4, 5 and 10; nullptr for the others.
const SlidingGridRow* slidingGridOf(int level);

// The table of steps, index i + n j, the quadrant completed by symmetry where the row asks.
std::vector<CellStep> slidingGridSteps(const SlidingGridRow& row);

// The slide is done while the clock runs from 0 to slideEnd; afterwards it rests from restStart.
constexpr float slideEnd = 0.5f;
constexpr float restStart = -1;
// The part of a slide made while the clock went from clock - advance to clock.
float slideShare(float clock, float advance);

class SlidingGrid {
public:
    static constexpr int maxTiles = 64;

    const SlidingGridRow* row = nullptr;
    float W = 0, H = 0;
    Cube tiles[maxTiles];         // tile k starts in cell (k mod n, k div n)
    int cellI[maxTiles] = {};     // the cell each tile occupies, updated as a slide ends
    int cellJ[maxTiles] = {};
    std::vector<CellStep> steps;  // the step of cell (i, j) at i + n j
    float clock = 0;              // the step clock: slides from 0 to 0.5, rests from -1 to 0

    void setup(const SlidingGridRow& gridRow, float windowWidth, float windowHeight);
    // One frame of the step clock and of every tile's slide.
    void advance(float dt);
    // The moving tiles, with whatever texture is bound.
    void draw();

    ofVec2f cellCentre(int i, int j) const;
    // The tiles that move, in index order.
    std::vector<int> movingTiles() const;
    // The first moving tile that contains the point, or -1.
    int tileAt(float px, float py) const;
    // Whether a pick of that tile by a press at (px, py) is the answer.
    bool isAnswer(int tile, float px, float py) const;
};

extern SlidingGrid chapter2SlidingGrid;
