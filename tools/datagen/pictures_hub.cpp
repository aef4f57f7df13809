// The hub: the mosque facade whose parts stand for the chapters, its sky, door and reflection.
// Geometry is in the facade's own units (a across from the axis, b down), as the hub code uses.
#include <algorithm>
#include <cmath>
#include "pictures.h"

namespace datagen {
namespace {

// Paints the pictures of a domed facade and its pieces, and traces the same facade as bare
// outlines for callers outside. Masses, arch, minarets, part boxes and door size are constants,
// and each whole-facade drawing sends the ones it needs through a FacadeMap into its own pixels,
// so a changed block moves in the stone picture, the reflection and the outlines together. The
// part and door pictures work instead in fractions of their own width and height. addHubPictures
// only stores painters under file names; drawing happens when a painter is called with a canvas.
constexpr double groundLine = 0.634;
// No bottom is stored, because stone runs each block down to groundLine. Since b grows downward, a
// smaller top means a taller block.
struct Block {
    double a0, a1, top;  // a0 < a1 <= 0: the left half; the right half mirrors it
};
// Both end at a = 0, so their mirrored halves meet on the axis without a gap.
constexpr Block centreBlock{-0.3144, 0, 0.059}, portalBlock{-0.2356, 0, 0.097};
// Neighbouring blocks share an edge value, -0.3144 and -0.5319. Change both copies together, or a
// slit or an overlap appears between the masses.
constexpr Block innerWing{-0.5319, -0.3144, 0.1104}, outerWing{-0.7465, -0.5319, 0.3153};
// The apex is the smaller number because b grows downward: the arch rises from 0.3206 to 0.1089.
constexpr double archSpring = 0.3206, archApex = 0.1089, archHalf = 0.234;
constexpr double minaret0 = -0.441, minaret1 = -0.355, minaretBase = 0.109, capFrom = -0.57, minaretTip = -0.605;

// The parts: screen centre (from W/2) and size in H, the chapter each stands for, upper or lower.
struct Part {
    double x, y, w, h;
    int chapter;
    bool upper;
};
// The index gives the picture number, not the chapter: entry 0 is chapter 5 and becomes picture 1.
// Reordering the rows therefore changes which file holds which chapter.
constexpr Part partBoxes[6] = {{0.455, 0.816, 0.155, 0.229, 5, false}, {0.301, 0.819, 0.155, 0.225, 4, false},
                            {0.302, 0.631, 0.156, 0.148, 6, true},  {-0.304, 0.819, 0.154, 0.225, 2, false},
                            {-0.459, 0.817, 0.154, 0.229, 1, false}, {-0.304, 0.631, 0.156, 0.150, 3, true}};
// Indexed directly by chapter, 1 to 6. Slot 0 is a filler, as no part carries chapter 0.
constexpr int emblemFolds[7] = {0, 8, 10, 14, 16, 12, 14};
constexpr double doorW = 0.265, doorH = 0.333, doorY = 0.765;

// Part geometry in its own picture (u, v from 0 to 1).
struct NicheShape {
    // The initialisers in niche are positional, so a field added or moved here must be added or
    // moved in both of its rows. Within each row v0 < apex < spring < v1 and gApex < gSpring <
    // sill hold, because v grows downward.
    double u0, u1, v0, v1, spring, apex;      // frame and its arch
    double g0, g1, gSpring, gApex, sill;      // window glass
};
NicheShape niche(bool upper) {
    // An upper bay has no emblem panel, so its glass reaches down to 0.90. In a lower bay the sill
    // stops at 0.80, clear of the panel that partPicture draws from 0.83 to 0.97.
    if (upper) return {0.16, 0.84, 0.23, 0.98, 0.77, 0.33, 0.22, 0.78, 0.72, 0.36, 0.90};
    return {0.14, 0.86, 0.12, 1.0, 0.49, 0.18, 0.22, 0.78, 0.42, 0.21, 0.80};
}

// Axis-aligned box in mapped pixels, whatever the map's signs.
void mappedRect(cairo_t* cr, const FacadeMap& map, double a0, double b0, double a1, double b1) {
    // Two opposite corners are enough only while x depends on a alone and y on b alone; a map that
    // rotates or shears would give a wrong box. The min and fabs matter because facade's map
    // reverses a and reflection's map reverses b.
    Pt p = map(a0, b0), q = map(a1, b1);
    cairo_rectangle(cr, std::min(p.x, q.x), std::min(p.y, q.y), std::fabs(q.x - p.x), std::fabs(q.y - p.y));
}

void mappedArch(cairo_t* cr, const FacadeMap& map, double aHalf, double bSpring, double bApex, double bFoot) {
    // Only the y of the apex and foot is used, and both spring points share l.y, so this too needs
    // a map that keeps the axes apart.
    Pt l = map(-aHalf, bSpring), r = map(aHalf, bSpring), apex = map(0, bApex), foot = map(0, bFoot);
    archWindowPath(cr, std::min(l.x, r.x), std::max(l.x, r.x), l.y, apex.y, foot.y);
}

// Both halves of a left-half block.
template <typename F>
void bothSides(F f) {
    // Factor 1 keeps the stored negative a and -1 mirrors it across the axis. Callers multiply a
    // by it and leave b alone.
    f(1.0);
    f(-1.0);
}

// Adds the shaft, two balconies and the pointed cap to the current path without painting, so
// facade can fill and stroke the shape while facadeLines only collects its outline.
void minaretPath(cairo_t* cr, const FacadeMap& map, double side) {
    auto m = [&](double a, double b) { return map(side * a, b); };
    Pt a = m(minaret0, minaretBase), b = m(minaret1, capFrom);
    cairo_rectangle(cr, std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
    for (double bal : {-0.40, -0.50}) {
        // Each balcony stands out 0.014 beyond the shaft on both sides and is 0.02 high, centred
        // on bal.
        Pt p = m(minaret0 - 0.014, bal - 0.01), q = m(minaret1 + 0.014, bal + 0.01);
        cairo_rectangle(cr, std::min(p.x, q.x), std::min(p.y, q.y), std::fabs(q.x - p.x), std::fabs(q.y - p.y));
    }
    // The cap starts at the shaft's upper edge, capFrom, and its tip lies over the middle of the
    // shaft, at a = -0.398 for the left one.
    Pt c0 = m(minaret0, capFrom), c1 = m(minaret1, capFrom), tip = m(0.5 * (minaret0 + minaret1), minaretTip);
    polyPath(cr, {c0, tip, c1});
}

void stone(cairo_t* cr, const FacadeMap& map, const Block& blk) {
    // Both halves go into one path, so the caller's single fill covers them together and a
    // translucent colour is laid down once.
    bothSides([&](double s) { mappedRect(cr, map, s * blk.a0, blk.top, s * blk.a1, groundLine); });
}

void frieze(cairo_t* cr, const FacadeMap& map, const Block& blk, double depth) {
    bothSides([&](double s) {
        Pt p = map(s * blk.a0, blk.top), q = map(s * blk.a1, blk.top + depth);
        double x0 = std::min(p.x, q.x), y0 = std::min(p.y, q.y), w = std::fabs(q.x - p.x), h = std::fabs(q.y - p.y);
        FieldStyle f;
        f.star = pal::lapis;
        f.cross = pal::turquoise;
        // The floor of 3 pixels decides for the wings: at 800 pixels per unit a depth of 0.03 is
        // 24 pixels and gives 2.88, while the centre's 0.035 is 28 pixels and gives 3.36.
        f.bandWidth = std::max(3.0, 0.12 * h);
        f.edgeWidth = 0;
        // The pattern is anchored at the left end and middle height of the strip, so it follows
        // the frieze when the block moves.
        starCrossField(cr, x0, y0, w, h, h, f, x0, y0 + h / 2);
        cairo_rectangle(cr, x0, y0, w, h);
        colour(cr, pal::gold);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    });
}

// Turns window heights into facade units: 1.4 units make one window height, and the window's top
// is b = -0.67. A part at y = 0.816 gets b = 0.816 * 1.4 - 0.67 = 0.4724. Sizes need the factor
// 1.4 alone, without the offset.
Pt partCentre(const Part& p) { return {p.x * 1.4, p.y * 1.4 - 0.67}; }

// Paints from back to front: ground, stone, bay panels, friezes, portal, minarets. Later steps
// cover the edges of earlier ones, so the order matters.
void facade(Canvas& c) {
    cairo_t* cr = c.cr();
    // 800 pixels per unit, with a reversed so that positive a lies left of the middle. The offset
    // 0.67 puts b = -0.67 on row 0, and the ground line falls at 800 * 1.304, about row 1043.
    const FacadeMap map = [&](double a, double b) { return Pt{c.width() / 2.0 - 800 * a, 800 * (0.67 + b)}; };
    const double line = 3;
    // Below the ground line: dark, covered by the reflection.
    mappedRect(cr, map, -1.3, groundLine, 1.3, 0.8);
    colour(cr, pal::night);
    cairo_fill(cr);
    // Stone masses, top-lit with pale gold.
    for (const Block& b : {outerWing, innerWing, centreBlock}) {
        stone(cr, map, b);
        // The gradient runs over this block's own height, so low and high blocks both go from full
        // ivory to the darker gold.
        Pt top = map(0, b.top), bottom = map(0, groundLine);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, top.y, 0, bottom.y);
        cairo_pattern_add_color_stop_rgb(g, 0, pal::ivory.r, pal::ivory.g, pal::ivory.b);
        cairo_pattern_add_color_stop_rgb(g, 1, pal::paleGold.r * 0.9, pal::paleGold.g * 0.9, pal::paleGold.b * 0.9);
        cairo_set_source(cr, g);
        // The path is kept because the outline below strokes the same two rectangles.
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        colour(cr, pal::deepLapis);
        cairo_set_line_width(cr, line);
        cairo_stroke(cr);
    }
    // Tile panels behind every bay (the part pictures cover the niches).
    for (const Part& p : partBoxes) {
        Pt ctr = partCentre(p);
        // Half sizes in facade units: 1.4 converts from window heights and 0.5 halves.
        double ha = p.w * 1.4 * 0.5, hb = p.h * 1.4 * 0.5;
        Pt q0 = map(ctr.x - ha, ctr.y - hb), q1 = map(ctr.x + ha, ctr.y + hb);
        double x0 = std::min(q0.x, q1.x), y0 = std::min(q0.y, q1.y), w = std::fabs(q1.x - q0.x), h = std::fabs(q1.y - q0.y);
        FieldStyle f;
        f.star = pal::lapis;
        f.cross = pal::turquoise;
        f.bandWidth = 4;
        f.edgeWidth = 2;
        starCrossField(cr, x0, y0, w, h, w / 3, f, x0, y0);
        cairo_rectangle(cr, x0, y0, w, h);
        colour(cr, pal::deepLapis);
        cairo_set_line_width(cr, line);
        cairo_stroke(cr);
    }
    // Friezes along the tops.
    frieze(cr, map, centreBlock, 0.035);
    frieze(cr, map, innerWing, 0.03);
    frieze(cr, map, outerWing, 0.03);
    // The portal: a tiled frame round a dark recess with a stepped hood.
    mappedRect(cr, map, portalBlock.a0, portalBlock.top + 0.035, -portalBlock.a0, groundLine);
    // The frame starts 0.035 below the portal's top. The same offset is repeated in the rectangles
    // around it and must change with them.
    Pt pf = map(portalBlock.a0, portalBlock.top + 0.035), pg = map(-portalBlock.a0, groundLine);
    FieldStyle pfStyle;
    pfStyle.star = pal::lapis;
    pfStyle.cross = pal::turquoise;
    pfStyle.bandWidth = 4;
    pfStyle.edgeWidth = 2;
    double pfx = std::min(pf.x, pg.x), pfy = std::min(pf.y, pg.y);
    starCrossField(cr, pfx, pfy, std::fabs(pg.x - pf.x), std::fabs(pg.y - pf.y), 40, pfStyle, pfx, pfy);
    mappedRect(cr, map, portalBlock.a0, portalBlock.top + 0.035, -portalBlock.a0, groundLine);
    colour(cr, pal::gold);
    cairo_set_line_width(cr, line);
    cairo_stroke(cr);
    mappedArch(cr, map, archHalf, archSpring, archApex, groundLine);
    colour(cr, pal::night);
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    // Muqarnas-like hood: rows of small arches stepping down into the recess.
    for (int row = 0; row < 4; ++row) {
        // Row 0 has its foot 0.035 below the arch apex, and since each small arch is 0.035 high,
        // its top just touches the apex. The following rows step down by 0.045.
        double b = archApex + 0.035 + row * 0.045;
        int cells = 3 + 2 * row;
        // Rows widen as they descend: 0.45, 0.63, 0.81 and 0.99 of the arch width, shared among 3,
        // 5, 7 and 9 cells. The cap of 1.0 would take effect from a fifth row on.
        double span = 2 * archHalf * std::min(1.0, 0.45 + 0.18 * row) / cells;
        for (int k = 0; k < cells; ++k) {
            // Centres the row on the axis. Row 0 has a span of 0.0702, so its cells sit at
            // -0.0702, 0 and 0.0702.
            double a = -span * cells / 2 + span * (k + 0.5);
            Pt l = map(a - span / 2, b), r = map(a + span / 2, b), top = map(a, b - 0.035);
            cairo_new_sub_path(cr);
            cairo_move_to(cr, std::min(l.x, r.x), l.y);
            archTo(cr, std::min(l.x, r.x), std::max(l.x, r.x), l.y, top.y);
        }
    }
    colour(cr, pal::lapis, 0.9);
    cairo_set_line_width(cr, line);
    cairo_stroke(cr);
    cairo_restore(cr);
    colour(cr, pal::gold);
    cairo_set_line_width(cr, 2 * line);
    cairo_stroke(cr);
    // Minarets on the inner wings' roofs.
    bothSides([&](double s) {
        minaretPath(cr, map, s);
        colour(cr, pal::ivory);
        cairo_fill_preserve(cr);
        colour(cr, pal::deepLapis);
        cairo_set_line_width(cr, line);
        cairo_stroke(cr);
        // Four thin bands across the shaft, filled after its outline is stroked, so they also
        // cover the outline where they cross it.
        for (double b : {-0.30, -0.20, -0.10, 0.0}) {
            mappedRect(cr, map, s * minaret0, b, s * minaret1, b + 0.012);
            colour(cr, pal::turquoise);
            cairo_fill(cr);
        }
        // The gold ball uses the same midpoint as the cap in minaretPath, which keeps it on the
        // point.
        Pt tip = map(s * 0.5 * (minaret0 + minaret1), minaretTip);
        circlePath(cr, tip.x, tip.y, 5);
        colour(cr, pal::gold);
        cairo_fill(cr);
    });
}

void sky(Canvas& c) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(g, 0, pal::night.r, pal::night.g, pal::night.b);
    // In window heights the ground line lies at (0.634 + 0.67) / 1.4, about 0.931, so the quick
    // change to ink between 0.93 and 0.95 falls at the horizon when the picture spans the window's
    // height.
    cairo_pattern_add_color_stop_rgb(g, 0.93, pal::deepLapis.r, pal::deepLapis.g, pal::deepLapis.b);
    cairo_pattern_add_color_stop_rgb(g, 0.95, pal::ink.r, pal::ink.g, pal::ink.b);
    cairo_pattern_add_color_stop_rgb(g, 1, pal::ink.r, pal::ink.g, pal::ink.b);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    Rng rng(77);
    int placed = 0;
    // Draws again until 28 stars are accepted. The loop can end because between 0.12 h and 0.3 h
    // neither exclusion applies, whatever x is. A rejected position still uses up two random
    // numbers, so changing an exclusion shifts the stars that follow.
    while (placed < 28) {
        double x = rng.uniform() * w, y = rng.uniform() * 0.5 * h;
        // Distances are in picture heights, like the parts' x. The minarets' middle is 0.398 /
        // 1.4, about 0.284, from the axis, which the second exclusion surrounds.
        double fromAxis = std::fabs(x - w / 2) / h;
        bool dome = fromAxis < 0.17 && y > 0.3 * h;
        bool minaret = std::fabs(fromAxis - 0.282) < 0.06 && y < 0.12 * h;
        if (dome || minaret) continue;
        double r = h * rng.range(0.004, 0.009);
        starPath(cr, x, y, 8, r, r * 0.45, 0);
        colour(cr, pal::paleGold, 0.6);
        cairo_fill(cr);
        ++placed;
    }
}

// Locked and Open are full pictures of a part. Hover and Current hold just the glowing outlines
// and emblem, and Glass is a white window shape with its bars cut out.
enum class Look { Locked, Open, Hover, Current, Glass };

void emblem(cairo_t* cr, double cx, double cy, double r, int folds, Rgb fill, double alpha, Rgb line, double lw) {
    // The star's step: 3 for 8 and 10 folds, 4 for 12 and 14, 5 for 16 by integer division.
    // partPicture repeats this rule for the glass bars, so change both together.
    int k = folds >= 12 ? folds / 3 : 3;
    starPath(cr, cx, cy, folds, r, starNotch(folds, k, r), 0);
    // An alpha of 0 leaves the star as lines only, which the locked parts and the open upper
    // windows rely on.
    colour(cr, fill, alpha);
    cairo_fill_preserve(cr);
    colour(cr, line);
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
}

// Sets up path builders shared by the looks, then branches. Glass, Hover and Current return early;
// Open and Locked go on through the same steps with different colours. The builders are called
// again before most strokes because cairo drops the path after painting.
void partPicture(Canvas& c, const Part& part, Look look) {
    cairo_t* cr = c.cr();
    const double W = c.width(), H = c.height();
    const NicheShape n = niche(part.upper);
    const int folds = emblemFolds[part.chapter];
    auto X = [&](double u) { return u * W; };
    auto Y = [&](double v) { return v * H; };
    auto nichePath = [&] { archWindowPath(cr, X(n.u0), X(n.u1), Y(n.spring), Y(n.apex), Y(n.v1)); };
    auto glassPath = [&] { archWindowPath(cr, X(n.g0), X(n.g1), Y(n.gSpring), Y(n.gApex), Y(n.sill)); };
    auto framePath = [&] { cairo_rectangle(cr, X(n.u0), Y(n.v0), X(n.u1) - X(n.u0), Y(n.v1) - Y(n.v0)); };
    // In a lower bay the radius 0.065 H fits the emblem panel, whose half height is 0.07 H around
    // the same centre, 0.9 H. In an upper bay the emblem lies over the glass, at 0.63 H + 0.02 H.
    double er = part.upper ? 0.24 * W : 0.065 * H;
    double ex = W / 2, ey = part.upper ? Y(0.5 * (n.gApex + n.sill)) + 0.02 * H : Y(0.9);

    if (look == Look::Glass) {
        glassPath();
        colour(cr, pal::white);
        cairo_fill(cr);
        // Glazing bars: a lattice in the lower bays, the emblem's star lines in the upper ones.
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        if (part.upper) {
            int k = folds >= 12 ? folds / 3 : 3;
            for (int i = 0; i < folds; ++i) {
                // Joins each point to the one k steps on. With 14 folds and k = 4 the first chord
                // runs from 0 to about 102.9 degrees.
                Pt a = polar(ex, ey, er, 360.0 * i / folds), b = polar(ex, ey, er, 360.0 * (i + k) / folds);
                cairo_move_to(cr, a.x, a.y);
                cairo_line_to(cr, b.x, b.y);
            }
        } else {
            // Gives bars at u = 0.36, 0.50 and 0.64; the limit 0.05 short of g1 keeps a bar off
            // the window's right edge. The loop below gives v = 0.69 down to 0.25, counted up from
            // the sill.
            for (double u = n.g0 + 0.14; u < n.g1 - 0.05; u += 0.14) { cairo_move_to(cr, X(u), 0); cairo_line_to(cr, X(u), H); }
            for (double v = n.sill - 0.11; v > n.gApex; v -= 0.11) { cairo_move_to(cr, 0, Y(v)); cairo_line_to(cr, W, Y(v)); }
        }
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        // The operator stays set on the context, so it is put back before returning.
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        return;
    }
    if (look == Look::Hover || look == Look::Current) {
        Rgb tint = look == Look::Hover ? pal::paleTurquoise : pal::paleGold;
        double glow = look == Look::Hover ? 0.25 : 0.45;
        // A soft glow from the frame line: widening strokes of falling alpha.
        for (int k = 6; k >= 1; --k) {
            framePath();
            nichePath();
            // The alpha is the same for all six strokes, and the fade comes from their overlap.
            // Near the line they add up to about 0.225 for Hover (1 - (1 - 0.25 / 6)^6), while the
            // outermost rim gets one stroke alone.
            colour(cr, tint, glow / 6);
            cairo_set_line_width(cr, 6 + k * 0.027 * W);
            cairo_stroke(cr);
        }
        framePath();
        nichePath();
        colour(cr, tint);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
        emblem(cr, ex, ey, er, folds, look == Look::Hover ? pal::paleTurquoise : pal::gold, 0.85, tint, 3);
        return;
    }
    bool open = look == Look::Open;
    // The frame: glazed tile when open, dull lapis when locked.
    framePath();
    if (open) {
        // The clip holds the tile pattern inside the frame, and restoring lifts it again so the
        // later steps are not cut off.
        cairo_save(cr);
        cairo_clip(cr);
        FieldStyle f;
        f.star = pal::lapis;
        f.cross = pal::turquoise;
        f.band = pal::ivory;
        f.edge = pal::gold;
        f.bandWidth = 5;
        f.edgeWidth = 2;
        starCrossField(cr, X(n.u0), Y(n.v0), X(n.u1) - X(n.u0), Y(n.v1) - Y(n.v0), 0.24 * W, f, W / 2, Y(n.v0));
        cairo_restore(cr);
    } else {
        colour(cr, scaled(pal::deepLapis, 0.7));
        cairo_fill(cr);
    }
    // The niche: its recess, the window and, in the lower bays, the emblem panel.
    nichePath();
    colour(cr, open ? scaled(pal::deepLapis, 0.8) : scaled(pal::night, 0.8));
    cairo_fill(cr);
    glassPath();
    colour(cr, pal::night);
    cairo_fill_preserve(cr);
    if (!open) {
        cairo_save(cr);
        cairo_clip_preserve(cr);
        FieldStyle f;
        // Without fill just the bands are drawn, so the dark pane stays visible between the bars.
        f.fill = false;
        f.band = rgb8(96, 100, 132);
        f.bandWidth = 4;
        f.edgeWidth = 0;
        starCrossField(cr, 0, 0, W, H, 0.16 * W, f, W / 2, Y(n.sill));
        cairo_restore(cr);
    }
    colour(cr, open ? pal::gold : rgb8(80, 86, 120));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    if (!part.upper) {
        cairo_rectangle(cr, X(0.26), Y(0.83), X(0.74) - X(0.26), Y(0.97) - Y(0.83));
        colour(cr, open ? pal::lapis : scaled(pal::night, 0.9));
        cairo_fill(cr);
    }
    // Open: a gold star on its panel below, or gold tracery (lines only) across the upper windows.
    if (open) emblem(cr, ex, ey, er, folds, pal::gold, part.upper ? 0.0 : 1, pal::gold, 3);
    else emblem(cr, ex, ey, er, folds, pal::night, 0, rgb8(140, 140, 150), 2);
    // The frame and niche lines come last because the fills above cover the inner half of any line
    // drawn earlier.
    framePath();
    colour(cr, open ? pal::gold : scaled(pal::deepLapis, 0.5));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    nichePath();
    colour(cr, open ? pal::gold : scaled(pal::deepLapis, 0.5));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

// The outer door arch, in fractions of the picture. facadeLines repeats these numbers measured
// from the ground: 0.67 is 1 - 0.33, 0.98 is 1 - 0.02, and 0.88 is the width from 0.06 to 0.94.
void doorShape(cairo_t* cr, double W, double H) { archWindowPath(cr, 0.06 * W, 0.94 * W, 0.33 * H, 0.02 * H, H); }

void carvedLeaves(cairo_t* cr, double W, double H, double x0, double x1, Rgb face, Rgb carve, double lw) {
    // Clips in cairo only narrow, so the face is cut to the arch, and the carving to both the arch
    // and this leaf. The restore at the end lifts both, which lets door call this once per leaf.
    cairo_save(cr);
    doorShape(cr, W, H);
    cairo_clip(cr);
    cairo_rectangle(cr, x0, 0, x1 - x0, H);
    colour(cr, face);
    cairo_fill(cr);
    FieldStyle f;
    f.fill = false;
    f.band = carve;
    f.bandWidth = lw;
    f.edgeWidth = 0;
    cairo_rectangle(cr, x0, 0, x1 - x0, H);
    cairo_clip(cr);
    // Anchored at the leaf's own middle, so two leaves of equal width carry the pattern in the
    // same position.
    starCrossField(cr, x0, 0, x1 - x0, H, 0.2 * W, f, 0.5 * (x0 + x1), 0.6 * H);
    cairo_restore(cr);
}

void door(Canvas& c, bool lit) {
    cairo_t* cr = c.cr();
    double W = c.width(), H = c.height();
    doorShape(cr, W, H);
    colour(cr, lit ? rgb8(200, 190, 170) : rgb8(200, 200, 200));
    cairo_fill(cr);
    if (lit) {
        cairo_save(cr);
        doorShape(cr, W, H);
        cairo_clip(cr);
        radialGlow(cr, W / 2, 0.6 * H, 0, 0.5 * H, pal::paleGold, 1);
        // The strip from 0.44 W to 0.56 W is just the gap left between the open leaves below, so
        // light shows through it.
        cairo_rectangle(cr, 0.44 * W, 0, 0.12 * W, H);
        colour(cr, pal::paleGold);
        cairo_fill(cr);
        cairo_restore(cr);
        carvedLeaves(cr, W, H, 0.12 * W, 0.44 * W, rgb8(240, 236, 225), pal::gold, 5);
        carvedLeaves(cr, W, H, 0.56 * W, 0.88 * W, rgb8(240, 236, 225), pal::gold, 5);
    } else {
        // The closed leaves stop at 0.495 W and start again at 0.505 W; the grey laid down first
        // shows between them as the seam.
        carvedLeaves(cr, W, H, 0.12 * W, 0.495 * W, rgb8(240, 240, 240), rgb8(120, 130, 150), 5);
        carvedLeaves(cr, W, H, 0.505 * W, 0.88 * W, rgb8(240, 240, 240), rgb8(120, 130, 150), 5);
    }
    // The frame band round the arch.
    cairo_save(cr);
    doorShape(cr, W, H);
    // The clip hides the outer half of the stroke. Of its 0.12 W width 0.06 W remains inside the
    // door, so at the sides it ends at 0.12 W, where the leaves and the thin inner line begin.
    cairo_clip_preserve(cr);
    colour(cr, lit ? pal::gold : rgb8(200, 200, 200));
    cairo_set_line_width(cr, 0.12 * W);
    cairo_stroke(cr);
    cairo_restore(cr);
    archWindowPath(cr, 0.12 * W, 0.88 * W, 0.36 * H, 0.085 * H, H);
    colour(cr, lit ? pal::gold : rgb8(110, 120, 140));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void reflection(Canvas& c) {
    cairo_t* cr = c.cr();
    double W = c.width();
    colour(cr, rgb8(3, 21, 33));
    cairo_paint(cr);
    // Row 0 is the ground line; a facade point at height b lies at row 189 (0.635 - b).
    const FacadeMap map = [&](double a, double b) { return Pt{(0.5 + a / 2.485) * W, 189 * (0.635 - b)}; };
    // Each block is filled once in a translucent colour. As the blocks meet edge to edge instead
    // of overlapping, no area is tinted twice.
    for (const Block& b : {outerWing, innerWing, centreBlock}) {
        stone(cr, map, b);
        colour(cr, pal::ivory, 0.35);
        cairo_fill(cr);
    }
    for (const Part& p : partBoxes) {
        // Only the four lower bays are mirrored, as plain rectangles down to the ground line.
        if (p.upper) continue;
        Pt ctr = partCentre(p);
        // 0.72 is the width of a lower niche, from 0.14 to 0.86 of its picture.
        mappedRect(cr, map, ctr.x - 0.7 * p.w * 0.72, ctr.y - 0.7 * p.h * 0.88, ctr.x + 0.7 * p.w * 0.72, groundLine);
        colour(cr, pal::lapis, 0.5);
        cairo_fill(cr);
    }
    mappedRect(cr, map, -doorW * 0.7 * 0.88, groundLine - doorH * 1.4, doorW * 0.7 * 0.88, groundLine);
    colour(cr, pal::turquoise, 0.35);
    cairo_fill(cr);
    Rng rng(55);
    for (int row = 3; row < c.height(); row += 6)
        for (double x = rng.uniform() * 60; x < W; x += rng.range(40, 160)) {
            double len = rng.range(20, 90);
            cairo_move_to(cr, x, row + 0.5);
            cairo_line_to(cr, x + len, row + 0.5);
            x += len;
        }
    // The dashes of all rows are stroked as one path, so the alpha is applied once.
    colour(cr, pal::paleTurquoise, 0.25);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

}  // namespace

void facadeLines(cairo_t* cr, const FacadeMap& map) {
    // Nothing is painted here: outlines are added to the current path, and the caller chooses line
    // and colour. Any map that keeps a and b on separate axes will do.
    for (const Block& b : {outerWing, innerWing, centreBlock, portalBlock}) stone(cr, map, b);
    mappedArch(cr, map, archHalf, archSpring, archApex, groundLine);
    bothSides([&](double s) { minaretPath(cr, map, s); });
    for (const Part& p : partBoxes) {
        Pt ctr = partCentre(p);
        NicheShape n = niche(p.upper);
        // Niche fractions are scaled from the part's top-left corner. For chapter 5 the width is
        // 0.217 and a0 is 0.5285, so the niche spans a = 0.559 to 0.715.
        double a0 = ctr.x - 0.7 * p.w, b0 = ctr.y - 0.7 * p.h;  // the part's top-left, in facade units
        double sw = 1.4 * p.w, sh = 1.4 * p.h;
        mappedRect(cr, map, a0 + n.u0 * sw, b0 + n.v0 * sh, a0 + n.u1 * sw, b0 + n.v1 * sh);
        Pt l = map(a0 + n.u0 * sw, b0 + n.spring * sh), r = map(a0 + n.u1 * sw, b0 + n.spring * sh);
        Pt apex = map(ctr.x, b0 + n.apex * sh), foot = map(ctr.x, b0 + n.v1 * sh);
        archWindowPath(cr, std::min(l.x, r.x), std::max(l.x, r.x), l.y, apex.y, foot.y);
    }
    // The same arch as doorShape, scaled by 1.4 and standing on the ground line; keep the two in
    // step.
    Pt dl = map(-0.7 * doorW * 0.88, groundLine - 1.4 * doorH * 0.67), dr = map(0.7 * doorW * 0.88, groundLine - 1.4 * doorH * 0.67);
    Pt dApex = map(0, groundLine - 1.4 * doorH * 0.98), dFoot = map(0, groundLine);
    archWindowPath(cr, std::min(dl.x, dr.x), std::max(dl.x, dr.x), dl.y, dApex.y, dFoot.y);
}

void addHubPictures(Painters& p) {
    p["data/masjedLayer1.png"] = facade;
    p["data/masjedLayer2.png"] = sky;
    for (int i = 0; i < 6; ++i) {
        // The painters run after this loop has ended, so each lambda holds its own copy of the
        // part. A reference to this local would dangle.
        const Part part = partBoxes[i];
        std::string n = std::to_string(i + 1);
        p["data/masjedK" + n + ".png"] = [part](Canvas& c) { partPicture(c, part, Look::Locked); };
        p["data/masjedP" + n + ".png"] = [part](Canvas& c) { partPicture(c, part, Look::Open); };
        p["data/masjedP" + n + "-ss.png"] = [part](Canvas& c) { partPicture(c, part, Look::Hover); };
        p["data/masjedP" + n + "-s2.png"] = [part](Canvas& c) { partPicture(c, part, Look::Current); };
        p["data/masjedP" + n + "-P1.png"] = [part](Canvas& c) { partPicture(c, part, Look::Glass); };
    }
    p["data/masjedDar0.png"] = [](Canvas& c) { door(c, false); };
    p["data/masjedDar.png"] = [](Canvas& c) { door(c, true); };
    p["data/reflection.png"] = reflection;
}

}  // namespace datagen
