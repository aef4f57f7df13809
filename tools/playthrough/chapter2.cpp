// Chapter 2's answers. A pick is the moment the left button goes down, more than 0.5 s after the
// level's set-up; the bodies move in the draw, so a press that the update after n draws sees
// meets them where those n draws left them. Levels 1 to 11 leave by themselves once their
// countdown falls below 1; level 12 shows its prompt below 6, and Enter answers it.
//
// Two kinds of clock drive the bodies: sums of the frame time since the set-up (turns, slides,
// the sphere grid's steps), kept in single precision as the game's clocks are, so that a step
// ends on the frame the game ends it; and the game's elapsed time since the program started
// (level 2's wave, level 12's rhythm), which the replay tool runs as the frame number times the
// frame time.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "playthrough.h"

namespace playthrough {

namespace {

constexpr int levelCount = 12;
// The countdown a right pick starts, by level; levels 1 to 11 leave below 1, level 12 finishes
// (the level recorded, its prompt shown) below 6.
constexpr double countdownStart[levelCount] = {5, 7, 7, 10, 11, 5.5, 7, 7.5, 7, 10, 4, 45};
constexpr double leaveBelow = 1;
constexpr double promptBelow = 6;
// A press counts more than 0.5 s after the set-up, and once the shell's block of the switch into
// the level (1, decaying at 1.8 per second) is gone.
constexpr double pickIgnoredSeconds = std::max(0.5, 1 / 1.8);
constexpr double pickMargin = 0.2;
// How many frames either side of a press must take it as well, and how far a press is looked for.
constexpr int timingSlack = 2;
constexpr double searchSeconds = 60;

// The elapsed time of the n-th draw of a level entered at frame `entry`: the n-th draw is the
// one of frame entry + n - 1, and the update of a frame reads the clock of that frame.
double elapsedAt(const Settings& s, int entry, int draws) { return (entry + draws - 1) * s.dt; }

Body square(Point centre, double side, double angle) {
    Body b;
    b.disc = false;
    b.x = centre.x, b.y = centre.y, b.w = b.h = side, b.angle = angle;
    return b;
}

// The point a square tumbling round the pivots (0, 0), (0, 2 px), (2 px, 2 px), (2 px, 0) carries
// from (px, py), at the fraction f of a cycle: a quarter turn about each pivot in turn.
Point rollingSquarePoint(double f, double px, double py) {
    const double a = 2 * px;
    const Point pivots[] = {{0, 0}, {0, a}, {a, a}, {a, 0}};
    const int k = f < 0.25 ? 0 : f < 0.5 ? 1 : f < 0.75 ? 2 : 3;
    Point p{px, py};
    for (int i = 1; i <= k; ++i) p = plus(pivots[i - 1], turned(minus(p, pivots[i - 1]), 90));
    return plus(pivots[k], turned(minus(p, pivots[k]), (f - k / 4.0) * 360));
}

// Levels 3, 4, 5 and 10: tiles on a grid of cells, each cell with a unit step; in every cycle
// of the level's clock T (T += rate x dt) the tiles slide one cell while T runs from 0 to 0.5,
// then rest until T, set back to -1, is above 0 again.
struct SlidingGrid {
    int n;
    const char* steps;  // one letter per cell, row by row: R L D U, or '.' for none
    Point base;         // cell (i, j) lies at base + turned(first + spacing (i, j), turn)
    Point first;        // in H
    double spacing;     // in H
    double turn;
    double side;        // the tiles' side, in H
    double rate;
    std::vector<int> tiles;
    int answerI, answerJ;
    double tolerance;   // in H
    bool pressNearCell; // level 5 tests the press, the others the tile's centre
};

Point cellStep(char c) {
    switch (c) {
        case 'R': return {1, 0};
        case 'L': return {-1, 0};
        case 'D': return {0, 1};
        case 'U': return {0, -1};
        default: return {0, 0};
    }
}

// The tiles' centres after every number of draws up to `draws`.
std::vector<std::vector<Point>> slideTiles(const Settings& s, const SlidingGrid& g, int draws) {
    const double H = s.height, W = s.width;
    const Point base{g.base.x * W, g.base.y * H};
    auto centre = [&](int i, int j) {
        return plus(base, turned({(g.first.x + g.spacing * i) * H, (g.first.y + g.spacing * j) * H}, g.turn));
    };
    std::vector<Point> at;
    std::vector<std::pair<int, int>> cells;
    for (int k : g.tiles) {
        at.push_back(centre(k % g.n, k / g.n));
        cells.push_back({k % g.n, k / g.n});
    }
    std::vector<std::vector<Point>> out{at};
    const float delta = float(g.rate) * float(s.dt);
    float T = 0;
    for (int d = 1; d <= draws; ++d) {
        T += delta;
        for (size_t k = 0; k < at.size(); ++k) {
            const Point step = cellStep(g.steps[cells[k].first + g.n * cells[k].second]);
            if (T > 0.5) cells[k] = {cells[k].first + int(step.x), cells[k].second + int(step.y)};
            const double part = std::max(0.0f, std::min(T, 0.5f) - std::max(T - delta, 0.0f));
            if (T > 0) at[k] = plus(at[k], turned(scaled(step, g.spacing * H * 2 * part), g.turn));
        }
        if (T > 0.5) T = -1;
        out.push_back(at);
    }
    return out;
}

Mechanism slidingMoment(const Settings& s, const SlidingGrid& g, const std::vector<Point>& tiles) {
    const double H = s.height;
    Mechanism m;
    for (const Point& t : tiles) m.candidates.push_back(square(t, g.side * H, g.turn));
    const Point answer = plus({g.base.x * s.width, g.base.y * H},
                              turned({(g.first.x + g.spacing * g.answerI) * H, (g.first.y + g.spacing * g.answerJ) * H}, g.turn));
    m.aim = answer;
    const double tolerance = g.tolerance * H;
    const bool byPress = g.pressNearCell;
    m.right = [=](int picked, Point p, double slack) {
        const Point at = byPress ? p : Point{m.candidates[picked].x, m.candidates[picked].y};
        return distance(at, answer) < tolerance - slack;
    };
    return m;
}

std::vector<int> range(int from, int to) {
    std::vector<int> v;
    for (int k = from; k <= to; ++k) v.push_back(k);
    return v;
}

const SlidingGrid slidingGrids[] = {
    // Level 3: one loop of twelve cells, tiles 21 and 22 only, on a grid turned 45 degrees.
    {6, "......" "..RD.." ".RURD." ".ULDL." "..UL.." "......", {0.5, 0.55}, {-0.25, -0.25}, 0.1, 45, 0.05, 1.5, {21, 22}, 1, 3,
     0.035, false},
    // Level 4: five loops.
    {6, "RRDRRD" "UDLULD" "ULRDUL" "RDULRD" "URDRUD" "ULLULL", {0.5, 0}, {-0.25, 0.3}, 0.1, 0, 0.05, 1, range(0, 35), 3, 5, 0.02,
     false},
    // Level 5: loops of 56, 4 and 4 cells; any tile, pressed near the answer cell's centre.
    {8, "DLDLDLLL" "DUDUDRDU" "DULUDULU" "DRRUDRRU" "DULLDULL" "DRDURRDU" "DULULLLU" "RRRRRRRU", {0.5, 0}, {-0.245, 0.305}, 0.07,
     0, 0.04, 1, range(0, 63), 4, 5, 0.03, true},
    // Level 10: four loops of twelve and four of four, on a grid turned 45 degrees.
    {8, "RDRDDLDL" "ULUDDURU" "RRUDDULL" "ULLLRRRU" "DLLLRRRD" "RRDUUDLL" "DLDUUDRD" "RURUULUL", {0.5, 0.55}, {-0.21, -0.21}, 0.06,
     45, 0.04, 1.2, range(0, 63), 0, 3, 0.026, false},
};
const SlidingGrid& slidingGrid(int level) { return slidingGrids[level == 3 ? 0 : level == 4 ? 1 : level == 5 ? 2 : 3]; }

// Levels 9 and 11: 231 discs on 21 columns and 11 rows (odd rows half a cell right) that step
// one cell a second by a move pattern of their registered cell, eased by a sine; after every
// step each disc is registered at the cell it reached, and discs off the grid are seated, in
// index order, in the first free cell column by column.
struct SphereGrid {
    static constexpr int columns = 21, rows = 11, count = columns * rows;
    double W, H;
    std::vector<Point> at;
    std::vector<int> column, row;
    float phase = 0;
    int step = 0;

    SphereGrid(double W, double H) : W(W), H(H) {
        for (int n = 0; n < count; ++n) {
            at.push_back(cell(n % columns, n / columns));
            column.push_back(n % columns);
            row.push_back(n / columns);
        }
    }
    Point cell(int i, int j) const { return {W / 2 - 0.6 * H + 0.06 * H * i + (j % 2 ? 0.03 * H : 0), 0.25 * H + 0.06 * H * j}; }

    void animate(int type, float dt) {
        const float before = phase, after = phase + std::min(dt, 1 - phase);
        const double a = 0.06 * H * (std::sin(pi / 2 * after) - std::sin(pi / 2 * before));
        const int pattern = type == 0 ? 3 + step % 2 : step % 2;
        for (int n = 0; n < count; ++n) {
            const int i = column[n], j = row[n];
            Point move{0, 0};
            if (pattern == 0) {
                if (i >= 0 && j >= 0) move = {j % 6 < 3 ? -a : a, 0};
            } else if (pattern == 1) {
                move = std::abs(i - j / 2 + 5) % 16 < 8 ? Point{a / 2, a} : Point{-a / 2, -a};
            } else if (pattern == 3) {
                if (i >= 0 && j >= 0) move = {j <= 4 ? a : -a, 0};
            } else {
                move = std::abs(i - j / 2 + 1) % 2 == 0 ? Point{-a / 2, -a} : Point{a / 2, a};
            }
            at[n] = plus(at[n], move);
        }
        phase = after;
        if (before + dt >= 1) {
            resnap();
            ++step;
            phase = 0;
        }
    }

    void resnap() {
        std::vector<int> cells(count, -1);
        for (int n = 0; n < count; ++n) {
            const double rho = (at[n].y - 0.25 * H) / (0.06 * H);
            const int j = int(rho + 0.5);
            const double kappa = (at[n].x - (W / 2 - 0.6 * H + 0.03 * H * (j % 2))) / (0.06 * H);
            if (kappa > -0.5 && rho > -0.5) {
                column[n] = int(kappa + 0.5), row[n] = j;
            } else {
                column[n] = row[n] = -10;
            }
            if (onGrid(n)) cells[row[n] + rows * column[n]] = n;
        }
        for (int n = 0; n < count; ++n) {
            if (onGrid(n)) continue;
            for (int c = 0; c < count; ++c)
                if (cells[c] < 0) {
                    cells[c] = n;
                    column[n] = c / rows, row[n] = c % rows;
                    at[n] = cell(column[n], row[n]);
                    break;
                }
        }
    }
    bool onGrid(int n) const { return column[n] >= 0 && column[n] < columns && row[n] >= 0 && row[n] < rows; }
};

// The grid after every number of draws up to `draws`.
std::vector<SphereGrid> stepGrid(const Settings& s, int type, int draws) {
    std::vector<SphereGrid> out{SphereGrid(s.width, s.height)};
    for (int d = 1; d <= draws; ++d) {
        out.push_back(out.back());
        out.back().animate(type, float(s.dt));
    }
    return out;
}

// A press tries the discs column by column of their start layout.
std::vector<int> gridPickOrder() {
    std::vector<int> order;
    for (int i = 0; i < SphereGrid::columns; ++i)
        for (int j = 0; j < SphereGrid::rows; ++j) order.push_back(i + SphereGrid::columns * j);
    return order;
}

Mechanism gridMoment(const SphereGrid& g, double H) {
    Mechanism m;
    for (int n : gridPickOrder()) m.candidates.push_back(Body::makeDisc(g.at[n].x, g.at[n].y, 0.015 * H));
    return m;
}

// Level 8: 36 squares on a cross; square 0 runs out four cells along one diagonal and back, then
// along the other, moving while the integer part of twice its first clock is odd.
std::vector<std::vector<Point>> crossSquares(const Settings& s, int draws) {
    const double H = s.height;
    const Point centre{s.width / 2.0, H / 2};
    const Point V = scaled({std::cos(pi / 4), std::sin(pi / 4)}, 0.05 * H), U = scaled({-std::sin(pi / 4), std::cos(pi / 4)}, 0.05 * H);
    std::vector<std::vector<Point>> out;
    const float step = 0.46f * float(s.dt);
    float phase = 0, T = 0;
    for (int d = 0; d <= draws; ++d) {
        if (d > 0) {
            phase += step;
            if (int(2 * phase) % 2 == 1) T += step;
            else T = std::floor(2 * T + 0.5f) / 2;
        }
        const double f = 8 * std::fabs(0.5 - (T - std::floor(T)));
        const int parity = int(std::floor(T + 0.5)) % 2;
        std::vector<Point> ab;
        ab.push_back(parity == 0 ? Point{0, -f} : Point{f, 0});
        for (int k = 1; k <= 4; ++k) ab.push_back({k + f, 0});
        for (int k = 1; k <= 4; ++k) ab.push_back({0, k + f});
        for (int k = 1; k <= 5; ++k) ab.push_back({-(k + f), 1});
        for (int k = 1; k <= 4; ++k) ab.push_back({0, -(k + f)});
        for (int k = 1; k <= 5; ++k) ab.push_back({8, -(k + 4 - f)});
        for (int m = 3; m >= 0; --m) ab.push_back({m + 4 - f, -9});
        for (int k = 2; k <= 5; ++k) ab.push_back({-9, k + 4 - f});
        for (int m = 4; m >= 0; --m) ab.push_back({-(m + 4 - f), 9});
        std::vector<Point> at;
        for (const Point& q : ab) at.push_back(plus(centre, plus(scaled(V, q.x), scaled(U, q.y))));
        out.push_back(at);
    }
    return out;
}

// Level 12: the rhythm of the three discs before the finale, B = 0.54 t: growing, large,
// shrinking, small, each for one unit of B; discs 0 and 1 take the scale 0.8 o + 0.3.
double finaleScale(double t) {
    const double B = t * 1.125 * 0.48;
    const double N = std::floor(B), u = B - N;
    const int phase = int(N) % 4;
    const double o = phase == 0 ? u : phase == 1 ? 1 : phase == 2 ? 1 - u : 0;
    return 0.8 * o + 0.3;
}
// A scale margin for the frames about the press.
constexpr double largeScale = 1.05;

// Level 6: squares spiralling from the rim (0.23 H) into the centre, where they respawn at a
// random place of the rim; the pen hangs on the one pressed, and the countdown runs while the pen
// is within 0.1 H of the centre. The answer's place is pressed this often, this far apart.
constexpr int squaresPresses = 10;
constexpr double squaresPressSpacing = 0.25;
// How long a square takes at most, from the rim, to bring every point of it within that reach:
// its half diagonal is 0.05 H x sqrt 2.
double spiralSeconds(const Settings& s) {
    const double H = s.height;
    Point d{0.23 * H, 0};
    double t = 0;
    const double e = std::min(s.dt, 0.1);
    while (std::hypot(d.x, d.y) > 0.1 * H - 0.05 * std::sqrt(2.0) * H && t < searchSeconds) {
        const double r = std::hypot(d.x, d.y);
        const Point turnedD = turned(d, 50 * e);
        const double length = std::hypot(turnedD.x, turnedD.y);
        const Point inward = minus(turnedD, scaled(turnedD, 50 * e / length));
        d = plus(d, scaled(minus(inward, d), r / (0.3 * H) + 0.4));
        t += s.dt;
    }
    return t;
}

// Level 11: a disc whose path closes on itself within the pen's ink (0.27 H): the countdown
// starts when the pen comes back within 0.005 H of the press after more than 30 % of its ink.
constexpr double loopInk = 0.27;
// The last draw (from `from` on) at which a pen put on disc n at the press p after `from` draws
// meets the closing rule, with a margin on each of its tests; -1 when it never does.
int closingDraw(const std::vector<SphereGrid>& grids, int n, int from, Point p, double H) {
    const double ink = loopInk * H;
    double drawn = 0;
    Point last = p;
    int closing = -1;
    for (size_t k = from + 1; k < grids.size() && drawn < ink - 2 * pressSafety; ++k) {
        const Point pen = plus(p, minus(grids[k].at[n], grids[from].at[n]));
        const double d = distance(pen, last);
        if (d > 0.1) {
            drawn += d;
            last = pen;
        }
        if (drawn > 0.3 * ink + pressSafety && distance(pen, p) < 0.005 * H - pressSafety / 2) closing = int(k);
    }
    return closing;
}

}  // namespace

bool chapter2Player(const Settings& s, LevelPlayer& player, std::string&) {
    const double W = s.width, H = s.height;
    const int horizon = int(searchSeconds / s.dt) + 4 * timingSlack;
    // The recorded state of every level whose bodies move by sums of the frame time.
    auto sliding = std::make_shared<std::vector<std::vector<std::vector<Point>>>>();
    for (int level : {3, 4, 5, 10}) sliding->push_back(slideTiles(s, slidingGrid(level), horizon));
    auto cross = std::make_shared<std::vector<std::vector<Point>>>(crossSquares(s, horizon));
    auto grid9 = std::make_shared<std::vector<SphereGrid>>(stepGrid(s, 0, horizon));
    auto grid11 = std::make_shared<std::vector<SphereGrid>>(stepGrid(s, 1, horizon));
    const double spiral = spiralSeconds(s);

    // The level's bodies after n draws, the press it aims at and the rule that makes it right.
    auto moment = [=](int level, int entry, int n) {
        const Point centre{W / 2, H / 2};
        Mechanism m;
        switch (level) {
            case 1: {
                // The turning disc: right within 0.05 H of the point 0.18 H right of its centre.
                const Point answer{W / 2 + 0.18 * H, H / 2};
                m.candidates = {Body::makeDisc(centre.x, centre.y, 0.2 * H)};
                m.aim = answer;
                m.right = [=](int, Point p, double slack) { return distance(p, answer) < 0.05 * H - slack; };
                break;
            }
            case 2: {
                // Fifty-nine discs, the last hit taking the pen: a wave row (0 to 19, right), a
                // pulsing ring and a turning one. Disc 19 ends the row, so nothing above it in the
                // order lies near it.
                const double t = elapsedAt(s, entry, n), r = 0.0145 * H;
                std::vector<Body> discs;
                for (int i = 0; i < 20; ++i)
                    discs.push_back(Body::makeDisc(W / 2 - 0.4 * H + 0.015 * H * (i - 10), H / 2 + 0.07 * H * std::sin(t + 0.3 * i), r));
                for (int k = 0; k < 9; ++k) {
                    const double a = (20 + 40 * k) * pi / 180, pulse = std::sin(3 * t) - 1;
                    discs.push_back(Body::makeDisc(W / 2 + 0.05 * H * std::cos(a) * pulse,
                                                   H / 2 + 0.05 * H * std::sin(a) * pulse + 0.01 * H * (k - 4) + 0.05 * H, r));
                }
                for (int k = 0; k < 30; ++k) {
                    const double a = (45 * t + 12 * k) * pi / 180;
                    discs.push_back(Body::makeDisc(W / 2 + 0.4 * H + 0.1 * H * std::cos(a), H / 2 + 0.1 * H * std::sin(a), r));
                }
                m.aim = {discs[19].x, discs[19].y};
                m.candidates.assign(discs.rbegin(), discs.rend());
                const int last = int(discs.size()) - 1;
                m.right = [=](int picked, Point, double) { return last - picked < 20; };
                break;
            }
            case 3:
            case 4:
            case 5:
            case 10: {
                const int index = level == 3 ? 0 : level == 4 ? 1 : level == 5 ? 2 : 3;
                m = slidingMoment(s, slidingGrid(level), (*sliding)[index][n]);
                break;
            }
            case 7: {
                // Three bars; bar 0 tumbles round a square of side 0.25 H about the centre, and only
                // it passes over the answer, the middle of the square's right side, within 0.025 H.
                const double phase = std::fmod(0.7 * s.dt * n, 5), turn = 72 * 0.7 * s.dt * n;
                const Point roll = rollingSquarePoint(phase / 5, 0.125 * H, 0);
                const double q = std::sin(0.4 * pi * phase);
                m.candidates = {square({W / 2 - 0.125 * H + roll.x, H / 2 - 0.125 * H + roll.y}, 0, turn),
                                square({W / 2 - 0.45 * H, H / 2}, 0, turn), square({W / 2 + 0.45 * H + 0.125 * H * q, H / 2}, 0, 90 * q)};
                for (Body& bar : m.candidates) bar.w = 0.25 * H, bar.h = 0.06 * H;
                const Point answer{W / 2 + 0.125 * H, H / 2};
                m.aim = answer;
                m.right = [=](int picked, Point p, double slack) { return picked == 0 && distance(p, answer) < 0.025 * H - slack; };
                break;
            }
            case 8: {
                // The last hit takes the pen; right on square 0 while it is more than 0.15 H out.
                const std::vector<Point>& at = (*cross)[n];
                for (auto it = at.rbegin(); it != at.rend(); ++it) m.candidates.push_back(square(*it, 0.05 * H, 45));
                const Point first = at[0];
                m.aim = first;
                const int last = int(at.size()) - 1;
                m.right = [=](int picked, Point, double slack) { return picked == last && distance(first, centre) > 0.15 * H + slack; };
                break;
            }
            case 9: {
                // Right on a disc registered in row 5 with its column of the step count's parity, or
                // in row 4 with the other; the aim is the one of them nearest the grid's middle.
                const SphereGrid& g = (*grid9)[n];
                m = gridMoment(g, H);
                const std::vector<int> order = gridPickOrder();
                auto right = [g, order](int picked) {
                    const int d = order[picked];
                    const bool sameParity = ((g.column[d] % 2) + 2) % 2 == g.step % 2;
                    return (g.row[d] == 5 && sameParity) || (g.row[d] == 4 && !sameParity);
                };
                double best = 1e9;
                for (size_t k = 0; k < order.size(); ++k)
                    if (right(int(k)) && distance(g.at[order[k]], {W / 2, 0.52 * H}) < best) {
                        best = distance(g.at[order[k]], {W / 2, 0.52 * H});
                        m.aim = g.at[order[k]];
                    }
                m.right = [right](int picked, Point, double) { return right(picked); };
                break;
            }
            case 12: {
                // Three discs of radius 0.15 H, discs 0 and 1 pulsing with the rhythm; right on disc 1
                // at least 0.1 H above its centre, within 0.05 H of its axis, while it is large.
                const double scale = finaleScale(elapsedAt(s, entry, n));
                m.candidates = {Body::makeDisc(W / 2 - 0.425 * H, H / 2, 0.15 * H * scale), Body::makeDisc(W / 2, H / 2, 0.15 * H * scale),
                                Body::makeDisc(W / 2 + 0.425 * H, H / 2, 0.15 * H)};
                m.aim = {W / 2, H / 2 - 0.13 * H};
                m.right = [=](int picked, Point p, double slack) {
                    return picked == 1 && std::fabs(p.x - W / 2) < 0.05 * H - slack && p.y < H / 2 - 0.1 * H - slack && scale > largeScale;
                };
                break;
            }
        }
        return m;
    };

    player = [=](Script& script, int level, int entry, std::string& why) {
        const int earliest = script.framesFor(pickIgnoredSeconds + pickMargin) + timingSlack;
        const int latest = horizon - 2 * timingSlack;
        auto fail = [&](const std::string& what) {
            why = "chapter 2 level " + std::to_string(level) + ": " + what;
            return false;
        };
        // After the update that starts the countdown at `from`, the level leaves once it is below 1.
        auto leaveAfter = [&](int from, double extraSeconds) {
            script.frame = from + script.framesFor(extraSeconds + countdownStart[level - 1] - leaveBelow + playMargin);
        };
        if (level == 6) {
            // Right is a press within 0.08 H of (W/2 - 0.2 H, H/2) on whichever visible square lies
            // under it, the nearest taking the pen; the squares' places are random. Presses count
            // only while no countdown runs, so the place is pressed every few frames: the first
            // that meets a visible square is the pick, the later ones are ignored. The countdown
            // runs once the square has brought the pen near the centre.
            const Point answer{std::round(W / 2 - 0.2 * H), std::round(H / 2)};
            const int every = std::max(2, script.framesFor(squaresPressSpacing));
            script.frame = entry + earliest;
            for (int pressed = 0; pressed < squaresPresses; ++pressed) {
                script.click(answer, 1);
                script.waitFrames(every - 2);
            }
            leaveAfter(script.frame, spiral);
            return true;
        }
        if (level == 11) {
            // Right is a disc whose path closes within the ink: the first press on a disc that closes
            // it pressed then and two frames either side; the level leaves after the last closing.
            const std::vector<SphereGrid>& grids = *grid11;
            const std::vector<int> order = gridPickOrder();
            for (int n = earliest; n <= latest; ++n)
                for (size_t k = 0; k < order.size(); ++k) {
                    const Point p{std::round(grids[n].at[order[k]].x), std::round(grids[n].at[order[k]].y)};
                    int lastClosing = -1;
                    for (int d = n - timingSlack; d <= n + timingSlack; ++d) {
                        Mechanism m = gridMoment(grids[d], H);
                        m.right = [&](int picked, Point, double) { return picked == int(k); };
                        const int closing = takesPress(m, p) ? closingDraw(grids, order[k], d, p, H) : -1;
                        if (closing < 0) {
                            lastClosing = -1;
                            break;
                        }
                        lastClosing = std::max(lastClosing, closing);
                    }
                    if (lastClosing < 0) continue;
                    script.frame = entry + n;
                    script.click(p);
                    leaveAfter(entry + lastClosing, 0);
                    return true;
                }
            return fail("no disc closes its path");
        }
        int draws = 0;
        Point press;
        if (!firstRightMoment([&](int n) { return moment(level, entry, n); }, earliest, latest, timingSlack, draws, press))
            return fail("no moment takes the answer");
        script.frame = entry + draws;
        script.click(press);
        if (level < levelCount) {
            leaveAfter(entry + draws, 0);
            return true;
        }
        // The finale runs to its prompt: a picture of its mosaic, then Enter, in the draw of its frame.
        script.frame = entry + draws + script.framesFor(countdownStart[level - 1] - promptBelow + playMargin);
        script.screenshot(script.shotPrefix + "-chapter2-finale.png");
        script.key("enter");
        script.waitFrames(2);
        return true;
    };
    return true;
}

}  // namespace playthrough
