/*
 * Turns a stretch's mouse, key and report events into text, one line per event stamped with the
 * current frame, and supplies the plane geometry for bodies and points. Events go through line(),
 * which refuses a frame lower than the last one written. Apart from click(), the event methods
 * leave the frame alone, so callers advance it between events.
 */
#include <cmath>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "playthrough.h"

namespace playthrough {

// Rounds up, so a wait is not cut short: 0.25 s at 0.1 s a frame gives 3. The 1e-9 keeps rounding
// noise just above a whole quotient from adding a frame.
int Script::framesFor(double seconds) const { return int(std::ceil(seconds / settings.dt - 1e-9)); }

void Script::line(const std::string& event) {
    // A script's frames never go back; a stretch that asks for it is a fault of this program.
    if (frame < lastFrame) {
        std::fprintf(stderr, "playthrough: frame %d after frame %d (%s)\n", frame, lastFrame, event.c_str());
        std::abort();
    }
    // Equal frames pass, so several events may share a frame, in the order written.
    lastFrame = frame;
    out << frame << ' ' << event << '\n';
}

void Script::note(const std::string& text) { out << "# " << text << '\n'; }

static long pixel(double v) { return std::lround(v); }

void Script::move(Point p) { line("move " + std::to_string(pixel(p.x)) + ' ' + std::to_string(pixel(p.y))); }

// With held = 2 at frame 10, the release falls on 12 and the next event on 13.
void Script::click(Point p, int held) {
    const std::string at = std::to_string(pixel(p.x)) + ' ' + std::to_string(pixel(p.y));
    line("press left " + at);
    frame += held;
    line("release left " + at);
    frame += 1;
}

void Script::hold(const std::string& button) { line("press " + button); }

void Script::letGo(const std::string& button) { line("release " + button); }

void Script::key(const std::string& name) { line("key " + name); }

void Script::report() { line("report"); }

void Script::memory(const std::string& label) { line("memory " + label); }

void Script::size(int width, int height) { line("size " + std::to_string(width) + ' ' + std::to_string(height)); }

void Script::screenshot(const std::string& file) {
    line("screenshot " + file);
    // writeStretches builds the stretch's file list from these names.
    shots.push_back(file);
}

void Script::dialog(const std::string& path) { line("dialog " + path); }

void Script::end() { line("end"); }

}  // namespace playthrough

namespace playthrough {

Body Body::makeDisc(double x, double y, double radius) {
    Body b;
    b.x = x, b.y = y, b.radius = radius;
    return b;
}

// The pivot is the middle of one end, while x and y hold the rod's centre; the angle is in
// degrees.
Body Body::makeRod(double pivotX, double pivotY, double length, double width, double angle) {
    Body b;
    b.disc = false;
    const double a = angle * pi / 180;
    b.x = pivotX + length / 2 * std::cos(a), b.y = pivotY + length / 2 * std::sin(a);
    b.w = length, b.h = width, b.angle = angle;
    return b;
}

// Positive inside, zero on the edge, negative outside. A box is measured in its own axes; beyond a
// corner the larger overshoot counts, so 3 and 4 past give -4, not -5.
double Body::depth(Point p) const {
    const double dx = p.x - x, dy = p.y - y;
    if (disc) return radius - std::hypot(dx, dy);
    const double a = -angle * pi / 180;
    const double lx = dx * std::cos(a) - dy * std::sin(a), ly = dx * std::sin(a) + dy * std::cos(a);
    return std::min(w / 2 - std::fabs(lx), h / 2 - std::fabs(ly));
}

}  // namespace playthrough

namespace playthrough {

Point turned(Point v, double degrees) {
    const double a = degrees * pi / 180;
    return {v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a)};
}

double distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Keeps only p's distance from the pivot: (3, 4) about (0, 0) at angle 0 becomes (5, 0).
Point onAxis(Point pivot, double angle, Point p) { return plus(pivot, turned({distance(p, pivot), 0}, angle)); }

// The last step lands exactly on q: from 0 to 10 by 4 goes 4, 8, 10.
Point toward(Point p, Point q, double step) {
    const double d = distance(p, q);
    if (d <= step || d == 0) return q;
    return plus(p, scaled(minus(q, p), step / d));
}

}  // namespace playthrough
