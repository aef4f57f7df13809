// Title screen, main menu and the pause menu with its options panel.
#include <algorithm>
#include <cmath>
#include "pictures.h"

namespace datagen {
namespace {

void checkBox(Canvas& c) {
    cairo_t* cr = c.cr();
    // For a canvas 100 wide, outer is 92, inner is 70, and the margins o and i are 4 and 15, so
    // both squares sit centred.
    double s = c.width(), outer = 0.92 * s, inner = 0.70 * s, o = (s - outer) / 2, i = (s - inner) / 2;
    roundedRect(cr, o, o, outer, outer, 0.12 * s);
    cairo_rectangle(cr, i, i, inner, inner);
    // With both outlines in one path, the even-odd rule fills the space between them and leaves
    // the middle open. The rule stays set on the cairo context, hence the return to winding after
    // the fill.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    colour(cr, pal::ivory);
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // A line of width 4 is centred on its path, so insetting the square by 2 makes the gold run
    // from i to i + 4, flush with the ivory edge and not over it.
    cairo_rectangle(cr, i + 2, i + 2, inner - 4, inner - 4);
    colour(cr, pal::gold);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

void titleLine(Canvas& c) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    TextStyle s;
    s.face = Face::Roman;
    s.capHeight = 0.5 * h;
    s.spacing = 0.08;
    s.colour = pal::paleGold;
    s.smallCaps = true;
    s.maxWidth = 0.8 * w;
    // The returned width places the rest: the underline spans exactly tw, and the two stars stand
    // 0.45 of the height beyond its ends. A shorter text pulls them inward with it.
    double tw = drawText(cr, "In the Name of God", w / 2, 0.44 * h, s);
    cairo_move_to(cr, w / 2 - tw / 2, 0.86 * h);
    cairo_line_to(cr, w / 2 + tw / 2, 0.86 * h);
    colour(cr, pal::gold);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    for (double x : {w / 2 - tw / 2 - 0.45 * h, w / 2 + tw / 2 + 0.45 * h}) {
        starPath(cr, x, 0.5 * h, 8, 0.22 * h, starNotch(8, 3, 0.22 * h) * 1.2, 0);
        colour(cr, pal::gold);
        cairo_fill(cr);
    }
}

void titleMedallion(Canvas& c) {
    MedallionStyle m;
    m.folds = 12;
    m.hue = pal::lapis;
    m.accent = pal::gold;
    m.light = pal::ivory;
    m.line = pal::deepLapis;
    m.calm = 0.21;
    m.customField = true;
    m.field = pal::night;
    m.rim = 0.44;
    medallion(c, m);
}

void tracery(Canvas& c) {
    cairo_t* cr = c.cr();
    double s = c.width(), m = s / 2;
    // Strokes the current path twice. The first stroke must preserve the path for the second, and
    // the narrower gold leaves 1.75 of ink showing on either side.
    auto gild = [&] {
        colour(cr, pal::ink);
        cairo_set_line_width(cr, 7);
        cairo_stroke_preserve(cr);
        colour(cr, pal::gold);
        cairo_set_line_width(cr, 3.5);
        cairo_stroke(cr);
    };
    // The {12/5} star polygon: twelve points on the outer circle, each joined to the fifth on.
    double r = 0.355 * s;
    for (int k = 0; k < 12; ++k) {
        Pt a = polar(m, m, r, 30.0 * k), b = polar(m, m, r, 30.0 * (k + 5));
        cairo_move_to(cr, a.x, a.y);
        cairo_line_to(cr, b.x, b.y);
        // Gilding one line at a time lets the ink edge of a later line cut across the gold of an
        // earlier one; a single path would lose those edges at the crossings.
        gild();
    }
    for (int k = 0; k < 12; ++k) {
        // The small circles reach from 0.29 - 0.058 = 0.232 to 0.348 of the width, so they fit
        // between the two rings at 0.225 and 0.355. The extra 15 degrees puts them midway between
        // the star's points.
        Pt p = polar(m, m, 0.29 * s, 30.0 * k + 15);
        circlePath(cr, p.x, p.y, 0.058 * s);
        gild();
    }
    for (double rr : {0.225 * s, r}) {
        circlePath(cr, m, m, rr);
        gild();
    }
}

void scrollBand(Canvas& c, Rgb tint) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    // The ornament overshoots the canvas by a tenth at both ends, so it is cut off by the edge and
    // does not finish inside the picture.
    arabesqueBand(cr, -0.1 * w, 1.1 * w, h / 2, 0.35 * h, 0.5 * h * 2.2, tint, 1, 10);
    cairo_move_to(cr, 0, 0.14 * h);
    cairo_line_to(cr, w, 0.14 * h);
    cairo_move_to(cr, 0, 0.86 * h);
    cairo_line_to(cr, w, 0.86 * h);
    colour(cr, tint);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    // Fade: 0.45 along the band, to nothing over the last 15 % at both ends and toward the edges.
    c.flush();
    uint8_t px[4];
    for (int y = 0; y < c.height(); ++y) {
        double v = (y + 0.5) / h;
        double fy = std::clamp(std::min(v, 1 - v) / 0.12, 0.0, 1.0);
        for (int x = 0; x < c.width(); ++x) {
            c.pixel(x, y, px);
            if (!px[3]) continue;
            double u = (x + 0.5) / w;
            double fx = std::clamp(std::min(u, 1 - u) / 0.15, 0.0, 1.0);
            // The last factor is a smoothstep along the band. At u = 0.075, fx is 0.5 and the
            // smoothstep gives 0.5, so at mid-height f is 0.225. The rules at 0.14 of the height
            // lie inside the 0.12 margin and keep fy = 1.
            double f = 0.45 * fy * fx * fx * (3 - 2 * fx);
            c.put(x, y, Rgb{px[0] / 255.0, px[1] / 255.0, px[2] / 255.0}, px[3] / 255.0 * f);
        }
    }
    // Pixels were changed behind cairo's back. The flush before the loop and this call after it
    // bracket the direct access, so that drawing and pixel edits see each other.
    c.dirty();
}

void petal(Canvas& c) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height(), m = w / 2, half = 0.3 * w;
    cairo_move_to(cr, m, 3);
    cairo_curve_to(cr, m + 0.6 * half, 0.3 * h, m + half, 0.6 * h, m + half, 0.8 * h);
    // The arc starts where the first curve ended and runs through the bottom to the left side. Its
    // lowest point is 0.8 h + 0.3 w, so the canvas must be at least 1.5 times as tall as it is
    // wide or the petal is cut.
    cairo_arc(cr, m, 0.8 * h, half, 0, pi);
    cairo_curve_to(cr, m - half, 0.6 * h, m - 0.6 * half, 0.3 * h, m, 3);
    cairo_close_path(cr);
    fillAndLine(cr, pal::gold, 1, pal::ink, 3);
    cairo_move_to(cr, m, 0.12 * h);
    cairo_line_to(cr, m, 0.9 * h);
    colour(cr, pal::paleGold);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

void pauseBackdrop(Canvas& c) {
    cairo_t* cr = c.cr();
    // The grid step hangs on the height alone, and the columns start at the remainder of w / 2 so
    // that one falls on the centre. At 1920 by 1080 the step is 108, the first column 96, and the
    // ninth 960.
    double w = c.width(), h = c.height(), unit = 0.1 * h;
    verticalGradient(cr, 0, 0, w, h, pal::night, pal::ink);
    // A construction grid and compass circles, faint.
    for (double x = std::fmod(w / 2, unit); x < w; x += unit) { cairo_move_to(cr, x, 0); cairo_line_to(cr, x, h); }
    for (double y = 0; y < h; y += unit) { cairo_move_to(cr, 0, y); cairo_line_to(cr, w, y); }
    colour(cr, pal::lapis, 0.1);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (int k = 1; k <= 6; ++k) circlePath(cr, w / 2, 0.53 * h, k * 0.09 * h * 1.618);
    for (int side = -1; side <= 1; side += 2) circlePath(cr, w / 2 + side * 0.5 * h, 0.5 * h, 0.5 * h);
    colour(cr, pal::lapis, 0.1);
    cairo_stroke(cr);
    // The facade, where the hub's intro strokes will land (the picture is the window height tall).
    double perH = h;
    // Both axes share the scale h / 1.4, so the drawing keeps its proportions at any width. A b of
    // -0.67 lands on the top edge and 0.73 on the bottom.
    facadeLines(cr, [&](double a, double b) { return Pt{w / 2 + a / 1.4 * perH, (0.67 + b) / 1.4 * perH}; });
    colour(cr, pal::lapis, 0.3);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Keep the middle calm behind the pause buttons.
    cairo_rectangle(cr, w / 2 - 0.25 * h, 0.38 * h, 0.5 * h, 0.3 * h);
    colour(cr, mix(pal::night, pal::ink, 0.5), 0.75);
    cairo_fill(cr);
}

}  // namespace

void addTitlePictures(Painters& p) {
    const struct { const char* file; const char* word; double maxWidth; } menu[] = {
        {"data/Menu/Continue.png", "Continue", 224}, {"data/Menu/NewGame.png", "New Game", 240},
        {"data/Menu/Options.png", "Options", 176}, {"data/Menu/Exit.png", "Exit", 102}};
    for (auto& m : menu) {
        std::string word = m.word;
        double maxWidth = m.maxWidth;
        // The captures are copies because word and maxWidth end with the loop pass, while the
        // painter stays in the table and runs later.
        p[m.file] = [word, maxWidth](Canvas& c) { menuLabel(c, word, 0.45, false, maxWidth); };
    }
    const struct { const char* file; const char* word; } pause[] = {
        {"data/InGameMenu/1.png", "Resume"}, {"data/InGameMenu/2.png", "Leave"}, {"data/InGameMenu/4.png", "Options"},
        {"data/InGameMenu/5.png", "Exit"}, {"data/InGameMenu/6.png", "Back"}, {"data/InGameMenu/7.png", "Volume"}};
    for (auto& m : pause) {
        std::string word = m.word;
        p[m.file] = [word](Canvas& c) { menuLabel(c, word, 0.45); };
    }
    // The check box overlaps this label's right end, so the words stop at 78 % of the width.
    p["data/InGameMenu/8.png"] = [](Canvas& c) {
        // Both the width limit and the position follow the canvas shape. At 400 by 100 the text
        // may be 312 - 120 = 192 wide and the last argument is 0.78 - 0.13 = 0.65.
        menuLabel(c, "Full screen", 0.45, true, 0.78 * c.width() - 1.2 * c.height(), Align::Right,
                  0.78 - 0.52 * c.height() / c.width());
    };
    p["data/InGameMenu/9.png"] = checkBox;
    p["data/inthenameofgod.png"] = titleLine;
    p["data/MainMenu.png"] = titleMedallion;
    p["data/MainMenu3.png"] = tracery;
    p["data/kardMenu1.png"] = [](Canvas& c) { scrollBand(c, pal::paleGold); };
    p["data/kardMenu2.png"] = [](Canvas& c) { scrollBand(c, pal::paleTurquoise); };
    p["data/t.png"] = petal;
    p["data/masjedLayer0.png"] = pauseBackdrop;
}

}  // namespace datagen
