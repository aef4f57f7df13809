// Chapter 5's mechanisms, each at a moment of its motion, with the slider setting its level asks
// for and the rule that makes a pick right. A slider value sets an arm's length; the motion turns
// each body at a fixed rate from its set-up pose, a child carried by its parents' turns, so the
// pose at a moment does not depend on when the slider was moved.
#include <cmath>

#include "playthrough.h"

namespace playthrough {

namespace {

// From a right pick the countdown starts at these values; on the reveal levels it runs to 4.2,
// the reveal delay runs out to 0.1, the bodies fade for 1 s and the prompt comes 2 s into the
// reveal. Level 3 ends by itself once the countdown passes 3; level 6's prompt comes then too.
constexpr double countdownStart[] = {8, 8, 10, 6, 13, 37};
constexpr double revealDelay[] = {5, 5.5, 0, 8, 10, 0};
constexpr double overlayBelow = 4.2, revealDelayEnd = 0.1, fadeSeconds = 1, revealSeconds = 2, endBelow = 3;
constexpr int selfEndingLevel = 3, ringLevel = 6;
// A release counts once the input delay of 1 s after the set-up has run out; slow motion runs at 0.05.
constexpr double inputDelay = 1.0;
// Slow motion goes on two frames before a moment that takes the press in its own frame only:
// slowed, those frames last long enough to find one that takes it in the frames about it too.
constexpr double slowLead = 0.1;
constexpr double slowMotion = 0.05;

// The slider by level: its offset below the set-up's place, grabbable handles, snapping steps,
// where the level puts the handles (in H from W/2; the first handle of levels 2 and 4 at 0.52 W),
// and the values the answer asks for (negative: the set-up's setting serves).
struct SliderLevel {
    double offsetH;
    int handles, steps;
    double handle1H, handle2H;
    bool handle1AtTrackStart, handle1AtFraction;
    double value1, value2;
};
constexpr double firstHandleFraction = 0.52;
constexpr SliderLevel sliderLevels[] = {
    {0, 1, 0, 0.05, 0.1, true, false, 0.3, -1},   // bar 1 made 0.1 H long
    {0, 1, 0, 0, 0.1, false, true, 0.3, -1},      // the middle disc 0.075 H out
    {0.02, 2, 0, 0.1, -0.1, false, false, -1, 0.9},  // bar 1 0.25 H long, longer than bar 0
    {0, 1, 0, 0, 0.1, false, true, -1, -1},       // the set-up's bar 2 serves
    {0.02, 1, 0, 0, -0.1, false, false, 0.24, -1},  // bar 1 0.0826 H long
    {0, 1, 4, -0.1, 0.1, false, false, 0.5, -1},  // the ring half open
};

Slider levelSlider(const Settings& s, int level) {
    const double W = s.width, H = s.height;
    const SliderLevel& l = sliderLevels[level - 1];
    Slider slider = Slider::laidOut(s, l.offsetH * H);
    slider.handles = l.handles, slider.steps = l.steps;
    slider.handleX[0] = l.handle1AtTrackStart ? slider.trackLeft + l.handle1H * H : l.handle1AtFraction ? firstHandleFraction * W : W / 2 + l.handle1H * H;
    if (l.handles == 2) slider.handleX[1] = W / 2 + l.handle2H * H;
    return slider;
}

std::vector<SliderDrag> levelDrags(const Settings& s, int level) {
    const Slider slider = levelSlider(s, level);
    const SliderLevel& l = sliderLevels[level - 1];
    std::vector<SliderDrag> drags;
    if (l.value1 >= 0) drags.push_back(planDrag(s, slider, 1, l.value1));
    if (l.value2 >= 0) drags.push_back(planDrag(s, slider, 2, l.value2));
    return drags;
}

// The values the handles rest on once the level's drags are done.
void settledValues(const Settings& s, int level, double& value1, double& value2) {
    const Slider slider = levelSlider(s, level);
    value1 = slider.valueAt(slider.handleX[0]), value2 = slider.valueAt(slider.handleX[1]);
    for (const SliderDrag& d : levelDrags(s, level)) (d.handle == 1 ? value1 : value2) = d.settled;
}

// The window-sized rods: 0.024 H wide.
constexpr double rodWidth = 0.024;

Mechanism chapter5Mechanism(const Settings& s, int level, double t, double) {
    const double W = s.width, H = s.height;
    double v1 = 0, v2 = 0;
    settledValues(s, level, v1, v2);
    const Point barPivot{W / 2, 0.55 * H};
    const double bar0 = 0.12 * H, w = rodWidth * H;
    Mechanism m;
    switch (level) {
        case 1: {
            // Bar 0 turning -40 degrees a second, bar 1 on its end 160 the other way, 0.025 H +
            // 0.25 H v1 long; bar 2, unseen, carried 0.678 H out along bar 1, the offset scaled
            // with bar 1's length from its set-up 0.048 H. Right on bar 1 0.0792 H out, that point
            // more than 0.0642 H above bar 0's pivot.
            const double a0 = -40 * t, a1 = a0 + 160 * t;
            const double length1 = (0.025 + 0.25 * v1) * H;
            const Point pivot1 = plus(barPivot, turned({bar0, 0}, a0));
            const Point pivot2 = plus(pivot1, turned({0.678 * H * length1 / (0.048 * H), 0}, a1));
            m.candidates = {Body::makeRod(pivot2.x, pivot2.y, 0.016 * H, w, a1), Body::makeRod(pivot1.x, pivot1.y, length1, w, a1),
                            Body::makeRod(barPivot.x, barPivot.y, bar0, w, a0)};
            const double reach = 0.0792 * H, within = 0.015 * H;
            m.aim = plus(pivot1, turned({reach, 0}, a1));
            m.right = [=](int picked, Point p, double slack) {
                const Point pen = onAxis(pivot1, a1, p);
                return picked == 1 && std::fabs(distance(pen, pivot1) - reach) < within - slack && barPivot.y - pen.y > reach - within + slack;
            };
            break;
        }
        case 2: {
            // The large disc turning 40 degrees a second, the middle disc 0.25 H v1 out on it turning
            // 240 more, the small disc 0.06 H out on that. Right on the small disc while it lies
            // more than 0.115 H right of the large one's centre.
            const Point large{W / 2, 0.57 * H};
            const Point middle = plus(large, turned({0.25 * H * v1, 0}, 40 * t));
            const Point small = plus(middle, turned({0.06 * H, 0}, (40 + 240) * t));
            m.candidates = {Body::makeDisc(small.x, small.y, 0.013 * H), Body::makeDisc(middle.x, middle.y, 0.026 * H),
                            Body::makeDisc(large.x, large.y, 0.05 * H)};
            m.aim = small;
            m.right = [=](int picked, Point, double slack) { return picked == 0 && small.x - large.x > 0.115 * H + slack; };
            break;
        }
        case 3: {
            // Bar 0, 0.025 H + 0.25 H v1 long, turning -40 degrees a second; bar 1 on its end,
            // 0.025 H + 0.25 H v2 long, turning 80 more. Only bar 1 takes the pen; right as far
            // out on it as bar 0 is long, within 0.01 H.
            const double a0 = -40 * t, a1 = a0 + 80 * t;
            const double length0 = (0.025 + 0.25 * v1) * H, length1 = (0.025 + 0.25 * v2) * H;
            const Point pivot1 = plus(barPivot, turned({length0, 0}, a0));
            m.candidates = {Body::makeRod(pivot1.x, pivot1.y, length1, w, a1)};
            m.aim = plus(pivot1, turned({length0, 0}, a1));
            m.right = [=](int picked, Point p, double slack) {
                return picked == 0 && std::fabs(distance(p, pivot1) - length0) < 0.01 * H - slack;
            };
            break;
        }
        case 4:
        case 5: {
            // Level 4: bars turning -40, 80 and -240 degrees a second, bar 1 0.1 H long, bar 2
            // 0.025 H + 0.24 H v1; right on bar 2 0.03 H out (within 0.02 H), within 0.025 H of
            // (W/2 + 0.135 H, 0.55 H). Level 5: turning -20, -80 and -320, bar 1 0.025 H + 0.24 H v1
            // long, bar 2 0.035 H; right on bar 2 more than 0.1956 H right of bar 0's pivot.
            const bool four = level == 4;
            const double a0 = (four ? -40 : -20) * t;
            const double a1 = a0 + (four ? 80 : -80) * t, a2 = a1 + (four ? -240 : -320) * t;
            const double length1 = four ? 0.1 * H : (0.025 + 0.24 * v1) * H;
            const double length2 = four ? (0.025 + 0.24 * v1) * H : 0.035 * H;
            const Point pivot1 = plus(barPivot, turned({bar0, 0}, a0));
            const Point pivot2 = plus(pivot1, turned({length1, 0}, a1));
            m.candidates = {Body::makeRod(pivot2.x, pivot2.y, length2, w, a2), Body::makeRod(pivot1.x, pivot1.y, length1, w, a1),
                            Body::makeRod(barPivot.x, barPivot.y, bar0, w, a0)};
            if (four) {
                const Point place{W / 2 + 0.135 * H, 0.55 * H};
                m.aim = plus(pivot2, turned({0.03 * H, 0}, a2));
                m.right = [=](int picked, Point p, double slack) {
                    return picked == 0 && distance(onAxis(pivot2, a2, p), place) < 0.025 * H - slack &&
                           std::fabs(distance(p, pivot2) - 0.03 * H) < 0.02 * H - slack;
                };
            } else {
                m.aim = plus(pivot2, turned({length2 / 2, 0}, a2));
                m.right = [=](int picked, Point p, double slack) {
                    return picked == 0 && onAxis(pivot2, a2, p).x - barPivot.x > 0.1956 * H + slack;
                };
            }
            break;
        }
        case 6: {
            // The hub turning -40 degrees a second, the ring's centre 0.2 H (1 - v1) out on it
            // turning 80 more, eight discs 0.2 H v1 about the centre at 45 degrees apart, the last
            // straight right of it at the start. Discs of 0.007 H; right on the last.
            const Point hub{W / 2, 0.59 * H};
            const double v = std::min(std::max(v1, 0.001), 0.999);
            const Point ringCentre = plus(hub, turned({0.2 * H * (1 - v), 0}, -40 * t));
            m.candidates = {Body::makeDisc(ringCentre.x, ringCentre.y, 0.007 * H)};
            for (int k = 2; k <= 9; ++k) {
                const Point disc = plus(ringCentre, turned({0.2 * H * v, 0}, 45.0 * (k - 1) + 40 * t));
                m.candidates.push_back(Body::makeDisc(disc.x, disc.y, 0.007 * H));
            }
            m.aim = {m.candidates.back().x, m.candidates.back().y};
            m.right = [](int picked, Point, double) { return picked == 8; };
            break;
        }
    }
    return clearOfSlider(m, levelSlider(s, level));
}

}  // namespace

MovingChapter chapter5Rules() {
    std::vector<double> prompts;
    for (int level = 1; level <= 6; ++level) {
        const double start = countdownStart[level - 1];
        if (level == selfEndingLevel || level == ringLevel)
            prompts.push_back(start - endBelow);
        else
            prompts.push_back(start - overlayBelow + revealDelay[level - 1] - revealDelayEnd + fadeSeconds + revealSeconds);
    }
    MovingChapter rules(5, slowMotion, inputDelay, prompts, chapter5Mechanism);
    rules.endsByItself = [](int level) { return level == selfEndingLevel; };
    rules.slowLeadSeconds = slowLead;
    return rules;
}

LevelDrags chapter5Drags() { return levelDrags; }

}  // namespace playthrough
