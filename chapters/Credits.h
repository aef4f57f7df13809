#pragma once
// The credits that close the game: two tall pictures and an ornament line that runs down both
// sides of them, mirrored about the window's middle, growing from the top as time passes. The
// last level of chapter 6 draws them under its pattern and scrolls the whole view up.
#include <vector>

#include "kit/of.h"

// The ornament's path, in units of H: x from the window's middle (drawn at +x and at -x), y down
// from the ornament's origin. Each piece appends its points; d (+1 or -1) is the side it bulges
// or steps to.
using OrnamentPath = std::vector<ofVec2f>;
void addCreditsStep(OrnamentPath& path, float d, float x, float y, float s);
void addCreditsNotch(OrnamentPath& path, float d, float x, float y, float s);
void addCreditsHalfArc(OrnamentPath& path, float d, float cx, float cy, float r);
void addCreditsQuarterArc(OrnamentPath& path, float d, float cx, float cy, float r);
void addCreditsLoop(OrnamentPath& path, float d, float cx, float cy, float r1, float r2, int n);
// The whole frame, top to bottom.
OrnamentPath creditsOrnamentPath();

// One segment of a pass over the path, in pixels relative to the origin, and whether it is drawn
// (it is skipped while it lies wholly above or below the window, but still counts against the
// length).
struct OrnamentSegment {
    ofVec2f a, b;
    bool shown = true;
};
// The segments that `drawnLength` pixels of the path cover, the last one shortened; at a scroll of
// yOffset pixels with the origin at originY.
std::vector<OrnamentSegment> ornamentSegments(const OrnamentPath& path, float H, float drawnLength, float originY,
                                              float yOffset);

class CreditsScreen {
public:
    float width = 0, height = 0;
    float fade = 0;         // 0..1: the credits' opacity
    float drawnLength = 0;  // pixels of the ornament's path drawn so far
    // Lettering on a clear ground, drawn as its whole quads: drawn over its inked parts only, it
    // saved nothing on BM_Scene/credits, 1.54 of an empty frame either way (means of three
    // alternating rounds, load 1.9 to 3.6).
    ofImage picture1, picture2;
    OrnamentPath ornament;

    // Loads the pictures (once per run: the chapter's first set-up) and builds the ornament.
    void setup();
    // The ornament afresh, not yet grown, and the credits not yet shown: every chapter set-up.
    void buildOrnament();
    // One frame's step: the credits fade in and the ornament grows.
    void update();
    // The credits as update() left them. yOffset is the scroll the caller applies to the view;
    // it only lets segments above the window be skipped.
    void draw(float yOffset);
    // How far the ornament grows in a frame of dt.
    static float growth(float H, float dt);
};

extern CreditsScreen creditsScreen;
