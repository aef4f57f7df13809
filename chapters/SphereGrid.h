#pragma once
// A field of small white discs on 21 x 11 honeycomb cells (every other row shifted by half a
// cell) that slides one cell at a time, each disc by the move its cell calls for in that step,
// and fades out towards the edges of a central window so that it looks endless. After every
// step each disc is registered again to the cell it reached.
#include "core/Body.h"

class SphereGrid {
public:
    static constexpr int columns = 21;
    static constexpr int rows = 11;
    static constexpr int discCount = columns * rows;
    static constexpr int offGrid = -10;  // the column and row of a disc that left the grid

    // The two kinds of sliding: type 0 alternates patterns 3 and 4, type 1 patterns 0 and 1.
    static constexpr int patternOf(int type, int step) { return type == 0 ? 3 + step % 2 : step % 2; }

    int height = 0, width = 0;
    Sphere spheres[discCount];  // disc n starts in column n mod 21, row n div 21
    int column[discCount] = {};
    int row[discCount] = {};
    int cells[discCount] = {};  // cell (i, j) at j + 11 i: the disc in it, or offGrid
    float phase = 0;            // 0..1 through the current step
    int step = 0;               // steps completed since set-up

    // Lays the grid out for a window of this size, every disc in its start cell.
    void setup(int windowWidth, int windowHeight);
    // One frame of the step motion and of the fade; at the end of a step the re-snap.
    void advance(int type, float dt);
    // Every disc in its own colour.
    void draw();

    void applyMovePattern(int pattern, float amount);
    void resnap();

    ofVec2f cellCentre(int i, int j) const;
    static int cellIndex(int i, int j) { return j + rows * i; }
    static bool onGrid(int i, int j) { return i >= 0 && i < columns && j >= 0 && j < rows; }
    // The alpha of a disc centred at (x, y): full inside the window, nothing 0.1 H outside.
    int fadeAlpha(float x, float y) const;
};

extern SphereGrid sphereGrid;
