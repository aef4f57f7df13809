#include <cmath>
#include "core/ArmCurve.h"
#include "core/DrawHelper.h"
#include "core/PatternRenderer.h"
#include "core/Strokes.h"

ArmChain ArmChain::numberArms(float centreX, float centreY, float turn3, float turn2, float startAngle,
                              float radius, float arm1, float arm2, float arm3) {
    ArmChain chain;
    chain.centre = {centreX, centreY};
    chain.turn3 = turn3;
    chain.turn2 = turn2;
    float k = radius / (std::fabs(arm1) + std::fabs(arm2) + std::fabs(arm3));
    Turn start(startAngle);
    const float lengths[3] = {arm1, arm2, arm3};
    for (int i = 0; i < 3; ++i) chain.arms[i] = ofVec2f(start.c, start.s) * (k * lengths[i]);
    return chain;
}

ArmChain ArmChain::vectorArms(float centreX, float centreY, float turn3, float turn2, float startAngle,
                              float radius, ofVec2f arm1, ofVec2f arm2, ofVec2f arm3) {
    ArmChain chain;
    chain.centre = {centreX, centreY};
    chain.turn3 = turn3;
    chain.turn2 = turn2;
    float k = radius / (arm1.length() + arm2.length() + arm3.length());
    Turn start(startAngle);
    const ofVec2f vectors[3] = {arm1, arm2, arm3};
    for (int i = 0; i < 3; ++i) chain.arms[i] = start.apply(vectors[i] * k);
    return chain;
}

void ArmChain::setStep(float degrees) {
    turns[0] = Turn(degrees);
    turns[1] = Turn((1 - turn2) * degrees);
    turns[2] = Turn((1 - turn2 + turn3) * degrees);
}

void ArmChain::step() {
    for (int i = 0; i < 3; ++i) arms[i] = turns[i].apply(arms[i]);
}

void DrawHelper::traceArms(float centreX, float centreY, ofColor colour, float halfWidth, float turn3, float turn2,
                           float startAngle, float radius, int trim, float arm1, float arm2, float arm3) {
    ofSetLineWidth(halfWidth);
    ArmChain chain = ArmChain::numberArms(centreX, centreY, turn3, turn2, startAngle, radius, arm1, arm2, arm3);
    sweepArms(chain, trim, ArmSweep::Tenths, 0, [&](ofVec2f previous, ofVec2f p) {
        ofSetColor(colour);
        drawDisc(p.x, p.y, halfWidth, 8);
        drawSegment(p.x, p.y, previous.x, previous.y, halfWidth);
    });
}

void DrawHelper::traceArmsCoarse(float centreX, float centreY, ofColor colour, float halfWidth, float turn3,
                                 float turn2, float startAngle, float radius, int trim, float arm1, float arm2,
                                 float arm3) {
    ofSetLineWidth(halfWidth);
    ArmChain chain = ArmChain::numberArms(centreX, centreY, turn3, turn2, startAngle, radius, arm1, arm2, arm3);
    sweepArms(chain, trim, ArmSweep::Degrees, 0, [&](ofVec2f previous, ofVec2f p) {
        ofSetColor(colour);
        drawSegment(p.x, p.y, previous.x, previous.y, halfWidth);
    });
}

void DrawHelper::traceArmsSmoothed(int stepDegrees, float centreX, float centreY, ofColor colour, float halfWidth,
                                   float turn3, float turn2, float startAngle, float radius, int trim, float arm1,
                                   float arm2, float arm3) {
    ofSetLineWidth(halfWidth);
    ArmChain chain = ArmChain::numberArms(centreX, centreY, turn3, turn2, startAngle, radius, arm1, arm2, arm3);
    sweepArms(chain, trim, ArmSweep::IntegerPart, stepDegrees, [&](ofVec2f previous, ofVec2f p) {
        // Only the newer 80 % of each chord is drawn, so the curve reads as dashed.
        ofVec2f q = previous * 0.8f + p * 0.2f;
        ofSetColor(colour);
        drawSegment(p.x, p.y, q.x, q.y, halfWidth);
    });
}

void DrawHelper::traceArmsDashed(int stepDegrees, float centreX, float centreY, ofColor colour, float halfWidth,
                                 float turn3, float turn2, float startAngle, float radius, int trim, float arm1,
                                 float arm2, float arm3) {
    ofSetLineWidth(halfWidth);
    ArmChain chain = ArmChain::numberArms(centreX, centreY, turn3, turn2, startAngle, radius, arm1, arm2, arm3);
    PointList list;
    int steps = sweepArms(chain, trim, ArmSweep::IntegerPart, stepDegrees,
                          [&](ofVec2f, ofVec2f p) { list.points.push_back(p); });
    if (steps == 0) return;
    ofSetColor(colour);
    float h = float(ofGetHeight());
    list.drawDashed(0.011f * h, 0.002f * h, 0.0025f * h);
}

void PatternRenderer::traceVectorArms(float centreX, float centreY, ofColor colour, float halfWidth, float turn3,
                                      float turn2, float startAngle, float radius, ofVec2f armVec1,
                                      ofVec2f armVec2, ofVec2f armVec3) {
    constexpr int fiveTurnSteps = 1800;  // five turns of arm 1
    ofSetLineWidth(halfWidth);
    ArmChain chain =
        ArmChain::vectorArms(centreX, centreY, turn3, turn2, startAngle, radius, armVec1, armVec2, armVec3);
    chain.setStep(1);
    for (int i = 0; i < fiveTurnSteps; ++i) {
        ofVec2f previous = chain.point();
        chain.step();
        ofVec2f p = chain.point();
        ofSetColor(colour);
        DrawHelper::drawSegment(p.x, p.y, previous.x, previous.y, halfWidth);
        DrawHelper::drawDisc(p.x, p.y, halfWidth, 16);
    }
}
