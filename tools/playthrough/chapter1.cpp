// Chapter 1's answers: each level's body at rest (the start pose, or the first shown frame of
// its recorded motion), its answer point and the tolerance about it, and the bodies a press
// tests before it. The press chosen is the whole pixel nearest the answer that lies well
// inside the body, outside every body tested first, and well within the tolerance.
#include <cmath>
#include <fstream>
#include <functional>

#include "playthrough.h"

namespace playthrough {

namespace {

// Run lengths of levels 1 to 8, and the success countdown that follows a correct run.
constexpr double runSeconds[] = {3.5, 4, 4, 6, 4, 5, 4, 5};
constexpr double successSeconds = 1.8;
// One recorded motion: a triple (x, y, angle) per body per frame, in the file's own units.
struct Track {
    std::vector<double> x, y, a;
};

bool readTrack(const std::string& path, int bodies, int frames, Track& track) {
    std::ifstream in(path);
    const int count = bodies * frames;
    track = Track{};
    for (int i = 0; i < count; ++i) {
        double x, y, a;
        if (!(in >> x >> y >> a)) return false;
        track.x.push_back(x);
        track.y.push_back(y);
        track.a.push_back(a);
    }
    return true;
}

// The press that takes the answer: the nearest whole pixel to the target that the body takes
// and no earlier body does, chosen to stay clear of every edge.
bool answerPress(Point target, double tolerance, const Body& body, const std::vector<Body>& before, Point& press) {
    double best = -1;
    const int reach = int(std::ceil(tolerance));
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            const Point p{std::round(target.x) + dx, std::round(target.y) + dy};
            double clearance = std::min(tolerance - std::hypot(p.x - target.x, p.y - target.y), body.depth(p));
            for (const Body& b : before) clearance = std::min(clearance, -b.depth(p));
            if (clearance > best) {
                best = clearance;
                press = p;
            }
        }
    return best >= pressSafety;
}

}  // namespace

bool chapter1Player(const Settings& s, LevelPlayer& player, std::string& problem) {
    const double W = s.width, H = s.height;
    std::vector<Point> answers(9);
    auto add = [&](int level, Point target, double tolerance, const Body& body, const std::vector<Body>& before) {
        if (answerPress(target, tolerance, body, before, answers[level])) return true;
        problem = "chapter 1 level " + std::to_string(level) + ": no press takes the answer";
        return false;
    };
    auto track = [&](const char* file, int bodies, int frames, Track& t) {
        if (readTrack(s.tracksDir + "/" + file, bodies, frames, t)) return true;
        problem = std::string("the recorded motion ") + file + " is missing or short";
        return false;
    };

    // Level 1: the ball at rest on the floor; the answer is its top, within 0.035 H.
    Body ball;
    ball.x = W / 2 - 0.07 * pi * H, ball.y = 0.67 * H, ball.radius = 0.07 * H;
    if (!add(1, {ball.x, ball.y - ball.radius}, 0.035 * H, ball, {})) return false;

    // Level 2: the square on its recording's first frame (design pixels of a 1366 x 768
    // screen, kept on the centre line and scaled by H); its lower left corner, within 0.045 H.
    Track t;
    if (!track("Level12.txt", 1, 310, t)) return false;
    Body square;
    square.disc = false, square.w = square.h = 0.2 * H;
    square.x = (t.x[0] - 683) / 768 * H + W / 2, square.y = t.y[0] / 768 * H, square.angle = t.a[0];
    if (!add(2, {square.x - 0.1 * H, square.y + 0.1 * H}, 0.045 * H, square, {})) return false;

    // Level 3: the disc among the dominoes (body 8 of 9, shifted 0.05 H right); its centre,
    // within 0.015 H. A bar hit first takes the pen as well but does not spoil the answer.
    if (!track("Level13.txt", 9, 500, t)) return false;
    Body disc;
    disc.x = (t.x[8] - 683) / 768 * H + W / 2 + 0.05 * H, disc.y = t.y[8] / 768 * H, disc.radius = 0.08 * H;
    if (!add(3, {disc.x, disc.y}, 0.015 * H, disc, {})) return false;

    // Level 4: rod 0 on the recording's frame 1 (scaled by W about the window's centre, turned
    // by the recorded angle less 90); anywhere on it, so its centre.
    if (!track("Level31S1.txt", 2, 861, t)) return false;
    Body rod;
    rod.disc = false, rod.w = 0.08 * W, rod.h = 0.02 * W;
    rod.x = (t.x[2] - 683) / 1366 * W + W / 2, rod.y = (t.y[2] - 384) / 1366 * W + H / 2, rod.angle = t.a[2] - 90;
    if (!add(4, {rod.x, rod.y}, rod.h / 2, rod, {})) return false;

    // Level 5: the wheel left of its carrier; its point farthest from the carrier, within 0.035 H.
    Body wheel;
    wheel.x = W / 2 - 0.15 * H, wheel.y = 0.5 * H, wheel.radius = 0.1 * H;
    if (!add(5, {wheel.x - wheel.radius, wheel.y}, 0.035 * H, wheel, {})) return false;

    // Level 6: square 1 of six on "5.txt"'s frame 20 (eighths of H about the centre, y up);
    // its lower left corner, within 0.025 H; square 0 is tested first.
    if (!track("5.txt", 6, 360, t)) return false;
    std::vector<Body> squares(2);
    for (int i = 0; i < 2; ++i) {
        const int e = 20 * 6 + i;
        squares[i].disc = false, squares[i].w = squares[i].h = 0.125 * H;
        squares[i].x = t.x[e] * 0.125 * H + W / 2, squares[i].y = -t.y[e] * 0.125 * H + H / 2, squares[i].angle = t.a[e];
    }
    if (!add(6, {squares[1].x - 0.0625 * H, squares[1].y + 0.0625 * H}, 0.025 * H, squares[1], {squares[0]})) return false;

    // Level 7: disc 1 of six on "6.txt"'s frame 1 (as "5.txt", 0.1 H further right); its top,
    // within 0.025 H; disc 0 is tested first.
    if (!track("6.txt", 6, 460, t)) return false;
    std::vector<Body> discs(2);
    for (int i = 0; i < 2; ++i) {
        const int e = 1 * 6 + i;
        discs[i].radius = 0.0625 * H;
        discs[i].x = (t.x[e] * 0.125 + 0.1) * H + W / 2, discs[i].y = -t.y[e] * 0.125 * H + H / 2;
    }
    if (!add(7, {discs[1].x, discs[1].y - discs[1].radius}, 0.025 * H, discs[1], {discs[0]})) return false;

    // Level 8: the left wheel, 0.15 H left of its carrier; the point a quarter radius right of
    // its centre, within an eighth of its radius.
    Body left;
    left.x = W / 2 - 0.35 * H, left.y = 0.5 * H, left.radius = 0.1 * H;
    if (!add(8, {left.x + 0.25 * left.radius, left.y}, 0.125 * left.radius, left, {})) return false;

    // The demonstration runs first and takes no press; the answer then runs the mechanism once
    // more and the success countdown follows before the level hands over.
    player = [answers](Script& script, int level, int entry, std::string&) {
        const double run = runSeconds[level - 1];
        script.frame = entry + script.framesFor(run + playMargin);
        script.click(answers[level]);
        script.wait(run + successSeconds + playMargin);
        return true;
    };
    return true;
}

}  // namespace playthrough
