// The motions of chapter 2 that decide its answers: the point carried by a tumbling square, the
// sliding tiles and their step tables, and the sliding field of discs with its re-snap.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "chapters/Chapter2SlidingSquares.h"
#include "chapters/RollingSquare.h"
#include "chapters/SphereGrid.h"

namespace {

constexpr float W = 1344, H = 756;
constexpr float frameTime = 1.0f / 60;

// ---- the tumbling square ---------------------------------------------------------------------

// The quarter points and the arcs are the shared path's own test; chapter 2's bar needs a point
// off the axis to turn rigidly through every quarter and come back without drift, and the
// points between the corners to lie on the arcs.
TEST(Chapter2TumblingBar, OffAxisPointTurnsRigidlyAndComesBack) {
    struct Case {
        float f, px, py;
        float x, y;
    };
    const Case cases[] = {
        {0.125f, 10, 0, 7.0710678f, 7.0710678f},  // half way round the first pivot (0, 0)
        {0.375f, 10, 0, 7.0710678f, 12.928932f},  // half way round (0, 20)
        {0.75f, 10, 4, 24, 10},
    };
    for (const Case& c : cases) {
        const ofVec2f p = rollingSquarePoint(c.f, c.px, c.py);
        EXPECT_NEAR(p.x, c.x, 1e-3f) << "f " << c.f << " point (" << c.px << ", " << c.py << ")";
        EXPECT_NEAR(p.y, c.y, 1e-3f) << "f " << c.f << " point (" << c.px << ", " << c.py << ")";
    }
    constexpr float px = 94.5f, py = 12;  // 0.125 H on a 756-pixel window, and a point off the axis
    for (float edge : {0.25f, 0.5f, 0.75f}) {
        const ofVec2f before = rollingSquarePoint(edge - 1e-6f, px, py);
        const ofVec2f after = rollingSquarePoint(edge, px, py);
        EXPECT_LT(before.distance(after), 0.01f) << "at " << edge;
    }
    EXPECT_LT(rollingSquarePoint(0.9999999f, px, py).distance({px, py}), 0.01f);
}

// ---- the sliding squares ---------------------------------------------------------------------

struct GridCase {
    int level;
    std::multiset<int> loops;  // the lengths of the loops the moving cells form
};

std::multiset<int> loopLengths(const SlidingGridRow& row, const std::vector<CellStep>& steps) {
    const int n = row.n;
    std::vector<bool> seen(size_t(n * n), false);
    std::multiset<int> loops;
    for (int start = 0; start < n * n; ++start) {
        const CellStep s = steps[size_t(start)];
        if (seen[size_t(start)] || (s.dx == 0 && s.dy == 0)) continue;
        int cell = start, length = 0;
        do {
            seen[size_t(cell)] = true;
            const CellStep d = steps[size_t(cell)];
            cell = (cell % n + d.dx) + n * (cell / n + d.dy);
            ++length;
        } while (cell != start && length <= n * n);
        loops.insert(length);
    }
    return loops;
}

TEST(Chapter2SlidingSquares, StepTablesAreClosedLoopsOnTheGrid) {
    const GridCase cases[] = {
        {3, {12}},
        {4, {4, 8, 8, 8, 8}},
        {5, {4, 4, 56}},
        {10, {4, 4, 4, 4, 12, 12, 12, 12}},
    };
    for (const GridCase& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        const SlidingGridRow* row = slidingGridOf(c.level);
        ASSERT_NE(row, nullptr);
        const int n = row->n;
        const std::vector<CellStep> steps = slidingGridSteps(*row);
        ASSERT_EQ(int(steps.size()), n * n);
        std::vector<int> arrivals(size_t(n * n), 0);
        for (int cell = 0; cell < n * n; ++cell) {
            const CellStep d = steps[size_t(cell)];
            const int i = cell % n + d.dx, j = cell / n + d.dy;
            ASSERT_TRUE(i >= 0 && i < n && j >= 0 && j < n) << "cell " << cell << " steps off the grid";
            ++arrivals[size_t(i + n * j)];
        }
        // One to one: no two tiles ever land in one cell.
        for (int cell = 0; cell < n * n; ++cell) EXPECT_EQ(arrivals[size_t(cell)], 1) << "cell " << cell;
        EXPECT_EQ(loopLengths(*row, steps), c.loops);
    }
    EXPECT_EQ(slidingGridOf(7), nullptr);
}

// Level 10 keeps only a quadrant; the rest follows by mirroring, which must give this table.
TEST(Chapter2SlidingSquares, MirroredQuadrantCompletesLevelTen) {
    const char* const full[8] = {"RDRDDLDL", "ULUDDURU", "RRUDDULL", "ULLLRRRU",
                                 "DLLLRRRD", "RRDUUDLL", "DLDUUDRD", "RURUULUL"};
    const SlidingGridRow* row = slidingGridOf(10);
    ASSERT_NE(row, nullptr);
    const std::vector<CellStep> steps = slidingGridSteps(*row);
    const std::map<char, std::pair<int, int>> letters = {{'R', {1, 0}}, {'L', {-1, 0}}, {'D', {0, 1}}, {'U', {0, -1}}};
    for (int j = 0; j < 8; ++j) {
        for (int i = 0; i < 8; ++i) {
            const CellStep s = steps[size_t(i + 8 * j)];
            EXPECT_EQ(std::make_pair(s.dx, s.dy), letters.at(full[j][i])) << "cell (" << i << ", " << j << ")";
        }
    }
}

TEST(Chapter2SlidingSquares, SlideShareIsThePartOfTheSlideInTheFrame) {
    struct Case {
        float clock, advance, share;
    };
    const Case cases[] = {
        {0.1f, 0.1f, 0.1f},   // the first frame of a slide
        {0.3f, 0.1f, 0.1f},   // in the middle
        {0.6f, 0.2f, 0.1f},   // the last frame takes only what is left
        {-0.5f, 0.2f, 0},     // resting
        {0.7f, 0.9f, 0.5f},   // a long frame jumps the whole slide
        {3, 5, 0.5f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(slideShare(c.clock, c.advance), c.share, 1e-6f) << c.clock << ", " << c.advance;
}

struct TileState {
    std::vector<ofVec2f> positions;
    std::vector<std::pair<int, int>> cells;
};

TileState tileState(const SlidingGrid& grid) {
    TileState s;
    for (int k : grid.movingTiles()) {
        s.positions.push_back({grid.tiles[k].x, grid.tiles[k].y});
        s.cells.push_back({grid.cellI[k], grid.cellJ[k]});
    }
    return s;
}

// Every slide carries every tile exactly one cell, whether in many frames or in one long one;
// the tiles rest for 1 unit of the clock and slide for 0.5; after as many slides as the loops'
// common length every tile is back where it began.
TEST(Chapter2SlidingSquares, TilesSlideOneCellPerStepAndComeBackRound) {
    struct Case {
        int level;
        int slidesToReturn;
    };
    const Case cases[] = {{3, 12}, {4, 8}, {5, 56}, {10, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        const SlidingGridRow& row = *slidingGridOf(c.level);
        const float pitch = row.spacing * H;
        SlidingGrid grid;
        grid.setup(row, W, H);
        const TileState start = tileState(grid);

        // The first slide starts at set-up: count its frames, then the rest after it up to the
        // frame before the next slide.
        const float delta = row.clockRate * frameTime;
        int slideFrames = 0, restFrames = 0;
        while (grid.clock >= 0) {
            grid.advance(frameTime);
            ++slideFrames;
        }
        const TileState afterOne = tileState(grid);
        while (grid.clock + delta <= 0) {
            grid.advance(frameTime);
            ++restFrames;
        }
        EXPECT_NEAR(slideFrames * delta, slideEnd, 2 * delta);
        EXPECT_NEAR((restFrames + 1) * delta, -restStart, 2 * delta);
        for (size_t t = 0; t < start.positions.size(); ++t) {
            EXPECT_NEAR(afterOne.positions[t].distance(start.positions[t]), pitch, 0.01f) << "tile " << t;
            const ofVec2f cell = grid.cellCentre(afterOne.cells[t].first, afterOne.cells[t].second);
            EXPECT_LT(afterOne.positions[t].distance(cell), 0.01f) << "tile " << t;
        }

        // The rest of the way round in long frames that each jump a whole slide from rest.
        const float longFrame = 1.6f / row.clockRate;
        for (int slide = 1; slide < c.slidesToReturn; ++slide) grid.advance(longFrame);
        const TileState back = tileState(grid);
        EXPECT_EQ(back.cells, start.cells);
        for (size_t t = 0; t < start.positions.size(); ++t)
            EXPECT_LT(back.positions[t].distance(start.positions[t]), 0.05f) << "tile " << t;
    }
}

// On level 3 only tiles 21 and 22 move, one cell apart on the same loop; the answer cell (1, 3)
// is reached by tile 21 after four slides and by tile 22 after five.
TEST(Chapter2SlidingSquares, LevelThreeTilesReachTheAnswerCellInTurn) {
    SlidingGrid grid;
    grid.setup(*slidingGridOf(3), W, H);
    EXPECT_EQ(grid.movingTiles(), (std::vector<int>{21, 22}));
    const ofVec2f staysPut(grid.tiles[0].x, grid.tiles[0].y);
    std::vector<int> atAnswer;
    for (int slide = 1; slide <= 6; ++slide) {
        grid.advance(1.6f / 1.5f);  // 1.6 clock units: one whole slide from rest
        for (int k : {21, 22})
            if (grid.cellI[k] == 1 && grid.cellJ[k] == 3) atAnswer.push_back(slide * 100 + k);
    }
    EXPECT_EQ(atAnswer, (std::vector<int>{421, 522}));
    EXPECT_EQ(ofVec2f(grid.tiles[0].x, grid.tiles[0].y).distance(staysPut), 0);
    EXPECT_EQ(grid.tileAt(staysPut.x, staysPut.y), -1) << "a tile that does not move is not picked";
}

// ---- the sphere grid -------------------------------------------------------------------------

void runSteps(SphereGrid& grid, int type, int steps) {
    const int target = grid.step + steps;
    while (grid.step < target) grid.advance(type, frameTime);
}

// After every step each cell holds one disc and each disc knows its cell; every disc rests on
// its cell's centre (within what the frames' small moves add up to).
void expectConsistent(const SphereGrid& grid) {
    std::set<int> held(std::begin(grid.cells), std::end(grid.cells));
    EXPECT_EQ(held.size(), size_t(SphereGrid::discCount));
    EXPECT_EQ(held.count(SphereGrid::offGrid), 0u);
    for (int n = 0; n < SphereGrid::discCount; ++n) {
        const int i = grid.column[n], j = grid.row[n];
        ASSERT_TRUE(SphereGrid::onGrid(i, j)) << "disc " << n;
        EXPECT_EQ(grid.cells[SphereGrid::cellIndex(i, j)], n) << "disc " << n;
        const ofVec2f at(grid.spheres[n].x, grid.spheres[n].y);
        EXPECT_LT(at.distance(grid.cellCentre(i, j)), 1.0f) << "disc " << n;
    }
}

TEST(Chapter2SphereGrid, FirstStepWrapsEachRowRound) {
    SphereGrid grid;
    grid.setup(int(W), int(H));
    runSteps(grid, 0, 1);
    // Rows 0..4 move right, so their last discs come in at column 0; rows 5..10 move left.
    for (int j = 0; j < SphereGrid::rows; ++j) {
        const bool right = j <= 4;
        const int wrapped = right ? 20 + 21 * j : 21 * j;
        EXPECT_EQ(grid.column[wrapped], right ? 0 : 20) << "row " << j;
        EXPECT_EQ(grid.row[wrapped], j) << "row " << j;
        const int inner = 10 + 21 * j;
        EXPECT_EQ(grid.column[inner], right ? 11 : 9) << "row " << j;
    }
    expectConsistent(grid);
}

TEST(Chapter2SphereGrid, StepsKeepEveryCellFilledOnce) {
    for (int type : {0, 1}) {
        SCOPED_TRACE("type " + std::to_string(type));
        SphereGrid grid;
        grid.setup(int(W), int(H));
        for (int step = 0; step < 40; ++step) {
            runSteps(grid, type, 1);
            expectConsistent(grid);
            if (HasFailure()) return;
        }
    }
}

// Type 1's even steps move rows 0..2 and 6..8 left and rows 3..5, 9 and 10 right.
TEST(Chapter2SphereGrid, HorizontalPatternMovesRowsByTheirBand) {
    SphereGrid grid;
    grid.setup(int(W), int(H));
    runSteps(grid, 1, 1);
    for (int j = 0; j < SphereGrid::rows; ++j) {
        const int n = 10 + 21 * j;
        const bool left = j % 6 < 3;
        EXPECT_EQ(grid.column[n], left ? 9 : 11) << "row " << j;
    }
}

TEST(Chapter2SphereGrid, LongFrameCompletesOneStepExactly) {
    SphereGrid stepped, jumped;
    stepped.setup(int(W), int(H));
    jumped.setup(int(W), int(H));
    runSteps(stepped, 0, 1);
    jumped.advance(0, 1.5f);
    EXPECT_EQ(jumped.step, 1);
    EXPECT_EQ(jumped.phase, 0);
    for (int n = 0; n < SphereGrid::discCount; ++n) {
        EXPECT_EQ(jumped.column[n], stepped.column[n]) << "disc " << n;
        EXPECT_EQ(jumped.row[n], stepped.row[n]) << "disc " << n;
        EXPECT_NEAR(jumped.spheres[n].x, stepped.spheres[n].x, 0.01f) << "disc " << n;
        EXPECT_NEAR(jumped.spheres[n].y, stepped.spheres[n].y, 0.01f) << "disc " << n;
    }
}

TEST(Chapter2SphereGrid, DiscsFadeOutsideTheWindow) {
    SphereGrid grid;
    grid.setup(int(W), int(H));
    const float left = W / 2 - 0.42f * H, top = 0.38f * H, bottom = 0.68f * H;
    struct Case {
        float x, y;
        int alpha;
    };
    const Case cases[] = {
        {W / 2, H / 2, 255},
        {left, top, 255},                    // on the edge
        {left - 0.05f * H, H / 2, 127},      // half way to nothing
        {W / 2, bottom + 0.05f * H, 127},
        {W / 2, top - 0.1f * H, 0},
        {left - 0.02f * H, top - 0.043f * H, 145},  // beyond two edges: the smaller value
        {W / 2, bottom + H, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(grid.fadeAlpha(c.x, c.y), c.alpha) << c.x << ", " << c.y;
}

// A window with no height has no cells: the grid must neither divide by it nor convert what
// that would give.
TEST(Chapter2SphereGrid, ZeroHeightWindowLeavesCellsAlone) {
    SphereGrid grid;
    grid.setup(0, 0);
    grid.advance(0, 1.5f);
    EXPECT_EQ(grid.step, 1);
    for (int n = 0; n < SphereGrid::discCount; ++n) {
        EXPECT_EQ(grid.column[n], n % 21);
        EXPECT_EQ(grid.row[n], n / 21);
    }
}

}  // namespace
