// Chapter 6's chain of three bars at a moment of its motion, with the slider setting its level
// asks for and the bar a pick must land on. Bar 0 turns at a fixed rate; bar 1 turns on it at kB
// times that and bar 2 on bar 1 at kC times it, the multiples set by the slider. The end of a drag
// rebuilds the chain in the pose those multiples give for bar 0's angle, so the pose at a moment
// does not depend on when the slider was moved.
#include <algorithm>
#include <cmath>

#include "playthrough.h"

namespace playthrough {

namespace {

// From a right pick the countdown starts at these values; below 4.2 the bars fade for 1 s, and
// the reveal's clock then runs at 0.8 of the time to 2 (the prompt) or, on level 7, to 46 (the
// credits over, the level handed back by itself).
constexpr double countdownStart[] = {14, 23, 23, 13, 23, 35.5, 35.5};
constexpr double fadeBelow = 4.2, fadeSeconds = 1, clockRate = 0.8, promptClock = 2, creditsClock = 46;
constexpr int lastLevel = 7;
// A release counts once the shell's block at the scene switch has run out (1 decaying at 1.8 per
// second); slow motion runs at a tenth.
constexpr double inputBlock = 1 / 1.8;
// Slow motion goes on two frames before a moment that takes the press in its own frame only:
// slowed, those frames last long enough to find one that takes it in the frames about it too.
constexpr double slowLead = 0.1;
constexpr double slowMotion = 0.1;

// The chain by level: bar scales (rods 0.16 H x scale long), the chain's offset below H/2, bar 0's
// rate in degrees a second, whether the chain starts pointing up. Level 6's bars 1 and 2 are
// drawn at random: scale 1 = (r1 / 10 x 0.15 + 0.6) x 1.2, scale 2 = r2 / 10 x 0.1 + 0.2, r1 and r2
// from 0 to 9.
struct ChainLevel {
    double scale[3];
    double offsetH;
    double rate;
    bool pointsUp;
};
constexpr ChainLevel chainLevels[] = {
    {{0.75, 0.3, 0.18}, 0, -40, false},     {{0.75, 0.375, 0.18}, 0.075, -20, false}, {{0.675, 0.72, 0.18}, 0.075, -20, false},
    {{0.75, 0.45, 0.2175}, 0.075, -40, false}, {{0.9, 0.72, 0.18}, 0.057, -20, false},  {{0.9, 0, 0}, 0.08, -11.5, true},
    {{0.95, 0.9, 0.15}, 0.075, -11.5, true},
};
constexpr int randomLevel = 6;
constexpr double rodLength = 0.16, rodWidth = 0.024;
double randomScale1(int r1) { return (r1 / 10.0 * 0.15 + 0.6) * 1.2; }
double randomScale2(int r2) { return r2 / 10.0 * 0.1 + 0.2; }

// The slider by level: its offset, the narrow track (W/2 -+ 0.285 H) of levels 1 to 4 or the
// wide one (0.2 H to W - 0.2 H), grabbable handles, snapping steps, and where the handles start
// (a fraction of the track; negative: W/2 divided by that). The answer's value (negative: any).
struct SliderLevel {
    double offsetH;
    bool wideTrack;
    int handles, steps;
    double handle1, handle2;
    double value1;
};
constexpr double centred = -2, leftOfCentre = -2.2, anyValue = -1;
constexpr SliderLevel sliderLevels[] = {
    {0.02, false, 1, 10, centred, 0, 0.8},   {0.02, false, 1, 10, centred, 0, 0.9},
    {0.02, false, 1, 10, centred, 0, 0.1},   {0.02, false, 1, 10, centred, 0, 0.7},
    {0.02, true, 1, 20, leftOfCentre, 0, 0.9}, {-0.02, true, 2, 20, 0.8, 0.4, anyValue},
    {0.02, true, 2, 20, 0.1, 0.3, anyValue},
};
constexpr double narrowTrackH = 0.285, wideTrackInsetH = 0.2;

Slider levelSlider(const Settings& s, int level) {
    const double W = s.width, H = s.height;
    const SliderLevel& l = sliderLevels[level - 1];
    Slider slider = Slider::laidOut(s, l.offsetH * H);
    slider.handles = l.handles, slider.steps = l.steps;
    if (l.wideTrack)
        slider.trackLeft = wideTrackInsetH * H, slider.trackRight = W - wideTrackInsetH * H;
    else
        slider.trackLeft = W / 2 - narrowTrackH * H, slider.trackRight = W / 2 + narrowTrackH * H;
    slider.handleX[0] = l.handle1 < 0 ? W / -l.handle1 : slider.xAt(l.handle1);
    if (l.handles == 2) slider.handleX[1] = slider.xAt(l.handle2);
    return slider;
}

std::vector<SliderDrag> levelDrags(const Settings& s, int level) {
    const SliderLevel& l = sliderLevels[level - 1];
    if (l.value1 == anyValue) return {};
    return {planDrag(s, levelSlider(s, level), 1, l.value1)};
}

// The multiples kB and kC for the slider's values.
void multiples(int level, double v1, double v2, double& kB, double& kC) {
    const double u = v1 - 0.5;
    const double kCs[] = {0, 16, 20, -4};
    if (level <= 4) kB = -10 * u, kC = kCs[level - 1];
    else if (level == 5) kB = -20 * u, kC = -80 * u;
    else kB = -20 * u, kC = 400 * u * (v2 - 0.5);
}

struct Chain {
    Point pivot[3];
    double angle[3];
    double length[3];
    Body bar(int i, double width) const { return Body::makeRod(pivot[i].x, pivot[i].y, length[i], width, angle[i]); }
    Point middle(int i) const { return plus(pivot[i], turned({length[i] / 2, 0}, angle[i])); }
};

Chain chainAt(const Settings& s, int level, double t, const double scale[3]) {
    const double W = s.width, H = s.height;
    const ChainLevel& c = chainLevels[level - 1];
    const Slider slider = levelSlider(s, level);
    double v1 = slider.valueAt(slider.handleX[0]), v2 = slider.valueAt(slider.handleX[1]);
    for (const SliderDrag& d : levelDrags(s, level)) (d.handle == 1 ? v1 : v2) = d.settled;
    double kB = 0, kC = 0;
    multiples(level, v1, v2, kB, kC);
    const double theta = c.rate * t, base = c.pointsUp ? -90 : 0;
    Chain chain;
    chain.angle[0] = base + theta, chain.angle[1] = base + (1 + kB) * theta, chain.angle[2] = base + (1 + kB + kC) * theta;
    chain.pivot[0] = {W / 2, H / 2 + c.offsetH * H};
    for (int i = 0; i < 3; ++i) {
        chain.length[i] = rodLength * H * scale[i];
        if (i < 2) chain.pivot[i + 1] = plus(chain.pivot[i], turned({chain.length[i], 0}, chain.angle[i]));
    }
    return chain;
}

Mechanism chapter6Mechanism(const Settings& s, int level, double t, double) {
    const double w = rodWidth * s.height;
    const ChainLevel& c = chainLevels[level - 1];
    Mechanism m;
    if (level == randomLevel) {
        // Bar 2 wherever the lengths fall: the shortest bar 2 on the shortest bar 1 and on the
        // longest; a longer bar 2 covers the shorter from the same pivot, and a bar 1 of a length
        // between puts bar 2 between, so a press inside both is inside every one.
        const double shortest[3] = {c.scale[0], randomScale1(0), randomScale2(0)};
        const double longest[3] = {c.scale[0], randomScale1(9), randomScale2(0)};
        const Chain near = chainAt(s, level, t, shortest), far = chainAt(s, level, t, longest);
        const Body other = far.bar(2, w);
        m.candidates = {near.bar(2, w)};
        m.aim = scaled(plus(near.middle(2), far.middle(2)), 0.5);
        m.right = [other](int picked, Point p, double slack) { return picked == 0 && other.depth(p) >= slack; };
    } else {
        // Bars tested from the last to the first (level 1 has no bar 2 to pick); the first is the
        // answer, anywhere on it.
        const Chain chain = chainAt(s, level, t, c.scale);
        const int answer = level == 1 ? 1 : 2;
        for (int i = answer; i >= 0; --i) m.candidates.push_back(chain.bar(i, w));
        m.aim = chain.middle(answer);
        m.right = [](int picked, Point, double) { return picked == 0; };
    }
    return clearOfSlider(m, levelSlider(s, level));
}

}  // namespace

MovingChapter chapter6Rules() {
    std::vector<double> prompts;
    for (int level = 1; level <= lastLevel; ++level)
        prompts.push_back(countdownStart[level - 1] - fadeBelow + fadeSeconds + (level == lastLevel ? creditsClock : promptClock) / clockRate);
    MovingChapter rules(6, slowMotion, inputBlock, prompts, chapter6Mechanism);
    rules.endsByItself = [](int level) { return level == lastLevel; };
    rules.slowLeadSeconds = slowLead;
    return rules;
}

LevelDrags chapter6Drags() { return levelDrags; }

}  // namespace playthrough
