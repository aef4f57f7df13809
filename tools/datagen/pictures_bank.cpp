// The shared image bank: numbers, pointers, grounds, vignettes and small widgets.
#include <algorithm>
#include <cmath>
#include "pictures.h"

namespace datagen {
namespace {

// Paints small reusable pictures with cairo and registers each painter under its output file name.
// addBankPictures only fills the map; drawing happens when a stored function is called with a
// Canvas. Painters build a path and consume it with a fill or stroke, so later shapes cover
// earlier ones and statement order is the layer order. Most sizes are fractions of the canvas,
// mixed with fixed pixel values for line widths and fine offsets. The paper and vignette painters
// also write pixels directly, and have to keep those writes in step with cairo's drawing through
// flush and dirty.
void numeral(Canvas& c, const std::string& text) {
    TextStyle s;
    s.face = Face::Numerals;
    s.capHeight = 0.64 * c.height();
    s.colour = pal::white;
    s.outline = 0.07 * s.capHeight;
    s.outlineColour = pal::ink;
    s.maxWidth = 0.88 * c.width();
    drawText(c.cr(), text, c.width() / 2.0, c.height() / 2.0, s);
}

// Star and circle go into one path, and the even-odd rule turns the circle into a hole. The
// outline then follows both the star and the rim of the hole. Notches sit 1.25 times farther out
// than those of a true {8/3} star, which makes the points stouter.
void pointerStar(Canvas& c) {
    cairo_t* cr = c.cr();
    double s = c.width(), m = s / 2, rOut = 0.46 * s;
    starPath(cr, m, m, 8, rOut, starNotch(8, 3, rOut) * 1.25, 0);
    circlePath(cr, m, m, 0.17 * s);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fillAndLine(cr, pal::gold, 1, pal::ink, 3);
}

// The glow is white to a fifth of the radius, then turns to the given colour and fades to nothing
// at the picture's edge, so no rim shows.
void sparkle(Canvas& c, Rgb glow) {
    cairo_t* cr = c.cr();
    double s = c.width(), m = s / 2;
    cairo_pattern_t* g = cairo_pattern_create_radial(m, m, 0, m, m, 0.5 * s);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.2, 1, 1, 1, 0.95);
    cairo_pattern_add_color_stop_rgba(g, 0.45, glow.r, glow.g, glow.b, 0.6);
    cairo_pattern_add_color_stop_rgba(g, 1, glow.r, glow.g, glow.b, 0);
    cairo_set_source(cr, g);
    circlePath(cr, m, m, 0.5 * s);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    for (int k = 0; k < 4; ++k) {
        Pt tip = polar(m, m, 0.5 * s, 90.0 * k);
        // The base points lie a quarter turn either side of the tip, so each ray is a thin
        // triangle whose base runs through the centre. On a 100 pixel picture it is 12 wide at the
        // base and 50 long.
        Pt a = polar(m, m, 0.06 * s, 90.0 * k - 90), b = polar(m, m, 0.06 * s, 90.0 * k + 90);
        polyPath(cr, {a, tip, b});
        colour(cr, pal::white, 0.5);
        cairo_fill(cr);
    }
}

// The outline is in fixed pixels with the tip at (0, 0), so it does not scale with the canvas.
void mousePointer(Canvas& c) {
    cairo_t* cr = c.cr();
    const std::vector<Pt> arrow = {{0, 0}, {0, 52}, {12, 41}, {21, 61}, {30, 57}, {21, 38}, {37, 38}};
    polyPath(cr, arrow);
    fillAndLine(cr, pal::ivory, 1, pal::ink, 3);
    std::vector<Pt> inner;
    // The inner line is the same arrow shrunk and shifted to stay within the ink edge: the tip
    // moves to (4.5, 11) and the right barb from (37, 38) to about (33.4, 39.1).
    for (Pt p : arrow) inner.push_back({4.5 + p.x * 0.78, 11 + p.y * 0.74});
    polyPath(cr, inner);
    colour(cr, pal::gold);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

// Paper plaster: a faint hexagonal lattice of 12-point stars and seeded grain, calm at the edges.
void paper(Canvas& c, uint64_t seed) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height(), p = h / 6.0;
    colour(cr, pal::paper);
    cairo_paint(cr);
    cairo_save(cr);
    cairo_rectangle(cr, 0.05 * w, 0.06 * h, 0.9 * w, 0.88 * h);
    cairo_clip(cr);
    // Rows are 0.866 p apart, the height of an equilateral triangle of side p. Both loops start
    // one cell early and run past the far side, so the clip edge cuts through stars rather than
    // showing where the lattice ends.
    for (int j = -1; j <= int(h / (p * 0.866)) + 1; ++j)
        for (int i = -1; i <= int(w / p) + 1; ++i) {
            // Odd rows shift by half a period. In row -1, j % 2 is -1, which still counts as true,
            // so it shifts like the other odd rows.
            double cx = i * p + (j % 2 ? p / 2 : 0), cy = j * p * 0.866;
            starPath(cr, cx, cy, 12, 0.5 * p, starNotch(12, 5, 0.5 * p), 0);
        }
    // All stars are stroked as one path, so lines that meet or cross do not add up to a darker
    // mark at this low alpha.
    colour(cr, pal::ink, 0.02);
    cairo_set_line_width(cr, std::max(2.0, h * 0.002));
    cairo_stroke(cr);
    cairo_restore(cr);
    // The grain reads back what cairo has drawn, so pending drawing must reach the pixels first.
    // The dirty call at the end tells cairo that they were changed behind its back.
    c.flush();
    Rng rng(seed);
    std::vector<uint8_t> px(4);
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            c.pixel(x, y, px.data());
            // One factor from 0.97 to 1.03 scales all three channels, so the grain varies
            // brightness and leaves the hue alone.
            double g = 1 + rng.range(-0.03, 0.03);
            c.put(x, y, Rgb{px[0] / 255.0 * g, px[1] / 255.0 * g, px[2] / 255.0 * g}, 1);
        }
    c.dirty();
}

// A vignette computed per pixel: alpha from a distance field, dithered against banding.
template <typename Field>
void vignette(Canvas& c, uint64_t seed, Field alphaAt) {
    Rng rng(seed);
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            // Pixel centres map to -1 to 1 on both axes whatever the size: with a width of 100, x
            // = 0 gives -0.99 and x = 99 gives 0.99.
            double u = (x + 0.5) / c.width() * 2 - 1, v = (y + 0.5) / c.height() * 2 - 1;
            // The noise is at most half of one 8-bit step, enough to break up bands without
            // visible grain. Values are drawn row by row, so the result depends on the seed and
            // the canvas size.
            double a = alphaAt(u, v) + rng.range(-0.5, 0.5) / 255;
            c.put(x, y, pal::white, a);
        }
    c.dirty();
}

// Alpha is zero within 0.45 of the centre and full from 1.2 outwards. The middle of an edge, at
// distance 1, gets (0.55 / 0.75) to the power 1.6, about 0.61, while the corners reach 1.
void innerShadow(Canvas& c) {
    vignette(c, 11, [](double u, double v) {
        double d = std::sqrt(u * u + v * v);
        return std::pow(std::clamp((d - 0.45) / 0.75, 0.0, 1.0), 1.6);
    });
}

// The fourth-power distance has nearly square contours with rounded corners, so the shade follows
// the frame. The middle of an edge gets 0.8 to the power 1.3, about 0.75.
void innerShadowSquare(Canvas& c) {
    vignette(c, 12, [](double u, double v) {
        double d4 = std::pow(std::pow(std::fabs(u), 4) + std::pow(std::fabs(v), 4), 0.25);
        return std::pow(std::clamp((d4 - 0.6) / 0.5, 0.0, 1.0), 1.3);
    });
    // A faint interlaced border: two lines crossing at the corners.
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height(), i0 = 0.06 * h, i1 = 0.075 * h;
    colour(cr, pal::white, 0.15);
    cairo_set_line_width(cr, 3);
    // The two rectangles swap their insets. At a height of 100 one starts at (6, 7.5) and the
    // other at (7.5, 6), so their sides cross near each corner. Both insets come from the height,
    // which keeps them equal on a wide picture.
    cairo_rectangle(cr, i0, i1, w - 2 * i0, h - 2 * i1);
    cairo_stroke(cr);
    cairo_rectangle(cr, i1, i0, w - 2 * i1, h - 2 * i0);
    cairo_stroke(cr);
}

void finial(Canvas& c) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height(), m = w / 2;
    cairo_move_to(cr, m, 0.04 * h);
    cairo_curve_to(cr, m + 0.12 * w, 0.2 * h, m + 0.3 * w, 0.4 * h, m + 0.06 * w, 0.6 * h);
    cairo_line_to(cr, m - 0.06 * w, 0.6 * h);
    // These control points mirror the first curve in reverse order, which keeps the bud symmetric
    // about m; change both together.
    cairo_curve_to(cr, m - 0.3 * w, 0.4 * h, m - 0.12 * w, 0.2 * h, m, 0.04 * h);
    cairo_close_path(cr);
    fillAndLine(cr, pal::gold, 1, pal::ink, 3);
    cairo_move_to(cr, m, 0.12 * h);
    cairo_line_to(cr, m, 0.52 * h);
    colour(cr, pal::paleGold);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // The collar spans 0.6 h to 0.72 h, exactly from the bud's base to the top of the foot, so
    // moving one part means moving its neighbours.
    roundedRect(cr, m - 0.15 * w, 0.6 * h, 0.3 * w, 0.12 * h, 0.04 * w);
    fillAndLine(cr, pal::paleGold, 1, pal::ink, 3);
    polyPath(cr, {{m - 0.1 * w, 0.72 * h}, {m + 0.1 * w, 0.72 * h}, {m + 0.2 * w, 0.985 * h}, {m - 0.2 * w, 0.985 * h}});
    fillAndLine(cr, pal::gold, 1, pal::ink, 3);
}

void pendant(Canvas& c) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height(), m = w / 2;
    circlePath(cr, m, 8, 6);
    colour(cr, pal::ink);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The ring's stroke reaches down to 8 + 6 + 1.5 = 15.5, so a drop starting at 15 overlaps it
    // and appears to hang from it.
    cairo_move_to(cr, m, 15);
    cairo_curve_to(cr, m + 0.1 * w, 0.35 * h, m + 0.45 * w, 0.6 * h, m + 0.42 * w, 0.76 * h);
    cairo_curve_to(cr, m + 0.38 * w, 0.98 * h, m - 0.38 * w, 0.98 * h, m - 0.42 * w, 0.76 * h);
    cairo_curve_to(cr, m - 0.45 * w, 0.6 * h, m - 0.1 * w, 0.35 * h, m, 15);
    cairo_close_path(cr);
    fillAndLine(cr, rgb8(250, 250, 250), 1, pal::ink, 3);
    cairo_move_to(cr, m - 0.2 * w, 0.62 * h);
    cairo_curve_to(cr, m - 0.25 * w, 0.72 * h, m - 0.22 * w, 0.8 * h, m - 0.12 * w, 0.85 * h);
    colour(cr, pal::white);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

void disc(Canvas& c) {
    // One pixel less than half the width keeps the smoothed edge inside the picture.
    circlePath(c.cr(), c.width() / 2.0, c.height() / 2.0, c.width() / 2.0 - 1);
    colour(c.cr(), pal::white);
    cairo_fill(c.cr());
}

void shadedSphere(Canvas& c) {
    cairo_t* cr = c.cr();
    double s = c.width(), m = s / 2, r = s / 3;
    radialGlow(cr, m, m, r, 0.5 * s, pal::white, 0.35);
    // The small bright circle is shifted up and left but lies wholly inside the large one, so the
    // gradient covers the entire ball.
    cairo_pattern_t* g = cairo_pattern_create_radial(m - 0.35 * r, m - 0.35 * r, 0.05 * r, m, m, r);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(g, 1, 190 / 255.0, 190 / 255.0, 190 / 255.0);
    cairo_set_source(cr, g);
    circlePath(cr, m, m, r);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    radialGlow(cr, m - 0.42 * r, m - 0.42 * r, 0, 0.16 * r, pal::white, 1);
    cairo_arc(cr, m, m, r - 5, -0.25, 0.25);
    colour(cr, pal::gold);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
}

// The bar's cross-section: darker edges, a lighter groove, lit from the top.
void barSection(cairo_t* cr, double x, double w, double h) {
    // The gradient runs over the height alone, so pieces of equal height match wherever they are
    // joined. Stops only 0.001 apart make the hard steps at the dark edges.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    // Brightness relative to the grey-ivory body (235): dark edges, a light groove, a faint bevel.
    const double stops[][2] = {{0, 0.62}, {0.05, 0.62}, {0.051, 1.03}, {0.3, 1.0}, {0.4, 1.0}, {0.45, 1.06}, {0.55, 1.06},
                               {0.6, 1.0}, {0.7, 1.0}, {0.949, 0.97}, {0.95, 0.62}, {1, 0.62}};
    for (auto& st : stops) {
        // A factor of 1.06 gives 1.06 * 235 / 255, about 0.977. Blue is held 2 % lower for a warm
        // tint.
        double v = std::min(1.0, st[1] * 235 / 255.0);
        cairo_pattern_add_color_stop_rgb(g, st[0], v, v, v * 0.98);
    }
    cairo_set_source(cr, g);
    cairo_rectangle(cr, x, 0, w, h);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void jointMiddle(Canvas& c) { barSection(c.cr(), 0, c.width(), c.height()); }

// Clipping to a circle joined with a rectangle from its centre rightwards gives a rounded left end
// and a square right end. The shading comes from barSection, as in jointMiddle, so the two pieces
// line up. The clip must be lifted before the pivot is drawn.
void jointEnd(Canvas& c) {
    cairo_t* cr = c.cr();
    double s = c.height(), m = s / 2;
    cairo_save(cr);
    cairo_new_path(cr);
    circlePath(cr, m, m, m);
    cairo_rectangle(cr, m, 0, c.width() - m, s);
    cairo_clip(cr);
    barSection(cr, 0, c.width(), s);
    cairo_restore(cr);
    circlePath(cr, m, m, 0.18 * s);
    colour(cr, rgb8(120, 120, 118));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    circlePath(cr, m, m, 0.08 * s);
    colour(cr, pal::white);
    cairo_fill(cr);
}

// Draws a whole rosette; the caller's clip decides how much of it is seen.
void quarterRosette(cairo_t* cr, double cx, double cy, double r, double rot) {
    RosetteStyle rs;
    rs.ground = pal::deepLapis;
    rs.petal = pal::turquoise;
    rs.star = pal::gold;
    rs.lineWidth = 2;
    rosette(cr, cx, cy, 8, r, rs, rot);
}

void answerBox(Canvas& c) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height(), band = 0.05 * h, inner = 0.015 * h;
    roundedRect(cr, 0, 0, w, h, 0.06 * h);
    colour(cr, pal::deepLapis);
    cairo_fill(cr);
    roundedRect(cr, band, band, w - 2 * band, h - 2 * band, 0.03 * h);
    colour(cr, rgb8(247, 242, 228));
    cairo_fill(cr);
    roundedRect(cr, band + 4, band + 4, w - 2 * band - 8, h - 2 * band - 8, 0.025 * h);
    colour(cr, pal::gold);
    cairo_set_line_width(cr, inner);
    cairo_stroke(cr);
    // Quarter rosettes tucked into the corners, clipped to the frame.
    cairo_save(cr);
    roundedRect(cr, 0, 0, w, h, 0.06 * h);
    cairo_clip(cr);
    double r = 0.2 * h;
    quarterRosette(cr, band, band, r, 0);
    quarterRosette(cr, w - band, band, r, 0);
    quarterRosette(cr, band, h - band, r, 0);
    quarterRosette(cr, w - band, h - band, r, 0);
    cairo_restore(cr);
}

void wing(Canvas& c) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    // The factor s scales only the horizontal reach. The left edge and the heights of the notches
    // stay put, so the pale inner flame lines up with the gold outer one.
    auto flame = [&](double s) {
        cairo_new_path(cr);
        cairo_move_to(cr, 2, h - 6);
        cairo_line_to(cr, 2, 0.12 * h);
        cairo_curve_to(cr, 2 + 0.2 * w * s, 0.02 * h, 0.55 * w * s, 0.05 * h, 0.5 * w * s, 0.16 * h);
        cairo_curve_to(cr, 0.95 * w * s, 0.2 * h, 0.9 * w * s, 0.42 * h, 0.55 * w * s, 0.45 * h);
        cairo_curve_to(cr, 0.97 * w * s, 0.52 * h, 0.95 * w * s, 0.75 * h, 0.6 * w * s, 0.76 * h);
        cairo_curve_to(cr, 0.9 * w * s, 0.85 * h, 0.7 * w * s, 0.99 * h, 2, h - 6);
        cairo_close_path(cr);
    };
    flame(0.97);
    fillAndLine(cr, pal::gold, 1, pal::ink, 3);
    flame(0.6);
    colour(cr, pal::paleGold);
    cairo_fill(cr);
    // These heights are the notches between the lobes; each disc sits 0.04 h below its notch.
    for (double y : {0.16, 0.45, 0.76}) {
        circlePath(cr, 0.5 * w, y * h + 0.04 * h, 0.07 * w);
        fillAndLine(cr, pal::gold, 1, pal::ink, 2);
    }
}

void pointedPlatePath(cairo_t* cr, double w, double h, double inset) {
    // The slanted sides stay at 45 degrees for any inset, since both their run and rise are h / 2
    // - inset. The width must exceed the height, or the upper corners would swap sides.
    double p = 0.5 * h;
    polyPath(cr, {{inset, h / 2}, {p, inset}, {w - p, inset}, {w - inset, h / 2}, {w - p, h - inset}, {p, h - inset}});
}

void continuePlate(Canvas& c) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    pointedPlatePath(cr, w, h, 1);
    colour(cr, pal::deepLapis);
    cairo_fill(cr);
    pointedPlatePath(cr, w, h, 0.08 * h + 1);
    colour(cr, pal::ivory);
    cairo_fill(cr);
    pointedPlatePath(cr, w, h, 0.08 * h + 5);
    colour(cr, pal::gold);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // No maxWidth is set, so the text is not condensed and the plate must be wide enough for it.
    TextStyle s;
    s.face = Face::Bold;
    s.capHeight = 0.38 * h;
    s.colour = pal::night;
    s.spacing = 0.02;
    drawText(cr, "Click or press Enter to continue", w / 2, h / 2, s);
}

// A mosque: dome on a drum, an arched door, two slim minarets; the unit is the badge side.
void mosque(cairo_t* cr, double cx, double cy, double s, Rgb ink) {
    colour(cr, ink);
    cairo_rectangle(cr, cx - 0.2 * s, cy - 0.02 * s, 0.4 * s, 0.22 * s);  // hall
    cairo_rectangle(cr, cx - 0.12 * s, cy - 0.08 * s, 0.24 * s, 0.07 * s); // drum
    cairo_fill(cr);
    // The dome starts slightly below the top of the drum, and the drum reaches into the hall, so
    // no hairline gaps show between them.
    cairo_move_to(cr, cx - 0.13 * s, cy - 0.075 * s);
    cairo_curve_to(cr, cx - 0.15 * s, cy - 0.22 * s, cx - 0.03 * s, cy - 0.24 * s, cx, cy - 0.3 * s);
    cairo_curve_to(cr, cx + 0.03 * s, cy - 0.24 * s, cx + 0.15 * s, cy - 0.22 * s, cx + 0.13 * s, cy - 0.075 * s);
    cairo_close_path(cr);
    cairo_fill(cr);
    for (int side = -1; side <= 1; side += 2) {
        double mx = cx + side * 0.28 * s;
        cairo_rectangle(cr, mx - 0.025 * s, cy - 0.22 * s, 0.05 * s, 0.42 * s);
        cairo_rectangle(cr, mx - 0.04 * s, cy - 0.16 * s, 0.08 * s, 0.025 * s);
        cairo_fill(cr);
        polyPath(cr, {{mx - 0.03 * s, cy - 0.22 * s}, {mx, cy - 0.32 * s}, {mx + 0.03 * s, cy - 0.22 * s}});
        cairo_fill(cr);
    }
    archWindowPath(cr, cx - 0.06 * s, cx + 0.06 * s, cy + 0.08 * s, cy + 0.01 * s, cy + 0.2 * s);
    // Clearing erases to transparency whatever lies beneath the door, so this must run inside a
    // group of its own. The normal operator is restored for later drawing.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

void mosqueBadge(Canvas& c, bool lit) {
    cairo_t* cr = c.cr();
    double s = c.width(), m = s / 2;
    double r = lit ? 0.42 * s : 0.5 * s - 1;
    if (lit) radialGlow(cr, m, m, r, 0.5 * s, pal::paleTurquoise, 0.9);
    // The mosque is cut into its own layer so its door shows the disc, not the picture's ground.
    circlePath(cr, m, m, r);
    colour(cr, lit ? pal::white : pal::ivory);
    cairo_fill(cr);
    cairo_push_group(cr);
    // The building scales with the disc and sits 0.12 r below its centre. On a lit badge 100 wide,
    // r is 42, the unit is 63 and the shift about 5.
    mosque(cr, m, m + 0.06 * s * (r / (0.5 * s)), 1.5 * r, pal::deepLapis);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    if (lit) {
        // A gold highlight on the dome's left flank. The 0.84 is 0.42 / 0.5, the lit radius over
        // half the side, so it must change along with r.
        cairo_move_to(cr, m - 0.13 * 1.5 * r, m - 0.015 * s);
        cairo_curve_to(cr, m - 0.15 * 1.5 * r, m - 0.16 * 1.5 * r, m - 0.03 * 1.5 * r, m - 0.18 * 1.5 * r, m, m - 0.24 * 1.5 * r + 0.06 * s * 0.84);
        colour(cr, pal::gold);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    // Half the line width is 0.03 s, so the rim's outer edge falls exactly on the disc's edge.
    circlePath(cr, m, m, r - 0.03 * s);
    colour(cr, pal::gold);
    cairo_set_line_width(cr, 0.06 * s);
    cairo_stroke(cr);
}

void cloud(Canvas& c) {
    double w = c.width(), h = c.height();
    const double blobs[][3] = {{0.5, 0.55, 0.3}, {0.32, 0.6, 0.22}, {0.68, 0.6, 0.22}, {0.42, 0.42, 0.2}, {0.6, 0.42, 0.18}};
    // Overlapping glows build up, which makes the middle denser than the fringe.
    for (auto& b : blobs) radialGlow(c.cr(), b[0] * w, b[1] * h, 0, b[2] * w, pal::white, 0.7);
}

void plate(Canvas& c) {
    cairo_t* cr = c.cr();
    // The inset of 2 is half the line width, so the outline just reaches the picture's edge.
    roundedRect(cr, 2, 2, c.width() - 4, c.height() - 4, 0.3 * c.height());
    fillAndLine(cr, pal::ivory, 1, pal::lapis, 4);
}

}  // namespace

void addBankPictures(Painters& p) {
    // The index is captured by value because the painter runs after the loop has ended.
    for (int i = 0; i <= 12; ++i) p["data/" + std::to_string(i) + ".png"] = [i](Canvas& c) { numeral(c, std::to_string(i)); };
    // The names carry an m for negative numbers, while the picture shows a true minus sign: 3m.png
    // reads −3.
    for (int i = 1; i <= 10; ++i)
        p["data/" + std::to_string(i) + "m.png"] = [i](Canvas& c) { numeral(c, "\u2212" + std::to_string(i)); };
    p["data/Davat.png"] = pointerStar;
    p["data/Davat3.png"] = [](Canvas& c) { sparkle(c, pal::paleTurquoise); };
    p["data/mouse.png"] = mousePointer;
    p["data/bg.png"] = [](Canvas& c) { paper(c, 1); };
    p["data/bg3.png"] = [](Canvas& c) { paper(c, 3); };
    p["data/innerShadow.png"] = innerShadow;
    p["data/innerShadow2.png"] = innerShadowSquare;
    p["data/bar.png"] = finial;
    p["data/bar1.png"] = pendant;
    p["data/Circle.png"] = disc;
    p["data/ball3.png"] = shadedSphere;
    p["data/joint1.png"] = jointMiddle;
    p["data/joint2.png"] = jointEnd;
    p["data/ansBox.png"] = answerBox;
    p["data/AnswerFeedback.png"] = wing;
    p["data/ToContinue.png"] = continuePlate;
    p["data/masjedIcon.png"] = [](Canvas& c) { mosqueBadge(c, false); };
    p["data/masjedIcon4.png"] = [](Canvas& c) { mosqueBadge(c, true); };
    p["data/abr.png"] = cloud;
    p["data/Button1.png"] = plate;
    p["data/davat2.png"] = [](Canvas& c) { sparkle(c, pal::roseClay); };
}

}  // namespace datagen
