/*
 * Drives square tiles round a grid from a table of letter patterns. setup has to run first: it
 * keeps a pointer to the level's row, places the tiles and turns the letters into steps. Each
 * advance then moves the clock, shifts the tiles by the part of the slide that fell into the
 * frame, and gives them their next cell once the slide is over. A press goes to tileAt, whose tile
 * isAnswer judges against a fixed cell, not a fixed tile.
 */
#include "chapters/Chapter2SlidingSquares.h"

#include <algorithm>

#include "core/Angles.h"

SlidingGrid chapter2SlidingGrid;

namespace {

// Five loops of 8, 8, 4, 8 and 8 cells.
const char* const stairSteps[] = {
    "RRDRRD",
    "UDLULD",
    "ULRDUL",
    "RDULRD",
    "URDRUD",
    "ULLULL",
};

// Loops of 56, 4 and 4 cells.
const char* const spiralSteps[] = {
    "DLDLDLLL",
    "DUDUDRDU",
    "DULUDULU",
    "DRRUDRRU",
    "DULLDULL",
    "DRDURRDU",
    "DULULLLU",
    "RRRRRRRU",
};

// One loop of 12 cells, which only tiles 21 and 22 travel.
const char* const zigzagSteps[] = {
    "......",
    "..RD..",
    ".RURD.",
    ".ULDL.",
    "..UL..",
    "......",
};

// The top-left quadrant of four loops of 12 and four of 4 cells.
const char* const mirroredSteps[] = {
    "RDRD",
    "ULUD",
    "RRUD",
    "ULLL",
};

// clang-format off
const SlidingGridRow rows[] = {
//   level n  tile    turn anchorY firstX   firstY  spacing rate  steps          mirrored answer tol.    press  tiles
    {3,    6, 0.05f,  45,  0.55f,  -0.25f,  -0.25f, 0.1f,   1.5f, zigzagSteps,   false,   1, 3,  0.035f, false, {21, 22}},
    {4,    6, 0.05f,  0,   0,      -0.25f,  0.3f,   0.1f,   1,    stairSteps,    false,   3, 5,  0.02f,  false, {}},
    {5,    8, 0.04f,  0,   0,      -0.245f, 0.305f, 0.07f,  1,    spiralSteps,   false,   4, 5,  0.03f,  true,  {}},
    {10,   8, 0.04f,  45,  0.55f,  -0.21f,  -0.21f, 0.06f,  1.2f, mirroredSteps, true,    0, 3,  0.026f, false, {}},
};
// clang-format on

CellStep stepOfLetter(char c) {
    switch (c) {
        case 'R': return {1, 0};
        case 'L': return {-1, 0};
        case 'D': return {0, 1};
        case 'U': return {0, -1};
        default: return {0, 0};
    }
}

}  // namespace

const SlidingGridRow* slidingGridOf(int level) {
    for (const SlidingGridRow& r : rows)
        if (r.level == level) return &r;
    return nullptr;
}

// With a mirrored quadrant, each written cell also fills its images across both middle lines, the
// step reflected with it. For n = 8 the R of cell (0, 0) gives L at (7, 0), R at (0, 7) and L at
// (7, 7). n must be even there, or the middle row and column would keep a zero step.
std::vector<CellStep> slidingGridSteps(const SlidingGridRow& row) {
    const int n = row.n;
    std::vector<CellStep> steps(size_t(n * n));
    const int written = row.mirroredQuadrant ? n / 2 : n;
    for (int j = 0; j < written; ++j) {
        for (int i = 0; i < written; ++i) {
            const CellStep s = stepOfLetter(row.steps[j][i]);
            steps[size_t(i + n * j)] = s;
            if (!row.mirroredQuadrant) continue;
            steps[size_t((n - 1 - i) + n * j)] = {-s.dx, s.dy};
            steps[size_t(i + n * (n - 1 - j))] = {s.dx, -s.dy};
            steps[size_t((n - 1 - i) + n * (n - 1 - j))] = {-s.dx, -s.dy};
        }
    }
    return steps;
}

float slideShare(float clock, float advance) {
    // Clips the frame's interval to the slide, so the shares of one slide add up to 0.5 whatever
    // the frame times. Clock 0.52 after an advance of 0.04 leaves 0.48 to 0.5, a share of 0.02;
    // during the rest the share is 0.
    const float from = std::max(clock - advance, 0.0f), to = std::min(clock, slideEnd);
    return std::max(0.0f, to - from);
}

ofVec2f SlidingGrid::cellCentre(int i, int j) const {
    const ofVec2f local((row->firstX + row->spacing * float(i)) * H, (row->firstY + row->spacing * float(j)) * H);
    return ofVec2f(W / 2, row->anchorY * H) + Turn(row->turn).apply(local);
}

std::vector<int> SlidingGrid::movingTiles() const {
    if (!row->tiles.empty()) return row->tiles;
    std::vector<int> all(size_t(row->n * row->n));
    for (int k = 0; k < int(all.size()); ++k) all[size_t(k)] = k;
    return all;
}

void SlidingGrid::setup(const SlidingGridRow& gridRow, float windowWidth, float windowHeight) {
    // Only the address is kept, so the row must outlive the grid's use of it. Its n may be 8 at
    // most, as there is room for 64 tiles.
    row = &gridRow;
    W = windowWidth;
    H = windowHeight;
    const int n = row->n;
    const float side = row->tileSide * H;
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            const int k = i + n * j;
            const ofVec2f c = cellCentre(i, j);
            tiles[k] = Cube::rectangle(c.x, c.y, ofColor(255, 255, 255, 255), side, side);
            if (row->turn != 0) tiles[k].rotate(row->turn);
            cellI[k] = i;
            cellJ[k] = j;
        }
    }
    steps = slidingGridSteps(*row);
    clock = 0;
}

void SlidingGrid::advance(float dt) {
    const float delta = row->clockRate * dt;
    clock += delta;
    const float share = slideShare(clock, delta);
    const Turn turn(row->turn);
    const float pitch = row->spacing * H;
    for (int k : movingTiles()) {
        // Read before the cell changes, so the end of a slide still follows the step of the cell
        // being left.
        const CellStep d = steps[size_t(cellI[k] + row->n * cellJ[k])];
        if (clock > slideEnd) {
            cellI[k] += d.dx;
            cellJ[k] += d.dy;
        }
        if (clock > 0) {
            // Twice the share, because a whole slide sums to 0.5 and has to cover one pitch.
            const ofVec2f move = turn.apply(ofVec2f(float(d.dx), float(d.dy))) * (pitch * 2 * share);
            tiles[k].translate(move.x, move.y);
        }
    }
    // The overshoot is dropped, so one frame makes at most one slide, however long it is.
    if (clock > slideEnd) clock = restStart;
}

void SlidingGrid::draw() {
    for (int k : movingTiles()) tiles[k].draw();
}

int SlidingGrid::tileAt(float px, float py) const {
    for (int k : movingTiles())
        if (tiles[k].contains(px, py)) return k;
    return -1;
}

bool SlidingGrid::isAnswer(int tile, float px, float py) const {
    const ofVec2f p = row->answerIsPress ? ofVec2f(px, py) : ofVec2f(tiles[tile].x, tiles[tile].y);
    return p.distance(cellCentre(row->answerI, row->answerJ)) < row->tolerance * H;
}
