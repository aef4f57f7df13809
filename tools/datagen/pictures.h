#pragma once
// The painters of every picture, registered by file name, and the helpers several groups share.
#include <functional>
#include <map>
#include <string>
#include "canvas.h"
#include "motion_tracks.h"
#include "ornament.h"

namespace datagen {

using Painter = std::function<void(Canvas&)>;
using Painters = std::map<std::string, Painter>;

// Settings a painter needs from the build.
struct BuildInfo {
    std::string libraries;  // one library per line, for the credits
};
const BuildInfo& buildInfo();
void setBuildInfo(const BuildInfo& b);

void addBankPictures(Painters& p);
void addPlayPictures(Painters& p);     // play frame, chapters 1-3, credits
void addTitlePictures(Painters& p);    // title screen and pause menu
void addHubPictures(Painters& p);
void addSelectPictures(Painters& p);
void addStudioPictures(Painters& p);
Painters allPainters();

// ---- shared helpers ----

// A hint: the answer path as a dashed stroke, fitted to 84 % of the picture; pxPerH is the
// picture's pixels per window height on screen.
void dashedHint(Canvas& c, const AnswerPath& path, double pxPerH);

// A pause-menu or title label: ivory P052 Bold with a gold lozenge at each end.
void menuLabel(Canvas& c, const std::string& text, double capFraction, bool lozenges = true, double maxWidth = 0,
               Align align = Align::Centre, double anchor = 0.5);

// A dark icon stroke: deep lapis with ink edges, width as a fraction of the side.
void iconStroke(cairo_t* cr, double side, double widthFraction = 0.085);

// A disc medallion of an n-fold rosette with a calm centre field (select screens, title).
struct MedallionStyle {
    int folds = 12;
    Rgb hue = pal::olive, accent = pal::gold, light = pal::ivory, line = pal::deepLapis;
    double calm = 0.25;          // calm-zone radius, fraction of the side
    double richness = 1;         // 1 or 2: a second petal ring for the richer medallions
    bool customField = false;    // the calm field's colour, else the hue at 60 %
    Rgb field;
    double rim = 0.47;           // where the outer ivory rim starts
};
void medallion(Canvas& c, const MedallionStyle& s);

// The hub facade's outline strokes (both halves), as a path, in the hub's facade units (a, b)
// mapped to picture pixels by `map`.
using FacadeMap = std::function<Pt(double a, double b)>;
void facadeLines(cairo_t* cr, const FacadeMap& map);

// A soft rounded shadow-free plate: ivory fill, coloured rim.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);

}  // namespace datagen
