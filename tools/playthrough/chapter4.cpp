// Chapter 4's mechanisms, each at a moment of its motion, with the rule that makes a pick right.
// Every body turns at a fixed rate from its set-up pose; a child is carried by its parent's turns,
// so its angle is the sum of its own rate and its parents' rates times the time.
#include <cmath>

#include "playthrough.h"

namespace playthrough {

namespace {

// From a right pick the countdown starts at these values and the prompt shows below 5.
constexpr double countdownStart[] = {14, 40, 40, 27, 30, 30, 40};
constexpr double promptBelow = 5;

Mechanism chapter4Mechanism(const Settings& s, int level, double t, double) {
    const double W = s.width, H = s.height;
    Mechanism m;
    switch (level) {
        case 1: {
            // Bar 0 turning 45 degrees a second about the centre, bar 1 on its tip turning 180
            // the other way; right on bar 1, 0.047 H from its pivot, within 0.1 H of (W/2 - 0.2 H, H/2).
            const Point pivot{W / 2, H / 2};
            const double a0 = 45 * t, a1 = (45 - 180) * t;
            const Point pivot1 = plus(pivot, turned({0.15 * H, 0}, a0));
            m.candidates = {Body::makeRod(pivot.x, pivot.y, 0.15 * H, 0.02 * H, a0),
                            Body::makeRod(pivot1.x, pivot1.y, 0.1 * H, 0.02 * H, a1)};
            m.aim = plus(pivot1, turned({0.047 * H, 0}, a1));
            const Point place{W / 2 - 0.2 * H, H / 2};
            m.right = [=](int picked, Point p, double slack) {
                return picked == 1 && distance(p, place) < 0.1 * H - slack && std::fabs(distance(p, pivot1) - 0.047 * H) < 0.01 * H - slack;
            };
            break;
        }
        case 2:
        case 3: {
            // A disc riding 0.2 H from the centre of a larger one that turns 60 degrees a second.
            // Level 2: right within 0.05 H of the large disc's rim at -135 degrees. Level 3: right
            // within 0.05 H of T, 0.25 H from the centre at 157 degrees, and 0.4 to 0.8 of the
            // small disc's radius from its centre.
            const Point centre{W / 2, level == 2 ? H / 2 : 0.57 * H};
            const Point small = plus(centre, turned({0.2 * H, 0}, 60 * t));
            const double r1 = 0.1 * H;
            m.candidates = {Body::makeDisc(small.x, small.y, r1)};
            if (level == 2) {
                const Point rim = plus(centre, turned({0.1 * H, 0}, -135));
                m.aim = toward(rim, small, 0.03 * H);
                m.right = [=](int, Point p, double slack) { return distance(p, rim) < 0.05 * H - slack; };
            } else {
                const Point target = plus(centre, turned({-0.25 * H, 0}, -23));
                m.aim = toward(small, target, 0.6 * r1);
                m.right = [=](int, Point p, double slack) {
                    return distance(p, target) < 0.05 * H - slack && std::fabs(0.6 * r1 - distance(p, small)) < 0.2 * r1 - slack;
                };
            }
            break;
        }
        case 4: {
            // A disc 0.15 H out on a large one turning 20 degrees a second, turning 80 the other
            // way, with a small disc 0.025 H out on it; right on the small disc, within 0.03 H of
            // the large disc's leftmost rim point.
            const Point centre{W / 2, H / 2};
            const Point d1 = plus(centre, turned({0.15 * H, 0}, 20 * t));
            const Point d2 = plus(d1, turned({0.025 * H, 0}, (20 - 80) * t));
            m.candidates = {Body::makeDisc(d2.x, d2.y, 0.025 * H), Body::makeDisc(d1.x, d1.y, 0.05 * H),
                            Body::makeDisc(centre.x, centre.y, 0.2 * H)};
            const Point rim{W / 2 - 0.2 * H, H / 2};
            m.aim = toward(d2, rim, 0.012 * H);
            m.right = [=](int picked, Point p, double slack) { return picked == 0 && distance(p, rim) < 0.03 * H - slack; };
            break;
        }
        case 5: {
            // A chain of four rods from (W/2, 0.57 H), turning 20, -60, 180 and 420 degrees a
            // second in all; right on rod 2, 0.03 H from its pivot, within 0.03 H of (W/2 + 0.25 H, 0.57 H).
            const double lengths[] = {0.15 * H, 0.08 * H, 0.06 * H, 0.04 * H};
            const double rates[] = {20, -60, 180, 420};
            Point pivot{W / 2, 0.57 * H};
            Point pivots[4];
            for (int i = 0; i < 4; ++i) {
                pivots[i] = pivot;
                m.candidates.push_back(Body::makeRod(pivot.x, pivot.y, lengths[i], 0.02 * H, rates[i] * t));
                pivot = plus(pivot, turned({lengths[i], 0}, rates[i] * t));
            }
            m.aim = plus(pivots[2], turned({0.03 * H, 0}, rates[2] * t));
            const Point place{W / 2 + 0.25 * H, 0.57 * H};
            const Point pivot2 = pivots[2];
            m.right = [=](int picked, Point p, double slack) {
                return picked == 2 && distance(p, place) < 0.03 * H - slack && std::fabs(distance(p, pivot2) - 0.03 * H) < 0.01 * H - slack;
            };
            break;
        }
        case 6: {
            // A chain of three rods from (W/2, 0.57 H), first turned by 45 degrees, then turning
            // 20, 100 and -140 degrees a second in all; right on rod 2's outer 30 %, within 0.03 H
            // of A with rod 0's tip right of the centre line or of B with it left of it.
            const double lengths[] = {0.15 * H, 0.105 * H, 0.063 * H};
            const double angles[] = {45 + 20 * t, 45 + 100 * t, 45 - 140 * t};
            Point pivot{W / 2, 0.57 * H};
            Point pivots[3];
            for (int i = 0; i < 3; ++i) {
                pivots[i] = pivot;
                m.candidates.push_back(Body::makeRod(pivot.x, pivot.y, lengths[i], 0.02 * H, angles[i]));
                pivot = plus(pivot, turned({lengths[i], 0}, angles[i]));
            }
            const Point pivot2 = pivots[2], tip0 = pivots[1];
            const double a2 = angles[2], length2 = lengths[2];
            m.aim = plus(pivot2, turned({0.055 * H, 0}, a2));
            const double sin45 = std::sin(pi / 4), cos45 = std::cos(pi / 4);
            const Point A{W / 2 + 0.01 * H - 0.15 * H * sin45, 0.57 * H + 0.15 * H * cos45};
            const Point B{W / 2 - 0.01 * H + 0.15 * H * sin45, 0.57 * H - 0.15 * H * cos45};
            m.right = [=](int picked, Point p, double slack) {
                const Point pen = onAxis(pivot2, a2, p);
                if (picked != 2 || distance(pen, pivot2) <= 0.7 * length2 + slack) return false;
                for (const Point& answer : {A, B})
                    if (distance(pen, answer) < 0.03 * H - slack && (tip0.x - W / 2) * (answer.x - W / 2) < 0) return true;
                return false;
            };
            break;
        }
        case 7: {
            // Two concentric discs 0.2 H out on a large one turning 60 degrees a second; right
            // within 0.035 H of (W/2 - 0.29 H, 0.57 H) while the small discs' centre lies within
            // 0.07 H of the large one's height, whichever disc is picked.
            const Point centre{W / 2, 0.57 * H};
            const Point small = plus(centre, turned({0.2 * H, 0}, 60 * t));
            m.candidates = {Body::makeDisc(small.x, small.y, 0.15 * H), Body::makeDisc(small.x, small.y, 0.05 * H),
                            Body::makeDisc(centre.x, centre.y, 0.25 * H)};
            const Point place{W / 2 - 0.29 * H, 0.57 * H};
            m.aim = place;
            m.right = [=](int, Point p, double slack) {
                return distance(p, place) < 0.035 * H - slack && std::fabs(small.y - centre.y) < 0.07 * H - slack;
            };
            break;
        }
    }
    return m;
}

}  // namespace

MovingChapter chapter4Rules() {
    std::vector<double> prompts;
    for (double start : countdownStart) prompts.push_back(start - promptBelow);
    // A release counts only more than 0.5 s after the level's set-up; slow motion runs at 0.05.
    return MovingChapter(4, 0.05, 0.5, prompts, chapter4Mechanism);
}

}  // namespace playthrough
