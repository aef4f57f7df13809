#pragma once
// The mathematical core every rotating-arm tracer shares: three arms chained end to end,
// advanced step by step by fixed rotations (never recomputed from a total angle).
#include <vector>
#include "core/Angles.h"
#include "kit/of.h"

class ArmChain {
public:
    // Number arms: signed lengths, all pointing along startAngle, scaled to sum to radius.
    static ArmChain numberArms(float centreX, float centreY, float turn3, float turn2, float startAngle,
                               float radius, float arm1, float arm2, float arm3);
    // Vector arms: scaled to sum to radius and turned by startAngle.
    static ArmChain vectorArms(float centreX, float centreY, float turn3, float turn2, float startAngle,
                               float radius, ofVec2f arm1, ofVec2f arm2, ofVec2f arm3);

    // Arm 1 turns `degrees`, arm 2 (1 - turn2) times that, arm 3 (1 - turn2 + turn3) times.
    void setStep(float degrees);
    void step();
    ofVec2f point() const { return centre + arms[0] + arms[1] + arms[2]; }

    ofVec2f centre;
    ofVec2f arms[3];
    Turn turns[3];
    float turn3 = 0, turn2 = 0;
};

// How a sweep counts its steps; the counts depend on single-precision arithmetic.
enum class ArmSweep {
    Tenths,       // 0.1 degree a step, float counter t += 0.1
    Degrees,      // 1 degree a step, integer counter
    IntegerPart,  // stepDegrees a step, float counter t = int(t + stepDegrees)
};

// Sweeps from the arms' current pose to 180 - trim, calling visit(previous, point) for every
// drawn step; returns the number of drawn steps.
template <class Visit>
int sweepArmsFromHere(ArmChain& chain, int trim, ArmSweep sweep, int stepDegrees, Visit visit) {
    const int limit = 180 - trim;
    if (limit <= 0) return 0;

    const float stepSize = sweep == ArmSweep::Tenths ? 0.1f : sweep == ArmSweep::Degrees ? 1.0f : float(stepDegrees);
    chain.setStep(stepSize);
    int steps = 0;
    float t = 0;
    int i = 0;
    do {
        ofVec2f previous = chain.point();
        chain.step();
        visit(previous, chain.point());
        ++steps;
        if (sweep == ArmSweep::Tenths) {
            t += 0.1f;
        } else if (sweep == ArmSweep::Degrees) {
            ++i;
        } else {
            t = float(int(t + float(stepDegrees)));
        }
    } while (sweep == ArmSweep::Degrees ? i < limit : t < float(limit));
    return steps;
}

// Pre-rolls trim / 2 one-degree steps, then sweeps to 180 - trim as above.
template <class Visit>
int sweepArms(ArmChain& chain, int trim, ArmSweep sweep, int stepDegrees, Visit visit) {
    const int preRoll = trim / 2;
    if (preRoll > 0) {
        chain.setStep(1);
        for (int i = 0; i < preRoll; ++i) chain.step();
    }
    return sweepArmsFromHere(chain, trim, sweep, stepDegrees, visit);
}

// The points a sweep visits: its first point, then the end of every drawn step.
std::vector<ofVec2f> sweptArmPoints(ArmChain chain, int trim, ArmSweep sweep, int stepDegrees);
// The points of PatternRenderer::traceVectorArms: its first point, then five turns of arm 1 in
// one-degree steps.
std::vector<ofVec2f> vectorArmPoints(ArmChain chain);

// What a tracer draws along `points` in an opaque colour, where only the union of its shapes
// shows: a band of half width `halfWidth` that bends with the curve, joined at a mitre where it
// turns gently, cut and given the tracer's disc of `discSegments` where it turns sharply and at
// its end. Steps that stay within bandTolerance of a pixel of one chord are drawn as that chord.
// One draw call and a handful of triangles per step's worth of the tracer's disc and segment.
constexpr double bandTolerance = 0.02;
void strokeArmCurve(const std::vector<ofVec2f>& points, float halfWidth, int discSegments);
