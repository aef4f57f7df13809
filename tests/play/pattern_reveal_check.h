#pragma once
// Checks on a revealed pattern as the window shows it, shared by the chapters' play tests: the
// pen's trace lies on the pattern's curve, and away from the curve the image's opaque texels
// show in their own colours.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/Pen.h"
#include "core/PatternRenderer.h"
#include "kit/harness.h"

// The share of the pen's trace that lies on the mask's thick curve, drawn where the image is.
inline float traceOnPatternCurve(float imageX, float imageY) {
    PatternRenderer& renderer = getPatternRenderer();
    ofPixels trace, mask;
    penFbo.readToPixels(trace);
    renderer.maskFbo.readToPixels(mask);
    const float left = imageX - renderer.radius, top = imageY - renderer.radius;
    int inked = 0, onCurve = 0;
    for (int y = 0; y < trace.getHeight(); ++y)
        for (int x = 0; x < trace.getWidth(); ++x) {
            if (trace.getColor(x, y).a < 128) continue;
            ++inked;
            onCurve += mask.getColor(int(float(x) - left), int(float(y) - top)).a > 0;
        }
    return inked > 0 ? float(onCurve) / float(inked) : 0;
}

// Grabs the window, expects the image's opaque texels off the curve to show in their colours
// (every other texel, within 4 a channel) and saves the picture as `fileName` in the build folder.
inline void expectPatternShown(float imageX, float imageY, const std::string& fileName) {
    PatternRenderer& renderer = getPatternRenderer();
    ofPixels window, mask;
    ASSERT_TRUE(kit::harness::grabWindow(window));
    renderer.maskFbo.readToPixels(mask);
    const ofPixels& image = renderer.image.getPixelsRef();
    const int n = image.getWidth();
    const float texel = 2 * renderer.radius / float(n);
    int sampled = 0, shown = 0;
    for (int ty = 0; ty < n; ty += 2)
        for (int tx = 0; tx < n; tx += 2) {
            const ofColor want = image.getColor(tx, ty);
            if (want.a != 255) continue;
            const float mx = (float(tx) + 0.5f) * texel, my = (float(ty) + 0.5f) * texel;
            if (mask.getColor(int(mx), int(my)).a > 0) continue;
            const ofColor got = window.getColor(int(imageX - renderer.radius + mx), int(imageY - renderer.radius + my));
            ++sampled;
            shown += std::abs(got.r - want.r) <= 4 && std::abs(got.g - want.g) <= 4 && std::abs(got.b - want.b) <= 4;
        }
    EXPECT_GT(sampled, 50);
    EXPECT_GT(float(shown) / float(sampled > 0 ? sampled : 1), 0.95f) << shown << " of " << sampled;

    ofImage picture;
    picture.setFromPixels(window);
    picture.saveImage(std::string(LOCUS_BINARY_DIR) + "/" + fileName);
}
