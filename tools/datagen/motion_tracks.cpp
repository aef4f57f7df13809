/*
 * Computes recorded motions from formulas and turns them into track text and answer paths. Most of
 * the work is in pose functions that map a frame, a time or a run parameter from 0 to 1 to
 * positions and angles. The track builders step through the frames and append the bodies in a
 * fixed order, which Track::at relies on. Answer builders that share a pose function add a corner
 * or rim point turned by the pose's angle. The linkage and the epicycle work out their points in
 * place.
 */
#include "motion_tracks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace datagen {
namespace {

constexpr double pi = 3.14159265358979323846;
double rad(double d) { return d * pi / 180; }
double deg(double r) { return r * 180 / pi; }

// Half linear, half cosine: every tumble starts and ends gently but never stalls.
double blend(double u) { return 0.5 * u + 0.25 * (1 - std::cos(pi * u)); }
double clamp01(double u) { return std::min(1.0, std::max(0.0, u)); }

// Clockwise turns on screen, in y-down and y-up units.
PathPoint turnDown(PathPoint p, double a) {
    double c = std::cos(rad(a)), s = std::sin(rad(a));
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}
PathPoint turnUp(PathPoint p, double a) {
    double c = std::cos(rad(a)), s = std::sin(rad(a));
    return {p.x * c + p.y * s, -p.x * s + p.y * c};
}

// ---- level 2: one square of side 153.6 tumbling about its bottom-right corner ----
constexpr double squareHalf = 76.8;
constexpr double floor2 = 620.16;

// Three tumbles of 103 frames. The limit of 2 on k makes frame 309 the end of the third tumble (u
// = 1), not the start of a fourth. The centre moves from x = 760 at frame 0 to 1220.8 at 309,
// three sides further on.
Pose tumblingSquare(int f) {
    double p = 3.0 * f / 309;
    int k = std::min(int(std::floor(p)), 2);
    double u = p - k;
    double theta = 90 * blend(u);
    PathPoint off = turnDown({-squareHalf, -squareHalf}, theta);
    return {836.8 + 153.6 * k + off.x, floor2 + off.y, 90.0 * k + theta};
}

// ---- level 3: dominoes ----
constexpr double barW = 30.72, barH = 153.6, discR = 61.44, discY = 560.64;
constexpr double spacing = 53.5587, rest = 55, fallTime = 0.55, trackShift = 38.4;

PathPoint pivot(int k) { return {726.92 - (7 - k) * spacing, 622.08}; }

// Largest angle of domino k before its top-right corner meets domino k+1's left face.
double leanLimit(int k, double next) {
    PathPoint pk = pivot(k), pn = pivot(k + 1);
    PathPoint q0 = turnDown({-barW, 0}, next), d = turnDown({0, -1}, next);
    PathPoint q{pn.x + q0.x, pn.y + q0.y};
    auto side = [&](double theta) {
        PathPoint t0 = turnDown({0, -barH}, theta);
        double tx = pk.x + t0.x - q.x, ty = pk.y + t0.y - q.y;
        return d.x * ty - d.y * tx;  // negative while the corner is left of the face
    };
    double lo = 0, hi = 90;
    if (side(hi) < 0) return hi;
    // Halves the range between an angle short of contact and one past it, then returns the short
    // one. Against an upright neighbour the answer is about 8.55 degrees.
    for (int i = 0; i < 60; ++i) {
        double mid = 0.5 * (lo + hi);
        (side(mid) < 0 ? lo : hi) = mid;
    }
    return lo;
}

// Centre x of the disc when it touches the left face of domino 0 leaning at theta0: from the
// bottom-left corner, up the face to the contact point, then one radius out. For an upright domino
// this is about 259.849, where the free roll's 130 + 129.85 ends.
double faceContactX(double theta0) {
    PathPoint p0 = pivot(0);
    double c = std::cos(rad(theta0)), s = std::sin(rad(theta0));
    double qx = p0.x - barW * c, qy = p0.y - barW * s;
    double along = (qy - discR * s - discY) / c;
    return qx + along * s - discR * c;
}

std::vector<Pose> dominoFrame(double t) {
    static const double firstLean = leanLimit(0, 0);
    double angles[8] = {};
    if (t > 1.0) {
        double next = 0;
        // Runs from the last domino back, because the limit on each depends on the angle of the
        // one to its right.
        for (int k = 7; k >= 0; --k) {
            // The first domino needs 0.55 * sqrt(8.55 / 55), about 0.217 s, to reach an upright
            // neighbour, so each domino starts that much after the one before.
            double start = 1.0 + k * fallTime * std::sqrt(firstLean / rest);
            double fall = t < start ? 0 : std::min(rest, rest * std::pow((t - start) / fallTime, 2));
            angles[k] = k == 7 ? fall : std::min(fall, leanLimit(k, next));
            next = angles[k];
        }
    }
    std::vector<Pose> out;
    for (int k = 0; k < 8; ++k) {
        PathPoint p = pivot(k), off = turnDown({-barW / 2, -barH / 2}, angles[k]);
        out.push_back({p.x + off.x - trackShift, p.y + off.y, angles[k]});
    }
    // Past 15 degrees the disc no longer follows the domino and stands still.
    double x = t <= 1.0 ? 130 + 129.85 * t : faceContactX(std::min(angles[0], 15.0));
    out.push_back({x - trackShift, discY, deg((x - 130) / discR)});
    return out;
}

// ---- level 6: the stair ----
struct Phase {
    double s0, s1;
};
double phaseU(double s, Phase p) { return clamp01((s - p.s0) / (p.s1 - p.s0)); }

Pose turnAbout(PathPoint start, PathPoint centre, double startAngle, double turn, double u) {
    double theta = turn * blend(u);
    PathPoint off = turnUp({start.x - centre.x, start.y - centre.y}, theta);
    return {centre.x + off.x, centre.y + off.y, startAngle + theta};
}

// Each turn ends where the next starts, at (-1.5, -1), (-0.5, 0) and (0.5, 0), before a drop of
// one unit. phaseU holds at 1 between phases, which gives the pauses.
Pose climber(double s) {
    const Phase a{0.05, 0.30}, b{0.35, 0.60}, c{0.65, 0.80}, d{0.80, 0.88};
    if (s < b.s0) return turnAbout({-2.5, -2}, {-2, -1.5}, 0, 180, phaseU(s, a));
    if (s < c.s0) return turnAbout({-1.5, -1}, {-1, -0.5}, 180, 180, phaseU(s, b));
    if (s < d.s0) return turnAbout({-0.5, 0}, {0, -0.5}, 360, 90, phaseU(s, c));
    double u = phaseU(s, d);
    return {0.5, -u * u, 450};
}

// Slides one unit right, then drops one unit; it has left (0.5, -1) before the climber comes to
// rest there.
Pose lid(double s) {
    if (s < 0.45) return {0.5 + blend(phaseU(s, {0.30, 0.45})), -1, 0};
    double u = phaseU(s, {0.45, 0.55});
    return {1.5, -1 - u * u, 0};
}

double stairS(int f) { return (std::min(std::max(f, 20), 310) - 20) / 290.0; }

// ---- level 7: the rolling disc ----
constexpr double roll = 0.5;

// The centre moves on a circle of radius 1, twice roll, so the disc turns twice the angle it
// travels: 180 to 60 is 120 of travel and 240 of turn, which roller adds to the next angleBefore.
Pose overBump(PathPoint c, double from, double to, double u, double angleBefore) {
    double a = from + (to - from) * u;
    return {c.x + std::cos(rad(a)), c.y + std::sin(rad(a)), angleBefore + 2 * (from - to) * u};
}

Pose roller(double s) {
    // Rolling 1.5 units at radius 0.5 turns the disc 3 radians, about 171.9 degrees.
    const double flat = deg(1.5 / roll);
    if (s < 0.15) { double u = s / 0.15; return {-4.5 + 1.5 * u, -2, flat * u}; }
    if (s < 0.40) return overBump({-2, -2}, 180, 60, (s - 0.15) / 0.25, flat);
    if (s < 0.55) return overBump({-1, -2}, 120, 60, (s - 0.40) / 0.15, flat + 240);
    if (s < 0.80) return overBump({0, -2}, 120, 0, (s - 0.55) / 0.25, flat + 360);
    double u = std::min(1.0, (s - 0.80) / 0.20);
    return {1 + 1.5 * u, -2, flat + 600 + flat * u};
}

Pose leader(double s) {
    double u = clamp01(s / 0.15);
    return {-6.5 + u, -2, deg(1.0 / roll) * u};
}

double discS(int f) { return (std::min(std::max(f, 1), 455) - 1) / 454.0; }

}  // namespace

Track tumblingSquareTrack() {
    Track t{"Level12.txt", 1, 310, {}};
    for (int f = 0; f < t.frames; ++f) t.poses.push_back(tumblingSquare(f));
    return t;
}

Track dominoTrack() {
    Track t{"Level13.txt", 9, 500, {}};
    for (int f = 0; f < t.frames; ++f) {
        // Time reaches 3.5 at frame 478 and stays there for the last 21 frames.
        double time = 3.5 * std::min(f, 478) / 478;
        for (const Pose& p : dominoFrame(time)) t.poses.push_back(p);
    }
    return t;
}

Track linkageTrack() {
    Track t{"Level31S1.txt", 2, 861, {}};
    const double ox = 683, oy = 330;
    for (int f = 0; f < t.frames; ++f) {
        // Frame 1 is angle 0 and frame 500 is 180, so frame 0 lies just before the start.
        double phi = 180.0 * (f - 1) / 499, c = std::cos(rad(phi)), s = std::sin(rad(phi));
        t.poses.push_back({ox + 81.96 * c, oy + 81.96 * s + 40.98, 180});  // rod 0 hangs, never turns
        t.poses.push_back({ox + 40.98 * c, oy + 40.98 * s, phi + 90});     // rod 1, the crank
    }
    return t;
}

Track stairTrack() {
    Track t{"5.txt", 6, 360, {}};
    const Pose fixed[4] = {{-1.5, -2, 0}, {-0.5, -2, 0}, {-0.5, -1, 0}, {0.5, -2, 0}};
    for (int f = 0; f < t.frames; ++f) {
        double s = stairS(f);
        t.poses.push_back(lid(s));
        t.poses.push_back(climber(s));
        for (const Pose& p : fixed) t.poses.push_back(p);
    }
    return t;
}

Track rollingDiscTrack() {
    Track t{"6.txt", 6, 460, {}};
    const Pose fixed[4] = {{-2, -2, 0}, {-1, -2, 0}, {0, -2, 0}, {3.5, -2, 0}};
    for (int f = 0; f < t.frames; ++f) {
        double s = discS(f);
        t.poses.push_back(leader(s));
        t.poses.push_back(roller(s));
        for (const Pose& p : fixed) t.poses.push_back(p);
    }
    return t;
}

std::vector<Track> allTracks() {
    return {tumblingSquareTrack(), dominoTrack(), linkageTrack(), stairTrack(), rollingDiscTrack()};
}

std::string formatTrack(const Track& t) {
    std::string out;
    char line[96];
    for (const Pose& p : t.poses) {
        // snprintf's %f follows LC_NUMERIC, which this program never changes from "C".
        auto tidy = [](double v) { return std::fabs(v) < 5e-5 ? 0.0 : v; };  // no "-0.0000"
        std::snprintf(line, sizeof line, "%.4f %.4f %.4f\n", tidy(p.x), tidy(p.y), tidy(p.angle));
        out += line;
    }
    return out;
}

AnswerPath tumblingSquareAnswer() {
    AnswerPath a;
    for (int f = 0; f <= 309; ++f) {
        Pose p = tumblingSquare(f);
        // Down and left from the centre in y-down units; frame 0 gives (683.2, 620.16), on the
        // floor.
        PathPoint c = turnDown({-squareHalf, squareHalf}, p.angle);
        a.points.push_back({p.x + c.x, p.y + c.y});
    }
    return a;
}

AnswerPath stairAnswer() {
    AnswerPath a{{}, true};
    for (int f = 20; f <= 310; ++f) {
        Pose p = climber(stairS(f));
        PathPoint c = turnUp({-0.5, -0.5}, p.angle);
        a.points.push_back({p.x + c.x, p.y + c.y});
    }
    return a;
}

AnswerPath rollingDiscAnswer() {
    AnswerPath a{{}, true};
    for (int f = 1; f <= 455; ++f) {
        Pose p = roller(discS(f));
        PathPoint c = turnUp({0, 0.5}, p.angle);
        a.points.push_back({p.x + c.x, p.y + c.y});
    }
    return a;
}

AnswerPath epicycleAnswer() {
    AnswerPath a;
    for (int i = 0; i <= 500; ++i) {
        // Over 5 s the carrier makes half a turn from 180 degrees while the wheel makes one and a
        // half turns the other way.
        double t = i * 0.01, carrier = rad(180 + 36 * t), wheel = rad(-108 * t);
        a.points.push_back({0.15 * std::cos(carrier) + 0.025 * std::cos(wheel),
                            0.15 * std::sin(carrier) + 0.025 * std::sin(wheel)});
    }
    return a;
}

}  // namespace datagen
