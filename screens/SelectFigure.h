#pragma once
// The figure behind a select screen's buttons: a few segments copied round the window's centre
// and mirrored in each copy, turning with the elapsed time, thousands of thin strokes a frame.
#include "kit/of.h"
#include "screens/SelectLayouts.h"

// One screen's figure as it draws it.
class SelectFigureStrokes {
public:
    // The figure at `t` seconds on a W x H window, centred on it; the segments whose every copy
    // lies within `hidden` of the centre left out (what the chapter picture hides). Through
    // `underLayer`, when given and begun, the textured segment's picture is switched on.
    void draw(const SelectFigure& figure, float W, float H, float t, float hidden, ofShader* underLayer);
    // The last draw sent the segments as lines; else as the quads they stand for.
    bool sentAsLines() const { return lined; }

    // For the tests that compare the figure's lines with the quads they stand for: set, every
    // screen's figure goes as quads whatever the target. The lines save about a fifth of an
    // empty frame: BM_Scene/select1, select1/rest, select1/opening and select4/rest at 1.59,
    // 1.66, 1.68 and 1.67 of an empty frame with them, 1.79, 1.84, 1.89 and 1.83 as quads (means
    // of three alternating rounds, load 1.8 to 3.6).
    static inline bool asQuadsAlways = false;

private:
    bool lined = false;
};

// Point k (0 to 39) of the arc figure, in units of H from the window centre.
ofVec2f arcFigurePoint(int k);
