// The levels whose mechanisms never stop (chapters 3 to 6): a pick is a moment as well as a
// place. The first moment is taken at which a press at one whole pixel would be right in that
// frame and in the two frames either side of it. Where the bodies move too fast for that, the
// right button (slow motion) is held from a second before a moment that is right in one frame.
#include <algorithm>
#include <cmath>
#include <memory>

#include "playthrough.h"

namespace playthrough {

bool takesPress(const Mechanism& m, Point p) {
    for (size_t i = 0; i < m.candidates.size(); ++i) {
        const double depth = m.candidates[i].depth(p);
        if (depth > -pressSafety) return depth >= pressSafety && m.right(int(i), p, pressSafety);
    }
    return false;
}

bool firstRightMoment(const std::function<Mechanism(int draws)>& at, int earliest, int last, int slack, int& draws, Point& press) {
    for (int n = earliest; n <= last; ++n) {
        const Mechanism now = at(n);
        const Point p{std::round(now.aim.x), std::round(now.aim.y)};
        bool ok = true;
        for (int k = n - slack; ok && k <= n + slack; ++k) ok = takesPress(at(k), p);
        if (ok) {
            draws = n;
            press = p;
            return true;
        }
    }
    return false;
}

namespace {

// How many frames either side of the chosen one must take the press as well.
constexpr int timingSlack = 2;
// The latest a pick is looked for, in seconds of mechanism time.
constexpr double searchSeconds = 60;

// The mechanism time after n draws, with the right button held from draw `slowFrom` on (0: never).
double mechanismTime(double dt, double slowMotion, int n, int slowFrom) {
    if (slowFrom <= 0 || n < slowFrom) return n * dt;
    return (slowFrom - 1) * dt + (n - slowFrom + 1) * dt * slowMotion;
}

struct Pick {
    int draws = 0;     // draws of the play screen before the update that sees the release
    int slowFrom = 0;  // the first draw with the right button held, or 0
    Point at;
};

bool findPick(const Settings& s, const MovingChapter& rules, int level, double clock, int earliest, int slowFrom,
              bool robust, Pick& pick) {
    const int last = earliest + int(searchSeconds / s.dt);
    auto at = [&](int draws) {
        const double t = mechanismTime(s.dt, rules.slowMotion, draws, slowFrom);
        return rules.mechanism(s, level, t, clock + t);
    };
    pick.slowFrom = slowFrom;
    return firstRightMoment(at, earliest, last, robust ? timingSlack : 0, pick.draws, pick.at);
}

}  // namespace

LevelPlayer movingChapterPlayer(const Settings& s, const MovingChapter& rules) {
    auto carried = std::make_shared<double>(0);
    return [s, rules, carried](Script& script, int level, int entry, std::string& why) {
        const double clock = rules.clockAtEntry(level, *carried);
        const int earliest = script.framesFor(rules.earliestSeconds + playMargin) + timingSlack;
        Pick pick;
        bool found = findPick(s, rules, level, clock, earliest, 0, true, pick);
        if (!found) {
            Pick once;
            if (findPick(s, rules, level, clock, earliest, 0, false, once)) {
                const int slowFrom = std::max(earliest - timingSlack, once.draws - script.framesFor(rules.slowLeadSeconds));
                found = findPick(s, rules, level, clock, slowFrom + timingSlack, slowFrom, true, pick);
            }
        }
        if (!found) {
            why = "chapter " + std::to_string(rules.chapter) + " level " + std::to_string(level) + ": no moment takes the answer";
            return false;
        }
        // The release is seen by the update of the frame after `draws` draws; the press comes
        // two frames before it, at the same place.
        const int release = entry + pick.draws;
        if (pick.slowFrom > 0) {
            script.frame = entry + pick.slowFrom - 1;
            script.hold("right");
        }
        script.frame = release - 2;
        script.click(pick.at);
        if (pick.slowFrom > 0) script.letGo("right");
        // The success runs to its prompt; Enter answers it, in the draw of its frame.
        script.frame = release + script.framesFor(rules.promptSeconds[level - 1] + playMargin);
        if (!rules.endsByItself(level)) script.key("enter");
        const int lastDraw = script.frame;
        script.waitFrames(2);
        const int draws = lastDraw - entry + 1;
        const int slowDraws = pick.slowFrom > 0 ? pick.draws + 2 - pick.slowFrom : 0;
        *carried = clock + (draws - slowDraws) * s.dt + slowDraws * s.dt * rules.slowMotion;
        return true;
    };
}

}  // namespace playthrough
