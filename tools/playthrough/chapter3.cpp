// Chapter 3's mechanisms, each at a moment of its motion, with the rule that makes a pick right.
#include <cmath>

#include "playthrough.h"

namespace playthrough {

namespace {

// From a right pick: the countdown starts at these values and the prompt shows below these.
constexpr double countdownStart[] = {36, 31, 36, 30, 31, 31, 51};
constexpr double promptThreshold[] = {15, 15, 20, 7, 7, 7, 7};
// Level 3 starts the chapter's running clock at 22; the others carry it on from level to level.
constexpr double polygonsClockStart = 22;

// t: the mechanism's time since the level's set-up (its turns, and its own clock); tau: the
// chapter's running clock.
Mechanism chapter3Mechanism(const Settings& s, int level, double t, double tau) {
    const double W = s.width, H = s.height;
    const Point centre{W / 2, H / 2};
    Mechanism m;
    switch (level) {
        case 1: {
            // A crank turning 45 degrees a second; its connecting rod's far end slides on y = H/2.
            const double a = 45 * t;
            const Point crankEnd = plus(centre, turned({0.2 * H, 0}, a));
            const double py = crankEnd.y - centre.y;
            const Point farEnd{crankEnd.x + std::sqrt(0.16 * H * H - py * py), centre.y};
            const double rodAngle = std::atan2(farEnd.y - crankEnd.y, farEnd.x - crankEnd.x) * 180 / pi;
            m.candidates = {Body::makeRod(centre.x, centre.y, 0.2 * H, 0.02 * H, a),
                            Body::makeRod(crankEnd.x, crankEnd.y, 0.4 * H, 0.02 * H, rodAngle)};
            m.aim = plus(farEnd, turned({-0.008 * H, 0}, rodAngle));
            m.right = [=](int picked, Point p, double slack) {
                return picked == 1 && distance(onAxis(crankEnd, rodAngle, p), farEnd) < 0.02 * H - slack;
            };
            break;
        }
        case 2: {
            // Twenty dots on the rays of a star breathing in and out; dots 0 and 10 lie on the
            // horizontal ray pair. The other two groups and the parked dots never lie near them.
            for (int i = 0; i < 20; ++i) {
                const double r = 0.15 * H * (0.9 + 0.5 * std::sin(0.1 * pi * i + tau));
                m.candidates.push_back(
                    Body::makeDisc(W / 2 - 0.4 * H + r * std::cos(18 * i * pi / 180), H / 2 + r * std::sin(18 * i * pi / 180), 0.015 * H));
            }
            m.aim = {m.candidates[0].x, m.candidates[0].y};
            m.right = [](int picked, Point, double) { return picked == 0 || picked == 10; };
            break;
        }
        case 3: {
            // Bead 4 runs round a square of side 0.13 H about (W/2, 0.575 H), 2.25 edges per
            // unit of the running clock; right within 0.03 H of the square's lower left corner.
            // Only the beads of the other polygons are tested besides; they are drawn from the
            // same rule.
            for (int a = 3; a <= 15; ++a) {
                const int n = 15 - a;
                const double along = (n / 2.0 + 1) * a / 15 * (1.3 * tau);
                const double R = 0.065 * H / std::sin(pi / a);
                const Point base = turned({0, R}, double(-180 / a));
                const int i = int(along);
                const double f = along - i;
                const Point from = turned(base, (i % a) * 360.0 / a), to = turned(base, ((i + 1) % a) * 360.0 / a);
                m.candidates.push_back(Body::makeDisc(W / 2 + f * to.x + (1 - f) * from.x, 0.575 * H + f * to.y + (1 - f) * from.y, 0.011 * H));
            }
            const Body& bead = m.candidates[1];
            m.aim = {bead.x, bead.y};
            const Point corner{W / 2 - 0.07 * H, 0.625 * H};
            m.right = [=](int picked, Point, double slack) {
                return picked == 1 && distance({bead.x, bead.y}, corner) < 0.03 * H - slack;
            };
            break;
        }
        case 4: {
            // A square whose corners slide on the sides of a fixed one; fifteen beads on each of
            // its sides, the middle three of the lower left side (26 to 28) or of the upper
            // right one (66 to 68) right.
            const double d = 0.2 * H * std::sin(pi * t / 4);
            const Point c0{W / 2 + d, 0.3 * H}, c1{W / 2 - 0.2 * H, H / 2 - d}, c2{W / 2 - d, 0.7 * H}, c3{W / 2 + 0.2 * H, H / 2 + d};
            const Point sides[4][2] = {{c0, c1}, {c1, c2}, {c2, c3}, {c0, c3}};
            m.candidates.assign(80, Body::makeDisc(-W / 2, -0.7 * H, 0.02 * H));
            for (int side = 0; side < 4; ++side)
                for (int k = 0; k <= 14; ++k) {
                    const double u = k / 14.0, v = (14 - k) / 14.0;
                    const Point p = plus(scaled(sides[side][0], u), scaled(sides[side][1], v));
                    m.candidates[20 * side + k] = Body::makeDisc(p.x, p.y, 0.02 * H);
                }
            m.aim = {m.candidates[27].x, m.candidates[27].y};
            m.right = [](int picked, Point, double) { return (picked >= 26 && picked <= 28) || (picked >= 66 && picked <= 68); };
            break;
        }
        case 5: {
            // An arm turning 36 degrees a second from 45, with a bar at its end turning 144 the
            // other way: right at 0.034 H from the bar's pivot, within 0.06 H of the place beside
            // the lowest or the highest point of the arm's circle.
            const Point pivot{W / 2, 0.57 * H};
            const double armAngle = 45 + 36 * t, barAngle = 225 + 36 * t - 144 * t;
            const Point barPivot = plus(pivot, turned({0.25 * H, 0}, armAngle));
            m.candidates = {Body::makeRod(pivot.x, pivot.y, 0.25 * H, 0.02 * H, armAngle),
                            Body::makeRod(barPivot.x, barPivot.y, 0.1 * H, 0.02 * H, barAngle)};
            m.aim = plus(barPivot, turned({0.034 * H, 0}, barAngle));
            const Point low{W / 2 - 0.06 * H, 0.82 * H}, high{W / 2 + 0.06 * H, 0.32 * H};
            m.right = [=](int picked, Point p, double slack) {
                const Point pen = onAxis(barPivot, barAngle, p);
                const double d = distance(p, barPivot);
                return picked == 1 && std::fabs(0.034 * H - d) < 0.014 * H - slack &&
                       (distance(pen, low) < 0.06 * H - slack || distance(pen, high) < 0.06 * H - slack);
            };
            break;
        }
        case 6: {
            // An arm swinging between 45 and 135 degrees, with a bar spinning 72 degrees a second
            // on its end; right on the bar's outer fifth, within 0.03 H of (W/2 + 0.1 H, 0.72 H).
            const double armAngle = 90 + 45 * std::sin(0.4 * pi * t);
            const Point barPivot = plus(centre, turned({0.2 * H, 0}, armAngle));
            const double bar1 = armAngle + 72 * t, bar2 = 180 + armAngle + 72 * t;
            m.candidates = {Body::makeRod(centre.x, centre.y, 0.2 * H, 0.02 * H, armAngle),
                            Body::makeRod(barPivot.x, barPivot.y, 0.1 * H, 0.02 * H, bar1),
                            Body::makeRod(barPivot.x, barPivot.y, 0.1 * H, 0.02 * H, bar2)};
            m.aim = plus(barPivot, turned({0.09 * H, 0}, bar2));
            const Point place{W / 2 + 0.1 * H, H / 2 + 0.22 * H};
            m.right = [=](int picked, Point p, double slack) {
                return picked == 2 && distance(onAxis(barPivot, bar2, p), place) < 0.03 * H - slack &&
                       distance(p, barPivot) > 0.08 * H + slack;
            };
            break;
        }
        case 7: {
            // A hub turning 40 degrees a second, a planet 0.22 H out turning 120 the other way,
            // four satellites 0.1 H about it; satellite 2 (below the planet at the start) right
            // within three radii of its path's farthest point, at 30 degrees.
            const Point hub{W / 2, 0.55 * H};
            const Point planet = plus(hub, turned({0.22 * H, 0}, 40 * t));
            m.candidates = {Body::makeDisc(hub.x, hub.y, 0.034 * H), Body::makeDisc(planet.x, planet.y, 0.017 * H)};
            for (int k = 1; k <= 4; ++k) {
                const Point sat = plus(planet, turned({0.1 * H, 0}, 90.0 * k - 80 * t));
                m.candidates.push_back(Body::makeDisc(sat.x, sat.y, 0.017 * H));
            }
            const Body& satellite = m.candidates[2];
            m.aim = {satellite.x, satellite.y};
            const Point far = plus(hub, turned({0.32 * H, 0}, 30));
            m.right = [=](int picked, Point, double slack) {
                return picked == 2 && distance({satellite.x, satellite.y}, far) < 3 * 0.017 * H - slack;
            };
            break;
        }
    }
    return m;
}

}  // namespace

MovingChapter chapter3Rules() {
    std::vector<double> prompts;
    for (int level = 1; level <= 7; ++level) prompts.push_back(countdownStart[level - 1] - promptThreshold[level - 1]);
    // The shell blocks presses for a moment as a level is entered; slow motion runs at a tenth.
    MovingChapter rules(3, 0.1, 1 / 1.8, prompts, chapter3Mechanism);
    rules.clockAtEntry = [](int level, double carried) { return level == 3 ? polygonsClockStart : carried; };
    return rules;
}

}  // namespace playthrough
