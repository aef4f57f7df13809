#pragma once
// The arm lengths a solved three-body chain builds its pattern from: from each pivot to the
// next, and from the last pivot to the pen.
#include "kit/of.h"

struct ChainArms {
    float l1, l2, l3;
    float sum() const { return l1 + l2 + l3; }
};

inline ChainArms chainArms(ofVec2f p0, ofVec2f p1, ofVec2f p2, ofVec2f pen) {
    return {(p1 - p0).length(), (p2 - p1).length(), (pen - p2).length()};
}
