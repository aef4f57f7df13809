// Play screens: the frame and backdrop, the pictures of chapters 1 to 3, and the credits.
#include <algorithm>
#include <cmath>
#include <sstream>
#include "pictures.h"

namespace datagen {
namespace {

// ---- play frame ----

// A frame-ring tile: ground, an outer line along the top, and an 8-point star whose side tips
// touch the left and right edges at mid-height, so neighbouring tiles join into one chain.
void ringTile(Canvas& c, Rgb ground, Rgb star, Rgb topLine, Rgb outline) {
    cairo_t* cr = c.cr();
    // The band takes the top 0.14 s and the star is centred in what remains, at 0.57 s.
    double s = c.width(), band = 0.14 * s;
    colour(cr, ground);
    cairo_paint(cr);
    double cy = band + 0.5 * (s - band);
    // Widening the notch by 1.2 gives a fuller star than starNotch alone; the small eight-point
    // stars in these pictures share that factor.
    double rOut = s / 2, rIn = starNotch(8, 3, rOut) * 1.2;
    starPath(cr, s / 2, cy, 8, rOut, rIn, 22.5);
    fillAndLine(cr, star, 1, outline, 3);
    circlePath(cr, s / 2, cy, 0.12 * s);
    fillAndLine(cr, ground, 1, outline, 3);
    // Painted after the star because a star of radius s / 2 may reach up to 0.07 s, into the band.
    // The outline below is 3 wide and centred 1.5 lower, so it lies just under the band.
    cairo_rectangle(cr, 0, 0, s, band);
    colour(cr, topLine);
    cairo_fill(cr);
    cairo_move_to(cr, 0, band + 1.5);
    cairo_line_to(cr, s, band + 1.5);
    colour(cr, outline);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void chainTile(Canvas& c) {
    cairo_t* cr = c.cr();
    double s = c.width();
    colour(cr, pal::deepLapis);
    cairo_paint(cr);
    // The lozenge's side corners lie on the left and right edges at half height, so tiles set side
    // by side form an unbroken chain.
    polyPath(cr, {{0, s / 2}, {s / 2, 0.18 * s}, {s, s / 2}, {s / 2, 0.82 * s}});
    colour(cr, pal::gold);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    polygonPath(cr, s / 2, s / 2, 4, 0.12 * s, 0);
    colour(cr, pal::gold);
    cairo_fill(cr);
}

void backdropTile(Canvas& c) {
    FieldStyle f;
    f.star = pal::lapis;
    f.cross = pal::turquoise;
    f.band = pal::ivory;
    f.edge = pal::gold;
    f.bandWidth = 8;
    f.edgeWidth = 3;
    // The pattern size is the whole picture width, while faintLattice passes half of it. Both
    // leave the anchor to the function's defaults.
    starCrossField(c.cr(), 0, 0, c.width(), c.height(), c.width(), f);
}

void faintLattice(Canvas& c) {
    FieldStyle f;
    // Without fill and edge lines just the translucent bands are painted, and whatever lies behind
    // the picture shows between them.
    f.fill = false;
    f.band = pal::ivory;
    f.bandAlpha = 0.45;
    f.bandWidth = 3;
    f.edgeWidth = 0;
    starCrossField(c.cr(), 0, 0, c.width(), c.height(), c.width() / 2.0, f);
}

// ---- chapter 1 ----

void glassBall(Canvas& c) {
    cairo_t* cr = c.cr();
    double s = c.width(), m = s / 2, r = 0.476 * s;
    circlePath(cr, m, m, r);
    colour(cr, pal::paleTurquoise, 0.35);
    cairo_fill(cr);
    for (int k = 0; k < 6; ++k) {
        // Spokes start at 30 degrees, which leaves the upward direction free for the mark, and
        // stop at 0.86 r, just short of the rim at 0.88 r.
        Pt a = polar(m, m, 0.1 * r, 60.0 * k + 30), b = polar(m, m, 0.86 * r, 60.0 * k + 30);
        cairo_move_to(cr, a.x, a.y);
        cairo_line_to(cr, b.x, b.y);
    }
    colour(cr, pal::deepLapis, 0.25);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    circlePath(cr, m, m, r);
    circlePath(cr, m, m, 0.88 * r);
    // With the even-odd rule the two circles enclose just the ring between them, from 0.88 r to r.
    // The rule stays set on the context, so it is put back to winding after the fill.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    colour(cr, pal::deepLapis, 0.75);
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    for (double rr : {r - 1, 0.88 * r}) {
        circlePath(cr, m, m, rr);
        colour(cr, pal::gold);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
    // Highlight crescent at the top left.
    cairo_new_path(cr);
    cairo_arc(cr, m, m, 0.8 * r, rad(195), rad(265));
    // Runs back along a circle moved down and to the right, which makes the inner edge of the
    // crescent. Around 230 degrees that edge is about 0.67 r from the centre against 0.8 r
    // outside, so the shape is about 0.13 r thick. The two arcs must run in opposite directions to
    // bound it.
    cairo_arc_negative(cr, m + 0.08 * r, m + 0.08 * r, 0.78 * r, rad(262), rad(198));
    cairo_close_path(cr);
    colour(cr, pal::white, 0.6);
    cairo_fill(cr);
    // The turning mark.
    Pt mark = polar(m, m, 0.6 * r, 0);
    starPath(cr, mark.x, mark.y, 8, 0.09 * r, starNotch(8, 3, 0.09 * r) * 1.2, 0);
    fillAndLine(cr, pal::gold, 1, pal::ink, 2.5);
}

// Splits the band into equal tiles, lapis with a star at even places and turquoise with a cross at
// odd ones. The count should be even if the strip is repeated, so that a cross at the end meets a
// star at the start; the callers here use 24 and 8.
void tileBand(cairo_t* cr, double x0, double y0, double w, double h, int tiles) {
    double t = w / tiles;
    for (int i = 0; i < tiles; ++i) {
        // The radius follows the shorter side, so the motif takes at most 0.84 of it and stays
        // inside the tile even when the tiles are not square.
        double cx = x0 + (i + 0.5) * t, cy = y0 + h / 2, r = 0.42 * std::min(t, h);
        cairo_rectangle(cr, x0 + i * t, y0, t, h);
        colour(cr, i % 2 ? pal::turquoise : pal::lapis);
        cairo_fill(cr);
        if (i % 2 == 0) {
            starPath(cr, cx, cy, 8, r, starNotch(8, 3, r) * 1.2, 22.5);
            fillAndLine(cr, pal::ivory, 1, pal::gold, 3);
        } else {
            // The cross has twelve corners: its arms are 0.8 r wide and reach out to r.
            double a = 0.4 * r, b = r;
            polyPath(cr, {{cx - a, cy - b}, {cx + a, cy - b}, {cx + a, cy - a}, {cx + b, cy - a}, {cx + b, cy + a}, {cx + a, cy + a},
                          {cx + a, cy + b}, {cx - a, cy + b}, {cx - a, cy + a}, {cx - b, cy + a}, {cx - b, cy - a}, {cx - a, cy - a}});
            fillAndLine(cr, pal::deepLapis, 1, pal::gold, 3);
        }
        // The outline comes after the motif, and is drawn per tile because the next tile's fill
        // covers half of the shared edge; that tile's own outline then restores it.
        cairo_rectangle(cr, x0 + i * t, y0, t, h);
        colour(cr, pal::ink);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
}

// From top to bottom: an ivory edge to 0.06 h, a tiled frieze to 0.40 h, then plain gradient with
// course lines at 0.50, 0.65 and 0.80 h.
void floorSlab(Canvas& c) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    verticalGradient(cr, 0, 0, w, h, scaled(pal::night, 1.1), pal::ink);
    cairo_rectangle(cr, 0, 0, w, 0.06 * h);
    colour(cr, pal::ivory);
    cairo_fill(cr);
    cairo_save(cr);
    // The pattern is held to the frieze and anchored at its middle height, 0.23 h. The gold lines
    // follow after the restore, so their full width shows on both sides of the frieze's edges.
    cairo_rectangle(cr, 0, 0.06 * h, w, 0.34 * h);
    cairo_clip(cr);
    FieldStyle f;
    f.star = pal::lapis;
    f.cross = pal::turquoise;
    f.bandWidth = 7;
    starCrossField(cr, 0, 0.06 * h, w, 0.34 * h, 0.34 * h, f, 0, 0.06 * h + 0.17 * h);
    cairo_restore(cr);
    for (double y : {0.06 * h, 0.4 * h}) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, w, y);
    }
    colour(cr, pal::gold);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_rectangle(cr, 0, 0, w, 6);
    colour(cr, pal::gold);
    cairo_fill(cr);
    // Stone courses below the frieze.
    for (int k = 0; k < 3; ++k) {
        double y = (0.5 + 0.15 * k) * h;
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, w, y);
    }
    colour(cr, pal::deepLapis, 0.5);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void floorStrip(Canvas& c) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    verticalGradient(cr, 0, 0, w, h, pal::deepLapis, pal::night);
    cairo_rectangle(cr, 0, 0, w, 0.08 * h);
    colour(cr, pal::ivory);
    cairo_fill(cr);
    double tile = w / 24;
    // The tiles are square as long as w / 24 does not exceed 0.6 h; on a flatter picture they
    // become lower than wide. The 2 pixels keep them clear of the ivory edge.
    tileBand(cr, 0, 0.08 * h + 2, w, std::min(tile, 0.6 * h), 24);
    cairo_rectangle(cr, 0, 0, w, 4);
    colour(cr, pal::gold);
    cairo_fill(cr);
}

// Draws into the top-left s by hVisible area, so a caller can leave rows below it unpainted. The
// border is 0.07 s and the bevel as wide again, so hVisible must exceed 0.28 s for any face to
// remain inside.
void boxFace(cairo_t* cr, double s, double hVisible, Rgb face, Rgb border, Rgb star) {
    cairo_rectangle(cr, 0, 0, s, hVisible);
    colour(cr, border);
    cairo_fill(cr);
    double b = 0.07 * s;
    cairo_rectangle(cr, b, b, s - 2 * b, hVisible - 2 * b);
    colour(cr, face);
    cairo_fill(cr);
    // Bevel: light on the top and left, shade on the bottom and right.
    polyPath(cr, {{b, b}, {s - b, b}, {s - 2 * b, 2 * b}, {2 * b, 2 * b}, {2 * b, hVisible - 2 * b}, {b, hVisible - b}});
    colour(cr, pal::white, 0.3);
    cairo_fill(cr);
    polyPath(cr, {{s - b, b}, {s - b, hVisible - b}, {b, hVisible - b}, {2 * b, hVisible - 2 * b}, {s - 2 * b, hVisible - 2 * b}, {s - 2 * b, 2 * b}});
    colour(cr, pal::ink, 0.15);
    cairo_fill(cr);
    double r = 0.3 * s;
    starPath(cr, s / 2, hVisible / 2, 8, r, starNotch(8, 3, r) * 1.2, 22.5);
    fillAndLine(cr, star, 1, pal::ink, 3);
    // The hole is filled with the face colour, so it looks pierced through the star.
    circlePath(cr, s / 2, hVisible / 2, 0.08 * s);
    fillAndLine(cr, face, 1, pal::ink, 3);
}

// Leaves the lowest sixteenth of the picture unpainted: of 256 rows the box takes 240 and 16 stay
// as they were.
void staticBox(Canvas& c) { boxFace(c.cr(), c.width(), c.height() * (1 - 0.0625), pal::ivory, pal::deepLapis, pal::lapis); }

void tumblingBox(Canvas& c) {
    boxFace(c.cr(), c.width(), c.height(), pal::terracotta, pal::ivory, pal::gold);
    // Covers exactly the top border, whose width in boxFace is also 0.07 of the box. This one gold
    // side shows which way the box has turned, so the two factors belong together.
    cairo_rectangle(c.cr(), 0, 0, c.width(), 0.07 * c.width());
    colour(c.cr(), pal::gold);
    cairo_fill(c.cr());
}

void stoneBlock(Canvas& c) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    // The upper half holds the ivory face and tiles, the lower half the dark gradient.
    cairo_rectangle(cr, 0, 0, w, h / 2);
    colour(cr, pal::ivory);
    cairo_fill(cr);
    tileBand(cr, 0, 0.12 * h, w, 0.25 * h, 8);
    verticalGradient(cr, 0, h / 2, w, h / 2, scaled(pal::deepLapis, 0.8), pal::ink);
    cairo_rectangle(cr, 0, 0, w, 0.03 * h);
    colour(cr, pal::gold);
    cairo_fill(cr);
    // At x = 1.5 with width 3 the line fills the first three columns. Drawing it on the left alone
    // gives one joint, not two, where copies stand side by side.
    cairo_move_to(cr, 1.5, 0);
    cairo_line_to(cr, 1.5, h / 2);
    colour(cr, pal::ink);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void domino(Canvas& c) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    roundedRect(cr, 0, 0, w, h, 0.1 * w);
    colour(cr, pal::ivory);
    cairo_fill(cr);
    cairo_move_to(cr, 0.2 * w, h / 2);
    cairo_line_to(cr, 0.8 * w, h / 2);
    colour(cr, pal::deepLapis);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Positions are fractions of width and height, two pips above the dividing line and three
    // below. The radius uses the width alone, so the pips stay round.
    const double pips[][2] = {{0.5, 0.15}, {0.5, 0.35}, {0.5, 0.6}, {0.5, 0.75}, {0.5, 0.9}};
    for (auto& p : pips) {
        circlePath(cr, p[0] * w, p[1] * h, 0.14 * w);
        colour(cr, pal::lapis);
        cairo_fill(cr);
    }
}

void rod(Canvas& c) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    // The inset of 1 keeps the 2-pixel outline inside the picture, and the radius is half the
    // inset width, which makes the ends half circles.
    roundedRect(cr, 1, 1, w - 2, h - 2, w / 2 - 1);
    fillAndLine(cr, rgb8(240, 240, 240), 1, rgb8(110, 110, 110), 2);
    for (double v : {0.125, 0.875}) {
        circlePath(cr, w / 2, v * h, 0.28 * w);
        colour(cr, rgb8(70, 70, 80));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        circlePath(cr, w / 2, v * h, 0.12 * w);
        colour(cr, pal::white);
        cairo_fill(cr);
    }
}

void instructions(Canvas& c, Face face, const std::vector<std::string>& lines) {
    TextStyle s;
    s.face = face;
    s.capHeight = 0.09 * c.height();
    s.colour = pal::ink;
    s.maxWidth = 0.96 * c.width();
    double pitch = 1.35 * s.capHeight / 0.7;
    // Centres the whole block on the middle of the picture. With three lines the pitch is about
    // 0.174 h, so they sit near 0.326, 0.5 and 0.674 h.
    double y0 = c.height() / 2.0 - pitch * (lines.size() - 1) / 2;
    for (size_t i = 0; i < lines.size(); ++i) drawText(c.cr(), lines[i], c.width() / 2.0, y0 + pitch * i, s);
}

// ---- chapter 2 ----

void turningRosette(Canvas& c) {
    cairo_t* cr = c.cr();
    // Everything is measured from r: the rosette fills the disc out to 0.62 r, the ring of 24 runs
    // from there to 0.95 r, and the rim takes the rest.
    double s = c.width(), m = s / 2, r = 0.364 * s, inner = 0.62 * r;
    circlePath(cr, m, m, r);
    colour(cr, pal::lapis);
    cairo_fill(cr);
    RingStyle ring;
    ring.ground = pal::lapis;
    ring.cell = pal::turquoise;
    ring.band = pal::ivory;
    ring.edge = pal::gold;
    ring.bandWidth = 7;
    starRing(cr, m, m, 24, inner, 0.95 * r, ring, 0);
    RosetteStyle rs;
    rs.ground = pal::deepLapis;
    rs.petal = pal::turquoise;
    rs.star = pal::ivory;
    rs.line = pal::gold;
    rs.lineWidth = 4;
    rosette(cr, m, m, 12, inner, rs, 0);
    // One petal gilded, the same kite the rosette drew, so the turning is seen.
    polyPath(cr, {polar(m, m, 0.5 * inner, 0), polar(m, m, 0.74 * inner, -15), polar(m, m, 0.95 * inner, 0),
                  polar(m, m, 0.74 * inner, 15)});
    fillAndLine(cr, pal::gold, 1, pal::ink, 4);
    // A stroke of 0.05 r centred on 0.975 r covers 0.95 r to r exactly. The gold line at r - 2 is
    // 4 wide, so it too ends at r.
    circlePath(cr, m, m, 0.975 * r);
    colour(cr, pal::ivory);
    cairo_set_line_width(cr, 0.05 * r);
    cairo_stroke(cr);
    circlePath(cr, m, m, r - 2);
    colour(cr, pal::gold);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

void domeFromAbove(Canvas& c) {
    cairo_t* cr = c.cr();
    double s = c.width(), m = s / 2, r = 0.44 * s;
    for (int k = 0; k < 16; ++k) {
        cairo_move_to(cr, m, m);
        // cairo measures angles from the right and polar from the top, so 90 is subtracted here to
        // bring the sectors into line with the lozenges and ribs placed by polar.
        cairo_arc(cr, m, m, r * 0.9, rad(22.5 * k - 90), rad(22.5 * (k + 1) - 90));
        cairo_close_path(cr);
        colour(cr, k % 2 ? pal::turquoise : pal::lapis);
        cairo_fill(cr);
        // Tiles along the sector: small lozenges at growing radii.
        for (int t = 1; t <= 4; ++t) {
            // The lozenges sit at 0.37, 0.54, 0.71 and 0.88 r in the middle of the sector. The
            // outermost reach past the sector's end at 0.9 r, and the ivory rim drawn later covers
            // that part.
            Pt p = polar(m, m, r * (0.2 + 0.17 * t), 22.5 * k + 11.25);
            polygonPath(cr, p.x, p.y, 4, 0.025 * s * (0.6 + 0.15 * t), 22.5 * k + 11.25);
            colour(cr, k % 2 ? pal::deepLapis : pal::paleTurquoise);
            cairo_fill(cr);
        }
    }
    // A shading clear at the centre and darkest at the edge makes the flat disc look domed. It
    // goes over the tiles but under the ribs, which keep their full colour.
    cairo_pattern_t* g = cairo_pattern_create_radial(m, m, 0.1 * r, m, m, 0.9 * r);
    cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(g, 1, pal::ink.r, pal::ink.g, pal::ink.b, 0.45);
    cairo_set_source(cr, g);
    circlePath(cr, m, m, 0.9 * r);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    for (int k = 0; k < 16; ++k) {
        Pt p = polar(m, m, 0.9 * r, 22.5 * k);
        cairo_move_to(cr, m, m);
        cairo_line_to(cr, p.x, p.y);
        // One gold rib four times as wide as the others breaks the symmetry, so the angle of the
        // dome can be seen.
        colour(cr, k == 0 ? pal::gold : pal::ink);
        cairo_set_line_width(cr, k == 0 ? 12 : 3);
        cairo_stroke(cr);
    }
    circlePath(cr, m, m, 0.95 * r);
    colour(cr, pal::ivory);
    cairo_set_line_width(cr, 0.1 * r);
    cairo_stroke(cr);
    circlePath(cr, m, m, r - 2);
    colour(cr, pal::gold);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The star comes last to cover the centre, where the sixteen ribs run together.
    double sr = 0.16 * r;
    starPath(cr, m, m, 8, sr, starNotch(8, 3, sr) * 1.2, 0);
    fillAndLine(cr, pal::gold, 1, pal::ink, 3);
}

// Writes pixels one by one instead of using paths, since the alpha depends on the distance to a
// rounded square's edge. The half size comes from the width and serves both axes, so the picture
// must be square.
void softSquare(Canvas& c) {
    double s = c.width(), half = s / 2, corner = 0.22 * s;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            // Measured from the pixel's centre to the square on which the rounded corners are
            // centred; negative values lie within it.
            double px = std::fabs(x + 0.5 - half) - (half - corner), py = std::fabs(y + 0.5 - half) - (half - corner);
            // Signed distance to the outline, negative inside. The hypot handles the corners and
            // the min term the interior. With s = 100, the pixel at x = 0 and half height gives
            // 21.5 - 22 = -0.5, and one at the middle gives -27.5 - 22 = -49.5.
            double outside = std::hypot(std::max(px, 0.0), std::max(py, 0.0)) + std::min(std::max(px, py), 0.0) - corner;
            double t = std::clamp(-outside / half, 0.0, 1.0);
            // Smoothstep takes t to alpha with no slope at either end: 0 at the edge, 0.5 at t =
            // 0.5 and 1 in the middle.
            c.put(x, y, pal::white, t * t * (3 - 2 * t));
        }
    // Called once, after the last pixel is written and before the picture is used.
    c.dirty();
}

void inlaidBar(Canvas& c) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height(), r = h / 2;
    roundedRect(cr, 1.5, 1.5, w - 3, h - 3, r - 1.5);
    fillAndLine(cr, pal::deepLapis, 1, pal::ink, 3);
    for (int side = 0; side < 2; ++side) {
        double cx = side ? w - r : r;
        cairo_new_path(cr);
        // cairo_arc runs towards growing angles, so the left cap goes from 90 to 270 degrees and
        // the right one from -90 to 90. Closing the path adds the straight inner side.
        cairo_arc(cr, cx, h / 2, r - 5, side ? -pi / 2 : pi / 2, side ? pi / 2 : 1.5 * pi);
        cairo_close_path(cr);
        fillAndLine(cr, pal::gold, 1, pal::ink, 2);
    }
    // The strip begins and ends 8 pixels from the caps' straight sides, so w must exceed h + 16 to
    // leave it any length. Its corner radius is half its height, which rounds the ends fully.
    roundedRect(cr, r + 8, 0.38 * h, w - 2 * r - 16, 0.24 * h, 0.12 * h);
    fillAndLine(cr, pal::ivory, 1, pal::ink, 2);
}

void glazedTile(Canvas& c) {
    cairo_t* cr = c.cr();
    double s = c.width(), m = s / 2, b = 0.08 * s;
    // Painting everything gold first makes the border: the turquoise square leaves 0.08 s of it
    // uncovered on each side.
    colour(cr, pal::gold);
    cairo_paint(cr);
    cairo_rectangle(cr, b, b, s - 2 * b, s - 2 * b);
    colour(cr, pal::turquoise);
    cairo_fill(cr);
    starPath(cr, m, m, 4, 0.36 * s, 0.12 * s, 0);
    fillAndLine(cr, pal::ivory, 1, pal::ink, 2);
    cairo_rectangle(cr, 1, 1, s - 2, s - 2);
    colour(cr, pal::ink);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void clayTile(Canvas& c) {
    cairo_t* cr = c.cr();
    double s = c.width(), b = 0.1 * s;
    colour(cr, pal::ivory);
    cairo_paint(cr);
    cairo_rectangle(cr, b, b, s - 2 * b, s - 2 * b);
    colour(cr, pal::terracotta);
    cairo_fill(cr);
    cairo_rectangle(cr, 0.38 * s, 0.38 * s, 0.24 * s, 0.24 * s);
    colour(cr, pal::deepLapis);
    cairo_fill(cr);
}

// ---- chapter 3 ----

void lightTile(Canvas& c) {
    // Painted in greys alone; the darker ground stays visible as a border of 0.06 s round the
    // light face.
    cairo_t* cr = c.cr();
    double s = c.width(), b = 0.06 * s;
    colour(cr, rgb8(170, 170, 170));
    cairo_paint(cr);
    cairo_rectangle(cr, b, b, s - 2 * b, s - 2 * b);
    colour(cr, rgb8(245, 245, 245));
    cairo_fill(cr);
    starPath(cr, s / 2, s / 2, 8, 0.34 * s, starNotch(8, 3, 0.34 * s) * 1.2, 22.5);
    colour(cr, rgb8(150, 150, 150));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

void slowMotion(Canvas& c) {
    TextStyle s;
    s.face = Face::Roman;
    s.capHeight = 0.2 * c.height();
    s.maxWidth = 0.96 * c.width();
    drawText(c.cr(), "Hold the right mouse button or Ctrl", c.width() / 2.0, 0.3 * c.height(), s);
    drawText(c.cr(), "to slow the mechanism down", c.width() / 2.0, 0.72 * c.height(), s);
}

// ---- credits ----

// Cap height of the credits' body text, in window heights: lines of about 0.03 H.
constexpr double creditCap = 0.0163;

// The size scales both the letters and the height of the line's slot, so a heading of size 2 takes
// twice the room of a body line.
struct CreditLine {
    std::string text;
    bool heading;
    double size;  // relative to the body size
};

void starRule(cairo_t* cr, double cx, double y, double halfWidth, double r) {
    cairo_move_to(cr, cx - halfWidth, y);
    // The rule breaks off 1.6 r from the centre on both sides, which leaves clear space around the
    // star.
    cairo_line_to(cr, cx - 1.6 * r, y);
    cairo_move_to(cr, cx + 1.6 * r, y);
    cairo_line_to(cr, cx + halfWidth, y);
    colour(cr, pal::gold);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    starPath(cr, cx, y, 8, r, starNotch(8, 3, r) * 1.2, 0);
    fillAndLine(cr, pal::gold, 1, pal::night, 2);
}

// Blocks of lines spread evenly between two heights.
void creditBlocks(Canvas& c, const std::vector<std::vector<CreditLine>>& blocks, double top, double bottom, double cap) {
    double pitch = cap * 1.9;
    double total = 0;
    for (auto& b : blocks)
        for (auto& l : b) total += pitch * l.size;
    // What the text leaves free is shared between the blocks, so the last one ends at bottom. A
    // single block has no gap to share, and the test avoids dividing by zero. If the text is
    // taller than the space, the gap turns negative and the blocks run into each other.
    double gap = blocks.size() > 1 ? (bottom - top - total) / (blocks.size() - 1) : 0;
    double y = top;
    for (auto& b : blocks) {
        for (auto& l : b) {
            TextStyle s;
            s.face = l.heading ? Face::Bold : Face::Roman;
            s.capHeight = cap * l.size;
            s.colour = pal::night;
            s.maxWidth = 0.88 * c.width();
            // drawText receives the middle of the line's slot, then y moves on by the whole slot.
            drawText(c.cr(), l.text, c.width() / 2.0, y + pitch * l.size / 2, s);
            y += pitch * l.size;
        }
        y += gap;
    }
}

void creditsFirst(Canvas& c) {
    // Dividing by the height shown on screen keeps the letters the same size on both credit
    // pictures. Here the cap is about 0.0114 h and the pitch 0.0217 h; the line sizes add up to
    // 13, so the text takes about 0.28 h and each of the five gaps about 0.11 h.
    double h = c.height(), cap = creditCap * h / (10.0 / 7);  // shown 10/7 H tall
    starRule(c.cr(), c.width() / 2.0, 0.03 * h, 0.3 * c.width(), 0.012 * h);
    creditBlocks(c,
                 {{{"Credits", true, 2.0}},
                  {{"Game design and programming", true, 1}, {"The project team", false, 1}},
                  {{"Puzzles and mechanisms", true, 1}, {"The project team", false, 1}},
                  {{"Pictures, patterns and motion tracks", true, 1}, {"Drawn from source with Cairo", false, 1},
                   {"by the project's asset generator", false, 1}},
                  {{"Music and sound effects", true, 1}, {"Synthesised from source", false, 1}, {"and written with libsndfile", false, 1}},
                  {{"Text set with Pango and HarfBuzz", true, 1}}},
                 0.07 * h, 0.9 * h, cap);
}

void creditsSecond(Canvas& c) {
    double h = c.height(), cap = creditCap * h / 2.0;  // shown 2 H tall
    std::vector<CreditLine> software = {{"Software", true, 1}};
    std::istringstream libs(buildInfo().libraries);
    for (std::string line; std::getline(libs, line);)
        if (!line.empty()) software.push_back({line, false, 1});
    // The library block grows with the build while the space stays 0.58 h. The fixed lines add up
    // to 7.85 at a pitch of about 0.0155 h, so up to 29 library lines fit before the gaps turn
    // negative. The closing line and rosette stand below 0.6 h and do not move.
    creditBlocks(c,
                 {{{"Fonts", true, 1.3}},
                  {{"P052 (URW base35)", false, 1}, {"AGPL-3 with font exception", false, 0.85}},
                  {{"Noto Naskh Arabic", false, 1}, {"SIL Open Font License 1.1", false, 0.85}},
                  {{"DejaVu Sans", false, 1}, {"Bitstream Vera licence", false, 0.85}},
                  software},
                 0.02 * h, 0.6 * h, cap);
    TextStyle s;
    s.face = Face::Bold;
    s.capHeight = cap * 1.6;
    s.colour = pal::night;
    s.maxWidth = 0.88 * c.width();
    drawText(c.cr(), "Thank you for playing", c.width() / 2.0, 0.86 * h, s);
    RosetteStyle rs;
    rs.ground = pal::deepLapis;
    rs.petal = pal::paleGold;
    rs.star = pal::gold;
    rs.lineWidth = 2;
    rosette(c.cr(), c.width() / 2.0, 0.94 * h, 8, 0.018 * h, rs, 0);
}

}  // namespace

// Stores one painter per file name and draws nothing yet. Assigning to a name already present
// replaces its painter, so names must stay unique.
void addPlayPictures(Painters& p) {
    p["data/taz3.png"] = [](Canvas& c) { ringTile(c, pal::turquoise, pal::ivory, pal::deepLapis, pal::gold); };
    p["data/taz1.png"] = [](Canvas& c) { ringTile(c, pal::terracotta, pal::ivory, pal::gold, pal::gold); };
    p["data/taz2.png"] = chainTile;
    p["data/tile0.png"] = backdropTile;
    p["data/bg2.png"] = faintLattice;
    p["data/ball2.png"] = glassBall;
    p["data/Kaf.png"] = floorSlab;
    p["data/floor1.png"] = floorStrip;
    p["data/cube01.png"] = staticBox;
    p["data/cube02.png"] = tumblingBox;
    p["data/cube03.png"] = stoneBlock;
    p["data/box01.png"] = domino;
    p["data/box02.png"] = rod;
    // Hints: pixels per window height = picture width / on-screen width in H.
    p["data/q12.png"] = [](Canvas& c) { dashedHint(c, tumblingSquareAnswer(), c.width() / 0.135); };
    // This and the next two hints share an on-screen width of 0.17 H. A picture 340 pixels wide
    // gets 340 / 0.17 = 2000 pixels per window height; if the width on screen changes, this
    // divisor must follow or the curve's scale is off.
    p["data/ans6.png"] = [](Canvas& c) { dashedHint(c, stairAnswer(), c.width() / 0.17); };
    p["data/ans7.png"] = [](Canvas& c) { dashedHint(c, rollingDiscAnswer(), c.width() / 0.17); };
    p["data/ans8.png"] = [](Canvas& c) { dashedHint(c, epicycleAnswer(), c.width() / 0.17); };
    p["data/instructionsEn.png"] = [](Canvas& c) {
        instructions(c, Face::Roman, {"Click the point of a body", "whose path draws the figure", "shown in the box above."});
    };
    p["data/instructionsFa.png"] = [](Canvas& c) {
        instructions(c, Face::Persian,
                     {"روی نقطه\u200Cای از جسم کلیک کنید", "که مسیر حرکتش", "شکل درون کادر بالا را رسم می\u200Cکند."});
    };
    p["data/Dayere.png"] = turningRosette;
    p["data/gonbad.png"] = domeFromAbove;
    p["data/p2.png"] = softSquare;
    p["data/Cube5.png"] = inlaidBar;
    p["data/Cube.png"] = glazedTile;
    p["data/Cube2.png"] = clayTile;
    p["data/tile001.png"] = lightTile;
    p["data/slowmotion.png"] = slowMotion;
    p["data/credits1.png"] = creditsFirst;
    p["data/credits2.png"] = creditsSecond;
}

}  // namespace datagen
