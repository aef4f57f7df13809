/*
 * Edits the Kufic grid and places the mouse on it. Each paint call writes one cell or link and its
 * three copies under quarter turns about the grid's middle, so painting keeps the pattern's
 * four-fold symmetry. The hit tests and stamp arithmetic touch no grid and work from e, half a
 * cell's width.
 */
#include "studio/GridEditing.h"

#include <cmath>

namespace {
constexpr float diamondHalfDiagonal = 0.707f;  // of e, along each of the diamond's axes
constexpr float cos45 = 0.70710678f;
constexpr int stampReach = 10;                  // in e: the stamp starts 10e before the mouse, less half a cell

bool inGrid(int x, int y, int limit) { return x >= 0 && y >= 0 && x < limit && y < limit; }

void setCell(int (&grid)[gridCellCapacity][gridCellCapacity], int x, int y, int N, int value) {
    if (inGrid(x, y, N) && N <= gridCellCapacity) grid[x][y] = value;
}

void setLink(int (&grid)[gridLinkCapacity][gridLinkCapacity], int x, int y, int N, int value) {
    // Links lie on cell borders, so an index may equal N, which must itself fit the array.
    if (inGrid(x, y, N + 1) && N < gridLinkCapacity) grid[x][y] = value;
}
}  // namespace

void GridCells::clear() { *this = GridCells(); }

// With N = 5, cell (1, 0) also sets (4, 1), (0, 3) and (3, 4).
void GridCells::paintKuficCell(int x, int y, int N, int value) {
    setCell(kuficCells, x, y, N, value);
    setCell(kuficCells, N - 1 - y, x, N, value);
    setCell(kuficCells, y, N - 1 - x, N, value);
    setCell(kuficCells, N - 1 - x, N - 1 - y, N, value);
}

// A quarter turn makes a vertical link horizontal, so two of the copies go to the other array.
void GridCells::paintVerticalLink(int x, int y, int N, int value) {
    setLink(kuficVerticalLinks, x, y, N, value);
    setLink(kuficHorizontalLinks, N - y, x, N, value);
    setLink(kuficHorizontalLinks, y, N - 1 - x, N, value);
    setLink(kuficVerticalLinks, N - 1 - x, N - y, N, value);
}

void GridCells::paintHorizontalLink(int x, int y, int N, int value) {
    setLink(kuficHorizontalLinks, x, y, N, value);
    setLink(kuficVerticalLinks, N - 1 - y, x, N, value);
    setLink(kuficVerticalLinks, y, N - x, N, value);
    setLink(kuficHorizontalLinks, N - x, N - 1 - y, N, value);
}

bool insideCell(float mx, float my, float cx, float cy, float e) {
    const float dx = mx - cx, dy = my - cy;
    return std::sqrt(dx * dx + dy * dy) < e;
}

bool insideLink(float mx, float my, float cx, float cy, float e) {
    if (!insideCell(mx, my, cx, cy, e)) return false;
    const float dx = cx - mx, dy = cy - my;
    // Measured along axes turned by 45 degrees, the diamond is a plain square. With e = 10, an
    // offset of (6, 6) passes the circle but gives |v| = 8.5, over 7.07.
    const float u = dx * cos45 - dy * cos45, v = dx * cos45 + dy * cos45;
    return std::fabs(u) < diamondHalfDiagonal * e && std::fabs(v) < diamondHalfDiagonal * e;
}

int stampCell(float cellCentre, float mouse, float e) {
    if (!(e > 0)) return 0;
    const float cell = 2 * e;
    // With e = 10 and the mouse at 300, a centre at 250 gives 2.5, so index 2.
    const float at = (cellCentre - (mouse - stampReach * e)) / cell;
    if (!(std::fabs(at) < 1e6f)) return 0;  // far off the stamp, and never an overflowing conversion
    return int(at);
}

float stampPreviewStart(float origin, float mouse, float e) {
    const float cell = 2 * e;
    if (!(cell > 0)) return origin - cell;
    const float steps = (origin - cell - mouse) / cell;
    if (!(std::fabs(steps) < 1e6f)) return mouse;
    // Whole cells from the origin keep the preview on the grid: origin 100, e = 10 and mouse 170
    // give 180.
    return origin - cell - float(int(steps) - 1) * cell;
}

int stampSlotOf(int templateIndex) {
    return templateIndex >= 0 && templateIndex < templateSlotCount ? templateIndex : -1;
}
