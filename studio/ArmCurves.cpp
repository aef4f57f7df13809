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
