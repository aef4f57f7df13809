#pragma once
// What the studio's rotating-arm tools share: the round-capped stroke piece, one full turn of
// an arm chain traced step by step, drawn piece by piece or as a band, and the whole number a
// slider's figure stands for.
#include <initializer_list>
#include <memory>
#include <vector>

#include "core/ArmCurve.h"

class DrawBatch;

constexpr int capSegments = 8;  // a disc's rim points

// A disc of radius halfWidth at each end and a thick segment between, in the current colour.
void drawCappedSegment(float x1, float y1, float x2, float y2, float halfWidth);

// Steps the chain until a single-precision sum of the steps is no longer below 360 degrees,
// calling visit(before, after) for every step: 3600 steps of 0.1, 901 of 0.4, 360 of 1.
template <class Visit>
int traceFullTurn(ArmChain& chain, float stepDegrees, Visit visit) {
    chain.setStep(stepDegrees);
    int steps = 0;
    float sum = 0;
    do {
        const ofVec2f before = chain.point();
        chain.step();
        visit(before, chain.point());
        ++steps;
        sum += stepDegrees;
    } while (sum < 360);
    return steps;
}

// The whole part of a figure derived from a slider handle. A handle placed on a step boundary
// (a count of 0.1 x 5 + 1.5 = 2, a share of 0.2 x 100 = 20) comes back from its pixel position
// a rounding error above or below it, which would make the figure depend on the window's
// width; a figure this close below a whole number counts as that number.
constexpr float wholeNumberTolerance = 1e-3f;
inline int wholePart(float figure) { return int(figure + wholeNumberTolerance); }

// One full turn of the chain as a round-capped stroke in an opaque colour, sent as one call:
// a thick segment per step and one disc at every point. Capping each piece at both ends would
// draw every disc but the first and last twice, over itself, to the same pixels.
void drawCappedTrace(ArmChain chain, float stepDegrees, ofColor colour, float halfWidth);
// The same turn as capped TraceBands, for fine steps, whose thousands of pieces would cost far
// more than the few samples at the band's edges that come out otherwise: one band per pass,
// drawn in turn from the one tracing.
struct BandPass {
    ofColor colour;
    float halfWidth;
};
void drawCappedBands(ArmChain chain, float stepDegrees, std::initializer_list<BandPass> passes);
inline void drawCappedBand(ArmChain chain, float stepDegrees, ofColor colour, float halfWidth) {
    drawCappedBands(chain, stepDegrees, {BandPass{colour, halfWidth}});
}

// Thick segments and round caps of one opaque colour, as the shared disc (capSegments) and
// segment primitives draw them, sample for sample, sent as one call: a disc's rim turned by one
// rotation worked out once, not by sines and cosines of the same angle at every point, each
// corner given once, unblended. Where a recording is installed, the shared primitives
// themselves. One at a time: every stroke fills the same arrays, kept from frame to frame.
class OpaqueStroke {
public:
    // Sets `colour`, which stays the current colour.
    OpaqueStroke(ofColor colour, float halfWidth);
    ~OpaqueStroke();
    OpaqueStroke(const OpaqueStroke&) = delete;
    OpaqueStroke& operator=(const OpaqueStroke&) = delete;

    void disc(ofVec2f centre);
    void segment(ofVec2f from, ofVec2f to);
    // The quad of corners q[0] .. q[3] in turn, split along q[0] q[2].
    void quad(const ofVec2f q[4]);
    // Everything added, in one call.
    void send();

private:
    float halfWidth, c = 1, s = 0;
    bool recorded;
    std::unique_ptr<DrawBatch> batch;
    std::vector<float>& xyz;
    std::vector<unsigned>& indices;

    unsigned corners() const { return unsigned(xyz.size() / 3); }
    void point(float x, float y);
    void triangle(unsigned a, unsigned b, unsigned c);
};

// How far from a chord the points of a TraceBand's run may lie, in pixels: a tenth of the
// chapters' tolerance, so that no more than a sample here and there at the edges turns.
constexpr double traceBandTolerance = 0.002;

// A trace of many short steps in an opaque colour, fed point by point, drawn as the band the
// steps sweep: a run of steps that stays within traceBandTolerance of one chord becomes that
// chord, chords meet at a mitre where they turn gently and are cut square where they turn
// sharply. Capped, the trace's disc goes at both ends and at every cut; elsewhere the discs a
// step-by-step trace draws at each point lie within the band. A few triangles per chord
// instead of eight per step: llvmpipe sets up every triangle on the drawing thread, and a
// trace's thin ones cost the rasteriser more than their pixels.
class TraceBand {
public:
    explicit TraceBand(bool capped);
    void add(ofVec2f p);
    // The band in `colour`, which stays the current colour, in one call. Sent again in another
    // width, the same chords: a trace's outline and its core come from one tracing.
    void send(ofColor colour, float halfWidth);

private:
    bool capped;
    std::vector<ofVec2f>& chordEnds;  // the corners found so far; the open run starts at the last
    // The open run: its farthest end so far, and what any farther end must keep to for every
    // point passed on the way, within traceBandTolerance of the chord: a distance from the run's
    // start no shorter than theirs, and a direction between two bounds (a cone about the start).
    ofVec2f runEnd;
    bool runOpen = false;
    double farthest = 0;  // squared
    bool coned = false;
    double rightX = 0, rightY = 0, leftX = 0, leftY = 0;

    // For a point (x, y) from the run's start, `squared` its distance squared.
    bool extends(double x, double y, double squared) const;
    void narrow(double x, double y, double squared);
};
