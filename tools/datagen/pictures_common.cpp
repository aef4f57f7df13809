/*
 * Gathers the painters of all groups into one map and supplies the drawing helpers those groups
 * share. The helpers draw on the caller's canvas or cairo context and leave some of its state
 * changed, such as line caps and widths. iconStroke strokes a path the caller has already built,
 * and roundedRect only adds to the path, leaving the caller to fill, stroke or clip it. The build
 * information is one static value, which has to be set before a painter reads it.
 */
#include <algorithm>
#include <cmath>
#include "pictures.h"

namespace datagen {

static BuildInfo gBuild;
// Returns a reference to the stored value, so a later setBuildInfo shows through references
// already held.
const BuildInfo& buildInfo() { return gBuild; }
void setBuildInfo(const BuildInfo& b) { gBuild = b; }

// Builds a fresh map on each call.
Painters allPainters() {
    Painters p;
    addBankPictures(p);
    addPlayPictures(p);
    addTitlePictures(p);
    addHubPictures(p);
    addSelectPictures(p);
    addStudioPictures(p);
    return p;
}

void dashedHint(Canvas& c, const AnswerPath& path, double pxPerH) {
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (const PathPoint& p : path.points) {
        double y = path.yUp ? -p.y : p.y;
        minX = std::min(minX, p.x); maxX = std::max(maxX, p.x);
        minY = std::min(minY, y); maxY = std::max(maxY, y);
    }
    // The tighter direction sets the scale, so proportions are kept: a path 2 by 0.5 on a 200 by
    // 100 picture gives min(84, 168) = 84. The path needs at least two distinct points; a straight
    // horizontal or vertical one works, as its zero extent gives infinity and the other direction
    // wins.
    double scale = std::min(0.84 * c.width() / (maxX - minX), 0.84 * c.height() / (maxY - minY));
    double ox = c.width() / 2.0 - scale * (minX + maxX) / 2, oy = c.height() / 2.0 - scale * (minY + maxY) / 2;
    cairo_t* cr = c.cr();
    for (size_t i = 0; i < path.points.size(); ++i) {
        double x = ox + scale * path.points[i].x, y = oy + scale * (path.yUp ? -path.points[i].y : path.points[i].y);
        if (i == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    // Round caps grow each dash by the stroke width; take it from the dash, give it to the gap.
    double width = 0.006 * pxPerH, dash = 0.013 * pxPerH, gap = 0.003 * pxPerH;
    // With pxPerH = 1000 the width is 6, the dash 13 and the gap 3, so the pattern is 7 on and 9
    // off, and the caps restore 13 and 3. The minimum keeps the dash length positive.
    double pattern[2] = {std::max(0.01, dash - width), gap + width};
    cairo_set_dash(cr, pattern, 2, 0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, width);
    colour(cr, pal::ink);
    cairo_stroke(cr);
    // Dashing would otherwise carry over to later strokes on this context.
    cairo_set_dash(cr, nullptr, 0, 0);
}

void menuLabel(Canvas& c, const std::string& text, double capFraction, bool lozenges, double maxWidth, Align align,
               double anchor) {
    cairo_t* cr = c.cr();
    double h = c.height();
    TextStyle s;
    s.face = Face::Bold;
    s.capHeight = capFraction * h;
    s.spacing = 0.04;
    s.colour = pal::ivory;
    // Each lozenge reaches 0.36 h + 0.14 h = 0.5 h beyond the text, so the pair takes 1.0 h and
    // the remaining 0.4 h is margin.
    s.maxWidth = maxWidth > 0 ? maxWidth : (lozenges ? c.width() - 1.4 * h : c.width() * 0.94);
    double x = anchor * c.width();
    double w = drawText(cr, text, x, h / 2, s, align);
    if (!lozenges) return;
    // The anchor is the left end, right end or middle of the text depending on the alignment, so
    // the left edge is worked out from the drawn width.
    double left = align == Align::Left ? x : align == Align::Right ? x - w : x - w / 2;
    for (double lx : {left - 0.36 * h, left + w + 0.36 * h}) {
        polygonPath(cr, lx, h / 2, 4, 0.14 * h, 0);
        colour(cr, pal::gold);
        cairo_fill(cr);
    }
}

void iconStroke(cairo_t* cr, double side, double widthFraction) {
    double w = widthFraction * side, edge = std::max(2.0, 0.018 * side);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    colour(cr, pal::ink);
    // The wide ink stroke goes first and keeps the path for the narrower blue one on top. With a
    // side of 100 the blue is 8.5 wide and the ink 12.5.
    cairo_set_line_width(cr, w + 2 * edge);
    cairo_stroke_preserve(cr);
    colour(cr, pal::deepLapis);
    cairo_set_line_width(cr, w);
    cairo_stroke(cr);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // A radius above half the shorter side would make the corners overlap: 30 by 10 with r = 8 is
    // drawn with 5.
    r = std::min({r, w / 2, h / 2});
    // Starting a new subpath prevents a stray line from the current point to the first arc. The
    // straight sides are the lines cairo adds between arcs.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -pi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, pi / 2);
    cairo_arc(cr, x + r, y + h - r, r, pi / 2, pi);
    cairo_arc(cr, x + r, y + r, r, pi, 1.5 * pi);
    cairo_close_path(cr);
}

// Paints from the rim inwards, with the calm field last. The width serves as the side, so the
// canvas should be square.
void medallion(Canvas& c, const MedallionStyle& s) {
    cairo_t* cr = c.cr();
    const double side = c.width(), cx = side / 2, cy = side / 2, R = side / 2;
    const double calm = s.calm * side, rim = s.rim * side;
    const double line = std::max(3.0, side * 0.0035);
    Rgb field = s.customField ? s.field : scaled(s.hue, 0.6);
    // Ground of the ornament band.
    circlePath(cr, cx, cy, R);
    colour(cr, scaled(s.hue, 0.8));
    cairo_fill(cr);
    // Rims: ivory band with gold edges.
    circlePath(cr, cx, cy, R - line);
    circlePath(cr, cx, cy, rim);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    colour(cr, s.light);
    cairo_fill(cr);
    // The even-odd rule was needed only to leave the band's inside unfilled; later fills expect
    // the winding rule.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    for (double r : {R - line / 2 - 1, rim}) {
        circlePath(cr, cx, cy, r);
        colour(cr, s.accent);
        cairo_set_line_width(cr, line);
        cairo_stroke(cr);
    }
    // A running chain of small stars in the rim.
    int beads = s.folds * 4;
    for (int k = 0; k < beads; ++k) {
        Pt p = polar(cx, cy, 0.5 * (rim + R - line), 360.0 * (k + 0.5) / beads);
        double br = 0.3 * (R - line - rim);
        starPath(cr, p.x, p.y, 4, br, br * 0.45, 360.0 * (k + 0.5) / beads);
        colour(cr, s.line);
        cairo_fill(cr);
    }
    // Petals between the star ring and the rim: pointed leaves with a gold star in each.
    double ringOuter = calm + 0.48 * (rim - calm);
    int rounds = s.richness > 1 ? 2 : 1;
    for (int round = 0; round < rounds; ++round) {
        int n = s.folds * (round + 1);
        // For a side of 1000 with the default radii, ringOuter is 355.6. Two rounds then span
        // 355.6 to 418.5 and 407.1 to the rim, so the second overlaps the tips of the first.
        double r0 = round == 0 ? ringOuter : ringOuter + 0.45 * (rim - ringOuter);
        double r1 = round == 0 && rounds == 2 ? ringOuter + 0.55 * (rim - ringOuter) : rim - line;
        for (int k = 0; k < n; ++k) {
            // Kites whose side points touch their neighbours': a closed petal ring.
            double a = 360.0 * (k + 0.5 * round) / n, half = 180.0 / n;
            polyPath(cr, {polar(cx, cy, r0, a), polar(cx, cy, r0 + 0.45 * (r1 - r0), a - half),
                          polar(cx, cy, r1, a), polar(cx, cy, r0 + 0.45 * (r1 - r0), a + half)});
            // The tint alternates by index, so it closes evenly only when n is even.
            fillAndLine(cr, (k + round) % 2 ? mix(s.light, s.hue, 0.3) : s.light, 1, s.line, line);
            Pt mid = polar(cx, cy, r0 + 0.45 * (r1 - r0), a);
            // The star is also limited to half the arc from the kite's axis to its side point,
            // which keeps it inside narrow petals.
            double sr = std::min(0.2 * (r1 - r0), 0.5 * (r0 + 0.45 * (r1 - r0)) * rad(half));
            starPath(cr, mid.x, mid.y, 8, sr, starNotch(8, 3, sr) * 1.2, a);
            fillAndLine(cr, s.accent, 1, s.line, std::max(2.0, line * 0.6));
        }
    }
    // The interlaced star ring around the calm zone.
    RingStyle ring;
    ring.ground = scaled(s.hue, 0.75);
    ring.cell = s.accent;
    ring.band = s.light;
    ring.edge = s.line;
    ring.bandWidth = std::max(4.0, side * 0.006);
    starRing(cr, cx, cy, s.folds * 2, calm + line, ringOuter, ring, 0);
    // Calm field with a faint lattice.
    circlePath(cr, cx, cy, calm);
    colour(cr, field);
    cairo_fill(cr);
    cairo_save(cr);
    circlePath(cr, cx, cy, calm);
    cairo_clip(cr);
    for (int k = 0; k < s.folds; ++k) {
        // Polygons alternate between 0.35 and 0.95 of the calm radius, each turned a further 180 /
        // folds degrees. A single stroke keeps their crossings as faint as the lines.
        polygonPath(cr, cx, cy, s.folds, calm * (0.35 + 0.6 * (k % 2)), 180.0 * k / s.folds);
    }
    colour(cr, s.light, 0.06);
    cairo_set_line_width(cr, line);
    cairo_stroke(cr);
    cairo_restore(cr);
    // Drawn last, to cover the edge of the field.
    circlePath(cr, cx, cy, calm);
    colour(cr, s.accent);
    cairo_set_line_width(cr, 1.5 * line);
    cairo_stroke(cr);
}

}  // namespace datagen
