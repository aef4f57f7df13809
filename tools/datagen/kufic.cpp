/*
 * Builds a hundred 10 by 10 patterns from short rules and writes them as lines of 0 and 1. build()
 * asks a rule about each cell; the shape helpers supply such rules, and unite, turnClockwise,
 * mirror and outline make new grids from finished ones. kuficPatterns() appends the families in a
 * fixed order, so a pattern's place in the vector is its number and also its line in the file.
 * kuficFile() then encodes each grid through kuficRecord().
 */
#include "kufic.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace datagen {
namespace {

using Rule = std::function<bool(int r, int c)>;

Grid10 build(const Rule& rule) {
    Grid10 g{};
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c) g[r][c] = rule(r, c);
    return g;
}

// Distance to the nearest border: 0 on the outer frame, 4 in the middle 2 by 2 block.
int ring(int r, int c) { return std::min({r, c, 9 - r, 9 - c}); }
double cx(int c) { return c - 4.5; }
double cy(int r) { return r - 4.5; }
// C++ keeps the sign of the dividend in %, so -1 % 4 is -1; the extra step turns that into 3.
int mod(int a, int m) { return ((a % m) + m) % m; }

Grid10 unite(const Grid10& a, const Grid10& b) {
    return build([&](int r, int c) { return a[r][c] || b[r][c]; });
}
Grid10 turnClockwise(const Grid10& g) {
    // The top left cell takes the one at bottom left, (9, 0), so the left column read upwards
    // becomes the top row.
    return build([&](int r, int c) { return g[9 - c][r]; });
}
Grid10 mirror(const Grid10& g) {
    return build([&](int r, int c) { return g[r][9 - c]; });
}
// Keeps a set cell when one of its four side neighbours is empty, counting everything beyond the
// grid as empty. Diagonal neighbours do not matter. A 4 by 4 block keeps 12 cells, a 2 by 2 block
// all four.
Grid10 outline(const Grid10& g) {
    return build([&](int r, int c) {
        if (!g[r][c]) return false;
        const int dr[4] = {-1, 1, 0, 0}, dc[4] = {0, 0, -1, 1};
        for (int i = 0; i < 4; ++i) {
            int nr = r + dr[i], nc = c + dc[i];
            if (nr < 0 || nr > 9 || nc < 0 || nc > 9 || !g[nr][nc]) return true;
        }
        return false;
    });
}
Grid10 box(int r0, int r1, int c0, int c1) {
    return outline(build([=](int r, int c) { return r >= r0 && r <= r1 && c >= c0 && c <= c1; }));
}
Grid10 rings(const std::vector<int>& set) {
    return build([set](int r, int c) { return std::count(set.begin(), set.end(), ring(r, c)) > 0; });
}

// The base spiral: walk right from the top-left corner, turning clockwise whenever the next
// step would leave the grid, hit a set cell or touch one head-on; stop when two turns in a
// row find no way on.
Grid10 spiral() {
    Grid10 g{};
    const int dr[4] = {0, 1, 0, -1}, dc[4] = {1, 0, -1, 0};
    auto inside = [](int r, int c) { return r >= 0 && r < 10 && c >= 0 && c < 10; };
    int r = 0, c = 0, dir = 0, turns = 0;
    g[0][0] = true;
    while (turns < 2) {
        int nr = r + dr[dir], nc = c + dc[dir], ar = nr + dr[dir], ac = nc + dc[dir];
        // Looking two cells ahead keeps a gap between windings: going up column 0, the walk stops
        // at (2, 0) because (0, 0) is set, and (1, 0) stays empty. The last cell reached is (5,
        // 4).
        bool free = inside(nr, nc) && !g[nr][nc] && (!inside(ar, ac) || !g[ar][ac]);
        if (free) { r = nr; c = nc; g[r][c] = true; turns = 0; }
        else { dir = (dir + 1) % 4; ++turns; }
    }
    return g;
}

void diamonds(std::vector<Grid10>& out, const std::vector<int>& set) {
    out.push_back(build([set](int r, int c) {
        // Both distances end in .5, so the sum is a whole number, from 1 in the middle four cells
        // to 9 in the corners.
        int d = int(std::lround(std::fabs(cx(c)) + std::fabs(cy(r))));
        return std::count(set.begin(), set.end(), d) > 0;
    }));
}

// Arms come out 2a cells wide and 2b long: with a = 2 the distances 0.5 and 1.5 pass, which is
// columns 3 to 6.
Grid10 cross(int a, int b) {
    return build([=](int r, int c) {
        double x = std::fabs(cx(c)), y = std::fabs(cy(r));
        return (x < a && y < b) || (x < b && y < a);
    });
}

// Teeth stand on the even columns above a full baseline in row 8. Height 7 fills rows 1 to 7,
// height 0 none, and rows 0 and 9 stay empty.
Grid10 comb(std::array<int, 5> heights) {
    return build([=](int r, int c) {
        if (r == 8) return true;
        if (c % 2 || c > 8) return false;
        int h = heights[c / 2];
        return r >= 8 - h && r <= 7;
    });
}

// A 6 by 6 square joined with a diamond; the square adds only its four corner cells, where x + y
// is 5.
Grid10 starU() {
    return build([](int r, int c) {
        double x = std::fabs(cx(c)), y = std::fabs(cy(r));
        return std::max(x, y) < 3 || x + y < 5;
    });
}
Grid10 starV() {
    return build([](int r, int c) {
        double x = std::fabs(cx(c)), y = std::fabs(cy(r));
        return std::max(x, y) < 2 || x + y < 4;
    });
}

}  // namespace

std::vector<Grid10> kuficPatterns() {
    std::vector<Grid10> out;
    // 0-9: nested square rings.
    for (const std::vector<int>& s : std::vector<std::vector<int>>{{0}, {1}, {2}, {3}, {3, 4}, {0, 2}, {1, 3}, {0, 2, 4}, {0, 3}, {1, 4}})
        out.push_back(rings(s));
    // 10-19: square spirals, turned and mirrored.
    Grid10 base = spiral();
    Grid10 turned = base;
    std::vector<Grid10> turns;
    for (int i = 0; i < 4; ++i) { turns.push_back(turned); turned = turnClockwise(turned); }
    for (const Grid10& g : turns) out.push_back(g);
    for (const Grid10& g : turns) out.push_back(mirror(g));
    Grid10 doubled = unite(base, turnClockwise(turnClockwise(base)));
    out.push_back(doubled);
    out.push_back(mirror(doubled));
    // 20-29: stepped diamonds.
    diamonds(out, {5}); diamonds(out, {7}); diamonds(out, {3, 7}); diamonds(out, {1, 5});
    diamonds(out, {1, 3, 5, 7}); diamonds(out, {5, 6}); diamonds(out, {3, 4}); diamonds(out, {7, 8});
    diamonds(out, {1, 5, 9}); diamonds(out, {2, 6});
    // 30-39: Greek crosses, filled and outlined.
    for (auto ab : std::vector<std::pair<int, int>>{{1, 5}, {2, 5}, {1, 4}, {2, 4}, {1, 3}, {2, 3}})
        out.push_back(cross(ab.first, ab.second));
    for (auto ab : std::vector<std::pair<int, int>>{{1, 5}, {2, 5}, {2, 4}, {3, 5}})
        out.push_back(outline(cross(ab.first, ab.second)));
    // 40-49: chevrons.
    const int chevron[10][3] = {{3, 0, 1}, {3, 1, 1}, {3, 0, -1}, {4, 0, 1}, {4, 1, 1},
                                {4, 0, -1}, {4, 2, -1}, {5, 0, 1}, {5, 0, -1}, {5, 2, 1}};
    for (auto& v : chevron) {
        // The floor below is 0 for the two middle columns and 4 at the edges. With {3, 0, 1} the
        // middle has rows 0, 3, 6 and 9 and the next column out 2, 5 and 8, so the lines climb
        // outwards; k = -1 makes them sink.
        int m = v[0], q = v[1], k = v[2];
        out.push_back(build([=](int r, int c) {
            return mod(r + k * int(std::floor(std::fabs(cx(c)))), m) == q;
        }));
    }
    // 50-59: lattices.
    const std::vector<Rule> lattices = {
        [](int r, int c) { return (r + c) % 2 == 0; },
        [](int r, int c) { return r % 2 == 0 && c % 2 == 0; },
        [](int r, int c) { return r % 3 == 0 || c % 3 == 0; },
        [](int r, int c) { return mod(r - c, 4) == 0; },
        [](int r, int c) { return mod(r + c, 4) == 0; },
        [](int r, int c) { return mod(r - c, 4) == 0 || mod(r + c, 4) == 1; },
        [](int r, int) { return r % 2 == 0; },
        [](int, int c) { return c % 2 == 0; },
        [](int r, int c) { return (r % 4 < 2) != (c % 4 < 2); },
        [](int r, int c) { return (r % 3 == 1 && c % 3 == 1) || ring(r, c) == 0; },
    };
    for (const Rule& rule : lattices) out.push_back(build(rule));
    // 60-69: Kufic combs on a baseline; 70-79 the same turned upright.
    const std::array<int, 5> heights[10] = {{7, 3, 7, 3, 7}, {7, 1, 5, 1, 7}, {2, 7, 2, 7, 2}, {7, 5, 3, 1, 0},
                                            {0, 1, 3, 5, 7}, {7, 7, 1, 7, 7}, {5, 7, 5, 7, 5}, {3, 7, 3, 7, 3},
                                            {7, 2, 2, 2, 7}, {7, 4, 1, 4, 7}};
    for (const auto& h : heights) out.push_back(comb(h));
    // Reads the combs back by index, so exactly 60 patterns must come before them. turnClockwise
    // returns a new grid, so growth of the vector during push_back does no harm.
    for (int i = 60; i < 70; ++i) out.push_back(turnClockwise(out[i]));
    // 80-89: interlaced frames.
    out.push_back(unite(box(0, 5, 0, 5), box(4, 9, 4, 9)));
    out.push_back(unite(box(1, 6, 1, 6), box(3, 8, 3, 8)));
    out.push_back(unite(box(0, 6, 0, 6), box(3, 9, 3, 9)));
    out.push_back(unite(box(0, 9, 2, 7), box(2, 7, 0, 9)));
    out.push_back(unite(box(1, 8, 3, 6), box(3, 6, 1, 8)));
    out.push_back(unite(unite(unite(box(0, 3, 0, 3), box(0, 3, 6, 9)), unite(box(6, 9, 0, 3), box(6, 9, 6, 9))),
                        box(4, 5, 4, 5)));
    Rule diagonals = [](int r, int c) { return r == c || r + c == 9; };
    out.push_back(build([&](int r, int c) { return ring(r, c) == 0 || diagonals(r, c); }));
    out.push_back(build(diagonals));
    out.push_back(build([](int r, int c) { return ring(r, c) == 0 || r == 4 || r == 5 || c == 4 || c == 5; }));
    out.push_back(build([&](int r, int c) { return ring(r, c) == 1 || diagonals(r, c); }));
    // 90-99: octagrams.
    Grid10 u = starU(), v = starV(), ring0 = rings({0}), ring1 = rings({1}), centre = box(4, 5, 4, 5);
    out.push_back(u);
    out.push_back(outline(u));
    out.push_back(v);
    out.push_back(outline(v));
    out.push_back(unite(u, ring0));
    out.push_back(unite(outline(u), ring0));
    out.push_back(unite(outline(u), centre));
    out.push_back(unite(outline(v), ring0));
    out.push_back(unite(outline(v), ring1));
    out.push_back(unite(v, ring0));
    return out;
}

std::string kuficRecord(const Grid10& g) {
    std::string s(100, '0');
    // For example, i = 37 is column 3, row 7.
    for (int i = 0; i < 100; ++i) s[i] = g[i % 10][i / 10] ? '1' : '0';
    return s;
}

std::string kuficFile() {
    std::string out;
    // A line is 101 bytes with its LF, which makes 10100 bytes in all.
    for (const Grid10& g : kuficPatterns()) out += kuficRecord(g) + "\n";
    return out;
}

}  // namespace datagen
