/*
 * Builds patterns, glows and lettering on a cairo context that the caller hands in. The outline
 * helpers add to the current path and leave the painting to their caller; the larger ornaments
 * combine them and paint as they go, so later shapes cover earlier ones. Colour and line width
 * stay set on the context unless a function saves and restores it. Text runs through Pango: a
 * probe letter fixes the font size, a layout gives the width, and the layout's outline is then
 * painted as a path.
 */
#include "ornament.h"

#include <pango/pangocairo.h>
#include <sys/stat.h>
#include <algorithm>
#include <cmath>

namespace datagen {

// Angle 0 points up and grows clockwise on a y-down surface: 90 gives (cx + r, cy).
Pt polar(double cx, double cy, double r, double degFromUp) {
    return Pt{cx + r * std::sin(rad(degFromUp)), cy - r * std::cos(rad(degFromUp))};
}

void colour(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

// The new sub-path stops cairo from joining the circle to the last point with a line, so circles
// can be combined in one path, as starRing does.
void circlePath(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * pi);
    cairo_close_path(cr);
}

void polygonPath(cairo_t* cr, double cx, double cy, int n, double r, double rotDeg) {
    for (int i = 0; i < n; ++i) {
        Pt p = polar(cx, cy, r, rotDeg + 360.0 * i / n);
        if (i == 0) { cairo_new_sub_path(cr); cairo_move_to(cr, p.x, p.y); }
        else cairo_line_to(cr, p.x, p.y);
    }
    cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, int n, double rOut, double rIn, double rotDeg) {
    for (int i = 0; i < 2 * n; ++i) {
        Pt p = polar(cx, cy, i % 2 ? rIn : rOut, rotDeg + 180.0 * i / n);
        if (i == 0) { cairo_new_sub_path(cr); cairo_move_to(cr, p.x, p.y); }
        else cairo_line_to(cr, p.x, p.y);
    }
    cairo_close_path(cr);
}

// Radius at which lines joining each point of an n-pointed star to the k-th next one cross, midway
// between neighbouring points. For n = 8 it is cos 45 / cos 22.5 = 0.765 of rOut with k = 2, and
// 0.541 with k = 3. Keep k below n / 2, where the result falls to 0.
double starNotch(int n, int k, double rOut) {
    return rOut * std::cos(pi * k / n) / std::cos(pi * (k - 1) / n);
}

void polyPath(cairo_t* cr, const std::vector<Pt>& pts, bool close) {
    for (size_t i = 0; i < pts.size(); ++i) {
        if (i == 0) { cairo_new_sub_path(cr); cairo_move_to(cr, pts[i].x, pts[i].y); }
        else cairo_line_to(cr, pts[i].x, pts[i].y);
    }
    if (close) cairo_close_path(cr);
}

// Uses up the current path. The fill has to preserve it for the line, which comes second so that
// its inner half is not covered.
void fillAndLine(cairo_t* cr, Rgb fill, double fillAlpha, Rgb line, double lineWidth) {
    colour(cr, fill, fillAlpha);
    cairo_fill_preserve(cr);
    colour(cr, line);
    cairo_set_line_width(cr, lineWidth);
    cairo_stroke(cr);
}

// Draws the wide edge first and the body over it: width 10 with edge 2 strokes 14, then 10,
// leaving 2 on either side. The path is used up.
void strapBand(cairo_t* cr, double width, Rgb body, Rgb edge, double edgeWidth) {
    colour(cr, edge);
    cairo_set_line_width(cr, width + 2 * edgeWidth);
    cairo_stroke_preserve(cr);
    colour(cr, body);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void rosette(cairo_t* cr, double cx, double cy, int n, double r, const RosetteStyle& s, double rotDeg) {
    const double rTip = 0.5 * r, rSide = 0.74 * r, rPetal = 0.95 * r;
    // With six points k = 3 would put the notch at the centre, so stars of fewer than eight points
    // use k = 2.
    const double rNotch = starNotch(n, n >= 8 ? 3 : 2, rTip);
    circlePath(cr, cx, cy, r);
    colour(cr, s.ground, s.groundAlpha);
    cairo_fill(cr);
    for (int k = 0; k < n; ++k) {
        double a = rotDeg + 360.0 * k / n, half = 180.0 / n;
        polyPath(cr, {polar(cx, cy, rTip, a), polar(cx, cy, rSide, a - half), polar(cx, cy, rPetal, a),
                      polar(cx, cy, rSide, a + half)});
        fillAndLine(cr, s.petal, 1, s.line, s.lineWidth);
    }
    starPath(cr, cx, cy, n, rTip, rNotch, rotDeg);
    fillAndLine(cr, s.star, 1, s.line, s.lineWidth);
    circlePath(cr, cx, cy, r);
    colour(cr, s.line);
    cairo_set_line_width(cr, s.lineWidth);
    cairo_stroke(cr);
}

void starRing(cairo_t* cr, double cx, double cy, int n, double r0, double r1, const RingStyle& s, double rotDeg) {
    // Ground annulus.
    circlePath(cr, cx, cy, r1);
    circlePath(cr, cx, cy, r0);
    // With even-odd filling the inner circle becomes a hole. The rule is set back afterwards
    // because it stays on the context and would affect later fills.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    colour(cr, s.ground);
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    const double step = 360.0 / n;
    // Where the ray from inner point k to outer point k+1 crosses its mirror image: on the
    // bisecting angle, at the radius found by intersecting the two lines.
    Pt a0 = polar(cx, cy, r0, rotDeg), a1 = polar(cx, cy, r1, rotDeg + step);
    Pt b0 = polar(cx, cy, r0, rotDeg + step), b1 = polar(cx, cy, r1, rotDeg);
    double d = (a1.x - a0.x) * (b1.y - b0.y) - (a1.y - a0.y) * (b1.x - b0.x);
    double t = ((b0.x - a0.x) * (b1.y - b0.y) - (b0.y - a0.y) * (b1.x - b0.x)) / d;
    double rx = std::hypot(a0.x + t * (a1.x - a0.x) - cx, a0.y + t * (a1.y - a0.y) - cy);
    // The rhombi between the crossings, each with a small star.
    for (int k = 0; k < n; ++k) {
        double a = rotDeg + step * k;
        polyPath(cr, {polar(cx, cy, r0, a), polar(cx, cy, rx, a + step / 2), polar(cx, cy, r1, a), polar(cx, cy, rx, a - step / 2)});
        // An even n keeps the two shades alternating all round; with an odd n the first and last
        // rhombi, both tinted, meet.
        colour(cr, k % 2 ? s.ground : mix(s.ground, s.cell, 0.35));
        cairo_fill(cr);
        double cell = 0.22 * std::min(r1 - r0, rx * rad(step));
        Pt c = polar(cx, cy, 0.5 * (r0 + r1), a);
        starPath(cr, c.x, c.y, 8, cell, starNotch(8, 3, cell) * 1.2, a);
        fillAndLine(cr, s.cell, 1, s.edge, 2);
    }
    // Rays from each point of the inner circle out at the contact angle, both ways; the
    // crossings alternate over and under along each ray.
    for (int pass = 0; pass < 2; ++pass)
        for (int k = 0; k < n; ++k) {
            double a = rotDeg + step * k;
            Pt p0 = polar(cx, cy, r0, a);
            Pt p1 = polar(cx, cy, r1, a + (pass ? step : -step));
            cairo_move_to(cr, p0.x, p0.y);
            cairo_line_to(cr, p1.x, p1.y);
            strapBand(cr, s.bandWidth, s.band, s.edge, std::max(2.0, s.bandWidth * 0.2));
        }
    // The two rims come last and cover the ends of the rays.
    for (double r : {r0, r1}) {
        circlePath(cr, cx, cy, r);
        strapBand(cr, s.bandWidth, s.band, s.edge, std::max(2.0, s.bandWidth * 0.2));
    }
}

void starCrossField(cairo_t* cr, double x0, double y0, double w, double h, double p, const FieldStyle& s,
                    double ox, double oy) {
    cairo_save(cr);
    cairo_rectangle(cr, x0, y0, w, h);
    cairo_clip(cr);
    if (s.fill) {
        cairo_rectangle(cr, x0, y0, w, h);
        colour(cr, s.cross, s.crossAlpha);
        cairo_fill(cr);
    }
    // A radius of half the spacing makes neighbouring stars touch at their points, which leaves
    // the crosses between them.
    const double R = 0.5 * p, notch = starNotch(8, 2, R);
    // One extra cell on each side catches stars centred outside the rectangle that reach into it;
    // the clip trims the rest. With x0 = 0, w = 100, ox = 0 and p = 40, i runs from -1 to 4.
    int i0 = int(std::floor((x0 - ox) / p)) - 1, i1 = int(std::ceil((x0 + w - ox) / p)) + 1;
    int j0 = int(std::floor((y0 - oy) / p)) - 1, j1 = int(std::ceil((y0 + h - oy) / p)) + 1;
    for (int j = j0; j <= j1; ++j)
        for (int i = i0; i <= i1; ++i) {
            double cx = ox + i * p, cy = oy + j * p;
            if (s.fill) {
                starPath(cr, cx, cy, 8, R, notch, 0);
                colour(cr, s.star, s.starAlpha);
                cairo_fill(cr);
            }
            // The cross centred in each cell carries a small lozenge.
            polygonPath(cr, cx + R, cy + R, 4, 0.16 * p, 0);
            colour(cr, s.band, s.bandAlpha);
            cairo_fill(cr);
        }
    // A second pass, so that no star's fill covers the bands of a neighbour drawn earlier.
    for (int j = j0; j <= j1; ++j)
        for (int i = i0; i <= i1; ++i) {
            starPath(cr, ox + i * p, oy + j * p, 8, R, notch, 0);
            if (s.edgeWidth > 0) {
                colour(cr, s.edge, s.bandAlpha);
                cairo_set_line_width(cr, s.bandWidth + 2 * s.edgeWidth);
                cairo_stroke_preserve(cr);
            }
            colour(cr, s.band, s.bandAlpha);
            cairo_set_line_width(cr, s.bandWidth);
            cairo_stroke(cr);
        }
    cairo_restore(cr);
}

void archTo(cairo_t* cr, double xL, double xR, double ySpring, double yApex) {
    // The classic two-centred arch: arc centres one third of the span inward, apex height
    // sqrt(15)/3 of the half-span; squashed or stretched to the wanted apex.
    const double natural = std::sqrt(15.0) / 3.0;
    double half = 0.5 * (xR - xL), mid = 0.5 * (xL + xR);
    cairo_save(cr);
    cairo_translate(cr, mid, ySpring);
    // The scale makes the half-span 1 and stretches the natural height to yApex. ySpring must lie
    // below yApex on the page and xR right of xL: a zero scale puts the context in an error state.
    cairo_scale(cr, half, (ySpring - yApex) / natural);
    // Runs from the left foot at 1/3 - 4/3 = -1 up to the apex at x = 0; the next arc comes down
    // to -1/3 + 4/3 = 1.
    cairo_arc(cr, 1.0 / 3, 0, 4.0 / 3, pi, std::atan2(-natural, -1.0 / 3) + 2 * pi);
    cairo_arc(cr, -1.0 / 3, 0, 4.0 / 3, std::atan2(-natural, 1.0 / 3), 0);
    // Points already in the path keep their place, so the caller strokes with an undistorted pen.
    cairo_restore(cr);
}

void archWindowPath(cairo_t* cr, double xL, double xR, double ySpring, double yApex, double yFoot) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, xL, yFoot);
    cairo_line_to(cr, xL, ySpring);
    archTo(cr, xL, xR, ySpring, yApex);
    cairo_line_to(cr, xR, yFoot);
    cairo_close_path(cr);
}

// Full alpha inside r0, fading to nothing at r1. The context holds its own reference to the
// pattern, so it can be released here.
void radialGlow(cairo_t* cr, double cx, double cy, double r0, double r1, Rgb c, double alpha) {
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, r0, cx, cy, r1);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, g);
    circlePath(cr, cx, cy, r1);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void verticalGradient(cairo_t* cr, double x, double y, double w, double h, Rgb top, Rgb bottom) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, g);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// Adds squares for the caller to fill. Half the gap is taken from either side, so cell 10 and gap
// 2 give squares of 8 set in by 1.
void kuficCells(cairo_t* cr, const std::vector<std::string>& rows, double x, double y, double cell, double gap) {
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c)
            if (rows[r][c] == '1')
                cairo_rectangle(cr, x + c * cell + gap / 2, y + r * cell + gap / 2, cell - gap, cell - gap);
}

void arabesqueBand(cairo_t* cr, double x0, double x1, double yMid, double amp, double period, Rgb c,
                   double alpha, double width) {
    colour(cr, c, alpha);
    cairo_set_line_width(cr, width);
    // The vine: half circles alternating above and below the axis.
    double r = period / 4;
    int k = 0;
    // Steps by half a period, so the last half circle can pass x1: from 0 to 90 with period 40 the
    // vine ends at 100. The period must be positive or x never reaches x1.
    for (double x = x0; x < x1; x += period / 2, ++k) {
        double cx = x + r;
        bool up = k % 2 == 0;
        cairo_new_sub_path(cr);
        // y grows downward, so increasing angles from pi pass over the top and decreasing ones
        // under the bottom.
        if (up) cairo_arc(cr, cx, yMid, r, pi, 2 * pi);
        else cairo_arc_negative(cr, cx, yMid, r, pi, 0);
        cairo_stroke(cr);
        // A tendril from the crest, curling inward: a spiral whose radius shrinks as it turns.
        double sign = up ? -1 : 1, r0 = 0.38 * amp;
        double sx = cx + r0, sy = yMid + sign * r;  // the spiral starts at the crest, centred beside it
        cairo_new_sub_path(cr);
        for (int i = 0; i <= 60; ++i) {
            // Starts at the crest, makes 0.8 of a turn and ends with a fifth of its first radius.
            double t = i / 60.0, ang = pi + t * 1.6 * pi, rr = r0 * (1 - 0.8 * t);
            double px = sx + rr * std::cos(ang), py = sy + sign * rr * std::sin(ang);
            if (i == 0) cairo_move_to(cr, px, py);
            else cairo_line_to(cr, px, py);
        }
        cairo_stroke(cr);
        // A split palmette at the foot of each half circle: two mirrored Beziers.
        double px = x + period / 2, py = yMid, len = amp * 0.8;
        for (int side = -1; side <= 1; side += 2) {
            cairo_move_to(cr, px, py);
            cairo_curve_to(cr, px + side * len * 0.5, py - sign * len * 0.2, px + side * len * 0.6,
                           py - sign * len * 0.9, px + side * len * 0.1, py - sign * len);
            cairo_curve_to(cr, px + side * len * 0.25, py - sign * len * 0.6, px + side * len * 0.1,
                           py - sign * len * 0.3, px, py);
            cairo_close_path(cr);
            cairo_fill(cr);
        }
    }
}

// ---- text ----

struct FaceInfo {
    const char* family;
    PangoWeight weight;
    PangoStretch stretch;
    const char* file;
};

static FaceInfo faceInfo(Face f) {
    switch (f) {
        case Face::Bold: return {"P052", PANGO_WEIGHT_BOLD, PANGO_STRETCH_NORMAL, "/usr/share/fonts/opentype/urw-base35/P052-Bold.otf"};
        case Face::Roman: return {"P052", PANGO_WEIGHT_NORMAL, PANGO_STRETCH_NORMAL, "/usr/share/fonts/opentype/urw-base35/P052-Roman.otf"};
        case Face::Numerals: return {"DejaVu Sans", PANGO_WEIGHT_BOLD, PANGO_STRETCH_CONDENSED, "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf"};
        case Face::Persian: return {"Noto Naskh Arabic", PANGO_WEIGHT_BOLD, PANGO_STRETCH_NORMAL, "/usr/share/fonts/truetype/noto/NotoNaskhArabic-Bold.ttf"};
    }
    return {"P052", PANGO_WEIGHT_NORMAL, PANGO_STRETCH_NORMAL, ""};
}

// The caller owns the returned layout and must release it with g_object_unref.
static PangoLayout* makeLayout(cairo_t* cr, const std::string& text, const TextStyle& s, double size) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    FaceInfo fi = faceInfo(s.face);
    PangoFontDescription* d = pango_font_description_new();
    pango_font_description_set_family(d, fi.family);
    pango_font_description_set_weight(d, fi.weight);
    pango_font_description_set_stretch(d, fi.stretch);
    pango_font_description_set_absolute_size(d, size * PANGO_SCALE);
    if (s.smallCaps) pango_font_description_set_variant(d, PANGO_VARIANT_SMALL_CAPS);
    pango_layout_set_font_description(layout, d);
    pango_font_description_free(d);
    PangoAttrList* attrs = pango_attr_list_new();
    // Spacing is a fraction of the font size: 0.1 at size 20 adds 2 units between letters.
    if (s.spacing != 0) pango_attr_list_insert(attrs, pango_attr_letter_spacing_new(int(s.spacing * size * PANGO_SCALE)));
    pango_layout_set_attributes(layout, attrs);
    pango_attr_list_unref(attrs);
    pango_layout_set_text(layout, text.c_str(), -1);
    return layout;
}

// Font size that gives the face's capital H the wanted height.
static double sizeForCap(cairo_t* cr, const TextStyle& s) {
    TextStyle probe = s;
    // Naskh has no Latin capitals; Persian is set at the size Latin text of that cap height gets.
    if (probe.face == Face::Persian) probe.face = Face::Roman;
    probe.spacing = 0;
    probe.smallCaps = false;
    PangoLayout* l = makeLayout(cr, "H", probe, 100);
    PangoRectangle ink;
    pango_layout_get_pixel_extents(l, &ink, nullptr);
    g_object_unref(l);
    // If H is 70 high at size 100, a cap height of 21 needs size 30. The floor of 1 avoids
    // dividing by zero when the letter has no ink.
    return 100.0 * s.capHeight / std::max(1, ink.height);
}

// Gives the width before any squeeze and stores the font size, which drawText needs to build the
// same layout again.
static double measure(cairo_t* cr, const std::string& text, const TextStyle& s, double* size) {
    *size = sizeForCap(cr, s);
    PangoLayout* l = makeLayout(cr, text, s, *size);
    PangoRectangle logical;
    pango_layout_get_pixel_extents(l, nullptr, &logical);
    g_object_unref(l);
    return logical.width;
}

// Pango needs a context to measure with, so a tiny surface is made for it and nothing is drawn.
// maxWidth is not applied.
double textWidth(const std::string& text, const TextStyle& s) {
    cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
    cairo_t* cr = cairo_create(surf);
    double size;
    double w = measure(cr, text, s, &size);
    cairo_destroy(cr);
    cairo_surface_destroy(surf);
    return w;
}

// y is the middle of the capitals, not the baseline, and the result is the width after any
// squeeze. A path the caller has begun is lost.
double drawText(cairo_t* cr, const std::string& text, double x, double y, const TextStyle& s, Align align) {
    double size;
    double natural = measure(cr, text, s, &size);
    // Text is narrowed but not widened: 200 wide with a limit of 150 gives 0.75.
    double squeeze = (s.maxWidth > 0 && natural > s.maxWidth) ? s.maxWidth / natural : 1.0;
    PangoLayout* l = makeLayout(cr, text, s, size);
    double baseline = pango_layout_get_baseline(l) / double(PANGO_SCALE);
    double w = natural * squeeze;
    double left = align == Align::Left ? x : align == Align::Right ? x - w : x - w / 2;
    cairo_save(cr);
    // With y = 50 and cap height 20 the baseline lands at 60 and the capitals reach up to 40.
    cairo_translate(cr, left, y + s.capHeight / 2 - baseline);
    pango_cairo_update_layout(cr, l);
    cairo_new_path(cr);
    pango_cairo_layout_path(cr, l);
    // Condense by moving the outline's points, not through the matrix, which Pango would undo.
    cairo_path_t* path = cairo_copy_path(cr);
    // A path element is a header followed by its points, and header.length counts both. The origin
    // is the text's left edge, so scaling x leaves that edge in place.
    for (int i = 0; i < path->num_data; i += path->data[i].header.length)
        for (int j = 1; j < path->data[i].header.length; ++j) path->data[i + j].point.x *= squeeze;
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    cairo_path_destroy(path);
    if (s.outline > 0) {
        colour(cr, s.outlineColour, s.alpha);
        // Twice the width, because the fill drawn next covers the inner half.
        cairo_set_line_width(cr, 2 * s.outline);
        cairo_stroke_preserve(cr);
    }
    colour(cr, s.colour, s.alpha);
    cairo_fill(cr);
    cairo_restore(cr);
    g_object_unref(l);
    return w;
}

// A face needs both its file on disk and its family known to fontconfig. The continue keeps a
// missing file from being reported twice.
std::string checkFonts() {
    std::string problems;
    PangoFontMap* map = pango_cairo_font_map_get_default();
    PangoFontFamily** families = nullptr;
    int count = 0;
    pango_font_map_list_families(map, &families, &count);
    for (Face f : {Face::Bold, Face::Roman, Face::Numerals, Face::Persian}) {
        FaceInfo fi = faceInfo(f);
        struct stat st;
        if (stat(fi.file, &st) != 0) {
            problems += std::string("missing font file ") + fi.file + "\n";
            continue;
        }
        bool found = false;
        for (int i = 0; i < count && !found; ++i) found = std::string(pango_font_family_get_name(families[i])) == fi.family;
        if (!found) problems += std::string("font family \"") + fi.family + "\" is not known to fontconfig\n";
    }
    // The array belongs to the caller but the families in it to the font map, so just the array is
    // freed.
    g_free(families);
    return problems;
}

}  // namespace datagen
