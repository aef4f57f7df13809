// The design studio: tools menu frame and title, tool icons, panel buttons and tool textures.
#include <algorithm>
#include <cmath>
#include "pictures.h"

namespace datagen {
namespace {

// Paints the studio's interface pictures and the textures used with its tools. addStudioPictures
// ties each output path to a painter, which draws on the Canvas it is later called with. The icons
// share one scheme: icon maps a unit box onto the canvas, path helpers add shapes in box
// coordinates, and stroke or fillDark then paints what has gathered. Since cairo keeps the current
// path between calls, a helper that only adds to it must be followed by one that paints or clips.
// Larger pictures are built in layers from the ground up, with borders and erasing near the end.
void studioFrame(Canvas& c) {
    cairo_t* cr = c.cr();
    double W = c.width(), H = c.height(), band = 0.12 * H;
    roundedRect(cr, 0, 0, W, H, 0.04 * H);
    colour(cr, pal::night);
    cairo_fill(cr);
    // Interlaced strapwork in the outer band.
    cairo_save(cr);
    // Two nested outlines under the even-odd rule leave just the ring between them as the clip, so
    // the pattern stays out of the middle. The save and restore around it also bring back the
    // default fill rule.
    roundedRect(cr, 0, 0, W, H, 0.04 * H);
    cairo_rectangle(cr, band, band, W - 2 * band, H - 2 * band);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cr);
    FieldStyle f;
    f.star = pal::night;
    f.cross = scaled(pal::night, 0.8);
    f.band = pal::deepLapis;
    f.edge = pal::gold;
    f.bandWidth = 0.16 * band;
    f.edgeWidth = 3;
    starCrossField(cr, 0, 0, W, H, band, f, band / 2, band / 2);
    cairo_restore(cr);
    cairo_rectangle(cr, band, band, W - 2 * band, H - 2 * band);
    colour(cr, pal::gold);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    // The inner border: an ivory field whose corners are cut by pointed arches.
    double ix = band + 0.03 * H, iy = band + 0.03 * H, iw = W - 2 * ix, ih = H - 2 * iy;
    cairo_rectangle(cr, ix, iy, iw, ih);
    colour(cr, pal::deepLapis);
    cairo_fill(cr);
    double cw = 0.63 * W, ch = 0.62 * H, cx = (W - cw) / 2, cy = (H - ch) / 2;
    // Takes 60 % of the narrower gap between the inner field and the centre, so some field still
    // shows round the turquoise margin. In a wide picture the gap is 0.19 H - 0.15 H = 0.04 H,
    // giving an inset of 0.024 H. The picture must be wider than about 0.81 H, or the side gap is
    // no longer positive.
    double inset = std::min(cx - ix, cy - iy) * 0.6;
    cairo_rectangle(cr, cx - inset, cy - inset, cw + 2 * inset, ch + 2 * inset);
    colour(cr, pal::turquoise);
    cairo_fill_preserve(cr);
    colour(cr, pal::gold);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // A pointed arch rises over each corner of the centre, its foot on the centre's edge.
    for (double u : {0.0, 1.0})
        for (double v : {0.0, 1.0}) {
            double x = cx + u * cw, y = cy + v * ch, half = 1.6 * inset;
            // The foot lies 0.4 inset inside the centre and the apex 1.6 inset outside it, a rise
            // of 2 insets. The choice tests v itself, which works because v is exactly 0 or 1.
            double foot = y + (v ? -0.4 : 0.4) * inset;
            double apex = y + (v ? 1.6 : -1.6) * inset;
            cairo_save(cr);
            if (v) {  // the lower arches point down: mirror about their foot line
                // Translate and scale together turn y into 2 * foot - y, so the apex is mirrored
                // beforehand and lands where it was first computed. Cairo stores path points
                // already transformed, so the shape stays flipped after the restore and the
                // filling and stroking below run under the normal matrix.
                cairo_translate(cr, 0, 2 * foot);
                cairo_scale(cr, 1, -1);
                apex = 2 * foot - apex;
            }
            archWindowPath(cr, x - half, x + half, foot, apex, foot + 0.01);
            cairo_restore(cr);
            colour(cr, pal::deepLapis);
            cairo_fill_preserve(cr);
            colour(cr, pal::gold);
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
            double r = 0.5 * inset;
            double sy = v ? foot + 0.7 * inset : foot - 0.7 * inset;
            starPath(cr, x, sy, 8, r, starNotch(8, 3, r) * 1.2, 22.5);
            colour(cr, pal::gold);
            cairo_fill(cr);
        }
    // Painted after the arches so that it hides the parts of them that reach into the centre.
    cairo_rectangle(cr, cx, cy, cw, ch);
    colour(cr, pal::ivory);
    cairo_fill_preserve(cr);
    colour(cr, pal::gold);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

void studioTitle(Canvas& c) {
    cairo_t* cr = c.cr();
    double W = c.width(), H = c.height();
    TextStyle s;
    s.face = Face::Bold;
    s.capHeight = 0.22 * H;
    s.colour = pal::deepLapis;
    s.spacing = 0.03;
    s.maxWidth = 0.9 * W;
    drawText(cr, "Design Studio", W / 2, 0.45 * H, s);
    double y = 0.66 * H, r = 0.045 * H;
    // Two separate segments share one stroke and leave a gap of 1.8 r on each side of the middle.
    // The star has radius r, so 0.8 r stays open between its points and the line.
    cairo_move_to(cr, 0.12 * W, y);
    cairo_line_to(cr, W / 2 - 1.8 * r, y);
    cairo_move_to(cr, W / 2 + 1.8 * r, y);
    cairo_line_to(cr, 0.88 * W, y);
    colour(cr, pal::gold);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    starPath(cr, W / 2, y, 8, r, starNotch(8, 3, r) * 1.2, 0);
    fillAndLine(cr, pal::gold, 1, pal::deepLapis, 3);
    arabesqueBand(cr, 0.3 * W, 0.7 * W, 0.12 * H, 0.06 * H, 0.1 * W, pal::gold, 1, 4);
    arabesqueBand(cr, 0.3 * W, 0.7 * W, 0.84 * H, 0.06 * H, 0.1 * W, pal::gold, 1, 4);
}

void toolTile(Canvas& c) {
    cairo_t* cr = c.cr();
    double s = c.width(), b = 0.12 * s;
    colour(cr, pal::deepLapis);
    cairo_paint(cr);
    // An L-shaped strip along the top and left with mitred ends; the colour painted first remains
    // as the right and bottom edges. Its inner corner must match the rectangle drawn next, which
    // starts at b.
    polyPath(cr, {{0, 0}, {s, 0}, {s - b, b}, {b, b}, {b, s - b}, {0, s}});
    colour(cr, pal::lapis);
    cairo_fill(cr);
    cairo_rectangle(cr, b, b, s - 2 * b, s - 2 * b);
    colour(cr, rgb8(245, 245, 245));
    cairo_fill(cr);
    cairo_rectangle(cr, b + 4, b + 4, s - 2 * b - 8, s - 2 * b - 8);
    colour(cr, pal::gold);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void button(Canvas& c, bool hover) {
    cairo_t* cr = c.cr();
    double s = c.width(), m = s / 2, ring = 0.08 * s;
    // Stops half a pixel short of the edge so the antialiased rim is not cut off.
    circlePath(cr, m, m, m - 0.5);
    colour(cr, hover ? pal::turquoise : pal::deepLapis);
    cairo_fill(cr);
    circlePath(cr, m, m, m - ring);
    colour(cr, hover ? pal::paper : pal::ivory);
    cairo_fill(cr);
    if (hover) {
        // The glow is fully transparent at 0.2 s and reaches 0.8 alpha at the rim of the face.
        // Gradients extend their end colours by default, so the middle keeps the plain face
        // colour.
        cairo_pattern_t* g = cairo_pattern_create_radial(m, m, 0.2 * s, m, m, m - ring);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0);
        cairo_pattern_add_color_stop_rgba(g, 1, pal::paleTurquoise.r, pal::paleTurquoise.g, pal::paleTurquoise.b, 0.8);
        cairo_set_source(cr, g);
        circlePath(cr, m, m, m - ring);
        cairo_fill(cr);
        // The context holds its own reference to the pattern, so this gives up just the one made
        // here.
        cairo_pattern_destroy(g);
    }
    circlePath(cr, m, m, m - ring - 2);
    colour(cr, pal::gold);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// Icons: drawn in a unit box (0..1) mapped onto the picture's central part.
struct Icon {
    cairo_t* cr;
    double side, x0, span;
    // Serves both axes, because the box is square and centred: fraction 0.6 on a 100 pixel picture
    // gives x0 = 20 and span = 60, so X(0.5) = 50. Use L for lengths, which must not include the
    // offset.
    double X(double u) const { return x0 + u * span; }
    double L(double u) const { return u * span; }
};

Icon icon(Canvas& c, double fraction) {
    double s = c.width();
    return {c.cr(), s, s * (1 - fraction) / 2, s * fraction};
}

// Adds a segment without painting it. The current point is left at the second end, so callers can
// extend it with cairo_line_to.
void line(const Icon& k, double u0, double v0, double u1, double v1) {
    cairo_move_to(k.cr, k.X(u0), k.X(v0));
    cairo_line_to(k.cr, k.X(u1), k.X(v1));
}

void stroke(const Icon& k, double width = 0.085) { iconStroke(k.cr, k.side, width); }

// Keeps the path after the fill so that the same shape gets its outline; the stroke then clears it
// for the next shape. The line never gets thinner than 2 pixels.
void fillDark(const Icon& k) {
    colour(k.cr, pal::deepLapis);
    cairo_fill_preserve(k.cr);
    colour(k.cr, pal::ink);
    cairo_set_line_width(k.cr, std::max(2.0, 0.018 * k.side));
    cairo_stroke(k.cr);
}

void kuficIcon(Canvas& c) {
    Icon k = icon(c, 0.8);
    // Five cells of 0.2 fill the unit box exactly, so the cell size has to change with the number
    // of rows.
    kuficCells(k.cr, {"11111", "10001", "10101", "10111", "10000"}, k.X(0), k.X(0), k.L(0.2), k.L(0.02));
    fillDark(k);
}

void arcRosetteIcon(Canvas& c) {
    Icon k = icon(c, 0.8);
    double m = k.X(0.5), r = k.L(0.25);
    for (int i = 0; i < 8; ++i) {
        // Each circle's centre is r from the middle and its radius is also r, so it passes through
        // the middle. The quarter arc starts there and ends r times the square root of 2 away,
        // about 0.35 of the box, which leaves room for the line.
        Pt p = polar(m, m, r, 45.0 * i);
        cairo_new_sub_path(k.cr);
        cairo_arc(k.cr, p.x, p.y, r, rad(45.0 * i + 90), rad(45.0 * i + 180));
    }
    stroke(k, 0.06);
}

// Six mirrored kites round a hexagon: a kaleidoscope of straight lines.
void kaleidoscopeIcon(Canvas& c) {
    Icon k = icon(c, 0.8);
    double m = k.X(0.5), r = k.L(0.48);
    for (int i = 0; i < 6; ++i) {
        // Side corners lie halfway between the tips, so each kite shares one with each neighbour.
        // The kites gather in one path and are stroked together with the hexagon.
        Pt tip = polar(m, m, r, 60.0 * i), l = polar(m, m, 0.5 * r, 60.0 * i - 30), rr = polar(m, m, 0.5 * r, 60.0 * i + 30);
        polyPath(k.cr, {polar(m, m, 0.22 * r, 60.0 * i), l, tip, rr});
    }
    polygonPath(k.cr, m, m, 6, 0.22 * r, 0);
    stroke(k, 0.055);
}

void threeArmIcon(Canvas& c) {
    Icon k = icon(c, 0.8);
    double m = k.X(0.5);
    for (int i = 0; i <= 120; ++i) {
        // The cosine of 3 t peaks at 0, 120 and 240 degrees, giving three lobes. The radius runs
        // from 0.21 to 0.45 of the box, so the outline stays inside it.
        double t = rad(3.0 * i), r = k.L(0.33 + 0.12 * std::cos(3 * t));
        double x = m + r * std::sin(t), y = m - r * std::cos(t);
        if (i == 0) cairo_move_to(k.cr, x, y);
        else cairo_line_to(k.cr, x, y);
    }
    cairo_close_path(k.cr);
    stroke(k, 0.06);
    line(k, 0.5, 0.5, 0.62, 0.36);
    cairo_line_to(k.cr, k.X(0.5), k.X(0.28));
    cairo_line_to(k.cr, k.X(0.44), k.X(0.2));
    stroke(k, 0.05);
    circlePath(k.cr, m, m, k.L(0.04));
    fillDark(k);
}

// Each motif is turned by its own position angle, so all point outward alike. The full reach from
// the middle is ringR + motifR, which should stay under 0.5 to fit the box.
void ringOfMotifs(const Icon& k, int count, double ringR, double motifR) {
    double m = k.X(0.5);
    for (int i = 0; i < count; ++i) {
        Pt p = polar(m, m, k.L(ringR), 360.0 * i / count);
        starPath(k.cr, p.x, p.y, 4, k.L(motifR), k.L(motifR * 0.4), 360.0 * i / count);
        fillDark(k);
    }
}

void repeatIcon(Canvas& c) {
    Icon k = icon(c, 0.8);
    ringOfMotifs(k, 8, 0.36, 0.12);
}

void armChainIcon(Canvas& c) {
    Icon k = icon(c, 0.8);
    double m = k.X(0.5);
    cairo_new_sub_path(k.cr);
    cairo_arc(k.cr, m, m, k.L(0.4), 0, 2 * pi);
    colour(k.cr, pal::deepLapis, 0.5);
    cairo_set_line_width(k.cr, 0.04 * k.side);
    cairo_stroke(k.cr);
    line(k, 0.22, 0.7, 0.45, 0.45);
    cairo_line_to(k.cr, k.X(0.6), k.X(0.62));
    cairo_line_to(k.cr, k.X(0.78), k.X(0.3));
    stroke(k, 0.07);
    // The joints are painted after the arm so they show as light dots on the dark line.
    for (auto uv : {std::pair<double, double>{0.45, 0.45}, {0.6, 0.62}}) {
        circlePath(k.cr, k.X(uv.first), k.X(uv.second), k.L(0.05));
        colour(k.cr, pal::ivory);
        cairo_fill(k.cr);
    }
    circlePath(k.cr, k.X(0.78), k.X(0.3), k.L(0.08));
    fillDark(k);
}

void exitIcon(Canvas& c) {
    Icon k = icon(c, 0.6);
    archWindowPath(k.cr, k.X(0.4), k.X(1.0), k.X(0.4), k.X(0.02), k.X(1.0));
    stroke(k, 0.07);
    // The shaft starts inside the arch and crosses its left side at 0.4 to point out of it.
    line(k, 0.7, 0.62, 0.02, 0.62);
    stroke(k, 0.07);
    line(k, 0.22, 0.42, 0.02, 0.62);
    cairo_line_to(k.cr, k.X(0.22), k.X(0.82));
    stroke(k, 0.07);
}

void saveIcon(Canvas& c) {
    Icon k = icon(c, 0.6);
    line(k, 0.5, 0.0, 0.5, 0.62);
    stroke(k, 0.08);
    line(k, 0.25, 0.38, 0.5, 0.63);
    cairo_line_to(k.cr, k.X(0.75), k.X(0.38));
    stroke(k, 0.08);
    line(k, 0.04, 0.62, 0.04, 0.96);
    cairo_line_to(k.cr, k.X(0.96), k.X(0.96));
    cairo_line_to(k.cr, k.X(0.96), k.X(0.62));
    stroke(k, 0.08);
}

void resetIcon(Canvas& c) {
    Icon k = icon(c, 0.6);
    double m = k.X(0.5), r = k.L(0.4);
    cairo_new_sub_path(k.cr);
    // Cairo's angles grow clockwise on a y-down picture, so this runs from the right through the
    // bottom and left and stops at the top, three quarters of a turn.
    cairo_arc(k.cr, m, m, r, rad(0), rad(270));
    stroke(k, 0.08);
    Pt end = {m, m - r};
    // The head points right, the way the arc is travelling when it reaches the top. Its upper
    // corner lies at -0.1, outside the unit box, but the fraction of 0.6 leaves a margin of a
    // fifth of the side.
    polyPath(k.cr, {{end.x + k.L(0.26), end.y}, {end.x - k.L(0.02), end.y - k.L(0.2)}, {end.x - k.L(0.02), end.y + k.L(0.2)}});
    fillDark(k);
}

void previewIcon(Canvas& c) {
    Icon k = icon(c, 0.6);
    const double a = 0.02, b = 0.3, z = 0.98;
    // Each row draws one corner bracket as a three-point line; the four share a single stroke.
    line(k, a, b, a, a); cairo_line_to(k.cr, k.X(b), k.X(a));
    line(k, 1 - b, a, z, a); cairo_line_to(k.cr, k.X(z), k.X(b));
    line(k, z, 1 - b, z, z); cairo_line_to(k.cr, k.X(1 - b), k.X(z));
    line(k, b, z, a, z); cairo_line_to(k.cr, k.X(a), k.X(1 - b));
    stroke(k, 0.08);
    cairo_rectangle(k.cr, k.X(0.36), k.X(0.36), k.L(0.28), k.L(0.28));
    fillDark(k);
}

void towerIcon(Canvas& c) {
    Icon k = icon(c, 0.8);
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 3; ++col) {
            double cx = k.X(0.3 + 0.2 * col), cy = k.X(0.1 + 0.2 * row);
            polygonPath(k.cr, cx, cy, 4, k.L(0.09), 0);
            fillDark(k);
        }
}

// Adds the outline only. Callers that both clip and stroke must call it twice, because cairo_clip
// uses up the path.
void domePath(const Icon& k) {
    cairo_move_to(k.cr, k.X(0.05), k.X(0.9));
    cairo_curve_to(k.cr, k.X(0.05), k.X(0.35), k.X(0.35), k.X(0.2), k.X(0.5), k.X(0.05));
    cairo_curve_to(k.cr, k.X(0.65), k.X(0.2), k.X(0.95), k.X(0.35), k.X(0.95), k.X(0.9));
    cairo_close_path(k.cr);
}

void domeTilesIcon(Canvas& c) {
    Icon k = icon(c, 0.8);
    cairo_save(k.cr);
    domePath(k);
    cairo_clip(k.cr);
    for (int row = 0; row < 6; ++row)
        for (int col = 0; col < 6; ++col) {
            // Odd rows shift by 0.08, half the column spacing of 0.16, which staggers the tiles.
            // Those that cross the dome's edge are cut by the clip.
            polygonPath(k.cr, k.X(0.1 + 0.16 * col + (row % 2) * 0.08), k.X(0.1 + 0.16 * row), 4, k.L(0.065), 0);
            colour(k.cr, pal::deepLapis);
            cairo_fill(k.cr);
        }
    // The clip has to go before the outline is drawn, or the outer half of its line would be cut
    // away.
    cairo_restore(k.cr);
    domePath(k);
    stroke(k, 0.06);
}

void kuficFrameIcon(Canvas& c) {
    Icon k = icon(c, 0.8);
    kuficCells(k.cr, {"1111111", "1000001", "1001001", "1111111", "1001001", "1000001", "1111111"}, k.X(0), k.X(0),
               k.L(1.0 / 7), k.L(0.02));
    fillDark(k);
}

void domeArcsIcon(Canvas& c, bool straight) {
    Icon k = icon(c, 0.8);
    domePath(k);
    stroke(k, 0.06);
    cairo_save(k.cr);
    domePath(k);
    cairo_clip(k.cr);
    for (int i = -2; i <= 2; ++i) {
        if (straight) {
            // Feet spread from 0.1 to 0.9 while the tops run the other way, from 0.8 to 0.2, so
            // the lines cross inside the dome.
            line(k, 0.5 + 0.2 * i, 0.9, 0.5 - 0.15 * i, 0.2);
        } else {
            cairo_new_sub_path(k.cr);
            // Upper half circles with centres 0.25 apart and radius 0.45, wide enough for
            // neighbours to overlap. They share one stroke, so crossings are not painted twice.
            cairo_arc(k.cr, k.X(0.5 + 0.25 * i), k.X(0.95), k.L(0.45), rad(180), rad(360));
        }
    }
    colour(k.cr, pal::deepLapis);
    cairo_set_line_width(k.cr, 0.05 * k.side);
    cairo_stroke(k.cr);
    cairo_restore(k.cr);
}

void dieIcon(Canvas& c) {
    Icon k = icon(c, 0.8);
    roundedRect(k.cr, k.X(0.05), k.X(0.05), k.L(0.9), k.L(0.9), k.L(0.18));
    stroke(k, 0.07);
    for (auto uv : {std::pair<double, double>{0.28, 0.28}, {0.72, 0.28}, {0.5, 0.5}, {0.28, 0.72}, {0.72, 0.72}}) {
        circlePath(k.cr, k.X(uv.first), k.X(uv.second), k.L(0.09));
        fillDark(k);
    }
}

void gridIcon(Canvas& c) {
    Icon k = icon(c, 0.8);
    for (int r = 0; r < 3; ++r)
        for (int q = 0; q < 3; ++q) {
            // Centres fall at 0.17, 0.5 and 0.83, and radius 0.14 leaves a gap of 0.05 between
            // neighbouring stars.
            starPath(k.cr, k.X(0.17 + 0.33 * q), k.X(0.17 + 0.33 * r), 4, k.L(0.14), k.L(0.06), 0);
            fillDark(k);
        }
}

void rotationIcon(Canvas& c) {
    Icon k = icon(c, 0.8);
    ringOfMotifs(k, 8, 0.37, 0.11);
}

void kuficPlate(Canvas& c) {
    cairo_t* cr = c.cr();
    double W = c.width(), H = c.height();
    colour(cr, pal::night);
    cairo_paint(cr);
    FieldStyle f;
    // Turns off the cell fill so the ground painted above stays visible between the bands.
    f.fill = false;
    f.band = mix(pal::night, pal::lapis, 0.45);
    f.bandWidth = 5;
    f.edgeWidth = 0;
    starCrossField(cr, 0, 0, W, H, 0.1 * W, f, W / 2, H / 2);
    RosetteStyle rs;
    rs.ground = pal::deepLapis;
    rs.petal = pal::turquoise;
    rs.star = pal::gold;
    for (double u : {0.0, 1.0})
        for (double v : {0.0, 1.0}) rosette(cr, u * W, v * H, 8, 0.2 * W, rs, 0);
    double b = 0.07 * std::min(W, H);
    // A stroke straddles its path, so insetting by b / 2 makes the frame cover exactly the outer
    // b: with b = 70 the path runs at 35 and the line covers 0 to 70.
    cairo_rectangle(cr, b / 2, b / 2, W - b, H - b);
    colour(cr, pal::gold);
    cairo_set_line_width(cr, b);
    cairo_stroke(cr);
}

void kuficTopLayer(Canvas& c) {
    cairo_t* cr = c.cr();
    double W = c.width(), H = c.height();
    RosetteStyle rs;
    rs.ground = pal::gold;
    rs.petal = pal::turquoise;
    rs.star = pal::gold;
    rs.line = pal::ink;
    rs.lineWidth = 4;
    for (double u : {0.0, 1.0})
        for (double v : {0.0, 1.0}) rosette(cr, u * W, v * H, 8, 0.42 * W, rs, 22.5);
    double b = 0.05 * std::min(W, H);
    cairo_rectangle(cr, b / 2, b / 2, W - b, H - b);
    colour(cr, pal::gold);
    cairo_set_line_width(cr, b);
    cairo_stroke(cr);
    // Clear the diamond where the cells and connectors lie.
    polyPath(cr, {{W / 2, (0.5 - 0.43) * H}, {(0.5 + 0.44) * W, H / 2}, {W / 2, (0.5 + 0.43) * H}, {(0.5 - 0.44) * W, H / 2}});
    // CLEAR erases to transparency whatever the source colour is, so this must follow the rosettes
    // and frame. The diamond ends 0.07 H and 0.06 W from the edges, while the frame is at most
    // 0.05 of either side, so the frame is untouched. OVER is put back so that later drawing adds
    // colour again.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

void cellTile(Canvas& c) {
    cairo_t* cr = c.cr();
    double s = c.width();
    colour(cr, rgb8(248, 248, 248));
    cairo_paint(cr);
    polyPath(cr, {{0, 0}, {s, 0}, {s - 6, 6}, {6, 6}, {6, s - 6}, {0, s}});
    colour(cr, rgb8(251, 251, 251));
    cairo_fill(cr);
    // The mirror image of the strip above, in a darker grey, which makes the tile look raised and
    // lit from the top left. The two meet along the diagonals at the top right and bottom left.
    polyPath(cr, {{s, 0}, {s, s}, {0, s}, {6, s - 6}, {s - 6, s - 6}, {s - 6, 6}});
    colour(cr, rgb8(200, 200, 200));
    cairo_fill(cr);
    cairo_rectangle(cr, 1, 1, s - 2, s - 2);
    colour(cr, rgb8(170, 170, 170));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void exportTexture(Canvas& c) {
    cairo_t* cr = c.cr();
    double W = c.width();
    colour(cr, rgb8(128, 128, 128));
    cairo_paint(cr);
    // Top half: the clear cell. Bottom half: the set cell. Each is symmetric under a half turn
    // and about its diagonal, so either triangle mapping shows no seam.
    auto half = [&](double y0, double h, Rgb ground, Rgb border, bool star) {
        cairo_rectangle(cr, 0, y0, W, h);
        colour(cr, border);
        cairo_fill(cr);
        double b = 0.06 * h;
        cairo_rectangle(cr, b, y0 + b, W - 2 * b, h - 2 * b);
        colour(cr, ground);
        cairo_fill(cr);
        double cx = W / 2, cy = y0 + h / 2, r = 0.38 * h;
        if (star) {
            starPath(cr, cx, cy, 8, r, starNotch(8, 3, r) * 1.2, 22.5);
            colour(cr, pal::white);
            cairo_fill(cr);
        } else {
            cairo_save(cr);
            // The lattice lines reach a full h above and below the centre, half a cell beyond each
            // edge, so without this clip they would run over the border and into the other cell.
            cairo_rectangle(cr, b, y0 + b, W - 2 * b, h - 2 * b);
            cairo_clip(cr);
            for (int k = -4; k <= 4; ++k) {
                cairo_move_to(cr, cx + k * h / 4 - h, cy - h);
                cairo_line_to(cr, cx + k * h / 4 + h, cy + h);
                cairo_move_to(cr, cx + k * h / 4 + h, cy - h);
                cairo_line_to(cr, cx + k * h / 4 - h, cy + h);
            }
            colour(cr, pal::lapis, 0.35);
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
            cairo_restore(cr);
        }
    };
    // Positions are fixed pixel rows: the cells cover 0 to 254 and 259 to 512, and the grey ground
    // shows in the 5 rows between. They suit a picture 512 pixels high.
    half(0, 254, rgb8(0, 60, 80), rgb8(0, 35, 48), false);
    half(259, 253, rgb8(100, 220, 250), pal::lapis, true);
}

void ceilingBand(Canvas& c) {
    cairo_t* cr = c.cr();
    double W = c.width(), H = c.height();
    const struct { double v0, v1; Rgb colour; } bands[] = {
        {0, 0.08, pal::gold}, {0.08, 0.36, pal::deepLapis}, {0.36, 0.5, pal::turquoise}, {0.5, 0.62, pal::ivory}, {0.62, 1.0, pal::night}};
    for (auto& b : bands) {
        cairo_rectangle(cr, 0, b.v0 * H, W, (b.v1 - b.v0) * H);
        colour(cr, b.colour);
        cairo_fill(cr);
    }
    double r = 0.1 * H;
    // Centred in the second band, which runs from 0.08 to 0.36; radius 0.1 H keeps the points
    // within it.
    starPath(cr, W / 2, 0.22 * H, 8, r, starNotch(8, 3, r) * 1.2, 22.5);
    colour(cr, pal::ivory);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 0.555 * H, W, 4);
    colour(cr, pal::gold);
    cairo_fill(cr);
    // The lowest band fades out over the last 15 %.
    c.flush();
    uint8_t px[4];
    // The faded rows all lie inside the last band, which starts at 0.62 H and is opaque, so the
    // colours read back below are full strength. At least 7 rows are needed for fadeFrom to come
    // before last, since their difference is a divisor.
    const int fadeFrom = int(0.85 * H), last = c.height() - 1;
    for (int y = fadeFrom; y <= last; ++y) {
        // Falls evenly from 1 at fadeFrom to 0 on the last row: with 100 rows, fadeFrom is 85 and
        // last is 99, so row 92 gets 7 / 14 = 0.5.
        double a = double(last - y) / (last - fadeFrom);
        for (int x = 0; x < c.width(); ++x) {
            c.pixel(x, y, px);
            c.put(x, y, Rgb{px[0] / 255.0, px[1] / 255.0, px[2] / 255.0}, std::max(0.0, a));
        }
    }
    c.dirty();
}

}  // namespace

void addStudioPictures(Painters& p) {
    p["data/NegarKhane.png"] = studioFrame;
    p["data/NegarKhaneIcon.png"] = studioTitle;
    p["data/LevelBox.png"] = toolTile;
    p["data/NK1.png"] = kuficIcon;
    p["data/NK2.png"] = arcRosetteIcon;
    p["data/NK3.png"] = kaleidoscopeIcon;
    p["data/NK4.png"] = threeArmIcon;
    p["data/NK5.png"] = repeatIcon;
    p["data/NK6.png"] = armChainIcon;
    // Painters take just a Canvas, so functions with a further argument are wrapped to fix its
    // value.
    p["data/NKbutton.png"] = [](Canvas& c) { button(c, false); };
    p["data/NKbuttonH.png"] = [](Canvas& c) { button(c, true); };
    p["data/nkb1.png"] = exitIcon;
    p["data/nkb2.png"] = saveIcon;
    p["data/nkb3.png"] = resetIcon;
    p["data/nkb4.png"] = previewIcon;
    p["data/NK1-b2.png"] = towerIcon;
    p["data/NK1-b3.png"] = domeTilesIcon;
    p["data/NK1-b4.png"] = kuficFrameIcon;
    p["data/NK2-b2.png"] = [](Canvas& c) { domeArcsIcon(c, false); };
    p["data/NK3-b2.png"] = [](Canvas& c) { domeArcsIcon(c, true); };
    p["data/nk4-0.png"] = dieIcon;
    p["data/nk6-2.png"] = gridIcon;
    p["data/nk6-1.png"] = rotationIcon;
    p["data/NK1-Frame.png"] = kuficPlate;
    p["data/NK1-FrameTopLayer.png"] = kuficTopLayer;
    p["data/tile004.png"] = cellTile;
    p["data/tile003.png"] = exportTexture;
    p["data/masjedSaghf.png"] = ceilingBand;
}

}  // namespace datagen
