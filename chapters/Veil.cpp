#include "chapters/Veil.h"

#include "core/DrawHelper.h"
#include "core/ImageBank.h"
#include "kit/render.h"

bool veilHides(float alpha) { return kit::clampChannel(alpha) == 255; }

void drawVeil(float W, float H, float alpha) {
    const unsigned char a = kit::clampChannel(alpha);
    if (a == 0) return;
    ofImage& panel = getImageBank().bg;
    ofSetColor(255, 255, 255, a);
    panel.bind();
    if (a == 255) {
        kit::BlendingOff opaque;
        DrawHelper::drawQuad(W / 2, H / 2, W, H, 1, 1);
    } else {
        DrawHelper::drawQuad(W / 2, H / 2, W, H, 1, 1);
    }
    panel.unbind();
}
