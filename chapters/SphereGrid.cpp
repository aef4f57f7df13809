#include "chapters/SphereGrid.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/Angles.h"
#include "core/DrawHelper.h"

SphereGrid sphereGrid;

namespace {
constexpr float discRadius = 0.015f;  // of H
constexpr float pitch = 0.06f;        // of H: the distance between neighbouring cells in a row
constexpr float firstColumnX = -0.6f; // of H, from W/2
constexpr float firstRowY = 0.25f;    // of H
constexpr float oddRowShift = 0.03f;  // of H

// The window inside which discs show fully: x within 0.42 H of W/2, y from 0.38 H to 0.68 H.
constexpr float windowHalfWidth = 0.42f, windowTop = 0.38f, windowBottom = 0.68f;
constexpr float fadePerH = 2550;  // alpha lost per window height outside: gone after 0.1 H
constexpr int fullAlpha = 255;

// Truncation toward zero of a value that may lie far off the grid, kept inside int's range.
int truncated(float v) {
    constexpr float limit = 1e6f;
    if (!(v > -limit)) return -int(limit);
    if (v > limit) return int(limit);
    return int(v);
}
}  // namespace

ofVec2f SphereGrid::cellCentre(int i, int j) const {
    const float H = float(height);
    const float shift = (j % 2 != 0) ? oddRowShift : 0;
    return {float(width) / 2 + (firstColumnX + pitch * float(i) + shift) * H, (firstRowY + pitch * float(j)) * H};
}

void SphereGrid::setup(int windowWidth, int windowHeight) {
    width = windowWidth;
    height = windowHeight;
    phase = 0;
    step = 0;
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < columns; ++i) {
            const int n = i + columns * j;
            const ofVec2f c = cellCentre(i, j);
            spheres[n] = Sphere(c.x, c.y, discRadius * float(height), ofColor(255, 255, 255, 255));
            column[n] = i;
            row[n] = j;
            cells[cellIndex(i, j)] = n;
        }
    }
}

int SphereGrid::fadeAlpha(float x, float y) const {
    const float W = float(width), H = float(height);
    const float edges[4] = {(W / 2 - windowHalfWidth * H) - x, x - (W / 2 + windowHalfWidth * H),
                            windowTop * H - y, y - windowBottom * H};
    int alpha = fullAlpha;
    for (float e : edges) {
        if (!(e > 0)) continue;
        const float value = fullAlpha - fadePerH * e / H;
        const int a = !(value >= 1) ? 0 : value >= fullAlpha ? fullAlpha : int(value);
        alpha = std::min(alpha, a);
    }
    return alpha;
}

void SphereGrid::applyMovePattern(int pattern, float a) {
    for (int n = 0; n < discCount; ++n) {
        const int i = column[n], j = row[n];
        const bool placed = i >= 0 && j >= 0;
        float dx = 0, dy = 0;
        switch (pattern) {
            case 0:  // rows 0..2 and 6..8 left, the others right
                if (placed) dx = (j % 6 < 3) ? -a : a;
                break;
            case 1: {  // diagonal bands eight cells wide, down-right and up-left in turn
                const int m = std::abs(i - j / 2 + 5) % 16;
                dx = m < 8 ? a / 2 : -a / 2;
                dy = m < 8 ? a : -a;
                break;
            }
            case 3:  // the top five rows right, the rest left
                if (placed) dx = j <= 4 ? a : -a;
                break;
            case 4: {  // alternate diagonals up-left and down-right
                const int m = std::abs(i - j / 2 + 1) % 2;
                dx = m == 0 ? -a / 2 : a / 2;
                dy = m == 0 ? -a : a;
                break;
            }
            default:
                break;
        }
        if (dx != 0 || dy != 0) spheres[n].translate(dx, dy);
    }
}

void SphereGrid::resnap() {
    // A window without height has no cells to snap to.
    if (height <= 0) return;
    const float W = float(width), H = float(height);
    std::fill(std::begin(cells), std::end(cells), offGrid);
    for (int n = 0; n < discCount; ++n) {
        const Sphere& s = spheres[n];
        const float rho = (s.y - firstRowY * H) / (pitch * H);
        const int j = truncated(rho + 0.5f);
        const float kappa = (s.x - (W / 2 + firstColumnX * H + oddRowShift * H * float(j % 2))) / (pitch * H);
        if (kappa > -0.5f && rho > -0.5f) {
            column[n] = truncated(kappa + 0.5f);
            row[n] = j;
        } else {
            column[n] = row[n] = offGrid;
        }
        if (onGrid(column[n], row[n])) cells[cellIndex(column[n], row[n])] = n;
    }
    // Discs pushed off the grid take the free cells, in cell order, so every row wraps round.
    int freeCell = 0;
    for (int n = 0; n < discCount; ++n) {
        if (onGrid(column[n], row[n])) continue;
        while (freeCell < discCount && cells[freeCell] != offGrid) ++freeCell;
        if (freeCell == discCount) return;
        const int i = freeCell / rows, j = freeCell % rows;
        column[n] = i;
        row[n] = j;
        cells[freeCell] = n;
        const ofVec2f c = cellCentre(i, j);
        spheres[n].moveTo(c.x, c.y);
    }
}

void SphereGrid::advance(int type, float dt) {
    const float before = phase;
    phase += std::min(dt, 1 - phase);
    const float quarter = pi / 2;
    const float amount = pitch * float(height) *
                         float(std::sin(double(quarter * phase)) - std::sin(double(quarter * before)));
    applyMovePattern(patternOf(type, step), amount);
    for (Sphere& s : spheres) s.color.a = (unsigned char)fadeAlpha(s.x, s.y);
    if (before + dt >= 1) {
        resnap();
        step += 1;
        phase = 0;
    }
}

void SphereGrid::draw() {
    DrawBatch batch;  // the whole grid as one call
    for (Sphere& s : spheres) s.draw();
}
