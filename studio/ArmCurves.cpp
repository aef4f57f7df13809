#include "studio/ArmCurves.h"

#include "core/DrawHelper.h"

namespace {
constexpr int capSegments = 8;
}

void drawCappedSegment(float x1, float y1, float x2, float y2, float halfWidth) {
    DrawHelper::drawDisc3D(x1, y1, 0, halfWidth, capSegments, 0, 0, 1, 0);
    DrawHelper::drawSegment(x1, y1, x2, y2, halfWidth);
    DrawHelper::drawDisc3D(x2, y2, 0, halfWidth, capSegments, 0, 0, 1, 0);
}

void drawCappedTrace(ArmChain chain, float stepDegrees, ofColor colour, float halfWidth) {
    ofSetColor(colour);
    DrawBatch batch;
    bool first = true;
    traceFullTurn(chain, stepDegrees, [&](ofVec2f before, ofVec2f after) {
        DrawHelper::drawDisc3D(after.x, after.y, 0, halfWidth, capSegments, 0, 0, 1, 0);
        DrawHelper::drawSegment(after.x, after.y, before.x, before.y, halfWidth);
        if (first) DrawHelper::drawDisc3D(before.x, before.y, 0, halfWidth, capSegments, 0, 0, 1, 0);
        first = false;
    });
}
