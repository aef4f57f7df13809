#include "core/DrawHelper.h"

DrawHelper& getDrawHelper() {
    static DrawHelper helper;
    return helper;
}

void DrawHelper::drawSegment(float, float, float, float, float) {}
void DrawHelper::drawQuad(float, float, float, float, float, float) {}
void DrawHelper::drawRotatedQuad(float, float, float, float, float, float, float) {}
void DrawHelper::drawDisc(float, float, float, int) {}
void DrawHelper::drawDisc3D(float, float, float, float, int, float, float, float, float) {}
void DrawHelper::drawDashedLine(float, float, float, float, float) {}
void DrawHelper::drawSegment3D(float, float, float, float, float, float, float, float, float, float) {}
void DrawHelper::drawSquareFrame(float, float, float, float, float, float, float, float) {}
void drawTexturedQuad3D(float, float, float, float, float, float, float, float, float, float, float, float) {}
void setDrawRecording(DrawRecording*) {}
