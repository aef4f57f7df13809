#pragma once
// The path of a point carried by a square that tumbles a quarter turn about each of its
// corners in turn, the way a box rolls over its edges round a square track. Chapter 2's
// tumbling bar rides it, and chapter 4's target figure traces it.
#include "kit/types.h"

// f: the fraction 0..1 of one cycle (four quarter turns); (px, py): the point's start, relative
// to the first pivot. The pivots are (0, 0), (0, 2 px), (2 px, 2 px), (2 px, 0), visited in that
// order; a positive turn is clockwise on the y-down screen. The whole quarter turns already made
// are exact, so the point comes back to (px, py) with no drift however many cycles it runs.
ofVec2f rollingSquarePoint(float f, float px, float py);
