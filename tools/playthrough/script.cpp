#include <cmath>
#include <cstdio>

#include "playthrough.h"

namespace playthrough {

int Script::framesFor(double seconds) const { return int(std::ceil(seconds / settings.dt - 1e-9)); }

void Script::line(const std::string& event) { out << frame << ' ' << event << '\n'; }

void Script::note(const std::string& text) { out << "# " << text << '\n'; }

static long pixel(double v) { return std::lround(v); }

void Script::move(Point p) { line("move " + std::to_string(pixel(p.x)) + ' ' + std::to_string(pixel(p.y))); }

void Script::click(Point p, int held) {
    const std::string at = std::to_string(pixel(p.x)) + ' ' + std::to_string(pixel(p.y));
    line("press left " + at);
    frame += held;
    line("release left " + at);
    frame += 1;
}

void Script::report() { line("report"); }

void Script::screenshot(const std::string& file) { line("screenshot " + file); }

void Script::dialog(const std::string& path) { line("dialog " + path); }

void Script::end() { line("end"); }

}  // namespace playthrough
