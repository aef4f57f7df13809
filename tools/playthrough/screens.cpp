// Where the title's, the hub's, the select screens' and the studio's buttons lie: every size is
// a fraction of the window height H, most places measured from the window's centre.
#include <cmath>

#include "playthrough.h"

namespace playthrough {

namespace {


// The title's four buttons stand on one column, 0.057 H apart about the middle.
constexpr double titleButtonRows[] = {-3, -1, 1, 3};
constexpr double titleRowStep = 0.0285;

// The hub: the mouse is carried onto the facade plane as x' = (x - W/2) * 1.4 + W/2 and
// z = 0.73 H - 1.4 y, so a hotspot's centre (a from the axis, z, both in H) lies under
// x = W/2 + a H / 1.4, y = (0.73 H - z) / 1.4.
constexpr double hubProjection = 1.4;
constexpr double hubTopZ = 0.73;
struct HubSpot {
    double a, z;
};
// The six parts' hotspot centres, by chapter.
constexpr HubSpot hubParts[] = {
    {-0.64, -0.42}, {-0.43, -0.42}, {-0.43, -0.15}, {0.43, -0.42}, {0.64, -0.42}, {0.43, -0.15},
};
constexpr HubSpot hubDoorSpot = {0, 0.03 - 0.34};

Point onFacade(const Settings& s, HubSpot spot) {
    const double H = s.height;
    return {s.width / 2.0 + spot.a * H / hubProjection, (hubTopZ * H - spot.z * H) / hubProjection};
}

// Chapter 1's buttons on an octagon, in H from the centre.
constexpr double octagon[8][2] = {
    {0.095, -0.095}, {0.1425, 0}, {0.095, 0.095}, {0, 0.1425}, {-0.095, 0.095}, {-0.1425, 0}, {-0.095, -0.095}, {0, -0.1425},
};
// The other chapters' buttons on a circle, clockwise from the top, the last level on top.
constexpr int chapterLevels[] = {8, 12, 7, 7, 6, 7};
constexpr double selectRadius[] = {0, 0.168, 0.16, 0.145, 0.145, 0.11};

// The tools menu: two rows of three, 0.133 H apart about the middle, columns 0.15 H apart.
constexpr double toolRowStep = 0.133;
constexpr double toolColumnStep = 0.15;

// The tool panel's footer: four buttons at x = m + pw (0.275 + 0.15 k), centred in the footer.
constexpr double panelMargin = 0.02;
constexpr double footerHeight = 0.08;
double panelWidth(const Settings& s, int tool) { return (tool == 6 ? 0.4 : 0.3) * s.width; }

}  // namespace

Point titleButton(const Settings& s, TitleButton button) {
    return {s.width / 2.0, s.height / 2.0 + titleButtonRows[int(button)] * titleRowStep * s.height};
}

Point hubPart(const Settings& s, int chapter) { return onFacade(s, hubParts[chapter - 1]); }

Point hubDoor(const Settings& s) { return onFacade(s, hubDoorSpot); }

Point selectCentre(const Settings& s) { return {double(s.width / 2), double(s.height / 2)}; }

Point selectButton(const Settings& s, int chapter, int level) {
    const double H = s.height;
    const double cx = s.width / 2, cy = chapter == 5 ? H / 2 : double(s.height / 2);
    if (chapter == 1) return {cx + octagon[level - 1][0] * H, cy + octagon[level - 1][1] * H};
    const double a = level * 2 * pi / chapterLevels[chapter - 1];
    const double r = selectRadius[chapter - 1] * H;
    return {cx + r * std::sin(a), cy - r * std::cos(a)};
}

Point toolsMenuButton(const Settings& s, int tool) {
    const double H = s.height;
    const int row = (tool - 1) / 3, column = (tool - 1) % 3;
    return {s.width / 2.0 + (column - 1) * toolColumnStep * H, H * 0.5 - H * toolRowStep * 0.5 + row * toolRowStep * H};
}

Point arcEditorDot(const Settings& s, int column, int row) {
    // The panel's middle box is centred at (pw/2 + m, (H - (2m + footer))/2 + (2m + header)/2);
    // the dots lie gridStep = 0.025 H apart, from 4.5 steps before that centre.
    const double H = s.height, m = panelMargin * H, header = 0.3 * H, footer = footerHeight * H;
    const Point centre{panelWidth(s, 2) / 2 + m, (H - (2 * m + footer)) / 2 + (2 * m + header) / 2};
    const double step = 0.025 * H;
    return {centre.x + (column - 4.5) * step, centre.y + (row - 4.5) * step};
}

Point panelButton(const Settings& s, int tool, PanelButton button) {
    const double m = panelMargin * s.height, footer = footerHeight * s.height;
    return {m + panelWidth(s, tool) * (0.275 + 0.15 * int(button)), s.height - (footer / 2 + m)};
}

}  // namespace playthrough
