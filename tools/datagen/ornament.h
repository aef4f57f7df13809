#pragma once
// The shared drawing library: construction-geometry ornament and text, so that the many
// pictures come from a few functions and share one look.
#include <string>
#include <vector>
#include "canvas.h"

namespace datagen {

constexpr double pi = 3.14159265358979323846;
inline double rad(double deg) { return deg * pi / 180.0; }

struct Pt {
    double x = 0, y = 0;
};

// Point at distance r from (cx, cy), at an angle measured clockwise from straight up.
Pt polar(double cx, double cy, double r, double degFromUp);

void colour(cairo_t* cr, Rgb c, double alpha = 1);
void circlePath(cairo_t* cr, double cx, double cy, double r);
void polygonPath(cairo_t* cr, double cx, double cy, int n, double r, double rotDeg = 0);
// An n-point star: tips at rOut, notches at rIn, the first tip at rotDeg from up.
void starPath(cairo_t* cr, double cx, double cy, int n, double rOut, double rIn, double rotDeg = 0);
// Notch radius of the star polygon {n/k}: the star whose edges run on the lines of {n/k}.
double starNotch(int n, int k, double rOut);
void polyPath(cairo_t* cr, const std::vector<Pt>& pts, bool close = true);

// Fill the current path, then outline it (the path is consumed).
void fillAndLine(cairo_t* cr, Rgb fill, double fillAlpha, Rgb line, double lineWidth);
// Stroke the current path as a strapwork band: a darker edge and a lighter body.
void strapBand(cairo_t* cr, double width, Rgb body, Rgb edge, double edgeWidth = 2);

// A rosette: n-point central star ringed by n kite petals, filling radius r.
struct RosetteStyle {
    Rgb star = pal::gold, petal = pal::turquoise, ground = pal::deepLapis, line = pal::ink;
    double lineWidth = 3;
    double groundAlpha = 1;
};
void rosette(cairo_t* cr, double cx, double cy, int n, double r, const RosetteStyle& s, double rotDeg = 0);

// An interlaced star ring between two radii: the n-fold pattern of rays cast from the inner
// circle at the contact angle, drawn as bands over a ground.
struct RingStyle {
    Rgb ground = pal::lapis, cell = pal::turquoise, band = pal::ivory, edge = pal::ink;
    double bandWidth = 8;
};
void starRing(cairo_t* cr, double cx, double cy, int n, double r0, double r1, const RingStyle& s, double rotDeg = 0);

// The square 8-fold star-and-cross pattern over a rectangle, period p, lattice origin (ox, oy).
// Drawn with copies beyond the rectangle so that a period that divides it tiles seamlessly.
struct FieldStyle {
    Rgb star = pal::lapis, cross = pal::turquoise, band = pal::ivory, edge = pal::gold;
    double bandWidth = 6, edgeWidth = 3, starAlpha = 1, crossAlpha = 1, bandAlpha = 1;
    bool fill = true;
};
void starCrossField(cairo_t* cr, double x0, double y0, double w, double h, double p, const FieldStyle& s,
                    double ox = 0, double oy = 0);

// Two-centred pointed arch from (xL, ySpring) over the apex (mid, yApex) to (xR, ySpring).
void archTo(cairo_t* cr, double xL, double xR, double ySpring, double yApex);
// Closed arched opening: jambs down to yFoot.
void archWindowPath(cairo_t* cr, double xL, double xR, double ySpring, double yApex, double yFoot);

void radialGlow(cairo_t* cr, double cx, double cy, double r0, double r1, Rgb c, double alpha);
void verticalGradient(cairo_t* cr, double x, double y, double w, double h, Rgb top, Rgb bottom);

// Square Kufic: cell string of rows (rows separated by '/', '1' set), drawn as squares.
void kuficCells(cairo_t* cr, const std::vector<std::string>& rows, double x, double y, double cell, double gap = 0);

// Arabesque: a spiral vine of circular arcs with split palmettes, along a horizontal band.
void arabesqueBand(cairo_t* cr, double x0, double x1, double yMid, double amplitude, double period, Rgb c,
                   double alpha, double width);

// Text set with Pango (HarfBuzz shaping) in the free fonts the catalogue names.
enum class Face { Bold, Roman, Numerals, Persian };
struct TextStyle {
    Face face = Face::Bold;
    double capHeight = 20;       // pixels
    double spacing = 0;          // letter spacing as a fraction of the font size
    Rgb colour = pal::ink;
    double alpha = 1;
    double outline = 0;          // outline width in pixels, drawn under the fill
    Rgb outlineColour = pal::ink;
    double maxWidth = 0;         // condense horizontally to fit, when > 0
    bool smallCaps = false;
};
enum class Align { Left, Centre, Right };
// Sets one line with its cap band centred on y; returns the drawn width.
double drawText(cairo_t* cr, const std::string& text, double x, double y, const TextStyle& s,
                Align align = Align::Centre);
double textWidth(const std::string& text, const TextStyle& s);

// Empty when every font the pictures need is installed, else the problem.
std::string checkFonts();

}  // namespace datagen
