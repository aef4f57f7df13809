// Soft pictures painted into a layer of a fraction of the window's size and shown over it
// premultiplied must look as if drawn one by one straight onto the window, at any window size;
// where nothing was drawn the window stays exactly as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "chapters/SoftLayer.h"
#include "core/DrawHelper.h"
#include "core_gl_support.h"

namespace {

class SoftLayerPicture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        coregl::start();
        // Opaque in the middle, clear from its rim outwards, smoothly: as soft as the spiral's sprite.
        coregl::writeImage("soft.png", 64, 64, [](int x, int y) {
            const float r = std::hypot(float(x) + 0.5f - 32, float(y) + 0.5f - 32) / 32;
            const float t = std::clamp(1 - r, 0.0f, 1.0f);
            return ofColor(255, 255, 255, 255 * t * t * (3 - 2 * t));
        });
        ofDisableArbTex();
        soft().loadImage(coregl::dataDir() + "/soft.png");
        ofEnableArbTex();
    }
    static ofImage& soft() {
        static ofImage image;
        return image;
    }

    // Overlapping sprites of several sizes, tints, alphas and turns, about the window's middle.
    static void drawSprites(SoftLayer* layer) {
        const float W = float(ofGetWidth()), H = float(ofGetHeight());
        soft().bind();
        for (int i = 0; i < 24; ++i) {
            const float a = float(i) * 0.7f, size = (0.15f + 0.02f * float(i % 7)) * H;
            const float x = W / 2 + std::cos(a) * 0.1f * H * float(i % 5), y = H / 2 + std::sin(a) * 0.08f * H * float(i % 4);
            ofSetColor(235 + i % 20, 200 + 2 * i, 255 - 3 * i, 40 + 8 * i);
            DrawHelper::drawRotatedQuad(x, y, size, size, 1, 1, 15.0f * float(i));
            if (layer) layer->mark(x, y, size * 0.7072f);
        }
        soft().unbind();
    }

    // A backdrop with sharp detail, for the sprites to blend with.
    static void drawBackdrop() {
        const float W = float(ofGetWidth()), H = float(ofGetHeight());
        ofBackground(20, 90, 110);
        for (int k = 0; k < 12; ++k) {
            ofSetColor(30 * (k % 3), 120 + 10 * k, 200 - 15 * k);
            DrawHelper::drawQuad(W * float(k) / 12, H / 2, W / 24, H, 1, 1);
        }
        ofSetColor(255);
    }

    static ofPixels frame(const std::function<void()>& sprites) {
        coregl::runFrame([&] {
            drawBackdrop();
            sprites();
        });
        return coregl::grab();
    }
};

TEST_F(SoftLayerPicture, LooksAsItsPiecesDrawnStraightOntoTheWindow) {
    struct Case {
        const char* name;
        int width, height;  // 0: keep the window as it is
        int divisor;
        int tolerance;  // the rounding of the premultiplied buffer, and of its stretch
    };
    const Case cases[] = {
        {"full resolution", 0, 0, 1, 3},
        {"half", 0, 0, 2, 8},
        {"a third", 0, 0, 3, 8},
        {"a third, the window no multiple of it", 283, 208, 3, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.width > 0) coregl::resizeWindow(c.width, c.height);
        SoftLayer layer(c.divisor);
        const ofPixels direct = frame([] { drawSprites(nullptr); });
        const ofPixels layered = frame([&] {
            layer.begin();
            drawSprites(&layer);
            layer.end();
            layer.show();
        });
        ASSERT_EQ(layered.getWidth(), direct.getWidth());
        EXPECT_LE(coregl::largestDifference(layered, direct), c.tolerance);
        // A corner no sprite reaches is the backdrop to the unit.
        EXPECT_EQ(layered.getColor(1, 1), direct.getColor(1, 1));
        EXPECT_EQ(kit::currentColor(), ofColor(255, 255, 255));
    }
    EXPECT_EQ(kit::harness::glErrorCount(), 0);
}

// A frame that paints nothing shows nothing, even over tiles it marks: the last frame's sprites
// do not linger in the buffer.
TEST_F(SoftLayerPicture, AFrameThatPaintsNothingLeavesTheWindowAsItWas) {
    SoftLayer layer(3);
    frame([&] {
        layer.begin();
        drawSprites(&layer);
        layer.end();
        layer.show();
    });
    const ofPixels bare = frame([] {});
    const ofPixels emptied = frame([&] {
        layer.begin();
        layer.mark(float(ofGetWidth()) / 2, float(ofGetHeight()) / 2, float(ofGetWidth()));
        layer.end();
        layer.show();
    });
    EXPECT_EQ(coregl::largestDifference(emptied, bare), 0);
    EXPECT_EQ(kit::harness::glErrorCount(), 0);
}

}  // namespace
