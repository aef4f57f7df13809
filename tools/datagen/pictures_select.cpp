// Level-select screens: the six chapter medallions, their sliding ornament pieces and crests.
#include <algorithm>
#include <cmath>
#include "pictures.h"

namespace datagen {
namespace {

// Paints the level-select artwork: fans, crests, a leaf, a palmette border, a fading strip and,
// through medallion, the chapter medallions. addSelectPictures stores one painter per output path
// and draws nothing itself; the picture appears when the painter is called with a Canvas. The
// drawing functions here work from the canvas size, so shapes keep their proportions. Fill order
// matters, because later shapes hide the ends and edges of earlier ones.
struct Colours {
    Rgb hue, accent, light;
};

// A fan ornament whose visible part lies outside the circle of radius r (in sides) about C:
// a rosette ring about C inside it (seen only while the piece slides) and a fan of palmette
// petals beyond it that fills the picture out to its edges.
void fan(Canvas& c, double cu, double cv, double r, const Colours& col) {
    cairo_t* cr = c.cr();
    const double s = c.width(), cx = cu * s, cy = cv * s, R = r * s;
    auto inside = [&](Pt p) { return p.x >= 0 && p.y >= 0 && p.x <= s && p.y <= s; };
    // Distance from C along an angle to the picture's edge (0 if the ray never enters it).
    auto reach = [&](double a) {
        // Walks outward in steps of s / 200 and keeps the last point inside, so a ray that enters
        // and leaves gives its exit, to within a step. The limit of 3 s covers the farthest centre
        // used: from (-0.74, 1.74) the top right corner is about 2.46 sides away.
        double last = 0;
        for (double d = 0; d < 3 * s; d += s / 200)
            if (inside(polar(cx, cy, d, a))) last = d;
        return last;
    };
    // lo to hi spans the angles that meet the picture, vlo to vhi those that also get beyond the
    // circle. They start inverted so the first hit sets both ends. Only the ends are kept, so each
    // range must be one unbroken run between -180 and 180.
    double lo = 1e9, hi = -1e9, vlo = 1e9, vhi = -1e9;
    for (double a = -180; a <= 180; a += 0.25) {
        double far = reach(a);
        if (far <= 0) continue;
        lo = std::min(lo, a);
        hi = std::max(hi, a);
        // The 1 % margin drops rays that barely clear the circle. Centre (0.02, 0.98) with r =
        // 1.056 leaves about 24 to 66 degrees, and 42 / 9 gives 4 petals.
        if (far > R * 1.01) { vlo = std::min(vlo, a); vhi = std::max(vhi, a); }
    }
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, s, s);
    cairo_clip(cr);
    // Inside the circle: a ring of kites and a strap band, continuing the visible fan.
    int kites = std::max(6, int((hi - lo) / 12));
    for (int i = 0; i < kites; ++i) {
        // Angles sit in the middle of equal slots, so neighbouring kites meet at their side
        // corners. From centre (-0.74, 1.74) the picture spans about 44 degrees, which gives 3
        // slots, raised to the minimum of 6.
        double a = lo + (hi - lo) * (i + 0.5) / kites, half = 0.5 * (hi - lo) / kites;
        polyPath(cr, {polar(cx, cy, 0.55 * R, a), polar(cx, cy, 0.75 * R, a - half), polar(cx, cy, 0.95 * R, a),
                      polar(cx, cy, 0.75 * R, a + half)});
        fillAndLine(cr, i % 2 ? col.hue : col.light, 1, pal::ink, 3);
    }
    for (double k : {0.55, 0.97}) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, k * R, rad(lo - 90), rad(hi - 90));
        strapBand(cr, 0.018 * s, col.accent, pal::ink, 2);
    }
    // Beyond it: petals side by side, each reaching toward the picture's edge.
    int petals = std::max(3, int((vhi - vlo) / 9));
    for (int i = 0; i < petals; ++i) {
        double a = vlo + (vhi - vlo) * (i + 0.5) / petals, half = 0.5 * (vhi - vlo) / petals;
        // The tip stops 0.02 s short of the edge and at most 0.6 s beyond the circle. Where the
        // edge is close, the floor of 1.05 R takes over and keeps tipR - R positive, which the
        // side points, vein and star rely on. With r = 1.056 and the edge at 1.12, 1.10 is raised
        // to about 1.109.
        double tipR = std::max(R * 1.05, std::min(reach(a) - 0.02 * s, R + 0.6 * s));
        double sideR = R + 0.45 * (tipR - R);
        Pt base = polar(cx, cy, 0.97 * R, a), tip = polar(cx, cy, tipR, a);
        Pt l = polar(cx, cy, sideR, a - 0.98 * half), rr = polar(cx, cy, sideR, a + 0.98 * half);
        cairo_move_to(cr, base.x, base.y);
        // Both control points are the same side point, giving it three quarters of the weight at
        // mid-curve, which rounds the petal's flank.
        cairo_curve_to(cr, l.x, l.y, l.x, l.y, tip.x, tip.y);
        cairo_curve_to(cr, rr.x, rr.y, rr.x, rr.y, base.x, base.y);
        cairo_close_path(cr);
        fillAndLine(cr, i % 2 ? col.hue : col.light, 1, pal::ink, 3);
        Pt v0 = polar(cx, cy, R + 0.05 * (tipR - R), a), v1 = polar(cx, cy, R + 0.8 * (tipR - R), a);
        cairo_move_to(cr, v0.x, v0.y);
        cairo_line_to(cr, v1.x, v1.y);
        colour(cr, col.accent);
        cairo_set_line_width(cr, std::max(3.0, 0.01 * s));
        cairo_stroke(cr);
        Pt star = polar(cx, cy, sideR, a);
        double sr = std::max(4.0, std::min(0.4 * (tipR - R), 0.45 * rad(half) * sideR));
        starPath(cr, star.x, star.y, 8, sr, starNotch(8, 3, sr) * 1.2, a);
        fillAndLine(cr, col.accent, 1, pal::ink, 2);
    }
    cairo_restore(cr);
}

// A pointed crest rising from the bottom edge: one leaf, or three lobes.
void crest(Canvas& c, int lobes, Rgb body, Rgb inner) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height(), m = w / 2, lw = 3;
    // Lays down a closed leaf path and leaves the filling to the caller. A tipX different from bx
    // makes the leaf lean; the foot stays lw above the bottom edge to leave room for the outline.
    auto leaf = [&](double bx, double tipX, double tipY, double half) {
        cairo_move_to(cr, bx - half, h - lw);
        cairo_curve_to(cr, bx - 1.4 * half, 0.55 * h, tipX - 0.3 * half, 0.4 * h, tipX, tipY);
        cairo_curve_to(cr, tipX + 0.3 * half, 0.4 * h, bx + 1.4 * half, 0.55 * h, bx + half, h - lw);
        cairo_close_path(cr);
    };
    // Values other than 3 give the single leaf. The side lobes come first so the middle leaf
    // covers their inner edges.
    if (lobes == 3) {
        leaf(m - 0.2 * w, m - 0.36 * w, 0.38 * h, 0.14 * w);
        fillAndLine(cr, body, 1, pal::ink, lw);
        leaf(m + 0.2 * w, m + 0.36 * w, 0.38 * h, 0.14 * w);
        fillAndLine(cr, body, 1, pal::ink, lw);
    }
    leaf(m, m, lw, 0.22 * w);
    fillAndLine(cr, body, 1, pal::ink, lw);
    leaf(m, m, 0.3 * h, 0.09 * w);
    colour(cr, inner);
    cairo_fill(cr);
}

// The chapter-2 piece: a pointed leaf crest, tip at the top centre, stem down the middle.
void leafCrest(Canvas& c) {
    cairo_t* cr = c.cr();
    double s = c.width(), m = s / 2;
    cairo_move_to(cr, m, 0.97 * s);
    cairo_line_to(cr, m, 0.3 * s);
    strapBand(cr, 0.05 * s, pal::ivory, pal::ink, 2);
    // Runs clockwise from the tip. The left half repeats the right half's offsets from m in
    // reverse with the sign changed, so a change on one side needs its mirror.
    cairo_move_to(cr, m, 0.02 * s);
    cairo_curve_to(cr, m + 0.3 * s, 0.15 * s, m + 0.46 * s, 0.25 * s, m + 0.48 * s, 0.33 * s);
    cairo_curve_to(cr, m + 0.3 * s, 0.3 * s, m + 0.1 * s, 0.34 * s, m, 0.45 * s);
    cairo_curve_to(cr, m - 0.1 * s, 0.34 * s, m - 0.3 * s, 0.3 * s, m - 0.48 * s, 0.33 * s);
    cairo_curve_to(cr, m - 0.46 * s, 0.25 * s, m - 0.3 * s, 0.15 * s, m, 0.02 * s);
    cairo_close_path(cr);
    fillAndLine(cr, pal::lavender, 1, pal::ink, 3);
    cairo_move_to(cr, m, 0.08 * s);
    cairo_curve_to(cr, m + 0.16 * s, 0.17 * s, m + 0.26 * s, 0.23 * s, m + 0.3 * s, 0.28 * s);
    cairo_curve_to(cr, m + 0.15 * s, 0.27 * s, m + 0.05 * s, 0.3 * s, m, 0.36 * s);
    cairo_curve_to(cr, m - 0.05 * s, 0.3 * s, m - 0.15 * s, 0.27 * s, m - 0.3 * s, 0.28 * s);
    cairo_curve_to(cr, m - 0.26 * s, 0.23 * s, m - 0.16 * s, 0.17 * s, m, 0.08 * s);
    cairo_close_path(cr);
    fillAndLine(cr, pal::lapis, 1, pal::ivory, 3);
    for (double v : {0.55, 0.72, 0.88}) {
        for (int side = -1; side <= 1; side += 2) {
            cairo_move_to(cr, m, v * s);
            cairo_curve_to(cr, m + side * 0.12 * s, (v - 0.06) * s, m + side * 0.2 * s, (v - 0.02) * s, m + side * 0.22 * s, (v + 0.04) * s);
            strapBand(cr, 0.025 * s, pal::lavender, pal::ink, 2);
        }
    }
}

// The chapter-6 piece: a palmette border along the right edge with interlace running inward.
void palmetteBorder(Canvas& c, const Colours& col) {
    cairo_t* cr = c.cr();
    double s = c.width();
    const int count = 5;
    for (int i = 0; i < count; ++i) {
        double cy = (i + 0.5) * s / count, half = 0.5 * s / count;
        // Interlace: arcs from the palmette's foot back toward the left.
        for (int side = -1; side <= 1; side += 2) {
            cairo_move_to(cr, 0.86 * s, cy);
            // Control points at full half height lift the curve to three quarters of it, 0.075 s,
            // so arcs of neighbouring rows stay apart. The start at 0.86 s disappears under the
            // palmette painted next.
            cairo_curve_to(cr, 0.7 * s, cy + side * half, 0.55 * s, cy + side * half, 0.4 * s, cy);
            strapBand(cr, 0.018 * s, col.light, pal::ink, 2);
        }
        cairo_move_to(cr, 0.995 * s, cy);
        cairo_curve_to(cr, 0.96 * s, cy - 0.9 * half, 0.86 * s, cy - 0.8 * half, 0.8 * s, cy - 0.15 * half);
        cairo_curve_to(cr, 0.84 * s, cy, 0.84 * s, cy, 0.8 * s, cy + 0.15 * half);
        cairo_curve_to(cr, 0.86 * s, cy + 0.8 * half, 0.96 * s, cy + 0.9 * half, 0.995 * s, cy);
        cairo_close_path(cr);
        fillAndLine(cr, col.hue, 1, pal::ink, 3);
        cairo_move_to(cr, 0.99 * s, cy);
        cairo_line_to(cr, 0.84 * s, cy);
        colour(cr, col.accent);
        cairo_set_line_width(cr, 0.012 * s);
        cairo_stroke(cr);
        double sr = 0.03 * s;
        starPath(cr, 0.93 * s, cy, 8, sr, starNotch(8, 3, sr) * 1.2, 0);
        fillAndLine(cr, col.accent, 1, pal::ink, 2);
    }
    // Painted last to cover the points where the arcs meet at 0.4 s.
    cairo_move_to(cr, 0.4 * s, 0.02 * s);
    cairo_line_to(cr, 0.4 * s, 0.98 * s);
    strapBand(cr, 0.018 * s, col.accent, pal::ink, 2);
}

// The alpha falls along a smoothstep curve that is flat at both ends. Sampling at row centres
// never gives exactly 1, so the first row is set by hand: 4 rows would give 0.96, 0.68, 0.32 and
// 0.04, and the first becomes 1.
void fadingRay(Canvas& c) {
    for (int y = 0; y < c.height(); ++y) {
        double t = (y + 0.5) / c.height(), a = 1 - t * t * (3 - 2 * t);
        if (y == 0) a = 1;
        for (int x = 0; x < c.width(); ++x) c.put(x, y, pal::white, a);
    }
    c.dirty();
}

}  // namespace

void addSelectPictures(Painters& p) {
    const struct { const char* file; int folds; Rgb hue, accent, light; double calm; double richness; } medallions[] = {
        {"data/LevelSelect001.png", 8, pal::olive, pal::gold, pal::ivory, 0.24, 1},
        {"data/LevelSelect002.png", 10, pal::lavender, pal::lapis, pal::ivory, 0.26, 1},
        {"data/LevelSelect004.png", 14, pal::orchid, pal::roseClay, pal::ivory, 0.29, 1},
        {"data/LevelSelect006.png", 16, pal::steelBlue, pal::turquoise, pal::ivory, 0.24, 1},
        {"data/LevelSelect003.png", 12, pal::ochre, pal::terracotta, pal::ivory, 0.27, 1},
        {"data/LevelSelect005.png", 14, pal::mauve, pal::gold, mix(pal::ivory, pal::mauve, 0.15), 0.17, 2},
    };
    for (auto& m : medallions) {
        MedallionStyle s;
        s.folds = m.folds;
        s.hue = m.hue;
        s.accent = m.accent;
        s.light = m.light;
        s.calm = m.calm;
        s.richness = m.richness;
        s.line = m.richness > 1 ? rgb8(70, 30, 60) : pal::deepLapis;
        // The style is captured by value because s is gone by the time the painter runs.
        p[m.file] = [s](Canvas& c) { medallion(c, s); };
    }
    // The two coordinates of each fan centre add up to 1, which puts it on the diagonal from
    // bottom left to top right and makes the fan symmetric about it. Here the far corner is 1.386
    // sides from C, so 0.33 of the diagonal lies beyond the circle.
    p["data/tarh01.png"] = [](Canvas& c) { fan(c, 0.02, 0.98, 1.056, {pal::olive, pal::gold, pal::ivory}); };
    p["data/tarh02.png"] = leafCrest;
    p["data/tarh03.png"] = [](Canvas& c) { fan(c, -0.07, 1.07, 1.04, {pal::orchid, pal::gold, pal::ivory}); };
    p["data/tarh04.png"] = [](Canvas& c) { fan(c, 0.01, 0.99, 1.056, {pal::steelBlue, pal::turquoise, pal::ivory}); };
    p["data/tarh05.png"] = [](Canvas& c) { fan(c, -0.74, 1.74, 1.57, {pal::ochre, pal::terracotta, pal::ivory}); };
    p["data/tarh06.png"] = [](Canvas& c) { palmetteBorder(c, {pal::mauve, pal::gold, mix(pal::ivory, pal::mauve, 0.2)}); };
    p["data/tarh5.png"] = [](Canvas& c) { crest(c, 3, pal::gold, pal::paleGold); };
    p["data/tarh1.png"] = [](Canvas& c) { crest(c, 1, pal::lapis, pal::ivory); };
    p["data/line1.png"] = fadingRay;
}

}  // namespace datagen
