#pragma once
// Strokes made from point sequences: a textured band with mitred joints, and a dashed polyline.
#include <functional>
#include <vector>
#include "kit/of.h"

class Ribbon {
public:
    void addPoint(ofVec3f point, float halfWidth);
    // The first `fraction` of the band's length, and its mirror image about x = mirrorX.
    void draw(float uMax, float fraction, float mirrorX) const;
    // The vertices draw() emits, in order: (position, s, t), quad after quad.
    void walkQuads(float uMax, float fraction, float mirrorX,
                   const std::function<void(ofVec3f, float, float)>& vertex) const;

    ofVec3f axis;
    std::vector<ofVec3f> points;
    float length = 0;
    std::vector<ofVec3f> offsets;
};

class PointList {
public:
    // Dashes of `dash` and gaps of `gap` measured along the path, each piece 2 x width thick.
    void drawDashed(float dash, float gap, float width);
    // The same walk, handing each dash piece (from, to) to `piece` instead of drawing it.
    void walkDashes(float dash, float gap, const std::function<void(ofVec2f, ofVec2f)>& piece) const;

    std::vector<ofVec2f> points;
};
