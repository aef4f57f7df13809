#include "core/ShellVignette.h"

#include "core/DrawHelper.h"
#include "core/ImageBank.h"

// The vignette is clear in its middle: those texels cost nothing.
void ShellVignette::draw(int alpha, float w, float h) {
    ofImage& shadow = getImageBank().innerShadow;
    kit::SkipTransparent clear;
    shadow.bind();
    ofSetColor(0, 0, 0, alpha);
    DrawHelper::drawQuad(w / 2, h / 2, w, h, 1, 1);
    shadow.unbind();
}
